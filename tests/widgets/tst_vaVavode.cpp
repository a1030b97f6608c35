// The themed button: persistence, states and events, painting by style,
// hot tracking, tooltip window and about panel.
#include "TestSupport.h"

#include "widgets/Polices.h"
#include "widgets/vaVavode.h"

#include "platform/SystemColors.h"
#include "platform/WorkQueue.h"
#include "platform/ValueRules.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace widgets;

namespace {

// Colours are packed with red in the low byte, so 0xC8D0D4 has 0xD4 (212) as red. A fresh button's
// BackColor and the plain face pixels in classicFaces are compared against kFace.
const quint32 kFace = 0xC8D0D4;      // RGB(212, 208, 200)
const quint32 kHighlight = 0x6A240A; // RGB(10, 36, 106)
// This is the grey that a disabled caption turns into, and the shadow left behind by the style 4
// hot icon.
const quint32 kGrey = 0x808080;

// Sends the enter event directly to the widget, with the local, window and screen positions all at
// (5, 5). Hot tracking can therefore be tested without a real pointer or a shown window. sendEvent
// is synchronous, so the button's state can be checked on the next line.
void sendEnterButton(QWidget *w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

// A leave event carries no position. Like the enter helper, it reaches the widget before the call
// returns.
void sendLeaveButton(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// On a release the held-buttons set is empty, as it is after a real release. For a press or a
// double click it holds the button. A move sent with Qt::NoButton also gets an empty set. The
// global position comes from mapToGlobal, so a widget that is not shown still gets a consistent
// pair of positions.
void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos = QPoint(5, 5))
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The press and the release use the same point. A point outside the widget, such as (200, 5) on a
// 90-pixel button, lets the tests release off the button.
void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, QPoint pos = QPoint(5, 5))
{
    sendMouse(w, QEvent::MouseButtonPress, button, pos);
    sendMouse(w, QEvent::MouseButtonRelease, button, pos);
}

// Non-character keys are sent with empty text. keysRaiseKeyDownAndKeyPress depends on this to tell
// KeyDown apart from KeyPress.
void sendKey(QWidget *w, QEvent::Type type, int key, const QString &text)
{
    QKeyEvent e(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

// Sends a full press and release of the space bar with its text, so both the down half and the up
// half of the key handling run.
void pressSpace(QWidget *w)
{
    sendKey(w, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    sendKey(w, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
}

// A button as a form loads it from its saved properties.
std::unique_ptr<vaVavode> loadedButton(const platform::PropertyBag &bag, QSize size = QSize(90, 28))
{
    // The name becomes the button's name. The size is set before the properties are read, and
    // Refresh runs last, so the surface is painted with the loaded values at the final size.
    auto b = std::make_unique<vaVavode>(nullptr, QStringLiteral("Bouton1"));
    b->resize(size);
    b->ReadProperties(bag);
    b->Refresh();
    return b;
}

// Bounding box of the pixels in the given colour.
QRect boxOf(const QImage &img, quint32 colour)
{
    // Starts from a null QRect and unites each matching pixel as a 1 x 1 rectangle. With no match
    // the result stays null. Matches at (4, 6) and (19, 21) give QRect(4, 6, 16, 16).
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (GetPixel(img, x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

int countOf(const QImage &img, quint32 colour)
{
    // Each comparison adds 0 or 1, so the result is the exact number of pixels in that colour.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += GetPixel(img, x, y) == colour;
    return n;
}

QPixmap solidIcon(QColor colour, int side = 16)
{
    // The pixmap is filled completely, so every one of its pixels has the one colour. QColor(255,
    // 0, 0) therefore shows up as 0x0000FF in GetPixel's packed form.
    QPixmap p(side, side);
    p.fill(colour);
    return p;
}

} // namespace

// Qt Test calls init before each test function and cleanup after it. Every function therefore gets
// a TestEnvironment of its own, which is destroyed before the next function starts.
class tst_vaVavode : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void newInstanceAndLoadedDefaults();
    void writeLeavesOutDefaults();
    void roundTripThroughText();
    void badStoredValuesFallBack();
    void setOperationsAnnounceAndRelayout();

    void hotTrackingByEnterAndLeave();
    void leftClickRaisesOneClick();
    void rightClickRaisesMouseUp();
    void doubleClickRaisesOneClick();
    void toggleButton();
    void spaceTogglesWhateverButtonWasLast();
    void keysRaiseKeyDownAndKeyPress();
    void disabledSwallowsInput();
    void enabledFollowsQWidgetSetEnabled();

    void captionFlags_data();
    void captionFlags();
    void smallControlIsEnlarged();
    void regionByStyle_data();
    void regionByStyle();
    void classicFaces_data();
    void classicFaces();
    void style6FallsBackForGood();
    void designModePaintsHot();
    void disabledCaptionIsGrey();
    void iconPosition_data();
    void iconPosition();
    void style4HotIconShadow();
    void drawnAhead_data();
    void drawnAhead();

    void tooltipWindow();
    void tooltipTakesOverHostTooltip();
    void aboutPanel();

    void galleries();
    void testWindow();

private:
    // Owned by the fixture. It is created in init and released in cleanup.
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// --- Persistence ---------------------------------------------------------------

void tst_vaVavode::newInstanceAndLoadedDefaults()
{
    // A button built in code takes its name as its Caption. The later checks show the constructor
    // defaults.
    vaVavode fresh(nullptr, QStringLiteral("Bouton7"));
    QCOMPARE(fresh.Style(), 0);
    QCOMPARE(fresh.Caption(), QStringLiteral("Bouton7"));
    QCOMPARE(fresh.NonThemeStyle(), 0);
    QCOMPARE(fresh.ToolTipType(), 0);
    QCOMPARE(fresh.IconSize(), short(16));
    QCOMPARE(fresh.BackColor(), kFace);
    QCOMPARE(fresh.HighlightColor(), kHighlight);
    QCOMPARE(fresh.FontColor(), 0u);
    QCOMPARE(fresh.Font().family(), QStringLiteral("Verdana"));
    QVERIFY(fresh.TrackLeave());
    // A fresh button is already listed in its subclass table, so the index is 0 or more.
    QVERIFY(fresh.SubclassTable().SubclassIndex(&fresh, false) >= 0);
    QCOMPARE(vaVavode::version(), QStringLiteral("3.0"));

    // A saved button without keys loads with the read defaults.
    auto loaded = loadedButton(platform::PropertyBag());
    // These read defaults differ from the constructor's. Style 0 becomes 3, NonThemeStyle 0
    // becomes 5, ToolTipType 0 becomes 1, and the caption is empty instead of the name.
    QCOMPARE(loaded->Style(), 3);
    QCOMPARE(loaded->NonThemeStyle(), 5);
    QCOMPARE(loaded->ToolTipType(), 1);
    QCOMPARE(loaded->Caption(), QString());
    QCOMPARE(loaded->ToolTipBackColor(), platform::GetSysColor(platform::COLOR_INFOBK));
    QCOMPARE(loaded->ToolTipForeColor(), platform::GetSysColor(platform::COLOR_INFOTEXT));
    QCOMPARE(loaded->ButtonState(), int(vaVavode::StateNormal));
}

void tst_vaVavode::writeLeavesOutDefaults()
{
    // The button starts from read defaults, so the first bag shows exactly which keys are written
    // even when their values are unchanged.
    auto b = loadedButton(platform::PropertyBag());
    platform::PropertyBag bag;
    b->WriteProperties(bag);
    // Colours equal to the current system colours are not stored; these
    // keys are always written.
    for (const char *key : {"BackColor", "HighlightColor", "FontColor", "FontHighlightColor", "ttBackColor",
                            "ttForeColor", "Style", "iNonThemeStyle", "Enabled", "Value", "Caption"})
        QVERIFY2(!bag.contains(QLatin1String(key)), key);
    for (const char *key : {"Icon", "Tooltiptitle", "ToolTipIcon", "ToolTipType", "Font"})
        QVERIFY2(bag.contains(QLatin1String(key)), key);

    // Each value is moved away from its default so that the key now has to be written.
    // UseCustomColors is turned on before BackColor is set.
    b->setStyle(5);
    b->setNonThemeStyle(4);
    b->setUseCustomColors(true);
    b->setBackColor(0x404040);
    b->setEnabled(false);
    b->setCaptionAlign(3);
    platform::PropertyBag bag2;
    b->WriteProperties(bag2);
    QCOMPARE(bag2.ReadProperty(QStringLiteral("Style")).toInt(), 5);
    QCOMPARE(bag2.ReadProperty(QStringLiteral("iNonThemeStyle")).toInt(), 4);
    // The key is read with exactly this casing. A lookup spelled any other way would not find it.
    QCOMPARE(bag2.ReadProperty(QStringLiteral("USeCustomColors")).toBool(), true);
    QCOMPARE(bag2.ReadProperty(QStringLiteral("BackColor")).toInt(), 0x404040);
    QCOMPARE(bag2.ReadProperty(QStringLiteral("Enabled")).toBool(), false);
    QCOMPARE(bag2.ReadProperty(QStringLiteral("CaptionAlign")).toInt(), 3);
}

void tst_vaVavode::roundTripThroughText()
{
    // Almost every property is set to a value other than its default, so any property dropped on
    // write or on read shows up as a failed comparison below.
    vaVavode a(nullptr, QStringLiteral("Source"));
    a.setStyle(7);
    a.setCaption(QStringLiteral("  Imprimer"));
    a.setIcon(solidIcon(Qt::red, 8));
    a.setIconAlign(2);
    a.setIconSize(24);
    a.setCaptionAlign(1);
    a.setNonThemeStyle(2);
    a.setShowFocus(true);
    a.setUseCustomColors(true);
    a.setBackColor(0x404040);
    a.setHighlightColor(0x808080);
    a.setFontColor(0xE0E0E0);
    a.setFontHighlightColor(0x80FF80);
    a.setToolTipText(QStringLiteral("Imprimer la jaquette"));
    a.setToolTipTitle(QStringLiteral("Impression"));
    a.setToolTipIcon(1);
    a.setToolTipType(0);
    a.setToolTipBackColor(0x00FFFF);
    a.setToolTipForeColor(0xFF0000);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(11);
    f.setBold(true);
    a.setFont(f);
    a.setButtonType(1);
    a.setValue(true);

    platform::PropertyBag bag;
    a.WriteProperties(bag);
    // The bag is turned into text and parsed back before loading. This covers the text encoding as
    // well as ReadProperties and WriteProperties. The icon comes back at its 8 x 8 size.
    const auto b = loadedButton(platform::PropertyBag::fromText(bag.toText()));
    QCOMPARE(b->Style(), 7);
    QCOMPARE(b->Caption(), QStringLiteral("  Imprimer"));
    QCOMPARE(b->Icon().size(), QSize(8, 8));
    QCOMPARE(b->IconAlign(), 2);
    QCOMPARE(b->IconSize(), short(24));
    QCOMPARE(b->CaptionAlign(), 1);
    QCOMPARE(b->NonThemeStyle(), 2);
    QCOMPARE(b->ShowFocus(), true);
    QCOMPARE(b->UseCustomColors(), true);
    QCOMPARE(b->BackColor(), 0x404040u);
    QCOMPARE(b->HighlightColor(), 0x808080u);
    QCOMPARE(b->FontColor(), 0xE0E0E0u);
    QCOMPARE(b->FontHighlightColor(), 0x80FF80u);
    QCOMPARE(b->ToolTip(), QStringLiteral("Imprimer la jaquette"));
    QCOMPARE(b->ToolTipTitle(), QStringLiteral("Impression"));
    QCOMPARE(b->ToolTipIcon(), 1);
    QCOMPARE(b->ToolTipType(), 0);
    QCOMPARE(b->ToolTipBackColor(), 0x00FFFFu);
    QCOMPARE(b->ToolTipForeColor(), 0xFF0000u);
    QCOMPARE(b->Font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(b->Font().bold(), true);
    QCOMPARE(b->ButtonType(), 1);
    QCOMPARE(b->Value(), true);
}

void tst_vaVavode::badStoredValuesFallBack()
{
    // Each value has the wrong type or range: text for an integer, 1e12 for a short, a fraction
    // for a colour, text for a boolean, and an array for an alignment. Each one falls back to the
    // read default.
    const auto bag = platform::PropertyBag::fromText(QStringLiteral(
        R"({"Style":"abc","IconSize":1e12,"BackColor":1.5,"Enabled":"peut-etre","Font":"???","Icon":"@@@","CaptionAlign":[1]})"));
    const auto b = loadedButton(bag);
    QCOMPARE(b->Style(), 3);
    QCOMPARE(b->IconSize(), short(16));
    QCOMPARE(b->BackColor(), kFace);
    QCOMPARE(b->Enabled(), true);
    QVERIFY(b->Icon().isNull());
    // An array where an alignment is expected reads as 0, centre, and not as the value inside the
    // array.
    QCOMPARE(b->CaptionAlign(), 0);
}

void tst_vaVavode::setOperationsAnnounceAndRelayout()
{
    // A default-constructed button is used, so only the four setters below can have emitted
    // PropertyChanged.
    vaVavode b;
    b.resize(90, 28);
    QSignalSpy spy(&b, &vaVavode::PropertyChanged);
    b.setToolTipTitle(QStringLiteral("x"));
    b.setToolTipIcon(2);
    b.setNonThemeStyle(1);
    b.setUseCustomColors(true);
    // Each setter emits exactly one signal, in call order, carrying the property name. The names
    // use "Tooltip" casing, which differs from the bag keys.
    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("TooltipTitle"));
    QCOMPARE(spy[1][0].toString(), QStringLiteral("TooltipIcon"));
    QCOMPARE(spy[2][0].toString(), QStringLiteral("NonThemeStyle"));
    QCOMPARE(spy[3][0].toString(), QStringLiteral("UseCustomColors"));

    // Layout properties reapply the region; colour properties only repaint.
    b.setStyle(5);
    // Changing the style rebuilds the region at the current 90 x 28 size and applies it as the
    // widget mask as well.
    QCOMPARE(b.RegionHandle(), MakePolygonRegion(90, 28));
    QCOMPARE(b.mask(), MakePolygonRegion(90, 28));
}

// --- States and events ------------------------------------------------------------

void tst_vaVavode::hotTrackingByEnterAndLeave()
{
    // Both spies count signals from the start, so the counts below are totals since construction.
    vaVavode b;
    b.resize(90, 28);
    QSignalSpy enter(&b, &vaVavode::MouseEnter);
    QSignalSpy leave(&b, &vaVavode::MouseLeave);

    sendEnterButton(&b);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateHot));
    QVERIFY(b.MouseInside());
    QCOMPARE(enter.size(), 1);
    // The first entry creates the tip window. tooltipWindow checks what it holds.
    QVERIFY(b.TipWindow() != nullptr);

    // A move while inside changes nothing.
    sendMouse(&b, QEvent::MouseMove, Qt::NoButton);
    sendEnterButton(&b);
    QCOMPARE(enter.size(), 1);

    // Leaving returns to normal, even from the pressed state.
    sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
    // A left press from the hot state goes to pressed. The leave that follows must still bring the
    // state back to normal.
    QCOMPARE(b.ButtonState(), int(vaVavode::StatePressed));
    sendLeaveButton(&b);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateNormal));
    QVERIFY(!b.MouseInside());
    QCOMPARE(leave.size(), 1);

    // A second leave without a new entry raises nothing.
    sendLeaveButton(&b);
    QCOMPARE(leave.size(), 1);
    sendEnterButton(&b);
    // After a leave, a new entry counts again, which brings the total to two.
    QCOMPARE(enter.size(), 2);
}

void tst_vaVavode::leftClickRaisesOneClick()
{
    vaVavode b;
    b.resize(90, 28);
    QSignalSpy clicks(&b, &vaVavode::Click);
    int ups = 0;
    // MouseUp passes its arguments by reference, so the lambda takes references. It only counts
    // how many times the signal arrives.
    connect(&b, &vaVavode::MouseUp, this, [&](short &, short &, float &, float &) { ++ups; });
    sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(b.ButtonState(), int(vaVavode::StatePressed));
    QCOMPARE(clicks.size(), 0);
    sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateHot));
    QCOMPARE(clicks.size(), 1);
    // A left release over the button raises Click but not MouseUp. LastButton records the left
    // button as 1.
    QCOMPARE(ups, 0);
    QCOMPARE(b.LastButton(), 1);

    // Released outside: no click, but the hot state stays.
    sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
    // The release at x 200 falls outside the 90-pixel button. No click is raised, but the state
    // goes back to hot, not normal.
    sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 5));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateHot));
}

void tst_vaVavode::rightClickRaisesMouseUp()
{
    vaVavode b;
    b.resize(90, 28);
    QSignalSpy clicks(&b, &vaVavode::Click);
    short button = 0;
    // The right release raises MouseUp with Button 2 and no Click. LastButton becomes 2.
    connect(&b, &vaVavode::MouseUp, this, [&](short &Button, short &, float &, float &) { button = Button; });
    click(&b, Qt::RightButton);
    QCOMPARE(button, short(2));
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(b.LastButton(), 2);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateNormal)); // a right press does not press
}

void tst_vaVavode::doubleClickRaisesOneClick()
{
    vaVavode b;
    b.resize(90, 28);
    // ButtonType 1 makes the button toggle. The first click sets Value to true.
    b.setButtonType(1);
    QSignalSpy clicks(&b, &vaVavode::Click);
    click(&b);
    // The double-click press and its release add no second Click. Value therefore stays true, and
    // the total number of clicks stays at one.
    sendMouse(&b, QEvent::MouseButtonDblClick, Qt::LeftButton);
    QCOMPARE(b.ButtonState(), int(vaVavode::StatePressed));
    sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(b.Value(), true); // toggled once only
}

void tst_vaVavode::toggleButton()
{
    vaVavode b;
    b.resize(90, 28);
    b.setButtonType(1);
    bool valueAtClick = false;
    // Value is read inside the Click handler, which shows that Value changes before Click is
    // emitted.
    connect(&b, &vaVavode::Click, this, [&] { valueAtClick = b.Value(); });
    sendEnterButton(&b);
    click(&b);
    QCOMPARE(b.Value(), true);
    QVERIFY(valueAtClick); // Value has changed when Click arrives
    // Painted pressed while Value is true, also under the pointer.
    QCOMPARE(b.ButtonState(), int(vaVavode::StatePressed));
    // The second click clears Value, and the button goes back to hot because the pointer is still
    // inside.
    click(&b);
    QCOMPARE(b.Value(), false);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateHot));
}

void tst_vaVavode::spaceTogglesWhateverButtonWasLast()
{
    vaVavode b;
    b.resize(90, 28);
    b.setButtonType(1);
    QSignalSpy clicks(&b, &vaVavode::Click);
    // A right click toggles nothing and raises no Click on a toggle button, but it leaves
    // LastButton at 2.
    click(&b, Qt::RightButton); // last release: right
    sendKey(&b, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    // Space raises Click on the key press itself, before the release arrives.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(b.Value(), true);
    sendKey(&b, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    // After the space release, LastButton is 1 again, the same as after a left click.
    QCOMPARE(b.LastButton(), 1);
    pressSpace(&b);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(b.Value(), false);

    // A push button: space shows pressed while down, hot after release.
    vaVavode push;
    push.resize(90, 28);
    QSignalSpy pushClicks(&push, &vaVavode::Click);
    sendKey(&push, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(pushClicks.size(), 1);
    // On a push button, space also clicks on the press. The button shows pressed while the key is
    // down and hot after the release.
    QCOMPARE(push.ButtonState(), int(vaVavode::StatePressed));
    sendKey(&push, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(push.ButtonState(), int(vaVavode::StateHot));
}

void tst_vaVavode::keysRaiseKeyDownAndKeyPress()
{
    vaVavode b;
    b.resize(90, 28);
    QList<short> downs, presses;
    connect(&b, &vaVavode::KeyDown, this, [&](short &k) { downs << k; });
    connect(&b, &vaVavode::KeyPress, this, [&](short &k) { presses << k; });
    sendKey(&b, QEvent::KeyPress, Qt::Key_Left, QString());
    sendKey(&b, QEvent::KeyPress, Qt::Key_Down, QString());
    sendKey(&b, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    sendKey(&b, QEvent::KeyPress, Qt::Key_F1, QString());
    // Left and Down raise KeyDown with 37 and 40. The "a" key raises only KeyPress with its
    // character. F1 raises neither.
    QCOMPARE(downs, (QList<short>{37, 40}));
    QCOMPARE(presses, (QList<short>{short('a')}));
}

void tst_vaVavode::disabledSwallowsInput()
{
    platform::PropertyBag bag;
    // A bag holding only Enabled = false loads a button that is disabled both in its own property
    // and as a QWidget.
    bag.WriteProperty(QStringLiteral("Enabled"), false, true);
    auto b = loadedButton(bag);
    QSignalSpy clicks(b.get(), &vaVavode::Click);
    QCOMPARE(b->Enabled(), false);
    QVERIFY(!b->isEnabled());
    click(b.get());
    pressSpace(b.get());
    // Neither the mouse nor space gets through. The state stays StateDisabled and not hot or
    // pressed.
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(b->ButtonState(), int(vaVavode::StateDisabled));

    // Re-enabling through the button's setter makes the same click count again.
    b->setEnabled(true);
    click(b.get());
    QCOMPARE(clicks.size(), 1);
}

void tst_vaVavode::enabledFollowsQWidgetSetEnabled()
{
    vaVavode b;
    b.resize(90, 28);
    // The cast calls QWidget's setEnabled and not a same-named member of the button. Enabled() and
    // ButtonState still follow the change.
    static_cast<QWidget &>(b).setEnabled(false);
    QCOMPARE(b.Enabled(), false);
    QCOMPARE(b.ButtonState(), int(vaVavode::StateDisabled));
    static_cast<QWidget &>(b).setEnabled(true);
    QCOMPARE(b.Enabled(), true);
}

// --- Layout and painting -------------------------------------------------------------

void tst_vaVavode::captionFlags_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("flags");
    // Each alignment maps to the flag value given in its row. Value 5 is set after 3 and leaves
    // the earlier top flags, 33, in place.
    QTest::newRow("centre") << 0 << 37;
    QTest::newRow("left") << 1 << 36;
    QTest::newRow("right") << 2 << 38;
    QTest::newRow("top") << 3 << 33;
    QTest::newRow("bottom") << 4 << 41;
    QTest::newRow("out of range keeps the previous") << 5 << 33;
}

void tst_vaVavode::captionFlags()
{
    QFETCH(int, align);
    QFETCH(int, flags);
    vaVavode b;
    b.resize(90, 28);
    // Setting 3 first makes the previous value known, so the out-of-range row can show that it is
    // kept.
    b.setCaptionAlign(3);
    b.setCaptionAlign(align);
    QCOMPARE(b.CaptionFormat(), flags);
    // For 90 x 28 the caption rectangle is inset by 4: left 4, right 90 - 4 = 86, bottom 28 - 4 =
    // 24.
    QCOMPARE(b.CaptionRect().Left, 4);
    QCOMPARE(b.CaptionRect().Right, 86);
    QCOMPARE(b.CaptionRect().Bottom, 24);
}

void tst_vaVavode::smallControlIsEnlarged()
{
    vaVavode b;
    // A width of 10 is below the minimum. Setting the caption runs the resize routine, which
    // widens the button to 20 and keeps the height of 50. The client rectangle and the surface
    // follow.
    b.resize(10, 50);
    b.setCaption(QStringLiteral("x")); // runs the resize routine
    QCOMPARE(b.size(), QSize(20, 50));
    QCOMPARE(b.ClientRect().Right, 20);
    QCOMPARE(b.surface().size(), QSize(20, 50));
}

void tst_vaVavode::regionByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QRegion>("region");
    // Styles 5 and 7 share one polygon, 8 and 9 share the second, 10 is round, and style 3 keeps
    // the full 100 x 30 rectangle.
    QTest::newRow("3 rectangle") << 3 << QRegion(0, 0, 100, 30);
    QTest::newRow("5 polygon") << 5 << MakePolygonRegion(100, 30);
    QTest::newRow("7 polygon") << 7 << MakePolygonRegion(100, 30);
    QTest::newRow("8 polygon 2") << 8 << MakePolygonRegion2(100, 30);
    QTest::newRow("9 polygon 2") << 9 << MakePolygonRegion2(100, 30);
    QTest::newRow("10 round") << 10 << MakeRoundRegion(100, 30);
}

void tst_vaVavode::regionByStyle()
{
    QFETCH(int, style);
    QFETCH(QRegion, region);
    vaVavode b;
    b.resize(100, 30);
    b.setStyle(style);
    QCOMPARE(b.mask(), region);
}

void tst_vaVavode::classicFaces_data()
{
    // State numbers are 1 normal, 2 hot, 3 pressed and 4 disabled, matching what ButtonState
    // returns in classicFaces. The custom rows use 0x404040 as back colour and 0x808080 as
    // highlight.
    const quint32 white = 0xFFFFFF, shadow = 0x808080, dark = 0x404040;
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("state");
    QTest::addColumn<quint32>("topLeft");     // (0, 0)
    QTest::addColumn<quint32>("inner");       // (1, 1)
    QTest::addColumn<quint32>("bottomRight"); // (W-1, H-1)
    QTest::addColumn<quint32>("centre");      // (W/2, 2): face without caption
    QTest::newRow("0 normal") << 0 << false << 1 << kFace << white << dark << kFace;
    QTest::newRow("0 pressed") << 0 << false << 3 << shadow << dark << white << kFace;
    QTest::newRow("0 hot custom") << 0 << true << 2 << kFace << white << dark << 0x808080u;
    QTest::newRow("0 disabled custom") << 0 << true << 4 << kFace << white << dark << 0x808080u;
    QTest::newRow("1 normal") << 1 << false << 1 << white << kFace << shadow << kFace;
    QTest::newRow("1 pressed") << 1 << false << 3 << shadow << kFace << white << kFace;
    QTest::newRow("1 disabled custom") << 1 << true << 4 << 0x404040u << 0x404040u << 0x404040u << 0x404040u;
    QTest::newRow("2 normal") << 2 << false << 1 << kFace << kFace << kFace << kFace;
    QTest::newRow("2 hot") << 2 << false << 2 << white << kFace << shadow << kFace;
    QTest::newRow("2 pressed custom") << 2 << true << 3 << shadow << 0x808080u << white << 0x808080u;
    // Style 3: shadow outline, white inner outline, panel by state.
    QTest::newRow("3 normal") << 3 << false << 1 << shadow << white << white << kFace;
    // On a hot style 3 button, the centre pixel blends the shadow with the face.
    QTest::newRow("3 hot") << 3 << false << 2 << shadow << white << white << BlendColors(shadow, kFace);
    QTest::newRow("3 pressed") << 3 << false << 3 << shadow << white << white << shadow;
    QTest::newRow("3 hot custom") << 3 << true << 2 << shadow << white << white << BlendColors(0x808080, 0x404040);
    // Style 4: tints.
    QTest::newRow("4 normal") << 4 << false << 1 << ShadeColor(kFace, 32) << ShadeColor(kFace, 32)
                              << ShadeColor(kFace, 32) << ShadeColor(kFace, 32);
    QTest::newRow("4 hot") << 4 << false << 2 << kHighlight << ShadeColor(kHighlight, 176) << kHighlight
                           << ShadeColor(kHighlight, 176);
    QTest::newRow("4 pressed") << 4 << false << 3 << kHighlight << ShadeColor(kHighlight, 128) << kHighlight
                               << ShadeColor(kHighlight, 128);
}

void tst_vaVavode::classicFaces()
{
    QFETCH(int, style);
    QFETCH(bool, custom);
    QFETCH(int, state);
    QFETCH(quint32, topLeft);
    QFETCH(quint32, inner);
    QFETCH(quint32, bottomRight);
    QFETCH(quint32, centre);
    vaVavode b;
    b.resize(60, 24);
    // With no caption, the centre pixel at (30, 12) shows only the face.
    b.setCaption(QString());
    b.setStyle(style);
    if (custom) {
        b.setBackColor(0x404040);
        b.setHighlightColor(0x808080);
        // The custom colours are set before UseCustomColors is turned on, so the face is painted
        // with them when it becomes active.
        b.setUseCustomColors(true);
    }
    // The state is reached the same way a user would reach it: by an enter, a left press, or
    // disabling.
    if (state == 2)
        sendEnterButton(&b);
    else if (state == 3)
        sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
    else if (state == 4)
        b.setEnabled(false);
    QCOMPARE(b.ButtonState(), state);
    const QImage &s = b.surface();
    // Pixels are compared as hexadecimal text, so a failure prints readable colour values.
    QCOMPARE(QString::number(GetPixel(s, 0, 0), 16), QString::number(topLeft, 16));
    QCOMPARE(QString::number(GetPixel(s, 1, 1), 16), QString::number(inner, 16));
    QCOMPARE(QString::number(GetPixel(s, 59, 23), 16), QString::number(bottomRight, 16));
    QCOMPARE(QString::number(GetPixel(s, 30, 12), 16), QString::number(centre, 16));
}

void tst_vaVavode::style6FallsBackForGood()
{
    vaVavode b;
    b.resize(60, 24);
    b.setNonThemeStyle(2);
    b.setCaption(QString());
    // Style 6 gives way to NonThemeStyle, so Style reads 2 after this call.
    b.setStyle(6);
    // The first paint shows only the cleared face, then Style becomes 2.
    QCOMPARE(b.Style(), 2);
    vaVavode c;
    c.resize(60, 24);
    c.setCaption(QString());
    c.setNonThemeStyle(1);
    c.setStyle(6); // the resize routine paints once (face only) ...
    QCOMPARE(c.Style(), 1);
    // The first paint after the fallback fills all 60 x 24 = 1440 pixels with the face.
    QCOMPARE(countOf(c.surface(), kFace), 60 * 24);
    c.Refresh(); // ... and the next paint uses NonThemeStyle
    // The next paint uses style 1, whose normal top-left pixel is white, as the "1 normal" row of
    // classicFaces also shows.
    QCOMPARE(GetPixel(c.surface(), 0, 0), 0xFFFFFFu);
}

void tst_vaVavode::designModePaintsHot()
{
    for (int style : {0, 3, 5}) {
        vaVavode b;
        b.resize(60, 24);
        // Turning user mode off puts the button in design mode. Styles 0 and 3 then show hot,
        // while style 5 stays normal.
        b.setAmbientUserMode(false);
        b.setStyle(style);
        QCOMPARE(b.ButtonState(), style == 5 ? int(vaVavode::StateNormal) : int(vaVavode::StateHot));
    }
}

// A face drawn ahead shows what the paint draws itself, whatever changed
// between the two; a change the picture does not show makes the paint draw
// its own.
void tst_vaVavode::drawnAhead_data()
{
    QTest::addColumn<QString>("change");
    // Each row names one change, applied to both buttons after the picture drawn ahead has been
    // started.
    for (const char *change : {"none", "caption", "colour", "font", "hot", "disabled", "style", "resize", "icon"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void tst_vaVavode::drawnAhead()
{
    QFETCH(QString, change);
    // The queue is declared before the buttons, so it is destroyed after them, and after the inner
    // button at the end.
    platform::WorkQueue queue;
    vaVavode ahead, here;
    for (vaVavode *b : {&ahead, &here}) {
        // As the main window's function bar sets its buttons.
        b->resize(118, 49);
        b->setFont(policeVerdanaPixels(11, true));
        b->setBackColor(0x3A3A3A);
        b->setFontColor(0xE0E0E0);
        b->setFontHighlightColor(0xFFFFFF);
        b->setHighlightColor(0x5A5A5A);
        b->setNonThemeStyle(4);
        b->setStyle(5);
        b->setUseCustomColors(true);
        b->setCaption(QStringLiteral("IMPRIMER"));
    }
    // Only this button draws ahead. The other one paints by itself, so the two results can be
    // compared.
    ahead.dessinerEnAvance(queue);
    for (vaVavode *b : {&ahead, &here}) {
        if (change == QLatin1String("caption"))
            b->setCaption(QStringLiteral("ENREGISTRER"));
        else if (change == QLatin1String("colour"))
            b->setFontColor(0x00FFFF);
        else if (change == QLatin1String("font"))
            b->setFont(policeVerdanaPixels(12, true));
        else if (change == QLatin1String("hot"))
            sendEnterButton(b);
        else if (change == QLatin1String("disabled"))
            b->setEnabled(false);
        else if (change == QLatin1String("style"))
            b->setStyle(3);
        else if (change == QLatin1String("resize"))
            b->resize(100, 40);
        else if (change == QLatin1String("icon"))
            b->setIcon(solidIcon(Qt::red, 8));
    }
    // Both the grabbed widget and the internal surface must match, so the picture drawn ahead is
    // the one that actually gets shown.
    const QImage shownAhead = testsupport::grabWidget(&ahead);
    QCOMPARE(shownAhead, testsupport::grabWidget(&here));
    QCOMPARE(ahead.surface(), here.surface());
    if (change == QLatin1String("none")) {
        // The caption is there: the picture taken is no bare face.
        QVERIFY(countOf(ahead.surface(), 0xE0E0E0) > 0);
    }

    // A button that goes while its caption is still drawn waits for it.
    {
        // The scope ends while the drawing may still be queued. The destructor runs while the
        // queue is still alive.
        vaVavode gone;
        gone.resize(118, 49);
        gone.setCaption(QStringLiteral("QUITTER"));
        gone.dessinerEnAvance(queue);
    }
}

void tst_vaVavode::disabledCaptionIsGrey()
{
    vaVavode b;
    b.resize(90, 28);
    b.setStyle(3);
    b.setCaption(QStringLiteral("MMMM"));
    b.setUseCustomColors(true);
    // Blue (0x0000FF here) is a colour no other part of the style 3 face uses, so counting it
    // finds the caption.
    b.setFontColor(0x0000FF);
    QVERIFY(countOf(b.surface(), 0x0000FF) > 0);
    b.setEnabled(false);
    // Once disabled, the custom font colour is gone entirely and the caption is drawn in grey. The
    // surface background stays kFace.
    QCOMPARE(countOf(b.surface(), 0x0000FF), 0);
    QVERIFY(countOf(b.surface(), kGrey) > 0);
    QCOMPARE(b.SurfaceBackColor(), kFace);
}

void tst_vaVavode::iconPosition_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("topLeft");
    // W 61, H 29, s 16: (W - s) / 2 = 22.5 -> 22, (H - s) / 2 = 6.5 -> 6.
    QTest::newRow("centre") << 3 << 0 << 1 << QPoint(22, 6);
    QTest::newRow("left, margin 4") << 3 << 1 << 1 << QPoint(4, 6);
    QTest::newRow("right") << 3 << 2 << 1 << QPoint(61 - 16 - 4, 6);
    QTest::newRow("top") << 3 << 3 << 1 << QPoint(22, 4);
    QTest::newRow("bottom") << 3 << 4 << 1 << QPoint(22, 29 - 16 - 4);
    QTest::newRow("other: origin") << 3 << 5 << 1 << QPoint(0, 0);
    // Pressing moves the left-aligned icon from (4, 6) by one pixel in each direction, to (5, 7).
    QTest::newRow("pressed moves by one") << 3 << 1 << 3 << QPoint(5, 7);
    // Style 5 uses a left margin of 5, and style 10 a top margin of 7, instead of 4.
    QTest::newRow("style 5 margin 5") << 5 << 1 << 1 << QPoint(5, 6);
    QTest::newRow("style 10 margin 7") << 10 << 3 << 1 << QPoint(22, 7);
}

void tst_vaVavode::iconPosition()
{
    QFETCH(int, style);
    QFETCH(int, align);
    QFETCH(int, state);
    QFETCH(QPoint, topLeft);
    vaVavode b;
    b.resize(61, 29);
    b.setCaption(QString());
    b.setStyle(style);
    b.setIconAlign(align);
    // The icon is pure red, which GetPixel reports as 0x0000FF, so boxOf finds exactly the icon.
    b.setIcon(solidIcon(QColor(255, 0, 0)));
    if (state == 3)
        sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(boxOf(b.surface(), 0x0000FF), QRect(topLeft, QSize(16, 16)));
}

void tst_vaVavode::style4HotIconShadow()
{
    vaVavode b;
    b.resize(61, 29);
    b.setCaption(QString());
    b.setStyle(4);
    b.setIcon(solidIcon(QColor(255, 0, 0)));
    // Hot style 4 greys the icon at its centred spot, (22, 6), and draws it again at (20, 4).
    sendEnterButton(&b);
    // The icon's pixels turn grey, then the icon is drawn again lifted by (2, 2).
    QCOMPARE(boxOf(b.surface(), 0x0000FF), QRect(QPoint(20, 4), QSize(16, 16)));
    QCOMPARE(boxOf(b.surface(), kGrey), QRect(QPoint(22, 6), QSize(16, 16)));
    // The blue copy covers (20..35, 4..19). It hides a 14 x 14 part of the grey square at (22..37,
    // 6..21). 256 - 196 = 60 grey pixels stay visible.
    QCOMPARE(countOf(b.surface(), kGrey), 16 * 16 - 14 * 14);
}

// --- Tooltip and about panel -------------------------------------------------------------

void tst_vaVavode::tooltipWindow()
{
    vaVavode b;
    b.resize(90, 28);
    b.setToolTipText(QStringLiteral("Ouvrir"));
    sendEnterButton(&b);
    QVERIFY(b.TipWindow());
    // A button built in code has ToolTipType 0, so its window is not a balloon, and no title or
    // colours are set.
    QVERIFY(!b.TipWindow()->isBalloon()); // new instance: type 0
    QCOMPARE(b.TipWindow()->text(), QStringLiteral("Ouvrir"));
    QVERIFY(!b.TipWindow()->hasTitle());
    QVERIFY(!b.TipWindow()->textColourSet());
    QVERIFY(!b.TipWindow()->backColourSet());

    // Changes show at the next entry, in a new window.
    QPointer<vaVavodeToolTip> first = b.TipWindow();
    b.setToolTipType(1);
    b.setToolTipIcon(2); // an icon without title sends the title message
    // The high bit marks a system colour reference. The tip window receives the resolved colour.
    b.setToolTipBackColor(0x80000000u | platform::COLOR_HIGHLIGHT);
    b.setToolTipForeColor(0x00FFFF);
    b.setToolTipText(QStringLiteral("Fermer"));
    // The open window keeps its old text. The setters only take effect at the next entry.
    QCOMPARE(b.TipWindow()->text(), QStringLiteral("Ouvrir"));
    sendLeaveButton(&b);
    sendEnterButton(&b);
    QVERIFY(first.isNull());
    QVERIFY(b.TipWindow()->isBalloon());
    QCOMPARE(b.TipWindow()->text(), QStringLiteral("Fermer"));
    QVERIFY(b.TipWindow()->hasTitle());
    QCOMPARE(b.TipWindow()->title(), QString());
    QCOMPARE(b.TipWindow()->titleIcon(), 2);
    QCOMPARE(b.TipWindow()->backColour(), kHighlight); // reference translated
    QCOMPARE(b.TipWindow()->textColour(), 0x00FFFFu);

    b.setToolTipTitle(QStringLiteral("Attention"));
    sendLeaveButton(&b);
    sendEnterButton(&b);
    // Shows the window at (10, 10) so that it can be grabbed. The leave afterwards hides it again.
    b.TipWindow()->popUp(QPoint(10, 10));
    QVERIFY(b.TipWindow()->isVisible());
    QImage shot = b.TipWindow()->grab().toImage();
    QVERIFY(!shot.isNull());
    testsupport::saveOutputImage(shot, QStringLiteral("button-tooltip-balloon.png"));
    sendLeaveButton(&b);
    QVERIFY(!b.TipWindow()->isVisible());
}

void tst_vaVavode::tooltipTakesOverHostTooltip()
{
    QWidget host;
    // The host owns the button and deletes it.
    auto *b = new vaVavode(&host);
    b->setToolTip(QStringLiteral("Aide"));
    host.show();
    QCOMPARE(b->ToolTip(), QStringLiteral("Aide"));
    // While the host is shown, the button holds the text in ToolTip and clears QWidget's own
    // tooltip. Hiding the host restores it.
    QCOMPARE(b->toolTip(), QString());
    host.hide();
    QCOMPARE(b->toolTip(), QStringLiteral("Aide"));
}

void tst_vaVavode::aboutPanel()
{
    vaVavode b;
    // The panel exists from construction but stays hidden until About is called.
    QVERIFY(b.AboutPanel());
    QVERIFY(!b.AboutPanel()->isVisible());
    b.About();
    vaVavodeAbout *panel = b.AboutPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isWindow());
    QCOMPARE(panel->windowTitle(), QStringLiteral("About vaVavode 3.0"));
    const QImage raised = panel->render();
    const quint32 face = kFace;
    // At (290, 80) the corner shows the face. Ten pixels to the right, the outline is 0x808080.
    QCOMPARE(GetPixel(raised, 290, 80), face); // corner pixels in the face colour
    QCOMPARE(GetPixel(raised, 300, 80), 0x808080u); // outline
    // Face gradient from lighter (top) to darker (bottom) over 27 rows.
    QCOMPARE(GetPixel(raised, 320, 81), GradientStepColour(OffsetColor(face, 15), OffsetColor(face, -15), 1, 26));
    testsupport::saveOutputImage(raised, QStringLiteral("button-about.png"));

    // A press anywhere draws the box sunken; the click hides the panel.
    sendMouse(panel, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10));
    QVERIFY(panel->closeBoxSunken());
    const QImage sunken = panel->render();
    // The same pixel has a lower packed value once the box is drawn sunken.
    QVERIFY(GetPixel(sunken, 300, 82) < GetPixel(raised, 300, 82));
    sendMouse(panel, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(10, 10));
    QVERIFY(!panel->isVisible());
    // A second About shows the same panel object again.
    b.About();
    QVERIFY(panel->isVisible());
}

// --- Galleries and a test window ------------------------------------------------------------

void tst_vaVavode::galleries()
{
    // The labels are in state order 1 to 4, so states[state - 1] captions each tile.
    const QString states[] = {QStringLiteral("Normal"), QStringLiteral("Survol"), QStringLiteral("Enfonc\u00e9"),
                              QStringLiteral("Gris\u00e9")};
    for (int style : {0, 1, 2, 3, 4, 6}) {
        const int tileW = 110, tileH = 36, pad = 8;
        // The sheet is 4 * 118 + 8 = 480 pixels wide and 2 * 44 + 8 = 96 pixels high: one column
        // per state and one row per colour set.
        QImage sheet(4 * (tileW + pad) + pad, 2 * (tileH + pad) + pad, QImage::Format_RGB32);
        sheet.fill(QColor(236, 233, 216).rgb());
        QPainter p(&sheet);
        for (int row = 0; row < 2; ++row) {
            for (int state = 1; state <= 4; ++state) {
                vaVavode b;
                b.resize(tileW, tileH);
                b.setNonThemeStyle(3);
                b.setCaption(states[state - 1]);
                b.setStyle(style);
                if (row == 1) {
                    // The program's own colours for title-band buttons.
                    b.setBackColor(0x404040);
                    b.setHighlightColor(0x808080);
                    b.setFontColor(0xE0E0E0);
                    b.setFontHighlightColor(0x80FF80);
                    b.setUseCustomColors(true);
                }
                if (state == 2)
                    sendEnterButton(&b);
                else if (state == 3)
                    sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton);
                else if (state == 4)
                    b.setEnabled(false);
                QCOMPARE(b.ButtonState(), state);
                // For state 3 in row 1, the tile sits at (8 + 2 * 118, 8 + 44) = (244, 52).
                const QPoint at(pad + (state - 1) * (tileW + pad), pad + row * (tileH + pad));
                // The clip is set to the button's region moved to the tile, so the surface pixels
                // outside a shaped style are not copied onto the sheet.
                p.setClipRegion(b.RegionHandle().translated(at));
                p.drawImage(at, b.surface());
            }
        }
        p.end();
        testsupport::saveOutputImage(sheet, QStringLiteral("button-style%1.png").arg(style));
    }
}

void tst_vaVavode::testWindow()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ambrelo"));
    auto *layout = new QVBoxLayout(&window);
    QList<vaVavode *> buttons;
    // The layout stacks one button per listed style, in this order. That makes buttons[2] style 3
    // and buttons[3] style 4.
    const int styles[] = {0, 2, 3, 4, 5};
    for (int style : styles) {
        auto *b = new vaVavode(&window, QStringLiteral("Bouton%1").arg(style));
        b->setStyle(style);
        b->setCaption(QStringLiteral("Style %1").arg(style));
        b->setMinimumSize(120, 28);
        layout->addWidget(b);
        buttons << b;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Synthetic enter and leave move the hot state from button to button.
    sendEnterButton(buttons[2]);
    QCOMPARE(buttons[2]->ButtonState(), int(vaVavode::StateHot));
    sendLeaveButton(buttons[2]);
    sendEnterButton(buttons[3]);
    // The leave has already returned the style 3 button to normal, and only the button just
    // entered is hot.
    QCOMPARE(buttons[2]->ButtonState(), int(vaVavode::StateNormal));
    QCOMPARE(buttons[3]->ButtonState(), int(vaVavode::StateHot));

    const QImage shot = testsupport::grabWidget(&window);
    QVERIFY(!shot.isNull());
    // What the window shows of the hot Style 4 button is its tinted face.
    const QPoint inside = buttons[3]->mapTo(&window, QPoint(3, 3)) * shot.devicePixelRatio();
    // The pixel should match the inner tint in the "4 hot" row of classicFaces.
    QCOMPARE(QColor(shot.pixel(inside)).rgb(), platform::vb::toQColor(ShadeColor(kHighlight, 176)).rgb());
    testsupport::saveOutputImage(shot, QStringLiteral("button-window.png"));
}

// The macro registers the test class. The moc include supplies the meta-object for the Q_OBJECT
// class declared in this .cpp file.
AMBRELO_TEST_CLASS(tst_vaVavode)
#include "tst_vaVavode.moc"
