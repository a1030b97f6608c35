#include "FichierJaquette.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "model/FichierFiche.h"
#include "platform/CommonDialog.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/ValueRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

IssueJaquette echecJaquette(const QString &raison) { return {raison}; }

// Replaces target by the complete file at source in one step (rename(2)
// replaces an existing file atomically and never follows a link at target).
bool remplacerFichier(const QString &source, const QString &cible, QString *raison)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0)
        return true;
    *raison = QString::fromLocal8Bit(std::strerror(errno));
    return false;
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
        return QStringLiteral("le modèle de jaquette est endommagé : %1").arg(base.errorText());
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
        return QStringLiteral("la jaquette n'a pas pu être écrite : %1").arg(base.errorText());
    return {};
}

} // namespace

QString BaseImagesJaquette(const QString &titre) { return NomFichierFiche(titre); }

IssueJaquette EcrireFichierChamp(const QString &chemin, QByteArray &colonne)
{
    colonne.clear();
    if (platform::vb::trimBlanks(chemin).isEmpty())
        return {};
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return echecJaquette(QStringLiteral("la photo %1 est illisible : %2").arg(chemin, fichier.errorString()));
    if (fichier.size() > kMaxOctetsPhoto)
        return echecJaquette(QStringLiteral("la photo %1 est trop grande (plus de %2 Mo)").arg(chemin).arg(kMaxOctetsPhoto >> 20));
    colonne = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        return echecJaquette(QStringLiteral("la photo %1 est illisible : %2").arg(chemin, fichier.errorString()));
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

    const QFileInfo existant(cible);
    if (existant.exists() || existant.isSymLink()) {
        resultat = false;
        if (!PoserQuestion(Texte(107)))
            return {};
        resultat = true;
    }
    if (existant.isDir())
        return echecJaquette(QStringLiteral("%1 est un dossier").arg(cible));

    // Everything that can fail before the file is touched: the photos, the
    // template and the target folder.
    std::array<QByteArray, 8> photos;
    for (int k = 0; k < 8; ++k) {
        const IssueJaquette lu = EcrireFichierChamp(images.value(k), photos[size_t(k)]);
        if (lu.echec())
            return lu;
    }
    QString raison;
    initialiserModeleJaquette();
    if (!platform::ProgramFolder::copyShippedFile(kTemplateLivre, kTemplateRelatif, &raison))
        return echecJaquette(QStringLiteral("le modèle de jaquette manque : %1").arg(raison));
    QFile modele(platform::ProgramFolder::filePath(kTemplateRelatif));
    if (!modele.open(QIODevice::ReadOnly))
        return echecJaquette(QStringLiteral("le modèle de jaquette %1 est illisible : %2").arg(modele.fileName(), modele.errorString()));
    const QByteArray octetsModele = modele.readAll();
    modele.close();
    const QString dossier = QFileInfo(cible).absolutePath();
    if (!QFileInfo(dossier).isDir())
        return echecJaquette(QStringLiteral("le dossier %1 n'existe pas (ou n'est pas un dossier)").arg(dossier));

    QTemporaryFile provisoire(dossier + QStringLiteral("/.jaquette-XXXXXX.tmp"));
    if (!provisoire.open())
        return echecJaquette(QStringLiteral("impossible d'écrire dans %1 : %2").arg(dossier, provisoire.errorString()));
    if (provisoire.write(octetsModele) != octetsModele.size() || !provisoire.flush()) {
        return echecJaquette(QStringLiteral("impossible d'écrire dans %1 : %2").arg(dossier, provisoire.errorString()));
    }
    provisoire.close();

    {
        platform::Database base;
        if (!base.open(provisoire.fileName(), platform::Database::OpenMode::ReadWrite))
            return echecJaquette(QStringLiteral("le modèle de jaquette est endommagé : %1").arg(base.errorText()));
        if (!base.hasTable(kTable))
            return echecJaquette(QStringLiteral("le modèle de jaquette est endommagé : la table Jaquette manque"));
        const QString erreur = ajouterLigne(base, {Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8,
                                                   ligne9.left(50), Ligne14, Ligne15},
                                            photos);
        if (!erreur.isEmpty())
            return echecJaquette(erreur);
        base.close();
    }
    if (!remplacerFichier(provisoire.fileName(), cible, &raison))
        return echecJaquette(QStringLiteral("%1 n'a pas pu être remplacé : %2").arg(cible, raison));
    provisoire.setAutoRemove(false);
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    Cdlg.FileName = cible;
    resultat = true;
    return {};
}

IssueJaquette ExtraireImageChamp(QString &chemin, const QByteArray &colonne, const QString &nom)
{
    if (colonne.isEmpty())
        return {};
    const QString fichier = nom + QStringLiteral(".jpg");
    if (!platform::ProgramFolder::isPlainFileName(fichier))
        return echecJaquette(QStringLiteral("nom d'image refusé : %1").arg(fichier));
    if (!platform::ProgramFolder::makeFolder(QStringLiteral("Temp")))
        return echecJaquette(QStringLiteral("le dossier Temp n'a pas pu être créé"));
    const QString cible = platform::ProgramFolder::filePath(QStringLiteral("Temp/") + fichier);
    // Written beside the target and renamed over it: a link lying in Temp is
    // replaced, never written through (QSaveFile would follow it).
    QTemporaryFile sortie(platform::ProgramFolder::filePath(QStringLiteral("Temp/.image-XXXXXX.tmp")));
    QString raison;
    if (!sortie.open() || sortie.write(colonne) != colonne.size() || !sortie.flush())
        return echecJaquette(QStringLiteral("l'image %1 n'a pas pu être écrite : %2").arg(cible, sortie.errorString()));
    sortie.close();
    if (!remplacerFichier(sortie.fileName(), cible, &raison))
        return echecJaquette(QStringLiteral("l'image %1 n'a pas pu être écrite : %2").arg(cible, raison));
    sortie.setAutoRemove(false);
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    chemin = cible;
    return {};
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
    const QString refus = QStringLiteral("Le fichier %1 n'est pas une jaquette lisible :\n\n%2");

    platform::Database base;
    if (!base.openUntrusted(chemin, int(kMaxOctetsPhoto)))
        return echecJaquette(refus.arg(chemin, base.errorText()));
    if (!base.hasTable(kTable))
        return echecJaquette(refus.arg(chemin, QStringLiteral("la table Jaquette manque")));
    const QStringList presentes = base.columns(kTable);
    for (const char *c : kColonnesJaquette)
        if (!presentes.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
            return echecJaquette(refus.arg(chemin, QStringLiteral("la colonne %1 manque").arg(QString::fromLatin1(c))));

    platform::Statement lecture =
        base.prepare(QStringLiteral("SELECT %1 FROM Jaquette ORDER BY Ligne1 ASC LIMIT 1").arg(listeColonnes()));
    if (!lecture.isValid())
        return echecJaquette(refus.arg(chemin, base.errorText()));
    if (!lecture.step())
        return echecJaquette(refus.arg(chemin, lecture.failed() ? base.errorText() : QStringLiteral("elle ne contient aucune fiche")));

    // The whole row, checked, before anything changes.
    std::array<QString, 11> textes;
    for (size_t i = 0; i < textes.size(); ++i) {
        const QByteArray octets = lecture.blob(kColonnesTextes[i]);
        if (octets.size() > kMaxOctetsTexte)
            return echecJaquette(refus.arg(chemin, QStringLiteral("le texte %1 est trop long")
                                               .arg(QString::fromLatin1(kColonnesJaquette[size_t(kColonnesTextes[i])]))));
        textes[i] = lecture.text(kColonnesTextes[i]);
    }
    std::array<QByteArray, 8> photos;
    for (int k = 0; k < 8; ++k) {
        photos[size_t(k)] = lecture.blob(kColonnesImages[size_t(k)]);
        if (photos[size_t(k)].size() > kMaxOctetsPhoto)
            return echecJaquette(refus.arg(chemin, QStringLiteral("la photo %1 est trop grande").arg(k + 1)));
    }
    lecture = platform::Statement();
    base.close();

    const QString baseNoms = BaseImagesJaquette(textes[0]);
    QStringList extraites = images;
    while (extraites.size() < 9)
        extraites << QString();
    for (int k = 0; k < 8; ++k) {
        const IssueJaquette ecrite =
            ExtraireImageChamp(extraites[k], photos[size_t(k)], baseNoms + QStringLiteral("_") + QString::number(k));
        if (ecrite.echec())
            return echecJaquette(refus.arg(chemin, ecrite.erreur));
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
    return {};
}
