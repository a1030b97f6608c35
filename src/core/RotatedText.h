#pragma once
// Rotated spine text: the album title running upward, turned a quarter turn
// counter-clockwise, drawn with a font made from the Titre style as the
// spine takes it (LireStyleTranche, model/StylesTexte.h).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// The rotated font, described as the platform's font record describes it.
// With the defaults it is 14 units high and 9 wide.
struct PoliceVerticale {
    int height = 0;       // "TailleTitre" + 11, device units
    int width = 0;        // "TailleTitre" + 6
    int escapement = 0;   // 900 (tenths of a degree) when rotated
    int orientation = 0;
    int weight = 0;       // 700 when "FontBTitre" is exactly -1, else 0 (default weight)
    bool italic = false;  // when "FontITitre" is exactly -1
    QByteArray face;      // "FontTitre", padded with zero bytes to 32
    bool valide = false;  // false when the face does not fit its 32 bytes

    // The font to draw with: cell height `height` pixels, average width near
    // `width` pixels; an uninstalled face falls back to the sans-serif face.
    QFont font() const;
};

PoliceVerticale CreerPoliceVerticale(bool rotated);

// A drawing surface with pixel scale: the picture box the spine title is
// drawn into. Its text colour and font are the caller's.
struct SurfaceTexte {
    QImage image;
    QColor backColor = Qt::white;
    QColor foreColor = Qt::black;
    QFont font;

    SurfaceTexte() = default;
    SurfaceTexte(int widthPixels, int heightPixels);

    // Clears the surface to its back colour.
    void Cls();
    int ScaleWidth() const { return image.width(); }
    int ScaleHeight() const { return image.height(); }
    // Width and height of a text in the surface's own font, in pixels.
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    // The surface's font measured as it draws on the surface.
    QFontMetricsF metrics() const;

    // The text the last DessinerTexteVertical drew (empty after none).
    QString texteDessine;
};

// Start of a text of width w that runs upward, centred on a height of
// scaleHeight: w + (scaleHeight - w) \ 2.
int DebutTexteVertical(int scaleHeight, int textWidth);

// Clears the target and draws text upward with the rotated font, the top of
// its character cells at x, centred along the target's height. A text wider
// than the height starts below the bottom edge and is cut at both ends.
void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text);
// The same with a rotated font of the caller's, drawn echelleLong times as
// long along the target's height and echelleTravers times as high across it
// (the page's spine title where its band cannot hold the printed letters at
// the spine's size, TitreTranchePage). A text drawn smaller is centred to the
// fraction of a pixel: its factor leaves it just one pixel clear of each end
// of its band, which a start made whole could take.
void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text, const PoliceVerticale &police,
                           double echelleLong = 1, double echelleTravers = 1);

// The letters of the title that the print of a box kind puts on its spine:
// chosen on its own paper, in its own font (printing/LettresTrancheImprimees.h).
// The print installs its answer at start-up; nothing when none is installed
// or the print of the kind would lay out no spine (a paper model it cannot
// print with).
using LettresImprimees = std::function<std::optional<QString>(int kind, const QString &titre)>;
void DefinirLettresImprimees(LettresImprimees lecteur);

// How the spine band of a box kind's page shows the title.
struct TitreTranchePage {
    // The letters the print prints (LettresImprimees): the page shows what
    // the paper keeps, every letter of it. Where the print's answer is not
    // known, those the page's own band holds in the spine's font, by the
    // same rule.
    QString lettres;
    // The rotated font they are drawn in: the spine's (CreerPoliceVerticale).
    PoliceVerticale police;
    // How much smaller than that font they are drawn, along the band and
    // across it: 1 and 1 where the band holds them at the spine's size.
    // Otherwise, along the band, the largest factor at which the band holds
    // them by the spine rule (EchelleTranche, model/TitreTranche.h), so that
    // each longer title is drawn a little smaller and fills the band as the
    // printed letters fill the paper's; across it the same factor, but never
    // a cell lower than kHauteurMinTranchePage pixels: below that the letters
    // are only narrowed, so that every printed letter still shows and stays
    // readable.
    double echelleLong = 1;
    double echelleTravers = 1;
    // The page's band, in pixels: the panel's height, less its raised edge
    // at each end, or the spine photo's length at each end while it shows
    // one (TrancheAvecPhoto), so that the centred title stays clear of them.
    double longueur = 0;
};
// The smallest cell height, in pixels, the page draws a spine title in.
constexpr int kHauteurMinTranchePage = 6;

// Nothing drawn (empty letters) for a kind without a box page, when the
// rotated font cannot be made, or on a band too short for any letter (the
// spine stays blank on the page).
TitreTranchePage TitreSurTranchePage(int kind, const QString &titre);

// Whether the spine of a box kind's jacket shows the album's first photo: the
// kind's print carries one, the preference "PhotoTranche" asks for it and the
// photo's file can be read as a picture. Neither the page nor the print shows
// a photo they cannot read, and neither keeps room for one.
bool TrancheAvecPhoto(int kind);
