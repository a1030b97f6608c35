/*
 * Prints the CD inlay. It reads the paper model with its defaults and turns its lengths into the
 * back card, spine and front geometry. Each piece is then composed in a scratch picture and
 * reaches the printer through the slot, with a red outline. Every PlacerImage paints whatever the
 * slot last received, so the order of save, turn and place must be kept.
 */
#include "ImpressionBoitierCd.h"

#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/ValueRules.h"
#include "printing/CadreImpression.h"
#include "printing/ComposerEtapes.h"
#include "printing/LettresTrancheImprimees.h"
#include "model/PrintLayout.h"

NomsModeleCd LongueursModeleCd(bool usine)
{
    // A built-in model keeps the positions crossed, so X1 is read from the "Y1" key, Y1 from "Y2",
    // and so on; a user model is read as named.
    if (usine)
        return {QStringLiteral("Y1"), QStringLiteral("Y2"), QStringLiteral("X1"), QStringLiteral("X2")};
    return {QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"), QStringLiteral("Y2")};
}

double HauteurDosCd() { return *LongueurEnTwips(QStringLiteral("11,75")); }

void ImpressionBoitierCd()
{
    // The middle part, two spines and the front.
    CadreImpression cadre(1, 4);
    FrmJaquette &jaq = cadre.jaquette();

    // These defaults are used where the model has no value, with a spine 0.70 cm wide.
    const ModeleCourant modele = LireModeleCourant(NomBoiteCourante, JaquetteCD, true,
                                                   {{QStringLiteral("Y1"), QStringLiteral("06,00")},
                                                    {QStringLiteral("Y2"), QStringLiteral("02,95")},
                                                    {QStringLiteral("X1"), QStringLiteral("02,45")},
                                                    {QStringLiteral("X2"), QStringLiteral("15,50")},
                                                    {QStringLiteral("Tranche"), QStringLiteral("00,70")}});
    const NomsModeleCd noms = LongueursModeleCd(modele.usine);
    const auto longueurs =
        cadre.longueursModele(modele, {noms.X1, noms.Y1, noms.X2, noms.Y2, QStringLiteral("Tranche")});
    // Without usable lengths nothing is composed, and the job returns before any piece is placed.
    if (!longueurs)
        return;
    const GeometrieCd g = CalculerGeometrieCd(
        cadre.OrigineX, cadre.OrigineY, longueurs->value(noms.X1), longueurs->value(noms.Y1),
        longueurs->value(noms.X2), longueurs->value(noms.Y2), longueurs->value(QStringLiteral("Tranche")),
        *LongueurEnTwips(QStringLiteral("15,10")), HauteurDosCd(),
        *LongueurEnTwips(QStringLiteral("12,00")));
    // PhotoTemp starts empty, so the back plan's compositions pick up no picture left by earlier
    // use.
    jaq.PhotoTemp.Cls();
    const OptionsDispo dispo = LireDispo(NomBoiteCourante);

    // The back card: its background on the page, then the middle part.
    cadre.preparerPiece(jaq.PicTempDroit, g.dos, g.largeurMilieu, g.H);
    const PlanDos dos = PlanDosCd(dispo, g.L, g.H, g.T);
    ComposerEtapes(jaq, jaq.PicTempDroit, dos.etapes);
    jaq.SauverImage(jaq.PicTempDroit);
    jaq.PlacerImage(jaq.PicTempDroit, jaq.PhotoTemp_Bis, g.milieu.x(), g.milieu.y() - 10 + dos.decalage,
                    cadre.printer());
    cadre.piecePlacee();

    // The spines: the title along a strip H long and T + 25 across, on the
    // jacket's background, turned to read upward, painted at both ends.
    cadre.preparerImage(jaq.picTemp, g.H, g.T + 25);
    jaq.TitreTrancheEnImage(LettresTrancheCd(g.H, FicheAlbum[champ::Titre]), jaq.picTemp);
    // The saved title is loaded into PicTempDroit, whose back card is already printed. Mode 0
    // turns it a quarter turn counter-clockwise to read upward, and the turned copy replaces the
    // slot.
    jaq.PicTempDroit.load(jaq.imageSauvee());
    jaq.PivoterImage(0, jaq.PicTempDroit);
    jaq.PlacerImage(jaq.picTemp, jaq.PhotoTemp_Bis, g.trancheGauche.x(), g.trancheGauche.y(), cadre.printer());
    cadre.piecePlacee();
    // The slot still holds the turned title, so the right spine receives the same picture as the
    // left one.
    jaq.PlacerImage(jaq.PicCentreBis, jaq.PhotoTemp_Bis, g.trancheDroite.x(), g.trancheDroite.y(),
                    cadre.printer());
    cadre.piecePlacee();
    DessinerCadre(cadre.printer(), g.dos.x(), g.dos.y(), g.L, g.H);

    // The front cover: one to four photos on the background.
    cadre.preparerPiece(jaq.PicTempGauche, g.face, g.C, g.C);
    jaq.PhotoTemp.Cls();
    // This is the integer half of C: a C of 6805 twips gives 3402. It serves as the half-size
    // measures of the face plan.
    const double demi = double(platform::vb::intDiv(g.C, 2));
    ComposerEtapes(jaq, jaq.PicTempGauche, PlanFace(dispo.options3.texte, dispo.options3Haut, {g.C, demi, g.C, g.C, demi}));
    jaq.SauverImage(jaq.PicTempGauche);
    jaq.PlacerImage(jaq.PicTempGauche, jaq.PhotoTemp_Bis, g.face.x(), g.face.y(), cadre.printer());
    DessinerCadre(cadre.printer(), g.face.x(), g.face.y(), g.C, g.C);
    cadre.piecePlacee();
    cadre.terminer();
}
