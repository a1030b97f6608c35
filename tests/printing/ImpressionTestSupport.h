#pragma once
// What the box jacket print tests read from the recording printer: the
// operations of one kind, the drawing a placement painted, and the photos and
// texts its log holds.

#include "platform/RecordingPrinter.h"
#include "printing/ScratchPicture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class BoxPage;

namespace impressiontest {

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;
using Operation = RecordingPrinter::Operation;

inline const ContenuImage &contentOf(const Operation &op)
{
    return *static_cast<const ContenuImage *>(op.drawing.get());
}

inline std::vector<Operation> ofKind(const std::vector<Operation> &ops, Kind kind)
{
    std::vector<Operation> out;
    for (const auto &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

inline bool near(double a, double b, double tolerance = 0.01) { return qAbs(a - b) < tolerance; }

inline bool nearRect(const QRectF &r, double x, double y, double w, double h)
{
    return near(r.x(), x) && near(r.y(), y) && near(r.width(), w) && near(r.height(), h);
}

inline QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4")
        .arg(r.x(), 0, 'f', 2)
        .arg(r.y(), 0, 'f', 2)
        .arg(r.width(), 0, 'f', 2)
        .arg(r.height(), 0, 'f', 2);
}

// A photo w x h pixels named after the album field it is put in: its width is
// 100 + field, so a log's photo entry tells which field it came from.
inline QString photoForField(const QString &folder, int field, int height = 80, const QColor &colour = QColor())
{
    QImage image(100 + field, height, QImage::Format_RGB32);
    image.fill(colour.isValid() ? colour : QColor::fromHsv((field * 37) % 360, 160, 200));
    const QString path = folder + QStringLiteral("/champ%1.png").arg(field);
    image.save(path);
    return path;
}

// The album fields of the photos in a drawing's log, in drawing order.
inline std::vector<int> photoFields(const ContenuImage &content)
{
    std::vector<int> out;
    for (const EntreeJournal &e : content.journal)
        if (e.genre == EntreeJournal::Genre::Photo)
            out.push_back(e.pixels.width() - 100);
    return out;
}

// The log entries of a drawing that are texts, in drawing order.
inline QStringList texts(const ContenuImage &content)
{
    QStringList out;
    for (const EntreeJournal &e : content.journal)
        if (e.genre == EntreeJournal::Genre::Texte)
            out << e.texte;
    return out;
}

// What a back (or a CD middle part) shows, in drawing order: "infos" (the
// text `year`, the information block's first value), "pistes <top of the
// first track row in pixels>", "photo <field>". A back placed turned a
// quarter turn clockwise has its rows' tops measured from its right edge.
QStringList backSummary(const ContenuImage &content, const QString &year, bool turned);

// The text operations of a drawing and of every drawing placed in it, each
// with its own text rectangle (the advance of the letters drawn) and cell in
// the coordinates of the drawing that holds it, in drawing order.
std::vector<ContenuImage::Operation> textOperations(const ContenuImage &content);

// Writes a PNG of size pixels, all of one colour, without ever holding the
// picture in memory (rows streamed through a deflate encoder), so that a
// picture far beyond what Qt decodes whole costs a few megabytes of file.
// Returns false when the file cannot be written.
bool writeSolidPng(const QString &path, QSize size, const QColor &colour);

// Writes image as a JPEG whose EXIF block gives the orientation (1 to 8), as a
// camera held upright writes its photos.
bool writeJpegWithOrientation(const QString &path, const QImage &image, quint16 orientation);

// The box page of a kind (CD, DVD, slim) as the main window makes it: placed
// at the page area's size, never shown.
std::unique_ptr<BoxPage> pageBoitePlacee(int kind);

// Stores "key=value;key=value" in a settings section.
void storeSettings(const QString &section, const QString &settings);

// Red (an outline) within two pixels of (x, y), across when `across`
// (looking for a vertical edge), else up and down.
bool redNear(const QImage &page, int x, int y, bool across);

// Copies a printed PDF to build/test-output/<name>.pdf and renders it to
// <name>.png at 100 dpi; the rendered page, or a null image when pdftoppm is
// missing.
QImage keepPdf(const QString &pdf, const QString &name);

} // namespace impressiontest
