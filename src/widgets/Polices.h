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
#include <QStringList>

// The family to draw a face with: the face itself when it is installed
// (compared without regard to case; a family that Qt lists only with its
// foundries, "C059 [urw]", is installed under its own name "C059" too),
// otherwise the desktop's sans-serif
// family; a generic family name gives the face it stands for. Each face is
// looked up once; the font list does not change while the program runs.
QString familleDisponible(const QString &face);

// The installed families as a person names them, each once: Qt names a
// family that several foundries make once per foundry, as "Family [Foundry]"
// ("C059 [UKWN]", "C059 [urw]"); here it is "C059", once, where Qt lists its
// first foundry. familiesOnce does it for a list in Qt's form.
QStringList installedFamilies();
QStringList familiesOnce(const QStringList &qtFamilies);
// The family of a name in Qt's form, without its foundry: "C059 [urw]" gives
// "C059"; a name without one is given back as it is.
QString familyWithoutFoundry(const QString &name);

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
