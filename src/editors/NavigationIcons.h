#pragma once
// The navigation buttons (previous and next) of the label and booklet pages:
// their arrows come from the picture module ("precedent", "suivant" and their
// grey forms).

class vaVavode;
// Enables or disables a navigation button and gives it the matching arrow,
// at the button's icon size (24 pixels when it has none).
void ActiverNavigation(vaVavode *bouton, bool suivant, bool actif);
