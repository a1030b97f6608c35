// The web search page's geometry as pure functions: the browser and photo
// frames for a page size, and the fit of a dropped picture.
#include "TestSupport.h"

#include "model/PluginsLayout.h"

#include <QSizeF>
#include <QTest>

#include <memory>

using plugins::Rect;

class tst_PluginsLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void fitting_data();
    void fitting();
    void layout();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_PluginsLayout::fitting_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<Rect>("expected");
    // The frame is 1695 by 1215. This wide 5:1 picture gets width 1695-100 = 1595 and height 319,
    // at left 50 and top (1215-319)/2 = 448.
    QTest::newRow("wide") << QSizeF(1595, 319) << Rect{50, 448, 1595, 319};
    // Tall case: height 1215-200 = 1015 from top 100, and width 1115*200/446 = 500. The left is
    // (1695-500)/2 = 597.5, expected as 597.
    QTest::newRow("tall") << QSizeF(200, 446) << Rect{597, 100, 1115.0 * 200 / 446, 1015};
}

void tst_PluginsLayout::fitting()
{
    QFETCH(QSizeF, picture);
    QFETCH(Rect, expected);
    const auto r = plugins::AjusterPhoto(1695, 1215, picture.width(), picture.height());
    QVERIFY(r);
    QCOMPARE(*r, expected);
    QCOMPARE(qRound(r->Width), expected.Width == 1595 ? 1595 : 500);
    // A zero picture width gives no rectangle.
    QVERIFY(!plugins::AjusterPhoto(1695, 1215, 0, 10));
}

void tst_PluginsLayout::layout()
{
    const auto d = plugins::DisposerPage(12500, 11500);
    QVERIFY(d);
    // For a 12500 by 11500 page both frames sit 120 in from each side, so they are 12500-240 =
    // 12260 wide. Frame2 starts where Frame1 ends, at 700+8450 = 9150. BasTop is 100 below
    // Frame2's bottom: 9150+1635+100.
    QCOMPARE(d->Frame1, (Rect{120, 700, 12260, 8450}));
    QCOMPARE(d->Frame2, (Rect{120, 9150, 12260, 1635}));
    QCOMPARE(d->WB, (Rect{20, 300, 12210, 8110}));
    QCOMPARE(d->BasTop, 10885.0);
    // 1000 is the smallest width that gets a layout.
    QVERIFY(!plugins::DisposerPage(999, 11500));
    QVERIFY(plugins::DisposerPage(1000, 11500));
}

AMBRELO_TEST_CLASS(tst_PluginsLayout)
#include "tst_PluginsLayout.moc"
