#pragma once
// The procedures behind clsCommDlg: the open-file, colour and font dialogs,
// the filter list they share, and the hook that turns the open dialog into the
// picture dialog with its preview panel (style 1).
//
// Every dialog first asks the dialog seam (platform/DialogSeam.h) and only
// shows itself when no answer comes:
//  - "openFile": request {title, filter (the pairs separated by NUL), filters
//    (the dialog's name filters), filterIndex, initialDir, initialFile,
//    directory (the folder the dialog would start in), options, style};
//    answer a path (text), or a map {path, filterIndex}. An empty path is a
//    cancel.
//  - "colour": request {initialColour (colour number), options}; answer a
//    colour number or a QColor; anything else is a cancel.
//  - "font": request {face, pointSize, bold, italic}; answer a face name or a
//    QFont; an empty name is a cancel.
//
// The open dialog is always Qt's own (not the desktop's), so that file
// patterns match without regard to case ("*.jpg" lists "PHOTO.JPG") and the
// preview panel can be embedded.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFileDialog;
class QWidget;

// Style of the dialog being shown (written through clsCommDlg::setStyle): 0
// plain, 1 picture dialog with the preview panel. It keeps its value after the
// dialog has closed.
extern qint32 StyleDialogue;

// Path of the file selected last in the picture dialog.
extern QString FichierApercu;

// Open-dialog flags the wrapper uses.
constexpr qint32 OFN_HIDEREADONLY = 0x4;
constexpr qint32 OFN_ENABLEHOOK = 0x20;
constexpr qint32 OFN_PATHMUSTEXIST = 0x800;
constexpr qint32 OFN_FILEMUSTEXIST = 0x1000;
constexpr qint32 OFN_EXPLORER = 0x80000;
constexpr qint32 OFN_LONGNAMES = 0x200000;

// Messages the hook receives from the open dialog.
constexpr int CDN_INITDONE = -601;
constexpr int CDN_SELCHANGE = -602;
constexpr int WM_DESTROY = 2;

// --- Filters -----------------------------------------------------------------

// One filter pair: the text shown and the pattern(s), ";"-separated.
using FilterPair = std::pair<QString, QString>;

// The pairs of a filter text (descriptions and patterns separated by NUL). The
// list ends at the first empty description; a description without pattern is
// dropped.
std::vector<FilterPair> filterPairs(const QString &filtre);

// The name filters the Qt dialog shows for a filter text, in the same order:
// the description when it already ends with "(<pattern>)", otherwise the
// description followed by the patterns in brackets.
QStringList qtNameFilters(const QString &filtre);

// The filter index counts pairs from 1; 0 (and any number outside the list)
// starts on the first pair. Gives the 0-based row to start on.
int filterRowForIndex(int filterIndex, int pairCount);
// The filter index to hand back for a 0-based row (row + 1; 0 when none).
qint16 filterIndexForRow(int row);

// --- Dialogs -----------------------------------------------------------------

// The open-file dialog. CodeErreur receives 0 (success or a plain cancel:
// Qt's dialog has no further error codes). IndexFiltre is read, then receives
// the index of the pair the user chose. Returns the chosen path, or
// FichierInitial after a cancel.
QString OuvrirFichierDlg(QWidget *FenetreProprietaire, qint32 &CodeErreur, const QString &Filtre,
                         const QString &DossierInitial, const QString &TitreDialogue,
                         qint16 &IndexFiltre, qint32 OptionsDlg, const QString &FichierInitial);

// The colour dialog. Gives the chosen colour number (R + 256·G + 65536·B), or
// nothing after a cancel, so that a cancel never looks like a colour.
// CodeErreur receives 0. A negative CouleurInitiale counts as 0. The 16 custom
// colours start white on every call.
std::optional<quint32> ChoisirCouleurDlg(QWidget *FenetreProprietaire, qint32 &CodeErreur,
                                         qint32 CouleurInitiale, qint32 OptionsDlg);

// The font dialog, starting on the owner's font face at 16 points, bold. Gives
// the face name of the chosen font, or an empty text after a cancel.
QString ChoisirPoliceDlg(QWidget *FenetreProprietaire);

// The hook every open dialog with OFN_ENABLEHOOK receives. For the picture
// dialog (StyleDialogue 1) it embeds the preview panel (CDN_INITDONE), redraws
// the preview for the selected path (CDN_SELCHANGE, chemin) and gives the panel
// back (WM_DESTROY). Any other message or style does nothing. Always 0.
int CrochetDialogue(QFileDialog *dialogue, int message, const QString &chemin = QString());

// --- Pieces of the open dialog, apart for tests --------------------------------

// The folder the open dialog starts in: DossierInitial when given, otherwise
// the folder part of FichierInitial when it has one, otherwise the folder in
// which a file was chosen last (the program folder before any choice).
QString startFolderOfOpenDialog(const QString &DossierInitial, const QString &FichierInitial);

// Builds the open dialog as OuvrirFichierDlg shows it (Qt's own dialog, filters,
// start folder and file, title, file mode from the flags, the hook when
// OFN_ENABLEHOOK is set), without showing it.
std::unique_ptr<QFileDialog> makeOpenDialog(QWidget *FenetreProprietaire, const QString &Filtre,
                                            const QString &DossierInitial,
                                            const QString &TitreDialogue, qint16 IndexFiltre,
                                            qint32 OptionsDlg, const QString &FichierInitial);

// Preparing and releasing the preview panel around a picture dialog: keeps the
// controls of the loaded panel form frmControls (loading it when needed), and
// afterwards drops them and unloads the form.
void preparePreviewPanel();
void releasePreviewPanel();
