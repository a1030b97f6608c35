#include "PictureReader.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

// Every picture is read from a regular file opened without waiting: a fifo
// that a record names as its photo would hold the reader for good. The
// reader knows the format by the file's content, as it does when the name's
// suffix does not match it.

QImage chargerImage(const QString &path)
{
    QFile file;
    if (path.isEmpty() || !platform::openRegularFile(file, path))
        return QImage();
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    return reader.read();
}

ImageReduite lireImageReduite(const QString &path, const QSize &borne, Qt::AspectRatioMode proportions)
{
    // The size read within the bound: never larger than the picture itself.
    const auto cibleDans = [&](const QSize &naturelle) {
        const QSize cible = proportions == Qt::IgnoreAspectRatio ? naturelle.boundedTo(borne)
                                                                 : naturelle.scaled(borne, Qt::KeepAspectRatio);
        return cible.expandedTo(QSize(1, 1));
    };
    ImageReduite r;
    QFile file;
    if (path.isEmpty() || !platform::openRegularFile(file, path))
        return r;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stockee = reader.size();
    const bool tournee = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (stockee.isValid()) {
        r.tailleNaturelle = tournee ? stockee.transposed() : stockee;
        if (borne.isValid() && !borne.isEmpty()
            && (r.tailleNaturelle.width() > borne.width() || r.tailleNaturelle.height() > borne.height())) {
            // The bound is in the shown orientation; the reader scales the
            // stored picture before it turns it.
            const QSize cible = cibleDans(r.tailleNaturelle);
            reader.setScaledSize(tournee ? cible.transposed() : cible);
        }
        r.image = reader.read();
        if (r.image.isNull())
            r.tailleNaturelle = QSize();
        return r;
    }
    // A format whose header gives no size: read it whole, then scale.
    r.image = reader.read();
    if (r.image.isNull())
        return r;
    r.tailleNaturelle = r.image.size();
    if (borne.isValid() && !borne.isEmpty()
        && (r.image.width() > borne.width() || r.image.height() > borne.height()))
        r.image = r.image.scaled(cibleDans(r.image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return r;
}

QSize lireTailleNaturelle(const QString &path)
{
    QFile file;
    if (path.isEmpty() || !platform::openRegularFile(file, path))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stockee = reader.size();
    if (!stockee.isValid() || stockee.isEmpty())
        return {};
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stockee.transposed()
                                                                                      : stockee;
}
