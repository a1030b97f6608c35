#include "PistesImpression.h"

#include "model/LayoutSettings.h"
#include "model/AlbumRecord.h"

#include "model/Declarations.h"
#include "core/FontSets.h"
#include "core/Traduction.h"
#include "editors/AlbumDisplay.h"
#include "editors/JacketPage.h"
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
    // A long title is cut with "…" at its cell, as the page shows it: clipped
    // at the cell alone, its letters would still run on in a PDF right up to
    // the duration.
    cellule(picture, c.titreGauche, haut, c.titreDroite, titre, Coupe::Points);
    cellule(picture, c.dureeGauche, haut, c.dureeDroite, duree);
}

int ColonnesPistesImpression(const QString &boite)
{
    const OptionsDispo dispo = LireDispo(boite);
    if (!dispo.photoG.est(-1))
        return 1;
    return colonnesPermises(dispo) + 1;
}

int LignesParColonneImpression(int kind)
{
    if (JacketPage *page = JacketPage::page(kind)) {
        // A page never shown has its rows laid out only once its format is.
        if (!page->isVisible())
            page->AfficherFormat();
        LignesParPage = qint16(std::clamp(page->NombrePistes(), 0, 32766));
    } else {
        const qsizetype n = separerListe(FicheAlbum[champ::Titres]).size();
        LignesParPage = qint16(std::clamp<qsizetype>(n - 1, 0, 32766));
    }
    return LignesParPage + 1;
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
    const int lignes = LignesParColonneImpression(kind);
    const RangeesPistes l = CalculerLignesPistes(kind, style, picture.ScaleHeight(), lignes);
    const int colonnes = ColonnesPistesImpression(NomBoiteCourante);
    for (const PlacePiste &p : PistesEnColonnes(int(std::min<qsizetype>(titres.size(), 1 << 30)), lignes, colonnes))
        DessinerCellulesPiste(picture, p.piste, titres.at(p.piste), durees.value(p.piste),
                              l.haut + l.hauteurLigne * p.ligne, p.colonne, colonnes);
}
