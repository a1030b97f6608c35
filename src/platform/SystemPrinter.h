#pragma once
// The printer of the desktop: a CUPS printer through QPrinter, or a PDF file.
// QPrinter is reached through the print support module (ImpressionSysteme.h),
// loaded at the first print on a printer or list of printers; the PDF file
// needs no module.
//
// Which one: the printer chosen (by name) when it still exists; with none
// chosen, the system's default printer, else the first one; with no printer
// at all, or when a file is chosen, a PDF: A4, no unprintable margin, written
// to the user's documents folder, subfolder "Ambrelo" (created when missing),
// at the first free name: "<document name>.pdf", then "<document name>
// (2).pdf", and so on; an earlier print is never replaced. A name that
// leaves no room for its number gives it from before its last " - ", so
// that a jacket's "<album> - <kind>" keeps its kind whole.
//
// The PDF engine writes into the writer of user files as it goes (a partial
// file beside the final name, every write checked), and the PDF gets its name
// only when the document ended and every byte reached the disk, so a failed
// job (a full disk included) leaves no file, partial or empty. Every failure
// is reported by endDocument(): the printer refusing to begin, a folder or
// file that cannot be written, a printer in error after the end, a printer
// chosen by name while the print support module is missing.

#include "platform/Printer.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <memory>

class QPainter;
class QPdfWriter;

namespace platform {

class ImprimanteSysteme;
class UserFileStream;

// A PDF's name, or a part of it, cut on a character boundary so that it takes
// at most `bytes` bytes as a file name, the blanks left at the cut dropped
// (" - " then still follows a letter); unchanged when it fits.
QString nomPdfCoupe(const QString &name, qsizetype bytes);

class SystemPrinter : public Printer {
public:
    // pdfFolder: where PDFs go; empty for the documents folder's "Ambrelo".
    explicit SystemPrinter(const QString &pdfFolder = QString());
    ~SystemPrinter() override;

    // Names of the system's printers, the default one first; none without
    // the print support module.
    static QStringList availablePrinters();
    // The folder PDFs go to.
    QString pdfFolder() const;
    // The folder PDFs go to when none is given: "Ambrelo" in the documents folder.
    static QString documentsPdfFolder();

    // A system printer by name (empty: the default one), or the PDF file.
    void choosePrinter(const QString &name) override;
    void chooseFile() override;
    bool fileChosen() const override { return m_toFile; }

    QString name() const override;
    void setDocumentName(const QString &name) override;
    QString documentName() const override { return m_documentName; }
    void setOrientation(int orientation) override;
    int orientation() const override { return m_orientation; }
    void setPrintQuality(int quality) override;
    int printQuality() const override { return m_quality; }
    double pageWidth() const override;
    double pageHeight() const override;
    void drawLine(const QLineF &line, const QColor &colour) override;
    void fillBox(const QRectF &box, const QColor &colour) override;
    void fillTiled(const QRectF &area, const QImage &tile, const QSizeF &tileSize) override;
    void drawPicture(const QRectF &target, std::shared_ptr<const PrintDrawing> drawing,
                     const QRectF &source) override;
    PrintOutcome endDocument() override;

    // The PDF file name for a document name: characters a file name cannot
    // hold become "_", an empty name gives "Ambrelo".
    static QString pdfFileName(const QString &documentName);

private:
    // The printer of the coming document, set up on first use; null when the
    // print support module is missing.
    ImprimanteSysteme *printer() const;
    // The PDF writer of the coming document when it goes to a file, set up
    // on first use; null when a system printer prints it.
    QPdfWriter *pdfWriter() const;
    QString pdfPath() const;
    void dropPdf() const;
    // The painter of the document, begun on the first drawing; null when the
    // document could not begin (the reason is kept for endDocument()).
    QPainter *painter();
    // The printer a job prints on, asked of the print server once per job
    // (each question is a connection to it): kept until the job ends or
    // another printer is chosen.
    QString resolvedPrinterName() const;
    void discard();

    QString m_pdfFolder;
    QString m_chosenName;
    bool m_toFile = false;
    QString m_documentName;
    int m_orientation = 1;
    int m_quality = 0;

    mutable std::optional<QString> m_resolvedName;
    mutable std::unique_ptr<ImprimanteSysteme> m_printer;
    mutable std::unique_ptr<UserFileStream> m_pdfStream;
    mutable std::unique_ptr<QPdfWriter> m_pdfWriter;
    std::unique_ptr<QPainter> m_painter;
    bool m_begun = false;
    QString m_failure;
    QString m_finalPath;
};

} // namespace platform
