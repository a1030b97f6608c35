#include "SystemPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
const QString kPdfSubfolder = QStringLiteral("Ambrelo");
}

SystemPrinter::SystemPrinter(const QString &pdfFolder) : m_pdfFolder(pdfFolder) {}

SystemPrinter::~SystemPrinter() { discard(); }

QStringList SystemPrinter::availablePrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString def = QPrinterInfo::defaultPrinterName();
    if (!def.isEmpty() && names.removeAll(def) > 0)
        names.prepend(def);
    return names;
}

QString SystemPrinter::pdfFolder() const
{
    if (!m_pdfFolder.isEmpty())
        return m_pdfFolder;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return docs + QLatin1Char('/') + kPdfSubfolder;
}

void SystemPrinter::choosePrinter(const QString &name)
{
    m_chosenName = name;
    m_toFile = false;
}

void SystemPrinter::chooseFile() { m_toFile = true; }

QString SystemPrinter::resolvedPrinterName() const
{
    if (m_toFile)
        return QString();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (!m_chosenName.isEmpty() && names.contains(m_chosenName))
        return m_chosenName;
    const QString def = QPrinterInfo::defaultPrinterName();
    if (!def.isEmpty() && names.contains(def))
        return def;
    return names.isEmpty() ? QString() : names.first();
}

QString SystemPrinter::pdfFileName(const QString &documentName)
{
    QString name = documentName;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Ambrelo");
    return name + QStringLiteral(".pdf");
}

QString SystemPrinter::name() const
{
    const QString printerName = resolvedPrinterName();
    return printerName.isEmpty() ? pdfFolder() + QLatin1Char('/') + pdfFileName(m_documentName)
                                 : printerName;
}

void SystemPrinter::setDocumentName(const QString &name)
{
    m_documentName = name;
    if (m_printer && !m_begun)
        m_printer.reset(); // set up again for the new name
}

void SystemPrinter::setOrientation(int orientation)
{
    m_orientation = orientation == 2 ? 2 : 1;
    if (m_printer && !m_begun)
        m_printer->setPageOrientation(m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void SystemPrinter::setPrintQuality(int quality)
{
    m_quality = quality;
    if (m_printer && !m_begun)
        m_printer.reset(); // the resolution is chosen when the printer is made
}

QPrinter &SystemPrinter::printer() const
{
    if (m_printer)
        return *m_printer;
    const QString printerName = resolvedPrinterName();
    m_printerToFile = printerName.isEmpty();
    const auto mode = (m_quality == -4 || m_printerToFile) ? QPrinter::HighResolution
                                                          : QPrinter::PrinterResolution;
    m_printer = std::make_unique<QPrinter>(mode);
    QPrinter &p = *m_printer;
    p.setDocName(m_documentName.isEmpty() ? QStringLiteral("Ambrelo") : m_documentName);
    if (m_printerToFile) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setFullPage(true);
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        p.setPrinterName(printerName);
    }
    p.setPageOrientation(m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return p;
}

double SystemPrinter::pageWidth() const
{
    QPrinter &p = printer();
    const int res = p.resolution() > 0 ? p.resolution() : 1200;
    return p.width() * double(twips::kPerInch) / res;
}

double SystemPrinter::pageHeight() const
{
    QPrinter &p = printer();
    const int res = p.resolution() > 0 ? p.resolution() : 1200;
    return p.height() * double(twips::kPerInch) / res;
}

QPainter *SystemPrinter::painter()
{
    if (m_begun)
        return m_painter.get();
    m_begun = true;
    QPrinter &p = printer();
    if (m_printerToFile) {
        const QString folder = pdfFolder();
        if (!QDir().mkpath(folder)) {
            m_failure = QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(QDir::toNativeSeparators(folder));
            return nullptr;
        }
        m_finalPath = folder + QLatin1Char('/') + pdfFileName(m_documentName);
        QTemporaryFile temp(folder + QStringLiteral("/.ambrelo-XXXXXX.pdf.part"));
        temp.setAutoRemove(false);
        if (!temp.open()) {
            m_failure = QStringLiteral("Impossible d'écrire dans le dossier %1 : %2")
                            .arg(QDir::toNativeSeparators(folder), temp.errorString());
            return nullptr;
        }
        m_tempPath = temp.fileName();
        temp.close();
        p.setOutputFileName(m_tempPath);
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&p)) {
        m_painter.reset();
        m_failure = m_printerToFile
                        ? QStringLiteral("Le fichier %1 n'a pas pu être commencé.").arg(QDir::toNativeSeparators(m_finalPath))
                        : QStringLiteral("L'imprimante %1 a refusé le document.").arg(p.printerName());
        return nullptr;
    }
    const double scale = double(p.resolution()) / twips::kPerInch;
    m_painter->scale(scale, scale);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    return m_painter.get();
}

void SystemPrinter::drawLine(const QLineF &line, const QColor &colour)
{
    if (QPainter *p = painter())
        printpaint::line(*p, line, colour);
}

void SystemPrinter::fillBox(const QRectF &box, const QColor &colour)
{
    if (QPainter *p = painter())
        printpaint::box(*p, box, colour);
}

void SystemPrinter::fillTiled(const QRectF &area, const QImage &tile, const QSizeF &tileSize)
{
    if (QPainter *p = painter())
        printpaint::tiled(*p, area, tile, tileSize);
}

void SystemPrinter::drawPicture(const QRectF &target, std::shared_ptr<const PrintDrawing> drawing,
                                const QRectF &source)
{
    if (!drawing)
        return;
    if (QPainter *p = painter())
        printpaint::picture(*p, target, *drawing, source, nullptr);
}

void SystemPrinter::discard()
{
    if (m_painter && m_painter->isActive()) {
        if (m_printer)
            m_printer->abort();
        m_painter->end();
    }
    m_painter.reset();
    m_printer.reset();
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    m_tempPath.clear();
    m_finalPath.clear();
    m_begun = false;
    m_failure.clear();
}

PrintOutcome SystemPrinter::endDocument()
{
    PrintOutcome out;
    if (!m_begun) {
        m_printer.reset();
        return out; // nothing was drawn: no document
    }
    out.toFile = m_printerToFile;
    out.output = m_printerToFile ? m_finalPath : (m_printer ? m_printer->printerName() : QString());
    if (!m_failure.isEmpty() || !m_painter) {
        out.status = PrintOutcome::Status::Failed;
        out.reason = m_failure;
        discard();
        return out;
    }
    const bool ended = m_painter->end();
    m_painter.reset();
    if (!ended || m_printer->printerState() == QPrinter::Error
        || m_printer->printerState() == QPrinter::Aborted) {
        out.status = PrintOutcome::Status::Failed;
        out.reason = m_printerToFile
                         ? QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(QDir::toNativeSeparators(m_finalPath))
                         : QStringLiteral("L'imprimante %1 a signalé une erreur.").arg(out.output);
        discard();
        return out;
    }
    m_printer.reset(); // closes the PDF file
    if (m_printerToFile) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(m_tempPath).toStdString(),
                                QFile::encodeName(m_finalPath).toStdString(), ec);
        if (ec || !QFileInfo(m_finalPath).isFile()) {
            out.status = PrintOutcome::Status::Failed;
            out.reason = QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2")
                             .arg(QDir::toNativeSeparators(m_finalPath),
                                  QString::fromLocal8Bit(ec.message().c_str()));
            discard();
            return out;
        }
        m_tempPath.clear();
    }
    out.status = PrintOutcome::Status::Done;
    discard();
    return out;
}

} // namespace platform
