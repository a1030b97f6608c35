#include "LettresTrancheImprimees.h"

#include "core/FontSets.h"
#include "core/RotatedText.h"
#include "model/Declarations.h"
#include "model/TitreTranche.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionBoitierDvd.h"
#include "printing/ScratchPicture.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {
// The spine's font as the print draws it, measured in twips.
QFontMetricsF mesureImpression()
{
    return QFontMetricsF(ScratchPicture::fontInTwips(LirePoliceTranche().font()));
}
} // namespace

QString LettresTrancheCouverture(const GeometrieCouverture &g, const QString &titre, bool avecPhoto)
{
    // Along the band from the cover's bottom: the title centred on the
    // picture's width, its letters within 10 of either end of it.
    const double centre = g.largeurTitre / 2;
    double fin = g.largeurTitre - 10;
    if (const std::optional<QRectF> photo = PhotoTrancheTenue(g); photo && avecPhoto)
        // The photo covers the band from its bottom edge up to 20 twips
        // short of the top end (held upright): the title ends below it.
        fin = std::min(fin, g.H - photo->bottom());
    return LettresTranche(titre, mesureImpression(), std::max(0.0, 2 * (fin - centre)));
}

QString LettresTrancheCd(double H, const QString &titre)
{
    // The strip is painted 10 twips below the card's top: letters within 10
    // of either end stay inside the card's outline, where it is cut.
    return LettresTranche(titre, mesureImpression(), std::max(0.0, H - 20));
}

std::optional<QString> LettresTrancheImprimees(int kind, const QString &titre)
{
    switch (kind) {
    case JaquetteCD:
        return LettresTrancheCd(HauteurDosCd(), titre);
    case JaquetteDvd:
    case JaquetteSlim: {
        const ModeleCourant modele = LireModeleCourantSansSemer(kind, LongueursCouverture());
        const std::optional<double> H = modele.twips(QStringLiteral("Hauteur"));
        const std::optional<double> L = modele.twips(QStringLiteral("Largeur"));
        const std::optional<double> T = modele.twips(QStringLiteral("Tranche"));
        if (!modele.trouve || !H || !L || !T)
            return std::nullopt;
        const GeometrieCouverture g = CalculerGeometrieCouverture(0, 0, *H, *L, *T);
        if (!g.valide())
            return std::nullopt;
        if (!g.titre)
            return QString();
        return LettresTrancheCouverture(g, titre, g.petitePhoto && TrancheAvecPhoto(kind));
    }
    default:
        return std::nullopt;
    }
}

void installerLettresTrancheImprimees() { DefinirLettresImprimees(LettresTrancheImprimees); }
