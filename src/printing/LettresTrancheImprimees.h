#pragma once
// Which letters of the album title the print of a box puts on its spine:
// those its own paper holds in its own font. The one rule of
// model/TitreTranche.h decides, given the printed band's length and the
// spine's font at print scale (LirePoliceTranche, 20 twips a point); while
// the spine carries its photo (TrancheAvecPhoto), the photo's length is kept
// free at both ends of the band so that the centred title stays clear of it.
// A title its paper holds prints whole.
//
// The print jobs print these letters, and the box pages show the same ones
// (core/RotatedText.h, TitreSurTranchePage), asking through
// installerLettresTrancheImprimees.

#include "model/PrintLayout.h"

#include <QString>

#include <optional>

// The DVD or slim cover: the title picture of the cover's geometry, whose
// letters lie whole within 10 twips of either end of its width H - 10 and
// are centred on it, and clear of the spine photo when avecPhoto.
QString LettresTrancheCouverture(const GeometrieCouverture &g, const QString &titre, bool avecPhoto);

// The CD inlay: the strip H long that both spines print, its letters within
// 10 twips of either end (the strip lies 10 twips lower than the card).
QString LettresTrancheCd(double H, const QString &titre);

// The letters the print of a box kind would put on its spine with the kind's
// current paper model; an empty text when it would print no title (a spine
// too narrow); nothing for a kind without a spine, or a paper model the print
// would refuse (missing, or a length that is no number or leaves no room).
std::optional<QString> LettresTrancheImprimees(int kind, const QString &titre);

// Gives the box pages the print's letters (DefinirLettresImprimees).
void installerLettresTrancheImprimees();
