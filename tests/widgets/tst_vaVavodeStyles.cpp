// The themed button's painted styles 5, 7, 8, 9 and 10: known pixels of each
// face, the way Refresh reaches each painter, robustness at any size, and
// galleries for a person to look at.
#include "TestSupport.h"

#include "widgets/vaVavode.h"
#include "widgets/vaVavodeGlossyImage.h"

#include "platform/SystemColors.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

using namespace widgets;

namespace {

// Where a painter left the surface alone.
constexpr qint64 kUntouched = -1;
constexpr quint32 kMarker = 0xFF00FF; // magenta, never a face colour

// The program's standard look (title-band buttons of every window).
void applyStandardLook(vaVavode &b)
{
    b.setBackColor(0x404040);
    b.setFontColor(0xE0E0E0);
    b.setFontHighlightColor(0x80FF80);
    b.setHighlightColor(0x808080);
    b.setNonThemeStyle(4);
    b.setStyle(5);
    b.setUseCustomColors(true);
}

void giveFocus(vaVavode &b)
{
    // Delivers a FocusIn event straight to the button, so it takes the focus path without being
    // shown or put in a window. paintedFace and the focus variants of the other tests depend on
    // this.
    QFocusEvent e(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&b, &e);
}

void sendEnterStyled(QWidget *w)
{
    // The local, window and screen positions are all (5, 5). The hot state is reached by this
    // event alone, and refreshReachesThePainter then expects ButtonState() to be 2.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

void pressLeft(QWidget *w)
{
    // Left is both the button that caused the event and the one held down. No release follows, so
    // the button is still pressed when the test reads its state and surface.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Brings a button into a state the way a user does.
void reachState(vaVavode &b, int state)
{
    // State 1, and any value not listed, sends nothing. The tests still expect ButtonState() to
    // equal 1 afterwards, so a freshly made button must already be in that state.
    switch (state) {
    case vaVavode::StateHot:
        sendEnterStyled(&b);
        break;
    case vaVavode::StatePressed:
        pressLeft(&b);
        break;
    case vaVavode::StateDisabled:
        // Disabled is reached through the Enabled property, as for any widget, rather than by
        // handing a state number to a painter.
        b.setEnabled(false);
        break;
    default:
        break;
    }
}

QString stateName(int state)
{
    // Captions for the gallery tiles. 1 to 4 follow the state numbering the tables use (rows named
    // hot use 2, pressed 3, disabled 4). Any other number is shown as its digits.
    switch (state) {
    case 1:
        return QStringLiteral("Normal");
    case 2:
        return QStringLiteral("Survol");
    case 3:
        return QStringLiteral("Enfonc\u00e9");
    case 4:
        return QStringLiteral("Gris\u00e9");
    default:
        return QString::number(state);
    }
}

// A face as a painter draws it on a surface filled with the marker colour.
struct FaceSetup {
    // The defaults give style 5 in system colours without focus. knownPixels_data fills these
    // fields by position in declaration order. For example, {5, true, 0x404040, 0x808080, true}
    // sets focus but leaves showFocus false.
    int style = 5;
    // While custom is false, paintedFace never passes back or highlight to the button, so their
    // values do not matter.
    bool custom = false;
    quint32 back = 0;      // RRGGBB
    quint32 highlight = 0; // RRGGBB
    // focus and showFocus are separate. With the standard colours, focus alone leaves no mark at
    // (50, 1), while focus plus showFocus gives a different colour there.
    bool focus = false;
    bool showFocus = false;
};

QImage paintedFace(const FaceSetup &f, QSize size, int state)
{
    vaVavode b;
    // The control is kept at 20 x 20 or larger. The face is still painted into img at exactly the
    // requested size, so the image can be smaller than the control.
    b.resize(std::max(size.width(), 20), std::max(size.height(), 20));
    b.setStyle(f.style);
    if (f.custom) {
        b.setBackColor(RgbHex(f.back));
        b.setHighlightColor(RgbHex(f.highlight));
        b.setUseCustomColors(true);
    }
    // Called on every setup, false included, and before the focus event is sent.
    b.setShowFocus(f.showFocus);
    if (f.focus)
        giveFocus(b);
    // The image is filled with the same value as kMarker before painting. Any pixel PaintFace
    // skips therefore reads back as the marker.
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0xFF, 0x00, 0xFF).rgb());
    // The state comes from the argument, not from events. The button only supplies style, colours
    // and focus, and its own ButtonState plays no part.
    b.PaintFace(img, state);
    return img;
}

// A surface as a person sees it: the outside of the window region in a
// neutral grey.
QImage visibleSurface(const vaVavode &b, QColor outside = QColor(236, 233, 216))
{
    // Everything starts in the outside colour. The surface is then drawn clipped to RegionHandle,
    // so pixels outside the window region stay grey. The default grey is the same one the gallery
    // sheets are filled with.
    QImage out(b.surface().size(), QImage::Format_RGB32);
    out.fill(outside.rgb());
    QPainter p(&out);
    p.setClipRegion(b.RegionHandle());
    p.drawImage(0, 0, b.surface());
    return out;
}

} // namespace

// Lets QTest::addColumn<FaceSetup> and QFETCH carry the struct through the data table.
Q_DECLARE_METATYPE(FaceSetup)

class tst_vaVavodeStyles : public QObject {
    Q_OBJECT
private slots:
    // A fresh environment for each test function and each data row. cleanup destroys it, so
    // nothing carries over from one row to the next.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Data-driven: each row paints one face and checks a single pixel.
    void knownPixels_data();
    void knownPixels();
    void glossyBandsJoinTheCorners();
    void refreshReachesThePainter_data();
    void refreshReachesThePainter();
    void everySizeAndState();
    void paintersStayInsideAnyImage();

    // The three gallery tests write sheets for a person to look at. galleries and standardLook
    // check ButtonState for each tile, gallery checks nothing, and only standardLook verifies
    // pixels.
    void galleries();
    void gallery();
    void standardLook();

private:
    // Owned by the test object, alive from init to cleanup.
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// --- Known pixels ---------------------------------------------------------------------

void tst_vaVavodeStyles::knownPixels_data()
{
    // The columns must be added in the same order the loop below streams the Row fields.
    QTest::addColumn<FaceSetup>("setup");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("at");
    // qint64 rather than quint32, so the same column can hold -1 (kUntouched) next to any RRGGBB
    // value.
    QTest::addColumn<qint64>("expected"); // RRGGBB, or kUntouched

    struct Row {
        const char *name;
        FaceSetup setup;
        QSize size;
        int state;
        QPoint at;
        qint64 expected;
    };
    // 105 x 57 is also the button size in refreshReachesThePainter. Rows shared by both tests
    // expect the same colour, for example 0xFFF0CF at (50, 1) for style 5 hot.
    const QSize s5(105, 57);
    // Only the style is given, so custom stays false, the colours are unused and there is no
    // focus.
    const FaceSetup system5{5};
    const FaceSetup system5Focus{5, false, 0, 0, true};
    const FaceSetup blue5{5, true, 0x0A80F0, 0x808080};
    const FaceSetup standard{5, true, 0x404040, 0x808080};
    const FaceSetup standardFocus{5, true, 0x404040, 0x808080, true};
    // The only setup with showFocus set, giving the sole row where focus meets custom colours with
    // a visible mark.
    const FaceSetup standardShowFocus{5, true, 0x404040, 0x808080, true, true};
    const FaceSetup system7Focus{7, false, 0, 0, true};
    const QSize s7(80, 23);
    const QSize s10(57, 41);
    const FaceSetup glossy{10};
    const FaceSetup glossyFocus{10, false, 0, 0, true};
    const FaceSetup system8{8};
    const FaceSetup system8Focus{8, false, 0, 0, true};
    const FaceSetup green8{8, true, 0x208020, 0x4060A0};
    const FaceSetup system9{9};
    const QSize s89(90, 30);

    // In the row names, W and H are the image width and height. With s5, "row H-2" is y = 55 and
    // "column W-2" is x = 103. The style 10 row "other state" passes 7, outside the four usual
    // states.
    const Row rows[] = {
        // Style 5, system colours, 105 x 57.
        {"5 normal: outline", system5, s5, 1, {50, 0}, 0x003C74},
        {"5 normal: inner corner", system5, s5, 1, {1, 1}, 0x486E90},
        {"5 normal: outer corner", system5, s5, 1, {0, 1}, 0x6A8BA2},
        {"5 normal: soft corner", system5, s5, 1, {1, 2}, 0xBFC7CA},
        {"5 normal: top of face", system5, s5, 1, {50, 1}, 0xFCFCFB},
        {"5 normal: right shading", system5, s5, 1, {103, 3}, 0xF5F4F2},
        {"5 normal: corner is button face", system5, s5, 1, {0, 0}, 0xD4D0C8},
        {"5 hot: top mark from column 2", system5, s5, 2, {2, 1}, 0xFFF0CF},
        {"5 hot: top mark to column 102", system5, s5, 2, {102, 1}, 0xFFF0CF},
        {"5 hot: bottom mark", system5, s5, 2, {50, 55}, 0xE59710},
        {"5 focus: top mark", system5Focus, s5, 1, {50, 1}, 0xCEE7FF},
        {"5 focus: bottom mark", system5Focus, s5, 1, {50, 55}, 0x6982EE},
        {"5 hot with focus: hot mark only", system5Focus, s5, 2, {50, 1}, 0xFFF0CF},
        {"5 pressed: focus not shown", system5Focus, s5, 3, {50, 1}, 0xD1CCC1},
        {"5 pressed: outline", system5, s5, 3, {50, 56}, 0x003C74},
        {"5 disabled: face", system5, s5, 4, {50, 30}, 0xF5F4EA},
        {"5 disabled: frame left", system5, s5, 4, {0, 30}, 0xC9C7BA},
        {"5 disabled: frame corner", system5, s5, 4, {104, 56}, 0xC9C7BA},
        {"5 disabled: corner pixel", system5, s5, 4, {1, 1}, 0xD8D5C7},
        // Style 5, custom colours.
        {"5 custom: top outline", blue5, s5, 1, {2, 0}, 0x000070},
        {"5 custom: top outline end", blue5, s5, 1, {102, 0}, 0x000070},
        {"5 custom: right line's top end", blue5, s5, 1, {104, 0}, 0x000070},
        {"5 custom: softened corner", blue5, s5, 1, {1, 0}, 0x006BDB},
        {"5 custom: row 1", blue5, s5, 1, {2, 1}, 0x0F85F5},
        {"standard hot: row 1", standard, s5, 2, {2, 1}, 0xD5D5D5},
        {"standard hot: row 2", standard, s5, 2, {102, 2}, 0xC5C5C5},
        {"standard hot: row H-3", standard, s5, 2, {50, 54}, 0x909090},
        {"standard hot: row H-2", standard, s5, 2, {50, 55}, 0x808080},
        {"standard normal: row 1", standard, s5, 1, {2, 1}, 0x454545},
        {"standard normal: row 2 from column 1", standard, s5, 1, {1, 2}, 0x424242},
        {"standard normal: row 2 to column W-2", standard, s5, 1, {103, 2}, 0x424242},
        {"standard normal: row H-3", standard, s5, 1, {50, 54}, 0x282828},
        {"standard normal: row H-2", standard, s5, 1, {50, 55}, 0x1B1B1B},
        {"standard normal: outline", standard, s5, 1, {50, 56}, 0x000000},
        {"standard focus without ShowFocus: no mark", standardFocus, s5, 1, {50, 1}, 0x454545},
        {"standard focus with ShowFocus: system highlight", standardShowFocus, s5, 1, {50, 1}, 0x5F79BF},
        {"standard pressed: corner (0, 0) kept", standard, s5, 3, {0, 0}, kUntouched},
        {"standard pressed: corner (W-1, 0) kept", standard, s5, 3, {104, 0}, kUntouched},
        {"standard pressed: corner (0, H-1) kept", standard, s5, 3, {0, 56}, kUntouched},
        {"standard pressed: corner (W-1, H-1) kept", standard, s5, 3, {104, 56}, kUntouched},
        {"standard pressed: outline", standard, s5, 3, {1, 0}, 0x000000},
        {"standard pressed: inner corner", standard, s5, 3, {1, 1}, 0x000000},
        {"standard pressed: top of face", standard, s5, 3, {50, 1}, 0x1B1B1B},
        {"standard disabled: face", standard, s5, 4, {50, 30}, 0x404040},
        {"standard disabled: frame", standard, s5, 4, {0, 30}, 0x000000},
        {"standard disabled: corner pixel", standard, s5, 4, {1, 1}, 0x0B0B0B},
        // Style 7, system colours, H = 23, normal with the focus.
        {"7 face, middle row", system7Focus, s7, 1, {40, 11}, 0xDCD8D0},
        {"7 face, row 3", system7Focus, s7, 1, {40, 3}, 0xE8E4DC},
        {"7 frame", system7Focus, s7, 1, {40, 0}, 0x7C7870},
        {"7 frame, right column top", system7Focus, s7, 1, {79, 0}, 0x7C7870},
        {"7 corner softening", system7Focus, s7, 1, {1, 0}, 0xBFBBB3},
        {"7 band, row 1", system7Focus, s7, 1, {40, 1}, 0x1F397F},
        {"7 band, row 2", system7Focus, s7, 1, {1, 2}, 0x1F397F},
        {"7 band, row H-3", system7Focus, s7, 1, {40, 20}, 0x051F65},
        {"7 band, row H-2 (red clamped)", system7Focus, s7, 1, {40, 21}, 0x000F55},
        {"7 without focus: inner line", FaceSetup{7}, s7, 1, {40, 1}, 0xE9E5DD},
        {"7 disabled: no band, light corners", system7Focus, s7, 4, {1, 0}, 0xD9D5CD},
        {"7 pressed: dark inner line", system7Focus, s7, 3, {40, 1}, 0xBFBBB3},
        {"7 pressed: background kept", system7Focus, s7, 3, {0, 0}, kUntouched},
        {"7 hot custom: face from BackColor", FaceSetup{7, true, 0x404040, 0x808080}, s7, 2, {40, 11}, 0x585858},
        // Style 8 and Style 9.
        {"8 normal: fill", system8, s89, 1, {0, 0}, 0xD4D0C8},
        {"8 normal: frame", system8, s89, 1, {40, 0}, 0xA4A098},
        {"8 normal: shadow", system8, s89, 1, {40, 29}, 0xB9B5AD},
        {"8 focus: darker frame", system8Focus, s89, 1, {40, 0}, 0x747068},
        {"8 focus: shadow follows", system8Focus, s89, 1, {40, 29}, 0x89857D},
        {"8 pressed with focus: frame not darker", system8Focus, s89, 3, {40, 0}, 0xA4A098},
        {"8 hot: fill", system8, s89, 2, {0, 0}, 0xE3DFD7},
        {"8 disabled: the hot fill", system8, s89, 4, {0, 0}, 0xE3DFD7},
        {"8 pressed custom: fill", green8, s89, 3, {0, 0}, 0x4060A0},
        {"8 pressed custom: bottom bevel", green8, s89, 3, {40, 27}, 0xA0C0FF},
        {"8 pressed custom: top of face", green8, s89, 3, {40, 2}, 0x315191},
        {"9 normal: top rim", system9, s89, 1, {40, 0}, 0xF5F1E9},
        {"9 normal: middle of row 1", system9, s89, 1, {40, 1}, 0xC5C1B9},
        {"9 normal: glint", system9, s89, 1, {6, 3}, 0xFFFFFF},
        {"9 normal: bottom rim", system9, s89, 1, {40, 28}, 0x454139},
        {"9 hot: base", system9, s89, 2, {40, 1}, 0xD5D1C9},
        {"9 pressed: base", system9, s89, 3, {40, 1}, 0xECE8E0},
        {"9 disabled: base", system9, s89, 4, {40, 1}, 0xE3DFD7},
        // Style 10, 57 x 41.
        {"10 normal: column 0", glossy, s10, 1, {0, 20}, 0xF7F7F7},
        {"10 normal: column 3", glossy, s10, 1, {3, 20}, 0xC3C3C3},
        {"10 normal: column W-1", glossy, s10, 1, {56, 20}, 0xF6F6F6},
        {"10 normal: row 0", glossy, s10, 1, {28, 0}, 0x6A6967},
        {"10 normal: row 11", glossy, s10, 1, {28, 11}, 0xE9EBE8},
        {"10 normal: row H-11", glossy, s10, 1, {28, 30}, 0xE9EBE8},
        {"10 normal: centre", glossy, s10, 1, {28, 20}, 0xE8E7EA},
        {"10 normal: centre's first pixel", glossy, s10, 1, {18, 12}, 0xE8E7EA},
        {"10 normal: centre's last pixel", glossy, s10, 1, {39, 29}, 0xE8E7EA},
        {"10 normal: shadow row", glossy, s10, 1, {28, 40}, 0xC5C5C5},
        {"10 normal: outside the outline", glossy, s10, 1, {0, 0}, kUntouched},
        {"10 normal: a pixel left undrawn", glossy, s10, 1, {9, 36}, kUntouched},
        {"10 hot: column 3", glossy, s10, 2, {3, 20}, 0x145FBD},
        {"10 hot: row 0", glossy, s10, 2, {28, 0}, 0x080645},
        {"10 hot: centre", glossy, s10, 2, {28, 20}, 0x6AA6E2},
        {"10 hot: row 11", glossy, s10, 2, {28, 11}, 0x76ACE6},
        {"10 hot: column 0", glossy, s10, 2, {0, 20}, 0xF7F7F7},
        {"10 hot: shadow row", glossy, s10, 2, {28, 40}, 0xC5C5C5},
        {"10 pressed: column 3", glossy, s10, 3, {3, 20}, 0x1D5AA6},
        {"10 pressed: row 0", glossy, s10, 3, {28, 0}, 0x0A093C},
        {"10 pressed: centre", glossy, s10, 3, {28, 20}, 0x6A9BCC},
        {"10 pressed: row 11", glossy, s10, 3, {28, 11}, 0x75A1D0},
        {"10 pressed: column 0", glossy, s10, 3, {0, 20}, 0xF7F7F7},
        {"10 pressed: shadow row", glossy, s10, 3, {28, 40}, 0xC5C5C5},
        {"10 normal with focus: hot image", glossyFocus, s10, 1, {3, 20}, 0x145FBD},
        {"10 disabled: normal image", glossy, s10, 4, {3, 20}, 0xC3C3C3},
        {"10 disabled with focus: hot image", glossyFocus, s10, 4, {3, 20}, 0x145FBD},
        {"10 other state: pressed image", glossy, s10, 7, {3, 20}, 0x1D5AA6},
        {"10 custom colours change nothing", FaceSetup{10, true, 0x404040, 0x808080}, s10, 2, {28, 20}, 0x6AA6E2},
        {"10 at 35 x 23: column 17 is the row bands", glossy, QSize(35, 23), 1, {17, 12}, 0xE9EBE8},
        {"10 at 35 x 23: right band", glossy, QSize(35, 23), 1, {18, 12}, 0xE8E7EA},
    };
    // r.name becomes the row tag. The fields are streamed in the same order as the columns above.
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.setup << r.size << r.state << r.at << r.expected;
}

void tst_vaVavodeStyles::knownPixels()
{
    QFETCH(FaceSetup, setup);
    QFETCH(QSize, size);
    QFETCH(int, state);
    QFETCH(QPoint, at);
    QFETCH(qint64, expected);
    // Each row builds its own button through paintedFace, so no row depends on another.
    const QImage img = paintedFace(setup, size, state);
    // For kUntouched rows the wanted value is the marker. The check then means that the painter
    // left that pixel as it was filled.
    const quint32 want = expected == kUntouched ? RgbHex(kMarker) : RgbHex(quint32(expected));
    const quint32 got = GetPixel(img, at.x(), at.y());
    // On a mismatch both values are printed as six zero-padded hex digits, in the same RRGGBB form
    // as the table.
    QVERIFY2(got == want, qPrintable(QStringLiteral("got %1, want %2")
                                         .arg(RgbHex(got), 6, 16, QLatin1Char('0'))
                                         .arg(RgbHex(want), 6, 16, QLatin1Char('0'))));
}

// The bands continue the corner blocks without a seam, and the blocks stay
// within their extents, inside the outline.
void tst_vaVavodeStyles::glossyBandsJoinTheCorners()
{
    // Pairs each glossy image with how many rows its top and its bottom corner blocks may reach.
    struct Case {
        const GlossyImage *image;
        int topRows, bottomRows;
    };
    // The normal image allows 13 top rows and 10 bottom rows. The hot and down images allow 11 and
    // 12.
    const Case cases[] = {{&GlossyNormalImage(), 13, 10}, {&GlossyHotImage(), 11, 12}, {&GlossyDownImage(), 11, 12}};
    // Pixels left out at the outer end of rows 0..7 (top) and of rows
    // H-1..H-7 (bottom), left and right.
    const int topLeftOut[] = {6, 5, 3, 3, 2, 1, 1, 1};
    // The top tables have 8 entries and the bottom tables 7. These counts match the outRows values
    // passed to check below.
    const int topRightOut[] = {7, 5, 4, 3, 2, 1, 1, 1};
    const int bottomLeftOut[] = {5, 3, 2, 2, 1, 1, 0};
    const int bottomRightOut[] = {5, 4, 3, 2, 1, 1, 1};
    for (const Case &c : cases) {
        const GlossyImage &g = *c.image;
        // Returns the colour of the first pixel at that offset in the block, or kUntouched if the
        // block has none there.
        auto find = [](const std::vector<GlossyPixel> &block, int dx, int dy) -> qint64 {
            for (const GlossyPixel &p : block)
                if (p.dx == dx && p.dy == dy)
                    return p.colour;
            return kUntouched;
        };
        // Row 10 of the top-left block, columns 0 to 17, must equal leftColumns. The top-right
        // block's row 10 spans only columns 0 to 16, matched against rightColumns.
        for (int x = 0; x < 18; ++x)
            QCOMPARE(find(g.topLeft, x, 10), qint64(g.leftColumns[size_t(x)]));
        for (int i = 0; i < 17; ++i)
            QCOMPARE(find(g.topRight, i, 10), qint64(g.rightColumns[size_t(i)]));
        // Column 17 of the top-left block and column 0 of the top-right block hold the same
        // topRows colours for rows 0 to 10. Both corners thus meet the horizontal band with the
        // same colour.
        for (int y = 0; y <= 10; ++y) {
            QCOMPARE(find(g.topLeft, 17, y), qint64(g.topRows[size_t(y)]));
            QCOMPARE(find(g.topRight, 0, y), qint64(g.topRows[size_t(y)]));
        }
        // In the bottom blocks, dy counts up from the bottom edge starting at 1, so the band index
        // is reversed. k = 1 reads bottomRows[10] and k = 10 reads bottomRows[1].
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(find(g.bottomLeft, 17, k), qint64(g.bottomRows[size_t(11 - k)]));
            // The normal image leaves (W-17, H-6) undrawn.
            const bool leftOut = &g == &GlossyNormalImage() && k == 6;
            // Only the normal image's bottom-right block at k = 6 is expected to be missing. Every
            // other offset must carry the band colour.
            QCOMPARE(find(g.bottomRight, 0, k), leftOut ? kUntouched : qint64(g.bottomRows[size_t(11 - k)]));
        }
        // Extents, outline and drawing order (top to bottom, left to right).
        auto check = [&](const std::vector<GlossyPixel> &block, bool bottom, bool right, const int *leftOut,
                         int outRows, int rows) {
            // -1000 lies below any row value, so the first pixel always passes the order check.
            int lastRow = -1000, lastX = -1;
            for (const GlossyPixel &p : block) {
                // v and u measure from the block's outer corner. A bottom block's dy of 1 is outer
                // row 0. A right block's dx of 16 is outer column 0.
                const int v = bottom ? p.dy - 1 : p.dy; // rows from the outer edge
                const int u = right ? 16 - p.dx : p.dx; // columns from the outer edge
                // Left blocks are 18 columns wide (0 to 17) and right blocks 17 (0 to 16), which
                // matches the band checks above.
                QVERIFY(p.dx >= 0 && p.dx <= (right ? 16 : 17));
                QVERIFY(v >= 0 && v < rows);
                // In the first outRows rows, the first leftOut[v] pixels from the outer end must
                // be absent. For top-left row 0, leftOut is 6, so dx must be at least 6. For
                // top-right row 0, 16 - dx >= 7 means dx must be at most 9.
                if (v < outRows)
                    QVERIFY2(u >= leftOut[v], qPrintable(QStringLiteral("pixel outside the outline")));
                // Negating dy for bottom blocks makes rows farther from the bottom edge come
                // first, so the required order reads top to bottom for every block.
                const int row = bottom ? -p.dy : p.dy;
                // The comparison is strict, so two pixels with the same offset also fail.
                QVERIFY(row > lastRow || (row == lastRow && p.dx > lastX));
                lastRow = row;
                lastX = p.dx;
            }
        };
        check(g.topLeft, false, false, topLeftOut, 8, c.topRows);
        check(g.topRight, false, true, topRightOut, 8, c.topRows);
        check(g.bottomLeft, true, false, bottomLeftOut, 7, c.bottomRows);
        check(g.bottomRight, true, true, bottomRightOut, 7, c.bottomRows);
    }
}

// --- Refresh reaches each painter ------------------------------------------------------

void tst_vaVavodeStyles::refreshReachesThePainter_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("standardLook");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected"); // RRGGBB
    // The expected IconMargin per style in these rows: 5 for styles 5 and 7, 4 for style 8, and 7
    // for styles 9 and 10.
    QTest::addColumn<int>("iconMargin");
    // Buttons 105 x 57 brought into their state by pointer, mouse or Enabled.
    QTest::newRow("5 system hot") << 5 << false << 2 << QPoint(50, 1) << 0xFFF0CFu << 5;
    QTest::newRow("5 system pressed") << 5 << false << 3 << QPoint(50, 1) << 0xD1CCC1u << 5;
    QTest::newRow("5 system disabled") << 5 << false << 4 << QPoint(50, 30) << 0xF5F4EAu << 5;
    QTest::newRow("5 standard normal") << 5 << true << 1 << QPoint(50, 55) << 0x1B1B1Bu << 5;
    QTest::newRow("5 standard hot") << 5 << true << 2 << QPoint(50, 1) << 0xD5D5D5u << 5;
    // knownPixels shows PaintFace leaving this corner untouched for the standard pressed face. On
    // the control's own surface it reads 0x404040, the BackColor that applyStandardLook sets.
    QTest::newRow("5 standard pressed: corner keeps the back colour")
        << 5 << true << 3 << QPoint(0, 0) << 0x404040u << 5;
    QTest::newRow("5 standard disabled") << 5 << true << 4 << QPoint(50, 30) << 0x404040u << 5;
    QTest::newRow("7 hot band") << 7 << false << 2 << QPoint(50, 1) << 0x1F397Fu << 5;
    QTest::newRow("8 hot fill") << 8 << false << 2 << QPoint(0, 0) << 0xE3DFD7u << 4;
    QTest::newRow("9 pressed base") << 9 << false << 3 << QPoint(50, 1) << 0xECE8E0u << 7;
    QTest::newRow("10 hot centre") << 10 << false << 2 << QPoint(50, 20) << 0x6AA6E2u << 7;
    // knownPixels shows style 10 leaving (0, 0) untouched. Here the surface reads 0xD4D0C8, the
    // value the style 5 row names as button face.
    QTest::newRow("10 disabled: button face outside the outline")
        << 10 << false << 4 << QPoint(0, 0) << 0xD4D0C8u << 7;
}

void tst_vaVavodeStyles::refreshReachesThePainter()
{
    QFETCH(int, style);
    QFETCH(bool, standardLook);
    QFETCH(int, state);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);
    QFETCH(int, iconMargin);
    vaVavode b;
    b.resize(105, 57);
    // An empty caption, so no text is laid over the sampled pixels.
    b.setCaption(QString());
    b.setStyle(style);
    if (standardLook)
        applyStandardLook(b);
    reachState(b, state);
    // The state is checked first, so a failure in reachState shows up before any pixel comparison.
    QCOMPARE(b.ButtonState(), state);
    // No Refresh is called. The setters and events alone must leave the surface showing the new
    // state.
    QCOMPARE(GetPixel(b.surface(), at.x(), at.y()), RgbHex(expected));
    QCOMPARE(b.IconMargin(), iconMargin);
}

// From the control's smallest size up to 400 x 100, every style paints every
// state, with and without custom colours and focus, and the surface keeps the
// control's size.
void tst_vaVavodeStyles::everySizeAndState()
{
    // 20 x 20 is the control's smallest size. 35 x 23 and 57 x 41 are the sizes the style 10 pixel
    // rows use.
    const QSize sizes[] = {{20, 20}, {21, 23}, {35, 23}, {57, 41}, {120, 33}, {400, 100}};
    for (int style : {5, 7, 8, 9, 10}) {
        for (const QSize &size : sizes) {
            // Bit 0 of variant adds the standard look and bit 1 adds ShowFocus with focus, giving
            // four combinations per style, size and state.
            for (int variant = 0; variant < 4; ++variant) {
                for (int state = 1; state <= 4; ++state) {
                    vaVavode b;
                    b.resize(size);
                    b.setStyle(style);
                    if (variant & 1) {
                        applyStandardLook(b);
                        // applyStandardLook always leaves style 5, so the style under test is set
                        // again.
                        b.setStyle(style);
                    }
                    if (variant & 2) {
                        b.setShowFocus(true);
                        giveFocus(b);
                    }
                    reachState(b, state);
                    QCOMPARE(b.ButtonState(), state);
                    // The surface must keep the control's size in every state and variant.
                    QCOMPARE(b.surface().size(), size);
                    // A face, not a plain fill.
                    const QImage &img = b.surface();
                    // Scans until some pixel differs from pixel (0, 0). A surface of one uniform
                    // colour fails the check.
                    bool varied = false;
                    for (int y = 0; y < img.height() && !varied; ++y)
                        for (int x = 0; x < img.width() && !varied; ++x)
                            varied = img.pixel(x, y) != img.pixel(0, 0);
                    QVERIFY(varied);
                }
            }
        }
    }
}

// Painters called directly on images of any size, down to 1 x 1 pixel: the
// image is painted in place and nothing around it is touched.
void tst_vaVavodeStyles::paintersStayInsideAnyImage()
{
    // Includes 1 x 1 and single-row or single-column strips, plus 34 x 22 to 36 x 24 around the 35
    // x 23 size used elsewhere.
    const QSize sizes[] = {{1, 1}, {1, 30}, {30, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 5}, {6, 9},
                           {9, 9}, {12, 16}, {16, 13}, {20, 20}, {34, 22}, {35, 23}, {36, 24}};
    // The rim is 40 pixels wide on every side of the painted image.
    const int guard = 40;
    // The rim colour differs from the magenta the inner image is filled with, so a write into the
    // rim stands out.
    const QRgb guardColour = qRgb(1, 2, 3);
    for (int style : {5, 7, 8, 9, 10}) {
        for (int variant = 0; variant < 4; ++variant) {
            vaVavode b;
            // A non-empty caption, so the deferred caption layout described below has text to
            // place.
            b.setCaption(QStringLiteral("Oui"));
            b.setStyle(style);
            if (variant & 1) {
                applyStandardLook(b);
                b.setStyle(style);
            }
            if (variant & 2) {
                b.setShowFocus(true);
                giveFocus(b);
            }
            // The state and surface are recorded before any direct painting, for the comparisons
            // at the end of the loop.
            const int stateBefore = b.ButtonState();
            b.Refresh();
            const QImage surfaceBefore = b.surface();
            // Drawn again and not looked at yet: its caption is laid when the
            // surface is next read, after the faces painted elsewhere below.
            b.Refresh();
            for (const QSize &size : sizes) {
                // States 0 and 5 lie outside the four usual states. Every painter must still stay
                // within the image for them.
                for (int state = 0; state <= 5; ++state) {
                    // The image lies inside a larger buffer whose rim would
                    // catch any write outside it.
                    QImage outer(size.width() + 2 * guard, size.height() + 2 * guard, QImage::Format_RGB32);
                    outer.fill(guardColour);
                    // inner shares outer's memory. It starts at row guard and at byte guard * 4 (4
                    // bytes per RGB32 pixel), with outer's stride, so any write past inner's edges
                    // lands in the rim.
                    QImage inner(outer.scanLine(guard) + guard * 4, size.width(), size.height(),
                                 outer.bytesPerLine(), QImage::Format_RGB32);
                    inner.fill(qRgb(255, 0, 255));
                    // PaintFace must draw into the given buffer. If it detached or replaced the
                    // image, constBits would return a different pointer.
                    const uchar *bits = inner.constBits();
                    b.PaintFace(inner, state);
                    QCOMPARE(inner.constBits(), bits); // painted in place
                    QCOMPARE(inner.size(), size);
                    // Scans the whole outer buffer. A rim pixel that lost the guard colour fails
                    // the test, reported at coordinates relative to inner's origin, which may be
                    // negative.
                    for (int y = 0; y < outer.height(); ++y)
                        for (int x = 0; x < outer.width(); ++x) {
                            const bool inside = x >= guard && x < guard + size.width() && y >= guard
                                                && y < guard + size.height();
                            if (!inside && outer.pixel(x, y) != guardColour)
                                QFAIL(qPrintable(QStringLiteral("style %1 state %2 at %3x%4 wrote (%5, %6)")
                                                     .arg(style)
                                                     .arg(state)
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(x - guard)
                                                     .arg(y - guard)));
                        }
                }
            }
            // The control itself is left as it was.
            QCOMPARE(b.ButtonState(), stateBefore);
            // The surface read after the second Refresh must match the copy taken after the first,
            // even though faces were painted directly in between.
            QCOMPARE(b.surface(), surfaceBefore);
            QCOMPARE(b.Style(), style);
        }
    }
}

// --- Galleries ------------------------------------------------------------------------------

// One sheet per style: the four states in system colours, with the focus, in
// the standard look and in another custom colour; then the sizes.
void tst_vaVavodeStyles::galleries()
{
    // Tile and label sizes for the four-variant grid. labelW leaves room for the row labels on the
    // left.
    const int tileW = 110, tileH = 36, pad = 8, labelW = 150;
    const QString variants[] = {QStringLiteral("Couleurs syst\u00e8me"), QStringLiteral("Avec le focus"),
                                QStringLiteral("Aspect standard"), QStringLiteral("Couleur 0A80F0")};
    const QSize sizes[] = {{20, 20}, {35, 23}, {81, 25}, {145, 57}, {400, 100}};
    for (int style : {5, 7, 8, 9, 10}) {
        // Sums the width of the sizes row: a pad before each size plus a pad at the end.
        int sizesW = pad;
        for (const QSize &size : sizes)
            sizesW += size.width() + pad;
        // The width is the larger of the grid and the sizes row. With these numbers the grid is
        // 150 + 4 * 118 + 8 = 630, and the sizes row is 8 + 28 + 43 + 89 + 153 + 408 = 729, so 729
        // wins. The extra 100 in the height fits the tallest size.
        QImage sheet(std::max(labelW + 4 * (tileW + pad) + pad, sizesW), pad + 4 * (tileH + pad) + 100 + pad,
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 233, 216).rgb());
        QPainter p(&sheet);
        for (int row = 0; row < 4; ++row) {
            p.setPen(Qt::black);
            p.drawText(QRect(pad, pad + row * (tileH + pad), labelW - pad, tileH), Qt::AlignVCenter,
                       variants[row]);
            for (int state = 1; state <= 4; ++state) {
                vaVavode b;
                b.resize(tileW, tileH);
                b.setStyle(style);
                b.setCaption(stateName(state));
                // Row 0 leaves the button in system colours. Rows 1 to 3 add focus, the standard
                // look, or blue custom colours.
                if (row == 1) {
                    b.setShowFocus(true);
                    giveFocus(b);
                } else if (row == 2) {
                    applyStandardLook(b);
                    b.setStyle(style);
                } else if (row == 3) {
                    b.setBackColor(RgbHex(0x0A80F0));
                    b.setHighlightColor(RgbHex(0xF0A030));
                    b.setFontColor(0xFFFFFF);
                    b.setFontHighlightColor(0x000000);
                    b.setUseCustomColors(true);
                }
                reachState(b, state);
                QCOMPARE(b.ButtonState(), state);
                // For example, state 3 in row 2 lands at x = 150 + 2 * 118 = 386 and y = 8 + 2 *
                // 44 = 96.
                const QPoint at(labelW + (state - 1) * (tileW + pad), pad + row * (tileH + pad));
                p.drawImage(at, visibleSurface(b));
            }
        }
        int x = pad;
        const int y = pad + 4 * (tileH + pad);
        for (const QSize &size : sizes) {
            vaVavode b;
            b.resize(size);
            b.setStyle(style);
            // Only sizes at least 80 wide get a caption, so 20 x 20 and 35 x 23 stay blank.
            b.setCaption(size.width() >= 80 ? QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())
                                            : QString());
            // Every tile in the sizes row is shown in the hot state.
            sendEnterStyled(&b);
            p.drawImage(x, y, visibleSurface(b));
            x += size.width() + pad;
        }
        p.end();
        testsupport::saveOutputImage(sheet, QStringLiteral("button-style%1.png").arg(style));
    }
}

// Every style side by side, in its four states.
void tst_vaVavodeStyles::gallery()
{
    const int tileW = 96, tileH = 30, pad = 6, labelW = 70;
    // 11 rows, one for each style from 0 to 10.
    QImage sheet(labelW + 4 * (tileW + pad) + pad, pad + 11 * (tileH + pad), QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216).rgb());
    QPainter p(&sheet);
    // This sheet covers styles 0 to 4 and 6 as well, each with setNonThemeStyle(3) applied before
    // the style.
    for (int style = 0; style <= 10; ++style) {
        const int y = pad + style * (tileH + pad);
        p.setPen(Qt::black);
        p.drawText(QRect(pad, y, labelW - pad, tileH), Qt::AlignVCenter, QStringLiteral("Style %1").arg(style));
        for (int state = 1; state <= 4; ++state) {
            vaVavode b;
            b.resize(tileW, tileH);
            b.setNonThemeStyle(3);
            b.setStyle(style);
            b.setCaption(stateName(state));
            reachState(b, state);
            // Unlike galleries, this test does not check ButtonState for each tile.
            p.drawImage(labelW + (state - 1) * (tileW + pad), y, visibleSurface(b));
        }
    }
    p.end();
    testsupport::saveOutputImage(sheet, QStringLiteral("button-gallery.png"));
}

// The standard look on a dark title band: the close and minimise buttons and
// a wider button, in each state.
void tst_vaVavodeStyles::standardLook()
{
    const QColor band(48, 48, 48);
    const int pad = 8;
    // Four columns of 150-wide cells and three rows of 34-tall cells, giving 4 * 158 + 8 = 640 by
    // 3 * 42 + 8 = 134.
    QImage sheet(4 * (150 + pad) + pad, 3 * (34 + pad) + pad, QImage::Format_RGB32);
    sheet.fill(band.rgb());
    QPainter p(&sheet);
    struct Kind {
        QSize size;
        QString caption;
    };
    const Kind kinds[] = {{{24, 22}, QStringLiteral("X")}, {{24, 22}, QStringLiteral("_")},
                          {{150, 30}, QStringLiteral("Enregistrer")}};
    for (int row = 0; row < 3; ++row) {
        for (int state = 1; state <= 4; ++state) {
            vaVavode b;
            b.resize(kinds[row].size);
            b.setCaption(kinds[row].caption);
            applyStandardLook(b);
            reachState(b, state);
            QCOMPARE(b.ButtonState(), state);
            // Caption colours: FontColor normal, FontHighlightColor under the
            // pointer, grey text when disabled.
            const QImage face = visibleSurface(b, band);
            p.drawImage(pad + (state - 1) * (150 + pad), pad + row * (34 + pad), face);
        }
    }
    p.end();
    testsupport::saveOutputImage(sheet, QStringLiteral("button-standard-look.png"));

    // The hot button's caption is drawn in FontHighlightColor over the mark.
    vaVavode b;
    b.resize(150, 30);
    b.setCaption(QStringLiteral("Enregistrer"));
    applyStandardLook(b);
    sendEnterStyled(&b);
    // Counts strongly green pixels: green above 200, red and blue below 160. The font highlight
    // colour 0x80FF80 (128, 255, 128) passes, while the highlight colour 0x808080 fails on green,
    // so the count comes from the caption text.
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 150; ++x) {
            const QColor c(b.surface().pixel(x, y));
            green += c.green() > 200 && c.red() < 160 && c.blue() < 160;
        }
    // More than 10 pixels must pass for the caption to count as drawn in the highlight colour.
    QVERIFY(green > 10);
}

AMBRELO_TEST_CLASS(tst_vaVavodeStyles)
#include "tst_vaVavodeStyles.moc"
