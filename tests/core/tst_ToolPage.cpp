/*
 * Tests ToolPage's frame through PageEssai, a subclass that counts its Traduction and
 * UserControl_Resize calls and records the background size seen during layout. The tests check the
 * title band and pictures after TerminerCadre, the small size a page keeps until it is placed,
 * that every show calls Traduction, and that FondCentre is resized to the page before the layout
 * override runs.
 */
#include "TestSupport.h"

#include "core/ToolPage.h"
#include "platform/Twips.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A tool page with nothing of its own: it counts its steps and records the
// background's size its layout step sees.
class PageEssai : public ToolPage {
public:
    explicit PageEssai(double largeurTitre, QWidget *parent = nullptr) : ToolPage(parent)
    {
        // The frame is finished in the constructor, so the page is complete before it is ever
        // shown.
        TerminerCadre(largeurTitre);
    }
    void Traduction() override
    {
        ++traductions;
        // Pads the title caption with 10 spaces, as the show test checks.
        poserLegende(QStringLiteral("Essai"), 10);
    }
    void UserControl_Resize() override
    {
        // Records FondCentre's size, in twips, as it stands when layout runs.
        fondVu = QSizeF(FondCentre->Width(), FondCentre->Height());
        ++dispositions;
    }
    int traductions = 0;
    int dispositions = 0;
    QSizeF fondVu;
};

// A page in a window on screen, the page hidden or not.
struct PageALEcran {
    explicit PageALEcran(bool pageCachee)
    {
        fenetre.resize(400, 300);
        // Visibility is set before the window is shown, so a hidden page gets no show event until
        // one is asked for.
        page.setVisible(!pageCachee);
        fenetre.show();
    }
    QWidget fenetre;
    // Declared after fenetre, so the window exists when the page is built with it as parent;
    // members are destroyed in reverse order, the page first.
    PageEssai page{12100, &fenetre};
};

} // namespace

class tst_ToolPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void frameUntilPlaced_data();
    void frameUntilPlaced();
    void everyShowTranslates();
    void backgroundFollowsThePageBeforeItsLayout();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_ToolPage::frameUntilPlaced_data()
{
    QTest::addColumn<double>("largeurTitre");
    QTest::newRow("design band") << 12100.0;
    QTest::newRow("narrower band (web search)") << 12052.0;
}

void tst_ToolPage::frameUntilPlaced()
{
    QFETCH(double, largeurTitre);
    QWidget fenetre;
    PageEssai page(largeurTitre, &fenetre);
    QCOMPARE(page.Titre->Width(), largeurTitre);
    // The first picture sits 400 twips in from the right end of the title band, whichever band
    // width the row gives.
    QCOMPARE(page.Image1[0]->Left(), largeurTitre - page.Image1[0]->Width() - 400);
    QVERIFY(!page.FondCentre->Picture().isNull());
    QVERIFY(!page.Titre->Picture().isNull());
    // 100 x 100 twips, rounded as every page is, until the main window places it.
    const int petit = platform::twips::toPixelsRounded(100);
    QCOMPARE(page.size(), QSize(petit, petit));
    // Construction alone never calls Traduction.
    QCOMPARE(page.traductions, 0);
}

void tst_ToolPage::everyShowTranslates()
{
    PageALEcran e(true);
    QVERIFY(QTest::qWaitForWindowExposed(&e.fenetre));
    PageEssai &page = e.page;
    QCOMPARE(page.traductions, 0);

    page.show();
    // Showing the window with the page hidden called Traduction zero times; the page's own first
    // show calls it once.
    QCOMPARE(page.traductions, 1);
    QCOMPARE(page.Titre->Caption(), QStringLiteral("Essai") + QString(10, QLatin1Char(' ')));
    QVERIFY(!page.Titre->font().bold());

    page.hide();
    page.show();
    // Hiding and showing again translates again, so the count is per show, not once per page.
    QCOMPARE(page.traductions, 2);
}

void tst_ToolPage::backgroundFollowsThePageBeforeItsLayout()
{
    PageALEcran e(false);
    QVERIFY(QTest::qWaitForWindowExposed(&e.fenetre));
    PageEssai &page = e.page;
    const int avant = page.dispositions;
    page.resize(200, 150);
    QCOMPARE(page.dispositions, avant + 1);
    // FondCentre works in twips, so the expected size converts the new 200 x 150 pixel size.
    const QSizeF attendu(double(platform::twips::fromPixels(200)), double(platform::twips::fromPixels(150)));
    QCOMPARE(page.fondVu, attendu);
    QCOMPARE(page.FondCentre->Left(), 0.0);
    QCOMPARE(page.FondCentre->Top(), 0.0);
}

AMBRELO_TEST_CLASS(tst_ToolPage)
#include "tst_ToolPage.moc"
