// XP_ProgressBar: the looks, pixel by pixel, the text pass and the drawing
// members; writes a PNG of each look (progressbar-look<n>.png).
#include "TestSupport.h"

#include "platform/PropertyBag.h"
#include "platform/SystemColors.h"
#include "platform/ValueRules.h"
#include "widgets/XP_ProgressBar.h"

#include <QPainter>
#include <QTest>

#include <limits>

using platform::vb::rgb;

namespace {

constexpr quint32 C = rgb(49, 106, 197); // the hosts' colour
constexpr quint32 kWhiteBar = rgb(255, 255, 255);
constexpr quint32 kBlack = rgb(0, 0, 0);
constexpr quint32 kSilver = rgb(192, 192, 192);
constexpr quint32 kFrameGrey = rgb(239, 239, 239);
// Shades of C worked out by hand from the lightening rule
// x -> min(255, ((255 - a) * x) \ 255 + a).
constexpr quint32 kLight10 = rgb(57, 111, 199);
constexpr quint32 kLight25 = rgb(69, 120, 202);
constexpr quint32 kLight100 = rgb(129, 164, 219);
constexpr quint32 kLight140 = rgb(162, 187, 228);
constexpr quint32 kLight150 = rgb(170, 193, 231);
constexpr quint32 kLight180 = rgb(194, 211, 237);
constexpr quint32 kLight200 = rgb(210, 222, 242);
constexpr quint32 kLight220 = rgb(226, 234, 247);
constexpr quint32 kLight250 = rgb(250, 252, 253);
// C mixed with black: weight 200 (dark frame), 190 (glass), and the dark fill
// (weight 100, then lightened by 10).
constexpr quint32 kMix200 = rgb(38, 83, 155);
constexpr quint32 kMix190 = rgb(37, 79, 147);
constexpr quint32 kDarkFill = rgb(28, 50, 83);

struct Bar {
    std::unique_ptr<XP_ProgressBar> control;

    Bar(int look, int width, int height, int value, quint32 colour = C)
        : control(std::make_unique<XP_ProgressBar>())
    {
        control->setAttribute(Qt::WA_DontShowOnScreen);
        control->show();
        control->resize(width, height);
        control->setColor(colour);
        control->setScrolling(look);
        control->setValue(value);
    }
    XP_ProgressBar *operator->() const { return control.get(); }
    // The last repaint as it stands in the back buffer (no new repaint).
    QImage image() const
    {
        const auto *buffer = dynamic_cast<QImage *>(control->hdc());
        return buffer->copy(0, 0, control->width(), control->height());
    }
};

quint32 at(const QImage &image, int x, int y)
{
    return platform::vb::fromQColor(image.pixelColor(x, y));
}

QString hex(quint32 c)
{
    return QStringLiteral("RGB(%1, %2, %3)")
        .arg(platform::vb::red(c))
        .arg(platform::vb::green(c))
        .arg(platform::vb::blue(c));
}

// One expected pixel.
struct Px {
    int x, y;
    quint32 colour;
};

void checkPixels(const QImage &image, std::initializer_list<Px> pixels)
{
    for (const Px &p : pixels) {
        const quint32 got = at(image, p.x, p.y);
        if (got != p.colour)
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                 .arg(p.x)
                                 .arg(p.y)
                                 .arg(hex(got), hex(p.colour))));
    }
}

} // namespace

class tst_XP_ProgressBarPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void blocksAtZeroAndFull();
    void smoothFillsInTwoPixelSteps_data();
    void smoothFillsInTwoPixelSteps();
    void narrowControlStub();
    void searchingBlocksFollowValue();
    void verticalBlocks();
    void flatLook();
    void etchedLook();
    void gradientLook_data();
    void gradientLook();
    void darkLook();
    void hatchedLook();
    void hatchGapsTurnWhiteAfterText();
    void pictureLook();
    void glassLook();
    void roundFrameCorners();
    void negativePercentage();
    void otherLooksIgnoreOrientation_data();
    void otherLooksIgnoreOrientation();
    void twoToneText();
    void shownSurfaceMatchesBuffer();
    void drawingMembers();
    void tinySizesDoNotFail();
    void writeLookImages();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_XP_ProgressBarPaint::blocksAtZeroAndFull()
{
    // At 0 one block (columns 4 to 9) and a white gap (10, 11); the rest white.
    Bar empty(0, 200, 20, 0);
    QImage img = empty.image();
    checkPixels(img, {{4, 3, kLight150}, {9, 9, C}, {9, 10, C}, {9, 16, kLight150},
                      {10, 10, kWhiteBar}, {11, 10, kWhiteBar}, {12, 10, kWhiteBar}, {100, 10, kWhiteBar},
                      {3, 10, kWhiteBar}, {9, 17, kWhiteBar}});

    // At 100 the body ends at column 198, which the frame covers; the last
    // gap inside the control is at 194 and 195.
    Bar full(0, 200, 20, 100);
    img = full.image();
    checkPixels(img, {{193, 10, C}, {194, 10, kWhiteBar}, {195, 10, kWhiteBar}, {196, 10, C},
                      {197, 10, C}, {198, 10, kFrameGrey}, {186, 10, kWhiteBar}, {187, 10, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::smoothFillsInTwoPixelSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("lastColumn");
    // Right edge x - ((x - 3) mod 2), x = round(197 * P / 98 + 3).
    QTest::newRow("50") << 50 << 102;
    QTest::newRow("51") << 51 << 104;
    QTest::newRow("52") << 52 << 106;
    QTest::newRow("20") << 20 << 42;
}

void tst_XP_ProgressBarPaint::smoothFillsInTwoPixelSteps()
{
    QFETCH(int, value);
    QFETCH(int, lastColumn);
    Bar bar(1, 200, 20, value);
    const QImage img = bar.image();
    checkPixels(img, {{lastColumn, 10, C}, {lastColumn + 1, 10, kWhiteBar}, {lastColumn, 3, kLight150}});
    // No gaps in the smooth look.
    for (int x = 4; x <= lastColumn; ++x)
        QCOMPARE(at(img, x, 9), C);
}

void tst_XP_ProgressBarPaint::narrowControlStub()
{
    // Under 16 pixels wide the stub ends at x 8.
    Bar bar(1, 14, 20, 0);
    checkPixels(bar.image(), {{4, 9, C}, {7, 9, C}, {8, 9, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::searchingBlocksFollowValue()
{
    // At 50 and width 200 the blocks start at 80, 92 and 104, each lighter on its left.
    Bar bar(2, 200, 20, 50);
    QImage img = bar.image();
    checkPixels(img, {{79, 10, kWhiteBar}, {80, 10, kLight220}, {80, 17, kLight220}, {80, 18, kFrameGrey},
                      {90, 10, kWhiteBar}, {91, 10, kWhiteBar}, {92, 10, kLight180},
                      {104, 10, kLight140}, {113, 10, rgb(145, 176, 224)}, {114, 10, kWhiteBar}});
    // Columns 4 to 9 keep white: no bar body in this look.
    QCOMPARE(at(img, 6, 10), kWhiteBar);

    // At 0 nothing shows: the blocks start left of the control.
    Bar zero(2, 200, 20, 0);
    img = zero.image();
    for (int x = 3; x < 197; ++x)
        QCOMPARE(at(img, x, 10), kWhiteBar);
    checkPixels(img, {{1, 10, rgb(190, 190, 190)}, {2, 10, kFrameGrey}});
}

void tst_XP_ProgressBarPaint::verticalBlocks()
{
    // Fills upwards from the bottom edge; at 0 no body.
    Bar empty(0, 20, 100, 0);
    empty->setOrientation(1);
    QImage img = empty.image();
    for (int y = 3; y < 97; ++y)
        QCOMPARE(at(img, 10, y), kWhiteBar);

    // At 50 the top of the fill snaps to row 52 (grid of 8 counted from the bottom).
    Bar half(0, 20, 100, 50);
    half->setOrientation(1);
    img = half.image();
    checkPixels(img, {{10, 51, kWhiteBar}, {10, 52, C}, {4, 60, kLight150}, {8, 60, C}, {12, 60, C},
                      {16, 60, kLight150}, {10, 57, C}, {10, 58, kWhiteBar}, {10, 59, kWhiteBar}, {10, 60, C},
                      {10, 90, kWhiteBar}, {10, 91, kWhiteBar}});

    // Searching upright: ten-row blocks from the fill's top, drawn from x = R - 2 leftwards.
    Bar searching(2, 20, 100, 50);
    searching->setOrientation(1);
    img = searching.image();
    // y = round(100 × (1 − 50/98)) = 49, snapped on the grid of 2 from the bottom to 50.
    checkPixels(img, {{10, 49, kWhiteBar}, {10, 50, kLight220}, {10, 59, kLight200}, {10, 60, kWhiteBar},
                      {10, 61, kWhiteBar}, {10, 62, kLight180}, {3, 50, kLight220}, {17, 50, kLight220},
                      {2, 50, kFrameGrey}});
}

void tst_XP_ProgressBarPaint::flatLook()
{
    Bar bar(3, 200, 20, 50);
    checkPixels(bar.image(), {{0, 0, kLight100}, {199, 19, kLight100}, {1, 1, kLight180}, {99, 18, kLight180},
                              {100, 10, kWhiteBar}, {198, 10, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::etchedLook()
{
    // Etched edge: shadow / highlight outside, highlight / shadow inside; the
    // fill a left-to-right ramp over columns 2 to 2 + round(P/100 × 196).
    Bar bar(4, 200, 20, 50);
    const quint32 shadow = rgb(128, 128, 128);
    checkPixels(bar.image(), {{0, 0, shadow}, {0, 18, shadow}, {0, 19, kWhiteBar}, {199, 0, kWhiteBar},
                              {1, 1, kWhiteBar}, {198, 1, shadow}, {1, 18, shadow}, {2, 2, kLight140},
                              {2, 16, kLight140}, {2, 17, kWhiteBar}, {2, 18, shadow}, {100, 2, kLight200},
                              {101, 2, kWhiteBar}, {100, 17, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::gradientLook_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("closing");
    QTest::newRow("100") << 100 << 198;
    QTest::newRow("50") << 50 << 99;
    QTest::newRow("0") << 0 << 0;
}

void tst_XP_ProgressBarPaint::gradientLook()
{
    QFETCH(int, value);
    QFETCH(int, closing);
    Bar bar(5, 200, 20, value);
    const QImage img = bar.image();
    // Thin frame, white ring, the track ramp from C (row 2) to a light shade (row 17).
    checkPixels(img, {{0, 0, kLight10}, {199, 19, kLight10}, {5, 1, kWhiteBar}, {5, 18, kWhiteBar}, {199, 10, kLight10},
                      {198, 18, kWhiteBar}, {2, 18, kWhiteBar}});
    // The closing line at x, rows 2 to 17.
    checkPixels(img, {{closing, 2, kLight25}, {closing, 17, kLight25}});
    if (value > 0) {
        // The fill from near white (row 3) to C (row 17), columns 3 to x - 1;
        // column 2 keeps the track.
        checkPixels(img, {{2, 2, C}, {2, 17, kLight100}, {3, 3, kLight250}, {closing - 1, 3, kLight250},
                          {closing - 1, 17, C}, {3, 2, C}, {1, 10, kWhiteBar}, {closing, 18, kWhiteBar}});
    } else {
        // At 0 the fill's lines run leftwards from column 3 to column 1, and
        // the closing line lies on the frame's left side.
        checkPixels(img, {{1, 3, kLight250}, {2, 17, C}, {3, 17, C}, {4, 2, C}, {4, 17, kLight100},
                          {0, 18, kLight10}});
    }
    if (value == 50) {
        for (int y = 2; y < 18; ++y)
            QCOMPARE(at(img, 150, y), at(img, 2, y));
        QCOMPARE(at(img, 197, 2), C);
        QCOMPARE(at(img, 197, 17), kLight100);
    }
}

void tst_XP_ProgressBarPaint::darkLook()
{
    Bar bar(6, 200, 20, 50);
    // x = round(0.5 × 195) = 98 (half to even): columns 2 to 100, rows 2 to 17.
    checkPixels(bar.image(), {{0, 0, kMix200}, {199, 19, kMix200}, {1, 10, kBlack}, {2, 2, kDarkFill},
                              {100, 17, kDarkFill}, {101, 10, kBlack}, {100, 18, kBlack}});
}

void tst_XP_ProgressBarPaint::hatchedLook()
{
    const quint32 light = platform::GetSysColor(platform::COLOR_3DLIGHT);
    const quint32 dark = platform::GetSysColor(platform::COLOR_3DDKSHADOW);

    // Horizontal lines (style 0) on a light shade of the colour; fill to
    // round(P/101 × 200) = 99, rows 2 to 17.
    Bar bar(7, 200, 20, 50);
    bar->setBrushStyle(0);
    bar->DrawProgressBar();
    QImage img = bar.image();
    checkPixels(img, {{0, 0, light}, {0, 19, dark}, {199, 0, dark}, {1, 1, dark}, {1, 18, light},
                      {10, 6, C}, {10, 14, C}, {10, 7, kLight140}, {2, 2, kLight140}, {98, 10, kLight140},
                      {99, 10, kWhiteBar}, {98, 6, C}});

    // Cross-hatch (style 4): also every column x with x mod 8 = 4.
    bar->setBrushStyle(4);
    bar->DrawProgressBar();
    img = bar.image();
    checkPixels(img, {{12, 9, C}, {13, 9, kLight140}, {20, 3, C}, {21, 6, C}});

    // An unknown hatch style fills nothing.
    bar->setBrushStyle(9);
    bar->DrawProgressBar();
    checkPixels(bar.image(), {{10, 6, kWhiteBar}, {12, 9, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::hatchGapsTurnWhiteAfterText()
{
    // The hatch's gaps show the light shade until a text pass has drawn on
    // the same surface; from then on they keep the white background.
    Bar bar(7, 200, 20, 50);
    bar->setBrushStyle(0);
    bar->setShowText(true);
    checkPixels(bar.image(), {{10, 7, kLight140}});
    bar->DrawProgressBar();
    checkPixels(bar.image(), {{10, 7, kWhiteBar}, {10, 6, C}});
    // Turning the text off again does not bring the shade back.
    bar->setShowText(false);
    checkPixels(bar.image(), {{10, 7, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::pictureLook()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixelColor(x, y, ((x + y) % 2) ? QColor(255, 0, 0) : QColor(0, 0, 255));

    // Without a picture only the sunken edge on white.
    Bar bar(8, 200, 20, 100);
    const quint32 shadow = rgb(128, 128, 128);
    checkPixels(bar.image(), {{0, 0, shadow}, {0, 18, shadow}, {199, 0, kWhiteBar}, {0, 19, kWhiteBar},
                              {10, 10, kWhiteBar}, {1, 1, kWhiteBar}});

    // With one, the block from (2, 2), x = round(P/101 × 200) wide, tiled from the origin.
    bar->setImage(picture);
    QImage img = bar.image();
    checkPixels(img, {{2, 2, rgb(0, 0, 255)}, {3, 2, rgb(255, 0, 0)}, {5, 6, rgb(255, 0, 0)},
                      {199, 17, rgb(0, 0, 255)}, {199, 18, kWhiteBar}, {1, 10, kWhiteBar}});

    bar->setValue(50);
    img = bar.image();
    checkPixels(img, {{100, 10, rgb(0, 0, 255)}, {101, 10, kWhiteBar}});
}

void tst_XP_ProgressBarPaint::glassLook()
{
    // h = round(17 / 2) = 8: the top half ramps over rows 2 to 10, the bottom over 8 to 16;
    // the fill ends before x = round(0.5 × 196) = 98.
    Bar bar(9, 200, 20, 50);
    const QImage img = bar.image();
    checkPixels(img, {{150, 3, rgb(247, 247, 247)}, {150, 8, kSilver}, {150, 16, kSilver}, {197, 10, kWhiteBar},
                      {196, 10, kSilver}, {50, 8, kMix190}, {50, 16, C}, {97, 16, C}, {98, 16, kSilver},
                      {50, 3, rgb(153, 178, 220)}, {3, 1, rgb(190, 190, 190)}, {2, 5, kFrameGrey}});
}

void tst_XP_ProgressBarPaint::roundFrameCorners()
{
    // The rounded grey frame of the block looks: lines, outline, then the 24 corner pixels.
    Bar bar(1, 200, 20, 0);
    const int r = 200, b = 20;
    const quint32 edge = rgb(104, 104, 104), light = rgb(190, 190, 190), mid = rgb(127, 126, 125);
    checkPixels(bar.image(),
                {{0, 0, kWhiteBar},         {0, 1, rgb(172, 171, 166)}, {0, 2, mid},
                 {1, 0, rgb(172, 171, 167)}, {1, 1, rgb(119, 119, 119)}, {2, 0, mid},
                 {2, 2, light},          {0, b - 1, kWhiteBar},     {1, b - 1, rgb(172, 171, 166)},
                 {2, b - 1, mid},        {0, b - 3, mid},        {0, b - 2, rgb(172, 171, 167)},
                 {1, b - 2, rgb(119, 119, 119)}, {r - 1, 0, kWhiteBar}, {r - 1, 1, light},
                 {r - 1, 2, mid},        {r - 2, 2, light},      {r - 2, 1, edge},
                 {r - 1, b - 1, kWhiteBar}, {r - 1, b - 2, light},  {r - 1, b - 3, mid},
                 {r - 2, b - 2, rgb(119, 119, 119)}, {r - 2, b - 1, light}, {r - 3, b - 1, mid},
                 {50, 0, edge},          {50, 1, light},         {50, 2, kFrameGrey},
                 {50, b - 2, kFrameGrey}, {50, b - 1, edge},     {1, 10, light},
                 {2, 10, kFrameGrey},    {r - 2, 10, kFrameGrey}, {r - 1, 10, edge}});
}

void tst_XP_ProgressBarPaint::negativePercentage()
{
    // Look 3 shows no fill; the horizontal block looks keep their stub.
    Bar flat(3, 200, 20, -10);
    checkPixels(flat.image(), {{1, 10, kWhiteBar}, {0, 10, kLight100}});
    Bar blocks(0, 200, 20, -10);
    checkPixels(blocks.image(), {{4, 9, C}, {9, 9, C}, {10, 9, kWhiteBar}});
    QCOMPARE(blocks->percentage(), -10);
}

void tst_XP_ProgressBarPaint::otherLooksIgnoreOrientation_data()
{
    QTest::addColumn<int>("look");
    for (int look = 3; look <= 9; ++look)
        QTest::addRow("look %d", look) << look;
}

void tst_XP_ProgressBarPaint::otherLooksIgnoreOrientation()
{
    QFETCH(int, look);
    Bar bar(look, 120, 18, 60);
    const QImage across = bar.image();
    bar->setOrientation(1);
    QCOMPARE(bar.image(), across);
}

void tst_XP_ProgressBarPaint::twoToneText()
{
    auto countPixels = [](const QImage &img, int y0, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 3; x < img.width() - 3; ++x)
                n += pred(at(img, x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](quint32 c) {
        return platform::vb::red(c) < 60 && platform::vb::green(c) < 60 && platform::vb::blue(c) < 60;
    };
    auto nearWhite = [](quint32 c) {
        return platform::vb::red(c) > 235 && platform::vb::green(c) > 235 && platform::vb::blue(c) > 235;
    };

    // Glass at 0: black text on the white-to-silver track.
    Bar glass(9, 200, 24, 0);
    QCOMPARE(countPixels(glass.image(), 3, 20, dark), 0);
    glass->setShowText(true);
    QVERIFY(countPixels(glass.image(), 3, 20, dark) > 0);

    // Glass at 100: the bar passes the text, which is drawn white only.
    glass->setValue(100);
    const QImage full = glass.image();
    QCOMPARE(countPixels(full, 3, 20, dark), 0);
    QVERIFY(countPixels(full, 11, 21, nearWhite) > 0);

    // Dark at 0: silver text on black; over the fill the text takes a light shade of C.
    Bar darkBar(6, 200, 24, 0);
    darkBar->setShowText(true);
    auto silverish = [](quint32 c) {
        return platform::vb::red(c) > 100 && platform::vb::red(c) == platform::vb::blue(c);
    };
    QVERIFY(countPixels(darkBar.image(), 3, 20, silverish) > 0);
    darkBar->setValue(100);
    QCOMPARE(countPixels(darkBar.image(), 3, 20, silverish), 0);

    // Every look draws its text only with ShowText.
    for (int look = 0; look <= 9; ++look) {
        Bar plain(look, 200, 24, 40);
        const QImage without = plain.image();
        plain->setShowText(true);
        QVERIFY2(plain.image() != without, qPrintable(QStringLiteral("look %1").arg(look)));
    }
}

void tst_XP_ProgressBarPaint::shownSurfaceMatchesBuffer()
{
    Bar bar(5, 200, 20, 37);
    const QImage shown = testsupport::grabWidget(bar.control.get()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, bar.image());
}

void tst_XP_ProgressBarPaint::drawingMembers()
{
    XP_ProgressBar bar;
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter dc(&canvas);
        // Lines leave out their end point, in either direction.
        bar.DrawLine(2, 2, 6, 2, dc, kBlack);
        bar.DrawLine(10, 9, 10, 5, dc, kBlack);
    }
    checkPixels(canvas, {{2, 2, kBlack}, {5, 2, kBlack}, {6, 2, kWhiteBar}, {10, 9, kBlack}, {10, 6, kBlack},
                         {10, 5, kWhiteBar}});

    // A ramp writes both colours back resolved; n + 1 lines, the last in colour2.
    canvas.fill(Qt::white);
    quint32 from = 0x8000000D, to = rgb(255, 255, 255);
    bool horizontal = false;
    {
        QPainter dc(&canvas);
        bar.DrawGradient(from, to, 0, 0, 5, 4, dc, horizontal);
    }
    QCOMPARE(from, rgb(10, 36, 106));
    checkPixels(canvas, {{0, 0, rgb(10, 36, 106)}, {4, 4, kWhiteBar}, {0, 4, kWhiteBar}, {5, 0, kWhiteBar},
                         {0, 2, rgb(132, 146, 180)}, {0, 5, kWhiteBar}});

    // With no steps a single line in colour1; with fewer, nothing.
    canvas.fill(Qt::white);
    quint32 red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    horizontal = true;
    {
        QPainter dc(&canvas);
        bar.DrawGradient(red, blue, 3, 0, 0, 10, dc, horizontal);
        bar.DrawGradient(red, blue, 8, 0, -1, 10, dc, horizontal);
    }
    checkPixels(canvas, {{3, 0, rgb(255, 0, 0)}, {3, 9, rgb(255, 0, 0)}, {3, 10, kWhiteBar}, {4, 5, kWhiteBar},
                         {8, 5, kWhiteBar}, {7, 5, kWhiteBar}});

    // pDraw copies from the back buffer; 0 stands for the buffer's width.
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.show();
    bar.resize(16, 16);
    bar.setColor(C);
    bar.setScrolling(3);
    bar.setValue(100);
    canvas.fill(Qt::black);
    {
        QPainter dc(&canvas);
        bar.pDraw(dc, 0, 0, 0, 4, 2, 2);
    }
    checkPixels(canvas, {{2, 2, kLight100}, {17, 2, kLight100}, {3, 3, kLight180}, {2, 5, kLight100}, {3, 5, kLight180},
                         {2, 6, kBlack}});
    QVERIFY(at(canvas, 19, 2) != kBlack); // the buffer is wider than the control
}

void tst_XP_ProgressBarPaint::tinySizesDoNotFail()
{
    // Odd sizes and extreme percentages (stored as given when the minimum
    // pushes them far out) paint without failing.
    const QSize sizes[] = {{1, 1}, {2, 2}, {3, 20}, {200, 1}, {5, 5}, {16, 4}, {200, 20}};
    for (int look = 0; look <= 10; ++look) {
        for (const QSize &size : sizes) {
            for (int value : {std::numeric_limits<int>::min(), -50, 0, 50, 100}) {
                Bar bar(look, size.width(), size.height(), value);
                bar->setShowText(true);
                bar->setOrientation(look % 2);
                QCOMPARE(bar.image().size(), size);
            }
        }
    }
}

void tst_XP_ProgressBarPaint::writeLookImages()
{
    // One sheet per look: rows of widths 200, 120 and 40 at several values,
    // with and without text, on a grey sheet.
    const int widths[] = {200, 120, 40};
    const int values[] = {0, 8, 37, 50, 98, 100};
    for (int look = 0; look <= 9; ++look) {
        QImage sheet(2 * 210 + 10, int(std::size(values)) * 3 * 28 + 10, QImage::Format_RGB32);
        sheet.fill(QColor(212, 208, 200));
        QPainter painter(&sheet);
        int y = 5;
        for (int value : values) {
            for (int width : widths) {
                for (int text = 0; text < 2; ++text) {
                    Bar bar(look, width, 20, value);
                    bar->setBrushStyle(look == 7 ? 4 : 0);
                    if (look == 8) {
                        QImage picture(6, 6, QImage::Format_RGB32);
                        for (int py = 0; py < 6; ++py)
                            for (int px = 0; px < 6; ++px)
                                picture.setPixelColor(px, py, (px + py) % 3 ? QColor(49, 106, 197)
                                                                             : QColor(255, 200, 40));
                        bar->setImage(picture);
                    }
                    bar->setShowText(text == 1);
                    bar->DrawProgressBar();
                    painter.drawImage(5 + text * 215, y, bar.image());
                }
                y += 28;
            }
        }
        painter.end();
        testsupport::saveOutputImage(sheet, QStringLiteral("progressbar-look%1.png").arg(look));
    }

    // Upright block looks.
    QImage upright(3 * 40 + 10, 130, QImage::Format_RGB32);
    upright.fill(QColor(212, 208, 200));
    QPainter painter(&upright);
    for (int look = 0; look <= 2; ++look) {
        Bar bar(look, 24, 120, 60);
        bar->setOrientation(1);
        painter.drawImage(5 + look * 40, 5, bar.image());
    }
    painter.end();
    testsupport::saveOutputImage(upright, QStringLiteral("progressbar-vertical.png"));
}

AMBRELO_TEST_CLASS(tst_XP_ProgressBarPaint)
#include "tst_XP_ProgressBarPaint.moc"
