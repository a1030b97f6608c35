/*
 * Computes, in twips and with no window involved, where the controls of the main window and of the
 * question dialog go, using only the design constants. PositionnerControles places the title band
 * first. It then derives the rest from it in order: the bottom menu, the left panel, the logo
 * frame at the panel's foot, the two page areas right of the panel, and the progress bar inside
 * the bottom menu. dispositionQuestion enlarges the dialog by however much the message box exceeds
 * its design size, a size that hauteurMessageQuestion and largeurMessageQuestion choose.
 */
#include "model/MainWindowLayout.h"

#include <algorithm>

namespace disposition {

MainLayout PositionnerControles(int logoTop)
{
    MainLayout d;
    const int largeur = kLargeurFenetre;
    const int hauteur = kHauteurFenetre;
    d.fenetre = QRect(0, 0, largeur, hauteur);

    const int gaucheTitre = 10;
    d.Titre = QRect(gaucheTitre, 10, largeur - 2 * gaucheTitre - 10, kHauteurTitre);

    // The buttons' top is (405 - 300) / 2 - 15 in integer division, which gives 52 - 15 = 37.
    // picClose's left is 15300 - 100 - 300 = 14900, and picMinimize's is 14500.
    const int hautBoutons = (d.Titre.height() - kTailleBoutonTitre) / 2 - 15;
    const int gaucheClose = largeur - 100 - kTailleBoutonTitre;
    d.picClose = QRect(gaucheClose, hautBoutons, kTailleBoutonTitre, kTailleBoutonTitre);
    d.picMinimize = QRect(gaucheClose - kTailleBoutonTitre - 100, hautBoutons, kTailleBoutonTitre,
                          kTailleBoutonTitre);

    const int yLigne = d.Titre.height() - 20;
    d.Line1 = QLine(0, yLigne, largeur, yLigne);

    d.MenuBas = QRect(d.Titre.left(), hauteur - kHauteurMenuBas - 20, d.Titre.width(), kHauteurMenuBas);
    // With the design sizes, MenuBas starts at 11000 - 360 - 20 = 10620. The panel starts at 415
    // and is 10215 high, so CadreLogo starts at 415 + 10215 - 1095 = 9535.
    d.PanelGauche = QRect(d.Titre.left(), d.Titre.top() + d.Titre.height(), kLargeurPanelGauche,
                          hauteur - kHauteurMenuBas - 20 - d.Titre.height());
    d.CadreLogo = QRect(d.PanelGauche.left(),
                        d.PanelGauche.top() + d.PanelGauche.height() - kHauteurCadreLogo,
                        d.PanelGauche.width(), kHauteurCadreLogo);
    d.Logo = QRect((d.CadreLogo.width() - kLargeurLogo) / 2, logoTop, kLargeurLogo, kHauteurLogo);
    d.Logo2 = kLogo2;

    const int gauchePage = d.PanelGauche.left() + d.PanelGauche.width();
    // 15300 - 3255 - 10 - 20 = 12015, which is kLargeurBas. pageBas is pageHaut (10195 high) less
    // the bar's 1095, so 9100.
    const int largeurPage = largeur - d.PanelGauche.width() - d.PanelGauche.left() - 20;
    d.pageHaut = QRect(gauchePage, d.PanelGauche.top(), largeurPage, d.PanelGauche.height() - 20);
    d.pageBas = QRect(gauchePage, d.PanelGauche.top(), largeurPage,
                      d.PanelGauche.height() - 20 - kHauteurBas);

    d.PicPlus = QRect(10, d.Titre.top() + d.Titre.height(), int(platform::twips::fromPixels(949)),
                      int(platform::twips::fromPixels(43)));
    d.MonLogo = kMonLogo;
    d.CadreFenetre = QRect(0, 0, largeur, hauteur);

    // Resize handler: the function bar under the editor pages, the progress
    // bar across the bottom strip.
    d.Bas = QRect(d.PanelGauche.width() + 20,
                  d.Titre.height() + (d.pageHaut.height() - kHauteurBas) + 20, kLargeurBas, kHauteurBas);
    d.CadreBP = QRect(0, 0, d.MenuBas.width(), d.MenuBas.height());
    d.BP = QRect(kGaucheBP, kHautBP, d.CadreBP.width() - 2 * kGaucheBP, kHauteurBP);
    return d;
}

QuestionLayout dispositionQuestion(int okLeft, int hauteurMessage, int largeurMessage)
{
    // A message 2000 high and 6000 wide gives plus 545 and large 1000. The window becomes 7500 x
    // 3995, the close button moves to 7140, and OK goes to okLeft + 500, 3020 down.
    const int plus = std::max(0, hauteurMessage - kHauteurMessageQuestion);
    const int large = std::max(0, largeurMessage - kLargeurMessageQuestion);
    QuestionLayout q;
    q.fenetre = QRect(0, 0, kLargeurQuestion + large, kHauteurQuestion + plus);
    q.Titre = QRect(0, 0, 6500 + large, 405);
    q.MonLogo = QRect(60, 30, 490, 360);
    q.picClose = QRect(6140 + large, 30, 300, 300);
    q.Fond = QRect(15, 420, 6460 + large, 1875 + plus);
    q.SSPanel1 = QRect(0, -15, 900, 1935 + plus);
    q.Icone = QRect(240, 240, 540, 540);
    q.Message = QRect(1120, 240, kLargeurMessageQuestion + large, kHauteurMessageQuestion + plus);
    q.OK = QRect(okLeft + large / 2, 2475 + plus, 1455, 855);
    q.Non = QRect(kGaucheNon + large / 2, 2475 + plus, 1695, 855);
    return q;
}

int hauteurMessageQuestion(int hauteurTexte, int hauteurEcran)
{
    // On a screen 12000 high the limit is 8550 + 1455 = 10005. A text 20000 high gets 10005, and
    // the dialog, 3450 + 8550 high, then fills the screen exactly. A text below 1455 gets 1455.
    const int plusGrand = std::max(0, hauteurEcran - kHauteurQuestion) + kHauteurMessageQuestion;
    return std::clamp(hauteurTexte, kHauteurMessageQuestion, std::max(kHauteurMessageQuestion, plusGrand));
}

int largeurMessageQuestion(int largeurTexte, int largeurEcran)
{
    const int plusGrand = std::max(0, largeurEcran - kLargeurQuestion) + kLargeurMessageQuestion;
    return std::clamp(largeurTexte, kLargeurMessageQuestion, std::max(kLargeurMessageQuestion, plusGrand));
}

} // namespace disposition
