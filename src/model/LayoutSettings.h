#pragma once
// Typed readers of the settings that lay a jacket out, one per section, so
// that every page, the layout dialog and printing read a stored value the
// same way (through the shared number reader of platform/ValueRules.h).
//
//  - "Dispo" + box name: the box layout options (LireDispo);
//  - "Etiquette" + box name, key "Etirer": the box stretch option (LireEtirer);
//  - "Color" / "FColor", "Options" / "Texture", "Textures" / "Texture" and
//    "Options" / "PhotoTranche": the jacket background (LireFond);
//  - "Etiquette": the disc label's options (model/EtiquetteOptions.h).

#include <QString>
#include <QtGlobal>

#include <optional>

// One layout option as stored.
struct OptionDispo {
    // The stored text read as a number; nothing when it holds none (then it
    // matches none of the choices).
    std::optional<double> valeur;
    // True when the value is one the layout dialog offers for this key; the
    // dialog shows its default for any other.
    bool listee = false;

    bool est(double x) const { return valeur && *valeur == x; }
};

// The layout options of a box ("Dispo" followed by the box name, e.g.
// "DispoBoitier CD"), each with its default when the key is missing.
struct OptionsDispo {
    OptionDispo infos2;       // "Infos 2", default "0": -1 one photo fills the jacket
    OptionDispo photoG;       // "1PhotoG", default "0": -1 track list alone on the back
    OptionDispo infos0;       // "Infos 0", default "-1": -1 album information shown
    OptionDispo options1;     // "Options1", default "0": 0 one photo for the information, else two
    OptionDispo infos1;       // "Infos 1", default "-1": -1 track list shown
    OptionDispo options2;     // "Options2", default "0": 0 one photo for the tracks, else two
    OptionDispo options3;     // "Options3", default "0": 0..3 one to four front photos
    OptionDispo options3Haut; // "Options3_Haut", default "0": 0 wide photo on top
    OptionDispo options4;     // "Options4", default "0": 0..3 one to four track columns
};

OptionsDispo LireDispo(const QString &boxName);

// The track columns a box allows beyond the first: "Options4", or 0 when
// "1PhotoG" reads as 0 (or as no number); never negative.
int colonnesPermises(const OptionsDispo &dispo);

// The box stretch option: ticked exactly when the stored text ("Etiquette" +
// box name, key "Etirer", default "0") reads as -1.
bool LireEtirer(const QString &boxName);

// The jacket background shared by the box pages and the booklet.
struct FondJaquette {
    // "Color" / "FColor" (default white); nothing when the stored text is no
    // colour number: the jacket then keeps the colour and picture it has.
    std::optional<quint32> couleur;
    // "Textures" / "Texture": the texture picture chosen last (may be empty).
    QString fichierTexture;
    // "Options" / "Texture" reads 0: the texture is tiled over the colour.
    bool textureActive = false;
    // The texture to tile, or empty for the plain colour.
    QString texture() const { return textureActive ? fichierTexture : QString(); }
    // "Options" / "PhotoTranche" (default on): the spine-photo frames show.
    bool photoTranche = true;
};
FondJaquette LireFond();
