#include "AlbumDisplay.h"

#include "JacketPage.h"
#include "core/Declarations.h"
#include "core/FontSets.h"
#include "core/FrmMain.h"
#include "platform/Settings.h"
#include "platform/ValueRules.h"
#include "widgets/XP_ProgressBar.h"

namespace {
QPointer<QWidget> g_cadreBP;
QPointer<XP_ProgressBar> g_BP;
bool g_remplissage = false; // guards RemplirPistes against re-entry

constexpr double kEcartLignes = 20;
constexpr double kEcartCellules = 10;

bool pageVisible(int kind)
{
    const JacketPage *p = JacketPage::page(kind);
    if (!p)
        return false;
    return p->parentWidget() ? p->isVisibleTo(p->parentWidget()) : p->isVisible();
}

// The bar handed over, or else the main window's own once it exists.
void trouverBarre()
{
    if (!g_BP && FrmMain::exists()) {
        g_cadreBP = FrmMain::instance().CadreBP;
        g_BP = FrmMain::instance().BP;
    }
}

void montrerCadreProgression(bool visible)
{
    if (g_cadreBP) {
        g_cadreBP->setVisible(visible);
        if (visible)
            g_cadreBP->repaint();
    }
}

void placerGauche(SSRibbon *num, SSRibbon *titre, SSRibbon *duree, double pas, int colonne)
{
    num->setLeft(colonne * pas + kEcartCellules);
    titre->setLeft(num->Left() + num->Width() + kEcartCellules);
    duree->setLeft(titre->Left() + titre->Width() + kEcartCellules);
}

void montrerLigne(SSRibbon *num, SSRibbon *titre, SSRibbon *duree, bool visible)
{
    num->setVisible(visible);
    titre->setVisible(visible);
    duree->setVisible(visible);
}

void placerHaut(SSRibbon *num, SSRibbon *titre, SSRibbon *duree, double top)
{
    num->setTop(top);
    titre->setTop(top);
    duree->setTop(top);
}

SSRibbon *copierCellule(SSRibbon *modele, int index, const PreparerCellule &preparer)
{
    auto *cell = new SSRibbon(modele->parentWidget(), modele->look());
    cell->copyLookFrom(*modele);
    cell->setIndex(index);
    cell->setVisible(false);
    if (preparer)
        preparer(cell);
    return cell;
}
} // namespace

void setBarreProgressionPistes(QWidget *cadreBP, XP_ProgressBar *BP)
{
    g_cadreBP = cadreBP;
    g_BP = BP;
}

QStringList separerListe(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(QStringLiteral("@@"));
}

std::optional<double> lireOptionDispo(const QString &boxName, const QString &key,
                                      const QString &defaultValue)
{
    return lireNombre(platform::GetSetting(QStringLiteral("Dispo") + boxName, key, defaultValue));
}

int colonnesPermises(const QString &boxName)
{
    const std::optional<double> photoG = lireOptionDispo(boxName, QStringLiteral("1PhotoG"), QStringLiteral("0"));
    if (!photoG || *photoG == 0)
        return 0;
    const std::optional<double> cols = lireOptionDispo(boxName, QStringLiteral("Options4"), QStringLiteral("0"));
    if (!cols || *cols < 0)
        return 0;
    return int(std::min<qint64>(platform::vb::toLong(*cols), 1000));
}

void AfficherFicheAlbum(const std::array<SSRibbon *, 3> &Infor, QVector<SSRibbon *> &NumPiste,
                        QVector<SSRibbon *> &Piste, QVector<SSRibbon *> &DureePiste,
                        SSPanel *Info2, const QString &boxName, const PreparerCellule &preparer)
{
    if (g_remplissage)
        return;
    // 1. Unload the rows beyond row 0. A click handler of one of them may
    // still be running (it opened the dialog that reloads the page), so the
    // cells go away once control is back in the event loop.
    for (int i = int(NumPiste.size()) - 1; i >= 1; --i) {
        for (QVector<SSRibbon *> *arr : {&Piste, &DureePiste, &NumPiste}) {
            if (i < arr->size()) {
                SSRibbon *cell = arr->at(i);
                arr->removeAt(i);
                cell->hide();
                cell->deleteLater();
            }
        }
    }
    // Arrays of different lengths never stay behind.
    for (QVector<SSRibbon *> *arr : {&Piste, &DureePiste}) {
        while (arr->size() > 1) {
            SSRibbon *cell = arr->takeLast();
            cell->hide();
            cell->deleteLater();
        }
    }
    // 2. Information values.
    for (int i = 0; i < 3; ++i) {
        if (Infor[i])
            Infor[i]->setCaption(FicheAlbum[i + 1]);
    }
    // 3-5. Track lists and rows.
    const QStringList titres = separerListe(FicheAlbum[4]);
    NbPistes = int(titres.size()) - 1;
    const QStringList durees = separerListe(FicheAlbum[5]);
    RemplirPistes(int(titres.size()) - 1, NumPiste, Piste, DureePiste, titres, durees, Info2,
                  boxName, preparer);
    // 6. Repaint the information values.
    for (SSRibbon *cell : Infor) {
        if (cell)
            cell->update();
    }
}

void RemplirPistes(int n, QVector<SSRibbon *> &NumPiste, QVector<SSRibbon *> &Piste,
                   QVector<SSRibbon *> &DureePiste, const QStringList &titres,
                   const QStringList &durees, SSPanel *Info2, const QString &boxName,
                   const PreparerCellule &preparer)
{
    if (n < 0 || NumPiste.isEmpty() || Piste.isEmpty() || DureePiste.isEmpty() || !Info2) {
        montrerCadreProgression(false);
        return;
    }
    if (g_remplissage)
        return;
    g_remplissage = true;
    trouverBarre();
    // The last index never goes beyond the titles there are.
    n = std::min<int>(n, int(titres.size()) - 1);

    for (int i = int(NumPiste.size()) - 1; i >= 1; --i) {
        if (i < Piste.size() && i < DureePiste.size())
            montrerLigne(NumPiste[i], Piste[i], DureePiste[i], false);
    }
    if (g_BP) {
        g_BP->setMax(n);
        g_BP->setValue(0);
    }
    const bool cd = pageVisible(JaquetteCD), slim = pageVisible(JaquetteSlim),
               dvd = pageVisible(JaquetteDvd);
    const bool montrer = (boxName == NomBoite(JaquetteCD) && cd)
        || (boxName == NomBoite(JaquetteSlim) && slim) || (boxName == NomBoite(JaquetteDvd) && dvd)
        || (!cd && !slim && !dvd);
    // The frame is repainted at once; no pending events run while the rows
    // are rebuilt, so no click can reach half-built rows.
    montrerCadreProgression(montrer);

    const int cols = colonnesPermises(boxName);
    int c = 0;
    for (int i = 0; i <= n; ++i) {
        if (g_BP) {
            g_BP->setValue(i);
            if (montrer)
                g_BP->repaint();
        }
        if (i >= NumPiste.size()) {
            NumPiste.append(copierCellule(NumPiste[0], i, preparer));
            Piste.append(copierCellule(Piste[0], i, preparer));
            DureePiste.append(copierCellule(DureePiste[0], i, preparer));
        }
        SSRibbon *num = NumPiste[i], *titre = Piste[i], *duree = DureePiste[i];
        if (i == 0) {
            placerHaut(num, titre, duree, 0);
        } else {
            const SSRibbon *prec = NumPiste[i - 1];
            placerHaut(num, titre, duree, prec->Top() + prec->Height() + kEcartLignes);
        }
        if (!(float(num->Top() + num->Height()) < float(Info2->Height()))) {
            ++c;
            placerHaut(num, titre, duree, 0);
        }
        montrerLigne(num, titre, duree, c <= cols);
        num->setCaption(platform::vb::format(i + 1, QStringLiteral("000")));
        titre->setCaption(titres.value(i));
        titre->setToolTip(titres.value(i));
        duree->setCaption(durees.value(i));
        const double pas = DureePiste[0]->Left() + DureePiste[0]->Width();
        placerGauche(num, titre, duree, pas, c);
    }
    montrerCadreProgression(false);
    g_remplissage = false;
}

void RestackerPistes(int n, QVector<SSRibbon *> &NumPiste, QVector<SSRibbon *> &Piste,
                     QVector<SSRibbon *> &DureePiste, SSPanel *Info2, const QString &boxName)
{
    const int lignes = int(std::min({NumPiste.size(), Piste.size(), DureePiste.size()}));
    for (int i = 1; i < lignes; ++i)
        montrerLigne(NumPiste[i], Piste[i], DureePiste[i], false);
    if (n == 0 || lignes == 0 || !Info2)
        return;
    const int limite = colonnesPermises(boxName);
    n = std::min(n, lignes - 1);
    int col = 0;
    for (int i = 0; i <= n; ++i) {
        SSRibbon *num = NumPiste[i], *titre = Piste[i], *duree = DureePiste[i];
        if (i == 0) {
            placerHaut(num, titre, duree, 0);
        } else {
            const SSRibbon *prec = NumPiste[i - 1];
            placerHaut(num, titre, duree, prec->Top() + prec->Height() + kEcartLignes);
        }
        if (float(Info2->Height()) > float(num->Top() + num->Height())) {
            montrerLigne(num, titre, duree, true);
        } else {
            ++col;
            if (col > limite)
                return;
            placerHaut(num, titre, duree, 0);
            montrerLigne(num, titre, duree, true);
        }
        const double pas = DureePiste[0]->Left() + DureePiste[0]->Width();
        placerGauche(num, titre, duree, pas, col);
    }
}

int DerniereLignePremiereColonne(const QVector<SSRibbon *> &Piste)
{
    int result = 0;
    for (int i = 0; i < Piste.size(); ++i) {
        if (!Piste[i]->Visible())
            break;
        if (i > 0 && Piste[i]->Top() == Piste[0]->Top())
            break;
        result = i;
    }
    return result;
}
