#include "OuvrirFiche.h"

#include "core/Declarations.h"
#include "core/FrmMain.h"
#include "editors/JacketPage.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <QFileInfo>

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
    const QString fin4 = ligne.right(4).toUpper();
    if (fin4 == QLatin1String(".JPG") || fin4 == QLatin1String(".BMP") || fin4 == QLatin1String(".GIF"))
        return true;
    return ligne.right(5).toUpper() == QLatin1String(".JPEG");
}

QString NomCouverture(const QString &nom)
{
    QString couverture = nom;
    for (const char *e : kEtiquettes) {
        const QString etiquette = QString::fromLatin1(e);
        const qsizetype p = nom.indexOf(etiquette); // 0-based position of "("
        if (p < 0)
            continue;
        if (p > 0) {
            const QString article = etiquette.mid(1, etiquette.size() - 2);
            const QString separateur = article == QLatin1String("L'") ? QString() : QStringLiteral(" ");
            couverture = article + separateur + nom.left(p - 1);
        }
        break;
    }
    couverture.replace(QStringLiteral("%2b"), QStringLiteral("+"));
    couverture.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return couverture;
}

bool ChargerFiche(const QString &nom)
{
    if (platform::vb::trimBlanks(nom).isEmpty())
        return false;
    const QString fichier = nom + QStringLiteral(".audio");
    if (!platform::ProgramFolder::isPlainFileName(fichier))
        return false;
    const auto lignes =
        platform::TextFile::readLines(platform::ProgramFolder::filePath(QStringLiteral("movies/") + fichier));
    if (!lignes)
        return false;

    FicheAlbum.fill(QString());
    for (qsizetype i = 0; i < lignes->size() && i < 20; ++i) {
        const Ligne l = ligneDuFichier(int(i) + 1);
        if (l.champ < 0)
            continue;
        const QString &texte = lignes->at(i);
        if (!l.image || EstLigneImage(texte))
            FicheAlbum[size_t(l.champ)] = texte;
    }

    if (platform::vb::trimBlanks(FicheAlbum[9]).isEmpty()) {
        const QString couverture = NomCouverture(nom) + QStringLiteral(".JPG");
        if (platform::ProgramFolder::isPlainFileName(couverture)) {
            const QString chemin = platform::ProgramFolder::filePath(QStringLiteral("covers/") + couverture);
            if (QFileInfo(chemin).isFile())
                FicheAlbum[9] = chemin;
        }
    }
    return true;
}

bool OuvrirFiche(const QString &nom)
{
    // Nothing read, nothing to show: the pages keep the album they show and
    // saving and printing stay as they are.
    if (!ChargerFiche(nom))
        return false;
    for (int kind : {int(JaquetteDvd), int(JaquetteSlim), int(JaquetteCD), int(JaquetteEtiquette)})
        if (JacketPage *page = JacketPage::page(kind))
            page->ChargerInfos();
    DebutLivret = 0;
    DebutLivretAffiche = 0;
    if (JacketPage *livret = JacketPage::page(JaquetteLivret))
        livret->ChargerInfos();
    if (FrmMain::exists()) {
        FrmMain::instance().ActiverFonction(3, true);
        FrmMain::instance().ActiverFonction(4, true);
    }
    return true;
}
