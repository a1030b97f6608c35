// The scanner page's geometry as pure functions: the frame, panels and
// button rows for a page size, and the fit of a picture into the frame.
#include "TestSupport.h"

#include "model/ScannerLayout.h"

#include <QSize>
#include <QTest>

#include <memory>

using scanner::Rect;

class tst_ScannerLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void fitting_data();
    void fitting();
    void layoutTable_data();
    void layoutTable();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_ScannerLayout::fitting_data()
{
    QTest::addColumn<Rect>("cadre");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("acquisition");
    QTest::addColumn<Rect>("expected");
    const Rect cadre{700, 1530, 6000, 4000};
    // This 2:1 picture gets width 6000-10 = 5990 and height 2995. Its top is 1530+(4000-2995)/2 =
    // 2032.5, expected as 2032. Acquisition changes nothing for it.
    QTest::newRow("wide") << cadre << QSize(2000, 1000) << false << Rect{705, 2032, 5990, 2995};
    QTest::newRow("wide, acquired") << cadre << QSize(2000, 1000) << true << Rect{705, 2032, 5990, 2995};
    // Not acquired, the 1:2 picture is 4000-10 = 3990 high from top 1535. Its width of 2000 is
    // half the full frame height, and its left is 700+(6000-2000)/2 = 2700. Acquired, it fills the
    // whole 4000 height from the frame's top.
    QTest::newRow("turned left") << cadre << QSize(1000, 2000) << false << Rect{2700, 1535, 2000, 3990};
    QTest::newRow("turned left, acquired") << cadre << QSize(1000, 2000) << true << Rect{2700, 1530, 2000, 4000};
    // The picture is 3:2 like the frame, and the width branch is taken: 5990 wide and 3993.33
    // high. The height is compared exactly, unrounded.
    QTest::newRow("same shape") << cadre << QSize(300, 200) << false << Rect{705, 1533, 5990, 5990.0 * 2 / 3};
}

void tst_ScannerLayout::fitting()
{
    QFETCH(Rect, cadre);
    QFETCH(QSize, pixels);
    QFETCH(bool, acquisition);
    QFETCH(Rect, expected);
    // Sizes are given as pixel counts times 15. The last call leaves acquisition at its default,
    // and a zero width gives no rectangle.
    const auto r = scanner::AjusterPhoto(cadre, pixels.width() * 15.0, pixels.height() * 15.0, acquisition);
    QVERIFY(r);
    QCOMPARE(r->Left, expected.Left);
    QCOMPARE(r->Top, expected.Top);
    QCOMPARE(r->Width, expected.Width);
    QCOMPARE(r->Height, expected.Height);
    QVERIFY(!scanner::AjusterPhoto(cadre, 0, 100));
}

void tst_ScannerLayout::layoutTable_data()
{
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("H");
    QTest::addColumn<bool>("laidOut");
    QTest::newRow("main window page") << 12000.0 << 9000.0 << true;
    QTest::newRow("initial size") << 1215.0 << 1215.0 << false;
    // A layout needs W over 1420 and H over 2260. Exactly 1420 or 2260 gives none, while 1421 by
    // 2261 leaves a frame 1 by 1.
    QTest::newRow("just too narrow") << 1420.0 << 9000.0 << false;
    QTest::newRow("just too low") << 12000.0 << 2260.0 << false;
    QTest::newRow("smallest") << 1421.0 << 2261.0 << true;
}

void tst_ScannerLayout::layoutTable()
{
    QFETCH(double, W);
    QFETCH(double, H);
    QFETCH(bool, laidOut);
    const auto d = scanner::DisposerPage(W, H);
    QCOMPARE(bool(d), laidOut);
    if (!d)
        return;
    // L is the frame. P is L moved 10 right and 10 down at the same size. SS starts at the same
    // point as P but is 30 smaller each way. PbTop is 10 above P's bottom.
    QCOMPARE(d->L, (Rect{700, 1530, W - 1420, H - 2260}));
    QCOMPARE(d->P, (Rect{710, 1540, W - 1420, H - 2260}));
    QCOMPARE(d->SS, (Rect{710, 1540, W - 1450, H - 2290}));
    QCOMPARE(d->PbTop, 1540 + H - 2260 - 10);
    // Upper row at 840, lower row 100 under the frame; button 1 ends below.
    for (int i : {2, 3, 4})
        QCOMPARE(d->Boutons[size_t(i)].Top, 840.0);
    for (int i : {0, 1, 5, 6})
        QCOMPARE(d->Boutons[size_t(i)].Top, 1530 + H - 2260 + 100);
    QCOMPARE(d->Boutons[2].Left, 700.0);
    // Button 4 ends at the frame's right edge. For W 12000 that edge is 700+10580 = 11280, so
    // button 4 starts at 8265. Button 3 ends 450 before it and starts at 4800.
    QCOMPARE(d->Boutons[4].Left, 700 + W - 1420 - 3015);
    QCOMPARE(d->Boutons[3].Left, d->Boutons[4].Left - 3015 - 450);
    QCOMPARE(d->Boutons[5].Left, 700.0);
    QCOMPARE(d->Boutons[6].Left, 700 + W - 1420 - 2775);
    // Buttons 1 and 0 have fixed lefts whatever the page width.
    QCOMPARE(d->Boutons[1].Left, 3650.0);
    QCOMPARE(d->Boutons[0].Left, 5400.0);
}

AMBRELO_TEST_CLASS(tst_ScannerLayout)
#include "tst_ScannerLayout.moc"
