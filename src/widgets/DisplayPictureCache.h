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
//    again, and the same file shown by three pages is read once per bound.
//
// Printing does not come here: it reads its own full pictures (chargerImage),
// since a print needs every pixel of the photo.

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

struct ImageReduite {
    // The picture, no larger than the bound asked for.
    QImage image;
    // The picture's own size in pixels, after orientation.
    QSize tailleNaturelle;
    bool isNull() const { return image.isNull(); }
};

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

    // How many reads were served from the cache and how many decoded a file.
    int succes() const { return m_succes; }
    int echecs() const { return m_echecs; }

private:
    DisplayPictureCache();
    QCache<QString, ImageReduite> m_cache;
    int m_succes = 0;
    int m_echecs = 0;
};
