// Painting of the explorer bar: background, group bodies and header bands.
// Positions are twips; they become pixels (nearest, halves to even) only where
// something is drawn. Every line is one pixel wide, without antialiasing, and
// runs from its first point up to, but not including, its second point.

#include "XPexplorerbar.h"

#include "ButtonDrawing.h"
#include "Polices.h"

#include "platform/Memoire.h"
#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace widgets {

namespace {

using platform::vb::rgb;

constexpr quint32 kWhite = rgb(255, 255, 255);
constexpr quint32 kBlack = rgb(0, 0, 0);
constexpr quint32 kSpecialBlue = rgb(10, 36, 106);
constexpr quint32 kThemedText = rgb(33, 93, 198);
constexpr quint32 kThemedHotText = rgb(66, 142, 255);
const QString kExplorerBarClass = QStringLiteral("ExplorerBar");

// Far enough outside any surface to be clipped, small enough for the rasteriser.
constexpr qint64 kPixelLimit = 1 << 24;

int px(qint64 twips)
{
    const double v = platform::vb::roundHalfEven(double(twips) / XPexplorerbar::TwipsPerPixel);
    return int(std::clamp<double>(v, -double(kPixelLimit), double(kPixelLimit)));
}

int clampToIntBar(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QColor colourOf(quint32 colour)
{
    return platform::vb::toQColor(colour);
}

// Pixel rectangle given as left, top, right, bottom (right and bottom outside).
QRect pixelRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// The drawing surface under a painter (the bar always paints on its image).
QImage &surfaceOf(QPainter &p)
{
    return *static_cast<QImage *>(p.device());
}

// A filled box between two corner points, both corners included.
void fillBox(QPainter &p, qint64 x1, qint64 y1, qint64 x2, qint64 y2, quint32 colour)
{
    const int l = px(std::min(x1, x2)), r = px(std::max(x1, x2));
    const int t = px(std::min(y1, y2)), b = px(std::max(y1, y2));
    DrawRectColor(surfaceOf(p), l, t, r - l + 1, b - t + 1, colour);
}

// The outline of a box between two corner points, both corners included.
void outlineBox(QPainter &p, qint64 x1, qint64 y1, qint64 x2, qint64 y2, quint32 colour)
{
    const int l = px(std::min(x1, x2)), r = px(std::max(x1, x2));
    const int t = px(std::min(y1, y2)), b = px(std::max(y1, y2));
    DrawFrameColor(surfaceOf(p), l, t, r - l, b - t, colour);
}

// A one-pixel line from (x1, y1) up to, but not including, (x2, y2).
void line(QPainter &p, qint64 x1, qint64 y1, qint64 x2, qint64 y2, quint32 colour)
{
    DrawLineDC(surfaceOf(p), px(x1), px(y1), px(x2), px(y2), colour);
}

// A picture scaled into a twip box.
void drawPicture(QPainter &p, const QImage &picture, qint64 x, qint64 y, qint64 w, qint64 h)
{
    if (picture.isNull())
        return;
    const QRect target = pixelRect(px(x), px(y), px(x + w), px(y + h));
    if (target.isEmpty())
        return;
    p.drawImage(target, picture);
}

// The lines of a text, split at CR LF, CR or LF.
QStringList textLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

struct TextMeasure {
    QFontMetrics fm;
    TextMeasure(const QFont &font, QPaintDevice *device) : fm(font, device) {}
    // Height of a text in twips: one line height per line.
    qint64 height(const QString &text) const
    {
        return qint64(textLines(text).size()) * fm.height() * XPexplorerbar::TwipsPerPixel;
    }
    // Width of the widest line, twips.
    qint64 width(const QString &text) const
    {
        int widest = 0;
        for (const QString &l : textLines(text))
            widest = std::max(widest, fm.horizontalAdvance(l));
        return qint64(widest) * XPexplorerbar::TwipsPerPixel;
    }
};

// Draws text into a pixel box, left- and top-aligned, clipped to the box and
// broken only at the line breaks it holds. With `ellipsis` a line wider than
// the box is cut and ends with an ellipsis. The background shows through.
// `width`, when known (not negative), is the width of a one-line text: a
// text that fits is then drawn without being measured again.
void drawTextBox(QPainter &p, const QString &text, const QRect &box, const QFont &font, quint32 colour,
                 bool ellipsis, qreal width = -1)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(colourOf(colour));
    const QFontMetrics fm(font, p.device());
    int top = box.top();
    for (const QString &l : textLines(text)) {
        const bool fits = width >= 0 && width <= box.width();
        const QString shown = ellipsis && !fits ? fm.elidedText(l, Qt::ElideRight, box.width()) : l;
        p.drawText(box.left(), top + fm.ascent(), shown);
        top += fm.height();
        if (top > box.bottom())
            break;
    }
    p.restore();
}

// The texts are set in "Tahoma" (or the face drawn for it) at the control's
// font size.
QFont textFont(const QFont &controlFont, bool bold, bool underline)
{
    QFont f = controlFont;
    f.setFamily(QStringLiteral("Tahoma"));
    f = policeDessinee(f);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setItalic(false);
    return f;
}

} // namespace

// The painting of one picture, from a copy of the control's state (Etat):
// it reads nothing of the control, so that it can run on another thread. It
// writes the hit rectangles of the headers and rows into the copy.
class XPexplorerbar::Peintre {
public:
    explicit Peintre(Etat &etat) : e(etat) {}

    bool DrawExplorerPart(const QString &className, int partId, int stateId, const QRect &rect,
                          const QRect &clipRect);
    void PaintBarBackground(QPainter &p);
    void PaintGroups(QPainter &p, qint64 &contentHeight);

private:
    void PaintNormalGroup(QPainter &p, qint64 &y, int group);
    void PaintSpecialGroup(QPainter &p, qint64 &y, int group);
    void paintRowsGroup(QPainter &p, qint64 &y, int group, int bodyPart, quint32 plainOutline);
    void PaintDetailGroup(QPainter &p, qint64 &y, int group);
    void PaintNormalHeader(QPainter &p, qint64 &y, int group);
    void PaintSpecialHeader(QPainter &p, qint64 &y, int group);
    void paintHeader(QPainter &p, qint64 &y, int group, bool special);
    void drawHeaderCaption(QPainter &p, qint64 y, int group, bool themed, bool special);
    void drawHeaderButton(QPainter &p, qint64 y, int group, bool special);
    void DrawChevrons(QPainter &p, qint64 x, qint64 y, bool pointDown, quint32 colour);

    // S, the left edge of the scroll bar: the inner width while the bar is
    // hidden, the inner width less the bar's width while it is shown.
    qint64 scrollerLeftTwips() const
    {
        const int left = e.scroller ? e.size.width() - e.scrollerWidth : e.size.width();
        return clampToIntBar(qint64(left) * TwipsPerPixel);
    }

    Etat &e;
};

XPexplorerbar::Etat XPexplorerbar::etat() const
{
    Etat e;
    e.groups = m_groups;
    e.size = QSize(std::max(1, width()), std::max(1, height()));
    e.scroller = scrollerShown();
    e.scrollerWidth = m_scroller->width();
    e.scrollValue = m_scroller->value();
    e.police = font();
    // Made here, on the control's thread: the faces drawn are looked up once
    // (Polices), and the drawing's fonts are its own.
    for (int bold = 0; bold < 2; ++bold)
        for (int underline = 0; underline < 2; ++underline)
            e.texte[bold][underline] = textFont(e.police, bold != 0, underline != 0);
    return e;
}

qint64 XPexplorerbar::peindre(Etat &e, QImage &surface)
{
    if (surface.size() != e.size) {
        surface = QImage(e.size, QImage::Format_RGB32);
        // Written whole just below.
        platform::preparerPages(surface.constBits(), std::size_t(surface.sizeInBytes()));
    }
    surface.fill(Qt::white);
    QPainter p(&surface);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Peintre peintre(e);
    peintre.PaintBarBackground(p);
    qint64 contentHeight = HeaderGap;
    peintre.PaintGroups(p, contentHeight);
    return contentHeight;
}

// There is no visual-styles theme on this platform: every part answers "not
// drawn", and the caller paints the plain look.
bool XPexplorerbar::Peintre::DrawExplorerPart(const QString &className, int partId, int stateId, const QRect &rect,
                                     const QRect &clipRect)
{
    Q_UNUSED(className);
    Q_UNUSED(partId);
    Q_UNUSED(stateId);
    Q_UNUSED(rect);
    Q_UNUSED(clipRect);
    return false;
}

void XPexplorerbar::Peintre::PaintBarBackground(QPainter &p)
{
    const qint64 w = qint64(e.size.width()) * TwipsPerPixel;
    const qint64 h = qint64(e.size.height()) * TwipsPerPixel;
    const QRect r = pixelRect(0, 0, px(w), px(h));
    if (!DrawExplorerPart(kExplorerBarClass, 1, 1, r, r))
        fillBox(p, 0, 0, w, h, kWhite);
}

void XPexplorerbar::Peintre::PaintGroups(QPainter &p, qint64 &contentHeight)
{
    const bool scrolled = e.scroller;
    const qint64 offset = scrolled ? qint64(e.scrollValue) * 10 : 0;
    qint64 y = HeaderGap - offset;
    for (int i = 1; i < e.groups.size(); ++i) {
        switch (e.groups[i].Kind) {
        case KindNormal:
            PaintNormalHeader(p, y, i);
            if (e.groups[i].Expanded)
                PaintNormalGroup(p, y, i);
            break;
        case KindSpecial:
            PaintSpecialHeader(p, y, i);
            if (e.groups[i].Expanded)
                PaintSpecialGroup(p, y, i);
            break;
        case KindDetails:
            PaintNormalHeader(p, y, i);
            if (e.groups[i].Expanded)
                PaintDetailGroup(p, y, i);
            break;
        default:
            break;
        }
        y += HeaderGap;
    }
    contentHeight = y + offset;
}

void XPexplorerbar::Peintre::PaintNormalGroup(QPainter &p, qint64 &y, int group)
{
    paintRowsGroup(p, y, group, 5, platform::GetSysColor(platform::COLOR_BTNFACE));
}

void XPexplorerbar::Peintre::PaintSpecialGroup(QPainter &p, qint64 &y, int group)
{
    paintRowsGroup(p, y, group, 9, kSpecialBlue);
}

void XPexplorerbar::Peintre::paintRowsGroup(QPainter &p, qint64 &y, int group, int bodyPart, quint32 plainOutline)
{
    ExplorerGroup &g = e.groups[group];
    const qint64 s = scrollerLeftTwips();
    const qint64 top = y;
    const qint64 rows = qint64(g.SubItems.size()) - 1;
    const qint64 bodyHeight = 100 + 300 * rows;

    const QRect body = pixelRect(px(120), px(top), px(s - 120), px(y + bodyHeight));
    const bool themed = DrawExplorerPart(kExplorerBarClass, bodyPart, 1, body, body);
    if (themed && !g.BackGround.isNull())
        drawPicture(p, g.BackGround, 120, top, s - 240, y + bodyHeight - top);
    if (!themed)
        outlineBox(p, 120, top, s - 120, y + bodyHeight, plainOutline);
    y += bodyHeight;

    qint64 r = top + 100;
    for (int j = 1; j < g.SubItems.size(); ++j) {
        ExplorerSubItem &row = g.SubItems[j];
        drawPicture(p, row.SmallIcon, 240, r, 240, 240);
        const bool hot = row.State == StateHot;
        const QFont f = e.texte[0][hot ? 1 : 0];
        const TextMeasure m(f, p.device());
        const quint32 colour = themed ? (hot ? kThemedHotText : kThemedText) : kBlack;
        const QRect box = pixelRect(px(600), px(r), px(s - 240), px(r + m.height(row.Caption)));
        row.Top = clampToIntBar(r);
        row.Left = 240;
        row.Height = 240;
        // A one-line caption is measured once, for its row and its drawing.
        const qreal largeur = textLines(row.Caption).size() == 1
            ? QFontMetricsF(f, p.device()).horizontalAdvance(row.Caption)
            : -1;
        const qint64 texte = largeur >= 0 ? qint64(qRound(largeur)) * TwipsPerPixel : m.width(row.Caption);
        row.Width = clampToIntBar(themed ? s - 480 : texte + 360);
        drawTextBox(p, row.Caption, box, f, colour, true, largeur);
        r += 300;
    }
}

QString XPexplorerbar::WrapText(const QString &text, qint64 maxWidth, const QFont &font)
{
    const QFontMetrics fm(font);
    auto widthOf = [&fm](const QString &t) { return qint64(fm.horizontalAdvance(t)) * TwipsPerPixel; };
    QString result;
    QString lineText;
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString &word : words) {
        if (widthOf(lineText + QLatin1Char(' ') + word) >= maxWidth) {
            result += lineText + QStringLiteral("\r\n");
            lineText = word;
        } else if (!lineText.isEmpty()) {
            lineText += QLatin1Char(' ') + word;
        } else {
            lineText = word;
        }
    }
    return result + lineText;
}

void XPexplorerbar::Peintre::PaintDetailGroup(QPainter &p, qint64 &y, int group)
{
    ExplorerGroup &g = e.groups[group];
    const qint64 s = scrollerLeftTwips();
    const qint64 top = y;

    const QFont textF = e.texte[0][0];
    const QFont titleF = e.texte[1][0];
    const QString wrapped = WrapText(g.Details, s - 480, textF);
    qint64 bodyHeight = TextMeasure(textF, p.device()).height(wrapped) + 100 + 100 + 240;
    const bool hasPicture = !g.DetailPicture.isNull();
    if (hasPicture)
        bodyHeight += 1200 + 120;

    const QRect body = pixelRect(px(120), px(top), px(s - 120), px(y + bodyHeight));
    const bool themed = DrawExplorerPart(kExplorerBarClass, 5, 1, body, body);
    if (themed && !g.BackGround.isNull())
        drawPicture(p, g.BackGround, 120, top, s - 240, y + bodyHeight - top);
    if (!themed)
        outlineBox(p, 120, top, s - 120, y + bodyHeight, platform::GetSysColor(platform::COLOR_BTNFACE));
    y += bodyHeight;

    qint64 c = top + 100;
    if (hasPicture) {
        // The picture is combined with what is already drawn (bitwise AND).
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        drawPicture(p, g.DetailPicture, s / 2 - 600, c, 1200, 1200);
        p.restore();
        c += 1200 + 120;
    }

    const QRect titleBox = pixelRect(px(240), px(c), px(s - 240),
                                     px(c + TextMeasure(titleF, p.device()).height(g.DetailTitle)));
    drawTextBox(p, g.DetailTitle, titleBox, titleF, kBlack, true);

    const QRect textBox = pixelRect(px(240), px(c + 240), px(s), px(c + bodyHeight));
    drawTextBox(p, wrapped, textBox, textF, kBlack, false);
}

void XPexplorerbar::Peintre::PaintNormalHeader(QPainter &p, qint64 &y, int group)
{
    paintHeader(p, y, group, false);
}

void XPexplorerbar::Peintre::PaintSpecialHeader(QPainter &p, qint64 &y, int group)
{
    paintHeader(p, y, group, true);
}

void XPexplorerbar::Peintre::paintHeader(QPainter &p, qint64 &y, int group, bool special)
{
    ExplorerGroup &g = e.groups[group];
    const qint64 s = scrollerLeftTwips();
    const QRect band = pixelRect(px(120), px(y), px(s - 120), px(y + HeaderHeight));
    g.Top = clampToIntBar(y);
    g.Left = 120;
    g.Width = clampToIntBar(s - 240);
    g.Height = HeaderHeight;
    const bool themed = DrawExplorerPart(kExplorerBarClass, special ? 12 : 8, 1, band, band);
    if (!themed)
        fillBox(p, 120, y, s - 120, y + HeaderHeight,
                special ? kSpecialBlue : platform::GetSysColor(platform::COLOR_BTNFACE));
    drawHeaderCaption(p, y, group, themed, special);
    y += HeaderHeight;
}

void XPexplorerbar::Peintre::drawHeaderCaption(QPainter &p, qint64 y, int group, bool themed, bool special)
{
    const ExplorerGroup &g = e.groups[group];
    const qint64 s = scrollerLeftTwips();
    const QFont f = e.texte[1][0];
    quint32 colour;
    if (themed)
        colour = g.HeaderState == StateNormal ? (special ? kWhite : kThemedText) : kThemedHotText;
    else
        colour = special ? kWhite : kBlack;
    const qint64 left = g.BigIcon.isNull() ? 300 : 600;
    const qint64 textHeight = TextMeasure(f, p.device()).height(g.Title);
    const QRect box = pixelRect(px(left), px(y + 90), px(s - 480), px(y + 90 + textHeight));
    drawTextBox(p, g.Title, box, f, colour, true);
    drawPicture(p, g.BigIcon, 120, y - 100, 480, 480);
    drawHeaderButton(p, y, group, special);
}

void XPexplorerbar::Peintre::drawHeaderButton(QPainter &p, qint64 y, int group, bool special)
{
    const ExplorerGroup &g = e.groups[group];
    const qint64 s = scrollerLeftTwips();
    const int left = px(s - 480), top = px(y + 20);
    const QRect button(left, top, 24, 24);
    const int part = g.Expanded ? (special ? 10 : 6) : (special ? 11 : 7);
    if (DrawExplorerPart(kExplorerBarClass, part, g.HeaderState, button, button))
        return;
    if (g.HeaderState > StateNormal) {
        const qint64 l = s - 480, t = y + 80;
        const quint32 light = platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT);
        const quint32 shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
        line(p, l, t, l + 240, t, light);
        line(p, l, t, l, t + 240, light);
        line(p, l + 240, t + 240, l, t + 240, shadow);
        line(p, l + 240, t + 240, l + 240, t, shadow);
    }
    DrawChevrons(p, s - 540, y + 20, !g.Expanded, special ? kWhite : kBlack);
}

void XPexplorerbar::Peintre::DrawChevrons(QPainter &p, qint64 x, qint64 y, bool pointDown, quint32 colour)
{
    struct Stroke {
        int x1, y1, x2, y2;
    };
    // Upper chevron, then the lower one 60 twips further down; each arm an
    // outer and an inner stroke, so that it is two pixels thick.
    static constexpr Stroke up[8] = {
        {135, 165, 195, 105}, {150, 165, 195, 120}, {225, 165, 165, 105}, {210, 165, 165, 120},
        {135, 225, 195, 165}, {150, 225, 195, 180}, {225, 225, 165, 165}, {210, 225, 165, 180},
    };
    static constexpr Stroke down[8] = {
        {135, 120, 195, 180}, {150, 120, 195, 165}, {225, 120, 165, 180}, {210, 120, 165, 165},
        {135, 180, 195, 240}, {150, 180, 195, 225}, {225, 180, 165, 240}, {210, 180, 165, 225},
    };
    for (const Stroke &st : pointDown ? down : up)
        line(p, x + st.x1, y + st.y1, x + st.x2, y + st.y2, colour);
}

} // namespace widgets
