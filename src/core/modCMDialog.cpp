#include "modCMDialog.h"

#include "frmControls.h"

#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/ValueRules.h"
#include "core/Journal.h"
#include "platform/ProcessState.h"

#include <QColor>
#include <QColorDialog>
#include <QAbstractItemView>
#include <QEvent>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <cmath>

qint32 StyleDialogue = 0;
QString FichierApercu;

// A fresh start has opened no picture dialog.
AMBRELO_STATE_RESET([] {
    StyleDialogue = 0;
    FichierApercu.clear();
});

namespace {

// The controls of the panel form while a picture dialog runs.
struct PreviewPanel {
    QPointer<PreviewBox> picPreview;
    QPointer<QCheckBox> chkPreview;
    QPointer<frmControls> form;
};
PreviewPanel &panel()
{
    static PreviewPanel p;
    return p;
}

// The area of the open dialog that lists the files: the browsing area (the
// side bar of places with the file view).
QWidget *fileListArea(QFileDialog *dialogue)
{
    if (auto *splitter = dialogue->findChild<QSplitter *>(QStringLiteral("splitter")))
        return splitter;
    return dialogue->findChild<QSplitter *>();
}

// Lets the hook see every change of the selection in the file list, with the
// path of the item selected first (empty when nothing is selected).
void followSelection(QFileDialog *dialogue)
{
    auto *view = dialogue->findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view || !view->selectionModel())
        return;
    QItemSelectionModel *selection = view->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, dialogue,
                     [dialogue, selection] {
                         const QModelIndexList rows = selection->selectedRows();
                         const QString path = rows.isEmpty()
                             ? QString()
                             : rows.first().data(QFileSystemModel::FilePathRole).toString();
                         CrochetDialogue(dialogue, CDN_SELCHANGE, path);
                     });
}

// Lets the hook see the dialog being shown (once) as its initialisation.
class InitDoneFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_done) {
            m_done = true;
            if (auto *dialogue = qobject_cast<QFileDialog *>(watched)) {
                followSelection(dialogue);
                CrochetDialogue(dialogue, CDN_INITDONE);
            }
        }
        return false;
    }

private:
    bool m_done = false;
};

// CDN_INITDONE for the picture dialog: the preview box (as high as the file
// list, 20 % wider than high, 2·X to its right) and the check box (centred
// 15 pixels under it) stand at the right of the list; the dialog widens so
// that its right edge lies 2·X further, and is centred on the screen. X is the
// list's distance from the dialog's left edge.
void embedPreviewPanel(QFileDialog *dialogue)
{
    PreviewPanel &p = panel();
    if (!p.picPreview || !p.chkPreview)
        return;
    auto *grid = qobject_cast<QGridLayout *>(dialogue->layout());
    QWidget *liste = fileListArea(dialogue);
    if (!grid || !liste)
        return;
    const int index = grid->indexOf(liste);
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);

    const QRect rect(liste->mapTo(dialogue, QPoint(0, 0)), liste->size());
    const int x = rect.left();
    const int h = rect.height();
    const int w = int(platform::vb::roundHalfEven(1.2 * h));
    const int spacing = std::max(0, grid->horizontalSpacing());
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    grid->getContentsMargins(&marginLeft, &marginTop, &marginRight, &marginBottom);

    // The panel takes a new column right of the list, from the list's row down.
    auto *holder = new QWidget(dialogue);
    holder->setObjectName(QStringLiteral("panneauApercu"));
    const int gapLeft = std::max(0, 2 * x - spacing);
    const int gapRight = std::max(0, 2 * x - marginRight);
    p.picPreview->setParent(holder);
    p.picPreview->setGeometry(gapLeft, 0, w, h);
    p.chkPreview->setParent(holder);
    p.chkPreview->adjustSize();
    const QSize check = p.chkPreview->size();
    p.chkPreview->move(gapLeft + (w - check.width()) / 2, h + 15);
    holder->setFixedWidth(gapLeft + w + gapRight);
    holder->setMinimumHeight(h + 15 + check.height());
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    grid->addWidget(holder, row, column + columnSpan, grid->rowCount() - row, 1,
                    Qt::AlignLeft | Qt::AlignTop);
    p.picPreview->show();
    p.chkPreview->show();
    holder->show();

    // Widen the dialog by the new column; the height stays.
    const int wider = dialogue->width() + spacing + holder->width();
    dialogue->resize(wider, dialogue->height());
    grid->activate();

    // Centred on the screen, on top.
    if (QScreen *screen = dialogue->screen() ? dialogue->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize frame = dialogue->frameGeometry().size();
        dialogue->move(area.left() + (area.width() - frame.width()) / 2,
                       area.top() + (area.height() - frame.height()) / 2);
    }
    dialogue->raise();
}

// WM_DESTROY: the preview box and the check box go back to the panel form, so
// that they do not close with the dialog.
void givePanelBack()
{
    PreviewPanel &p = panel();
    QWidget *home = p.form;
    if (!home)
        return;
    if (p.picPreview)
        p.picPreview->setParent(home);
    if (p.chkPreview)
        p.chkPreview->setParent(home);
}

// The program's file dialog request for the open dialog's arguments; the
// filter's pairs are separated by "|" there instead of NUL.
platform::FileDialogRequest openDialogRequest(const QString &Filtre, const QString &DossierInitial,
                                              const QString &TitreDialogue, qint16 IndexFiltre,
                                              qint32 OptionsDlg, const QString &FichierInitial)
{
    platform::FileDialogRequest request;
    request.title = TitreDialogue;
    request.filter = QString(Filtre).replace(QChar(0), QLatin1Char('|'));
    request.filterIndex = IndexFiltre;
    request.initialDir = DossierInitial;
    request.initialFile = FichierInitial;
    request.flags = OptionsDlg;
    request.mustExist = (OptionsDlg & OFN_FILEMUSTEXIST) != 0;
    request.extra.insert(QStringLiteral("style"), StyleDialogue);
    return request;
}

// The hook sees the dialog being shown, every change of its selection and its
// end, when the flags ask for it.
void hookDialog(QFileDialog &dialogue, qint32 OptionsDlg)
{
    if (!(OptionsDlg & OFN_ENABLEHOOK))
        return;
    QFileDialog *raw = &dialogue;
    raw->installEventFilter(new InitDoneFilter(raw));
    QObject::connect(raw, &QDialog::finished, raw, [raw] { CrochetDialogue(raw, WM_DESTROY); });
}

} // namespace

// --- The open dialog ---------------------------------------------------------

std::unique_ptr<QFileDialog> makeOpenDialog(QWidget *FenetreProprietaire, const QString &Filtre,
                                            const QString &DossierInitial,
                                            const QString &TitreDialogue, qint16 IndexFiltre,
                                            qint32 OptionsDlg, const QString &FichierInitial)
{
    std::unique_ptr<QFileDialog> dialogue = platform::makeFileDialog(
        FenetreProprietaire,
        openDialogRequest(Filtre, DossierInitial, TitreDialogue, IndexFiltre, OptionsDlg, FichierInitial));
    hookDialog(*dialogue, OptionsDlg);
    return dialogue;
}

void preparePreviewPanel()
{
    frmControls &form = frmControls::charger();
    PreviewPanel &p = panel();
    p.form = &form;
    p.picPreview = form.picPreview();
    p.chkPreview = form.chkPreview();
}

void releasePreviewPanel()
{
    PreviewPanel &p = panel();
    p.picPreview = nullptr;
    p.chkPreview = nullptr;
    p.form = nullptr;
    frmControls::decharger();
}

QString OuvrirFichierDlg(QWidget *FenetreProprietaire, qint32 &CodeErreur, const QString &Filtre,
                         const QString &DossierInitial, const QString &TitreDialogue,
                         qint16 &IndexFiltre, qint32 OptionsDlg, const QString &FichierInitial)
{
    CodeErreur = 0;
    // The preview panel is borrowed only when the dialog really shows.
    bool panelBorrowed = false;
    const platform::FileChoice chosen = platform::chooseFile(
        FenetreProprietaire,
        openDialogRequest(Filtre, DossierInitial, TitreDialogue, IndexFiltre, OptionsDlg, FichierInitial),
        [&](QFileDialog &dialogue) {
            if (StyleDialogue == 1) {
                preparePreviewPanel();
                panelBorrowed = true;
            }
            hookDialog(dialogue, OptionsDlg);
        });
    if (panelBorrowed)
        releasePreviewPanel();
    if (chosen.cancelled())
        return FichierInitial;
    if (chosen.filterIndex)
        IndexFiltre = qint16(std::clamp(*chosen.filterIndex, 0, 32767));
    return chosen.path;
}

int CrochetDialogue(QFileDialog *dialogue, int message, const QString &chemin)
{
    if (StyleDialogue != 1 || !dialogue)
        return 0;
    try {
        switch (message) {
        case CDN_INITDONE:
            embedPreviewPanel(dialogue);
            break;
        case CDN_SELCHANGE: {
            FichierApercu = chemin;
            if (FichierApercu.isEmpty())
                break;
            if (frmControls *form = frmControls::instance()) {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                struct Restore {
                    ~Restore() { QGuiApplication::restoreOverrideCursor(); }
                } restore;
                form->afficherApercu(FichierApercu);
            }
            break;
        }
        case WM_DESTROY:
            givePanelBack();
            break;
        default:
            break;
        }
    } catch (...) {
        // An error inside the hook is dropped; the dialog goes on.
        qCWarning(lcCore) << "an error inside the picture dialog's preview hook was dropped";
    }
    return 0;
}

// --- Colour and font ---------------------------------------------------------

std::optional<quint32> ChoisirCouleurDlg(QWidget *FenetreProprietaire, qint32 &CodeErreur,
                                         qint32 CouleurInitiale, qint32 OptionsDlg)
{
    CodeErreur = 0;
    const quint32 initial = CouleurInitiale < 0 ? 0u : quint32(CouleurInitiale) & 0xFFFFFFu;

    QVariantMap request;
    request.insert(QStringLiteral("initialColour"), initial);
    request.insert(QStringLiteral("options"), OptionsDlg);
    if (const auto answer = platform::dialogs::answer(QStringLiteral("colour"), request)) {
        if (answer->typeId() == QMetaType::QColor) {
            const QColor colour = answer->value<QColor>();
            if (colour.isValid())
                return platform::vb::fromQColor(colour);
            return std::nullopt;
        }
        bool ok = false;
        const qlonglong number = answer->toLongLong(&ok);
        if (ok && number >= 0 && number <= 0xFFFFFF)
            return quint32(number);
        return std::nullopt;
    }

    // The custom colours start white every time.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
    QColorDialog dialogue(platform::vb::toQColor(initial), FenetreProprietaire);
    dialogue.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialogue.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialogue.selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    return platform::vb::fromQColor(chosen);
}

QString ChoisirPoliceDlg(QWidget *FenetreProprietaire)
{
    const QString face = FenetreProprietaire ? FenetreProprietaire->font().family()
                                             : QGuiApplication::font().family();
    QFont initial(face);
    initial.setPointSize(16);
    initial.setBold(true);
    initial.setItalic(false);
    initial.setUnderline(false);
    initial.setStrikeOut(false);

    QVariantMap request;
    request.insert(QStringLiteral("face"), face);
    request.insert(QStringLiteral("pointSize"), 16);
    request.insert(QStringLiteral("bold"), true);
    request.insert(QStringLiteral("italic"), false);
    if (const auto answer = platform::dialogs::answer(QStringLiteral("font"), request)) {
        if (answer->typeId() == QMetaType::QFont)
            return answer->value<QFont>().family().left(79);
        return answer->toString().left(79);
    }

    QFontDialog dialogue(initial, FenetreProprietaire);
    dialogue.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialogue.exec() != QDialog::Accepted)
        return QString();
    // The face the chosen font really gets, as the system matches it.
    return QFontInfo(dialogue.selectedFont()).family().left(79);
}
