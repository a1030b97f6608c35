#pragma once
// Which letters of a spine title a spine band shows: one rule for the
// printed spine of the CD, DVD and slim boxes and for the page's spine, each
// giving it its own band and font. The print chooses its letters on paper;
// the page shows those, drawn as large as its band holds them
// (EchelleTranche).
//
// The title runs along the band, centred on its length. When it fits whole
// in the font measured it shows whole; otherwise it shows as many of its
// first letters as fit whole followed by "…" (blanks before the "…"
// dropped), and nothing when not even the "…" fits. A letter is never cut:
// what must fit is the ink of the glyphs (a slanted last letter leaning past
// its advance counts with its overhang), kept one unit clear of each end so
// that rounding the centred start to a whole unit loses nothing. Letters are
// whole characters as the reader sees them (an accent typed after its letter
// stays with it).

#include <QFontMetricsF>
#include <QString>

// longueur: the band's length in the units `mesure` measures in.
QString LettresTranche(const QString &titre, const QFontMetricsF &mesure, double longueur);

// How large a text can be drawn on the band, as a factor of the font
// measured: 1 when it fits whole by the rule above; otherwise the largest
// factor at which, drawn that much smaller along the band and centred, it
// still does (its ink one unit clear of each end); 0 when not even a
// vanishing size would fit (a band of two units or less).
double EchelleTranche(const QString &texte, const QFontMetricsF &mesure, double longueur);
