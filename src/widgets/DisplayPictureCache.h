#pragma once
// Photos read for the screen: at most at the size they can be shown at.
//
// A box page reloads every photo it shows on each layout pass, and one photo
// choice lays out the DVD, slim and CD pages in turn. A camera photo of 24
// megapixels takes a good part of a second to decode at full size and holds
// close to 100 MB, while the page shows it a few hundred pixels wide. So the
// pages read their photos here:
//
//  - the file is decoded at most at the given bound (device pixels), keeping
//    its proportions and never enlarged (QImageReader::setScaledSize, which
//    lets the JPEG decoder skip most of the work);
//  - the orientation stored in the file is applied, as chargerImage does;
//  - the natural size (after orientation) comes from the file header, so
//    the fitting, which works from the picture's own proportions and size,
//    computes exactly the rectangles it would with the full picture;
//  - decoded pictures are kept in a small cache keyed by path, bound,
//    modification time and file size: a file rewritten in place is read
//    again, and the same file shown by three pages is decoded once: a
//    smaller bound is scaled down from a picture kept at a larger one.
//
// Printing reads through the same decoder (platform/PictureReader.h)
// without the cache: at the size a
// photo prints (600 pixels per inch of paper), never at full size, since a
// photo the page shows may be far too large to decode whole (Qt refuses
// pictures over its allocation limit), and a print-size picture would only
// push the screen's pictures out of the cache.

#include "platform/PictureReader.h"

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

// Reads path at most at bound (pixels) through the shared cache. An empty
// result when the path is empty, not a file, or not a picture. An invalid or
// empty bound reads the full picture (still cached).
ImageReduite chargerImageReduite(const QString &path, const QSize &borne);

class DisplayPictureCache {
public:
    static DisplayPictureCache &instance();

    ImageReduite charger(const QString &path, const QSize &borne);

    // Empties the cache (the counters too).
    void clear();
    // Upper bound of the pictures kept, in bytes.
    void setCapacite(qint64 octets);

    // How many reads were served from the cache (a kept picture, or one
    // scaled down from a larger one kept) and how many decoded a file.
    int succes() const { return m_succes; }
    int echecs() const { return m_echecs; }

private:
    DisplayPictureCache();
    // The picture for cle scaled down from the same file kept at a larger
    // bound; an empty result when none is kept.
    ImageReduite reduireGardee(const QString &cle, const QSize &borne);
    QCache<QString, ImageReduite> m_cache;
    int m_succes = 0;
    int m_echecs = 0;
};
