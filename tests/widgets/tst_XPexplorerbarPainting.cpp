// Layout and painting of the explorer bar: header and row positions in
// twips, content heights, the plain look's pixels, and PNGs of the
// main window's navigation.

#include "TestSupport.h"
#include "tst_XPexplorerbarFixture.h"

#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <type_traits>

using namespace explorerbartest;
using widgets::ExplorerGroup;

namespace {

constexpr int kNavWidthPainting = 217;  // 3255 twips, the main window's column
constexpr int kNavHeight = 681; // 10215 twips

QColor sys(int index)
{
    return platform::vb::toQColor(platform::GetSysColor(index));
}

const QColor kSpecialBlue(10, 36, 106);
const QColor kWhitePainting(255, 255, 255);
const QColor kBlackPainting(0, 0, 0);

int px(int twips)
{
    return int(platform::vb::roundHalfEven(twips / 15.0));
}

QColor pixelAt(const XPexplorerbar &bar, int xTwips, int yTwips)
{
    return bar.Surface().pixelColor(px(xTwips), px(yTwips));
}

QFont rowFont(const XPexplorerbar &bar)
{
    QFont f = bar.font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setBold(false);
    return f;
}

} // namespace

class TestXPexplorerbarPainting : public QObject {
    Q_OBJECT
private slots:
    void navigationLayout_data();
    void navigationLayout();
    void rowLayoutAndHitRectangles();
    void contentHeight_data();
    void contentHeight();
    void headerAndBodyPixels();
    void chevronsAndFrame_data();
    void chevronsAndFrame();
    void iconMovesCaption();
    void detailsGroup();
    void wrapText_data();
    void wrapText();
    void navigationPictures();
    void drawnAhead_data();
    void drawnAhead();
    void picturesKeptAsImages();
};

void TestXPexplorerbarPainting::navigationLayout_data()
{
    QTest::addColumn<QList<bool>>("open");
    QTest::addColumn<QList<int>>("headerTops");
    QTest::addColumn<qint64>("content");

    // Bodies: 5 rows 1600, 1 row 400, 2 rows 700, 3 rows 1000; 240 between groups.
    QTest::newRow("all open") << QList<bool>{true, true, true, true} << QList<int>{240, 2455, 3470, 4785}
                              << qint64(6400);
    QTest::newRow("2 and 4 closed") << QList<bool>{true, false, true, false}
                                    << QList<int>{240, 2455, 3070, 4385} << qint64(5000);
    QTest::newRow("all closed") << QList<bool>{false, false, false, false} << QList<int>{240, 855, 1470, 2085}
                                << qint64(2700);
}

void TestXPexplorerbarPainting::navigationLayout()
{
    QFETCH(QList<bool>, open);
    QFETCH(QList<int>, headerTops);
    QFETCH(qint64, content);

    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    buildNavigation(bar, open);

    QCOMPARE(bar.GroupCount(), 4);
    QCOMPARE(bar.ContentHeight(), content);
    QVERIFY(bar.Scoller()->isHidden());
    for (int i = 1; i <= 4; ++i) {
        const ExplorerGroup &g = bar.Groups()[i];
        QCOMPARE(g.Top, headerTops[i - 1]);
        QCOMPARE(g.Left, 120);
        QCOMPARE(g.Height, 375);
        QCOMPARE(g.Width, kNavWidthPainting * 15 - 240);
        QCOMPARE(g.Expanded, open[i - 1]);
    }
}

void TestXPexplorerbarPainting::rowLayoutAndHitRectangles()
{
    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    buildNavigation(bar);

    const QFontMetrics fm(rowFont(bar));
    // Rows start 100 twips below the band and follow each other every 300.
    const QList<QList<int>> rowTops = {{715, 1015, 1315, 1615, 1915}, {2930}, {3945, 4245}, {5260, 5560, 5860}};
    for (int g = 1; g <= 4; ++g) {
        const ExplorerGroup &group = bar.Groups()[g];
        QCOMPARE(group.SubItemCount, rowTops[g - 1].size());
        for (int j = 1; j <= group.SubItemCount; ++j) {
            const auto &row = group.SubItems[j];
            QCOMPARE(row.Top, rowTops[g - 1][j - 1]);
            QCOMPARE(row.Left, 240);
            QCOMPARE(row.Height, 240);
            // Plain look: icon, gap and caption only.
            QCOMPARE(row.Width, fm.horizontalAdvance(row.Caption) * 15 + 360);
        }
    }
}

void TestXPexplorerbarPainting::contentHeight_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<qint64>("content");

    QTest::newRow("no group") << "" << qint64(240);
    QTest::newRow("open group, no rows") << "N" << qint64(240 + 375 + 100 + 240);
    QTest::newRow("open group, three rows") << "N3" << qint64(240 + 375 + 1000 + 240);
    QTest::newRow("closed group, three rows") << "C3" << qint64(240 + 375 + 240);
    QTest::newRow("special and normal") << "S2N1" << qint64(240 + 375 + 700 + 240 + 375 + 400 + 240);
}

// Setup letters: N open normal group, C closed normal group, S open special
// group; a digit adds that many rows to the last group.
void TestXPexplorerbarPainting::contentHeight()
{
    QFETCH(QString, setup);
    QFETCH(qint64, content);

    XPexplorerbar bar;
    bar.resize(200, 2000);
    int last = 0;
    for (const QChar c : setup) {
        if (c == QLatin1Char('N'))
            last = bar.AddNormalItem(QStringLiteral("Groupe"));
        else if (c == QLatin1Char('C'))
            last = bar.AddNormalItem(QStringLiteral("Groupe"), false);
        else if (c == QLatin1Char('S'))
            last = bar.AddSpecialItem(QStringLiteral("Groupe"));
        else
            for (int k = 0; k < c.digitValue(); ++k)
                bar.AddSubItem(last, QStringLiteral("Ligne %1").arg(k + 1));
    }
    QCOMPARE(bar.ContentHeight(), content);
}

void TestXPexplorerbarPainting::headerAndBodyPixels()
{
    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    buildNavigation(bar);
    const int s = kNavWidthPainting * 15;

    // Background.
    QCOMPARE(bar.Surface().pixelColor(2, 2), kWhitePainting);
    QCOMPARE(bar.Surface().pixelColor(kNavWidthPainting - 1, kNavHeight - 1), kWhitePainting);

    // Special band (group 1) and normal band (group 2), right of the caption
    // and the button; the band spans 120 .. S - 120 and y .. y + 375.
    const int g1 = bar.Groups()[1].Top, g2 = bar.Groups()[2].Top;
    QCOMPARE(pixelAt(bar, s - 135, g1 + 30), kSpecialBlue);
    QCOMPARE(pixelAt(bar, s - 120, g1 + 375), kSpecialBlue);
    QCOMPARE(pixelAt(bar, s - 105, g1 + 200), kWhitePainting);
    QCOMPARE(pixelAt(bar, s - 135, g2 + 30), sys(platform::COLOR_BTNFACE));
    QCOMPARE(pixelAt(bar, s - 135, g2 + 390), kWhitePainting);
    QCOMPARE(pixelAt(bar, s - 135, g2 - 15), kWhitePainting);

    // Bodies: outline only, the inside shows the bar background.
    const int body1Top = g1 + 375, body1Bottom = body1Top + 1600;
    QCOMPARE(pixelAt(bar, 120, body1Top + 300), kSpecialBlue);
    QCOMPARE(pixelAt(bar, s - 120, body1Top + 300), kSpecialBlue);
    QCOMPARE(pixelAt(bar, 1500, body1Bottom), kSpecialBlue);
    QCOMPARE(pixelAt(bar, s - 165, body1Top + 300), kWhitePainting);
    QCOMPARE(pixelAt(bar, 1500, body1Bottom + 15), kWhitePainting);
    const int body2Top = g2 + 375;
    QCOMPARE(pixelAt(bar, 120, body2Top + 200), sys(platform::COLOR_BTNFACE));
    QCOMPARE(pixelAt(bar, s - 120, body2Top + 200), sys(platform::COLOR_BTNFACE));
    QCOMPARE(pixelAt(bar, s - 165, body2Top + 200), kWhitePainting);

    // The row icon sits in the 16 x 16 square at (240, row top).
    const auto &row = bar.Groups()[2].SubItems[1];
    QVERIFY(pixelAt(bar, 240 + 120, row.Top + 120) != kWhitePainting);
    QCOMPARE(pixelAt(bar, 225, row.Top + 120), kWhitePainting);

    // A collapsed group paints no body.
    bar.Collapse(2);
    QCOMPARE(pixelAt(bar, 120, body2Top + 200), kWhitePainting);
    QCOMPARE(bar.Groups()[3].Top, g2 + 375 + 240);
}

void TestXPexplorerbarPainting::chevronsAndFrame_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("hot");

    QTest::newRow("normal, open") << 2 << true << false;
    QTest::newRow("normal, closed") << 2 << false << false;
    QTest::newRow("normal, open, hot") << 2 << true << true;
    QTest::newRow("normal, closed, hot") << 3 << false << true;
    QTest::newRow("special, open") << 1 << true << false;
    QTest::newRow("special, closed, hot") << 1 << false << true;
}

void TestXPexplorerbarPainting::chevronsAndFrame()
{
    QFETCH(int, group);
    QFETCH(bool, expanded);
    QFETCH(bool, hot);

    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    buildNavigation(bar);
    if (!expanded)
        bar.Collapse(group);
    if (hot) {
        const ExplorerGroup &g = bar.Groups()[group];
        moveTo(&bar, g.Left + 300, g.Top + 200);
        QCOMPARE(bar.Groups()[group].HeaderState, int(widgets::StateHot));
    }

    const ExplorerGroup &g = bar.Groups()[group];
    const bool special = group == 1;
    const QColor band = special ? kSpecialBlue : sys(platform::COLOR_BTNFACE);
    const QColor chevron = special ? kWhitePainting : kBlackPainting;
    const int s = kNavWidthPainting * 15;
    const int x0 = s - 540, y0 = g.Top + 20;

    if (expanded) {
        // Arrows up. A stroke starts on its first point and stops one pixel
        // before its second: the apex is the last pixel of both outer strokes.
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 165), chevron);
        QCOMPARE(pixelAt(bar, x0 + 180, y0 + 120), chevron);
        QCOMPARE(pixelAt(bar, x0 + 195, y0 + 105), band);
        QCOMPARE(pixelAt(bar, x0 + 180, y0 + 105), band);
        QCOMPARE(pixelAt(bar, x0 + 150, y0 + 165), chevron); // inner stroke
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 225), chevron); // lower chevron
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 120), band);
    } else {
        // Arrows down.
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 120), chevron);
        QCOMPARE(pixelAt(bar, x0 + 180, y0 + 165), chevron);
        QCOMPARE(pixelAt(bar, x0 + 195, y0 + 180), band);
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 180), chevron); // lower chevron
        QCOMPARE(pixelAt(bar, x0 + 180, y0 + 225), chevron);
        QCOMPARE(pixelAt(bar, x0 + 135, y0 + 165), band);
    }

    // The raised frame round the chevrons, only while the header is hot.
    const int l = s - 480, t = g.Top + 80;
    const QColor light = hot ? sys(platform::COLOR_BTNHIGHLIGHT) : band;
    const QColor shade = hot ? sys(platform::COLOR_BTNSHADOW) : band;
    QCOMPARE(pixelAt(bar, l, t), light);
    QCOMPARE(pixelAt(bar, l + 225, t), light);
    QCOMPARE(pixelAt(bar, l, t + 225), light);
    QCOMPARE(pixelAt(bar, l + 240, t + 240), shade);
    QCOMPARE(pixelAt(bar, l + 15, t + 240), shade);
    QCOMPARE(pixelAt(bar, l + 240, t + 15), shade);
    // The two corners where a line ends are left out.
    QCOMPARE(pixelAt(bar, l + 240, t), band);
    QCOMPARE(pixelAt(bar, l, t + 240), band);
}

void TestXPexplorerbarPainting::iconMovesCaption()
{
    // Without an icon the caption starts at 300 twips; with one at 600, and
    // the icon reaches 100 twips above the band.
    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, 400);
    bar.AddNormalItem(QStringLiteral("MMMM"));
    const int top = bar.Groups()[1].Top;
    const QImage plain = bar.Surface().copy();
    auto firstDarkColumn = [&](const QImage &img) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = px(top + 90); y < px(top + 300); ++y)
                if (qGray(img.pixel(x, y)) < 100)
                    return x;
        return -1;
    };
    const int plainStart = firstDarkColumn(plain);
    QVERIFY(plainStart >= px(300) && plainStart < px(300) + 4);

    bar.SetBigIcon(1, makeIcon(32, QColor(200, 40, 40)));
    QVERIFY(pixelAt(bar, 135, top - 85) != kWhitePainting); // above the band
    QCOMPARE(pixelAt(bar, 135, top - 115), kWhitePainting);
    // The caption moved 300 twips to the right.
    QImage noIcon = bar.Surface().copy();
    QPainter(&noIcon).fillRect(0, 0, px(600), noIcon.height(), Qt::white);
    const int iconStart = firstDarkColumn(noIcon);
    QCOMPARE(iconStart - plainStart, px(300));

    // Clearing the icon brings the caption back.
    bar.SetBigIcon(1);
    QCOMPARE(firstDarkColumn(bar.Surface()), plainStart);
}

void TestXPexplorerbarPainting::detailsGroup()
{
    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, 500);
    QFont textFont = rowFont(bar);
    const QFontMetrics fm(textFont);
    const int lineTwips = fm.height() * 15;

    // A one-line text: body = text height + 440.
    bar.AddDetailItem(QStringLiteral("Infos"), QStringLiteral("Titre"), QStringLiteral("Court"));
    QCOMPARE(bar.ContentHeight(), qint64(240 + 375 + lineTwips + 440 + 240));

    // A long text wraps within S - 480 and the body grows by its lines.
    const QString text = QStringLiteral("Un texte assez long pour occuper plusieurs lignes dans le corps du groupe");
    bar.SetDetails(1, text);
    const QString wrapped = XPexplorerbar::WrapText(text, kNavWidthPainting * 15 - 480, textFont);
    const int lines = int(wrapped.count(QStringLiteral("\r\n"))) + 1;
    QVERIFY(lines > 1);
    QCOMPARE(bar.ContentHeight(), qint64(240 + 375 + lines * lineTwips + 440 + 240));

    // The picture: 1200 x 1200 centred on S / 2, 100 below the body top,
    // combined with the white background by AND (it shows as it is).
    bar.SetDetailsPicture(1, makeIcon(80, QColor(40, 160, 40)));
    const int bodyTop = bar.Groups()[1].Top + 375;
    QCOMPARE(pixelAt(bar, kNavWidthPainting * 15 / 2, bodyTop + 1100), QColor(40, 160, 40));
    QCOMPARE(pixelAt(bar, kNavWidthPainting * 15 / 2 - 615, bodyTop + 700), kWhitePainting);
    QCOMPARE(bar.ContentHeight(), qint64(240 + 375 + lines * lineTwips + 440 + 1320 + 240));
    testsupport::saveOutputImage(testsupport::grabWidget(&bar), QStringLiteral("explorerbar-details.png"));
}

void TestXPexplorerbarPainting::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthOf");  // maxWidth = width of this text ...
    QTest::addColumn<int>("adjust");   // ... plus this many twips
    QTest::addColumn<QString>("expected");

    // widthOf is an index into the probe list of the test body.
    QTest::newRow("fits") << "un deux" << 0 << 15 << "un deux";
    QTest::newRow("exactly full breaks") << "un deux" << 0 << 0 << "un\r\ndeux";
    QTest::newRow("first word too wide") << "anticonstitutionnellement mot" << 1 << 0
                                         << "\r\nanticonstitutionnellement\r\nmot";
    QTest::newRow("double space keeps an empty word") << "a  b" << 2 << 15 << "a  b";
}

void TestXPexplorerbarPainting::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, widthOf);
    QFETCH(int, adjust);
    QFETCH(QString, expected);

    const QFont f = rowFont(XPexplorerbar());
    const QFontMetrics fm(f);
    const QStringList probes = {QStringLiteral("un deux"), QStringLiteral(" anticonstitutionnellement"),
                                QStringLiteral("a  b")};
    const qint64 maxWidth = qint64(fm.horizontalAdvance(probes[widthOf])) * 15 + adjust;
    QCOMPARE(XPexplorerbar::WrapText(text, maxWidth, f), expected);
}

void TestXPexplorerbarPainting::navigationPictures()
{
    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    buildNavigation(bar);
    testsupport::saveOutputImage(testsupport::grabWidget(&bar), QStringLiteral("explorerbar.png"));

    // Two groups closed by the user, the pointer over an entry of group 3.
    buildNavigation(bar, {true, false, true, false});
    const auto &row = bar.Groups()[3].SubItems[2];
    moveTo(&bar, row.Left + 60, row.Top + 120);
    QCOMPARE(bar.Groups()[3].SubItems[2].State, int(widgets::StateHot));
    testsupport::saveOutputImage(testsupport::grabWidget(&bar), QStringLiteral("explorerbar-collapsed.png"));

    // A short column: the scroll bar shows and the content is scrolled.
    XPexplorerbar small;
    small.resize(kNavWidthPainting, 260);
    buildNavigation(small);
    QVERIFY(!small.Scoller()->isHidden());
    small.Scoller()->setValue(small.Scoller()->maximum() / 2);
    QCOMPARE(small.Groups()[1].Top, 240 - 10 * small.Scoller()->value());
    testsupport::saveOutputImage(testsupport::grabWidget(&small), QStringLiteral("explorerbar-scrolled.png"));
}

// A picture drawn ahead (on another thread) is the picture the bar would
// draw itself, with the same hit rectangles; a change made meanwhile is never
// lost: the picture is then drawn again.
void TestXPexplorerbarPainting::drawnAhead_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shown");
    QTest::newRow("unchanged") << QString() << kNavHeight << false;
    QTest::newRow("unchanged, then shown") << QString() << kNavHeight << true;
    QTest::newRow("row added") << QStringLiteral("row") << kNavHeight << false;
    QTest::newRow("group collapsed") << QStringLiteral("collapse") << kNavHeight << false;
    QTest::newRow("caption changed") << QStringLiteral("details") << kNavHeight << true;
    QTest::newRow("resized") << QStringLiteral("resize") << kNavHeight << false;
    QTest::newRow("font changed") << QStringLiteral("font") << kNavHeight << false;
    QTest::newRow("needs the scroll bar") << QString() << 260 << false;
    QTest::newRow("needs the scroll bar, then shown") << QString() << 260 << true;
}

void TestXPexplorerbarPainting::drawnAhead()
{
    QFETCH(QString, change);
    QFETCH(int, height);
    QFETCH(bool, shown);
    XPexplorerbar ahead, here;
    for (XPexplorerbar *bar : {&ahead, &here}) {
        bar->resize(kNavWidthPainting, height);
        buildNavigation(*bar);
    }
    platform::WorkQueue queue;
    ahead.dessinerEnAvance(queue);
    for (XPexplorerbar *bar : {&ahead, &here}) {
        if (change == QLatin1String("row"))
            bar->AddSubItem(3, QStringLiteral("Nouvelle entrée"));
        else if (change == QLatin1String("collapse"))
            bar->Collapse(1);
        else if (change == QLatin1String("details"))
            bar->AddDetailItem(QStringLiteral("  Détails"), QStringLiteral("Titre"), QStringLiteral("Un texte"));
        else if (change == QLatin1String("resize"))
            bar->resize(kNavWidthPainting - 40, height);
        else if (change == QLatin1String("font")) {
            QFont f = bar->font();
            f.setPointSize(11);
            bar->setFont(f);
        }
        if (shown) {
            bar->show();
            QVERIFY(QTest::qWaitForWindowExposed(bar));
        }
    }
    QCOMPARE(ahead.Surface(), here.Surface());
    if (shown)
        QCOMPARE(testsupport::grabWidget(&ahead), testsupport::grabWidget(&here));
    QCOMPARE(ahead.ContentHeight(), here.ContentHeight());
    QCOMPARE(ahead.Scoller()->isHidden(), here.Scoller()->isHidden());
    QCOMPARE(ahead.Groups().size(), here.Groups().size());
    for (int g = 1; g < here.Groups().size(); ++g) {
        const ExplorerGroup &a = ahead.Groups()[g], &h = here.Groups()[g];
        QCOMPARE(QRect(a.Left, a.Top, a.Width, a.Height), QRect(h.Left, h.Top, h.Width, h.Height));
        QCOMPARE(a.SubItems.size(), h.SubItems.size());
        for (int j = 1; j < h.SubItems.size(); ++j) {
            const auto &ra = a.SubItems[j], &rh = h.SubItems[j];
            QCOMPARE(QRect(ra.Left, ra.Top, ra.Width, ra.Height), QRect(rh.Left, rh.Top, rh.Width, rh.Height));
        }
    }

    // A bar that goes while its picture is still drawn waits for it.
    {
        XPexplorerbar gone;
        gone.resize(kNavWidthPainting, height);
        buildNavigation(gone);
        gone.dessinerEnAvance(queue);
    }
}

// The groups' pictures are kept as images, made when they are given on the
// control's thread: the picture drawn ahead is drawn from a copy of the
// groups on another thread, where no pixmap may be copied, drawn or freed
// (on a platform without threaded pixmaps they would come out null there).
// What the bar answers is the picture it was given.
void TestXPexplorerbarPainting::picturesKeptAsImages()
{
    QVERIFY((std::is_same_v<decltype(ExplorerGroup::BigIcon), QImage>));
    QVERIFY((std::is_same_v<decltype(ExplorerGroup::BackGround), QImage>));
    QVERIFY((std::is_same_v<decltype(ExplorerGroup::DetailPicture), QImage>));
    QVERIFY((std::is_same_v<decltype(ExplorerSubItem::SmallIcon), QImage>));

    XPexplorerbar bar;
    bar.resize(kNavWidthPainting, kNavHeight);
    const QPixmap icon = makeIcon(32, QColor(200, 40, 40));
    const QPixmap back = makeIcon(64, QColor(230, 230, 250));
    const QPixmap row = makeIcon(16, QColor(40, 40, 200));
    QCOMPARE(bar.AddSpecialItem(QStringLiteral("Jaquettes"), true, icon, back), 1);
    QCOMPARE(bar.AddSubItem(1, QStringLiteral("Boîtier CD"), row), 1);
    QCOMPARE(bar.HeaderIcon(1).toImage(), icon.toImage());
    QCOMPARE(bar.BackGround(1).toImage(), back.toImage());
    QCOMPARE(bar.SubItemIcon(1, 1).toImage(), row.toImage());
    QVERIFY(bar.HeaderIcon(2).isNull());
}

AMBRELO_TEST_CLASS(TestXPexplorerbarPainting)
#include "tst_XPexplorerbarPainting.moc"
