#include "PistesImpression.h"

#include "model/LayoutSettings.h"
#include "model/AlbumRecord.h"

#include "model/Declarations.h"
#include "model/DessinBoite.h"
#include "core/FontSets.h"
#include "core/Traduction.h"
#include "printing/CadreImpression.h"
#include "platform/ValueRules.h"
#include "model/PrintLayout.h"
#include "printing/ScratchPicture.h"

#include <algorithm>

namespace {
enum class Coupe { AuBord, Points };

// One single-line text from (gauche, haut), cut at droite and bas, in the
// font set applied right before it (something else may have changed the
// picture's font). Coupe::Points cuts a text too long for the cell with "…".
void texteCellule(ScratchPicture &picture, StyleTexte style, double gauche, double haut, double droite,
                  double bas, const QString &texte, Coupe coupe = Coupe::AuBord)
{
    QColor couleur;
    AppliquerPolice(picture.Font, couleur, style);
    picture.ForeColor = couleur;
    picture.DrawTextCell(QRectF(QPointF(gauche, haut), QPointF(droite, bas)),
                         coupe == Coupe::Points ? picture.ElidedText(texte, droite - gauche) : texte);
}

void cellule(ScratchPicture &picture, double gauche, double haut, double droite, const QString &texte,
             Coupe coupe = Coupe::AuBord)
{
    texteCellule(picture, StyleTexte::Pistes, gauche, haut, droite, picture.ScaleHeight(), texte, coupe);
}
} // namespace

void DessinerCellulesPiste(ScratchPicture &picture, int i, const QString &titre, const QString &duree,
                           double haut, int colonne, int colonnes)
{
    const CellulesPiste c = CalculerCellulesPiste(picture.ScaleWidth(), colonne, colonnes);
    cellule(picture, c.numeroGauche, haut, c.numeroDroite, platform::vb::format(i + 1, QStringLiteral("000")));
    // A long title is cut with "…" at its cell by the rule the page cuts its
    // cells by (widgets/ElideText.h): clipped at the cell alone, its letters
    // would still run on in a PDF right up to the duration.
    cellule(picture, c.titreGauche, haut, c.titreDroite, titre, Coupe::Points);
    cellule(picture, c.dureeGauche, haut, c.dureeDroite, duree);
}

int ColonnesPistesImpression(const QString &boite)
{
    return colonnesPermises(LireDispo(boite)) + 1;
}

EmpilementPistes PistesImpression(int kind, const QString &boite, int nombrePistes)
{
    const int colonnes = ColonnesPistesImpression(boite);
    if (const std::optional<Twips> bloc = HauteurBlocPistes(kind, LireDispo(boite)))
        return EmpilerPistesDansBloc(nombrePistes, *bloc, kHauteurLignePiste, colonnes);
    return EmpilerPistes(nombrePistes, std::max(1, nombrePistes), 1);
}

void DessinerInfosClassic(ScratchPicture &picture, double largeur, double hauteur, double, double &haut,
                          const QString &)
{
    picture.setPixelScale(true);
    picture.setSize(largeur, hauteur);
    haut = 10;
    const double droite = picture.ScaleWidth() - 20;
    const double sh = picture.ScaleHeight();
    struct Colonne {
        double x;
        int libelle;
        int champ;
        double bas; // the value's bottom edge
    };
    const Colonne colonnes[] = {{10, 31, 1, sh}, {110, 30, 2, 150}, {210, 27, 3, 150}};
    for (const Colonne &c : colonnes) {
        texteCellule(picture, StyleTexte::Lib, c.x, haut, droite, sh, Texte(c.libelle));
        texteCellule(picture, StyleTexte::Infos, c.x, haut + 20, droite, c.bas, FicheAlbum[c.champ]);
    }
}

void DessinerPistes(ScratchPicture &picture, double, double, double largeur, double hauteur, double, double,
                    const QString &style)
{
    picture.setPixelScale(true);
    picture.setSize(largeur, hauteur);
    const QStringList titres = separerListe(FicheAlbum[champ::Titres]);
    const QStringList durees = separerListe(FicheAlbum[champ::Durees]);
    const int kind = JaquetteCourante();
    const EmpilementPistes pistes =
        PistesImpression(kind, NomBoiteCourante, int(std::min<qsizetype>(titres.size(), 1 << 30)));
    const RangeesPistes l = CalculerLignesPistes(kind, style, picture.ScaleHeight(), pistes.lignesPremiereColonne());
    const int colonnes = ColonnesPistesImpression(NomBoiteCourante);
    for (const PlacePiste &p : pistes.places)
        DessinerCellulesPiste(picture, p.piste, titres.at(p.piste), durees.value(p.piste),
                              l.haut + l.hauteurLigne * p.ligne, p.colonne, colonnes);
}
