#pragma once
// The desktop's printers as the system printer and the printer dialog see
// them once their module is loaded. Qt Print Support (QPrinter, QPrinterInfo,
// QPrintDialog, and CUPS behind them) lives in a module of its own,
// libambrelo_printsupport.so beside the program, loaded at the first list of
// printers, print on a printer or printer dialog; no executable links it, so
// the start of the program never pays for it. The PDF file needs no module:
// QPdfWriter is Qt Gui. Only Qt's own types cross between the program and
// the module.
//
// Without the module the program sees no printer: the list is empty, a print
// on a printer chosen by name fails with kSansModuleImpression, and the
// printer dialog does not open.

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QWidget;

namespace platform {

// One document on a system printer: a QPrinter inside the module.
class ImprimanteSysteme {
public:
    virtual ~ImprimanteSysteme() = default;
    // What the painter draws on; its page orientation may change until the
    // painter begins.
    virtual QPagedPaintDevice &page() = 0;
    virtual int resolution() const = 0;
    virtual QString nom() const = 0;
    // Cancels the job under way.
    virtual void abandonner() = 0;
    // The printer said an error, or the job was cancelled.
    virtual bool enErreur() const = 0;
};

class ImpressionSysteme {
public:
    virtual ~ImpressionSysteme() = default;
    virtual QStringList imprimantes() = 0;
    // Empty when the system has no default printer.
    virtual QString imprimanteParDefaut() = 0;
    // A document for the printer of that name; hauteResolution: the
    // printer's best resolution rather than its usual one.
    virtual ImprimanteSysteme *creerImprimante(const QString &nom, const QString &document,
                                              bool hauteResolution, bool paysage) = 0;
    // Qt's print dialog started on the printer nom (or the PDF file when
    // versFichier) with copies; false when cancelled, else the three hold
    // the choice.
    virtual bool choisir(QWidget *owner, const QString &titre, QString &nom, bool &versFichier, int &copies) = 0;
};

// The module's one entry: its printers, kept by the module until the end.
using ImpressionSystemeFn = ImpressionSysteme *(*)();
inline constexpr const char *kEntreeImpression = "ambrelo_impression_systeme";
inline constexpr const char *kModuleImpression = "libambrelo_printsupport.so";

// The printers of the module, loaded at the first call; nullptr when the
// module is absent or cannot be loaded (the environment variable
// AMBRELO_PRINTSUPPORT_MODULE names another file, as tests do).
ImpressionSysteme *impressionSysteme();

// Why nothing prints on a printer when the module is missing.
inline constexpr const char *kSansModuleImpression =
    "L'impression sur une imprimante n'est pas disponible (module manquant).";

} // namespace platform
