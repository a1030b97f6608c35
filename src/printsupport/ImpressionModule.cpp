// The print support module: QPrinter, QPrinterInfo and QPrintDialog behind
// the program's small face (platform/ImpressionSysteme.h).
#include "platform/ImpressionSysteme.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Wraps one QPrinter for one job; page() exposes it as the paint device that jobs draw on.
class ImprimanteQt final : public platform::ImprimanteSysteme {
public:
    // The resolution mode is fixed at construction; document name, printer name and orientation
    // are set before any painting.
    ImprimanteQt(const QString &nom, const QString &document, bool hauteResolution, bool paysage)
        : m_printer(hauteResolution ? QPrinter::HighResolution : QPrinter::PrinterResolution)
    {
        m_printer.setDocName(document);
        m_printer.setPrinterName(nom);
        m_printer.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    QPagedPaintDevice &page() override { return m_printer; }
    int resolution() const override { return m_printer.resolution(); }
    QString nom() const override { return m_printer.printerName(); }
    void abandonner() override { m_printer.abort(); }
    // Aborted counts as an error too, so a job ended through abandonner() reads as failed.
    bool enErreur() const override
    {
        return m_printer.printerState() == QPrinter::Error || m_printer.printerState() == QPrinter::Aborted;
    }

private:
    QPrinter m_printer;
};

class ImpressionQt final : public platform::ImpressionSysteme {
public:
    QStringList imprimantes() override { return QPrinterInfo::availablePrinterNames(); }
    QString imprimanteParDefaut() override { return QPrinterInfo::defaultPrinterName(); }

    // Each call builds a new printer object, and nothing here keeps the pointer, so the caller
    // must delete it.
    platform::ImprimanteSysteme *creerImprimante(const QString &nom, const QString &document, bool hauteResolution,
                                                 bool paysage) override
    {
        return new ImprimanteQt(nom, document, hauteResolution, paysage);
    }

    // versFichier selects PDF output before the dialog opens, otherwise a non-empty nom preselects
    // that printer; copies seeds the count. A cancel writes nothing back and returns false. On
    // accept, nom is emptied for file output.
    bool choisir(QWidget *owner, const QString &titre, QString &nom, bool &versFichier, int &copies) override
    {
        QPrinter printer;
        if (versFichier)
            printer.setOutputFormat(QPrinter::PdfFormat);
        else if (!nom.isEmpty())
            printer.setPrinterName(nom);
        printer.setCopyCount(copies);
        QPrintDialog dialog(&printer, owner);
        if (!titre.isEmpty())
            dialog.setWindowTitle(titre);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        versFichier = printer.outputFormat() == QPrinter::PdfFormat;
        nom = versFichier ? QString() : printer.printerName();
        copies = printer.copyCount();
        return true;
    }
};

} // namespace

// C linkage lets the module be looked up by this name; each call returns the same function-local
// instance, built on the first call.
extern "C" Q_DECL_EXPORT platform::ImpressionSysteme *ambrelo_impression_systeme()
{
    static ImpressionQt impression;
    return &impression;
}
