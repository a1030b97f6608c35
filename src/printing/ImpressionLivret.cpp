#include "ImpressionLivret.h"

#include "model/AlbumRecord.h"

#include "model/Declarations.h"
#include "editors/AlbumDisplay.h"
#include "editors/Uc_Livret.h"
#include "platform/ValueRules.h"
#include "printing/CadreImpression.h"
#include "printing/PistesImpression.h"
#include "model/PrintLayout.h"

#include <algorithm>

int LignesParPageLivretImpression()
{
    if (auto *page = qobject_cast<Uc_Livret *>(JacketPage::page(JaquetteLivret)))
        LignesParPage = qint16(std::clamp(page->LignesParPageAffichees(), 1, 32767));
    else if (LignesParPage < 1)
        LignesParPage = 1;
    return LignesParPage;
}

void DessinerPistesLivret(ScratchPicture &picture, double largeur, double hauteur, double, double,
                          const QString &demi)
{
    picture.setPixelScale(true);
    picture.setSize(largeur, hauteur);
    const QStringList titres = separerListe(FicheAlbum[champ::Titres]);
    const QStringList durees = separerListe(FicheAlbum[champ::Durees]);
    const int lignes = std::max<int>(1, LignesParPage);
    const double hauteurLigne = double(platform::vb::intDiv(picture.ScaleHeight(), lignes));
    const int colonnes = ColonnesPistesImpression(QStringLiteral("Livret"));
    const bool basse = demi != QLatin1String("H");
    for (const PlacePiste &p : PistesPageLivret(int(titres.size()), std::max<int>(0, DebutLivretAffiche),
                                                lignes, colonnes, basse)) {
        DessinerCellulesPiste(picture, p.piste, titres.at(p.piste), durees.value(p.piste),
                              10 + hauteurLigne * p.ligne, p.colonne, colonnes);
    }
}

void ImpressionLivret()
{
    // Rows per page as the booklet page shows them, asked before anything else.
    LignesParPageLivretImpression();

    CadreImpression cadre(1, 2);
    FrmJaquette &jaq = cadre.jaquette();
    const double P = *LongueurEnTwips(QStringLiteral("12,00"));
    const double gauche = *LongueurEnTwips(QStringLiteral("02,45"));
    const double hautH = *LongueurEnTwips(QStringLiteral("02,45"));
    const double hautB = *LongueurEnTwips(QStringLiteral("15,50"));
    jaq.PhotoTemp.Cls();

    struct Page {
        ScratchPicture &picture;
        double y;
        double decalage; // the lower page lands 10 twips below its square's top
        const char *demi;
    };
    const Page pages[] = {{jaq.PicTempGauche, hautH + cadre.OrigineY, 0, "H"},
                          {jaq.PicTempDroit, hautB + cadre.OrigineY, 10, "B"}};
    const double x = gauche + cadre.OrigineX;
    for (const Page &page : pages) {
        cadre.preparerPiece(page.picture, QRectF(x, page.y, P, P), P, P);
        DessinerPistesLivret(page.picture, P, P, 30, 30, QString::fromLatin1(page.demi));
        jaq.SauverImage(page.picture);
        jaq.PhotoTemp.load(jaq.imageSauvee());
        jaq.PlacerImage(page.picture, jaq.PhotoTemp_Bis, x, page.y + page.decalage, cadre.printer());
        DessinerCadre(cadre.printer(), x, page.y, P, P);
        cadre.piecePlacee();
    }
    cadre.terminer();
}
