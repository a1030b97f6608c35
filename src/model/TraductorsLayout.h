#pragma once
// The layout of the language-file editor page as a pure function of the
// page's size in twips: two lists one above the other sharing the height left
// by the title band, the file-name row, the edit box and the bottom band.
// Nothing is laid out below a width of 1000 twips (only the background
// follows the page).

#include <QRectF>

#include <optional>

struct DispositionTraducteur {
    QRectF LstFrench, LstDestination, TitreListe, FichierLangue, Parcourir, Bas, Save, Email, Saisie;
    double colonne1 = 0, colonne2 = 0;
};

// Design sizes the layout reads.
namespace traducteur {
constexpr double kHauteurTitre = 600;
constexpr double kLargeurTitreListe = 3165, kHauteurTitreListe = 300;
constexpr double kLargeurParcourir = 2175;
constexpr double kLargeurBas = 12015, kHauteurBas = 1095;
constexpr double kLargeurSave = 2415, kHauteurSave = 855;
constexpr double kLargeurEmail = 1575;
constexpr double kHauteurSaisie = 360;
constexpr double kLargeurMinimale = 1000;
} // namespace traducteur

std::optional<DispositionTraducteur> CalculerDispositionTraducteur(double largeur, double hauteur);
