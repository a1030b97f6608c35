#pragma once
// The four text styles of a jacket (Lib, Titre, Infos, Pistes), kept in the
// settings section "Color", and the operations that apply them to a control
// on screen or to a font and colour at print scale.
//
// Keys of a style S: "Font"+S (face, default "verdana"), "FontB"+S and
// "FontI"+S (bold, italic: "0" false, any other number true; default "0"),
// "Color"+S (colour number R + 256 G + 65536 B; default "0"), "Taille"+S
// (index 0..8 of the size list "06".."14"; points = index + 6; default "3").
// A value that cannot be read falls back to the key's default.

#include "widgets/Polices.h"

#include <QColor>
#include <QFont>
#include <QString>


class QWidget;

enum class StyleTexte { Lib, Titre, Infos, Pistes };

// One style as read from the settings.
struct PoliceStyle {
    QString face = QStringLiteral("verdana");
    bool gras = false;
    bool italique = false;
    quint32 couleur = 0;
    int tailleIndex = 3;

    int pointSize() const { return tailleIndex + 6; }
    QColor color() const;
    // The font to draw with; a face that is not installed is drawn with the
    // desktop's sans-serif face (the settings keep the face asked for).
    QFont font() const;
};

// The style word used in the keys: "Lib", "Titre", "Infos", "Pistes".
QString nomStyle(StyleTexte style);
PoliceStyle LirePoliceStyle(StyleTexte style);

// Applies a style to any widget: font (italic, bold, size, face) and text
// colour (the palette's text roles).
void AppliquerPolice(QWidget *target, const PoliceStyle &style);
void AppliquerPoliceLib(QWidget *target);
void AppliquerPoliceTitre(QWidget *target);
void AppliquerPoliceInfos(QWidget *target);
void AppliquerPolicePistes(QWidget *target);

// The same for drawing code (printing): a font and a text colour.
void AppliquerPolice(QFont &font, QColor &colour, StyleTexte style);
