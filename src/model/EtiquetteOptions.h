#pragma once
// The disc label's options, kept in the settings section "Etiquette": which
// photo goes on the label ("Index"), whether it is stretched over the disc
// instead of fitted ("Etirer") and which disc place of the label sheet it
// takes ("Position"). The label page writes them; the label page and the
// printing of the label read them through LireOptionsEtiquette, so both
// agree on what a stored value means.

#include <QString>

inline const QString kSectionEtiquette = QStringLiteral("Etiquette");
inline const QString kCleEtirer = QStringLiteral("Etirer");
inline const QString kCleIndex = QStringLiteral("Index");
inline const QString kClePosition = QStringLiteral("Position");

// Photo indexes: 0 to 7 are the eight photos of the box editors; 8 is the
// ninth photo field, which only the label uses (never written by the page,
// accepted when read).
constexpr int kIndexEtiquetteDernier = 7;
constexpr int kIndexEtiquetteMax = 8;

// Disc places on the label sheet.
enum PositionEtiquette : int { PositionHaut = 0, PositionBas = 1 };

struct OptionsEtiquette {
    bool etirer = false;             // "Etirer": "-1" ticked, "0" not
    int index = 0;                   // "Index": 0 to 8
    int position = PositionHaut;     // "Position": 0 upper, 1 lower
};

// Reads the three options. A missing key gives its default; "Index" must be
// exactly "0" to "8" and "Position" exactly "0" or "1", anything else gives 0;
// "Etirer" is ticked for any number but 0 (and for "True"), not ticked for
// 0 and for text that is no number.
OptionsEtiquette LireOptionsEtiquette();

// The FicheAlbum field of a photo index: 0 to 3 give fields 9 to 12, 4 to 8
// give fields 15 to 19. -1 for any other index.
int ChampPhotoEtiquette(int index);
