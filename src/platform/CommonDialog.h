#pragma once
// The one way the program asks for a file to open or a name to save under,
// and the common file / printer dialog object built on it.
//
// File dialogs. chooseFile asks the dialog seam (platform/DialogSeam.h),
// kinds "openFile" and "saveFile", with the request {title, filter (the "|"
// text), filters (the dialog's name filters), filterIndex, initialDir,
// initialFile, directory (the folder the dialog would start in), flags} and
// any fields the caller adds. The answer is a path (text) or a map {path,
// filterIndex}; an empty path, or anything that is not a path, is a cancel.
// Without an answer it shows the dialog makeFileDialog builds. Nothing else
// reads the seam for these two kinds.
//
// Filters hold pairs of a description and its patterns, all separated by "|"
// ("Images (*.bmp;*.jpg)|*.bmp;*.jpg"). The filter index counts the pairs from
// 1; 0, or a number outside the list, starts on the first pair.
//
// The dialog is always Qt's own (not the desktop's), so that file patterns
// match without regard to case ("*.jpg" lists "PHOTO.JPG") and callers can
// add their own panels to it. The save dialog never asks before replacing a
// file: callers ask through the question dialog, in the program's own words.
//
// CommonDialog: the caller sets the properties, calls ShowOpen or ShowSave
// and reads FileName and FilterIndex; a cancel is a status (Cancelled), never
// an error.
//
// ShowPrinter is the program's one printer dialog. It asks the seam kind
// "printer", request {title, printerName, toFile, copies, flags}: the printer
// it starts on (PrinterName, else the one printing uses; toFile when that is
// the PDF file). The answer is a printer name (text) or a map {printerName,
// toFile, copies}; an empty name without toFile is a cancel. Without an
// answer it shows Qt's print dialog, from the print support module
// (ImpressionSysteme.h); without the module it says so through the seam kind
// "message" and is a cancel. The printer chosen becomes the one printing uses
// (currentPrinter()), whichever printer is installed.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform {

// What a file dialog is asked to show.
struct FileDialogRequest {
    bool save = false;
    QString title;         // empty: "Ouvrir" or "Enregistrer sous"
    QString filter;        // "|"-separated pairs
    int filterIndex = 1;   // the pair to start on, from 1
    QString initialDir;    // a folder, or a file whose folder is meant
    QString initialFile;   // selected on start (its name only)
    int flags = 0;         // the caller's dialog flags, passed to the seam only
    bool mustExist = true; // an open dialog accepts existing files only
    QVariantMap extra;     // further fields of the seam's request
};

// What the user chose. An empty path is a cancel; filterIndex is the pair
// chosen, from 1, when the dialog (or the seam's answer) tells it.
struct FileChoice {
    QString path;
    std::optional<int> filterIndex;
    bool cancelled() const { return path.isEmpty(); }
};

// The dialog's name filters for a "|" filter text, pair by pair: the
// description as it is when it already ends with its patterns in parentheses
// ("Bitmap images (*.bmp)"), otherwise the description (its own parentheses
// made brackets, since the dialog reads the patterns from the last ones)
// followed by the patterns in parentheses. A description that ends with a
// list of patterns in other brackets or with other separators ("Images
// [*.bmp;*.ico]") has that list replaced, so the patterns show once. The
// pairs end at the first empty description; a description without patterns
// is dropped.
QStringList fileNameFilters(const QString &filter);

// The 0-based row of the name filter a dialog starts on.
int filterRowForIndex(int filterIndex, int pairCount);

// The folder a file dialog starts in, the first of these that exists:
// initialDir (its folder when it names a file); the folder of initialFile;
// the folder in which a file was chosen last; the program folder, when no
// initialDir was given; the user's documents folder; the home folder. Never
// the process's current directory, which a dialog given a missing folder
// would otherwise show.
QString fileDialogStartFolder(const QString &initialDir, const QString &initialFile);

// The seam's answer for a file dialog; nothing when no handler answered (the
// real dialog is then to be shown). A chosen path comes back cleaned, and its
// folder is remembered as the one a file was chosen in last.
std::optional<FileChoice> askFileDialogSeam(const FileDialogRequest &request);

// Builds the file dialog for a request (Qt's own dialog, title, accept and
// file modes, name filters and the selected one, start folder and file),
// without showing it.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, const FileDialogRequest &request);

// Asks the seam; without an answer shows the dialog of makeFileDialog, after
// decorate (when given) has added what the caller needs to it.
FileChoice chooseFile(QWidget *owner, const FileDialogRequest &request,
                      const std::function<void(QFileDialog &)> &decorate = {});

class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    int Flags = 0;
    // The printer ShowPrinter starts on and then the one chosen (empty: the
    // printer printing uses; after a choice, empty for the PDF file), and the
    // number of copies.
    QString PrinterName;
    int Copies = 1;

    // True when the last Show... was cancelled (FileName then unchanged).
    bool Cancelled() const { return m_cancelled; }

    // Shows the dialog; true when a file was chosen (in FileName, with the
    // pair chosen in FilterIndex).
    bool ShowOpen(QWidget *owner = nullptr);
    bool ShowSave(QWidget *owner = nullptr);
    bool ShowPrinter(QWidget *owner = nullptr);

private:
    bool show(QWidget *owner, bool save);
    bool m_cancelled = false;
};

} // namespace platform
