#include "MainWindowFixture.h"
#include "platform/WorkQueue.h"

#include "model/MainWindowLayout.h"
#include "core/TitleBand.h"
#include "platform/Twips.h"
#include "widgets/XP_ProgressBar.h"
#include "widgets/XPexplorerbar.h"
#include "widgets/vaVavode.h"

#include <QBackingStore>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The main window's controls placed by its layout.
class tst_MainWindowWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widgetsFollowTheLayout();
    void firstPaintShowsWhatAPaintDraws();
    void quitRightAfterShowLeavesNoThread();
};

// The controls stand where the twips say, converted at 15 twips a pixel by
// the one rule for widgets (edges rounded).
void tst_MainWindowWidgets::widgetsFollowTheLayout()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto d = disposition::PositionnerControles();
    const auto toPixels = [](const QRect &twips) {
        return platform::twips::edgesToPixels(platform::TwipsRect::fromQRect(twips));
    };
    QCOMPARE(w.size(), QSize(1020, 733));
    QCOMPARE(w.Titre->geometry(), toPixels(d.Titre));
    QCOMPARE(w.picClose->geometry(), toPixels(d.picClose));
    QCOMPARE(w.picMinimize->geometry(), toPixels(d.picMinimize));
    QCOMPARE(w.PanelGauche->geometry(), toPixels(d.PanelGauche));
    QCOMPARE(w.MenuBas->geometry(), toPixels(d.MenuBas));
    QCOMPARE(w.Bas->geometry(), toPixels(d.Bas));
    QCOMPARE(w.BP->geometry(), toPixels(d.BP));
    QCOMPARE(w.CadreBP->width(), w.MenuBas->width());
    QCOMPARE(w.Uc_Plugins()->geometry(), toPixels(d.pageHaut));
    QCOMPARE(w.Uc_JaqCD()->geometry(), toPixels(d.pageBas));
    QCOMPARE(w.Uc_Traductors()->geometry(), toPixels(d.pageHaut));
    QCOMPARE(w.MonLogo->pos(), toPixels(d.MonLogo).topLeft());
    QCOMPARE(w.Titre->Caption(), QStringLiteral("         Ambrelo"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ambrelo"));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    // No empty progress bar in the bottom strip until rows are built.
    QVERIFY(!w.CadreBP->isVisibleTo(&w));
    testsupport::saveOutputImage(testsupport::grabWidget(&w), QStringLiteral("main-window.png"));
}

// The window's first paint takes the pictures drawn ahead while it got ready
// to show (the buttons' faces, the navigation pane): it shows what the
// window draws when it paints everything itself.
void tst_MainWindowWidgets::firstPaintShowsWhatAPaintDraws()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    // The logo stays on its picture between the two paints.
    w.Timer1->stop();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QBackingStore *store = w.backingStore();
    QVERIFY(store && store->paintDevice() && store->paintDevice()->devType() == QInternal::Image);
    const QImage first = static_cast<const QImage *>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
    const QImage again = testsupport::grabWidget(&w).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(first.size(), again.size());
    QCOMPARE(first, again);
}

// The window's pictures are drawn ahead on other threads as it shows; a quit
// right then (the quit question answered at once, or a start measured and
// ended at its first paint) leaves none of them running once the program's
// end has run, while the window (never destroyed in the program) still is.
void tst_MainWindowWidgets::quitRightAfterShowLeavesNoThread()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(platform::WorkQueue::threadsNotWaitedFor() > 0);
    f.answers.push_back(ReponseQuestion::Positive);
    w.close();
    QCOMPARE(f.ends, 1);
    endProgram();
    QCOMPARE(platform::WorkQueue::threadsNotWaitedFor(), 0);
    QVERIFY(FrmMain::exists());
}

AMBRELO_TEST_CLASS(tst_MainWindowWidgets)
#include "tst_MainWindowWidgets.moc"
