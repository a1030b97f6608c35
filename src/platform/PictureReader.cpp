#include "PictureReader.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

QImage chargerImage(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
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
    QImageReader reader(path);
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
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stockee = reader.size();
    if (!stockee.isValid() || stockee.isEmpty())
        return {};
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stockee.transposed()
                                                                                      : stockee;
}
