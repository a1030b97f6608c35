/*
 * Lays out the editor page top to bottom from the page size: the French list under the title band,
 * the list-title row, the destination list, the edit box and then the bottom band, whose buttons
 * are placed relative to that band's own corner.
 */
#include "model/TraductorsLayout.h"

#include "platform/ValueRules.h"

std::optional<DispositionTraducteur> CalculerDispositionTraducteur(double W, double H)
{
    using namespace traducteur;
    if (W < kLargeurMinimale)
        return std::nullopt;
    DispositionTraducteur d;
    const double gauche = 0;
    const double gaucheTitreListe = gauche + 10;
    // Each list gets half the height left over, as a whole number; for H = 6000, 6000 - 600 - 1095
    // - 360 - 300 = 3645 gives h = 1822.
    const double h = double(platform::vb::intDiv(H - kHauteurTitre - kHauteurBas - kHauteurSaisie - kHauteurTitreListe, 2));
    d.LstFrench = QRectF(gauche, kHauteurTitre, W, h);
    // The list-title row sits in the 300-twip gap between the two lists, 10 twips below the first.
    const double hautDestination = d.LstFrench.top() + h + kHauteurTitreListe + 10;
    d.LstDestination = QRectF(gauche, hautDestination, W, h);
    d.colonne1 = 1000;
    d.colonne2 = W - 1350;
    const double hautTitreListe = hautDestination - kHauteurTitreListe;
    d.TitreListe = QRectF(gaucheTitreListe, hautTitreListe, kLargeurTitreListe, kHauteurTitreListe);
    d.Parcourir = QRectF(W - kLargeurParcourir - 50, hautTitreListe, kLargeurParcourir, kHauteurTitreListe);
    d.FichierLangue = QRectF(gaucheTitreListe + kLargeurTitreListe, hautTitreListe,
                             W - kLargeurParcourir - kLargeurTitreListe - 100, kHauteurTitreListe);
    d.Bas = QRectF(gaucheTitreListe, hautDestination + h + kHauteurSaisie + 50, kLargeurBas, kHauteurBas);
    // Save and Email are measured from the bottom band's top-left corner; Save is centred in it at
    // (12015 - 2415) / 2 = 4800.
    d.Save = QRectF(double(platform::vb::intDiv(kLargeurBas - kLargeurSave, 2)), 60, kLargeurSave, kHauteurSave);
    d.Email = QRectF(kLargeurBas - kLargeurEmail - 200, 60, kLargeurEmail, kHauteurSave);
    // The edit box fills the full width directly under the destination list, and the bottom band
    // starts 50 twips below it.
    d.Saisie = QRectF(gaucheTitreListe, hautDestination + h, W, kHauteurSaisie);
    return d;
}
