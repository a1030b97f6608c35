/*
 * Turns an album title into a record file name and writes the record's fields one per line to
 * movies/<name>.audio. Before writing, any photo lying in Temp is copied into Photos. It also
 * reads such a file back into fields and, when photo 1 is empty, fills it from the folder covers.
 * Writing goes NomFichierFiche, EcrireFichierFiche, GarderPhotosTemp with CopierPhotoTemp per
 * photo field, then LignesFichierFiche. Reading goes LireFichierFiche, LireLignesFiche with
 * ligneDuFichier and EstLigneImage, then NomCouverture. ChargerFiche stores a read record in the
 * shared FicheAlbum.
 */
#include "model/FichierFiche.h"

#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Writing and reading build their paths from these same two names.
const QString kDossierFiches = QStringLiteral("movies");
const QString kExtension = QStringLiteral(".audio");

bool caractereRefuse(QChar c)
{
    switch (c.unicode()) {
    case ':': case '\\': case '/': case '#':
    case '?': case '*': case '"': case '<': case '>': case '|':
        return true;
    default:
        // Also refuses every character below 0x20, DEL and any other Unicode control character.
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
    }
}

// The longest start of name whose bytes in the file system's encoding fit
// maxBytes; a character (a surrogate pair included) is never cut.
QString couperOctets(const QString &name, qsizetype maxBytes)
{
    // A name that already fits is returned untouched.
    if (QFile::encodeName(name).size() <= maxBytes)
        return name;
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        // A high surrogate followed by a low one is taken as one two-unit character; a lone
        // surrogate counts alone.
        const qsizetype len = (name.at(i).isHighSurrogate() && i + 1 < name.size()
                               && name.at(i + 1).isLowSurrogate())
                                  ? 2
                                  : 1;
        const QString ch = name.mid(i, len);
        const qsizetype n = QFile::encodeName(ch).size();
        // Stops at the first character that would overflow. Where the encoding is UTF-8, with 249
        // bytes allowed, 248 ASCII letters then "é" (2 bytes) keep only the 248.
        if (bytes + n > maxBytes)
            break;
        out += ch;
        bytes += n;
        i += len;
    }
    return out;
}

} // namespace

QString NomFichierFiche(const QString &titre)
{
    // Trimmed first, so outer spaces neither count toward the length nor get replaced.
    QString nom = platform::vb::trimBlanks(titre);
    for (QChar &c : nom)
        if (caractereRefuse(c))
            c = QLatin1Char('_');
    // A lone half of a surrogate pair has no encoding in a file name.
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom.at(i);
        // A valid pair is skipped whole so its low half is not mistaken for a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < nom.size() && nom.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            nom[i] = QLatin1Char('_');
    }
    // Replaced left to right without overlap: "..." becomes "__.".
    nom.replace(QStringLiteral(".."), QStringLiteral("__"));
    // A dot left at the start, as in ".a" (or "..." after the step above leaves "__."), is made
    // "_": ".a" gives "_a".
    if (nom.startsWith(QLatin1Char('.')))
        nom[0] = QLatin1Char('_');
    // ".audio" takes 6 bytes, so the name may take 249.
    return couperOctets(nom, kLongueurMaxNomFichier - QFile::encodeName(kExtension).size());
}

QString CheminFichierFiche(const QString &nom)
{
    return platform::ProgramFolder::filePath(kDossierFiches + QLatin1Char('/') + nom + kExtension);
}

namespace {
QString ligneDuChamp(const QString &champ)
{
    QString ligne = champ;
    // CR LF is replaced first so a pair becomes one space, not two.
    ligne.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ligne.replace(QLatin1Char('\r'), QLatin1Char(' '));
    ligne.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return ligne;
}
} // namespace

QStringList LignesFichierFiche(const FicheTexte &fiche)
{
    QStringList lignes;
    lignes.reserve(kNombreChampsFiche);
    for (const QString &champ : fiche)
        lignes << ligneDuChamp(champ);
    return lignes;
}

QString ChampEnregistre(const QString &champ)
{
    // Encoding and then decoding gives the text exactly as the file would give it back when read.
    return platform::Cp1252::decode(platform::Cp1252::encode(ligneDuChamp(champ)));
}

// Returns the path unchanged when it is blank, not a file, or not directly in Temp. On failure it
// sets *raison (never checked for null; GarderPhotosTemp always passes its own string) and returns
// an empty path.
static QString CopierPhotoTemp(const QString &chemin, QString *raison)
{
    const QFileInfo photo(chemin.trimmed());
    if (chemin.trimmed().isEmpty() || !photo.isFile()
        || QDir(photo.absolutePath()) != QDir(platform::ProgramFolder::filePath(QStringLiteral("Temp"))))
        return chemin;
    if (!platform::ProgramFolder::makeFolder(QStringLiteral("Photos"))) {
        *raison = QStringLiteral("le dossier Photos ne peut pas être créé");
        return {};
    }
    const QDir photos(platform::ProgramFolder::filePath(QStringLiteral("Photos")));
    // A free name: the picture's own, then "<base> (2).<ext>", "(3)"...
    QString nom = photo.fileName();
    // isSymLink also catches a broken link, which exists() reports as absent. Example: "a.jpg"
    // taken gives "a (2).jpg", then "a (3).jpg".
    for (int n = 2; QFileInfo::exists(photos.filePath(nom)) || QFileInfo(photos.filePath(nom)).isSymLink(); ++n)
        nom = QStringLiteral("%1 (%2).%3").arg(photo.completeBaseName()).arg(n).arg(photo.suffix());
    const QString copie = photos.filePath(nom);
    QFile source(photo.absoluteFilePath());
    if (!source.open(QIODevice::ReadOnly)) {
        *raison = QStringLiteral("la photo %1 n'a pas pu être lue").arg(photo.absoluteFilePath());
        return {};
    }
    const platform::WriteResult copiee =
        platform::writeUserFile(copie, source.readAll(), platform::WriteMode::NeverReplace);
    if (!copiee) {
        *raison = QStringLiteral("la photo %1 n'a pas pu être copiée dans %2 : %3")
                      .arg(photo.absoluteFilePath(), photos.path(), copiee.cause());
        return {};
    }
    return copie;
}

bool GarderPhotosTemp(FicheTexte &fiche, QString *raison)
{
    // These are the same photo fields ChampPhotoEtiquette maps to. The loop stops at the first
    // failure, leaving the earlier fields already rewritten.
    for (int champ : {9, 10, 11, 12, 15, 16, 17, 18, 19}) {
        QString erreur;
        const QString copie = CopierPhotoTemp(fiche[size_t(champ)], &erreur);
        // Failure is told by the error text, not the returned path, since a blank field also comes
        // back empty.
        if (!erreur.isEmpty()) {
            if (raison)
                *raison = erreur;
            return false;
        }
        fiche[size_t(champ)] = copie;
    }
    return true;
}

bool EcrireFichierFiche(const QString &nom, const FicheTexte &fiche, QString *raison)
{
    const auto echec = [raison](const QString &texte) {
        if (raison)
            *raison = texte;
        return false;
    };
    // The name is checked with its extension, as it will lie on disk.
    if (!platform::ProgramFolder::isPlainFileName(nom + kExtension))
        return echec(QStringLiteral("nom de fichier invalide"));
    if (!platform::ProgramFolder::makeFolder(kDossierFiches))
        return echec(QStringLiteral("le dossier %1 ne peut pas être créé")
                         .arg(platform::ProgramFolder::filePath(kDossierFiches)));
    const QString chemin = CheminFichierFiche(nom);
    // A folder at that path is refused before any photo is copied.
    if (QFileInfo(chemin).isDir())
        return echec(QStringLiteral("%1 est un dossier").arg(chemin));
    // Temp is emptied when the program ends: a photo lying there (extracted
    // from a jacket file) is copied into Photos and the record names the copy.
    FicheTexte gardee = fiche;
    QString erreur;
    // Runs on a copy, so the caller's record keeps its Temp paths even when writing succeeds.
    if (!GarderPhotosTemp(gardee, &erreur))
        return echec(erreur);
    if (!platform::TextFile::writeLines(chemin, LignesFichierFiche(gardee), &erreur))
        return echec(erreur.isEmpty() ? QStringLiteral("erreur d'écriture") : erreur);
    return true;
}

// ---- Reading

namespace {

// Line (counted from 1) -> field, and whether the line is a photo line.
struct Ligne {
    int champ = -1; // -1: ignored
    bool image = false;
};

Ligne ligneDuFichier(int numero)
{
    if (numero >= 1 && numero <= 6)
        return {numero - 1, false};
    if (numero >= 10 && numero <= 13)
        return {numero - 1, true};
    if (numero == 14 || numero == 15)
        return {numero - 1, false};
    if (numero >= 16 && numero <= 20)
        return {numero - 1, true};
    return {};
}

// Article tags moved in front of the cover name, in the order they are tried.
constexpr const char *kEtiquettes[] = {"(LES)", "(LE)", "(LA)", "(L')", "(UNE)", "(UN)", "(THE)",
                                       "(AN)",  "(EL)", "(C7A)", "(CCM)", "(CDM)", "(CIM)", "(VRM)"};

} // namespace

bool EstLigneImage(const QString &ligne)
{
    // Upper-casing makes the test case-blind; only the last four or five characters are looked at.
    const QString fin4 = ligne.right(4).toUpper();
    if (fin4 == QLatin1String(".JPG") || fin4 == QLatin1String(".BMP") || fin4 == QLatin1String(".GIF"))
        return true;
    return ligne.right(5).toUpper() == QLatin1String(".JPEG");
}

QString NomCouverture(const QString &nom)
{
    QString couverture = nom;
    // The first tag in list order that occurs anywhere in the name wins.
    for (const char *e : kEtiquettes) {
        const QString etiquette = QString::fromLatin1(e);
        const qsizetype p = nom.indexOf(etiquette); // 0-based position of "("
        if (p < 0)
            continue;
        if (p > 0) {
            const QString article = etiquette.mid(1, etiquette.size() - 2);
            const QString separateur = article == QLatin1String("L'") ? QString() : QStringLiteral(" ");
            // "Nomades (THE)": the tag is at 8, and left(7) gives "Nomades", so the result is "THE
            // Nomades". "L'" takes no space: "Amour (L')" gives "L'Amour".
            couverture = article + separateur + nom.left(p - 1);
        }
        // A tag at position 0 changes nothing but still ends the search.
        break;
    }
    // "%2b" goes before "%25", so "%252b" becomes "%2b" and is not decoded again; only the
    // lower-case form "%2b" is matched.
    couverture.replace(QStringLiteral("%2b"), QStringLiteral("+"));
    couverture.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return couverture;
}

FicheTexte LireLignesFiche(const QStringList &lignes)
{
    FicheTexte fiche;
    for (qsizetype i = 0; i < lignes.size() && i < 20; ++i) {
        const Ligne l = ligneDuFichier(int(i) + 1);
        if (l.champ < 0)
            continue;
        const QString &texte = lignes.at(i);
        // A photo line that names no picture leaves its field at its default.
        if (!l.image || EstLigneImage(texte))
            fiche[size_t(l.champ)] = texte;
    }
    return fiche;
}

std::optional<FicheTexte> LireFichierFiche(const QString &nom)
{
    // Blank names are refused before any path is built.
    if (platform::vb::trimBlanks(nom).isEmpty())
        return std::nullopt;
    const QString fichier = nom + kExtension;
    if (!platform::ProgramFolder::isPlainFileName(fichier))
        return std::nullopt;
    const auto lignes = platform::TextFile::readLines(CheminFichierFiche(nom));
    if (!lignes)
        return std::nullopt;
    FicheTexte fiche = LireLignesFiche(*lignes);
    // Applies only when photo 1 is blank after trimming; covers/<cover name>.JPG is taken only if
    // its name is plain and the file exists.
    if (platform::vb::trimBlanks(fiche[champ::Photo1]).isEmpty()) {
        const QString couverture = NomCouverture(nom) + QStringLiteral(".JPG");
        if (platform::ProgramFolder::isPlainFileName(couverture)) {
            const QString chemin = platform::ProgramFolder::filePath(QStringLiteral("covers/") + couverture);
            if (QFileInfo(chemin).isFile())
                fiche[champ::Photo1] = chemin;
        }
    }
    return fiche;
}

bool ChargerFiche(const QString &nom)
{
    std::optional<FicheTexte> fiche = LireFichierFiche(nom);
    if (!fiche)
        return false;
    // FicheAlbum is replaced only after a successful read.
    FicheAlbum = std::move(*fiche);
    return true;
}

