/*
 * Paints a frame in three layers: its picture stretched over the whole widget, or its back colour
 * unless it is transparent; then a rounded, etched border that starts half a text line down; then
 * the caption at the top left. The border is clipped around the caption's box, so the text sits in
 * a gap in the line.
 */
#include "SSFrame.h"

#include "DessinEnBandes.h"
#include "Polices.h"

#include <QPainter>

SSFrame::SSFrame(QWidget *parent) : SSPanel(parent)
{
    // The frame does not promise to cover every pixel, so what lies under it is painted first and
    // shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setTransparent(true);
    setFont(policeVerdana(8.25, true));
}

void SSFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    if (!Picture().isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        widgets::imageEtiree(p, r, Picture());
    }
    else if (!transparent())
        p.fillRect(r, BackColor());

    const QFontMetrics fm(font());
    // The border's top runs through the middle of the caption line.
    const int captionTop = fm.height() / 2;
    const QString text = Caption();
    // Example: a 40-pixel text in a 30-pixel frame gives min(48, max(0, 14)) = 14 pixels of width.
    const QRect captionRect(8, 0, std::min(fm.horizontalAdvance(text) + 8, std::max(0, r.width() - 16)),
                            fm.height());
    // The etched border (a dark line with a light one beside it), interrupted
    // by the caption.
    p.save();
    if (!text.isEmpty())
        p.setClipRegion(QRegion(r).subtracted(QRegion(captionRect)));
    const QRect border = r.adjusted(1, captionTop, -2, -2);
    p.setPen(QColor(0, 0, 0, 80));
    p.drawRoundedRect(border, 3, 3);
    p.setPen(QColor(255, 255, 255, 170));
    // The light copy one pixel down and right fits because the border was already inset by 2 on
    // those sides.
    p.drawRoundedRect(border.translated(1, 1), 3, 3);
    p.restore();
    if (text.isEmpty())
        return;
    p.setFont(font());
    p.setPen(ForeColor());
    p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, text);
}
