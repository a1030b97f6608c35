#pragma once
// Picture files read as they are meant to be seen: the orientation a camera
// stores in the file is applied, so a photo taken upright shows upright on a
// page, in the preview and on paper alike.
//
// chargerImage reads the whole picture. lireImageReduite, its scaled sibling,
// decodes at most at a bound (QImageReader::setScaledSize, which lets the JPEG
// decoder skip most of the work) and gives the picture's natural size after
// orientation from the file header, so that a fitting computes the same
// rectangles as with the full picture. The screen reads through the display
// cache (widgets/DisplayPictureCache.h), printing straight from here.
//
// Nothing is trusted: a path that is empty, not a file or not a picture
// gives an empty result, never an error.

#include <QImage>
#include <QSize>
#include <QString>

// Reads a picture file with its orientation applied; an empty image when the
// path is empty, not a file, or not a picture.
QImage chargerImage(const QString &path);

struct ImageReduite {
    // The picture, no larger than the bound asked for.
    QImage image;
    // The picture's own size in pixels, after orientation.
    QSize tailleNaturelle;
    bool isNull() const { return image.isNull(); }
};

// Reads path at most at borne (pixels), keeping its proportions and never
// enlarging it. With Qt::IgnoreAspectRatio each edge is read at most at the
// bound's (a picture that will be stretched, or printed at exactly so many
// pixels per edge). An invalid or empty bound reads the full picture.
ImageReduite lireImageReduite(const QString &path, const QSize &borne,
                              Qt::AspectRatioMode proportions = Qt::KeepAspectRatio);

// The picture's own size after orientation, from the file's header alone; an
// invalid size when the path is not a file, not a picture, or its header does
// not say.
QSize lireTailleNaturelle(const QString &path);
