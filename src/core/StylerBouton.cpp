/*
 * Applies the program's button colours and drawing styles to a themed button; a null button is
 * ignored.
 */
#include "StylerBouton.h"

#include "widgets/vaVavode.h"

void StylerBouton(vaVavode *bouton)
{
    if (!bouton)
        return;
    bouton->setBackColor(kStyleFond);
    bouton->setFontColor(kStyleTexte);
    bouton->setFontHighlightColor(kStyleTexteSurvol);
    bouton->setHighlightColor(kStyleFondSurvol);
    bouton->setNonThemeStyle(4);
    bouton->setStyle(5);
    bouton->setUseCustomColors(true);
}
