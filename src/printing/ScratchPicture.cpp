/*
 * Records drawing calls as a list of operations kept in twips, then replays them onto any painter.
 * ScratchPicture's drawing methods multiply their arguments by unit(), append an Operation to
 * m_contenu and, for texts, photos and placed contents, also append log entries.
 * ContenuImage::paint walks those operations in recorded order over the background, recursing into
 * nested contents, and fills a PrintReport when one is given. content() hands out a shared copy
 * that load() or PaintContent() can nest in another picture, and renderContent() rasterises
 * content by scaling the painter from twips to pixels.
 */
#include "ScratchPicture.h"

#include "widgets/ElideText.h"
#include "model/TitreTranche.h"

#include "platform/Twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// QTransform::mapRect returns the bounding rectangle of the mapped corners, so a quarter turn
// swaps width and height.
QRectF mapRect(const QTransform &t, const QRectF &r) { return t.mapRect(r); }

// Fills the whole content size with the colour, or white when the colour is invalid, then tiles
// any texture over the same area at kPerPixel twips per texture pixel, so a 10x10 texture gives
// tiles 10*kPerPixel twips square.
void paintBackground(QPainter &p, const ContenuImage &c)
{
    const QRectF all(QPointF(0, 0), c.taille);
    p.fillRect(all, c.fond.couleur.isValid() ? c.fond.couleur : QColor(Qt::white));
    if (!c.fond.texture.isNull())
        platform::printpaint::tiled(p, all, c.fond.texture,
                                    QSizeF(c.fond.texture.width() * platform::twips::kPerPixel,
                                           c.fond.texture.height() * platform::twips::kPerPixel));
}

} // namespace

// ---- ContenuImage ---------------------------------------------------------------------

void ContenuImage::paint(QPainter &p, platform::PrintReport *report) const
{
    // Content with a zero or negative width or height paints nothing, not even its background.
    if (vide())
        return;
    // The clip intersects any clip already set, so nested contents are also cut at their parent's
    // edges; save/restore keeps clip and state from leaking to the caller.
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), taille), Qt::IntersectClip);
    paintBackground(p, *this);
    // Operations paint in the order they were recorded, so later ones cover earlier ones.
    for (const Operation &op : operations) {
        switch (op.genre) {
        case Operation::Genre::Ligne:
            platform::printpaint::line(p, op.ligne, op.couleur);
            break;
        case Operation::Genre::Boite:
            platform::printpaint::box(p, op.rect, op.couleur);
            break;
        case Operation::Genre::Chemin:
            p.fillPath(op.chemin, op.couleur);
            break;
        case Operation::Genre::Tuiles:
            platform::printpaint::tiled(p, op.rect, op.image, op.tailleTuile);
            break;
        case Operation::Genre::Texte: {
            // The text's own save/restore keeps its cell clip from cutting the operations that
            // follow.
            p.save();
            if (!op.cellule.isEmpty())
                p.setClipRect(op.cellule, Qt::IntersectClip);
            p.setFont(op.police);
            p.setPen(op.couleur);
            const QFontMetricsF fm(op.police);
            // drawText takes a baseline point, so the ascent is added to put the top of the glyphs
            // at rect.top().
            p.drawText(QPointF(op.rect.left(), op.rect.top() + fm.ascent()), op.texte);
            p.restore();
            if (report) {
                // The reported cell is the clip cell when there is one, else the measured text
                // rectangle.
                const QRectF cell = op.cellule.isEmpty() ? op.rect : op.cellule;
                const QSizeF printed = platform::printedSize(p, op.rect);
                // The font's pixel size is in twips; scale turns it into the printed size measured
                // on this painter, and 20 twips per point turns that into points, so a 180-twip
                // font printed at unchanged height reports 9 points. A zero-height rect keeps
                // scale 1.
                const double scale = op.rect.height() > 0 ? printed.height() / op.rect.height() : 1;
                const QFontInfo face(op.police);
                report->texts.push_back({op.texte, platform::printedRect(p, cell), face.family(),
                                         op.police.pixelSize() * scale / 20.0, face.bold(), face.italic(),
                                         op.police.underline()});
            }
            break;
        }
        case Operation::Genre::Photo: {
            // The source is resampled for its printed size before drawing, and the report keeps
            // both the sent and the source pixel sizes.
            const QImage sent = platform::imageForPrint(op.image, platform::printedSize(p, op.rect));
            p.drawImage(op.rect, sent);
            if (report)
                report->images.push_back(
                    {platform::printedRect(p, op.rect), sent.size(), op.image.size(), op.fichier});
            break;
        }
        case Operation::Genre::Image:
            // A null nested content is skipped; its transformation is combined with the current
            // one and the report is passed on to the nested paint.
            if (op.contenu) {
                p.save();
                p.setTransform(op.transformation, true);
                platform::printpaint::picture(p, op.rect, *op.contenu, QRectF(), report);
                p.restore();
            }
            break;
        }
    }
    p.restore();
}

// Rounds the cell to whole twips and formats by kind; a 640x480 photo in (10.4, 20.6, 300, 200)
// gives "photo 640x480 px (10, 21, 300, 200)". Turns follow in brackets, oldest first.
QString decrireEntree(const EntreeJournal &e)
{
    const QRectF &r = e.cellule;
    const QString rect = QStringLiteral("(%1, %2, %3, %4)")
                             .arg(std::round(r.x())).arg(std::round(r.y()))
                             .arg(std::round(r.width())).arg(std::round(r.height()));
    QString text;
    switch (e.genre) {
    case EntreeJournal::Genre::Texte:
        // The three-string arg fills %1 to %3 in one pass, so a % sign inside the text is not read
        // as a placeholder; the points then fill %4.
        text = QStringLiteral("texte \"%1\" %2 %3 %4 pt").arg(e.texte, rect, e.police).arg(e.points);
        break;
    case EntreeJournal::Genre::Photo:
        text = QStringLiteral("photo %1x%2 px %3").arg(e.pixels.width()).arg(e.pixels.height()).arg(rect);
        break;
    case EntreeJournal::Genre::Image:
        text = QStringLiteral("image %1").arg(rect);
        break;
    }
    if (!e.tours.isEmpty())
        text += QStringLiteral(" [%1]").arg(e.tours.join(QStringLiteral(", ")));
    return text;
}

// One description per log entry, in log order.
QStringList ContenuImage::log() const
{
    QStringList out;
    for (const EntreeJournal &e : journal)
        out << decrireEntree(e);
    return out;
}

// Pixels are twips × dpi / kPerInch, rounded and at least 1: at 96 dpi and 1440 twips per inch a
// 3000-twip width gives 200 pixels. Empty content still yields a 1x1 white image.
QImage renderContent(const ContenuImage &content, double dpi)
{
    const double scale = dpi / platform::twips::kPerInch;
    QImage image(std::max(1, int(std::lround(content.taille.width() * scale))),
                 std::max(1, int(std::lround(content.taille.height() * scale))), QImage::Format_RGB32);
    const int dpm = platform::twips::dotsPerMetre(dpi);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Scaling the painter lets paint work in twips while pixels are drawn.
    p.scale(scale, scale);
    content.paint(p);
    return image;
}

// ---- ScratchPicture -------------------------------------------------------------------

ScratchPicture::ScratchPicture(const QString &name) : m_name(name)
{
    // 9 points becomes a 180-twip pixel size once fontInTwips converts it.
    Font.setPointSize(9);
}

// Negative sizes clamp to 0; operations keep their coordinates, so shrinking only hides what lies
// outside.
void ScratchPicture::setWidth(double t) { m_contenu.taille.setWidth(std::max(0.0, t)); }
void ScratchPicture::setHeight(double t) { m_contenu.taille.setHeight(std::max(0.0, t)); }
void ScratchPicture::setSize(double w, double h)
{
    setWidth(w);
    setHeight(h);
}

// ScaleWidth and ScaleHeight use these whole-pixel counts in pixel scale.
int ScratchPicture::innerWidthPixels() const { return platform::twips::toPixelsRounded(Width()); }
int ScratchPicture::innerHeightPixels() const { return platform::twips::toPixelsRounded(Height()); }

// A colour clears the texture, so the picture shows a plain colour; setBackground sets both at
// once.
void ScratchPicture::setBackColor(const QColor &colour)
{
    m_contenu.fond.couleur = colour;
    m_contenu.fond.texture = QImage();
}

// Size and background stay, so the picture then shows its background alone.
void ScratchPicture::Cls()
{
    m_contenu.operations.clear();
    m_contenu.journal.clear();
}

// A 0x0 size makes the content vide(), so it paints nothing; the background returns to FondImage's
// defaults.
void ScratchPicture::vider()
{
    Cls();
    m_contenu.taille = QSizeF(0, 0);
    m_contenu.fond = FondImage();
}

// Point size × 20 when a point size is set (9 pt gives 180); for a pixel-sized font, its pixels ×
// kPerPixel, at least one pixel. The result is rounded and never below 1. Hinting is turned off so
// outlines are not fitted to this twip-sized grid.
QFont ScratchPicture::fontInTwips(const QFont &pointFont)
{
    QFont f = pointFont;
    const double twipsHigh = pointFont.pointSizeF() > 0
                                 ? pointFont.pointSizeF() * 20.0
                                 : std::max(1, pointFont.pixelSize()) * double(platform::twips::kPerPixel);
    f.setPixelSize(std::max(1, int(std::lround(twipsHigh))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void ScratchPicture::Line(const QLineF &line, const QColor &colour)
{
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Ligne;
    // Each point is multiplied by unit(), so in pixel scale (10, 0) is stored as (150, 0).
    op.ligne = QLineF(line.p1() * unit(), line.p2() * unit());
    op.couleur = colour;
    m_contenu.operations.push_back(std::move(op));
}

void ScratchPicture::FillBox(const QRectF &box, const QColor &colour)
{
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Boite;
    const double u = unit();
    // Width and height are scaled as well as the corner: in pixel scale a 4x2 box becomes 60x30
    // twips.
    op.rect = QRectF(box.x() * u, box.y() * u, box.width() * u, box.height() * u);
    op.couleur = colour;
    m_contenu.operations.push_back(std::move(op));
}

void ScratchPicture::FillPath(const QPainterPath &path, const QColor &colour)
{
    // An empty path records nothing.
    if (path.isEmpty())
        return;
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Chemin;
    op.chemin = QTransform::fromScale(unit(), unit()).map(path);
    op.couleur = colour;
    m_contenu.operations.push_back(std::move(op));
}

void ScratchPicture::Tiles(const QRectF &area, const QImage &tile, const QSizeF &tileSize)
{
    // A null tile or empty area records nothing; the tile size is scaled like the area.
    if (tile.isNull() || area.isEmpty())
        return;
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Tuiles;
    const double u = unit();
    op.rect = QRectF(area.x() * u, area.y() * u, area.width() * u, area.height() * u);
    op.image = tile;
    op.tailleTuile = tileSize * u;
    m_contenu.operations.push_back(std::move(op));
}

double ScratchPicture::TextWidth(const QString &text) const
{
    // Measured with the twip-sized font, then divided by unit() to return the caller's scale.
    return QFontMetricsF(fontInTwips(Font)).horizontalAdvance(text) / unit();
}

double ScratchPicture::TextHeight(const QString &) const
{
    // The text is ignored: the result is the font's line height, the same for any string.
    return QFontMetricsF(fontInTwips(Font)).height() / unit();
}

QString ScratchPicture::ElidedText(const QString &text, double width) const
{
    // The width is turned into twips first, since the metrics are in twips.
    return elideText(text, QFontMetricsF(fontInTwips(Font)), width * unit());
}

QString ScratchPicture::LettresTranche(const QString &titre, double longueur) const
{
    // The leading :: calls the free function of the same name, not this method.
    return ::LettresTranche(titre, QFontMetricsF(fontInTwips(Font)), longueur * unit());
}

// Empty text records neither an operation nor a log entry, which DrawTextCell relies on.
void ScratchPicture::DrawText(const QPointF &pos, const QString &text)
{
    if (text.isEmpty())
        return;
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Texte;
    op.police = fontInTwips(Font);
    const QFontMetricsF fm(op.police);
    // The rect is the text's advance and line height, placed at pos in twips.
    op.rect = QRectF(pos * unit(), QSizeF(fm.horizontalAdvance(text), fm.height()));
    op.texte = text;
    op.couleur = ForeColor;
    EntreeJournal e;
    e.genre = EntreeJournal::Genre::Texte;
    e.texte = text;
    e.cellule = op.rect;
    e.police = QFontInfo(op.police).family();
    // The log keeps the family QFontInfo resolves, which can differ from the one asked for; 180
    // twips logs as 9 points.
    e.points = op.police.pixelSize() / 20.0;
    m_contenu.journal.push_back(e);
    m_contenu.operations.push_back(std::move(op));
}

// Empty text or a non-positive cell records nothing.
void ScratchPicture::DrawTextCell(const QRectF &cell, const QString &text)
{
    if (text.isEmpty() || cell.width() <= 0 || cell.height() <= 0)
        return;
    // Comparing the operation count shows whether DrawText recorded; only then are its last
    // operation and log entry, just pushed, given the scaled cell.
    const std::size_t before = m_contenu.operations.size();
    DrawText(cell.topLeft(), text);
    if (m_contenu.operations.size() == before)
        return;
    const double u = unit();
    const QRectF c(cell.x() * u, cell.y() * u, cell.width() * u, cell.height() * u);
    m_contenu.operations.back().cellule = c;
    m_contenu.journal.back().cellule = c;
}

// A null photo or empty rect records nothing; the operation keeps the source image so printing can
// resample it.
void ScratchPicture::PaintPhoto(const QImage &photo, const QRectF &rect, const QString &file)
{
    if (photo.isNull() || rect.isEmpty())
        return;
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Photo;
    const double u = unit();
    op.rect = QRectF(rect.x() * u, rect.y() * u, rect.width() * u, rect.height() * u);
    op.image = photo;
    op.fichier = file;
    EntreeJournal e;
    e.genre = EntreeJournal::Genre::Photo;
    e.cellule = op.rect;
    e.pixels = photo.size();
    m_contenu.journal.push_back(e);
    m_contenu.operations.push_back(std::move(op));
}

// A null or vide content is ignored.
void ScratchPicture::PaintContent(const ImageSauvee &content, const QRectF &rect,
                                  const QTransform &transform, const QString &turn)
{
    if (!content || content->vide())
        return;
    ContenuImage::Operation op;
    op.genre = ContenuImage::Operation::Genre::Image;
    const double u = unit();
    // With an empty rect the content sits at rect's scaled corner at its own twip size, which is
    // not multiplied by unit().
    op.rect = rect.isEmpty() ? QRectF(rect.topLeft() * u, content->taille)
                             : QRectF(rect.x() * u, rect.y() * u, rect.width() * u, rect.height() * u);
    op.contenu = content;
    op.transformation = transform;

    // The placed content's log, carried into this picture's coordinates.
    QTransform place;
    // place maps the content's twips into op.rect: a 1000x500 content in a 2000x500 rect doubles
    // x. Multiplying by transform applies it after place, as paint composes it around op.rect.
    place.translate(op.rect.left(), op.rect.top());
    place.scale(op.rect.width() / content->taille.width(), op.rect.height() / content->taille.height());
    const QTransform toHere = place * transform;
    EntreeJournal image;
    image.genre = EntreeJournal::Genre::Image;
    // The picture's own entry logs the bounding rectangle of the placed rect after the transform.
    image.cellule = mapRect(transform, op.rect);
    if (!turn.isEmpty())
        image.tours << turn;
    m_contenu.journal.push_back(image);
    // Each nested entry is copied, moved into this picture's twips and tagged with turn last, so
    // repeated placements list turns oldest first.
    for (EntreeJournal e : content->journal) {
        e.cellule = mapRect(toHere, e.cellule);
        if (!turn.isEmpty())
            e.tours << turn;
        m_contenu.journal.push_back(std::move(e));
    }
    m_contenu.operations.push_back(std::move(op));
}

// Copies m_contenu into a new shared object, so later drawing here does not change what was
// returned.
ImageSauvee ScratchPicture::content() const { return std::make_shared<const ContenuImage>(m_contenu); }

// Drops operations and log and keeps the background; a null content leaves a 0x0 size and a vide
// one only gives its size.
void ScratchPicture::load(const ImageSauvee &content)
{
    Cls();
    if (!content) {
        m_contenu.taille = QSizeF(0, 0);
        return;
    }
    m_contenu.taille = content->taille;
    if (content->vide())
        return;
    // The saved content is drawn whole into this picture at its own size, its
    // log carried over.
    ContenuImage::Operation op;
    // The saved content becomes a single Image operation at the origin at its own size, its log
    // copied unchanged.
    op.genre = ContenuImage::Operation::Genre::Image;
    op.rect = QRectF(QPointF(0, 0), content->taille);
    op.contenu = content;
    m_contenu.operations.push_back(std::move(op));
    m_contenu.journal = content->journal;
}

// Paints this picture's current content at the given dpi.
QImage ScratchPicture::render(double dpi) const { return renderContent(m_contenu, dpi); }
