// The one rule by which widgets go from twips to pixels: each edge rounded to
// the nearest pixel (15 twips), so that a control lands on the same pixel
// whichever way it is placed and neighbours meet without a gap or an overlap.
#include "TestSupport.h"

#include "platform/Twips.h"
#include "widgets/TwipsControls.h"

#include <QtTest>

using platform::TwipsRect;

Q_DECLARE_METATYPE(platform::TwipsRect)

class tst_PlacerEnTwips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Design rectangles (twips) and where they land (pixels), by placer on a
    // plain widget and by setBounds on a twips control alike.
    void placesByRoundedEdges_data()
    {
        QTest::addColumn<TwipsRect>("twips");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("whole pixels") << TwipsRect{150, 300, 1500, 450} << QRect(10, 20, 100, 30);
        // 66.7 px: truncation would give 66.
        QTest::newRow("top 1000 rounds up") << TwipsRect{0, 1000, 300, 300} << QRect(0, 67, 20, 20);
        // Top 66.7 -> 67, bottom 81.3 -> 81: 14 high.
        QTest::newRow("220 high from 1000") << TwipsRect{120, 1000, 650, 220} << QRect(8, 67, 43, 14);
        // Top 20, bottom 34.7 -> 35: the same 220 twips make 15 pixels here.
        QTest::newRow("220 high from 300") << TwipsRect{120, 300, 650, 220} << QRect(8, 20, 43, 15);
        // Left 6.9 -> 7, right 7.4 -> 7: a line thinner than half a pixel vanishes.
        QTest::newRow("edges below a half") << TwipsRect{104, 0, 7, 15} << QRect(7, 0, 0, 1);
        QTest::newRow("above the parent") << TwipsRect{0, -15, 900, 1935} << QRect(0, -1, 60, 129);
        QTest::newRow("left of the parent, rounded away from zero") << TwipsRect{-8, 0, 38, 30} << QRect(-1, 0, 3, 2);
        QTest::newRow("empty") << TwipsRect{1000, 1000, 0, 0} << QRect(67, 67, 0, 0);
        // The main window's third function button: left 233.5 and right 340.8 round up.
        QTest::newRow("third function button") << TwipsRect{3503, 180, 1609, 735} << QRect(234, 12, 107, 49);
    }
    void placesByRoundedEdges()
    {
        QFETCH(TwipsRect, twips);
        QFETCH(QRect, pixels);
        QCOMPARE(platform::twips::edgesToPixels(twips), pixels);

        QWidget parent;
        QWidget plain(&parent);
        placer(&plain, twips);
        QCOMPARE(plain.geometry(), pixels);

        LabelControl control(&parent);
        control.setBounds(twips);
        QCOMPARE(control.geometry(), pixels);
        // The twips are kept as given, not as placed.
        QCOMPARE(control.Top(), double(twips.top));
        QCOMPARE(control.Height(), double(twips.height));
    }

    // Controls laid side by side in twips share their edge in pixels.
    void neighboursMeet_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("width");
        QTest::newRow("from 0, 1000 wide") << 0 << 1000;
        QTest::newRow("from 7, 22 wide") << 7 << 22;
        QTest::newRow("from 1120, 5000 wide") << 1120 << 5000;
    }
    void neighboursMeet()
    {
        QFETCH(int, start);
        QFETCH(int, width);
        QWidget parent;
        QWidget a(&parent), b(&parent), c(&parent);
        placer(&a, {start, 0, width, 300});
        placer(&b, {start + width, 0, width, 300});
        placer(&c, {start + 2 * width, 0, width, 300});
        QCOMPARE(b.x(), a.x() + a.width());
        QCOMPARE(c.x(), b.x() + b.width());
        // The row spans what its outer edges round to.
        QCOMPARE(c.x() + c.width() - a.x(), platform::twips::edgesToPixels(TwipsRect{start, 0, 3 * width, 300}).width());
    }

    // A pixel adjustment written in twips (15 to the pixel) moves the placed
    // edge by exactly that many pixels.
    void adjustedMovesWholePixels()
    {
        const TwipsRect r{3600, 8180, 1095, 315};
        const QRect base = platform::twips::edgesToPixels(r);
        QCOMPARE(platform::twips::edgesToPixels(r.adjusted(0, -15, 0, 15)), base.adjusted(0, -1, 0, 1));
        QCOMPARE(platform::twips::edgesToPixels(r.adjusted(30, 0, 600, 0)), base.adjusted(2, 0, 40, 0));
        QCOMPARE(r.adjusted(60, 120, -60, -120), (TwipsRect{3660, 8300, 975, 75}));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_PlacerEnTwips)
#include "tst_PlacerEnTwips.moc"
