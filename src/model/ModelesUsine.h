#pragma once
// The built-in paper models of each jacket kind, kept in the settings beside
// the choice of the current model. Section "NomBoite" followed directly by the
// box name; keys NN-Modele (the name) and NN-<length> ("18,30", centimetres),
// NN being the model's number with at least two digits.
//
// Seeding rewrites a model only when its test key says so: models checked by
// their height are rewritten when the height is missing or changed; models
// checked by their name are rewritten on every call unless their name was
// stored as an empty text. Nothing else is ever written (never Modele or
// NModele, never a number above the kind's last model, never another section).
//
// The printing and the paper-model editor seed their kind right before they
// compare a model number with NbModelesUsine.

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Number of built-in models of the kind seeded last (DVD box 7, slim box 1,
// CD jewel box 1, disc label 2).
extern qint16 NbModelesUsine;

void InitModelesDvd(const QString &boxName);
void InitModelesCd(const QString &boxName);
void InitModelesSlim(const QString &boxName);
void InitModelesEtiquette(const QString &boxName);

// Seeds the built-in models of a jacket kind (1 to 4) under its box name;
// false, with nothing written and NbModelesUsine untouched, for the booklet
// and anything else.
bool InitModelesJaquette(int kind);

// The built-in models of a kind as seeding leaves them, read without writing
// anything (a page shows what the print will print, and showing it stores
// nothing): their number, as NbModelesUsine once the kind is seeded (0 for
// the booklet and anything else), and the text a key of the kind's section
// ("01-Hauteur") holds once the kind is seeded: the built-in value where
// seeding writes that key, else the stored one, else defaut.
int NombreModelesUsine(int kind);
QString ValeurApresSemis(int kind, const QString &cle, const QString &defaut);

// Settings section of a box's paper models ("NomBoite" + box name).
QString SectionModeles(const QString &boxName);
// Key of model number n with a suffix: CleModele(3, "-Hauteur") is "03-Hauteur".
QString CleModele(int n, const QString &suffix);

// The names of the built-in models found in a box's section, read from
// 01-Modele upward; the first missing or empty name ends the list (100 at most).
QStringList NomsModelesUsine(const QString &boxName);
