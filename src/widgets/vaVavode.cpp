/*
 * Implements a button control that renders its face into an off-screen image (m_Surface) and
 * copies that image to the widget in paintEvent. Property setters store a value, announce it, and
 * then either lay the control out again (layoutChanged: caption rectangle, caption flags, region
 * mask) or only Refresh. Refresh renders without pixels to settle the state a render changes, and
 * paintEvent renders at full size, may adopt a caption drawn ahead on a worker thread, and then
 * lays the pending caption and icon (m_Legende) over the face. Mouse, key and hooked pointer
 * messages move m_ButtonState between normal, hot, pressed and disabled. Properties persist
 * through a PropertyBag, and the constructor round-trips its defaults through one.
 */
#include "vaVavode.h"
#include "InputMasks.h"

#include "vaVavodeAbout.h"
#include "vaVavodeToolTip.h"
#include "Polices.h"
#include "widgets/Journal.h"

#include "platform/OuvrirDocument.h"

#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

using namespace widgets;

namespace {

// Smallest side of the button, in twips; ResizeRoutine enlarges any dimension that is below its
// pixel equivalent.
constexpr int kMinSizeTwips = 300;

// Sets the top bit on the index, the form in which colour properties name a system colour, and
// resolves it through TranslateSysColor.
quint32 sysColour(int index)
{
    return TranslateSysColor(0x80000000u | quint32(index));
}

// Icon positions and sizes are worked out in 64 bits and narrowed here, saturating at the int
// limits.
int clampInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The Icon property is kept as base64 text of the picture's PNG bytes; a null pixmap gives an
// empty string.
QString pixmapToText(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Inverse of pixmapToText. Empty text quietly gives a null pixmap, and text that does not decode
// as a PNG is logged and also leaves the pixmap null, so a bad property never stops a form from
// loading.
QPixmap pixmapFromText(const QString &text, const QString &button)
{
    QPixmap pixmap;
    if (!text.isEmpty() && !pixmap.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG"))
        qCWarning(lcWidgets) << "button" << button << "has an Icon property that is no PNG picture; no icon shown";
    return pixmap;
}

// Font of a newly placed button: Verdana at 8.25 points.
QFont designFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

// The about panel starts as a child of the button; About later detaches it into a window of its
// own.
vaVavode::vaVavode(QWidget *parent, const QString &name)
    : QWidget(parent), m_Subclass(this)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::setFont(designFont());
    m_About = new vaVavodeAbout(this);
    resize(platform::twips::toPixels(1215), platform::twips::toPixels(375));

    // A button as the designer places it, then loaded as a running form loads it.
    InitProperties();
    // Writing the designer defaults to an empty bag and reading them back leaves the control
    // holding exactly what a saved form would restore. For example, Style is written as 0 because
    // it differs from the bag default 3, and it is read back as 0.
    platform::PropertyBag bag;
    WriteProperties(bag);
    ReadProperties(bag);
    // Needed after ReadProperties: it works out the caption rectangle, the caption flags and the
    // region mask that rendering relies on.
    ResizeRoutine();
}

vaVavode::~vaVavode()
{
    // A caption still being drawn ahead is let finish: it uses only its copy.
    if (m_avance.valid())
        m_avance.wait();
    // A failure to release the hooks is only logged, so the rest of the teardown still runs.
    try {
        m_Subclass.SubclassDetach();
    } catch (...) {
        qCWarning(lcWidgets) << "button" << objectName() << "could not release its message hooks";
    }
    if (m_TipWindow)
        delete m_TipWindow.data();
    // Once detached the about panel is a window of its own.
    if (m_About && m_About->parentWidget() != this)
        delete m_About.data();
}

// Appended to the about panel's title.
QString vaVavode::version()
{
    return QStringLiteral("3.0");
}

// --- Persistence ------------------------------------------------------------

void vaVavode::InitProperties()
{
    // Designer defaults for a newly placed button; the caption starts as the object name and the
    // colours as system-colour references.
    m_Style = 0;
    m_Caption = objectName();
    m_IconSize = 16;
    m_Icon = QPixmap();
    m_ShowFocus = false;
    m_UseCustomColors = false;
    m_CaptionFormat = 17;
    m_Enabled = true;
    m_BackColor = sysColour(platform::COLOR_BTNFACE);
    m_HighlightColor = sysColour(platform::COLOR_HIGHLIGHT);
    m_FontColor = sysColour(platform::COLOR_BTNTEXT);
    m_FontHighlightColor = sysColour(platform::COLOR_BTNTEXT);
}

void vaVavode::ReadProperties(const platform::PropertyBag &bag)
{
    // Any pointer state left from before is dropped. Each key falls back to its default when it is
    // absent. The key spellings (including "USeCustomColors", "Tooltiptitle" and "iNonThemeStyle")
    // must match WriteProperties character for character, or the value falls back silently.
    m_ButtonState = StateNormal;
    m_Icon = pixmapFromText(bag.readText(QStringLiteral("Icon")), objectName());
    m_Style = int(bag.readInteger(QStringLiteral("Style"), 3));
    m_Caption = bag.readText(QStringLiteral("Caption"));
    // Limited to the 16-bit range, as setIconSize does.
    m_IconSize = int(bag.readInteger(QStringLiteral("IconSize"), 16, -32768, 32767));
    m_CaptionAlign = int(bag.readInteger(QStringLiteral("CaptionAlign"), 0));
    m_IconAlign = int(bag.readInteger(QStringLiteral("IconAlign"), 0));
    m_NonThemeStyle = int(bag.readInteger(QStringLiteral("iNonThemeStyle"), 5));
    m_Enabled = bag.readBoolean(QStringLiteral("Enabled"), true);
    m_ShowFocus = bag.readBoolean(QStringLiteral("ShowFocus"), false);
    m_UseCustomColors = bag.readBoolean(QStringLiteral("USeCustomColors"), false);
    m_BackColor = bag.readColour(QStringLiteral("BackColor"), sysColour(platform::COLOR_BTNFACE));
    m_HighlightColor = bag.readColour(QStringLiteral("HighlightColor"), sysColour(platform::COLOR_HIGHLIGHT));
    m_FontColor = bag.readColour(QStringLiteral("FontColor"), sysColour(platform::COLOR_BTNTEXT));
    m_FontHighlightColor = bag.readColour(QStringLiteral("FontHighlightColor"), sysColour(platform::COLOR_BTNTEXT));
    // Without a saved text, the host's current tooltip is taken.
    m_ToolTip = bag.readText(QStringLiteral("ToolTipText"), toolTip());
    m_ToolTipTitle = bag.readText(QStringLiteral("Tooltiptitle"));
    m_ToolTipIcon = int(bag.readInteger(QStringLiteral("ToolTipIcon"), 0));
    m_ToolTipType = int(bag.readInteger(QStringLiteral("ToolTipType"), 1));
    m_ToolTipBackColor = bag.readColour(QStringLiteral("ttBackColor"), sysColour(platform::COLOR_INFOBK));
    m_ToolTipForeColor = bag.readColour(QStringLiteral("ttForeColor"), sysColour(platform::COLOR_INFOTEXT));
    // Goes to QWidget::setFont directly, so nothing is announced; the FontChange that follows
    // still triggers Refresh through changeEvent.
    QWidget::setFont(bag.readFont(QStringLiteral("Font"), font()));
    m_ButtonType = int(bag.readInteger(QStringLiteral("ButtonType"), 0));
    m_Value = bag.readBoolean(QStringLiteral("Value"), false);

    // A button loaded disabled takes no clicks and no keys.
    m_syncingEnabled = true;
    QWidget::setEnabled(m_Enabled);
    m_syncingEnabled = false;

    // Pointer tracking is only hooked at run time, never while the button sits in a designer.
    if (m_UserMode)
        StartHotTracking();
}

// Each property is written with the same default that ReadProperties uses.
void vaVavode::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Icon"), pixmapToText(m_Icon));
    bag.WriteProperty(QStringLiteral("Style"), m_Style, 3);
    bag.WriteProperty(QStringLiteral("Caption"), m_Caption, QString());
    bag.WriteProperty(QStringLiteral("IconSize"), m_IconSize, 16);
    bag.WriteProperty(QStringLiteral("IconAlign"), m_IconAlign, 0);
    bag.WriteProperty(QStringLiteral("CaptionAlign"), m_CaptionAlign, 0);
    bag.WriteProperty(QStringLiteral("iNonThemeStyle"), m_NonThemeStyle, 5);
    bag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, true);
    bag.WriteProperty(QStringLiteral("ShowFocus"), m_ShowFocus, false);
    bag.WriteProperty(QStringLiteral("USeCustomColors"), m_UseCustomColors, false);
    // Colours are stored as signed 32-bit values, with the matching system-colour reference as the
    // default.
    auto colour = [&bag](const char *key, quint32 value, int sysIndex) {
        bag.WriteProperty(QString::fromLatin1(key), qint32(value), qint32(sysColour(sysIndex)));
    };
    colour("BackColor", m_BackColor, platform::COLOR_BTNFACE);
    colour("HighlightColor", m_HighlightColor, platform::COLOR_HIGHLIGHT);
    colour("FontColor", m_FontColor, platform::COLOR_BTNTEXT);
    colour("FontHighlightColor", m_FontHighlightColor, platform::COLOR_BTNTEXT);
    bag.WriteProperty(QStringLiteral("ToolTipText"), m_ToolTip, toolTip());
    // The tooltip title, icon and type are written without a default.
    bag.WriteProperty(QStringLiteral("Tooltiptitle"), m_ToolTipTitle);
    bag.WriteProperty(QStringLiteral("ToolTipIcon"), m_ToolTipIcon);
    bag.WriteProperty(QStringLiteral("ToolTipType"), m_ToolTipType);
    colour("ttBackColor", m_ToolTipBackColor, platform::COLOR_INFOBK);
    colour("ttForeColor", m_ToolTipForeColor, platform::COLOR_INFOTEXT);
    // The font is kept as QFont::toString text.
    bag.WriteProperty(QStringLiteral("Font"), font().toString());
    bag.WriteProperty(QStringLiteral("ButtonType"), m_ButtonType, 0);
    bag.WriteProperty(QStringLiteral("Value"), m_Value, false);
}

// --- Hot tracking -------------------------------------------------------------

void vaVavode::StartHotTracking()
{
    // Pointer leave notifications are always available here.
    m_TrackLeave = true;
    m_TrackLeaveUser32 = true;
    if (!m_TrackLeave)
        return;
    // Stops a second ReadProperties on a running control from attaching the hooks twice.
    if (m_Subclass.SubclassIndex(this, false) >= 0)
        return; // already hooked (properties read again)
    // All four messages are handled after the default processing has run.
    m_Subclass.SubclassAttach(this);
    m_Subclass.SubclassAddMsg(this, WM_MOUSEMOVE, MSG_AFTER);
    m_Subclass.SubclassAddMsg(this, WM_MOUSELEAVE, MSG_AFTER);
    m_Subclass.SubclassAddMsg(this, WM_THEMECHANGED, MSG_AFTER);
    m_Subclass.SubclassAddMsg(this, WM_SYSCOLORCHANGE, MSG_AFTER);
}

void vaVavode::RequestMouseLeave(QWidget *window)
{
    if (m_TrackLeave)
        m_Subclass.RequestMouseLeave(window);
}

// Only the first move after entering acts: it requests a single leave notification, shows the hot
// face, emits MouseEnter and builds a fresh tooltip window. Later moves do nothing until a leave
// clears m_MouseInside. A leave always returns the face to normal, even during a press.
void vaVavode::zSubclass_Proc(bool, bool &, qintptr &, QWidget *&lng_hWnd, int &uMsg, qintptr &, qintptr &)
{
    switch (uMsg) {
    case WM_MOUSEMOVE:
        if (!m_MouseInside) {
            m_MouseInside = true;
            RequestMouseLeave(lng_hWnd);
            m_ButtonState = StateHot;
            Refresh();
            emit MouseEnter();
            CreateToolTipWindow();
        }
        break;
    case WM_MOUSELEAVE:
        m_MouseInside = false;
        m_ButtonState = StateNormal;
        Refresh();
        emit MouseLeave();
        break;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        Refresh();
        break;
    default:
        break;
    }
}

// Each time the pointer enters, the previous tooltip window is thrown away and a new one is built
// from the current properties.
void vaVavode::CreateToolTipWindow()
{
    const QString text = m_ToolTip;
    if (m_TipWindow)
        delete m_TipWindow.data();
    int style = vaVavodeToolTip::TTS_ALWAYSTIP | vaVavodeToolTip::TTS_NOPREFIX;
    // The balloon shape is used only for ToolTipType 1; any other value gives a rectangular tip.
    if (m_ToolTipType == 1)
        style |= vaVavodeToolTip::TTS_BALLOON;
    m_TipWindow = new vaVavodeToolTip(this, style);
    m_TipWindow->AddTool(text);
    // A title (with its icon) is set only if a title text or a non-zero icon is given.
    if (!m_ToolTipTitle.isEmpty() || m_ToolTipIcon != 0)
        m_TipWindow->SetTitle(m_ToolTipIcon, m_ToolTipTitle);
    // A colour of 0 is not passed on, and the tip then keeps its own colour.
    if (m_ToolTipForeColor != 0)
        m_TipWindow->SetTipTextColor(TranslateSysColor(m_ToolTipForeColor));
    if (m_ToolTipBackColor != 0)
        m_TipWindow->SetTipBkColor(TranslateSysColor(m_ToolTipBackColor));
}

// --- About ---------------------------------------------------------------------

void vaVavode::About()
{
    // Made again if it has been deleted; otherwise the same panel is shown again.
    if (!m_About)
        m_About = new vaVavodeAbout(this);
    // Detached from the button: a floating window with title bar, sizing
    // border and minimise box, above all other windows.
    m_About->setParent(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                                    | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    m_About->setWindowTitle(QStringLiteral("About vaVavode ") + version());
    m_About->show();
    m_About->raise();
}

// --- Properties ------------------------------------------------------------------

void vaVavode::layoutChanged(const QString &name)
{
    announce(name);
    ResizeRoutine();
    update(); // the paint routine
}

// For properties that only change colours or behaviour: the layout is kept and the face is
// rendered again.
void vaVavode::repaintChanged(const QString &name)
{
    announce(name);
    Refresh();
}

void vaVavode::setStyle(int NewStyle)
{
    m_Style = NewStyle;
    layoutChanged(QStringLiteral("Style"));
}

void vaVavode::setCaption(const QString &NewCaption)
{
    m_Caption = NewCaption;
    layoutChanged(QStringLiteral("Caption"));
}

void vaVavode::setIcon(const QPixmap &NewIcon)
{
    m_Icon = NewIcon;
    layoutChanged(QStringLiteral("Icon"));
}

void vaVavode::setIconAlign(int NewIconAlign)
{
    m_IconAlign = NewIconAlign;
    layoutChanged(QStringLiteral("IconAlign"));
}

// The clamp saturates, so a value such as 40000 is stored as 32767.
void vaVavode::setIconSize(int NewIconSize)
{
    // Held as a 16-bit value.
    m_IconSize = std::clamp(NewIconSize, -32768, 32767);
    layoutChanged(QStringLiteral("IconSize"));
}

void vaVavode::setCaptionAlign(int NewCaptionAlign)
{
    m_CaptionAlign = NewCaptionAlign;
    layoutChanged(QStringLiteral("CaptionAlign"));
}

void vaVavode::setNonThemeStyle(int NewNonThemeStyle)
{
    m_NonThemeStyle = NewNonThemeStyle;
    layoutChanged(QStringLiteral("NonThemeStyle"));
}

// Setting the property drops any hot or pressed state, so that a button enabled again starts out
// normal.
void vaVavode::setEnabled(bool bEnabled)
{
    m_ButtonState = StateNormal;
    m_Enabled = bEnabled;
    Refresh();
    announce(QStringLiteral("Enabled"));
    m_syncingEnabled = true;
    QWidget::setEnabled(bEnabled);
    m_syncingEnabled = false;
}

// Renders the face once more before it answers.
bool vaVavode::Enabled()
{
    Refresh();
    return m_Enabled;
}

void vaVavode::setShowFocus(bool bShowFocus)
{
    m_ShowFocus = bShowFocus;
    repaintChanged(QStringLiteral("ShowFocus"));
}

void vaVavode::setUseCustomColors(bool bUseCustomColors)
{
    m_UseCustomColors = bUseCustomColors;
    repaintChanged(QStringLiteral("UseCustomColors"));
}

void vaVavode::setBackColor(quint32 lBackColor)
{
    m_BackColor = lBackColor;
    repaintChanged(QStringLiteral("BackColor"));
}

void vaVavode::setHighlightColor(quint32 lHighlightColor)
{
    m_HighlightColor = lHighlightColor;
    repaintChanged(QStringLiteral("HighlightColor"));
}

void vaVavode::setFontColor(quint32 lFontColor)
{
    m_FontColor = lFontColor;
    repaintChanged(QStringLiteral("FontColor"));
}

void vaVavode::setFontHighlightColor(quint32 lFontHighlightColor)
{
    m_FontHighlightColor = lFontHighlightColor;
    repaintChanged(QStringLiteral("FontHighlightColor"));
}

void vaVavode::setToolTipText(const QString &sToolTipText)
{
    m_ToolTip = sToolTipText;
    repaintChanged(QStringLiteral("ToolTipText"));
}

void vaVavode::setToolTipTitle(const QString &sTooltipTitle)
{
    m_ToolTipTitle = sTooltipTitle;
    repaintChanged(QStringLiteral("TooltipTitle"));
}

void vaVavode::setToolTipIcon(int lTooltipIcon)
{
    m_ToolTipIcon = lTooltipIcon;
    repaintChanged(QStringLiteral("TooltipIcon"));
}

void vaVavode::setToolTipType(int lToolTipType)
{
    m_ToolTipType = lToolTipType;
    repaintChanged(QStringLiteral("ToolTipType"));
}

void vaVavode::setToolTipBackColor(quint32 lToolTipBackColor)
{
    m_ToolTipBackColor = lToolTipBackColor;
    repaintChanged(QStringLiteral("ToolTipBackColor"));
}

void vaVavode::setToolTipForeColor(quint32 lToolTipForeColor)
{
    m_ToolTipForeColor = lToolTipForeColor;
    repaintChanged(QStringLiteral("ToolTipForeColor"));
}

// When the font actually changes, QWidget::setFont also sends a FontChange, which changeEvent
// answers with a second Refresh.
void vaVavode::setFont(const QFont &newfont)
{
    QWidget::setFont(newfont);
    Refresh();
    announce(QStringLiteral("Font"));
}

void vaVavode::setButtonType(int newType)
{
    m_ButtonType = newType;
    repaintChanged(QStringLiteral("ButtonType"));
}

void vaVavode::setValue(bool NewValue)
{
    m_Value = NewValue;
    repaintChanged(QStringLiteral("Value"));
}

// --- Layout -----------------------------------------------------------------------

int vaVavode::captionFlagsFor(int captionAlign, int previous)
{
    switch (captionAlign) {
    case 0:
        return DT_SINGLELINE | DT_VCENTER | DT_CENTER; // 37
    case 1:
        return DT_SINGLELINE | DT_VCENTER | DT_LEFT; // 36
    case 2:
        return DT_SINGLELINE | DT_VCENTER | DT_RIGHT; // 38
    case 3:
        return DT_SINGLELINE | DT_TOP | DT_CENTER; // 33
    case 4:
        return DT_SINGLELINE | DT_BOTTOM | DT_CENTER; // 41
    default:
        return previous;
    }
}

// The caption rectangle is the client area inset by 4 pixels on every side; an 80 by 24 button,
// for example, gets the box (4, 4)–(76, 20).
void vaVavode::ResizeRoutine()
{
    const int minPixels = platform::twips::toPixels(kMinSizeTwips);
    if (width() < minPixels || height() < minPixels)
        resize(std::max(width(), minPixels), std::max(height(), minPixels));
    const int W = width();
    const int H = height();
    m_ClientRect = WinRect{0, 0, W, H};
    m_CaptionRect = WinRect{4, 4, W - 4, H - 4};
    m_CaptionFormat = captionFlagsFor(m_CaptionAlign, m_CaptionFormat);
    ApplyButtonRegion();
    Refresh();
}

// Styles 5 and 7 use one polygon outline, 8 and 9 another, and 10 a rounded outline; every other
// style covers the whole rectangle. The region becomes the widget mask, which limits painting and
// mouse input to that shape.
void vaVavode::ApplyButtonRegion()
{
    QRegion region;
    switch (m_Style) {
    case 5:
    case 7:
        region = MakePolygonRegion();
        break;
    case 8:
    case 9:
        region = MakePolygonRegion2();
        break;
    case 10:
        region = MakeRoundRegion();
        break;
    default:
        region = QRegion(0, 0, width(), height());
        break;
    }
    m_RegionHandle = region;
    setMask(region);
    update();
}

// --- Painting ----------------------------------------------------------------------

void vaVavode::setSurfaceBackColor(quint32 colour)
{
    m_SurfaceBackColor = colour & 0xFFFFFF;
    if (!m_Surface.isNull())
        m_Surface.fill(QColor(platform::vb::toQColor(m_SurfaceBackColor)).rgb());
    m_Legende.reset();
}

bool vaVavode::DrawThemeButton(const QString &, int, int)
{
    // No visual theme on this platform: nothing is drawn.
    return false;
}

// Renders without pixels so that the state a render changes is settled at once, then schedules a
// real paint.
void vaVavode::Refresh()
{
    renderSurface(false);
    update();
}

// The five fields that a render may change: back colour, button state, style, caption flags and
// icon margin.
vaVavode::EtatRendu vaVavode::etatRendu() const
{
    return {m_SurfaceBackColor, m_ButtonState, m_Style, m_CaptionFormat, m_IconMargin};
}

void vaVavode::retablir(const EtatRendu &etat)
{
    m_SurfaceBackColor = etat.surfaceBackColor;
    m_ButtonState = etat.buttonState;
    m_Style = etat.style;
    m_CaptionFormat = etat.captionFormat;
    m_IconMargin = etat.iconMargin;
}

// Redoes the render that Refresh owed, starting from the state it began with. It then puts back
// the state and caption the control holds now, so the owed render cannot undo anything that
// happened after it.
void vaVavode::peindreSurfaceEnAttente()
{
    if (!m_renduDu)
        return;
    // The owed render, painted from the state it started from; the control
    // keeps the state (and the caption) that render left.
    const EtatRendu apres = etatRendu();
    std::optional<Legende> legende = std::move(m_Legende);
    retablir(*m_renduDu);
    m_renduDu.reset();
    renderSurface(true);
    retablir(apres);
    m_Legende = std::move(legende);
}

void vaVavode::renderSurface(bool pixels)
{
    // A surface of no size is not rendered at all.
    const int W = std::max(width(), 0);
    const int H = std::max(height(), 0);
    if (!pixels) {
        // A surface of no size is not rendered at all, as below.
        if (W == 0 || H == 0) {
            m_renduDu.reset();
            if (m_Surface.size() != QSize(W, H))
                m_Surface = QImage();
            return;
        }
        // Records the state before the render, so that the pixels this render skipped can be
        // painted later from the same starting point.
        const EtatRendu avant = etatRendu();
        // A one-pixel image shared by every button. Swapping it in lets rendre run its state
        // changes (state overrides, style fallback, caption flags and pending caption) without
        // painting a full-size face.
        static QImage *unPixel = new QImage(1, 1, QImage::Format_RGB32);
        std::swap(m_Surface, *unPixel);
        rendre();
        std::swap(m_Surface, *unPixel);
        m_renduDu = avant;
        return;
    }
    if (m_Surface.size() != QSize(W, H))
        m_Surface = QImage(W, H, QImage::Format_RGB32);
    // QImage gives a null image when it cannot allocate one; the render is then skipped.
    if (m_Surface.isNull())
        return;
    rendre();
}

// Order matters here. The surface is cleared first, the property overrides then pick the state
// that paintFace draws, and the caption is taken only after the face has been painted, with the
// colour and state that the face used.
void vaVavode::rendre()
{
    // Every state paints over a surface cleared to the current back colour.
    setSurfaceBackColor(m_SurfaceBackColor);
    // The properties override the pointer state: a designer sees the hot face, a
    // pressed toggle stays pressed and a disabled button looks disabled.
    if (!m_UserMode && m_Style != 5)
        m_ButtonState = StateHot;
    // For a toggle that is on, the pressed look wins over both the hot and the normal state.
    if (m_ButtonType == 1 && m_Value)
        m_ButtonState = StatePressed;
    if (!m_Enabled) {
        m_ButtonState = StateDisabled;
        // A disabled button always sits on the system button-face colour, whatever its back colour
        // is.
        setSurfaceBackColor(sysColour(platform::COLOR_BTNFACE));
    }
    paintFace();
    // The caption and the icon are laid over the face when the surface is
    // next painted or read: of the renders made between two paints (one per
    // property set), only the last one's text is drawn. Each render clears
    // its surface to the colour the one before left, so every render settles
    // that colour, though only the last one's face is painted (renderSurface).
    m_Legende = legendeCourante();
    // The caption was drawn with the flags worked out last time; the ones for
    // the current alignment take effect at the next paint.
    m_CaptionFormat = captionFlagsFor(m_CaptionAlign, m_CaptionFormat);
}

// Picks the painter for m_Style and sets the icon margin that drawIcon uses. The margin is 4 for
// styles 0 to 4, 6 and 8, 5 for styles 5 and 7, and 7 for styles 9 and 10.
void vaVavode::paintFace()
{
    m_IconMargin = 4;
    switch (m_Style) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
        PaintClassicStyle(m_ButtonState);
        break;
    case 5:
        if (m_UseCustomColors)
            PaintStyleCustom(m_ButtonState);
        else
            PaintStyleSystem(m_ButtonState);
        m_IconMargin = 5;
        break;
    case 7:
        PaintStyle7(m_ButtonState);
        m_IconMargin = 5;
        break;
    case 8:
        PaintStyle8(m_ButtonState);
        break;
    case 9:
        PaintStyle9(m_ButtonState);
        m_IconMargin = 7;
        break;
    case 10:
        PaintStyleGlossy();
        m_IconMargin = 7;
        break;
    default:
        break; // an unknown style paints nothing
    }
}

// Paints the face of the given state onto a caller's image, with no caption and no icon, and
// leaves the control's state exactly as it found it.
void vaVavode::PaintFace(QImage &image, int state)
{
    if (image.isNull())
        return;
    // The painters draw on 32-bit pixels.
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int savedState = m_ButtonState;
    const int savedStyle = m_Style;
    const int savedMargin = m_IconMargin;
    const quint32 savedBack = m_SurfaceBackColor;
    // The control's own surface keeps the caption and icon still to be laid
    // on it; the face painted here gets none.
    std::optional<Legende> savedLegende = std::move(m_Legende);
    m_Legende.reset();
    std::swap(m_Surface, image);
    m_ButtonState = state;
    paintFace();
    std::swap(m_Surface, image);
    m_Legende = std::move(savedLegende);
    m_ButtonState = savedState;
    m_Style = savedStyle; // a failed theme paint changes Style for good only in Refresh
    m_IconMargin = savedMargin;
    m_SurfaceBackColor = savedBack;
}

// Paints styles 0 to 4 and 6 over the whole surface. With custom colours, the back and highlight
// colours replace the system button face.
void vaVavode::PaintClassicStyle(int state)
{
    const int W = m_Surface.width();
    const int H = m_Surface.height();
    const bool custom = m_UseCustomColors;
    const quint32 face = sysColour(platform::COLOR_BTNFACE);
    const quint32 shadow = sysColour(platform::COLOR_BTNSHADOW);
    const quint32 highlight = sysColour(platform::COLOR_HIGHLIGHT);
    const quint32 window = sysColour(platform::COLOR_WINDOW);
    const quint32 back = custom ? m_BackColor : face;
    const quint32 hotBack = custom ? m_HighlightColor : face;
    auto edge = [&](int kind) { DrawEdgeRectEx(m_Surface, 0, 0, float(W), float(H), kind, BF_RECT); };

    switch (m_Style) {
    case 0:
        // Style 0 uses a raised edge at rest and when hot, and a sunken edge while pressed.
        setSurfaceBackColor(state == StateNormal ? back : hotBack);
        edge(state == StatePressed ? EDGE_SUNKEN : EDGE_RAISED);
        break;
    case 1:
    case 2: {
        const quint32 colour = (state == StateHot || state == StatePressed) ? hotBack : back;
        setSurfaceBackColor(colour);
        // Style 1 keeps a thin raised edge at rest. Style 2 is flat at rest, with only a frame in
        // its own face colour, and shows the thin raised edge only when hot.
        if (state == StateHot || (state == StateNormal && m_Style == 1))
            edge(EDGE_THIN_RAISED);
        else if (state == StatePressed)
            edge(EDGE_THIN_SUNKEN);
        else if (state == StateNormal || state == StateDisabled)
            DrawFrameColor(m_Surface, 0, 0, W - 1, H - 1, colour);
        break;
    }
    case 3: {
        setSurfaceBackColor(back);
        // Style 3 is flat at rest. When hot, the panel inside the caption rectangle takes a blend
        // of the highlight and the back colour, and while pressed it takes the full highlight
        // colour (or the shadow colour without custom colours).
        quint32 panel = back;
        if (state == StateHot)
            panel = custom ? BlendColors(m_HighlightColor, m_BackColor) : BlendColors(shadow, face);
        else if (state == StatePressed)
            panel = custom ? m_HighlightColor : shadow;
        FillRectColor(m_Surface, m_CaptionRect, panel);
        DrawRoundCorners(m_ClientRect.Left, m_ClientRect.Top, (m_ClientRect.Right - m_ClientRect.Left) - 1,
                         (m_ClientRect.Bottom - m_ClientRect.Top) - 1, shadow, window, panel);
        break;
    }
    case 4: {
        if (state == StateHot || state == StatePressed) {
            const quint32 c = custom ? m_HighlightColor : highlight;
            // Hot and pressed fill with the highlight colour shaded by different amounts, then
            // frame it.
            DrawRectColor(m_Surface, 0, 0, W - 1, H - 1, ShadeColor(c, state == StateHot ? 176 : 128));
            DrawFrameColor(m_Surface, 0, 0, W - 1, H - 1, c);
        } else {
            DrawRectColor(m_Surface, 0, 0, W, H, ShadeColor(back, 32));
        }
        break;
    }
    case 6: {
        setSurfaceBackColor(face);
        // A focused button at rest asks for theme state 5 instead of the normal state.
        const int themeState = (state == StateNormal && m_HasFocus) ? 5 : state;
        // DrawThemeButton in this file always answers false, so the first render of style 6
        // switches the control to m_NonThemeStyle.
        if (!DrawThemeButton(QStringLiteral("Button"), 1, themeState))
            m_Style = m_NonThemeStyle; // from the next paint on
        break;
    }
    default:
        break;
    }
}

vaVavode::Legende vaVavode::legendeCourante() const
{
    // Disabled text is grey. Custom colours use the font colour at rest and the highlight font
    // colour in every other state; otherwise the system button-text colour is used.
    quint32 colour;
    if (m_ButtonState == StateDisabled)
        colour = sysColour(platform::COLOR_GRAYTEXT);
    else if (m_UseCustomColors)
        colour = m_ButtonState == StateNormal ? m_FontColor : m_FontHighlightColor;
    else
        colour = sysColour(platform::COLOR_BTNTEXT);
    // The state and style are kept with the caption so that drawIcon reproduces the pressed offset
    // and the hot shadow of the face this caption belongs to.
    return Legende {m_Caption,  m_CaptionRect, m_CaptionFormat, font(),        colour, m_Icon,
                    m_IconSize, m_IconMargin,  m_IconAlign,     m_ButtonState, m_Style};
}

bool vaVavode::memeLegende(const Legende &a, const Legende &b)
{
    // Two captions match only when neither has an icon, so a caption with an icon never reuses a
    // drawing made ahead.
    return a.caption == b.caption && a.captionRect == b.captionRect && a.captionFormat == b.captionFormat
        && a.font == b.font && a.fontColour == b.fontColour && a.icon.isNull() && b.icon.isNull();
}

void vaVavode::dessinerEnAvance(platform::WorkQueue &queue)
{
    // At most one job is in flight at a time, and a button with no area has nothing to draw.
    if (m_avance.valid() || width() <= 0 || height() <= 0)
        return;
    // The face the next paint renders, rendered now on a surface of its own;
    // the control is left as it was: its state, its surface and the caption
    // it still has to lay.
    const EtatRendu avant = etatRendu();
    std::optional<Legende> aPoser = std::move(m_Legende);
    QImage face(width(), height(), QImage::Format_RGB32);
    std::swap(m_Surface, face);
    rendre();
    std::swap(m_Surface, face);
    std::optional<Legende> legende = std::exchange(m_Legende, std::move(aPoser));
    retablir(avant);
    // Only a plain text caption is drawn ahead; no job is started for an empty caption or one with
    // an icon.
    if (!legende || legende->caption.isEmpty() || !legende->icon.isNull())
        return;
    // The font's face is looked up here, on the control's thread: the table
    // of faces is not for other threads.
    m_avance = queue.submit([face, texte = legende->caption, zone = legende->captionRect,
                             format = legende->captionFormat, police = policeDessinee(legende->font),
                             couleur = legende->fontColour] {
        QImage image = face;
        widgets::DrawTextFormattedDrawn(image, texte, zone, format, police, couleur);
        return image;
    });
    if (!m_avance.valid())
        return;
    // Kept so that prendreDessinEnAvance can check that the surface still holds the face the job
    // drew on.
    m_faceAvance = std::move(face);
    m_legendeAvance = std::move(legende);
}

void vaVavode::prendreDessinEnAvance()
{
    if (!m_avance.valid())
        return;
    // Blocks until the worker has finished.
    QImage image = m_avance.get();
    const QImage face = std::exchange(m_faceAvance, QImage());
    const std::optional<Legende> pris = std::exchange(m_legendeAvance, std::nullopt);
    // The ahead image is used only if the caption still waiting matches the one that was drawn and
    // the surface still equals, pixel for pixel, the face the job started from. Otherwise it is
    // thrown away and poserLegende draws the caption as usual.
    if (!m_Legende || !pris || !memeLegende(*m_Legende, *pris) || m_Surface != face)
        return;
    m_Surface = std::move(image);
    // The caption is already in the image, so poserLegende must not draw it a second time.
    m_Legende.reset();
}

void vaVavode::poserLegende() const
{
    if (!m_Legende)
        return;
    // Taken and cleared first, so each caption is laid at most once per render.
    const Legende legende = std::move(*m_Legende);
    m_Legende.reset();
    // The icon is drawn last so that a long caption never hides it.
    DrawCaptionText(legende);
    drawIcon(legende);
}

void vaVavode::DrawCaptionText(const Legende &l) const
{
    DrawTextFormatted(m_Surface, l.caption, l.captionRect, l.captionFormat, l.font, l.fontColour);
}

// Positions the icon by alignment; the half steps round half to even. For example, with W = 80, H
// = 24 and s = 16, alignment 0 gives x = 32 and y = 4, and alignment 2 with margin 4 gives x = 80
// − 16 − 4 = 60. With W − s = 65, half gives 32.
void vaVavode::drawIcon(const Legende &l) const
{
    if (l.icon.isNull())
        return;
    const qint64 W = m_Surface.width();
    const qint64 H = m_Surface.height();
    const qint64 s = l.iconSize;
    // An icon size of zero or below draws nothing.
    if (s <= 0)
        return;
    const qint64 m = l.iconMargin;
    auto half = [](qint64 v) { return qint64(platform::vb::roundHalfEven(double(v) / 2.0)); };
    qint64 x = 0, y = 0;
    switch (l.iconAlign) {
    case 0:
        x = half(W - s);
        y = half(H - s);
        break;
    case 1:
        x = m;
        y = half(H - s);
        break;
    case 2:
        x = W - s - m;
        y = half(H - s);
        break;
    case 3:
        x = half(W - s);
        y = m;
        break;
    case 4:
        x = half(W - s);
        y = H - s - m;
        break;
    default:
        break;
    }
    const int side = clampInt(s);
    auto paintAt = [&](qint64 px, qint64 py) {
        QPainter painter(&m_Surface);
        painter.drawPixmap(QRect(clampInt(px), clampInt(py), side, side), l.icon);
    };
    // While pressed, the icon moves one pixel right and one pixel down, like the sunken face.
    if (l.state == StatePressed) {
        paintAt(x + 1, y + 1);
    } else if (l.state == StateHot && l.style == 4) {
        paintAt(x, y);
        // A grey shadow: every pixel of the square that differs from the
        // face pixel at (1, 1) turns grey, then the icon is drawn lifted.
        const quint32 reference = GetPixel(m_Surface, 1, 1);
        // The scan covers columns x to x + s and rows y to y + s, cut to the surface.
        const qint64 x0 = std::max<qint64>(x, 0), y0 = std::max<qint64>(y, 0);
        const qint64 x1 = std::min<qint64>(x + s, W - 1), y1 = std::min<qint64>(y + s, H - 1);
        for (qint64 py = y0; py <= y1; ++py) {
            for (qint64 px = x0; px <= x1; ++px) {
                if (GetPixel(m_Surface, int(px), int(py)) != reference)
                    widgets::SetPixel(m_Surface, int(px), int(py), 0x808080);
            }
        }
        // Drawn 2 pixels up and to the left, so that the grey copy shows as a shadow below and to
        // the right.
        paintAt(x - 2, y - 2);
    } else {
        paintAt(x, y);
    }
}

// --- Notifications ------------------------------------------------------------------

void vaVavode::paintEvent(QPaintEvent *)
{
    // This render paints over whatever a render without pixels still owed.
    m_renduDu.reset();
    // Renders the surface at full size, takes any caption drawn ahead, lays whatever caption is
    // still due, and copies the result to the widget.
    renderSurface();
    prendreDessinEnAvance();
    poserLegende();
    QPainter painter(this);
    painter.drawImage(0, 0, m_Surface);
}

void vaVavode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeRoutine();
}

void vaVavode::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The control's tooltip window takes the place of the host's tooltip.
    m_ToolTip = toolTip();
    setToolTip(QString());
    Refresh();
}

void vaVavode::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setToolTip(m_ToolTip);
}

void vaVavode::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !m_syncingEnabled) {
        // QWidget::setEnabled called on the control directly.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != m_Enabled) {
            m_ButtonState = StateNormal;
            m_Enabled = own;
            Refresh();
            announce(QStringLiteral("Enabled"));
        }
    } else if (event->type() == QEvent::FontChange) {
        Refresh();
    }
}

void vaVavode::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_HasFocus = true;
    Refresh();
}

void vaVavode::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_HasFocus = false;
    Refresh();
}

void vaVavode::pressHandling()
{
    // Shows the pressed face; the click itself comes only with the release.
    m_ButtonState = StatePressed;
    Refresh();
}

void vaVavode::releaseHandling(short button, short shift, float x, float y)
{
    if (button == 1) {
        // Releasing the left button on a toggle that is off keeps it pressed. The click that
        // follows turns it on, and rendre then keeps it pressed because of m_Value.
        m_ButtonState = (m_ButtonType == 1 && !m_Value) ? StatePressed : StateHot;
        Refresh();
    } else {
        // Only buttons other than the left one raise MouseUp.
        emit MouseUp(button, shift, x, y);
    }
    // Read by mouseDoubleClickEvent and mouseReleaseEvent to decide whether a press or a click
    // counts.
    m_LastButton = button;
}

void vaVavode::clickHandling()
{
    // For a toggle, each click flips m_Value.
    if (m_ButtonType == 1) {
        m_Value = !m_Value;
        m_ButtonState = StateHot;
        Refresh();
    }
    emit Click();
}

void vaVavode::keyPressEvent(QKeyEvent *event)
{
    // Key down.
    short code = 0;
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeated space presses do not press the face again.
        if (!event->isAutoRepeat())
            pressHandling();
        break;
    case Qt::Key_Left:
        // Arrow keys are reported as the virtual-key codes 37 to 40.
        code = 37;
        break;
    case Qt::Key_Up:
        code = 38;
        break;
    case Qt::Key_Right:
        code = 39;
        break;
    case Qt::Key_Down:
        code = 40;
        break;
    default:
        break;
    }
    if (code != 0)
        emit KeyDown(code);

    // Key press (a character).
    const QString text = event->text();
    if (!text.isEmpty()) {
        const ushort ch = text.at(0).unicode();
        // The click fires on the key press, and on every auto-repeat as well, since each repeat
        // carries the space character.
        if (ch == ' ') {
            // The space is a click; a toggle button toggles whatever mouse
            // button was released last.
            clickHandling();
        } else {
            // Characters beyond 0x7FFF are capped so that they fit in a signed short.
            short ascii = short(std::min<ushort>(ch, 0x7FFF));
            emit KeyPress(ascii);
        }
    }
    // Other keys go on to the host (a dialog's Enter and Escape).
    if (event->key() == Qt::Key_Space || code != 0)
        event->accept();
    else
        event->ignore();
}

void vaVavode::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        releaseHandling(1, shiftMask(event->modifiers()), 1.0f, 1.0f);
    event->accept();
}

void vaVavode::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressHandling();
    event->accept();
}

void vaVavode::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: no click follows its release.
    m_secondClickPending = true;
    // The second press shows the pressed face only if the left button was the last one released.
    if (m_LastButton == 1 && event->button() == Qt::LeftButton)
        pressHandling();
    event->accept();
}

void vaVavode::mouseReleaseEvent(QMouseEvent *event)
{
    const short button = buttonMask(event->button());
    const QPointF pos = event->position();
    releaseHandling(button, shiftMask(event->modifiers()), float(pos.x()), float(pos.y()));
    // A click needs the release to fall inside the widget and come from the left button;
    // m_LastButton was set by releaseHandling just above to this release's button.
    const bool inside = rect().contains(pos.toPoint());
    if (m_secondClickPending) {
        m_secondClickPending = false;
    } else if (inside && m_LastButton == 1) {
        clickHandling();
    }
    event->accept();
}

int vaVavode::OpenLink(const QString &sLink)
{
    // Returns whatever OuvrirDocument returns for the link.
    return platform::OuvrirDocument(sLink);
}
