#include "OuvrirFiche.h"

#include "model/Declarations.h"
#include "core/Shell.h"
#include "editors/JacketPage.h"
#include "model/FichierFiche.h"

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
