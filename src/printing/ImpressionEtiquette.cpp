/*
 * Prints the disc label on a landscape sheet. The model names the disc's place and turns it into
 * page coordinates. The label picture is given its background, tiled or plain. The chosen photo is
 * composed and cut to the ring, then painted from the slot inside a red square.
 */
#include "ImpressionEtiquette.h"

#include "model/Declarations.h"
#include "model/EtiquetteOptions.h"
#include "platform/Printer.h"
#include "printing/CadreImpression.h"

// Worked example: L 1000, B 2000, origineX 50, origineY 30, page height 11000 and disc 6577 give
// gauche 1030 and haut 11000 - 2050 - 6577 = 2373.
PlaceEtiquette CalculerPlaceEtiquette(double L, double B, double origineX, double origineY,
                                      double hauteurPage, double disque)
{
    // On the landscape sheet the model's Y lengths are measured up from the
    // bottom edge; the vertical print offset moves the disc along the width
    // and the horizontal one up from the bottom.
    return {L + origineY, hauteurPage - (B + origineX) - disque};
}

NomsPlaceEtiquette LongueursPlaceEtiquette(bool usine, int position)
{
    // Any position above 0 selects the second place; 0 or a negative value selects the first.
    const bool seconde = position > 0;
    if (usine)
        return seconde ? NomsPlaceEtiquette{QStringLiteral("Y2"), QStringLiteral("X2")}
                       : NomsPlaceEtiquette{QStringLiteral("Y1"), QStringLiteral("X1")};
    return seconde ? NomsPlaceEtiquette{QStringLiteral("X2"), QStringLiteral("Y2")}
                   : NomsPlaceEtiquette{QStringLiteral("X1"), QStringLiteral("Y1")};
}

void ImpressionEtiquette()
{
    CadreImpression cadre(2, 1);
    FrmJaquette &jaq = cadre.jaquette();
    const OptionsEtiquette options = LireOptionsEtiquette();

    const ModeleCourant modele = LireModeleCourant(NomBoiteCourante, JaquetteEtiquette, false,
                                                   {{QStringLiteral("Y1"), QStringLiteral("04,90")},
                                                    {QStringLiteral("X1"), QStringLiteral("02,10")},
                                                    {QStringLiteral("Y2"), QStringLiteral("04,90")},
                                                    {QStringLiteral("X2"), QStringLiteral("16,10")}});
    const NomsPlaceEtiquette noms = LongueursPlaceEtiquette(modele.usine, options.position);
    const auto longueurs = cadre.longueursModele(modele, {noms.bas, noms.gauche});
    if (!longueurs)
        return;
    const double D = *LongueurEnTwips(QStringLiteral("11,60"));
    const PlaceEtiquette place = CalculerPlaceEtiquette(longueurs->value(noms.gauche), longueurs->value(noms.bas),
                                                        cadre.OrigineX, cadre.OrigineY,
                                                        cadre.printer().pageHeight(), D);

    jaq.PhotoTemp.Cls();
    ScratchPicture &label = jaq.PicTempDroit;
    label.Cls();
    label.setPixelScale(false);
    // Tiling happens in the picture's non-pixel scale, before the composition switches it to
    // pixels. Columns stop at a left edge of 110 mm, i.e. 1100 / 10 * TwipsParMm.
    if (!options.etirer && cadre.fond.texture) {
        // Textured: tiled up to 110 mm.
        label.setBackColor(Qt::white);
        label.setSize(D, D);
        Mosaique(cadre.fond.fichier, label, 1100.0 / 10 * TwipsParMm);
    } else {
        // A stretched photo takes the plain fill colour, even with a texture chosen.
        label.setBackColor(cadre.fond.couleur);
    }

    // A negative field gives an empty photo path.
    const int champ = ChampPhotoEtiquette(options.index);
    const QString photo = champ >= 0 ? FicheAlbum[champ] : QString();
    jaq.ComposerPhotoEtiquette(label, D, D, photo, jaq.PhotoTemp, 0, 25, 0.95);
    // The finished label is saved so that PlacerImage paints it.
    jaq.SauverImage(label);

    jaq.PlacerImage(label, jaq.PhotoTemp_Bis, place.gauche, place.haut, cadre.printer());
    DessinerCadre(cadre.printer(), place.gauche, place.haut, D, D);
    cadre.piecePlacee();
    cadre.terminer();
}
