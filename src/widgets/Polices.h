#pragma once
// The fonts of the windows of both programs. The design names its faces
// ("Verdana", "Tahoma"); a face that is not installed is drawn with the
// desktop's sans-serif family, so every window falls back the same way
// instead of leaving the choice to each font engine.

#include <QFont>
#include <QString>

// The family to draw a face with: the face itself when it is installed
// (compared without regard to case), otherwise the desktop's sans-serif
// family. Each face is looked up once; the font list does not change while
// the program runs.
QString familleDisponible(const QString &face);

// A font of that face (or its fallback), size in points, bold or not.
QFont policeInstallee(const QString &face, double points, bool bold = false);

// The windows' Verdana and Tahoma, or the nearest sans-serif face installed.
QFont policeVerdana(double points, bool bold = false);
QFont policeTahoma(double points, bool bold = false);
// The same with a size in pixels, for the windows designed in pixels.
QFont policeVerdanaPixels(int pixels, bool bold = false);
