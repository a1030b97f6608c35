#pragma once
// The program's own look for a themed button: dark grey face, light grey
// caption, light green caption and grey face under the pointer, drawing
// style 5 (style 4 where no visual theme exists). Every window gives it to the
// buttons of its title band.

#include <QtGlobal>

class vaVavode;

// Colours of the style (colour numbers 0x00BBGGRR).
constexpr quint32 kStyleFond = 0x404040;
constexpr quint32 kStyleTexte = 0xE0E0E0;
constexpr quint32 kStyleTexteSurvol = 0x80FF80;
constexpr quint32 kStyleFondSurvol = 0x808080;

void StylerBouton(vaVavode *bouton);
