#include "SystemPrinter.h"

#include "FileWriter.h"
#include "ImpressionSysteme.h"
#include "Journal.h"
#include "Modules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <atomic>

namespace platform {

namespace {
const QString kPdfSubfolder = QStringLiteral("Ambrelo");
constexpr int kMaxNumeroPdf = 9999;
constexpr int kPdfResolution = 1200;

// The longest file name, in bytes.
constexpr qsizetype kLongueurMaxNomPdf = 255;

// The n-th name for a PDF: "<name>.pdf", then "<name> (2).pdf", "(3)", ...
// When the number would take the name past 255 bytes, its room is taken
// from the part before the name's last " - " (a jacket's album title), on a
// character boundary, so that what follows it (the jacket's kind) stays
// whole; the blanks at the cut go, so that " - " still follows a letter. A
// name without " - " is shortened at its end.
QString numberedPdfName(const QString &fileName, int n)
{
    if (n < 2)
        return fileName;
    const QString base = fileName.chopped(4);
    const QString suffix = QStringLiteral(" (%1).pdf").arg(n);
    const auto octets = [](const QString &text) { return QFile::encodeName(text).size(); };
    if (octets(base + suffix) <= kLongueurMaxNomPdf)
        return base + suffix;
    const qsizetype dash = base.lastIndexOf(QLatin1String(" - "));
    if (dash > 0) {
        const QString kept = base.mid(dash) + suffix;
        const QString head = nomPdfCoupe(base.left(dash), kLongueurMaxNomPdf - octets(kept));
        if (!head.isEmpty())
            return head + kept;
    }
    return nomPdfCoupe(base, kLongueurMaxNomPdf - octets(suffix)) + suffix;
}

// Taken by anything, a dangling link or a folder included: an earlier print
// is never replaced.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The first name of the sequence free in folder, or empty when all are taken.
QString firstFreePdfPath(const QString &folder, const QString &fileName)
{
    for (int n = 1; n <= kMaxNumeroPdf; ++n) {
        const QString path = folder + QLatin1Char('/') + numberedPdfName(fileName, n);
        if (!nameTaken(path))
            return path;
    }
    return QString();
}

// Gives the finished document the first free name of wanted's sequence,
// never over an existing file: an earlier print of the same album and box
// stays. A write of the PDF engine that failed, or a document it left empty,
// fails the placing, for the name the PDF would have had.
WriteResult placePdf(UserFileStream &pdf, const QString &wanted)
{
    WriteResult result;
    result.path = wanted;
    const QFileInfo info(wanted);
    for (int n = 1; n <= kMaxNumeroPdf; ++n) {
        const QString path = info.absolutePath() + QLatin1Char('/') + numberedPdfName(info.fileName(), n);
        if (nameTaken(path))
            continue;
        if (pdf.result() && pdf.written() == 0) {
            result.path = path;
            result.failure = WriteFailure::Other;
            result.detail = QStringLiteral("le document est vide");
            return result;
        }
        result = pdf.commit(path);
        // A file that appeared meanwhile under that name: the next one.
        if (result.failure != WriteFailure::Exists)
            return result;
    }
    result = WriteResult();
    result.path = wanted;
    result.failure = WriteFailure::Exists;
    return result;
}

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The size of an A4 page in twips, as the PDF has it: the layout of a
// document for a printer that cannot be reached, which fails when it begins.
QSizeF a4Twips(int orientation)
{
    const QSizeF inches = QPageSize(QPageSize::A4).size(QPageSize::Inch) * double(twips::kPerInch);
    return orientation == 2 ? inches.transposed() : inches;
}
} // namespace

QString nomPdfCoupe(const QString &name, qsizetype bytes)
{
    QString nom = name;
    if (QFile::encodeName(nom).size() <= bytes)
        return nom;
    while (!nom.isEmpty() && QFile::encodeName(nom).size() > bytes)
        nom.chop(nom.size() >= 2 && nom.back().isLowSurrogate() ? 2 : 1);
    while (!nom.isEmpty() && nom.back().isSpace())
        nom.chop(1);
    return nom;
}

ImpressionSysteme *impressionSysteme()
{
    const auto entree = reinterpret_cast<ImpressionSystemeFn>(
        entreeModule(cheminModule(kModuleImpression, "AMBRELO_PRINTSUPPORT_MODULE"), kEntreeImpression));
    ImpressionSysteme *impression = entree ? entree() : nullptr;
    // Said once: every list of printers and print would say it again.
    static std::atomic_bool dit{false};
    if (!impression && !dit.exchange(true))
        qCWarning(lcPlatform) << "no print support module; printers cannot be listed nor printed on";
    return impression;
}

SystemPrinter::SystemPrinter(const QString &pdfFolder) : m_pdfFolder(pdfFolder) {}

SystemPrinter::~SystemPrinter() { discard(); }

QStringList SystemPrinter::availablePrinters()
{
    ImpressionSysteme *impression = impressionSysteme();
    if (!impression)
        return {};
    QStringList names = impression->imprimantes();
    const QString def = impression->imprimanteParDefaut();
    if (!def.isEmpty() && names.removeAll(def) > 0)
        names.prepend(def);
    return names;
}

QString SystemPrinter::pdfFolder() const { return m_pdfFolder.isEmpty() ? documentsPdfFolder() : m_pdfFolder; }

QString SystemPrinter::documentsPdfFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return docs + QLatin1Char('/') + kPdfSubfolder;
}

void SystemPrinter::choosePrinter(const QString &name)
{
    m_chosenName = name;
    m_toFile = false;
    m_resolvedName.reset();
}

void SystemPrinter::chooseFile()
{
    m_toFile = true;
    m_resolvedName.reset();
}

QString SystemPrinter::resolvedPrinterName() const
{
    if (m_toFile)
        return QString();
    if (m_resolvedName)
        return *m_resolvedName;
    ImpressionSysteme *impression = impressionSysteme();
    if (!impression) {
        // No printer can be seen: the one chosen by name is kept, for the
        // print to say why it cannot print on it; with none chosen, the PDF.
        m_resolvedName = m_chosenName;
        return m_chosenName;
    }
    const QStringList names = impression->imprimantes();
    QString resolved;
    if (!m_chosenName.isEmpty() && names.contains(m_chosenName)) {
        resolved = m_chosenName;
    } else {
        const QString def = impression->imprimanteParDefaut();
        resolved = (!def.isEmpty() && names.contains(def)) ? def : (names.isEmpty() ? QString() : names.first());
    }
    m_resolvedName = resolved;
    return resolved;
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
    if (!printerName.isEmpty())
        return printerName;
    const QString folder = pdfFolder();
    const QString free = firstFreePdfPath(folder, pdfFileName(m_documentName));
    return free.isEmpty() ? folder + QLatin1Char('/') + pdfFileName(m_documentName) : free;
}

void SystemPrinter::setDocumentName(const QString &name)
{
    m_documentName = name;
    if (m_printer && !m_begun)
        m_printer.reset(); // set up again for the new name
    if (m_pdfWriter && !m_begun)
        dropPdf();
}

void SystemPrinter::setOrientation(int orientation)
{
    m_orientation = orientation == 2 ? 2 : 1;
    if (m_printer && !m_begun)
        m_printer->page().setPageOrientation(pageOrientation(m_orientation));
    if (m_pdfWriter && !m_begun)
        m_pdfWriter->setPageOrientation(pageOrientation(m_orientation));
}

void SystemPrinter::setPrintQuality(int quality)
{
    m_quality = quality;
    if (m_printer && !m_begun)
        m_printer.reset(); // the resolution is chosen when the printer is made
}

ImprimanteSysteme *SystemPrinter::printer() const
{
    if (m_printer)
        return m_printer.get();
    ImpressionSysteme *impression = impressionSysteme();
    if (!impression)
        return nullptr;
    const QString printerName = resolvedPrinterName();
    m_printer.reset(impression->creerImprimante(printerName,
                                                m_documentName.isEmpty() ? QStringLiteral("Ambrelo") : m_documentName,
                                                m_quality == -4, m_orientation == 2));
    return m_printer.get();
}

QString SystemPrinter::pdfPath() const { return pdfFolder() + QLatin1Char('/') + pdfFileName(m_documentName); }

QPdfWriter *SystemPrinter::pdfWriter() const
{
    if (m_pdfWriter)
        return m_pdfWriter.get();
    if (m_printer || !resolvedPrinterName().isEmpty())
        return nullptr;
    // The PDF engine writes straight into the writer of user files, which
    // checks every write: a full disk fails the document instead of leaving
    // a short PDF under its name.
    m_pdfStream = std::make_unique<UserFileStream>(pdfPath(), WriteMode::NeverReplace);
    m_pdfWriter = std::make_unique<QPdfWriter>(m_pdfStream.get());
    QPdfWriter &w = *m_pdfWriter;
    w.setResolution(kPdfResolution);
    w.setTitle(m_documentName.isEmpty() ? QStringLiteral("Ambrelo") : m_documentName);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    w.setPageOrientation(pageOrientation(m_orientation));
    return &w;
}

void SystemPrinter::dropPdf() const
{
    m_pdfWriter.reset(); // before the stream it writes into
    m_pdfStream.reset(); // removes a partial file
}

double SystemPrinter::pageWidth() const
{
    if (const QPdfWriter *pdf = pdfWriter())
        return pdf->width() * double(twips::kPerInch) / pdf->resolution();
    ImprimanteSysteme *p = printer();
    if (!p)
        return a4Twips(m_orientation).width();
    const int res = p->resolution() > 0 ? p->resolution() : 1200;
    return p->page().width() * double(twips::kPerInch) / res;
}

double SystemPrinter::pageHeight() const
{
    if (const QPdfWriter *pdf = pdfWriter())
        return pdf->height() * double(twips::kPerInch) / pdf->resolution();
    ImprimanteSysteme *p = printer();
    if (!p)
        return a4Twips(m_orientation).height();
    const int res = p->resolution() > 0 ? p->resolution() : 1200;
    return p->page().height() * double(twips::kPerInch) / res;
}

QPainter *SystemPrinter::painter()
{
    if (m_begun)
        return m_painter.get();
    m_begun = true;
    QPagedPaintDevice *device = pdfWriter();
    int resolution = kPdfResolution;
    if (device) {
        const QString folder = pdfFolder();
        m_finalPath = pdfPath();
        if (!QDir().mkpath(folder)) {
            m_failure = QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(QDir::toNativeSeparators(folder));
            return nullptr;
        }
        // The document is printed into a partial file beside its final
        // name; only a finished one becomes the PDF.
        if (!m_pdfStream->open(QIODevice::WriteOnly)) {
            m_failure = QStringLiteral("Impossible d'écrire dans le dossier %1 : %2.")
                            .arg(QDir::toNativeSeparators(folder), m_pdfStream->result().cause());
            return nullptr;
        }
    } else {
        ImprimanteSysteme *p = printer();
        if (!p) {
            m_failure = QString::fromUtf8(kSansModuleImpression);
            return nullptr;
        }
        device = &p->page();
        resolution = p->resolution();
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(device)) {
        m_painter.reset();
        m_failure = m_pdfWriter
                        ? QStringLiteral("Le fichier %1 n'a pas pu être commencé.").arg(QDir::toNativeSeparators(m_finalPath))
                        : QStringLiteral("L'imprimante %1 a refusé le document.").arg(m_printer->nom());
        return nullptr;
    }
    const double scale = double(resolution) / twips::kPerInch;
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
            m_printer->abandonner();
        m_painter->end();
    }
    m_painter.reset();
    m_printer.reset();
    dropPdf();
    m_finalPath.clear();
    m_begun = false;
    m_failure.clear();
    m_resolvedName.reset(); // the next job asks again: printers come and go
}

PrintOutcome SystemPrinter::endDocument()
{
    PrintOutcome out;
    if (!m_begun) {
        m_printer.reset();
        dropPdf();
        return out; // nothing was drawn: no document
    }
    out.toFile = m_pdfWriter != nullptr;
    out.output = out.toFile ? m_finalPath : (m_printer ? m_printer->nom() : resolvedPrinterName());
    if (!m_failure.isEmpty() || !m_painter) {
        out.status = PrintOutcome::Status::Failed;
        out.reason = m_failure;
        discard();
        return out;
    }
    const bool ended = m_painter->end();
    m_painter.reset();
    if (out.toFile) {
        m_pdfWriter.reset(); // the engine has written its last byte
        WriteResult written;
        if (ended) {
            written = placePdf(*m_pdfStream, m_finalPath);
        } else {
            written.path = m_finalPath;
            written.failure = WriteFailure::Other;
            written.detail = QStringLiteral("le document n'a pas pu être terminé");
        }
        out.output = written.path;
        if (!written) {
            out.status = PrintOutcome::Status::Failed;
            out.reason = written.message();
            discard();
            return out;
        }
    } else if (!ended || m_printer->enErreur()) {
        out.status = PrintOutcome::Status::Failed;
        out.reason = QStringLiteral("L'imprimante %1 a signalé une erreur.").arg(out.output);
        discard();
        return out;
    }
    out.status = PrintOutcome::Status::Done;
    discard();
    return out;
}

} // namespace platform
