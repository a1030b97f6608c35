#pragma once
// Fixed geometry of the main window and of the question dialog, in twips,
// computed by pure functions (the windows convert to pixels when they place
// their controls).

#include "platform/Twips.h"

#include <QLine>
#include <QRect>

namespace disposition {

// Design sizes of the main window's controls before the layout runs.
constexpr int kLargeurFenetre = 15300;
constexpr int kHauteurFenetre = 11000;
constexpr int kHauteurTitre = 405;
constexpr int kTailleBoutonTitre = 300; // picClose, picMinimize
constexpr int kHauteurMenuBas = 360;
constexpr int kLargeurPanelGauche = 3255;
constexpr int kHauteurCadreLogo = 1095;
constexpr int kLargeurBas = 12015;
constexpr int kHauteurBas = 1095;
constexpr int kLargeurLogo = int(platform::twips::fromPixels(100)); // a picture of ImLogo: 100 x 30 pixels
constexpr int kHauteurLogo = int(platform::twips::fromPixels(30));
constexpr int kLogoHaut = 480;         // Logo's two tops
constexpr int kLogo2Haut = 120;
constexpr QRect kLogo2{1440, 120, 480, 480};
constexpr QRect kMonLogo{60, 30, 490, 360};
// The progress bar inside CadreBP: its design left and top, and its height.
constexpr int kGaucheBP = 45;
constexpr int kHautBP = 60;
constexpr int kHauteurBP = 240;

// Where PositionnerControles and the resize handler put the controls.
struct MainLayout {
    QRect fenetre;     // 0, 0, window width, window height
    QRect Titre;
    QRect picClose;
    QRect picMinimize;
    QLine Line1;
    QRect MenuBas;
    QRect PanelGauche;
    QRect CadreLogo;
    QRect Logo;        // inside CadreLogo
    QRect Logo2;       // inside CadreLogo
    QRect pageHaut;    // a tool page (PlacerPage)
    QRect pageBas;     // a jacket page, above the function bar
    QRect PicPlus;     // 949 x 43 pixels under the title band
    QRect MonLogo;
    QRect CadreFenetre;
    // Resize handler.
    QRect Bas;
    QRect CadreBP;     // inside MenuBas
    QRect BP;          // inside CadreBP
};

// The main window's layout (PositionnerControles, then the resize handler),
// with Logo at the given top (480 or 120).
MainLayout PositionnerControles(int logoTop = kLogoHaut);

// Question dialog.
constexpr int kLargeurQuestion = 6500;
constexpr int kHauteurQuestion = 3450;

struct QuestionLayout {
    QRect fenetre;
    QRect Titre;
    QRect MonLogo;
    QRect picClose;
    QRect Fond;
    QRect SSPanel1; // inside Fond
    QRect Icone;    // inside SSPanel1
    QRect Message;  // inside Fond
    QRect OK;
    QRect Non;
};

// Height and width of Message in the design (twips).
constexpr int kHauteurMessageQuestion = 1455;
constexpr int kLargeurMessageQuestion = 5000;

// The dialog's layout; okLeft is where PreparerQuestion puts OK. A message
// taller than the design's Message box (hauteurMessage, twips) makes the
// message box, the panels and the window grow by the difference and moves the
// buttons down by as much; a shorter one keeps the design sizes. A message
// box wider than the design's (largeurMessage) widens the panels, the title
// band and the window by the difference, keeps the close button at the
// band's right end and moves the buttons right by half of it, so that they
// stand where they stood under the message; a narrower one keeps the design.
QuestionLayout dispositionQuestion(int okLeft = 2400, int hauteurMessage = kHauteurMessageQuestion,
                                   int largeurMessage = kLargeurMessageQuestion);

// The height to give Message for a text hauteurTexte twips high, on a screen
// hauteurEcran twips high: at least the design's, and no more than keeps the
// whole dialog, buttons included, on the screen.
int hauteurMessageQuestion(int hauteurTexte, int hauteurEcran);
// The width to give Message for a line largeurTexte twips wide that is not to
// be broken (a path), on a screen largeurEcran twips wide: at least the
// design's, and no more than keeps the whole dialog on the screen.
int largeurMessageQuestion(int largeurTexte, int largeurEcran);

// Left of OK for an information and for a question, left of Non.
constexpr int kGaucheOKInformation = 2400;
constexpr int kGaucheOKQuestion = 1200;
constexpr int kGaucheNon = 3840;

} // namespace disposition
