// XP_ProgressBar: properties, value model, persistence and the back buffer.
// The painting is in XP_ProgressBarPaint.cpp.
#include "XP_ProgressBar.h"

#include "platform/PropertyBag.h"
#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

#include <QPainter>
#include <QPalette>

namespace {

// Stored in the design data as the default of "Color": a reference to the
// system highlight colour. A resolved colour never equals it.
constexpr quint32 kHighlightReference = 0x8000000Du;

// Values with the top bit set refer to a system colour: the low 31 bits are passed to GetSysColor.
// Any other value is returned as it is, as a colour already resolved.
quint32 resolveColour(quint32 colour)
{
    if (colour & 0x80000000u)
        return platform::GetSysColor(int(colour & 0x7FFFFFFFu));
    return colour;
}

} // namespace

// setHdc(nullptr) runs before the first DrawProgressBar so that the drawing surface is chosen
// first. If the control has no positive size yet, EnsureBackBuffer creates nothing and drawing
// falls back to the control until a resize measures it again.
XP_ProgressBar::XP_ProgressBar(QWidget *parent)
    : QWidget(parent)
{
    m_font = QFont();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Qt does not erase the control before paintEvent, because each repaint covers the whole
    // client area with fillBox anyway.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setHdc(nullptr);
    // With the window set to the control itself, paintInto measures the client area from this
    // widget.
    setHwnd(this);
    m_maximum = 100;
    m_minimum = 0;
    m_percentage = 0;
    m_orientation = 0;
    m_style = 0;
    // The colour is kept resolved, so Color() returns an RGB value and never the reference it was
    // given.
    m_colour = resolveColour(kHighlightReference);
    DrawProgressBar();
}

XP_ProgressBar::~XP_ProgressBar()
{
    // Dropping the buffer also resets the recorded size to 0 × 0.
    ReleaseBackBuffer();
}

// ---- properties -------------------------------------------------------------

void XP_ProgressBar::setBrushStyle(int style)
{
    // Only stored. The new hatch shows at the next DrawProgressBar.
    m_hatchStyle = style;
    emit PropertyChanged(QStringLiteral("BrushStyle"));
}

void XP_ProgressBar::setColor(quint32 colour)
{
    // No PropertyChanged is emitted here, unlike the other design setters. The resolved colour is
    // painted at once.
    m_colour = resolveColour(colour);
    DrawProgressBar();
}

void XP_ProgressBar::setFont(const QFont &font)
{
    // Takes effect at the next repaint; nothing is redrawn here.
    m_font = font;
}

QWidget *XP_ProgressBar::hwnd() const
{
    return m_window;
}

void XP_ProgressBar::setHwnd(QWidget *window)
{
    m_window = window;
}

QPaintDevice *XP_ProgressBar::hdc()
{
    // The buffer is returned only while drawing goes to it; after a failed allocation, callers get
    // the control instead.
    if (m_drawingOnBuffer && !m_backBuffer.isNull())
        return &m_backBuffer;
    return this;
}

void XP_ProgressBar::setHdc(QPaintDevice *)
{
    // On success both flags are set. On failure only m_drawingOnBuffer is cleared, so m_buffered
    // keeps whatever it was before.
    if (EnsureBackBuffer(width(), height())) {
        m_drawingOnBuffer = true;
        m_buffered = true;
    } else {
        m_drawingOnBuffer = false;
    }
}

void XP_ProgressBar::setImage(const QImage &picture)
{
    m_picture = picture;
    emit PropertyChanged(QStringLiteral("Image"));
    DrawProgressBar();
}

void XP_ProgressBar::setMin(int minimum)
{
    // Min and max change only the mapping in Value/setValue; the stored percentage and the picture
    // stay as they are until the next repaint.
    m_minimum = minimum;
    emit PropertyChanged(QStringLiteral("Min"));
}

void XP_ProgressBar::setMax(int maximum)
{
    m_maximum = maximum;
    emit PropertyChanged(QStringLiteral("Max"));
}

void XP_ProgressBar::setOrientation(int orientation)
{
    m_orientation = orientation;
    emit PropertyChanged(QStringLiteral("Orientation"));
    DrawProgressBar();
}

void XP_ProgressBar::setScrolling(int style)
{
    m_style = style;
    emit PropertyChanged(QStringLiteral("Scrolling"));
    DrawProgressBar();
}

void XP_ProgressBar::setShowText(bool show)
{
    m_showText = show;
    emit PropertyChanged(QStringLiteral("ShowText"));
    DrawProgressBar();
}

// ---- value model -------------------------------------------------------------

int XP_ProgressBar::Value() const
{
    // Exact inverse of the setter; 64-bit sums, result clamped to 32 bits.
    const double v = double(qint64(m_percentage) - m_minimum) * double(m_maximum) / 100.0;
    // Example: Min 0, max 200, stored percentage 50 gives 50 × 200 / 100 = 100; setValue(100)
    // gives back 100 × 100 / 200 + 0 = 50.
    return platform::vb::toInt(v);
}

void XP_ProgressBar::setValue(int value)
{
    // A max of 0 or less would divide by zero or flip the scale, so the call changes nothing.
    if (m_maximum <= 0)
        return;
    const double exact = double(qint64(value) * 100) / double(m_maximum) + double(m_minimum);
    m_percentage = platform::vb::toInt(exact);
    DrawProgressBar();
}

// ---- persistence -------------------------------------------------------------

void XP_ProgressBar::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(m_font));
    bag.WriteProperty(QStringLiteral("BrushStyle"), m_hatchStyle, 4);
    // The default passed here is the reference, while m_colour is always resolved, so the two
    // never compare equal.
    bag.WriteProperty(QStringLiteral("Color"), int(m_colour), int(kHighlightReference));
    bag.WriteProperty(QStringLiteral("Image"), QVariant::fromValue(m_picture),
                      QVariant::fromValue(QImage()));
    bag.WriteProperty(QStringLiteral("Max"), m_maximum, 100);
    bag.WriteProperty(QStringLiteral("Min"), m_minimum, 0);
    bag.WriteProperty(QStringLiteral("Orientation"), m_orientation, 0);
    bag.WriteProperty(QStringLiteral("Scrolling"), m_style, 0);
    bag.WriteProperty(QStringLiteral("ShowText"), m_showText, false);
    bag.WriteProperty(QStringLiteral("Value"), m_percentage, 0);
}

void XP_ProgressBar::ReadProperties(const platform::PropertyBag &bag)
{
    // A bag without a usable "Font" keeps the current font.
    setFont(bag.readFont(QStringLiteral("Font"), m_font));
    // Set directly: unlike setBrushStyle, no PropertyChanged is emitted for it.
    m_hatchStyle = int(bag.readInteger(QStringLiteral("BrushStyle"), 4));
    setColor(bag.readColour(QStringLiteral("Color"), kHighlightReference));
    // Assigned directly, so neither a signal nor a repaint comes from the picture alone.
    m_picture = bag.readImage(QStringLiteral("Image"));
    // Each of these setters emits PropertyChanged, and several repaint with the old percentage;
    // the final DrawProgressBar paints the stored value.
    setMax(int(bag.readInteger(QStringLiteral("Max"), 100)));
    setMin(int(bag.readInteger(QStringLiteral("Min"), 0)));
    setOrientation(int(bag.readInteger(QStringLiteral("Orientation"), 0)));
    setScrolling(int(bag.readInteger(QStringLiteral("Scrolling"), 0)));
    setShowText(bag.readBoolean(QStringLiteral("ShowText"), false));
    // "Value" holds the percentage itself: it is taken as it is, not passed
    // through the value model again.
    m_percentage = int(bag.readInteger(QStringLiteral("Value"), 0));
    DrawProgressBar();
}

// ---- back buffer ---------------------------------------------------------------

QImage *XP_ProgressBar::EnsureBackBuffer(int width, int height)
{
    // The buffer only grows. A first buffer needs both sizes positive. An existing one is rebuilt
    // at the requested size when either side exceeds it, losing its content: a 100 × 20 buffer
    // asked for 80 × 30 becomes 80 × 30.
    if (m_backBuffer.isNull()) {
        if (width > 0 && height > 0)
            CreateBackBuffer(width, height);
    } else if (width > m_bufferWidth || height > m_bufferHeight) {
        CreateBackBuffer(width, height);
    }
    return m_backBuffer.isNull() ? nullptr : &m_backBuffer;
}

bool XP_ProgressBar::CreateBackBuffer(int width, int height)
{
    // Releasing first means a failed allocation leaves no buffer and a recorded size of 0 × 0,
    // never a stale one.
    ReleaseBackBuffer();
    QImage buffer(width, height, QImage::Format_RGB32);
    if (buffer.isNull())
        return false;
    buffer.fill(Qt::black);
    m_backBuffer = buffer;
    // A new buffer starts with a fresh surface state: opaque background mode, white background and
    // black text.
    m_bufferState = SurfaceState();
    m_bufferWidth = width;
    m_bufferHeight = height;
    return true;
}

void XP_ProgressBar::ReleaseBackBuffer()
{
    m_backBuffer = QImage();
    m_bufferWidth = 0;
    m_bufferHeight = 0;
}

// ---- runtime events ------------------------------------------------------------

void XP_ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter own(this);
    // While this painter is set, DrawProgressBar copies or paints onto the control directly
    // instead of calling update(), which would schedule yet another paint. It is cleared before
    // the painter goes out of scope.
    m_ownDc = &own;
    DrawProgressBar();
    m_ownDc = nullptr;
}

void XP_ProgressBar::resizeEvent(QResizeEvent *)
{
    // Only re-measures and grows the buffer; no drawing happens here.
    setHdc(nullptr);
}
