// Pixel checks of the button drawing toolkit on a QImage.
#include "TestSupport.h"

#include "widgets/ButtonDrawing.h"

#include "platform/SystemColors.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>

using namespace widgets;

namespace {

// The value GetPixel gives for a pixel still holding the fill of blank(); painted() counts every
// other value as drawn, so a routine that draws in pure white would go unseen.
constexpr quint32 kWhite = 0xFFFFFF;

// Format_RGB32 filled with white, so any pixel a routine touches with a non-white colour shows up
// in painted() and in GetPixel checks.
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    return img;
}

// The set of painted (non-white) pixels as "x,y" strings, sorted.
QStringList painted(const QImage &img)
{
    // Scans every pixel row by row and keeps those that differ from kWhite, as "x,y" text.
    QStringList out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (GetPixel(img, x, y) != kWhite)
                out << QStringLiteral("%1,%2").arg(x).arg(y);
    // Sorting, also done in points(), makes the comparison one of sets: the order in which a
    // routine draws, or a test row lists, its pixels does not matter.
    out.sort();
    return out;
}

// Builds the expected side in the same "x,y" form as painted(), so the two lists can be compared
// with QCOMPARE.
QStringList points(std::initializer_list<QPoint> pts)
{
    QStringList out;
    for (const QPoint &p : pts)
        out << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    out.sort();
    return out;
}

// Enlarged copy of a small drawing, for a person to look at.
QImage zoom(const QImage &img, int factor)
{
    // FastTransformation scales by nearest neighbour, so each source pixel becomes a factor by
    // factor block of exactly its colour, with no blending between pixels.
    return img.scaled(img.width() * factor, img.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name.
class tst_ButtonDrawing : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void lineClipsHugeCoordinates();
    void rectanglesExcludeRightAndBottom();
    void frameCoversWholeBorder();
    void edges_data();
    void edges();
    void edgeRectRoundsHalvesToEven();
    void roundCorners();
    void gradientWorkedExample();
    void gradientEdgeCounts_data();
    void gradientEdgeCounts();
    void verticalGradient();
    void colourRoutines_data();
    void colourRoutines();
    void translateSysColor();
    void polygonRegions();
    void roundRegion();
    void regionsOfTinyAndHugeSizes();
    void gallery();
};

// Each row gives a line and the exact pixels it must paint; the end point is always left out,
// whatever the direction, and the start point is always kept.
void tst_ButtonDrawing::lines_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("right, end left out") << QPoint(1, 1) << QPoint(4, 1) << points({{1, 1}, {2, 1}, {3, 1}});
    QTest::newRow("left, end left out") << QPoint(4, 1) << QPoint(1, 1) << points({{4, 1}, {3, 1}, {2, 1}});
    QTest::newRow("down") << QPoint(2, 0) << QPoint(2, 3) << points({{2, 0}, {2, 1}, {2, 2}});
    QTest::newRow("up") << QPoint(2, 3) << QPoint(2, 0) << points({{2, 3}, {2, 2}, {2, 1}});
    QTest::newRow("start equals end") << QPoint(3, 3) << QPoint(3, 3) << QStringList();
    QTest::newRow("diagonal down-left") << QPoint(4, 0) << QPoint(1, 3) << points({{4, 0}, {3, 1}, {2, 2}});
    QTest::newRow("diagonal up-right") << QPoint(0, 4) << QPoint(3, 1) << points({{0, 4}, {1, 3}, {2, 2}});
    // Shallow line (0,0) to (4,2): x advances every step and y once every two steps, giving four
    // pixels with x = 4 left out.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(4, 2) << points({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 3) << points({{0, 0}, {0, 1}, {1, 2}});
    // Columns -3 to -1 lie off the image and column 2 is the end point, which is left out, so only
    // columns 0 and 1 are painted.
    QTest::newRow("clipped at the left") << QPoint(-3, 2) << QPoint(2, 2) << points({{0, 2}, {1, 2}});
}

void tst_ButtonDrawing::lines()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, expected);
    QImage img = blank(6, 6);
    // 0x0000FF is a 0x00BBGGRR number, so the low byte is red, which is what the check below
    // expects.
    DrawLineDC(img, from.x(), from.y(), to.x(), to.y(), 0x0000FF);
    QCOMPARE(painted(img), expected);
    // Checked only when something is drawn and the start is on the image: "start equals end" draws
    // nothing, and in the clipped row the start (-3, 2) lies outside, where pixel() cannot be
    // read.
    if (!expected.isEmpty() && img.rect().contains(from))
        QCOMPARE(img.pixel(from), qRgb(255, 0, 0)); // 0x0000FF is red
}

void tst_ButtonDrawing::lineClipsHugeCoordinates()
{
    // Lines far outside the image neither hang nor overflow, and the part
    // inside is exact.
    QImage img = blank(10, 10);
    QElapsedTimer timer;
    timer.start();
    // A black horizontal line from INT_MIN to INT_MAX on row 5; its left-out end is far to the
    // right, so all ten columns of row 5 must turn black.
    DrawLineDC(img, std::numeric_limits<int>::min(), 5, std::numeric_limits<int>::max(), 5, 0);
    // This line runs along x + y = INT_MAX + INT_MIN = -1, so it never crosses the image; the call
    // only has to return.
    DrawLineDC(img, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
               std::numeric_limits<int>::max(), 0x00FF00);
    // Rows run from y1 to y1 + n, here from INT_MIN to INT_MIN + INT_MAX = -1, so none of them
    // lies on the image and row 5 keeps the black of the first line.
    DrawGradientFill(img, 0, 0xFFFFFF, -5, std::numeric_limits<int>::min(), 20, std::numeric_limits<int>::max());
    // The three calls together must finish in under 5 seconds, so a routine that steps through
    // every off-image coordinate fails here.
    QVERIFY(timer.elapsed() < 5000);
    for (int x = 0; x < 10; ++x)
        QCOMPARE(GetPixel(img, x, 5), 0u);
}

void tst_ButtonDrawing::rectanglesExcludeRightAndBottom()
{
    QImage img = blank(8, 8);
    // WinRect holds left, top, right and bottom, with right and bottom left out: columns 1 to 3
    // and rows 2 to 4 make 3 x 3 = 9 pixels.
    FillRectColor(img, WinRect{1, 2, 4, 5}, 0x112233);
    QCOMPARE(painted(img).size(), 9);
    QCOMPARE(GetPixel(img, 1, 2), 0x112233u);
    QCOMPARE(GetPixel(img, 3, 4), 0x112233u);
    QCOMPARE(GetPixel(img, 4, 4), kWhite);
    QCOMPARE(GetPixel(img, 3, 5), kWhite);

    QImage img2 = blank(8, 8);
    // DrawRectColor takes x, y, width and height; (1, 2, 3, 3) covers the same nine pixels as the
    // WinRect above, so the two images must be equal.
    DrawRectColor(img2, 1, 2, 3, 3, 0x112233);
    QCOMPARE(img2, img);

    // Empty and inverted rectangles paint nothing.
    QImage img3 = blank(8, 8);
    // Right 2 is less than left 4, so the rectangle is inverted.
    FillRectColor(img3, WinRect{4, 4, 2, 6}, 0);
    // A width of 0 gives an empty rectangle.
    DrawRectColor(img3, 2, 2, 0, 5, 0);
    QVERIFY(painted(img3).isEmpty());
}

void tst_ButtonDrawing::frameCoversWholeBorder()
{
    QImage img = blank(8, 8);
    // Unlike the rectangle fills, the frame includes x + w and y + h: w = 4 and h = 3 give a
    // border over columns 1 to 5 and rows 1 to 4. The return value must be 0.
    QCOMPARE(DrawFrameColor(img, 1, 1, 4, 3, 0), 0);
    QStringList expected;
    // The top and bottom rows take all five columns, so the side loop below adds only the rows
    // between them, 2 and 3, with no pixel listed twice.
    for (int x = 1; x <= 5; ++x)
        expected << QStringLiteral("%1,1").arg(x) << QStringLiteral("%1,4").arg(x);
    for (int y = 2; y <= 3; ++y)
        expected << QStringLiteral("1,%1").arg(y) << QStringLiteral("5,%1").arg(y);
    expected.sort();
    QCOMPARE(painted(img), expected);
}

void tst_ButtonDrawing::edges_data()
{
    // Expected colours come from the platform's system colours rather than fixed numbers, so the
    // rows follow whatever those colours are.
    const quint32 light = platform::GetSysColor(platform::COLOR_3DLIGHT);
    const quint32 white = platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT);
    const quint32 shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    const quint32 dark = platform::GetSysColor(platform::COLOR_3DDKSHADOW);
    QTest::addColumn<int>("edge");
    // Outer ring: top-left, top-right corner, bottom-left corner,
    // bottom-right; inner ring: (1, 1) and (W-2, H-2); centre untouched.
    QTest::addColumn<quint32>("outerTopLeft");
    QTest::addColumn<quint32>("outerTopRight");
    QTest::addColumn<quint32>("outerBottomLeft");
    QTest::addColumn<quint32>("outerBottomRight");
    QTest::addColumn<quint32>("innerTopLeft");
    QTest::addColumn<quint32>("innerBottomRight");
    // In every row the outer top-right and bottom-left corners take the bottom-right colour, so
    // those corner pixels belong to the bottom and right lines.
    QTest::newRow("raised 5") << 5 << light << dark << dark << dark << white << shadow;
    QTest::newRow("sunken 10") << 10 << shadow << white << white << white << dark << light;
    // For the thin rows the inner-ring pixels stay kWhite, so those styles draw a single ring.
    QTest::newRow("thin raised 4") << 4 << white << shadow << shadow << shadow << kWhite << kWhite;
    QTest::newRow("thin sunken 2") << 2 << shadow << white << white << white << kWhite << kWhite;
}

void tst_ButtonDrawing::edges()
{
    QFETCH(int, edge);
    QFETCH(quint32, outerTopLeft);
    QFETCH(quint32, outerTopRight);
    QFETCH(quint32, outerBottomLeft);
    QFETCH(quint32, outerBottomRight);
    QFETCH(quint32, innerTopLeft);
    QFETCH(quint32, innerBottomRight);
    // A 10 x 8 image with the rectangle at (0, 0, 10, 8): the outer ring covers columns 0 to 9 and
    // rows 0 to 7, which puts the inner ring's bottom-right corner at (8, 6).
    QImage img(10, 8, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    DrawEdgeRectEx(img, 0, 0, 10, 8, edge, BF_RECT);
    QCOMPARE(GetPixel(img, 0, 0), outerTopLeft);
    QCOMPARE(GetPixel(img, 5, 0), outerTopLeft);
    QCOMPARE(GetPixel(img, 0, 4), outerTopLeft);
    QCOMPARE(GetPixel(img, 9, 0), outerTopRight);
    QCOMPARE(GetPixel(img, 0, 7), outerBottomLeft);
    QCOMPARE(GetPixel(img, 9, 7), outerBottomRight);
    QCOMPARE(GetPixel(img, 9, 4), outerBottomRight);
    QCOMPARE(GetPixel(img, 1, 1), innerTopLeft);
    QCOMPARE(GetPixel(img, 8, 6), innerBottomRight);
    // (4, 4) lies inside both rings and must stay white, so the routine fills no interior.
    QCOMPARE(GetPixel(img, 4, 4), kWhite);
}

void tst_ButtonDrawing::edgeRectRoundsHalvesToEven()
{
    // 0.5 -> 0, 2.5 + 5 = 7.5 -> 8: the outer ring spans columns 0 to 7.
    QImage img = blank(12, 6);
    DrawEdgeRectEx(img, 0.5f, 0.5f, 7.0f, 5.0f, EDGE_THIN_RAISED, BF_RECT);
    QCOMPARE(GetPixel(img, 0, 0), platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT));
    // (7, 3) is on the ring's right column in the shadow colour, and the white (8, 3) next to it
    // shows that the ring stops at column 7.
    QCOMPARE(GetPixel(img, 7, 3), platform::GetSysColor(platform::COLOR_BTNSHADOW));
    QCOMPARE(GetPixel(img, 8, 3), kWhite);
}

void tst_ButtonDrawing::roundCorners()
{
    // b is 0xFEFEFE, one step under white in each channel, so pixels drawn in b still count as
    // painted and differ from kWhite.
    const quint32 a = 0x808080, b = 0xFFFFFF - 0x010101, c = 0x0000FF;
    QImage img = blank(12, 10);
    DrawRoundCorners(img, 0, 0, 10, 8, a, b, c);
    QCOMPARE(GetPixel(img, 0, 0), a);
    QCOMPARE(GetPixel(img, 5, 7), a);   // bottom of the first outline (y = h-1)
    QCOMPARE(GetPixel(img, 5, 8), b);   // bottom of the second (y = h)
    QCOMPARE(GetPixel(img, 10, 4), b);  // right of the second (x = w)
    QCOMPARE(GetPixel(img, 0, 8), c);   // (x, y+h)
    QCOMPARE(GetPixel(img, 10, 0), c);  // (x+w, y)
    // Where the two outlines cross, the pixel holds the blend of both colours instead of either
    // one.
    QCOMPARE(GetPixel(img, 1, 7), BlendColors(b, a)); // crossing pixels
    QCOMPARE(GetPixel(img, 9, 1), BlendColors(b, a));
    QCOMPARE(GetPixel(img, 4, 4), kWhite);
}

void tst_ButtonDrawing::gradientWorkedExample()
{
    // 000000 to 0A0A0A in 4 steps: 00, 02 (2.5), 05, 08 (7.5), 0A.
    QImage img = blank(6, 8);
    // Columns x1 = 1 to 3, since x2 = 4 is left out, and n + 1 = 5 rows from y1 = 2 to 6, one
    // colour step per row.
    DrawGradientFill(img, 0x000000, 0x0A0A0A, 1, 2, 4, 4);
    // Step i holds 10 * i / 4: 2.5 gives 2 and 7.5 gives 8, so halves go to the even value.
    const quint32 rows[] = {0x000000, 0x020202, 0x050505, 0x080808, 0x0A0A0A};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(GetPixel(img, 1, 2 + i), rows[i]);
        QCOMPARE(GetPixel(img, 3, 2 + i), rows[i]);
        QCOMPARE(GetPixel(img, 4, 2 + i), kWhite); // x2 left out
        QCOMPARE(GetPixel(img, 0, 2 + i), kWhite);
    }
    QCOMPARE(GetPixel(img, 1, 1), kWhite);
    QCOMPARE(GetPixel(img, 1, 7), kWhite);

    // Channels separately, with decreasing values.
    // Blue 10 -> 0 (7.5 rounds to 8), red 0 -> 20.
    QCOMPARE(GradientStepColour(0x0A0000, 0x000014, 1, 4), 0x080005u);
}

void tst_ButtonDrawing::gradientEdgeCounts_data()
{
    // n is the number of steps and rows is the number of rows expected on the image: n + 1 when n
    // is at least 0, and none when n is negative.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("rows");
    QTest::newRow("n = 0: one line in the start colour") << 0 << 1;
    QTest::newRow("n < 0: nothing") << -1 << 0;
    QTest::newRow("n = 1: both colours") << 1 << 2;
}

void tst_ButtonDrawing::gradientEdgeCounts()
{
    QFETCH(int, n);
    QFETCH(int, rows);
    // Both fill routines run on a fresh image and must agree on every edge case.
    for (int form = 0; form < 2; ++form) {
        QImage img = blank(4, 6);
        // x1 = 0 and x2 = 3 give three columns, so painted() must hold rows * 3 pixels; neither
        // colour is white.
        if (form == 0)
            DrawGradientFill(img, 0x102030, 0x405060, 0, 1, 3, n);
        else
            DrawGradientFill2(img, 0x102030, 0x405060, 0, 1, 3, n);
        QCOMPARE(painted(img).size(), rows * 3);
        if (rows >= 1)
            QCOMPARE(GetPixel(img, 0, 1), 0x102030u);
        if (rows == 2)
            QCOMPARE(GetPixel(img, 2, 2), 0x405060u);
    }
}

void tst_ButtonDrawing::verticalGradient()
{
    // Columns x1..x2, rows y1..y2-1.
    QImage img = blank(8, 6);
    // Here x2 is included: columns 1 to 5 make five columns and four steps, the same values as the
    // horizontal example, and rows 1 to 3 give 5 * 3 = 15 pixels.
    DrawGradientFill3(img, 0x000000, 0x0A0A0A, 1, 1, 5, 4);
    const quint32 cols[] = {0x000000, 0x020202, 0x050505, 0x080808, 0x0A0A0A};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(GetPixel(img, 1 + i, 1), cols[i]);
        QCOMPARE(GetPixel(img, 1 + i, 3), cols[i]);
        QCOMPARE(GetPixel(img, 1 + i, 4), kWhite);
    }
    QCOMPARE(painted(img).size(), 15);

    QImage none = blank(8, 6);
    // x1 = 5 is greater than x2 = 4, so nothing is drawn.
    DrawGradientFill3(none, 0, 0, 5, 1, 4, 4);
    QVERIFY(painted(none).isEmpty());
    QImage single = blank(8, 6);
    // x1 equals x2 = 2: a single column over rows 1 and 2 in the start colour.
    DrawGradientFill3(single, 0x123456, 0, 2, 1, 2, 3);
    QCOMPARE(painted(single), points({{2, 1}, {2, 2}}));
    QCOMPARE(GetPixel(single, 2, 1), 0x123456u);
}

void tst_ButtonDrawing::colourRoutines_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("other");
    QTest::addColumn<int>("amount");
    QTest::addColumn<quint32>("expected");
    // Colours as numbers 0x00BBGGRR.
    QTest::newRow("blend white black: 127.5 -> 128") << "blend" << 0xFFFFFFu << 0u << 0 << 0x808080u;
    QTest::newRow("blend 1,2 -> 2") << "blend" << 0x010101u << 0x020202u << 0 << 0x020202u;
    QTest::newRow("blend 2,3 -> 2") << "blend" << 0x020202u << 0x030303u << 0 << 0x020202u;
    // Red and blue each average 0xFF and 0 to 0x80, and green stays 0.
    QTest::newRow("blend channels apart") << "blend" << 0x0000FFu << 0xFF0000u << 0 << 0x800080u;
    // Shade moves each channel toward 255 by the weight: 0 + 32 = 0x20, and white stays white
    // whatever the weight.
    QTest::newRow("shade black 32") << "shade" << 0u << 0u << 32 << 0x202020u;
    QTest::newRow("shade white any") << "shade" << 0xFFFFFFu << 0u << 100 << 0xFFFFFFu;
    QTest::newRow("shade 0 keeps") << "shade" << 0x123456u << 0u << 0 << 0x123456u;
    QTest::newRow("shade 255 white") << "shade" << 0x123456u << 0u << 255 << 0xFFFFFFu;
    QTest::newRow("shade truncates") << "shade" << 0x646464u << 0u << 176 << 0xCECECEu; // 100*79/255 = 30.98 -> 30, + 176
    // Weights are held to 0 to 255, so 1000 acts as 255 and turns black into white.
    QTest::newRow("shade weight beyond 255 clamps") << "shade" << 0x000000u << 0u << 1000 << 0xFFFFFFu;
    QTest::newRow("shade negative weight clamps") << "shade" << 0xFFFFFFu << 0u << -1000 << 0xFFFFFFu;
    // 0A80F0 written RRGGBB is the number 0xF0800A.
    QTest::newRow("offset +21") << "offset" << 0xF0800Au << 0u << 21 << 0xFF951Fu;
    // 0A - 15 would be negative and stops at 00, while F0 - 15 = E1 and 80 - 15 = 71.
    QTest::newRow("offset -15") << "offset" << 0xF0800Au << 0u << -15 << 0xE17100u;
    QTest::newRow("offset -128") << "offset" << 0xF0800Au << 0u << -128 << 0x700000u;
    // The high byte 0x80 is dropped from the result, and only the three channel bytes 00, 00 and
    // 05 each gain 1.
    QTest::newRow("offset ignores high byte") << "offset" << 0x80000005u << 0u << 1 << 0x010106u;
    QTest::newRow("offset huge") << "offset" << 0x123456u << 0u << std::numeric_limits<int>::max() << 0xFFFFFFu;
    QTest::newRow("offset huge negative") << "offset" << 0x123456u << 0u << std::numeric_limits<int>::min() << 0u;
}

void tst_ButtonDrawing::colourRoutines()
{
    QFETCH(QString, routine);
    QFETCH(quint32, colour);
    QFETCH(quint32, other);
    QFETCH(int, amount);
    QFETCH(quint32, expected);
    quint32 result = 0;
    if (routine == QLatin1String("blend"))
        result = BlendColors(colour, other);
    else if (routine == QLatin1String("shade"))
        result = ShadeColor(colour, amount);
    else
        result = OffsetColor(colour, amount);
    // Comparing hex strings makes a failure print the colours as readable 0x00BBGGRR digits.
    QCOMPARE(QString::number(result, 16), QString::number(expected, 16));
}

void tst_ButtonDrawing::translateSysColor()
{
    QCOMPARE(TranslateSysColor(0x123456), 0x123456u);
    QCOMPARE(TranslateSysColor(0x80000000u | platform::COLOR_BTNFACE), 0xC8D0D4u); // RGB(212, 208, 200)
    QCOMPARE(TranslateSysColor(0x80000000u | platform::COLOR_HIGHLIGHT), 0x6A240Au); // RGB(10, 36, 106)
    // A value with the 0x80 high byte and low byte 0xFF gives kInvalidColour, as does a value with
    // the high byte 0x01 below.
    QCOMPARE(TranslateSysColor(0x800000FFu), kInvalidColour);
    QCOMPARE(TranslateSysColor(0x01000000u), kInvalidColour);
}

void tst_ButtonDrawing::polygonRegions()
{
    const QRegion r = MakePolygonRegion(100, 30);
    QCOMPARE(r.boundingRect(), QRect(0, 0, 100, 30));
    // Top corners cut by one pixel, bottom corners along the 2-pixel diagonal.
    QVERIFY(!r.contains(QPoint(0, 0)));
    QVERIFY(r.contains(QPoint(1, 0)));
    QVERIFY(r.contains(QPoint(98, 0)));
    QVERIFY(!r.contains(QPoint(99, 0)));
    QVERIFY(r.contains(QPoint(0, 1)));
    QVERIFY(r.contains(QPoint(99, 1)));
    QVERIFY(r.contains(QPoint(0, 28)));
    QVERIFY(r.contains(QPoint(99, 28)));
    QVERIFY(!r.contains(QPoint(0, 29)));
    QVERIFY(r.contains(QPoint(1, 29)));
    QVERIFY(r.contains(QPoint(98, 29)));
    QVERIFY(!r.contains(QPoint(99, 29)));
    QVERIFY(r.contains(QPoint(50, 15)));

    const QRegion r2 = MakePolygonRegion2(100, 30);
    QCOMPARE(r2.boundingRect(), QRect(0, 0, 100, 30));
    // The second shape cuts its corners unevenly: two pixels along row 0 at the top left, three at
    // the top right (columns 97 to 99), and at the bottom left the columns 0 to 2 of row 29 and
    // rows 27 to 29 of column 0.
    QVERIFY(!r2.contains(QPoint(1, 0)));
    QVERIFY(r2.contains(QPoint(2, 0)));
    QVERIFY(!r2.contains(QPoint(0, 1)));
    QVERIFY(r2.contains(QPoint(96, 0)));
    QVERIFY(!r2.contains(QPoint(97, 0)));
    QVERIFY(r2.contains(QPoint(0, 26)));
    QVERIFY(!r2.contains(QPoint(0, 27)));
    QVERIFY(r2.contains(QPoint(99, 27)));
    QVERIFY(!r2.contains(QPoint(99, 28)));

    QVERIFY(r2.contains(QPoint(3, 29)));
    QVERIFY(!r2.contains(QPoint(2, 29)));
}

void tst_ButtonDrawing::roundRegion()
{
    const QRegion r = MakeRoundRegion(100, 30);
    QCOMPARE(r.boundingRect(), QRect(0, 0, 100, 30));
    // Row 0 starts 6 pixels in on both sides; the middle rows are full.
    QVERIFY(!r.contains(QPoint(5, 0)));
    QVERIFY(r.contains(QPoint(6, 0)));
    QVERIFY(r.contains(QPoint(93, 0)));
    QVERIFY(!r.contains(QPoint(94, 0)));
    QVERIFY(!r.contains(QPoint(0, 3)));
    // Column 0 is outside at row 3 and inside at row 9, so the left side's curve ends somewhere
    // between those rows.
    QVERIFY(r.contains(QPoint(0, 9)));
    QVERIFY(r.contains(QPoint(99, 20)));
    QVERIFY(!r.contains(QPoint(5, 29)));
    QVERIFY(r.contains(QPoint(6, 29)));
    // Symmetric top to bottom and left to right.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            // Every one of the 100 x 30 pixels is checked against its mirror image across both
            // axes.
            QCOMPARE(r.contains(QPoint(x, y)), r.contains(QPoint(99 - x, y)));
            QCOMPARE(r.contains(QPoint(x, y)), r.contains(QPoint(x, 29 - y)));
        }
}

void tst_ButtonDrawing::regionsOfTinyAndHugeSizes()
{
    // A 0 x 0 size gives an empty region, and 1 x 1 gives the single pixel with no corner removed.
    QVERIFY(MakeRoundRegion(0, 0).isEmpty());
    QCOMPARE(MakeRoundRegion(1, 1), QRegion(0, 0, 1, 1));
    QVERIFY(MakeRoundRegion(10, 10).contains(QPoint(5, 5)));
    // No overflow for absurd sizes.
    QVERIFY(!MakePolygonRegion(std::numeric_limits<int>::max(), 40).isEmpty());
    QVERIFY(!MakeRoundRegion(std::numeric_limits<int>::max(), 40).isEmpty());
}

// Asserts nothing: the two sheets are only written out by testsupport::saveOutputImage.
void tst_ButtonDrawing::gallery()
{
    // A sheet of the primitives, enlarged, for a person to look at.
    QImage img = blank(64, 40);
    DrawLineDC(img, 1, 1, 20, 1, 0x0000FF);
    DrawLineDC(img, 1, 3, 20, 9, 0x008000);
    DrawFrameColor(img, 22, 1, 10, 8, 0xFF0000);
    DrawEdgeRectEx(img, 34, 1, 12, 10, EDGE_RAISED, BF_RECT);
    DrawEdgeRectEx(img, 48, 1, 12, 10, EDGE_SUNKEN, BF_RECT);
    DrawGradientFill(img, 0x6A240A, 0xF0CAA6, 1, 12, 30, 12);
    DrawGradientFill3(img, 0x000000, 0xFFFFFF, 32, 12, 62, 25);
    DrawRoundCorners(img, 1, 27, 20, 10, 0x808080, 0xFFFFFF, 0xC8D0D4);
    DrawEdgeRectEx(img, 24, 27, 14, 10, EDGE_THIN_RAISED, BF_RECT);
    DrawEdgeRectEx(img, 40, 27, 14, 10, EDGE_THIN_SUNKEN, BF_RECT);
    testsupport::saveOutputImage(zoom(img, 8), QStringLiteral("button-primitives.png"));

    QImage regions(3 * 110, 40, QImage::Format_RGB32);
    regions.fill(qRgb(255, 255, 255));
    QPainter p(&regions);
    const QRegion rs[] = {MakePolygonRegion(100, 30), MakePolygonRegion2(100, 30), MakeRoundRegion(100, 30)};
    for (int i = 0; i < 3; ++i) {
        // The clip is each region moved to its slot, 110 pixels apart with a 5-pixel margin, so
        // filling the whole image paints just that shape.
        p.setClipRegion(rs[i].translated(5 + i * 110, 5));
        p.fillRect(regions.rect(), QColor(10, 36, 106));
    }
    p.end();
    testsupport::saveOutputImage(zoom(regions, 4), QStringLiteral("button-regions.png"));
}

AMBRELO_TEST_CLASS(tst_ButtonDrawing)
#include "tst_ButtonDrawing.moc"
