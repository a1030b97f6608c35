#include "widgets/DisplayPictureCache.h"
#include "platform/ProcessState.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// Costs are counted in kilobytes so that QCache's int budget holds large caches.
constexpr qint64 kCapaciteParDefaut = qint64(96) * 1024 * 1024;

int coutKo(const QImage &image) { return int(qMax<qint64>(1, image.sizeInBytes() / 1024)); }

} // namespace

DisplayPictureCache::DisplayPictureCache() { setCapacite(kCapaciteParDefaut); }

DisplayPictureCache &DisplayPictureCache::instance()
{
    static DisplayPictureCache cache;
    return cache;
}

void DisplayPictureCache::setCapacite(qint64 octets)
{
    m_cache.setMaxCost(int(std::clamp<qint64>(octets / 1024, 1, std::numeric_limits<int>::max())));
}

void DisplayPictureCache::clear()
{
    m_cache.clear();
    m_succes = 0;
    m_echecs = 0;
}

// A fresh start has read no photo, at the default capacity.
AMBRELO_STATE_RESET([] {
    DisplayPictureCache::instance().clear();
    DisplayPictureCache::instance().setCapacite(kCapaciteParDefaut);
});

ImageReduite DisplayPictureCache::charger(const QString &path, const QSize &borne)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QSize b = borne.isValid() && !borne.isEmpty() ? borne : QSize();
    const QString cle = QStringLiteral("%1\n%2x%3\n%4\n%5")
                            .arg(info.absoluteFilePath())
                            .arg(b.width())
                            .arg(b.height())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    if (const ImageReduite *gardee = m_cache.object(cle)) {
        ++m_succes;
        return *gardee;
    }
    ImageReduite r = reduireGardee(cle, b);
    if (!r.isNull()) {
        ++m_succes;
    } else {
        ++m_echecs;
        r = lireImageReduite(path, b);
    }
    if (!r.isNull()) {
        const int cout = coutKo(r.image);
        // A picture larger than the whole budget is returned, not kept.
        if (cout <= m_cache.maxCost())
            m_cache.insert(cle, new ImageReduite(r), cout);
    }
    return r;
}

ImageReduite DisplayPictureCache::reduireGardee(const QString &cle, const QSize &borne)
{
    // The same file (path, time and size) kept at another bound: a picture at
    // least as large as the one asked for is scaled down rather than the
    // file decoded again, so that pages showing a photo at different sizes
    // decode it once. A whole picture is asked for only with no bound.
    if (!borne.isValid())
        return {};
    const QStringList parties = cle.split(QLatin1Char('\n'));
    for (const QString &autre : m_cache.keys()) {
        const QStringList p = autre.split(QLatin1Char('\n'));
        if (p.size() != parties.size() || p[0] != parties[0] || p[2] != parties[2] || p[3] != parties[3])
            continue;
        const ImageReduite *gardee = m_cache.object(autre);
        if (!gardee || gardee->isNull())
            continue;
        const QSize cible = gardee->tailleNaturelle.scaled(borne, Qt::KeepAspectRatio)
                                .boundedTo(gardee->tailleNaturelle)
                                .expandedTo(QSize(1, 1));
        const QSize taille = gardee->image.size();
        if (taille.width() < cible.width() || taille.height() < cible.height())
            continue;
        ImageReduite r;
        r.tailleNaturelle = gardee->tailleNaturelle;
        r.image = taille == cible ? gardee->image
                                  : gardee->image.scaled(cible, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return r;
    }
    return {};
}

ImageReduite chargerImageReduite(const QString &path, const QSize &borne)
{
    return DisplayPictureCache::instance().charger(path, borne);
}
