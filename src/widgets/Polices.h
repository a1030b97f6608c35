#pragma once
// The fonts of the windows of both programs. The design names its faces
// ("Verdana", "Tahoma"); a face that is not installed is drawn with the
// desktop's sans-serif family, so every window falls back the same way
// instead of leaving the choice to each font engine.
//
// Every font of the windows is made here, the same way: the face the family
// draws with (never a generic name such as fontconfig's "Sans Serif", which
// Qt cannot load by itself: each font asked for under it first fails, then
// queries fontconfig for its fallbacks, size by size), one style hint, and a
// size. Two fonts of the same face, size and weight are then one font engine
// for the whole program, loaded once.

#include <QFont>
#include <QString>

// The family to draw a face with: the face itself when it is installed
// (compared without regard to case), otherwise the desktop's sans-serif
// family; a generic family name gives the face it stands for. Each face is
// looked up once; the font list does not change while the program runs.
QString familleDisponible(const QString &face);

// A font of that face (or its fallback), size in points, bold or not.
QFont policeInstallee(const QString &face, double points, bool bold = false);
// The same with a size in pixels.
QFont policeInstalleePixels(const QString &face, int pixels, bool bold = false);

// The font as it is drawn: the same size, weight and style, in the face
// familleDisponible gives for its family, with the one style hint. Drawing
// code that is handed a font by name (a control's Font property, say)
// draws with this one.
QFont policeDessinee(const QFont &font);

// The windows' Verdana and Tahoma, or the nearest sans-serif face installed.
QFont policeVerdana(double points, bool bold = false);
QFont policeTahoma(double points, bool bold = false);
// The same with a size in pixels, for the windows designed in pixels.
QFont policeVerdanaPixels(int pixels, bool bold = false);
