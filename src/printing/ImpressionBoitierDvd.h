#pragma once
// The DVD box cover and the slim CD box cover print: the opened cover (back,
// spine band, front) turned a quarter turn clockwise on a portrait sheet, so
// that its height runs across the page and the back lies at the top. The two
// kinds differ only through the box name being printed, which picks the
// paper model, the layout options and the stretch option.

#include "printing/CadreImpression.h"

#include <QString>

#include <vector>

// The lengths a DVD or slim cover takes of its paper model, with the defaults
// of the first built-in DVD model.
const std::vector<LongueurModele> &LongueursCouverture();

void ImpressionBoitierDvd();
