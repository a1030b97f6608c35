#pragma once
// Photo-like pictures for the benchmarks, generated at run time (never
// committed): smooth colour fields, edges and fine grain, so that a JPEG of
// them is about as large and as slow to decode as a camera's.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace benchphotos {

QImage photoGeneree(int seed, QSize taille);

// Writes photo1.jpg .. photoN.jpg (quality 92) into the folder; their paths.
QStringList ecrirePhotos(const QString &dossier, QSize taille, int nombre);

} // namespace benchphotos
