#include "model/TitreTranche.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {
const QChar kPoints(0x2026);

bool tient(const QString &texte, const QFontMetricsF &mesure, double longueur)
{
    const double avance = mesure.horizontalAdvance(texte);
    const QRectF encre = mesure.boundingRect(texte);
    const double gauche = std::min(0.0, encre.left());
    const double droite = std::max(avance, encre.right());
    const double debut = (longueur - avance) / 2;
    return debut + gauche >= 1.0 && debut + droite <= longueur - 1.0;
}

QString coupe(const QString &titre, qsizetype fin)
{
    QString debut = titre.left(fin);
    while (!debut.isEmpty() && debut.back().isSpace())
        debut.chop(1);
    return debut + kPoints;
}
} // namespace

QString LettresTranche(const QString &titre, const QFontMetricsF &mesure, double longueur)
{
    if (titre.isEmpty() || tient(titre, mesure, longueur))
        return titre;
    // Where a letter ends: the candidates for the cut.
    std::vector<qsizetype> fins{0};
    QTextBoundaryFinder lettres(QTextBoundaryFinder::Grapheme, titre);
    for (qsizetype p = lettres.toNextBoundary(); p > 0 && p < titre.size(); p = lettres.toNextBoundary())
        fins.push_back(p);
    if (!tient(coupe(titre, 0), mesure, longueur))
        return QString();
    // The longest beginning that fits with its "…" (a longer beginning is
    // never narrower).
    std::size_t bas = 0, haut = fins.size() - 1;
    while (bas < haut) {
        const std::size_t milieu = (bas + haut + 1) / 2;
        if (tient(coupe(titre, fins[milieu]), mesure, longueur))
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return coupe(titre, fins[bas]);
}
