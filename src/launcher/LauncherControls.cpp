/*
 * Implements the launcher's caption panel and rich-text box. Panneau keeps each caption as given
 * but shows line breaks, paints an optional rounded translucent fill under the label's own
 * drawing, and turns hover and mouse events into signals. It emits clicked only when both press
 * and release fall inside it. RichTextBox keeps its source and builds its document through lireRtf
 * and remplirDocument.
 */
#include "LauncherControls.h"

#include "RtfReader.h"

#include "widgets/TwipsControls.h"

#include <QMouseEvent>
#include <QPainter>

namespace lanceva {

Panneau::Panneau(QWidget *parent, const QString &name, const platform::TwipsRect &rect) : QLabel(parent)
{
    setObjectName(name);
    placer(this, rect);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_Hover);
}

void Panneau::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    // CR LF is replaced first so it gives one break: "a\r\nb" shows as "a\nb", where turning lone
    // CRs first would give "a\n\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}

void Panneau::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor Panneau::textColour() const { return palette().color(QPalette::WindowText); }

void Panneau::setUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void Panneau::paintEvent(QPaintEvent *event)
{
    if (m_fill.isValid()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel pen on whole pixels inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.setBrush(m_fill);
        p.drawRoundedRect(r, 4, 4);
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        // The shadow line stops 3 pixels short of each end, inside the corners' radius of 4.
        p.drawLine(r.bottomLeft() + QPointF(3, 0), r.bottomRight() - QPointF(3, 0));
    }
    // The label's text is painted after the fill, on top of it.
    QLabel::paintEvent(event);
}

void Panneau::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit entered();
}

void Panneau::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit left();
}

void Panneau::mousePressEvent(QMouseEvent *event)
{
    m_pressInside = true;
    emit pressed(event->position(), event->globalPosition());
    event->accept();
}

void Panneau::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position(), event->globalPosition());
    event->accept();
}

void Panneau::mouseReleaseEvent(QMouseEvent *event)
{
    // A press inside that is dragged out and released elsewhere gives no clicked.
    const bool click = m_pressInside && rect().contains(event->position().toPoint());
    m_pressInside = false;
    emit released(event->position(), event->globalPosition());
    if (click)
        emit clicked();
    event->accept();
}

RichTextBox::RichTextBox(QWidget *parent, const platform::TwipsRect &rect) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("Contenu"));
    placer(this, rect);
    setReadOnly(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setTextRTF(const QString &source)
{
    m_source = source;
    // The default text colour is read at this call, so a later palette change does not reach text
    // already loaded.
    remplirDocument(*document(), lireRtf(source), palette().color(QPalette::Text));
}

void RichTextBox::setBackColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    // Text is forced to black whatever the background.
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

} // namespace lanceva
