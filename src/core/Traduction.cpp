/*
 * Holds the interface text table and fills it in layers: the built-in French texts, then the
 * chosen language file read over them. The texts are then pushed to the main window through the
 * shell, and to the preferences page through a registered callback. InitialiserLangue sets the
 * start order: French texts, then french.lng rewritten from them, then the chosen file, then
 * applying. A language-file line holds an entry number counted from 1, a colon, one separator
 * character and the text. LireLignesLangue is the only parser of these lines, and
 * LireFichierLangue lays its lines over the table. A state reset empties both the table and the
 * callback.
 */
#include "Traduction.h"

#include "Shell.h"
#include "platform/ControlCharacters.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"
#include "core/Journal.h"
#include "platform/ProcessState.h"

#include <QFileInfo>

#include <cmath>

// Entries 145 to 250 stay empty unless a language file fills them.
std::array<QString, kNombreTextes> TabTraduction;

namespace {

// The index in each comment is the table entry; "&&data&&" marks where TexteAvecDonnee puts its
// value.
const char16_t *const kTextesFrancais[kNombreTextesFrancais] = {
    u"Dernière modification le", // 0
    u"Ambrelo - fichier de langue", // 1
    u"Français", // 2
    u"Textes de l'interface", // 3
    u"Informations sur l'album", // 4
    u"Liste des pistes", // 5
    u"Partie Gauche", // 6
    u"Infos Album", // 7
    u"1 photo", // 8
    u"2 photos", // 9
    u"3 photos", // 10
    u"4 photos", // 11
    u"Liste des pistes", // 12
    u"Une seule photo", // 13
    u"Aperçu", // 14
    u"Partie Droite", // 15
    u"en Haut", // 16
    u"en Bas", // 17
    u"Une photo unique", // 18
    u"Email", // 19
    u"Pièce jointe", // 20
    u"Objet", // 21
    u"Texte à envoyer", // 22
    u"Envoyer", // 23
    u"Fiches", // 24
    u"Plusieurs titres peuvent correspondre à votre CD Audio ...  Sélectionnez celui de votre choix", // 25
    u"internet", // 26
    u"Genre", // 27
    u"Username :", // 28
    u"Password :", // 29
    u"Durée", // 30
    u"Année", // 31
    u"Liste des albums", // 32
    u"Modifier", // 33
    u"Description", // 34
    u"Positions", // 35
    u"Largeur Tranche", // 36
    u"Dimension", // 37
    u"Hauteur", // 38
    u"Largeur", // 39
    u"Haut 1", // 40
    u"Haut 2", // 41
    u"Gauche 1", // 42
    u"Gauche 2", // 43
    u"Charger une jaquette", // 44
    u"Page :", // 45
    u"Navigateur internet", // 46
    u"Oui", // 47
    u"Non", // 48
    u"Aide", // 49
    u"Supprimer la fiche", // 50
    u"Sélectionner la fiche", // 51
    u"L 'impression de : &&data&& est terminée !", // 52
    u"Livret", // 53
    u"Etiquette CD", // 54
    u"Haut", // 55
    u"Bas", // 56
    u"Etiré", // 57
    u"Marges D 'impression", // 58
    u"Marges Verticales", // 59
    u"Marges Horizontales", // 60
    u"Le paramétrage des marges (en mm) décale  l'impression du document verticalement et / ou horizontalement. Il permet ainsi d'obtenir une impression plus précise, en fonction de votre imprimante.", // 61
    u"Boîtier CD", // 62
    u"Boitier DVD", // 63
    u"Boitier VHS", // 64
    u"Boîtier Slim", // 65
    u"Taille", // 66
    u"Voulez-vous quitter &&data&& ?", // 67
    u"DISPOSITION", // 68
    u"PAPIER", // 69
    u"Imprimer", // 70
    u"Langue", // 71
    u"Sélectionner un fichier Langue", // 72
    u"Précédent", // 73
    u"Suivant", // 74
    u"Tous les fichiers images", // 75
    u"Format BITMAP", // 76
    u"Le ficher &&data&& exist déjà", // 77
    u"Pistes", // 78
    u"Titre", // 79
    u"Préférences", // 80
    u"Informations Proxy", // 81
    u"Utilisation du proxy", // 82
    u"Divers", // 83
    u"Afficher en permier plan", // 84
    u"Lancer le logiciel au démarrage de windows", // 85
    u"Minimiser au démarrage", // 86
    u"Imprimer les cadres", // 87
    u"Afficher la photo sur la tranche de la jaquette", // 88
    u"imprimante", // 89
    u"Sélectionner une imprimante", // 90
    u"Fonds pour les jaquettes", // 91
    u"Texture", // 92
    u"Couleur", // 93
    u"Aperçu", // 94
    u"Couleur de fond", // 95
    u"Couleur et police des textes de la jaquette", // 96
    u"Libellé", // 97
    u"Informations", // 98
    u"Exemple", // 99
    u"Italic", // 100
    u"Gras", // 101
    u"Polices de caractère", // 102
    u"Textures", // 103
    u"Sauvegarder la jaquette", // 104
    u"Tous les fichiers Jaquettes Audio CD", // 105
    u"Voulez vous réellement supprimer le modèle", // 106
    u"Le fichier existe déjà, voulez vous l'écraser ?", // 107
    u"A Propos", // 108
    u"Acquisition", // 109
    u"Scanner", // 110
    u"Ouvrir", // 111
    u"Sauvegarder", // 112
    u"Pivoter 90° à gauche", // 113
    u"Pivoter 90° à droite", // 114
    u"Pivoter Horizontalement", // 115
    u"Pivoter Verticalement", // 116
    u"Visiter le site de l'auteur", // 117
    u"Photos", // 118
    u"Naviguer", // 119
    u"Remplacer par les nouvelles valeurs", // 120
    u"Le modèle &&data&& a été ajouté !", // 121
    u"Le modèle &&data&& a été modifié !", // 122
    u"Le modèle &&data&& a été supprimé !", // 123
    u"Voulez vous le remplacer ?", // 124
    u"Le ficher &&data&& a été correctement créé !", // 125
    u"Réservé", // 126
    u"Réservé", // 127
    u"Réservé", // 128
    u"Options Boîtier", // 129
    u"Etes vous sur de vouloir supprimer la fiche", // 130
    u"Jaquettes", // 131
    u"Recherches de jaquette", // 132
    u"Outils", // 133
    u"Options", // 134
    u"Modifier un modèle de papier", // 135
    u"Supprimer un modèle de papier", // 136
    u"Veuillez saisir un titre de l'album, SVP !", // 137
    u"La fiche de &&data&& a été créée !", // 138
    u"Gestion des serveurs de gnudb.org", // 139
    u"Ajouter un nouveau modèle de papier", // 140
    u"Nom du fichier à traduire", // 141
    u"Parcourir", // 142
    u"Veuillez saisir un nom de fichier, SVP !", // 143
    u"Traducteur", // 144
};

// Empty until setOptionsPageTranslator runs, so every call site checks it first.
std::function<void()> g_optionsTranslator;

QString dossierLangues() { return platform::ProgramFolder::filePath(QStringLiteral("Langues")); }

} // namespace

QString Texte(int i)
{
    // Texte(-1) and Texte(251) both give an empty text, never a read outside the array.
    return i >= 0 && i < kNombreTextes ? TabTraduction[size_t(i)] : QString();
}

QString TexteAvecDonnee(int i, const QString &data)
{
    QString t = Texte(i);
    // Every occurrence is replaced: entry 67 with "Ambrelo" gives "Voulez-vous quitter Ambrelo ?".
    t.replace(QStringLiteral("&&data&&"), data);
    return t;
}

void ChargerTextesFrancais()
{
    // Only entries 0 to 144 are overwritten; entries above keep whatever a language file put
    // there.
    for (int i = 0; i < kNombreTextesFrancais; ++i)
        TabTraduction[size_t(i)] = QString::fromUtf16(kTextesFrancais[i]);
}

bool EcrireFichierLangue(const QString &path)
{
    QStringList lines;
    for (int i = 0; i < kNombreTextes; ++i) {
        const QString &text = TabTraduction[size_t(i)];
        // A gap ends the file, so entries after the first empty one are never written.
        if (text.isEmpty())
            break;
        // The number written is the entry plus one, padded to three digits: entry 0 becomes
        // "001:\t…" and entry 144 becomes "145:\t…".
        lines << platform::vb::format(i + 1, QStringLiteral("000")) + QStringLiteral(":\t") + text;
    }
    // The reference file is written at every start: one that already holds
    // these texts is left as it is (no write, no wait for the disk).
    if (platform::TextFile::readLines(path) == lines)
        return true;
    const platform::WriteResult written = platform::TextFile::write(path, lines);
    // Nobody waits for this file at start: the program's reporter says it.
    platform::reportWriteFailure(written);
    return written.ok();
}

LectureLangue LireLignesLangue(const QString &path)
{
    LectureLangue lu;
    // An unreadable file yields Illisible with no lines, so nothing reaches the table.
    const auto lines = platform::TextFile::readLines(path);
    if (!lines) {
        lu.fin = ResultatLecture::Illisible;
        return lu;
    }
    for (const QString &line : *lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A line without a colon, such as a blank last line, ends the reading as Complet and drops
        // every line after it.
        if (colon < 0)
            break;
        // The number part: blanks and leading zeros allowed, anything else
        // makes the line unusable.
        const QString numberText = line.left(colon).trimmed();
        bool ok = false;
        // With trimming, " 007 " parses as 7; isfinite rejects infinities and NaN that would
        // otherwise reach the integer conversion.
        const double number = numberText.toDouble(&ok);
        if (!ok || !std::isfinite(number)) {
            lu.fin = ResultatLecture::LigneInvalide;
            return lu;
        }
        // "001" gives entry 0 and "251" gives entry 250. "000" or "252" fall outside the range and
        // stop the reading as LigneInvalide, keeping the lines before them.
        const qint64 entry = platform::vb::toLong(number - 1);
        if (entry < 0 || entry >= kNombreTextes) {
            lu.fin = ResultatLecture::LigneInvalide;
            return lu;
        }
        // The character right after ":" is the separator, whatever it is.
        // A text keeps no control character but its tabs, as no text from
        // outside does: a stray byte would show as a box wherever the text
        // is written. Blanks are trimmed once they are gone, so that none is
        // left at an end where one stood.
        const QString text = platform::vb::trimBlanks(
            platform::WithoutControlCharacters(line.mid(colon + 2), platform::ControlsKept::Tabs));
        // Empty texts are kept here, for example from "005:"; it is the caller that decides what
        // an empty text means.
        lu.lignes.append({int(entry), text});
    }
    return lu;
}

ResultatLecture LireFichierLangue(const QString &path)
{
    const LectureLangue lu = LireLignesLangue(path);
    // Lines are applied in file order, so a later line for the same entry wins over an earlier
    // one.
    for (const LigneLangueLue &ligne : lu.lignes) {
        // The language-file editor writes untranslated entries as empty
        // lines: they keep the text the entry has.
        if (!ligne.texte.isEmpty())
            TabTraduction[size_t(ligne.entree)] = ligne.texte;
    }
    return lu.fin;
}

QString FichierLangueChoisi()
{
    const QString name = platform::vb::trimBlanks(platform::GetSetting(QStringLiteral("Traduction"), QStringLiteral("Langue")));
    // A name that is not a bare file name gives an empty result, so nothing outside Langues is
    // read.
    if (!platform::ProgramFolder::isPlainFileName(name))
        return QString();
    const QString path = dossierLangues() + QLatin1Char('/') + name;
    return QFileInfo(path).isFile() ? path : QString();
}

ResultatLecture ChargerFichierLangue()
{
    const QString path = FichierLangueChoisi();
    // When no file is chosen, the result is Illisible and the table is left untouched.
    if (path.isEmpty())
        return ResultatLecture::Illisible;
    const ResultatLecture result = LireFichierLangue(path);
    // An unreadable file applies nothing; the main window keeps the texts it already has.
    if (result == ResultatLecture::Illisible)
        return result;
    // What was read before a bad line stays and is shown.
    AppliquerTraduction();
    // The preferences page is translated only after the main window, and only once it has
    // registered.
    if (g_optionsTranslator)
        g_optionsTranslator();
    return result;
}

void AppliquerTraduction()
{
    shell().applyTexts();
}

void setOptionsPageTranslator(std::function<void()> translator)
{
    g_optionsTranslator = std::move(translator);
}

// A fresh start has no texts loaded and no preferences page to translate.
AMBRELO_STATE_RESET([] {
    TabTraduction.fill(QString());
    g_optionsTranslator = {};
});

bool InitialiserLangue()
{
    ChargerTextesFrancais();
    // The reference file is rewritten before any language file is read, so french.lng holds only
    // the built-in texts.
    bool ok = EcrireFichierLangue(dossierLangues() + QStringLiteral("/french.lng"));
    // When the reference file could not be written, the chosen file is not
    // read; the built-in texts are applied all the same.
    if (ok && !FichierLangueChoisi().isEmpty()) {
        // A bad line or an unreadable file both make the start report false.
        ok = ChargerFichierLangue() == ResultatLecture::Complet;
        if (!ok)
            qCWarning(lcCore) << "language file" << FichierLangueChoisi()
                              << "was not read whole; French texts fill the rest";
    }
    // This runs on every path, so the main window gets texts even when no file was chosen or a
    // step failed.
    AppliquerTraduction();
    return ok;
}

