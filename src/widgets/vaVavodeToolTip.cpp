/*
 * Implements the button's tooltip window. It watches its button's events and starts a single-shot
 * 500 ms timer while the pointer enters or moves over the button with the tip hidden; on timeout
 * the tip pops up near the last cursor position. Leaving, clicking, hiding or a key press stops
 * the timer and hides the tip. popUp sizes the window from contentSize, adds the stem for the
 * balloon form and masks it to the same rounded body and stem that paintEvent draws, with the
 * title row above the text.
 */
#include "vaVavodeToolTip.h"

#include "ButtonDrawing.h"

#include "platform/SystemColors.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace {
constexpr int kPadding = 4;
constexpr int kStem = 10; // height of the balloon's stem
constexpr int kPopUpDelayMs = 500;

QColor qColour(quint32 c)
{
    // Low byte is red, next green, third blue, and the top byte is ignored, so 0x0000FF gives pure
    // red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

vaVavodeToolTip::vaVavodeToolTip(QWidget *tool, int windowStyle)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_tool(tool),
      m_windowStyle(windowStyle)
{
    // The tip appears without taking activation from the button's window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_delay.setSingleShot(true);
    m_delay.setInterval(kPopUpDelayMs);
    // The timeout pops up at m_lastPos, the cursor position recorded when the timer was last
    // started.
    connect(&m_delay, &QTimer::timeout, this, [this] { popUp(m_lastPos); });
    if (m_tool) {
        m_tool->installEventFilter(this);
        // The tooltip goes with its button.
        connect(m_tool, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

vaVavodeToolTip::~vaVavodeToolTip()
{
    if (m_tool)
        m_tool->removeEventFilter(this);
}

void vaVavodeToolTip::AddTool(const QString &text)
{
    m_text = text;
    if (m_tool && m_tool->underMouse()) {
        m_lastPos = QCursor::pos();
        // If the pointer already rests over the button, the delay starts here, so the new text can
        // show without another Enter event.
        m_delay.start();
    }
}

void vaVavodeToolTip::SetTitle(int icon, const QString &title)
{
    m_titleSet = true;
    m_titleIcon = icon;
    m_title = title;
}

void vaVavodeToolTip::SetTipTextColor(quint32 colour)
{
    m_textColourSet = true;
    // Only the low 24 bits are kept.
    m_textColour = colour & 0xFFFFFF;
}

void vaVavodeToolTip::SetTipBkColor(quint32 colour)
{
    m_backColourSet = true;
    m_backColour = colour & 0xFFFFFF;
}

quint32 vaVavodeToolTip::textColour() const
{
    return m_textColourSet ? m_textColour : widgets::SysColour(platform::COLOR_INFOTEXT);
}

quint32 vaVavodeToolTip::backColour() const
{
    return m_backColourSet ? m_backColour : widgets::SysColour(platform::COLOR_INFOBK);
}

bool vaVavodeToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tool) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            // Each move restarts the timer, so the tip appears only after the pointer has rested
            // for 500 ms.
            if (!isVisible()) {
                m_lastPos = QCursor::pos();
                m_delay.start();
            }
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Hide:
        case QEvent::KeyPress:
            m_delay.stop();
            hide();
            break;
        default:
            break;
        }
    }
    // Returning false lets the button handle every event as usual.
    return false;
}

QSize vaVavodeToolTip::contentSize() const
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fmBold(bold);
    int w = 0;
    int h = 0;
    // contentSize and paintEvent use the same test for the title, so the measured size matches
    // what is drawn.
    const bool showTitle = m_titleSet && (!m_title.isEmpty() || m_titleIcon != 0);
    if (showTitle) {
        const int iconSide = m_titleIcon != 0 ? 16 + kPadding : 0;
        w = iconSide + fmBold.horizontalAdvance(m_title);
        h = std::max(fmBold.height(), m_titleIcon != 0 ? 16 : 0) + kPadding;
    }
    // Without word wrapping, lines break only at newlines, so the box is the widest line by all
    // lines' height.
    const QRect textBox = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::TextExpandTabs, m_text);
    w = std::max(w, textBox.width());
    h += textBox.height();
    // The extra 2 pixels hold the one-pixel frame on each side, with kPadding inside it.
    return {w + 2 * kPadding + 2, h + 2 * kPadding + 2};
}

void vaVavodeToolTip::popUp(const QPoint &globalPos)
{
    // An empty text registers the tool but shows nothing.
    if (m_text.isEmpty())
        return;
    QSize size = contentSize();
    if (isBalloon())
        size.rheight() += kStem;
    resize(size);
    if (isBalloon()) {
        QPainterPath path;
        // The body starts below the stem; the stem is a triangle from x 14 to x 28 rising to y 0.
        path.addRoundedRect(QRectF(0, kStem, size.width() - 1, size.height() - kStem - 1), 8, 8);
        QPolygonF stem;
        stem << QPointF(14, kStem + 1) << QPointF(14, 0) << QPointF(28, kStem + 1);
        path.addPolygon(stem);
        path.setFillRule(Qt::WindingFill);
        // Simplifying under winding fill merges the body and stem into one outline for the region.
        setMask(QRegion(path.simplified().toFillPolygon().toPolygon()));
    } else {
        clearMask();
    }
    // The balloon moves left by 14 so its stem tip at x 14 sits under the cursor; both forms sit
    // 20 pixels below it.
    move(globalPos + QPoint(isBalloon() ? -14 : 0, 20));
    show();
    raise();
}

void vaVavodeToolTip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int top = isBalloon() ? kStem : 0;
    // One less in width and height keeps the pen's right and bottom edges inside the window.
    const QRect body(0, top, width() - 1, height() - top - 1);
    p.setPen(qColour(textColour()));
    p.setBrush(qColour(backColour()));
    if (isBalloon()) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(body), 8, 8);
        QPolygonF stem;
        stem << QPointF(14, top + 1) << QPointF(14, 0) << QPointF(28, top + 1);
        path.addPolygon(stem);
        path.setFillRule(Qt::WindingFill);
        p.drawPath(path.simplified());
        p.setRenderHint(QPainter::Antialiasing, false);
    } else {
        p.drawRect(body);
    }

    int y = top + kPadding + 1;
    const int x = kPadding + 1;
    const bool showTitle = m_titleSet && (!m_title.isEmpty() || m_titleIcon != 0);
    if (showTitle) {
        int tx = x;
        QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
        // Icon values other than 2 and 3 fall back to information, but only 1 to 3 draw a pixmap.
        if (m_titleIcon == 2)
            sp = QStyle::SP_MessageBoxWarning;
        else if (m_titleIcon == 3)
            sp = QStyle::SP_MessageBoxCritical;
        if (m_titleIcon >= 1 && m_titleIcon <= 3) {
            style()->standardIcon(sp).paint(&p, QRect(tx, y, 16, 16));
            tx += 16 + kPadding;
        }
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const QFontMetrics fmBold(bold);
        p.drawText(QRect(tx, y, width() - tx, std::max(16, fmBold.height())), Qt::AlignLeft | Qt::AlignVCenter,
                   m_title);
        y += std::max(fmBold.height(), m_titleIcon != 0 ? 16 : 0) + kPadding;
        p.setFont(font());
    }
    // The text fills the rest below the title row, or below the top padding without one.
    p.drawText(QRect(x, y, width() - x, height() - y), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, m_text);
}
