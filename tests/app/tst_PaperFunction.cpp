#include "MainWindowFixture.h"

#include "model/Declarations.h"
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

AMBRELO_TEST_CLASS(tst_PaperFunction)
#include "tst_PaperFunction.moc"
