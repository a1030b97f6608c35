// The language-file editor page's layout as a pure function of its size.
#include "TestSupport.h"

#include "model/TraductorsLayout.h"

#include <QTest>

#include <memory>

class tst_TraductorsLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void layout()
    {
        // A 9000 by 8000 page traced: both lists are 2822 high; the French list runs from 600 to
        // 3422, the title sits 10 lower at 3432, the destination list starts 300 below that at
        // 3732 and ends at 6554, where the entry row starts, and the bottom row is 410 below it at
        // 6964.
        const auto d = CalculerDispositionTraducteur(9000, 8000);
        QVERIFY(d);
        QCOMPARE(d->LstFrench.height(), 2822.0);
        QCOMPARE(d->LstDestination.height(), 2822.0);
        QCOMPARE(d->LstFrench.top(), 600.0);
        QCOMPARE(d->TitreListe.top(), 3432.0);
        QCOMPARE(d->LstDestination.top(), 3732.0);
        QCOMPARE(d->Saisie.top(), 6554.0);
        QCOMPARE(d->Bas.top(), 6964.0);
        QCOMPARE(d->colonne1, 1000.0);
        QCOMPARE(d->colonne2, 7650.0);
        QCOMPARE(d->FichierLangue.left(), 3175.0);
        QCOMPARE(d->FichierLangue.width(), 3560.0);
        QCOMPARE(d->Parcourir.left(), 6775.0);
        QCOMPARE(d->Save.left(), 4800.0);
        QCOMPARE(d->Email.left(), 10240.0);
        // At height 8000, a width of 1000 is the smallest that gets a layout; 999 gives none.
        QVERIFY(!CalculerDispositionTraducteur(999, 8000));
        QVERIFY(CalculerDispositionTraducteur(1000, 8000));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_TraductorsLayout)
#include "tst_TraductorsLayout.moc"
