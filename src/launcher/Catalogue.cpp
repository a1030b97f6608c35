/*
 * Holds the launcher's fixed catalogue: entries 0 to 11, each with a name, an executable, a page
 * link, a version, a short text and an RTF description. rtfDocument assembles each description
 * from a header, colours and paragraphs, and rtfText escapes their non-ASCII letters. row builds
 * each page link from kSiteBase. creerDossiersImages makes one image folder per row, and
 * cheminImage points into that same folder. Both use the trimmed DisplayName, so they must keep
 * agreeing on that form.
 */
#include "Catalogue.h"

#include "platform/TextFile.h"

#include <QDir>

#include <initializer_list>

namespace lanceva {

namespace {

// The two headers differ only by \ansicpg1252, which declares the code page. Both define a single
// font, Verdana, as \f0.
const QString kHeaderCodePage = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}");
const QString kHeaderPlain = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}");

struct Rgb {
    int r, g, b;
};

// Letters outside ASCII become \'hh escapes of Windows-1252; control words
// written in the pieces pass through.
QString rtfText(const QString &text)
{
    QString out;
    // Each UTF-16 unit is handled alone. Characters under 0x80, backslashes and braces included,
    // pass unchanged, which is what lets pieces carry control words such as \cf2.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // Only the first encoded byte is kept. It is written as two hex digits padded with 0; for
        // example, é becomes \'e9.
        const QByteArray bytes = platform::Cp1252::encode(QString(c));
        out += QStringLiteral("\\'%1").arg(quint8(bytes.at(0)), 2, 16, QLatin1Char('0'));
    }
    return out;
}

// One description: header, colour table, opening, paragraphs, closing.
// With colours the opening switches to colour 1 and the first paragraph
// follows it; without, the first paragraph is empty.
QString rtfDocument(bool codePageHeader, std::initializer_list<Rgb> colours,
                    std::initializer_list<const char *> paragraphs)
{
    QString doc = codePageHeader ? kHeaderCodePage : kHeaderPlain;
    // The table opens with an empty entry (the bare ";"), so the first given colour is \cf1 and
    // the second is \cf2. For example, row 0's {0, 0, 128} is written as \red0\green0\blue128; and
    // selected by \cf1.
    if (colours.size() > 0) {
        doc += QStringLiteral("{\\colortbl ;");
        for (const Rgb &c : colours)
            doc += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.r).arg(c.g).arg(c.b);
        doc += QLatin1Char('}');
    }
    doc += QStringLiteral("\\viewkind4\\uc1\\pard");
    // With colours, the opening ends in a space that delimits \fs17, and the first paragraph
    // follows directly. Without colours, every paragraph, the first included, is preceded by "\par
    // ", which leaves an empty first paragraph.
    bool first = true;
    if (colours.size() > 0) {
        doc += QStringLiteral("\\cf1\\lang1036\\f0\\fs17 ");
    } else {
        doc += QStringLiteral("\\lang1036\\f0\\fs17");
        first = false;
    }
    // An empty piece yields a blank line. For example, {"A", "", "B"} after a coloured opening
    // gives A\par \par B.
    for (const char *paragraph : paragraphs) {
        if (!first)
            doc += QStringLiteral("\\par ");
        first = false;
        doc += rtfText(QString::fromUtf8(paragraph));
    }
    // The final \par ends the last paragraph, and the brace closes the group that the header's
    // {\rtf1 opened.
    doc += QStringLiteral("\\par }");
    return doc;
}

// The page link is kSiteBase, then /logiciels.php?valeur=1&log=, then pageKey. For example,
// pageKey "calepin" ends the link with log=calepin.
CatalogueRow row(const char *name, const char *executable, const char *pageKey, const char *version,
                 const char *shortDescription, QString rtf)
{
    return CatalogueRow{QString::fromUtf8(name),
                        QString::fromUtf8(executable),
                        kSiteBase + QStringLiteral("/logiciels.php?valeur=1&log=") + QString::fromUtf8(pageKey),
                        QString::fromUtf8(version),
                        QString::fromUtf8(shortDescription),
                        std::move(rtf)};
}

} // namespace

Catalogue catalogueRows()
{
    Catalogue rows;
    // The short text of this row holds a literal carriage return between its two sentences. The
    // empty paragraph in its description leaves a blank line before the coloured heading.
    rows[0] = row("Calepin", "calepin.exe", "calepin", "V1.2",
                  "vous permet de noter vos rendez-vous et vos tâches.\rUn rappel s'affiche à l'heure dite.",
                  rtfDocument(true, {{0, 0, 128}, {192, 0, 0}},
                              {"Calepin tient votre agenda de la semaine et la liste de vos tâches.",
                               "", "\\cf2 Rappels :\\cf1  une fenêtre discrète s'affiche à l'heure choisie.",
                               "Les rendez-vous se répètent chaque jour, chaque semaine ou chaque mois."}));
    rows[1] = row("Ardoise", "ardoise.exe", "ardoise", "V1.0",
                  "est un bloc-notes qui garde vos idées sur le bureau.",
                  rtfDocument(false, {{0, 64, 0}},
                              {"Ardoise pose de petites notes colorées sur votre bureau.",
                               "Elles sont enregistrées à chaque frappe : rien ne se perd à l'arrêt de l'ordinateur."}));
    rows[2] = row("Boussole", "boussole.exe", "boussole", "V1.0",
                  "vous permet de retrouver vos fichiers en un instant.",
                  rtfDocument(true, {{0, 0, 0}, {0, 102, 204}},
                              {"Boussole parcourt vos dossiers et retrouve un fichier par son nom ou par son contenu.",
                               "", "\\cf2 Astuce :\\cf1  une recherche enregistrée se relance d'un clic."}));
    rows[3] = row("Herbier", "herbier.exe", "herbier", "V1.0",
                  "vous permet de classer vos plantes et vos semis.\rChaque fiche reçoit une photo.",
                  rtfDocument(true, {{34, 102, 34}},
                              {"Herbier range vos plantes par famille, par lieu et par saison.",
                               "Un calendrier des semis vous rappelle quoi planter chaque mois."}));
    // The code-page header is off here, so only the colour table and the \'hh escapes describe the
    // accented letters.
    rows[4] = row("Grimoire", "grimoire.exe", "grimoire", "V1.2",
                  "vous permet de garder vos recettes de cuisine.",
                  rtfDocument(false, {{128, 0, 0}, {0, 0, 0}},
                              {"Grimoire conserve vos recettes avec leurs ingrédients et leurs étapes.",
                               "\\cf2 La liste des courses se compose d'elle-même à partir des recettes choisies."}));
    rows[5] = row("Lanterne", "lanterne.exe", "lanterne", "V1.0",
                  "est une visionneuse de photos simple et rapide.",
                  rtfDocument(true, {{0, 0, 0}},
                              {"Lanterne affiche vos photos en plein écran, une à une ou en diaporama.",
                               "Elle lit les formats courants et tourne les images d'un clic."}));
    rows[6] = row("Mosaique", "mosaique.exe", "mosaique", "V1.0",
                  "vous permet d'assembler vos photos en affiches.",
                  rtfDocument(true, {{102, 0, 153}, {0, 0, 0}, {204, 102, 0}},
                              {"Mosaique compose une affiche à partir de dizaines de petites photos.",
                               "\\cf3 Trois modèles\\cf1  sont fournis : grille, cercle et cœur."}));
    rows[7] = row("Sablier", "sablier.exe", "sablier", "V1.0",
                  "est un minuteur pour la cuisine, le sport ou le travail.",
                  rtfDocument(false, {{0, 0, 0}},
                              {"Sablier décompte le temps choisi et sonne à la fin.",
                               "Plusieurs minuteurs peuvent tourner en même temps."}));
    rows[8] = row("Trousseau", "trousseau.exe", "trousseau", "V1.0",
                  "vous permet de tenir l'inventaire de votre maison.",
                  rtfDocument(true, {{0, 51, 102}},
                              {"Trousseau dresse la liste de vos objets, avec leur date d'achat et leur facture.",
                               "Un inventaire imprimé aide en cas de sinistre."}));
    // This entry passes no colours, so its description has no colour table, opens without \cf1 and
    // starts with an empty paragraph. Its executable name has no .exe suffix.
    rows[9] = row("Ambrelo", "ambrelo", "ambrelo", "V2.0",
                  "vous permet de créer et d'imprimer les jaquettes de vos CD audio et de vos CD MP3.",
                  rtfDocument(true, {},
                              {"Ambrelo crée et imprime les jaquettes de vos CD musicaux et de vos CD de fichiers MP3 : "
                               "boîtier, boîtier fin, DVD, étiquette du disque et livret.",
                               "",
                               "Deux façons de créer une jaquette : à la main, en saisissant les titres, ou à partir "
                               "du disque lui-même.",
                               "Les titres d'un CD audio sont cherchés dans une base de données de CD en ligne ; "
                               "ceux d'un CD MP3 sont lus dans les étiquettes des fichiers."}));
    rows[10] = row("Vitrail", "vitrail.exe", "vitrail", "V1.0",
                   "vous permet de dessiner des motifs colorés.\rIls s'impriment en grand format.",
                   rtfDocument(true, {{0, 0, 153}, {153, 0, 0}},
                               {"Vitrail trace des motifs symétriques que vous coloriez à la souris.",
                                "\\cf2 Les motifs s'impriment sur plusieurs pages assemblées."}));
    rows[11] = row("Zephyr", "zephyr.exe", "zephyr", "V1.0",
                   "est une petite station météo pour votre bureau.",
                   rtfDocument(false, {{0, 102, 153}},
                               {"Zephyr affiche la température et le temps prévu pour les trois jours à venir.",
                                "Les relevés de la semaine se voient en un graphique."}));
    return rows;
}

void creerDossiersImages(const Catalogue &rows, const QString &programFolder)
{
    // mkdir's result is ignored, so a folder that already exists, or cannot be made, leaves the
    // loop running for the remaining rows.
    QDir logiciels(programFolder + QStringLiteral("/logiciels"));
    for (const CatalogueRow &r : rows) {
        // mkdir, never mkpath: without "logiciels" no row folder appears.
        logiciels.mkdir(r.DisplayName.trimmed());
    }
}

// For a row whose DisplayName is " Calepin ", this gives programFolder/logiciels/Calepin/1.jpg.
// The file's existence is not checked.
QString cheminImage(const CatalogueRow &row, const QString &programFolder)
{
    return programFolder + QStringLiteral("/logiciels/") + row.DisplayName.trimmed() + QStringLiteral("/1.jpg");
}

} // namespace lanceva
