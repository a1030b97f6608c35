// The print-margin page's layout as a pure function: the panel, the bars of
// the preview, the sheet and the step of one millimetre on each axis.
#include "TestSupport.h"

#include "model/MarginsLayout.h"

#include <QTest>

namespace {
bool proche(double a, double b) { return std::abs(a - b) < 0.01; }
} // namespace

class tst_MarginsLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The size the main window gives its pages, under the pages' 600-twip band.
    void mainWindowPage()
    {
        marges::DispositionMarges d;
        QVERIFY(marges::CalculerDispositionMarges(12015, 10195, 600, d));
        QCOMPARE(d.panneau, QRectF(250, 850, 11515, 9095));
        QVERIFY(proche(d.barreHaut.width(), 6100));
        QVERIFY(proche(d.barreHaut.height(), 247.04));
        QCOMPARE(d.barreBas.size(), d.barreHaut.size());
        QVERIFY(proche(d.barreGauche.width(), 273.25));
        QVERIFY(proche(d.barreGauche.height(), 8765));
        QCOMPARE(d.barreDroite.size(), d.barreGauche.size());
        // Bottom bar 10 twips below the right bar's foot, right bar 10 twips
        // past the bottom bar's end; the others keep their design corner.
        QVERIFY(proche(d.barreBas.bottom(), d.barreDroite.bottom() + 10));
        QVERIFY(proche(d.barreDroite.right(), d.barreBas.right() + 10));
        QCOMPARE(d.barreHaut.topLeft(), QPointF(5400, 165));
        QCOMPARE(d.barreGauche.topLeft(), QPointF(5400, 165));
        QCOMPARE(d.pasHorizontal, 39.0);
        QCOMPARE(d.pasVertical, 35.0);
        QVERIFY(proche(d.largeurFeuille, 5563.5));
        QVERIFY(proche(d.hauteurFeuille, 8285.92));
        QVERIFY(proche(marges::GaucheFeuille(d, 0), 5673.25));
        QVERIFY(proche(marges::HautFeuille(d, 0), 412.04));
        QVERIFY(proche(marges::GaucheFeuille(d, -3), 5673.25 - 3 * 39));
        QVERIFY(proche(marges::HautFeuille(d, 7), 412.04 + 7 * 35));
    }

    void narrowPageNotLaidOut_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("laidOut");
        QTest::newRow("999") << 999.0 << false;
        QTest::newRow("100 (before the window sizes it)") << 100.0 << false;
        QTest::newRow("1000") << 1000.0 << true;
    }
    void narrowPageNotLaidOut()
    {
        QFETCH(double, width);
        QFETCH(bool, laidOut);
        marges::DispositionMarges d;
        d.pasHorizontal = -1;
        QCOMPARE(marges::CalculerDispositionMarges(width, 10195, 600, d), laidOut);
        if (!laidOut)
            QCOMPARE(d.pasHorizontal, -1.0); // untouched
    }

    // One millimetre: the bar's length made whole (halves to even), divided
    // by 7 with the remainder dropped.
    void step_data()
    {
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("step");
        QTest::newRow("195") << 195.0 << 27.0;
        QTest::newRow("200") << 200.0 << 28.0;
        QTest::newRow("273.25") << 273.25 << 39.0;
        QTest::newRow("247.04") << 247.04 << 35.0;
        QTest::newRow("244.5 (half to even: 244)") << 244.5 << 34.0;
        QTest::newRow("245.5 (half to even: 246)") << 245.5 << 35.0;
        QTest::newRow("6 (less than 7)") << 6.0 << 0.0;
    }
    void step()
    {
        QFETCH(double, bar);
        QFETCH(double, step);
        QCOMPARE(marges::PasMarge(bar), step);
        QCOMPARE(marges::PositionFeuille(100, bar, -2), 100 - 2 * step);
    }
};

AMBRELO_TEST_CLASS(tst_MarginsLayout)
#include "tst_MarginsLayout.moc"
