#pragma once
// The four text styles of a jacket (Lib, Titre, Infos, Pistes) applied to a
// control on screen or to a font and colour at print scale. The styles are
// read by the typed reader of model/StylesTexte.h, which holds the rules for
// odd stored values.

#include "model/StylesTexte.h"

#include <QColor>
#include <QFont>
#include <QString>


class QWidget;

// One style as read from the settings, with what drawing needs of it.
struct PoliceStyle : StyleTexteLu {
    PoliceStyle() = default;
    PoliceStyle(const StyleTexteLu &lu) : StyleTexteLu(lu) {}

    QColor color() const;
    // The font to draw with; a face that is not installed is drawn with the
    // desktop's sans-serif face (the settings keep the face asked for).
    QFont font() const;
};

PoliceStyle LirePoliceStyle(StyleTexte style);
// The Titre style as the spine title takes it (LireStyleTranche): the font of
// every printed spine.
PoliceStyle LirePoliceTranche();

// Applies a style to any widget: font (italic, bold, size, face) and text
// colour (the palette's text roles).
void AppliquerPolice(QWidget *target, const PoliceStyle &style);
void AppliquerPoliceLib(QWidget *target);
void AppliquerPoliceTitre(QWidget *target);
void AppliquerPoliceInfos(QWidget *target);
void AppliquerPolicePistes(QWidget *target);

// The same for drawing code (printing): a font and a text colour.
void AppliquerPolice(QFont &font, QColor &colour, StyleTexte style);
void AppliquerPolice(QFont &font, QColor &colour, const PoliceStyle &style);
