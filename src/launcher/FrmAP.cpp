/*
 * Builds and runs the launcher's about dialog. The constructor lays out a background picture, a
 * header, a close button and eight panels from a design table, all placed in twips. Panel 7 holds
 * the site address and reacts to clicks and hovering. Form_Load must run after construction: it
 * fills panel 5 with the main window's program captions, styles the close button, and moves the
 * dialog over the main window's centre through positionCentree. Each panel's events reach shared
 * handlers through lambdas that pass the panel's index.
 */
#include "FrmAP.h"

#include "Catalogue.h"
#include "FrmMain.h"
#include "LauncherControls.h"

#include "platform/OuvrirDocument.h"
#include "platform/ValueRules.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"

#include <QFrame>
#include <QLabel>

namespace lanceva {

using platform::TwipsRect;
using platform::vb::rgb;

namespace {


// Colours are 0x00BBGGRR numbers.
QColor couleur(quint32 value) { return platform::vb::toQColor(value); }

} // namespace

FrmAP::FrmAP(FrmMain *main, QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_main(main)
{
    setObjectName(QStringLiteral("FrmAP"));
    setWindowTitle(QStringLiteral("A Propos"));
    setWindowIcon(FrmMain::iconeFenetre());
    setModal(true);
    setFixedSize(platform::twips::toPixels(kWidthTwips), platform::twips::toPixels(kHeightTwips));

    SP = new QLabel(this);
    SP->setObjectName(QStringLiteral("SP"));
    placer(SP, {0, 0, 5085, 5175});
    SP->setPixmap(QPixmap(QStringLiteral(":/lanceva/fond-apropos.png")));

    Entete = new Panneau(SP, QStringLiteral("Entete"), {650, 120, 2500, 255});
    Entete->setCaption(QStringLiteral("A Propos de Lanceva"));
    Entete->setFont(policeVerdana(8.25));
    Entete->setTextColour(couleur(rgb(255, 255, 128)));

    Btn_Form_2 = new vaVavode(SP, QStringLiteral("Btn_Form"));
    placer(Btn_Form_2, {4600, 100, 300, 300});
    Btn_Form_2->setCaption(QStringLiteral("X"));
    Btn_Form_2->setFont(policeVerdana(12, true));
    // The handler ignores its index; the 2 only keeps the main window's numbering of its window
    // buttons.
    connect(Btn_Form_2, &vaVavode::Click, this, [this] { Btn_Form_Click(2); });

    struct Design {
        TwipsRect rect;
        const char *caption;
        double points;
        bool bold;
        int colour; // -1: the system's button text
    };
    // The link's panel is wide enough for the whole address.
    static const Design design[8] = {
        {{240, 600, 4575, 375}, "Lanceva", 12, true, int(rgb(255, 0, 0))},
        {{240, 2200, 4575, 375}, "Une famille de petits logiciels pour tous les jours.", 8.25, false, -1},
        {{240, 2520, 4575, 1815},
         "Ce logiciel est fourni tel quel, sans garantie d'aucune sorte. Vous pouvez l'utiliser et le "
         "distribuer librement, sans le modifier ni le vendre. Les programmes qu'il lance appartiennent "
         "à leurs auteurs respectifs.",
         8.25, false, -1},
        {{240, 4320, 1575, 375}, "Version : 1.0", 8.25, false, -1},
        {{2160, 4320, 1575, 375}, "Realease : 1", 8.25, false, -1},
        {{120, 1000, 4830, 855}, "", 36, false, int(rgb(192, 192, 255))},
        {{240, 4680, 1335, 255}, "Site Internet :", 8.25, false, -1},
        {{1680, 4680, 3000, 255}, "", 8.25, false, 0},
    };
    for (int i = 0; i < 8; ++i) {
        auto *p = new Panneau(SP, QStringLiteral("Pan"), design[i].rect);
        p->setCaption(QString::fromUtf8(design[i].caption));
        p->setFont(policeVerdana(design[i].points, design[i].bold));
        // A colour of -1 takes the dialog palette's button text colour; any other value is read as
        // 0x00BBGGRR.
        p->setTextColour(design[i].colour < 0 ? palette().color(QPalette::ButtonText) : couleur(quint32(design[i].colour)));
        // Each lambda captures i by value, so every panel reports its own index after the loop
        // ends.
        connect(p, &Panneau::clicked, this, [this, i] { Pan_Click(i); });
        connect(p, &Panneau::entered, this, [this, i] { Pan_MouseEnter(i); });
        connect(p, &Panneau::left, this, [this, i] { Pan_MouseLeave(i); });
        Pan[i] = p;
    }
    // The names run on one line; what does not fit is cut off.
    Pan[5]->setWordWrap(false);
    // The caption set here is the only address a click on panel 7 opens.
    Pan[7]->setWordWrap(false);
    Pan[7]->setCaption(kSiteBase);
    Pan[7]->setCursor(Qt::PointingHandCursor);

    // Two lines along the left and top edges.
    auto *gauche = new QFrame(SP);
    gauche->setFrameShape(QFrame::VLine);
    placer(gauche, {0, 0, 15, 4020});
    auto *haut = new QFrame(SP);
    haut->setFrameShape(QFrame::HLine);
    placer(haut, {0, 0, 3950, 15});
}

// The names stop at the first button with an empty caption. Each name gets two leading spaces, and
// the outer blanks are trimmed at the end: captions "A", "B", "" give "  A  B", shown as "A  B".
void FrmAP::Form_Load()
{
    QString names;
    for (vaVavode *button : m_main->Btn_Prog) {
        const QString caption = button->Caption();
        if (caption.isEmpty())
            break;
        names += QStringLiteral("  ") + caption;
    }
    Pan[5]->setCaption(platform::vb::trimBlanks(names));

    Btn_Form_2->setHighlightColor(rgb(66, 144, 218));
    Btn_Form_2->setBackColor(2);
    Btn_Form_2->setFontColor(0xFFFFFF);
    Btn_Form_2->setStyle(8);
    Btn_Form_2->setUseCustomColors(true);

    // The main window's size is taken from its constants, not from its widget, so the dialog
    // centres the same way while the main window is hidden in the tray.
    const TwipsRect main{m_main->leftTwips(), m_main->topTwips(), FrmMain::kWidthTwips, FrmMain::kHeightTwips};
    move(positionCentree(main, QSize(kWidthTwips, kHeightTwips)));
}

QPoint FrmAP::positionCentree(const TwipsRect &main, QSize aboutTwips)
{
    // Integer division drops the half twip on odd differences: a main window 1000 twips from the
    // left and 10741 wide gives 1000 + 5641 / 2 = 3820.
    const long long left = main.left + (main.width - aboutTwips.width()) / 2;
    const long long top = main.top + (main.height - aboutTwips.height()) / 2;
    return QPoint(platform::twips::toPixels(left), platform::twips::toPixels(top));
}

void FrmAP::Btn_Form_Click(int)
{
    // accept() ends the exec() that afficherAPropos started.
    accept();
}

void FrmAP::Pan_Click(int Index)
{
    // Only panel 7 is a link; clicks on the other panels do nothing.
    if (Index == 7)
        platform::OuvrirDocument(Pan[7]->Caption()); // the window stays open
}

void FrmAP::Pan_MouseEnter(int Index)
{
    if (Index != 7)
        return;
    // In 0x00BBGGRR, 0xFF0000 is blue, the hover colour of the link.
    Pan[7]->setTextColour(couleur(0xFF0000));
    Pan[7]->setUnderline(true);
}

void FrmAP::Pan_MouseLeave(int Index)
{
    if (Index != 7)
        return;
    // Black, the colour panel 7 gets from the design table, so leaving restores its first look.
    Pan[7]->setTextColour(couleur(0));
    Pan[7]->setUnderline(false);
}

} // namespace lanceva
