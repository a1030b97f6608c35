#include "model/TitreTranche.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {
const QChar kPoints(0x2026);

// What must lie within the band: the advance, or the ink where it reaches
// past it, from the text's start.
struct Etendue {
    double avance = 0;
    double gauche = 0; // 0, or less where the ink begins before the start
    double droite = 0; // the advance, or more where the ink ends after it
};

Etendue etendue(const QString &texte, const QFontMetricsF &mesure)
{
    Etendue e;
    e.avance = mesure.horizontalAdvance(texte);
    const QRectF encre = mesure.boundingRect(texte);
    e.gauche = std::min(0.0, encre.left());
    e.droite = std::max(e.avance, encre.right());
    return e;
}

bool tient(const QString &texte, const QFontMetricsF &mesure, double longueur)
{
    const Etendue e = etendue(texte, mesure);
    const double debut = (longueur - e.avance) / 2;
    return debut + e.gauche >= 1.0 && debut + e.droite <= longueur - 1.0;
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

double EchelleTranche(const QString &texte, const QFontMetricsF &mesure, double longueur)
{
    if (texte.isEmpty() || tient(texte, mesure, longueur))
        return 1;
    // Drawn e times as large and centred, the text starts at
    // (longueur - e * avance) / 2: the rule holds while e * (avance / 2 - gauche)
    // and e * (droite - avance / 2) stay within longueur / 2 - 1.
    const Etendue e = etendue(texte, mesure);
    const double place = longueur / 2 - 1.0;
    const double besoin = std::max(e.avance / 2 - e.gauche, e.droite - e.avance / 2);
    if (place <= 0 || besoin <= 0)
        return 0;
    return std::min(1.0, place / besoin);
}
