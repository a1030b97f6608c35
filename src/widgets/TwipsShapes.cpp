/*
 * Draws the simple shape controls. ShapeControl paints an optional picture stretched over its
 * rect, then a one-pixel rectangle or ellipse outline with an optional fill. LineControl keeps a
 * line in twips, sizes its own bounds to enclose it with a margin, and at paint time maps the end
 * points back into its pixels. BorderedLabel fills its back colour, frames itself in grey and
 * centres its caption.
 */
#include "TwipsShapes.h"

#include "platform/Twips.h"

#include <QPainter>

#include <cmath>

#include <algorithm>

// ---------------------------------------------------------------- ShapeControl

ShapeControl::ShapeControl(QWidget *parent, Form form)
    : TwipsControl(parent), m_form(form)
{
}

void ShapeControl::setBorderColor(const QColor &colour)
{
    m_border = colour;
    update();
}

void ShapeControl::setFillColor(const QColor &colour)
{
    m_fill = colour;
    update();
}

void ShapeControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the ellipse is antialiased; the rectangle stays sharp on the pixel grid.
    p.setRenderHint(QPainter::Antialiasing, m_form == Form::Ellipse);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset centres the one-pixel pen on pixel centres, so the whole outline lies
    // inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_picture.isNull())
        p.drawImage(rect(), m_picture);
    p.setPen(QPen(m_border, 1));
    // A fill with alpha 0 sets no brush, so the picture shows inside the outline.
    p.setBrush(m_fill.alpha() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_form == Form::Ellipse)
        p.drawEllipse(area);
    else
        p.drawRect(area);
}

// ----------------------------------------------------------------- LineControl

LineControl::LineControl(QWidget *parent)
    : TwipsControl(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setLine(const QLineF &twips)
{
    m_line = twips;
    // One pixel of room on each side, so that a level or upright line has
    // something to be drawn in.
    constexpr double marge = 15;
    // A line from (100,200) to (400,200) gives left 85, top 185, width 330 and height 30 twips, so
    // a level line still gets two pixels of height.
    const double left = std::min(twips.x1(), twips.x2()) - marge;
    const double top = std::min(twips.y1(), twips.y2()) - marge;
    setBounds(left, top, std::abs(twips.dx()) + 2 * marge, std::abs(twips.dy()) + 2 * marge);
    update();
}

void LineControl::setBorderColor(const QColor &colour)
{
    m_colour = colour;
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, 1));
    const double ox = Left(), oy = Top();
    auto local = [&](QPointF t) {
        // With the bounds from that example, the end point (100,200) maps to pixel (1,1):
        // (100−85)/15 and (200−185)/15.
        return QPointF((t.x() - ox) / double(platform::twips::kPerPixel), (t.y() - oy) / double(platform::twips::kPerPixel));
    };
    p.drawLine(local(m_line.p1()), local(m_line.p2()));
}

// --------------------------------------------------------------- BorderedLabel

BorderedLabel::BorderedLabel(QWidget *parent)
    : TwipsControl(parent)
{
    setAlignment(Qt::AlignCenter);
}

void BorderedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BackColor());
    p.setPen(QColor(64, 64, 64));
    // Shrunk by one so that drawRect's right and bottom edges land on the last pixel inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    drawCaption(p, rect());
}
