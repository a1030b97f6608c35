#include "FichierJaquette.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "model/FichierFiche.h"
#include "platform/CommonDialog.h"
#include "platform/Database.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/ValueRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

// Resources of a static library are registered by hand.
static void initialiserModeleJaquette()
{
    static const bool fait = [] {
        Q_INIT_RESOURCE(jacket_files);
        return true;
    }();
    Q_UNUSED(fait);
}

namespace {

const QString kTemplateRelatif = QStringLiteral("Data/Data.Z");
const QString kTemplateLivre = QStringLiteral(":/shipped/Data/Data.Z");
const QString kTable = QStringLiteral("Jaquette");

// The columns in the order the statements name them: nine texts, four
// photos, two texts, four photos.
constexpr std::array<const char *, 19> kColonnesJaquette = {
    "Ligne1", "ligne2", "ligne3", "ligne4", "ligne5", "ligne6", "ligne7", "Ligne8", "ligne9", "Ligne10",
    "Ligne11", "Ligne12", "Ligne13", "Ligne14", "Ligne15", "Ligne16", "Ligne17", "Ligne18", "Ligne19"};
// Statement column of picture k (0 to 7).
constexpr std::array<int, 8> kColonnesImages = {9, 10, 11, 12, 15, 16, 17, 18};
constexpr int kColonneLigne14 = 13;
constexpr int kColonneLigne15 = 14;

QString listeColonnes()
{
    QStringList noms;
    for (const char *c : kColonnesJaquette)
        noms << QString::fromLatin1(c);
    return noms.join(QStringLiteral(", "));
}

QString filtreJaquettes() { return Texte(105) + QStringLiteral("|*.audiocd"); }

void preparerDialogue(platform::CommonDialog &Cdlg, int titre)
{
    Cdlg.DialogTitle = Texte(titre);
    Cdlg.Filter = filtreJaquettes();
    Cdlg.FilterIndex = 1;
    Cdlg.InitDir = platform::ProgramFolder::filePath(QStringLiteral("jaquettes"));
}

IssueJaquette echecJaquette(const QString &raison) { return {raison, {}}; }

// A save that failed before the file was touched: the reason in a sentence.
IssueJaquette echecSauvegarde(const QString &raison)
{
    return echecJaquette(QStringLiteral("La jaquette n'a pas pu être sauvegardée : %1.").arg(raison));
}

// A file refused on opening: named once, the cause in French.
IssueJaquette refusJaquette(const QString &chemin, const QString &cause)
{
    return echecJaquette(QStringLiteral("Le fichier %1 n'a pas pu être ouvert : %2.")
                             .arg(QDir::toNativeSeparators(chemin), cause));
}

// True when the file starts as every SQLite database does. Checked before
// SQLite reads it, so that a text, a picture or another program's file is
// called what it is (not a jacket) rather than a damaged database. A file
// that cannot be read is left to the opening, which says why.
bool pourraitEtreJaquette(const QString &chemin)
{
    // A fifo or a device is no jacket, and is never opened.
    QFile fichier;
    if (!platform::openRegularFile(fichier, chemin))
        return errno != EINVAL;
    static const QByteArray kEntete("SQLite format 3\0", 16);
    return fichier.read(kEntete.size()) == kEntete;
}

// The template's bytes: the copy in Data (made from the shipped one on first
// use), or the shipped one itself when the program folder cannot hold a copy,
// so that a read-only program folder does not stop a save elsewhere.
bool lireModele(QByteArray &octets, QString &raison)
{
    initialiserModeleJaquette();
    const bool copiee = platform::ProgramFolder::copyShippedFile(kTemplateLivre, kTemplateRelatif);
    QFile modele(copiee ? platform::ProgramFolder::filePath(kTemplateRelatif) : kTemplateLivre);
    if (!modele.open(QIODevice::ReadOnly)) {
        raison = QStringLiteral("le modèle de jaquette %1 est illisible").arg(QDir::toNativeSeparators(modele.fileName()));
        return false;
    }
    octets = modele.readAll();
    if (modele.error() != QFileDevice::NoError) {
        raison = QStringLiteral("le modèle de jaquette %1 est illisible").arg(QDir::toNativeSeparators(modele.fileName()));
        return false;
    }
    return true;
}

// "1", "1 et 3", "1, 3 et 7".
QString listeNumeros(const QList<int> &numeros)
{
    QStringList textes;
    for (int n : numeros)
        textes << QString::number(n);
    if (textes.size() < 2)
        return textes.join(QString());
    const QString dernier = textes.takeLast();
    return textes.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier;
}

// The one message about the photos of a jacket that could not be extracted:
// which ones, where, and why.
QString messagePhotosManquantes(const QString &chemin, const QList<int> &numeros, const QStringList &causes)
{
    const QString dossier = QDir::toNativeSeparators(platform::ProgramFolder::filePath(QStringLiteral("Temp")));
    const QString jaquette = QFileInfo(chemin).fileName();
    const QString cause = causes.join(QStringLiteral(", "));
    if (numeros.size() == 1)
        return QStringLiteral("La photo %1 de la jaquette %2 n'a pas pu être extraite dans le dossier %3 : %4. "
                              "Le reste de la jaquette est ouvert ; cette photo reste vide.")
            .arg(listeNumeros(numeros), jaquette, dossier, cause);
    return QStringLiteral("Les photos %1 de la jaquette %2 n'ont pas pu être extraites dans le dossier %3 : %4. "
                          "Le reste de la jaquette est ouvert ; ces photos restent vides.")
        .arg(listeNumeros(numeros), jaquette, dossier, cause);
}

// The statement columns of the eleven texts, in the order of the values.
constexpr std::array<int, 11> kColonnesTextes = {0, 1, 2, 3, 4, 5, 6, 7, 8, kColonneLigne14, kColonneLigne15};

// Adds the jacket's one row to the table Jaquette of base: the texts in the
// order of kColonnesTextes, the photos (an empty one stays NULL). The reason
// when it fails. The statement ends here, before the caller closes the base.
QString ajouterLigne(platform::Database &base, const std::array<QString, 11> &textes,
                     const std::array<QByteArray, 8> &photos)
{
    QStringList marques;
    for (size_t i = 0; i < kColonnesJaquette.size(); ++i)
        marques << QStringLiteral("?");
    platform::Statement ajout = base.prepare(
        QStringLiteral("INSERT INTO Jaquette (%1) VALUES (%2)").arg(listeColonnes(), marques.join(QStringLiteral(", "))));
    if (!ajout.isValid())
        return QStringLiteral("le modèle de jaquette est endommagé (%1)").arg(base.errorText());
    for (size_t i = 0; i < textes.size(); ++i)
        ajout.bind(kColonnesTextes[i] + 1, textes[i]);
    for (size_t k = 0; k < photos.size(); ++k) {
        const int index = kColonnesImages[k] + 1;
        if (photos[k].isEmpty())
            ajout.bindNull(index);
        else
            ajout.bindBlob(index, photos[k]);
    }
    if (!ajout.run())
        return QStringLiteral("elle n'a pas pu être préparée dans le dossier temporaire (%1)").arg(base.errorText());
    return {};
}

} // namespace

QString BaseImagesJaquette(const QString &titre) { return NomFichierFiche(titre); }

IssueJaquette EcrireFichierChamp(const QString &chemin, QByteArray &colonne)
{
    colonne.clear();
    if (platform::vb::trimBlanks(chemin).isEmpty())
        return {};
    const QFileInfo info(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!info.exists())
        return echecJaquette(QStringLiteral("la photo %1 est introuvable").arg(nom));
    if (info.isDir())
        return echecJaquette(QStringLiteral("la photo %1 est un dossier").arg(nom));
    if (info.size() > kMaxOctetsPhoto)
        return echecJaquette(QStringLiteral("la photo %1 est trop grande (plus de %2 Mo)").arg(nom).arg(kMaxOctetsPhoto >> 20));
    // Only a regular file is read: a fifo named as a photo would hold the save for good.
    QFile fichier;
    if (!platform::openRegularFile(fichier, chemin))
        return echecJaquette(errno == EINVAL ? QStringLiteral("la photo %1 n'est pas un fichier ordinaire").arg(nom)
                                             : QStringLiteral("la photo %1 est illisible : accès refusé").arg(nom));
    colonne = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError || colonne.size() > kMaxOctetsPhoto)
        return echecJaquette(QStringLiteral("la photo %1 est illisible : erreur de lecture").arg(nom));
    return {};
}

IssueJaquette SauverJaquette(platform::CommonDialog &Cdlg, QString &Ligne1, QString &ligne2, QString &ligne3,
                             QString &ligne4, QString &ligne5, QString &ligne6, QString &ligne7, QString &Ligne8,
                             QString &ligne9, QStringList &images, QString &Ligne14, QString &Ligne15,
                             bool &resultat)
{
    preparerDialogue(Cdlg, 104);
    for (QChar c : {QLatin1Char(':'), QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char('#')})
        Ligne1.replace(c, QLatin1Char('_'));
    const QString ancienNom = Cdlg.FileName;
    Cdlg.FileName = Ligne1;
    if (!Cdlg.ShowSave(qobject_cast<QWidget *>(shell().window()))) {
        Cdlg.FileName = ancienNom;
        return {};
    }
    QString cible = Cdlg.FileName;
    if (!cible.endsWith(QString::fromUtf16(kExtensionJaquette), Qt::CaseInsensitive))
        cible += QString::fromUtf16(kExtensionJaquette);
    cible = QFileInfo(cible).absoluteFilePath();
    Cdlg.FileName = ancienNom;
    resultat = false;

    const QFileInfo existant(cible);
    if ((existant.exists() || existant.isSymLink()) && !PoserQuestion(Texte(107)))
        return {};
    if (existant.isDir())
        return echecSauvegarde(QStringLiteral("%1 est un dossier").arg(QDir::toNativeSeparators(cible)));

    // Everything that can fail before the file is touched: the photos, the
    // template and the target folder.
    std::array<QByteArray, 8> photos;
    for (int k = 0; k < 8; ++k) {
        const IssueJaquette lu = EcrireFichierChamp(images.value(k), photos[size_t(k)]);
        if (lu.echec())
            return echecSauvegarde(lu.erreur);
    }
    QByteArray octetsModele;
    QString raison;
    if (!lireModele(octetsModele, raison))
        return echecSauvegarde(raison);
    const QString dossier = QFileInfo(cible).absolutePath();
    if (!QFileInfo(dossier).isDir())
        return echecSauvegarde(QStringLiteral("le dossier %1 n'existe pas (ou n'est pas un dossier)")
                                   .arg(QDir::toNativeSeparators(dossier)));

    // The row goes into a scratch copy of the template; only the finished
    // database reaches the user's folder. The scratch folder is marked as
    // this copy's, so that a start after a killed save can remove it.
    const platform::ScratchFolder brouillon(QStringLiteral("jaquette"));
    if (!brouillon.isValid())
        return echecSauvegarde(QStringLiteral("le dossier temporaire %1 n'est pas utilisable")
                                   .arg(QDir::toNativeSeparators(QDir::tempPath())));
    const QString fichierBrouillon = brouillon.filePath(QStringLiteral("jaquette.audiocd"));
    {
        QFile copie(fichierBrouillon);
        if (!copie.open(QIODevice::WriteOnly) || copie.write(octetsModele) != octetsModele.size() || !copie.flush())
            return echecSauvegarde(QStringLiteral("le dossier temporaire %1 n'est pas utilisable")
                                       .arg(QDir::toNativeSeparators(QDir::tempPath())));
    }
    {
        platform::Database base;
        if (!base.open(fichierBrouillon, platform::Database::OpenMode::ReadWrite))
            return echecSauvegarde(QStringLiteral("le modèle de jaquette est endommagé (%1)").arg(base.errorText()));
        if (!base.hasTable(kTable))
            return echecSauvegarde(QStringLiteral("le modèle de jaquette est endommagé (la table Jaquette manque)"));
        const QString erreur = ajouterLigne(base, {Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8,
                                                   ligne9.left(50), Ligne14, Ligne15},
                                            photos);
        if (!erreur.isEmpty())
            return echecSauvegarde(erreur);
        base.close();
    }
    QFile fini(fichierBrouillon);
    if (!fini.open(QIODevice::ReadOnly))
        return echecSauvegarde(QStringLiteral("le dossier temporaire %1 n'est pas utilisable")
                                   .arg(QDir::toNativeSeparators(QDir::tempPath())));
    const QByteArray octets = fini.readAll();
    fini.close();
    const platform::WriteResult ecrit = platform::writeUserFile(cible, octets);
    if (!ecrit)
        return echecJaquette(ecrit.message());
    Cdlg.FileName = cible;
    resultat = true;
    return {};
}

platform::WriteResult ExtraireImageChamp(QString &chemin, const QByteArray &colonne, const QString &nom)
{
    const QString fichier = nom + QStringLiteral(".jpg");
    const QString cible = platform::ProgramFolder::filePath(QStringLiteral("Temp/") + fichier);
    if (colonne.isEmpty()) {
        platform::WriteResult rien;
        rien.path = cible;
        return rien;
    }
    if (!platform::ProgramFolder::isPlainFileName(fichier)) {
        platform::WriteResult refus;
        refus.path = cible;
        refus.failure = platform::WriteFailure::Other;
        refus.detail = QStringLiteral("nom d'image refusé");
        return refus;
    }
    // Temp is made on first use; when it cannot be, that is the photo's cause.
    const QByteArray dossier = QFile::encodeName(platform::ProgramFolder::filePath(QStringLiteral("Temp")));
    if (::mkdir(dossier.constData(), 0777) != 0 && errno != EEXIST) {
        platform::WriteResult refus;
        refus.path = cible;
        refus.failure = platform::failureOfErrno(errno);
        refus.detail = QString::fromLocal8Bit(std::strerror(errno));
        return refus;
    }
    // Temp is the program's scratch folder: a link lying there is replaced,
    // never written through.
    const platform::WriteResult ecrit = platform::writeUserFile(cible, colonne, platform::WriteMode::ReplaceLink);
    if (ecrit)
        chemin = cible;
    return ecrit;
}

IssueJaquette ChargerJaquette(platform::CommonDialog &Cdlg, QString &Ligne1, QString &ligne2, QString &ligne3,
                              QString &ligne4, QString &ligne5, QString &ligne6, QString &ligne7, QString &Ligne8,
                              QString &ligne9, QStringList &images, QString &Ligne14, QString &Ligne15,
                              bool &resultat)
{
    resultat = false;
    preparerDialogue(Cdlg, 44);
    const QString ancienNom = Cdlg.FileName;
    Cdlg.FileName = Ligne1;
    if (!Cdlg.ShowOpen(qobject_cast<QWidget *>(shell().window()))) {
        Cdlg.FileName = ancienNom;
        return {};
    }
    const QString chemin = QFileInfo(Cdlg.FileName).absoluteFilePath();
    Cdlg.FileName = ancienNom;
    const QString pasUneJaquette = QStringLiteral("ce n'est pas une jaquette");

    if (!pourraitEtreJaquette(chemin))
        return refusJaquette(chemin, pasUneJaquette);
    platform::Database base;
    if (!base.openUntrusted(chemin, int(kMaxOctetsPhoto)))
        return refusJaquette(chemin, base.errorText());
    if (!base.hasTable(kTable))
        return refusJaquette(chemin, pasUneJaquette + QStringLiteral(" (la table Jaquette manque)"));
    const QStringList presentes = base.columns(kTable);
    for (const char *c : kColonnesJaquette)
        if (!presentes.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
            return refusJaquette(chemin, QStringLiteral("la jaquette est incomplète (la colonne %1 manque)")
                                             .arg(QString::fromLatin1(c)));

    platform::Statement lecture =
        base.prepare(QStringLiteral("SELECT %1 FROM Jaquette ORDER BY Ligne1 ASC LIMIT 1").arg(listeColonnes()));
    if (!lecture.isValid())
        return refusJaquette(chemin, base.errorText());
    if (!lecture.step())
        return refusJaquette(chemin, lecture.failed() ? base.errorText() : QStringLiteral("elle ne contient aucune fiche"));

    // The whole row, checked, before anything changes.
    std::array<QString, 11> textes;
    for (size_t i = 0; i < textes.size(); ++i) {
        const QByteArray octets = lecture.blob(kColonnesTextes[i]);
        if (octets.size() > kMaxOctetsTexte)
            return refusJaquette(chemin, QStringLiteral("le texte %1 est trop long")
                                             .arg(QString::fromLatin1(kColonnesJaquette[size_t(kColonnesTextes[i])])));
        textes[i] = lecture.text(kColonnesTextes[i]);
    }
    std::array<QByteArray, 8> photos;
    for (int k = 0; k < 8; ++k) {
        photos[size_t(k)] = lecture.blob(kColonnesImages[size_t(k)]);
        if (photos[size_t(k)].size() > kMaxOctetsPhoto)
            return refusJaquette(chemin, QStringLiteral("la photo %1 est trop grande").arg(k + 1));
    }
    lecture = platform::Statement();
    base.close();

    // A photo that cannot be written into Temp costs only that photo: the
    // jacket is good, the program folder is not.
    const QString baseNoms = BaseImagesJaquette(textes[0]);
    QStringList extraites = images;
    while (extraites.size() < 9)
        extraites << QString();
    QList<int> manquantes;
    QStringList causes;
    for (int k = 0; k < 8; ++k) {
        const platform::WriteResult ecrite =
            ExtraireImageChamp(extraites[k], photos[size_t(k)], baseNoms + QStringLiteral("_") + QString::number(k));
        if (!ecrite) {
            extraites[k].clear();
            manquantes << k + 1;
            if (!causes.contains(ecrite.cause()))
                causes << ecrite.cause();
        }
    }

    Ligne1 = textes[0];
    ligne2 = textes[1];
    ligne3 = textes[2];
    ligne4 = textes[3];
    ligne5 = textes[4];
    ligne6 = textes[5];
    ligne7 = textes[6];
    Ligne8 = textes[7];
    ligne9 = textes[8];
    Ligne14 = textes[9];
    Ligne15 = textes[10];
    images = extraites;
    Cdlg.FileName = chemin;
    resultat = true;
    IssueJaquette issue;
    if (!manquantes.isEmpty())
        issue.avertissement = messagePhotosManquantes(chemin, manquantes, causes);
    return issue;
}
