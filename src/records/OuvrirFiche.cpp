#include "OuvrirFiche.h"

#include "model/Declarations.h"
#include "core/Shell.h"
#include "editors/JacketPage.h"
#include "model/FichierFiche.h"


void RechargerPages()
{
    for (int kind : {int(JaquetteDvd), int(JaquetteSlim), int(JaquetteCD), int(JaquetteEtiquette)})
        if (JacketPage *page = JacketPage::page(kind))
            page->ChargerInfos();
    DebutLivret = 0;
    DebutLivretAffiche = 0;
    if (JacketPage *livret = JacketPage::page(JaquetteLivret))
        livret->ChargerInfos();
}

bool OuvrirFiche(const QString &nom)
{
    // Nothing read, nothing to show: the pages keep the album they show and
    // saving and printing stay as they are.
    if (!ChargerFiche(nom))
        return false;
    RechargerPages();
    shell().enableFunction(kFonctionEnregistrer, true);
    shell().enableFunction(kFonctionImprimer, true);
    return true;
}
