/*
 * Prints the CD booklet: two 12 cm square pages, one above the other, each filled with track
 * cells. The upper page starts at the first track shown, and the lower page carries on from where
 * the upper one ends. Each page passes through the slot to the printer and gets a red outline.
 */
#include "ImpressionLivret.h"

#include "model/AlbumRecord.h"

#include "model/Declarations.h"
#include "model/DessinBoite.h"
#include "model/EmpilementPistes.h"
#include "platform/ValueRules.h"
#include "printing/CadreImpression.h"
#include "printing/PistesImpression.h"
#include "model/PrintLayout.h"

#include <algorithm>


void DessinerPistesLivret(ScratchPicture &picture, double largeur, double hauteur, double, double,
                          const QString &demi)
{
    picture.setPixelScale(true);
    picture.setSize(largeur, hauteur);
    const QStringList titres = separerListe(FicheAlbum[champ::Titres]);
    const QStringList durees = separerListe(FicheAlbum[champ::Durees]);
    const int lignes = LignesParPageLivret();
    const double hauteurLigne = double(platform::vb::intDiv(picture.ScaleHeight(), lignes));
    const int colonnes = ColonnesPistesImpression(QStringLiteral("Livret"));
    // The lower page goes on with the track after the upper page's last.
    const long long parPage = (long long)lignes * colonnes;
    // For example, 20 lines and 2 columns give 40 tracks per page. With DebutLivretAffiche 5, the
    // upper page starts at track 5 and the lower at 45. A negative start counts as 0.
    const long long premiere = std::max<int>(0, DebutLivretAffiche) + (demi != QLatin1String("H") ? parPage : 0);
    // The track count is capped at 2^30 so that it fits the int that EmpilerPistes takes.
    const int nombre = int(std::min<qsizetype>(titres.size(), 1 << 30));
    // If there is no track left for this page, the picture stays empty but sized.
    if (premiere >= nombre)
        return;
    // Each row sits 10 twips below the one above it, plus its line times the row height.
    // durees.value gives an empty duration when there are fewer durations than titles.
    for (const PlacePiste &p : EmpilerPistes(nombre, lignes, colonnes, int(premiere)).places) {
        DessinerCellulesPiste(picture, p.piste, titres.at(p.piste), durees.value(p.piste),
                              10 + hauteurLigne * p.ligne, p.colonne, colonnes);
    }
}

void ImpressionLivret()
{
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
        // The page is saved and copied into PhotoTemp before being placed, because PlacerImage
        // paints whatever the slot holds at that moment.
        jaq.SauverImage(page.picture);
        jaq.PhotoTemp.load(jaq.imageSauvee());
        jaq.PlacerImage(page.picture, jaq.PhotoTemp_Bis, x, page.y + page.decalage, cadre.printer());
        DessinerCadre(cadre.printer(), x, page.y, P, P);
        cadre.piecePlacee();
    }
    cadre.terminer();
}
