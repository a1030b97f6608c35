#include "ImpressionBoitierDvd.h"

#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "core/RotatedText.h"
#include "platform/ValueRules.h"
#include "printing/CadreImpression.h"
#include "printing/ComposerEtapes.h"
#include "printing/LettresTrancheImprimees.h"
#include "model/PrintLayout.h"

const std::vector<LongueurModele> &LongueursCouverture()
{
    static const std::vector<LongueurModele> longueurs{{QStringLiteral("Hauteur"), QStringLiteral("18,30")},
                                                       {QStringLiteral("Largeur"), QStringLiteral("27,30")},
                                                       {QStringLiteral("Tranche"), QStringLiteral("01,00")}};
    return longueurs;
}

void ImpressionBoitierDvd()
{
    // The back, the front, the spine title and the spine photo.
    CadreImpression cadre(1, 4);
    FrmJaquette &jaq = cadre.jaquette();
    const int kind = JaquetteCourante();

    const ModeleCourant modele = LireModeleCourant(NomBoiteCourante, kind, true, LongueursCouverture());
    const auto longueurs = cadre.longueursModele(
        modele, {QStringLiteral("Hauteur"), QStringLiteral("Largeur"), QStringLiteral("Tranche")});
    if (!longueurs)
        return;
    const GeometrieCouverture g =
        CalculerGeometrieCouverture(cadre.OrigineX, cadre.OrigineY, longueurs->value(QStringLiteral("Hauteur")),
                                    longueurs->value(QStringLiteral("Largeur")),
                                    longueurs->value(QStringLiteral("Tranche")));
    if (!g.valide()) {
        // A spine as wide as the opened cover leaves the back and front nothing.
        cadre.abandonnerModele(modele, QStringLiteral("Tranche"));
        return;
    }

    // One rectangle of the fill colour under the whole cover; every piece is
    // composed on the jacket's background.
    cadre.remplirPiece(g.couverture);
    jaq.PhotoTemp.Cls();
    const OptionsDispo dispo = LireDispo(NomBoiteCourante);

    if (dispo.infos2.est(-1)) {
        // One photo over the whole cover, stretched or fitted and centred.
        cadre.preparerImage(jaq.PicTempGauche, g.L, g.H);
        jaq.ComposerPhoto(jaq.PicTempGauche, g.H, g.L, FicheAlbum[champ::Photo1], jaq.PhotoTemp, 0, 0, QStringLiteral("H"),
                          QStringLiteral("G"), 1, LireEtirer(NomBoiteCourante));
        jaq.PivoterImage(2, jaq.PicTempGauche);
        jaq.PlacerImage(jaq.PicTempGauche, jaq.PhotoTemp_Bis, g.couverture.x(), g.couverture.y(),
                        cadre.printer());
        cadre.piecePlacee();
        DessinerCadre(cadre.printer(), g.couverture.x(), g.couverture.y(), g.H, g.L);
        cadre.terminer();
        return;
    }

    // The back, composed W wide and H high, turned and placed at the top.
    cadre.preparerImage(jaq.PicTempGauche, g.W, g.H);
    const PlanDos dos = PlanDosBoite(dispo, g.W, g.H);
    ComposerEtapes(jaq, jaq.PicTempGauche, dos.etapes);
    jaq.PivoterImage(2, jaq.PicTempGauche);
    jaq.PlacerImage(jaq.PicTempGauche, jaq.PhotoTemp_Bis, g.dos.x(), g.dos.y() + dos.decalage, cadre.printer());
    cadre.piecePlacee();

    // The front, one to four photos, turned and placed at the bottom.
    cadre.preparerImage(jaq.PicTempDroit, g.W, g.H);
    jaq.PhotoTemp.Cls();
    const MesuresFace mesures{g.H, double(platform::vb::intDiv(g.H, 2)), double(platform::vb::intDiv(g.H, 1.04)),
                              g.W, double(platform::vb::intDiv(g.L - g.T, 4))};
    ComposerEtapes(jaq, jaq.PicTempDroit, PlanFace(dispo.options3.texte, dispo.options3Haut, mesures));
    jaq.PivoterImage(2, jaq.PicTempDroit);
    jaq.PlacerImage(jaq.PicTempDroit, jaq.PhotoTemp_Bis, g.face.x(), g.face.y(), cadre.printer());
    cadre.piecePlacee();

    // The spine photo when the album's first photo can be read: none, and no
    // room kept for it, when it cannot.
    const bool photoTranche = g.petitePhoto && TrancheAvecPhoto(kind);

    // The spine title, unturned at the band's top left; none on a spine too
    // narrow to hold it.
    if (g.titre) {
        cadre.preparerImage(jaq.PicCentre, g.largeurTitre, g.T);
        // The letters this paper holds, clear of the spine photo.
        jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, g.hauteurTitre, g.largeurTitre, 0,
                                LettresTrancheCouverture(g, FicheAlbum[champ::Titre], photoTranche));
        jaq.PhotoTemp.load(jaq.imageSauvee());
        jaq.PlacerImage(jaq.PicCentre, jaq.PhotoTemp_Bis, g.tranche.x(), g.tranche.y(), cadre.printer());
    }
    cadre.piecePlacee();

    // The spine photo: a small copy of the main photo at the spine's top.
    if (photoTranche) {
        cadre.preparerImage(jaq.PetitePhoto, g.petitePhoto->width(), g.petitePhoto->height());
        jaq.ComposerPhoto(jaq.PetitePhoto, g.petitePhoto->height(), g.petitePhoto->width(), FicheAlbum[champ::Photo1],
                          jaq.PhotoTemp, 30, 5, QStringLiteral("H"), QStringLiteral("G"), 1, false);
        jaq.PivoterImage(2, jaq.PetitePhoto);
        jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, g.placePetitePhoto.x(), g.placePetitePhoto.y(),
                        cadre.printer());
    }
    cadre.piecePlacee();

    DessinerCadre(cadre.printer(), g.tranche.x(), g.tranche.y(), g.H, g.T);
    DessinerCadre(cadre.printer(), g.couverture.x(), g.couverture.y(), g.H, g.L);
    cadre.terminer();
}
