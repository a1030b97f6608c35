/*
 * Checks the fixed twip geometry that the disposition functions give the main window and the
 * question dialog, and how that dialog adapts to its text. PositionnerControles lays out the main
 * window, optionally with another top for the logo. hauteurMessageQuestion and
 * largeurMessageQuestion turn a text size and a screen size into a message box height and width,
 * which are then passed to dispositionQuestion together with the OK button's left edge. The test
 * needs no environment: every value checked is computed from the arguments given.
 */
#include "TestSupport.h"

#include "model/MainWindowLayout.h"
#include "platform/Twips.h"

#include <QTest>

// The fixed geometry of the main window and of the question dialog, in twips.
class tst_MainWindowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowTwips_data();
    void mainWindowTwips();
    void questionDialogTwips();
    void questionGrowsForLongMessages_data();
    void questionGrowsForLongMessages();
    void questionWidensForPaths_data();
    void questionWidensForPaths();
};

void tst_MainWindowLayout::mainWindowTwips_data()
{
    QTest::addColumn<QRect>("actual");
    QTest::addColumn<QRect>("expected");
    // One layout is computed, and each data row picks one of its rectangles.
    const auto d = disposition::PositionnerControles();
    QTest::newRow("window") << d.fenetre << QRect(0, 0, 15300, 11000);
    QTest::newRow("Titre") << d.Titre << QRect(10, 10, 15270, 405);
    QTest::newRow("picClose") << d.picClose << QRect(14900, 37, 300, 300);
    QTest::newRow("picMinimize") << d.picMinimize << QRect(14500, 37, 300, 300);
    QTest::newRow("MenuBas") << d.MenuBas << QRect(10, 10620, 15270, 360);
    QTest::newRow("PanelGauche") << d.PanelGauche << QRect(10, 415, 3255, 10215);
    QTest::newRow("CadreLogo") << d.CadreLogo << QRect(10, 9535, 3255, 1095);
    QTest::newRow("Logo") << d.Logo << QRect(877, 480, 1500, 450);
    QTest::newRow("tool page") << d.pageHaut << QRect(3265, 415, 12015, 10195);
    QTest::newRow("editor page") << d.pageBas << QRect(3265, 415, 12015, 9100);
    QTest::newRow("Bas") << d.Bas << QRect(3275, 9525, 12015, 1095);
    QTest::newRow("CadreBP") << d.CadreBP << QRect(0, 0, 15270, 360);
    // BP is inset by kGaucheBP on both sides of the 15270-wide CadreBP.
    QTest::newRow("BP") << d.BP << QRect(disposition::kGaucheBP, disposition::kHautBP,
                                         15270 - 2 * disposition::kGaucheBP, disposition::kHauteurBP);
    QTest::newRow("PicPlus") << d.PicPlus << QRect(10, 415, 949 * 15, 43 * 15);
    QTest::newRow("CadreFenetre") << d.CadreFenetre << QRect(0, 0, 15300, 11000);
    // Passing kLogo2Haut changes only the logo's top, from 480 to 120.
    QTest::newRow("Logo at its upper top")
        << disposition::PositionnerControles(disposition::kLogo2Haut).Logo << QRect(877, 120, 1500, 450);
}

void tst_MainWindowLayout::mainWindowTwips()
{
    QFETCH(QRect, actual);
    QFETCH(QRect, expected);
    QCOMPARE(actual, expected);
}

void tst_MainWindowLayout::questionDialogTwips()
{
    const auto info = disposition::dispositionQuestion(disposition::kGaucheOKInformation);
    QCOMPARE(info.fenetre, QRect(0, 0, 6500, 3450));
    QCOMPARE(info.Titre, QRect(0, 0, 6500, 405));
    QCOMPARE(info.picClose, QRect(6140, 30, 300, 300));
    QCOMPARE(info.Fond, QRect(15, 420, 6460, 1875));
    QCOMPARE(info.Message, QRect(1120, 240, 5000, 1455));
    QCOMPARE(info.OK, QRect(2400, 2475, 1455, 855));
    QCOMPARE(info.Non, QRect(3840, 2475, 1695, 855));
    // The two OK-left constants differ only in where OK starts: 2400 for information, 1200 for a
    // question.
    QCOMPARE(disposition::dispositionQuestion(disposition::kGaucheOKQuestion).OK.left(), 1200);
    QCOMPARE(disposition::PositionnerControles().Line1, QLine(0, 385, 15300, 385));
}

// A message taller than the design's box grows the dialog, never past the
// screen, and moves the buttons with it; a short one keeps the design.
void tst_MainWindowLayout::questionGrowsForLongMessages_data()
{
    QTest::addColumn<int>("texte");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("message");
    QTest::newRow("short text") << 300 << 11520 << 1455;
    QTest::newRow("exactly the design") << 1455 << 11520 << 1455;
    QTest::newRow("taller") << 2400 << 11520 << 2400;
    // 11520 - 3450 + 1455 = 9525; the window then grows by 8070 to 11520, exactly the screen
    // height.
    QTest::newRow("taller than the screen") << 40000 << 11520 << 11520 - 3450 + 1455;
    // With a screen of 3000 below the design's 3450, the design height 1455 is kept rather than
    // shrinking the box.
    QTest::newRow("screen smaller than the design") << 4000 << 3000 << 1455;
}

void tst_MainWindowLayout::questionGrowsForLongMessages()
{
    QFETCH(int, texte);
    QFETCH(int, ecran);
    QFETCH(int, message);
    const int h = disposition::hauteurMessageQuestion(texte, ecran);
    QCOMPARE(h, message);
    const auto q = disposition::dispositionQuestion(disposition::kGaucheOKQuestion, h);
    // plus is the growth over the design height, and Fond, the buttons and the window all shift by
    // it.
    const int plus = h - 1455;
    QCOMPARE(q.Message, QRect(1120, 240, 5000, h));
    QCOMPARE(q.Fond, QRect(15, 420, 6460, 1875 + plus));
    QCOMPARE(q.OK, QRect(1200, 2475 + plus, 1455, 855));
    QCOMPARE(q.Non.top(), q.OK.top());
    QCOMPARE(q.fenetre.height(), 3450 + plus);
    // The buttons stay inside the window, under the message.
    QVERIFY(q.OK.bottom() < q.fenetre.bottom());
    // Message is placed inside Fond, so its bottom is added to Fond's top; at the design size that
    // is 420 + 1694 = 2114, below OK's top of 2475.
    QVERIFY(q.OK.top() > q.Fond.top() + q.Message.bottom());
    // The screen bound holds only when the screen can fit the design at all.
    if (ecran >= 3450)
        QVERIFY(q.fenetre.height() <= ecran);
}

// A path wider than the design's box widens the dialog, never past the
// screen: the title band with its close button at its end, the panels and the
// message; the buttons move by half as much. A narrower one keeps the design.
void tst_MainWindowLayout::questionWidensForPaths_data()
{
    QTest::addColumn<int>("texte");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("message");
    QTest::newRow("narrower path") << 3000 << 15360 << 5000;
    QTest::newRow("wider path") << 8400 << 15360 << 8400;
    // 15360 - 6500 + 5000 = 13860, which widens the window by 8860 to exactly 15360.
    QTest::newRow("path wider than the screen") << 40000 << 15360 << 15360 - 6500 + 5000;
    QTest::newRow("screen narrower than the design") << 9000 << 6000 << 5000;
}

void tst_MainWindowLayout::questionWidensForPaths()
{
    QFETCH(int, texte);
    QFETCH(int, ecran);
    QFETCH(int, message);
    const int w = disposition::largeurMessageQuestion(texte, ecran);
    QCOMPARE(w, message);
    const int plus = w - 5000;
    for (const int okLeft : {disposition::kGaucheOKInformation, disposition::kGaucheOKQuestion}) {
        // A message 2000 high is 545 above the design's 1455, hence the fixed 545 added to the
        // heights below.
        const auto q = disposition::dispositionQuestion(okLeft, 2000, w);
        QCOMPARE(q.fenetre, QRect(0, 0, 6500 + plus, 3450 + 545));
        QCOMPARE(q.Titre, QRect(0, 0, 6500 + plus, 405));
        QCOMPARE(q.picClose, QRect(6140 + plus, 30, 300, 300));
        QCOMPARE(q.Fond, QRect(15, 420, 6460 + plus, 1875 + 545));
        // SSPanel1 keeps its width and only grows in height.
        QCOMPARE(q.SSPanel1, QRect(0, -15, 900, 1935 + 545));
        QCOMPARE(q.Message, QRect(1120, 240, 5000 + plus, 2000));
        // The buttons move by half the widening, with integer division: for the wider path plus is
        // 3400 and OK moves 1700.
        QCOMPARE(q.OK, QRect(okLeft + plus / 2, 2475 + 545, 1455, 855));
        QCOMPARE(q.Non, QRect(3840 + plus / 2, 2475 + 545, 1695, 855));
        if (ecran >= 6500)
            QVERIFY(q.fenetre.width() <= ecran);
    }
}

AMBRELO_TEST_CLASS(tst_MainWindowLayout)
#include "tst_MainWindowLayout.moc"
