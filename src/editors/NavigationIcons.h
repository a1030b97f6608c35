#pragma once
// The arrow icons of the navigation buttons of the label and booklet pages
// (previous and next), drawn for the dark face of the program's button style.

#include <QPixmap>

// size: side in pixels. A disabled arrow is drawn dimmed.
QPixmap IconeNavigation(bool suivant, bool actif, int size = 24);

class vaVavode;
// Enables or disables a navigation button and gives it the matching arrow.
void ActiverNavigation(vaVavode *bouton, bool suivant, bool actif);
