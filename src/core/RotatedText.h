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
// The same with a rotated font of the caller's (a smaller size of the
// spine's font where the page's band cannot hold the printed letters).
void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text, const PoliceVerticale &police);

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
    // the paper keeps. Where the print's answer is not known, those the
    // page's own band holds in the spine's font, by the same rule.
    QString lettres;
    // The rotated font they are drawn in: the spine's (CreerPoliceVerticale),
    // or, where the letters do not fit the page's band at its size, the same
    // face and style just small enough to fit, down to kHauteurMinTranchePage
    // pixels a cell. Below that the page shows, in that smallest size, the
    // printed letters cut by the same rule where its band ends ("…"): fewer
    // than the paper, never a letter under the band's end or the photo.
    PoliceVerticale police;
    // The page's band, in pixels: the panel's height, less the spine photo's
    // length at each end while it shows one (TrancheAvecPhoto), so that the
    // centred title stays clear of it.
    double longueur = 0;
};
// The smallest cell height, in pixels, the page draws a spine title in.
constexpr int kHauteurMinTranchePage = 6;

// Nothing drawn (empty letters) for a kind without a box page, or when the
// rotated font cannot be made (the spine stays blank on the page).
TitreTranchePage TitreSurTranchePage(int kind, const QString &titre);

// Whether the spine of a box kind's jacket shows the album's first photo: the
// kind's print carries one, the preference "PhotoTranche" asks for it and the
// photo's file can be read as a picture. Neither the page nor the print shows
// a photo they cannot read, and neither keeps room for one.
bool TrancheAvecPhoto(int kind);
