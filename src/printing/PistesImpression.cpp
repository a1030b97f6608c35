#include "PistesImpression.h"

#include "core/FontSets.h"
#include "platform/ValueRules.h"
#include "printing/PrintLayout.h"
#include "printing/ScratchPicture.h"

namespace {
void cellule(ScratchPicture &picture, double gauche, double haut, double droite, const QString &texte)
{
    // The track font set before each cell, as each cell may be drawn in a
    // picture whose font something else changed.
    QColor couleur;
    AppliquerPolice(picture.Font, couleur, StyleTexte::Pistes);
    picture.ForeColor = couleur;
    picture.DrawTextCell(QRectF(QPointF(gauche, haut), QPointF(droite, picture.ScaleHeight())), texte);
}
} // namespace

void DessinerCellulesPiste(ScratchPicture &picture, int i, const QString &titre, const QString &duree,
                           double haut, int colonne, int colonnes)
{
    const CellulesPiste c = CalculerCellulesPiste(picture.ScaleWidth(), colonne, colonnes);
    cellule(picture, c.numeroGauche, haut, c.numeroDroite, platform::vb::format(i + 1, QStringLiteral("000")));
    cellule(picture, c.titreGauche, haut, c.titreDroite, titre);
    cellule(picture, c.dureeGauche, haut, c.dureeDroite, duree);
}
