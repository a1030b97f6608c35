#pragma once
// The procedures behind clsCommDlg: the open-file, colour and font dialogs, and
// the hook that turns the open dialog into the picture dialog with its preview
// panel (style 1).
//
// The open dialog is the program's one file dialog (platform/CommonDialog.h:
// chooseFile and makeFileDialog), seam included; this module only turns its
// own arguments into a request and decorates the dialog with the hook. The
// seam's "openFile" request carries the "|" form of the filter, the flags as
// "flags", and "style" (StyleDialogue).
//
// The colour and font dialogs first ask the dialog seam
// (platform/DialogSeam.h) and only show themselves when no answer comes:
//  - "colour": request {initialColour (colour number), options}; answer a
//    colour number or a QColor; anything else is a cancel.
//  - "font": request {face, pointSize, bold, italic}; answer a face name or a
//    QFont; an empty name is a cancel.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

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

// --- Dialogs -----------------------------------------------------------------

// The open-file dialog. Filtre holds pairs of description and pattern(s), all
// separated by the character 0 (the pairs end at the first empty
// description). CodeErreur receives 0 (success or a plain cancel: Qt's dialog
// has no further error codes). IndexFiltre is read (0 starts on the first
// pair), then receives the index of the pair the user chose when the dialog
// tells it. Returns the chosen path, or FichierInitial after a cancel.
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
// back (WM_DESTROY, when the dialog finishes). Any other message or style does
// nothing. Always 0.
int CrochetDialogue(QFileDialog *dialogue, int message, const QString &chemin = QString());

// --- Pieces of the open dialog, apart for tests --------------------------------

// Builds the open dialog as OuvrirFichierDlg shows it: the program's file
// dialog (makeFileDialog), existing files only with OFN_FILEMUSTEXIST, and the
// hook when OFN_ENABLEHOOK is set; without showing it.
std::unique_ptr<QFileDialog> makeOpenDialog(QWidget *FenetreProprietaire, const QString &Filtre,
                                            const QString &DossierInitial,
                                            const QString &TitreDialogue, qint16 IndexFiltre,
                                            qint32 OptionsDlg, const QString &FichierInitial);

// Preparing and releasing the preview panel around a picture dialog: keeps the
// controls of the loaded panel form frmControls (loading it when needed), and
// afterwards drops them and unloads the form.
void preparePreviewPanel();
void releasePreviewPanel();
