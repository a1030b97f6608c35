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

// The letters of the title that the spine band of a box kind's page shows in
// the rotated font (model/TitreTranche.h): the page draws these, and the
// print of that kind prints these, so the paper shows what the screen shows.
// Nothing for a kind without a box page, or when the rotated font cannot be
// made (the spine stays blank on the page).
//
// Where the spine shows the album's first photo (TrancheAvecPhoto), the
// photo takes the band's top end as the print puts it there
// (CadrePhotoTranche), and the title, still centred on the band, keeps as
// clear of the bottom end: the letters are those that fit between.
QString LettresTranchePage(int kind, const QString &titre);

// Whether the spine of a box kind's jacket shows the album's first photo: the
// kind's print carries one, the preference "PhotoTranche" asks for it and the
// photo's file is there (the print leaves a missing one out).
bool TrancheAvecPhoto(int kind);
