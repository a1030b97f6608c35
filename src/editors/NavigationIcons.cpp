/*
 * Picks the arrow by direction, taking its grey form when the button is disabled, and sets the
 * icon and the enabled state together.
 */
#include "NavigationIcons.h"

#include "core/Pictures.h"
#include "widgets/vaVavode.h"

void ActiverNavigation(vaVavode *bouton, bool suivant, bool actif)
{
    if (!bouton)
        return;
    QString nom = suivant ? QStringLiteral("suivant") : QStringLiteral("precedent");
    if (!actif)
        nom += QStringLiteral("Grise");
    bouton->setIcon(PixmapRessource(nom, bouton->IconSize() > 0 ? bouton->IconSize() : 24));
    bouton->setEnabled(actif);
}
