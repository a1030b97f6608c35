/*
 * Draws an about panel as one QImage and shows it on every paint: a button-face background, four
 * lines of text, and a Close box drawn raised or sunken. The two flags m_sunken and m_pressed tie
 * the mouse handlers to drawing. A press sets both flags and asks for a repaint, so the box
 * appears sunken. The release that follows clears both flags and hides the panel.
 */
#include "vaVavodeAbout.h"

#include "ButtonDrawing.h"
#include "vaVavode.h"

#include "platform/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

using namespace widgets;

namespace {

// One line, left-aligned from x, vertically centred on y, clipped to x..xEnd.
void drawLine(QImage &dc, const QString &text, int x, int y, int xEnd, const QFont &font, quint32 colour)
{
    WinRect r;
    r.Left = x;
    r.Right = xEnd;
    // The text box is 40 pixels tall, centred on y, and DT_VCENTER centres the line within it; for
    // y = 25 the box runs from row 5 to row 45.
    r.Top = y - 20;
    r.Bottom = y + 20;
    DrawTextFormatted(dc, text, r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, font, colour);
}

QFont panelFont(double points, bool bold, bool underline)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace

vaVavodeAbout::vaVavodeAbout(QWidget *parent)
    : QWidget(parent)
{
    // The size is the same as the image that render() builds, so drawing it at 0,0 covers the
    // widget exactly.
    setFixedSize(kWidth, kHeight);
    setFont(panelFont(9.75, false, false));
    hide();
}

void vaVavodeAbout::drawCloseBox(QImage &dc, bool sunken) const
{
    const quint32 face = SysColour(platform::COLOR_BTNFACE);
    // The gradient runs from face+15 to face-15, and the sunken box swaps its two ends.
    const quint32 lighter = OffsetColor(face, 15);
    const quint32 darker = OffsetColor(face, -15);
    if (sunken)
        DrawGradientFill2(dc, darker, lighter, 290, 80, 360, 26);
    else
        DrawGradientFill2(dc, lighter, darker, 290, 80, 360, 26);

    const quint32 shadow = SysColour(platform::COLOR_BTNSHADOW);
    DrawLineDC(dc, 292, 80, 358, 80, shadow);
    DrawLineDC(dc, 292, 80, 290, 82, shadow);
    DrawLineDC(dc, 358, 80, 360, 82, shadow);
    DrawLineDC(dc, 290, 82, 290, 104, shadow);
    DrawLineDC(dc, 360, 82, 360, 106, shadow);
    DrawLineDC(dc, 290, 104, 292, 106, shadow);
    DrawLineDC(dc, 360, 104, 357, 107, shadow);
    DrawLineDC(dc, 292, 106, 358, 106, shadow);

    // These twelve pixels at the box's four corners are set back to the face colour, which cuts
    // the corners off the outline.
    const int corners[][2] = {{290, 80}, {291, 80}, {290, 81}, {360, 80}, {359, 80}, {360, 81},
                              {290, 106}, {291, 106}, {290, 105}, {360, 106}, {359, 106}, {360, 105}};
    for (const auto &c : corners)
        SetPixel(dc, c[0], c[1], face);

    WinRect box{290, 80, 360, 106};
    DrawTextFormatted(dc, QStringLiteral("Close"), box, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX,
                      panelFont(8, false, true), 0xFF0000);
}

QImage vaVavodeAbout::render() const
{
    QImage dc(kWidth, kHeight, QImage::Format_RGB32);
    // RGB32 has no alpha channel, so the whole image is filled before any text is drawn.
    FillRectColor(dc, WinRect{0, 0, kWidth, kHeight}, SysColour(platform::COLOR_BTNFACE));
    const quint32 text = SysColour(platform::COLOR_BTNTEXT);
    drawLine(dc, QStringLiteral("vaVavode"), 20, 25, 220, panelFont(18, false, false), text);
    drawLine(dc, QStringLiteral("Version ") + vaVavode::version(), 160, 45, 300, panelFont(10, false, false), text);
    drawLine(dc, QStringLiteral("Bouton d'Ambrelo"), 20, 65, 250,
             panelFont(10, true, false), text);
    drawLine(dc, QStringLiteral("Conception de jaquettes"), 20, 80, 250, panelFont(10, false, false),
             text);
    drawCloseBox(dc, m_sunken);
    return dc;
}

void vaVavodeAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}

void vaVavodeAbout::mousePressEvent(QMouseEvent *event)
{
    // m_pressed stops a release with no earlier press from hiding the panel.
    m_pressed = true;
    m_sunken = true;
    update();
    event->accept();
}

void vaVavodeAbout::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    m_pressed = false;
    // Clearing m_sunken before hiding means the box is drawn raised the next time the panel shows.
    m_sunken = false;
    // A click anywhere on the panel hides it.
    hide();
}
