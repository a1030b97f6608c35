#include "OuvrirFiche.h"

#include "model/Declarations.h"
#include "core/Shell.h"
#include "editors/JacketPage.h"
#include "model/FichierFiche.h"


void OuvrirFiche(const QString &nom)
{
    ChargerFiche(nom);
    for (int kind : {int(JaquetteDvd), int(JaquetteSlim), int(JaquetteCD), int(JaquetteEtiquette)})
        if (JacketPage *page = JacketPage::page(kind))
            page->ChargerInfos();
    DebutLivret = 0;
    DebutLivretAffiche = 0;
    if (JacketPage *livret = JacketPage::page(JaquetteLivret))
        livret->ChargerInfos();
    shell().enableFunction(kFonctionEnregistrer, true);
    shell().enableFunction(kFonctionImprimer, true);
}
