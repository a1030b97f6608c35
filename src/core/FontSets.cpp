/*
 * Turns stored text styles into Qt fonts and colours. LirePoliceStyle reads a style, and
 * PoliceStyle builds the QFont and QColor from it. The AppliquerPolice forms either set them on a
 * widget's font and palette or hand them back to drawing code.
 */
#include "FontSets.h"

#include "widgets/Polices.h"

#include "platform/ValueRules.h"

#include <QWidget>

PoliceStyle LirePoliceStyle(StyleTexte style) { return LireStyleTexte(style); }

PoliceStyle LirePoliceTranche() { return LireStyleTranche(); }

QColor PoliceStyle::color() const { return platform::vb::toQColor(couleur); }

QFont PoliceStyle::font() const
{
    // familleDisponible picks the face to draw with, and the sans-serif hint guides Qt's choice if
    // that face is missing.
    QFont f(familleDisponible(face));
    f.setStyleHint(QFont::SansSerif);
    f.setItalic(italique);
    f.setBold(gras);
    f.setPointSize(pointSize());
    return f;
}

void AppliquerPolice(QWidget *target, const PoliceStyle &style)
{
    // A null widget is ignored, so callers may pass a control that was never created.
    if (!target)
        return;
    target->setFont(style.font());
    QPalette pal = target->palette();
    const QColor c = style.color();
    // Setting all three text roles lets labels, buttons and editable fields alike take the style's
    // colour.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    target->setPalette(pal);
}

void AppliquerPoliceLib(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Lib)); }
void AppliquerPoliceTitre(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Titre)); }
void AppliquerPoliceInfos(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Infos)); }
void AppliquerPolicePistes(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Pistes)); }

void AppliquerPolice(QFont &font, QColor &colour, StyleTexte style)
{
    AppliquerPolice(font, colour, LirePoliceStyle(style));
}

void AppliquerPolice(QFont &font, QColor &colour, const PoliceStyle &style)
{
    font = style.font();
    colour = style.color();
}
