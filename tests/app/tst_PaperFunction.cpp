#include "MainWindowFixture.h"

#include "editors/BoxPage.h"
#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "printing/LettresTrancheImprimees.h"
#include "records/FrmPapier.h"
#include "records/ListeDeroulante.h"

#include <QTest>
#include <QTimer>

// Function-bar element 6 ("PAPIER") opens the paper-model editor of the
// jacket kind chosen last, modally; the booklet has none.
class tst_PaperFunction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensEditorOfTheKind();
    void spineFollowsTheChosenModel();
};

void tst_PaperFunction::opensEditorOfTheKind()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.PanelGauche_SubItemClick(1, JaquetteDvd);
    QVERIFY(w.fonctionActive(6));
    QString title;
    QStringList models;
    bool closed = false;
    // The editor runs its own event loop; it is read and closed from there.
    QTimer::singleShot(0, [&] {
        if (FrmPapier *p = FrmPapier::courant()) {
            title = p->titre().trimmed();
            for (int i = 0; i < p->ListeP->count(); ++i)
                models << p->ListeP->itemText(i);
            p->OK_Click();
            closed = true;
        }
    });
    w.Fonctions_Click(6);
    QVERIFY(closed);
    QCOMPARE(title, QStringLiteral("Papier pour Boitier DVD"));
    QCOMPARE(models.size(), 7);
    QCOMPARE(models.first(), QStringLiteral("Dvd standard"));
    QCOMPARE(models.last(), QStringLiteral("DVD 26mm"));
    QVERIFY(!FrmPapier::courant());

    w.PanelGauche_SubItemClick(1, JaquetteLivret);
    QVERIFY(!w.fonctionActive(6));
}

void tst_PaperFunction::spineFollowsTheChosenModel()
{
    // The DVD page's spine shows the letters its print prints: another paper
    // model chosen in the editor prints other letters, which the page shows
    // once the editor closes.
    MainWindowFixture f;
    FrmMain &w = f.window();
    ViderFicheAlbum();
    QString titre;
    while (titre.size() < 200)
        titre += QStringLiteral("Les lumieres de la ville sous la pluie de novembre ");
    FicheAlbum[champ::Titre] = titre = titre.left(200);
    RechargerPages();
    // On screen, as the user has it: the editor's closing shows no page anew.
    w.show();
    w.PanelGauche_SubItemClick(1, JaquetteDvd);
    auto *page = dynamic_cast<BoxPage *>(JacketPage::page(JaquetteDvd));
    QVERIFY(page);
    const QString avant = page->picTemp.texteDessine;
    QCOMPARE(avant, LettresTrancheImprimees(JaquetteDvd, titre).value_or(QString()));

    bool choisi = false;
    QTimer::singleShot(0, [&] {
        if (FrmPapier *p = FrmPapier::courant()) {
            p->ListeP_Click(4); // "DVD Mini": 18,00 cm high instead of 18,30
            p->OK_Click();
            choisi = true;
        }
    });
    w.Fonctions_Click(6);
    QVERIFY(choisi);
    const QString apres = page->picTemp.texteDessine;
    QVERIFY2(apres.size() < avant.size(), qPrintable(apres));
    QCOMPARE(apres, LettresTrancheImprimees(JaquetteDvd, titre).value_or(QString()));
}

AMBRELO_TEST_CLASS(tst_PaperFunction)
#include "tst_PaperFunction.moc"
