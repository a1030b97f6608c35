#pragma once
// A printer that keeps what it is asked to print: every operation in twips,
// with its colour, rectangle and picture (pixel size, drawing log, and what
// the replay sent: photo resolutions, text cells). The test environment
// installs one as the current printer; tests read its record and paint it
// onto an image to look at.

#include "platform/Printer.h"

#include <QImage>
#include <QSizeF>

#include <vector>

namespace platform {

class RecordingPrinter : public Printer {
public:
    struct Operation {
        enum class Kind { Line, Box, Tiles, Picture };
        Kind kind = Kind::Line;
        QLineF line;              // Line
        QRectF rect;              // Box, Tiles area, Picture target
        QColor colour;            // Line, Box
        QImage tile;              // Tiles
        QSizeF tileSize;          // Tiles
        std::shared_ptr<const PrintDrawing> drawing; // Picture
        QRectF source;            // Picture: part of the drawing (empty: all)
        QSize pixelSize;          // Picture
        QStringList log;          // Picture
        PrintReport report;       // Picture: what its replay drew, page twips
    };
    struct Document {
        QString name;
        int orientation = 1;
        int quality = 0;
        std::vector<Operation> operations;
        PrintOutcome outcome;
    };

    // pageSize in twips; A4 by default.
    explicit RecordingPrinter(QSizeF pageSize = QSizeF(11906, 16838));

    void setPageSize(QSizeF pageSize) { m_pageSize = pageSize; }
    void setName(const QString &name) { m_name = name; }
    // The next endDocument() fails with this reason (once).
    void failNextDocument(const QString &reason) { m_failReason = reason; }

    // The document being drawn (operations since the last end).
    const std::vector<Operation> &operations() const { return m_current.operations; }
    bool documentOpen() const { return m_open; }
    // Documents ended, oldest first.
    const std::vector<Document> &documents() const { return m_documents; }
    // Forgets everything recorded.
    void clear();

    // Paints the operations of the open document (or, when none is open,
    // of the last one ended) onto a white page at dpi.
    QImage render(double dpi = 96) const;
    static QImage render(const std::vector<Operation> &operations, QSizeF pageSize, double dpi);

    // A chosen printer's name replaces the printer's own until the default
    // one (an empty name) is chosen again.
    QString name() const override { return m_chosenName.isEmpty() ? m_name : m_chosenName; }
    void choosePrinter(const QString &name) override
    {
        m_chosenName = name;
        m_toFile = false;
    }
    void chooseFile() override { m_toFile = true; }
    bool fileChosen() const override { return m_toFile; }
    void setDocumentName(const QString &name) override { m_current.name = name; }
    QString documentName() const override { return m_current.name; }
    void setOrientation(int orientation) override { m_current.orientation = orientation == 2 ? 2 : 1; }
    int orientation() const override { return m_current.orientation; }
    void setPrintQuality(int quality) override { m_current.quality = quality; }
    int printQuality() const override { return m_current.quality; }
    double pageWidth() const override;
    double pageHeight() const override;
    void drawLine(const QLineF &line, const QColor &colour) override;
    void fillBox(const QRectF &box, const QColor &colour) override;
    void fillTiled(const QRectF &area, const QImage &tile, const QSizeF &tileSize) override;
    void drawPicture(const QRectF &target, std::shared_ptr<const PrintDrawing> drawing,
                     const QRectF &source) override;
    PrintOutcome endDocument() override;

private:
    void add(Operation op);

    QSizeF m_pageSize;
    QString m_name = QStringLiteral("Imprimante de test");
    QString m_chosenName;
    bool m_toFile = false;
    QString m_failReason;
    Document m_current;
    bool m_open = false;
    std::vector<Document> m_documents;
};

} // namespace platform
