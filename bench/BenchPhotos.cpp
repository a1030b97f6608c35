/*
 * Generates repeatable photo-like images and writes them as JPEG files. photoGeneree paints a
 * diagonal two-hue gradient chosen by the seed, then 400 random ellipses from a generator seeded
 * with seed + 1, then per-pixel grain from that same generator. ecrirePhotos gives each file seeds
 * 0 to nombre - 1.
 */
#include "BenchPhotos.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace benchphotos {

QImage photoGeneree(int seed, QSize taille)
{
    const int W = taille.width(), H = taille.height();
    QImage img(taille, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient fond(0, 0, W, H);
    // Hues step 45 degrees per seed, so seeds 0 and 8 get the same gradient.
    fond.setColorAt(0, QColor::fromHsv((seed * 45) % 360, 160, 220));
    fond.setColorAt(1, QColor::fromHsv((seed * 45 + 120) % 360, 200, 90));
    p.fillRect(img.rect(), fond);
    QRandomGenerator rng(quint32(seed) + 1);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 120 + rng.bounded(120), 80 + rng.bounded(170)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(rng.bounded(W), rng.bounded(H)), 30 + rng.bounded(400), 30 + rng.bounded(300));
    }
    p.end();
    for (int y = 0; y < img.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Grain runs from -6 to +5, the same for all three channels of a pixel, clamped to
            // 0..255.
            const int g = int(rng.bounded(12)) - 6;
            const QRgb c = ligne[x];
            ligne[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
    return img;
}

QStringList ecrirePhotos(const QString &dossier, QSize taille, int nombre)
{
    QStringList chemins;
    for (int i = 0; i < nombre; ++i) {
        const QString chemin = QDir(dossier).filePath(QStringLiteral("photo%1.jpg").arg(i + 1));
        // A photo that fails to save is left out, so the list can hold fewer than nombre paths.
        if (photoGeneree(i, taille).save(chemin, "JPG", 92))
            chemins << chemin;
    }
    return chemins;
}

} // namespace benchphotos
