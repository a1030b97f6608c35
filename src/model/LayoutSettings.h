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
    // matches none of the choices). The pages and the layout dialog read it so.
    std::optional<double> valeur;
    // The text as stored: printing compares "Options3" as text with "0" to
    // "3", so that " 1" or "1.0" composes no front photo on paper.
    QString texte;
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

// The jacket background: the one reading of its keys for the box pages, the
// booklet, printing and the preferences.
//  - "Options" / "Texture" (default 0): texture mode when it reads as the
//    number 0 ("0", "0.0"), the plain colour for any other number ("1",
//    "-1"); a text that holds no number ("abc", "") counts as missing.
//  - "Textures" / "Texture" (default ""): the texture picture chosen last.
//    In texture mode with no picture chosen the jacket has the plain colour.
//  - "Color" / "FColor" (default &HFFFFFF, white): a colour number from 0
//    to &HFFFFFF; anything else ("-1", "bleu", "") is white.
// A value replaced by its default leaves one line in the model's log.
struct FondJaquette {
    quint32 couleur = 0xFFFFFF;
    // The texture picture chosen last, blanks trimmed (may be empty).
    QString fichierTexture;
    // Texture mode ("Options" / "Texture" reads 0).
    bool textureActive = true;
    // The texture to lay over the colour: the chosen picture in texture mode,
    // empty for the plain colour. A picture that cannot be read leaves the
    // plain colour too (the reader of the file knows it).
    QString texture() const { return textureActive ? fichierTexture : QString(); }
    // "Options" / "PhotoTranche" (default on): the spine-photo frames show.
    bool photoTranche = true;
};
FondJaquette LireFond();
