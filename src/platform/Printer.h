#pragma once
// The printer, as the print code sees it: one page surface in twips (1440 per
// inch) with coloured lines, filled boxes, tiled fills and recorded drawings,
// and an end of document that says how the job went.
//
// The print code never opens a printer itself: it takes `currentPrinter()`.
// The program's default is the system printer (CUPS, or a PDF file when there
// is none); the test environment installs a recording printer, so that no test
// ever reaches a real printer.
//
// A document begins at its first drawing and ends with `endDocument()`; the
// next drawing begins a new one. Coordinates start at the printable area's
// corner on a real printer and at the sheet's corner in a PDF.

#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace platform {

// What reached the paper while a drawing was replayed: each photo with the
// size it was printed at and the pixels it was printed with, each text with
// its cell; both in page twips. Filled only when a caller asks for it.
struct PrintReport {
    struct Image {
        QRectF printed;  // page twips
        QSize pixels;    // pixels sent to the printer
        QSize source;    // pixels of the source picture
        QString file;    // the file the picture was read from (empty: none)
        double pixelsPerInch() const
        {
            return printed.width() > 0 ? pixels.width() * twips::kPerInch / printed.width() : 0;
        }
    };
    struct Text {
        QString text;
        QRectF cell;     // page twips
        QString family;
        double points = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    std::vector<Image> images;
    std::vector<Text> texts;
};

// Something drawn off the page that a printer replays at a placement: the
// scratch pictures of a print job. Immutable once handed to a printer.
class PrintDrawing {
public:
    virtual ~PrintDrawing();
    // Its size in twips.
    virtual QSizeF size() const = 0;
    // Its size in screen pixels of 15 twips, rounded to the nearest pixel.
    virtual QSize pixelSize() const;
    // Paints itself with one painter unit per twip, origin at its top-left
    // corner, clipped to its size. Photos are drawn at the resolution their
    // printed size needs (see imageForPrint); report, when given, receives
    // what was drawn in page twips.
    virtual void paint(QPainter &painter, PrintReport *report = nullptr) const = 0;
    // A readable log of what was drawn (texts with cells and fonts, picture
    // rectangles, turns), for tests and diagnostics.
    virtual QStringList log() const = 0;
};

// The most pixels per inch of paper a photo is printed with.
constexpr int kMaxPrintDpi = 600;

// The photo as it is sent to a printer for a printed size in twips: its own
// pixels when they are at most kMaxPrintDpi, otherwise scaled down smoothly to
// that density (never below the source's own pixels, never up).
QImage imageForPrint(const QImage &source, QSizeF printedTwips);

// The size in twips on paper that a rectangle in painter units covers (its
// edges' lengths, so a turned rectangle keeps its width and height).
QSizeF printedSize(const QPainter &painter, const QRectF &rect);
// Where a rectangle in painter units lands, in twips from the device's
// origin (its bounding box when turned).
QRectF printedRect(const QPainter &painter, const QRectF &rect);

// How a document ended.
struct PrintOutcome {
    enum class Status { Done, Failed, Nothing };
    Status status = Status::Nothing;
    QString reason;     // why it failed, in the interface language
    QString output;     // the printer's name, or the PDF file's path
    bool toFile = false;

    bool ok() const { return status != Status::Failed; }
};

class Printer {
public:
    virtual ~Printer();

    // The printer the next document goes to: its name, or the file name
    // chosen when printing to a PDF.
    virtual QString name() const = 0;

    // Where the next documents go, as the printer dialog chose it
    // (CommonDialog::ShowPrinter): a printer by name (empty: the system's
    // default one), or the PDF file. Callers never need to know which
    // printer is installed to change it.
    virtual void choosePrinter(const QString &name) = 0;
    virtual void chooseFile() = 0;
    // True when the next documents go to the PDF file.
    virtual bool fileChosen() const = 0;

    // The job's name (also the PDF's file name, without ".pdf"), set before
    // the first drawing of a document.
    virtual void setDocumentName(const QString &name) = 0;
    virtual QString documentName() const = 0;

    // 1 portrait, 2 landscape.
    virtual void setOrientation(int orientation) = 0;
    virtual int orientation() const = 0;
    // -4 high (the printer's best resolution); any other value its default.
    virtual void setPrintQuality(int quality) = 0;
    virtual int printQuality() const = 0;

    // The drawable page in twips (printable area; the whole sheet in a PDF).
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    // A line one device pixel wide.
    virtual void drawLine(const QLineF &line, const QColor &colour) = 0;
    // A box filled with the colour, its border in the same colour.
    virtual void fillBox(const QRectF &box, const QColor &colour) = 0;
    // area filled with copies of tile, each tileSize twips, the first one at
    // area's top-left corner; the last row and column are cut at its edges.
    virtual void fillTiled(const QRectF &area, const QImage &tile, const QSizeF &tileSize) = 0;
    // The drawing (or its part source, in its own twips; empty for all of it)
    // painted into target.
    virtual void drawPicture(const QRectF &target, std::shared_ptr<const PrintDrawing> drawing,
                             const QRectF &source = QRectF()) = 0;

    // Ends the document: sends it to the printer, or writes the PDF.
    virtual PrintOutcome endDocument() = 0;
};

// The printer print jobs use (never null): the one installed, otherwise the
// system printer.
Printer &currentPrinter();
// Installs a printer (nullptr puts the system printer back). The caller keeps
// ownership and uninstalls it before deleting it.
void setCurrentPrinter(Printer *printer);

// Painting shared by the printers: the operations above on a painter whose
// units are twips.
namespace printpaint {
void line(QPainter &p, const QLineF &line, const QColor &colour);
void box(QPainter &p, const QRectF &box, const QColor &colour);
void tiled(QPainter &p, const QRectF &area, const QImage &tile, const QSizeF &tileSize);
void picture(QPainter &p, const QRectF &target, const PrintDrawing &drawing, const QRectF &source,
             PrintReport *report);
} // namespace printpaint

} // namespace platform
