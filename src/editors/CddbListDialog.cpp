/*
 * Builds a dark modal list dialog on DialogChrome: a title band, then a panel Fond holding a
 * heading, a wrapped text, a list and an OK button, each placed in twips. The interface texts load
 * once, on the first addRow or GetSelection, through Form_Load. GetSelection selects the first
 * row, runs applyFlag, then either takes a scripted answer from the dialog seam or shows the
 * dialog with exec; either way the result is read from Selection. Choosing a row sets the button's
 * value, OK stores the row counted from 1 and accepts, and the close button rejects without
 * touching Selection.
 */
#include "CddbListDialog.h"

#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"

#include "platform/DialogSeam.h"
#include "platform/Twips.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"
#include "widgets/Polices.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

// The dialog's controls, in twips.
constexpr int kLargeur = 6000;
constexpr int kHauteur = 5100;
constexpr platform::TwipsRect kTitre{0, 0, kLargeur, 480};
constexpr platform::TwipsRect kMonLogo{60, 30, 0, 0}; // the label keeps its own size
constexpr platform::TwipsRect kPicClose{kLargeur - 420, 90, 300, 300};
// Fond fills the dialog under the 480-twip title band: 5100 - 480 = 4620 twips high, and the four
// controls below are placed relative to it.
constexpr platform::TwipsRect kFond{0, 480, kLargeur, kHauteur - 480};
constexpr platform::TwipsRect kTitre1{240, 150, kLargeur - 480, 330};       // in Fond
constexpr platform::TwipsRect kL{240, 540, kLargeur - 480, 600};            // in Fond
constexpr platform::TwipsRect kLstList{240, 1200, kLargeur - 480, 2580};    // in Fond
// Centred: 6000 / 2 - 720 = 2280, so the 1440-wide button spans 2280 to 3720 around the middle at
// 3000.
constexpr platform::TwipsRect kBouton{kLargeur / 2 - 720, 3930, 1440, 390}; // in Fond

} // namespace

CddbListDialog::CddbListDialog(const Style &style, QWidget *parent)
    : DialogChrome({.nom = style.name,
                    .taille = QSize(kLargeur, kHauteur),
                    .titre = kTitre,
                    .logo = kMonLogo,
                    .fermer = kPicClose,
                    .deplacable = style.draggable,
                    .echap = Echap::Standard,
                    .systeme = FermetureSysteme::Standard},
                   parent),
      m_style(style)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(28, 28, 32));
    setPalette(pal);

    Fond = new QFrame(this);
    Fond->setObjectName(QStringLiteral("Fond"));
    placer(Fond, kFond);
    Fond->setStyleSheet(QStringLiteral("QFrame#Fond { background-color: #353535; }"));

    const QFont bold = policeVerdanaPixels(13, true);
    const QFont plain = policeVerdanaPixels(12);

    Titre1 = new QLabel(Fond);
    Titre1->setObjectName(QStringLiteral("Titre1"));
    placer(Titre1, kTitre1);
    Titre1->setFont(bold);
    Titre1->setStyleSheet(QStringLiteral("color: #f0f0f0; background: #2a2a2e; padding-left: 6px;"));

    L = new QLabel(Fond);
    L->setObjectName(QStringLiteral("L"));
    placer(L, kL);
    L->setWordWrap(true);
    L->setFont(plain);
    L->setStyleSheet(QStringLiteral("color: #e6e6e6; background: transparent;"));

    lstList = new QListWidget(Fond);
    lstList->setObjectName(QStringLiteral("lstList"));
    placer(lstList, kLstList);
    lstList->setFont(plain);
    lstList->setStyleSheet(QStringLiteral("QListWidget { background: #1f1f23; color: #e6e6e6; border: 1px solid #555; }"
                                          "QListWidget::item:selected { background: #4a6fa5; color: white; }"));

    Bouton = new vaVavode(Fond, QStringLiteral("Bouton"));
    Bouton->setObjectName(QStringLiteral("Bouton"));
    placer(Bouton, kBouton);
    Bouton->setFont(bold);
    Bouton->setCaption(QStringLiteral("OK"));
    StylerBouton(Bouton);

    // currentRowChanged also fires on programmatic row changes, so GetSelection's setCurrentRow(0)
    // sets the button's value as a click would.
    connect(lstList, &QListWidget::currentRowChanged, this, [this](int) { lstList_Click(); });
    connect(Bouton, &vaVavode::Click, this, &CddbListDialog::Bouton_Click);
}

void CddbListDialog::Form_Load()
{
    // Set first, so the guards in addRow and GetSelection run Form_Load once however often they
    // are called.
    m_loaded = true;
    chargerBandeau(QStringLiteral("         Ambrelo"));
    L->setText(Texte(m_style.textEntry));
    Titre1->setText(Texte(m_style.headingEntry));
}

void CddbListDialog::addRow(const QString &text)
{
    if (!m_loaded)
        Form_Load();
    lstList->addItem(text);
}

void CddbListDialog::clearRows() { lstList->clear(); }

void CddbListDialog::lstList_Click() { Bouton->setValue(true); }

void CddbListDialog::Bouton_Click()
{
    // currentRow is -1 with nothing selected, giving 0; row 2 gives 3.
    Selection = qint16(lstList->currentRow() + 1);
    accept();
}

void CddbListDialog::picClose_Click()
{
    if (m_style.fadeOnClose)
        modLayeredWindows::FadeOutForm(this);
    reject();
}

qint16 CddbListDialog::GetSelection(bool flag)
{
    if (!m_loaded)
        Form_Load();
    // Reset to 1 before showing, because picClose_Click leaves Selection alone and the close
    // button must give 1.
    Selection = 1;
    // An empty list keeps no current row, so OK would then give 0.
    if (lstList->count() > 0)
        lstList->setCurrentRow(0);
    applyFlag(flag);

    QStringList rows;
    for (int i = 0; i < lstList->count(); ++i)
        rows << lstList->item(i)->text();
    const std::optional<QVariant> answer =
        platform::dialogs::answer(m_style.seamKind, {{QStringLiteral("rows"), rows}, {QStringLiteral("flag"), flag}});
    if (answer) {
        // Any answer other than "Fermer" is taken as a row from 1: n selects row n - 1, and 0 (or
        // text that is not a number) selects row -1, so Bouton_Click stores 0.
        if (answer->toString() == QLatin1String("Fermer")) {
            picClose_Click();
        } else {
            lstList->setCurrentRow(answer->toInt() - 1);
            Bouton_Click();
        }
        return Selection;
    }
    // No scripted answer: blocks until OK accepts or the close button rejects.
    exec();
    return Selection;
}
