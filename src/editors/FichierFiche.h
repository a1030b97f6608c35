#pragma once
// The album record file: one ".audio" file per album in the folder movies of
// the program folder, named after the album title, holding the 21 fields of
// the record as 21 lines (Windows-1252, each line ended by CR LF).

#include "core/Declarations.h"

#include <QString>
#include <QStringList>

#include <array>

using FicheTexte = std::array<QString, kNombreChampsFiche>;

// Longest file name of a record, ".audio" included, in bytes of the file
// system's encoding.
constexpr int kLongueurMaxNomFichier = 255;

// The record name made from a title: spaces around it removed, then every
// ":", "\", "/", "#", control character and character that file systems
// refuse in names (? * " < > |) replaced by "_", every ".." and a leading "."
// replaced by "_" too (so that the name never leaves movies nor hides the
// file), then shortened on a character boundary so that the name followed by
// ".audio" takes at most 255 bytes. Empty for a title of spaces only.
QString NomFichierFiche(const QString &titre);

// Full path of the record file of a record name: the program folder, movies,
// the name and ".audio".
QString CheminFichierFiche(const QString &nom);

// The 21 lines of a record: field n on line n + 1, every CR LF pair, lone CR
// and lone LF inside a field replaced by one space, so that no field can
// shift the lines that follow it.
QStringList LignesFichierFiche(const FicheTexte &fiche);

// Photos that lie in Temp (extracted from a jacket file) are gone after the
// next start, since the quit clean-up empties Temp: each photo field naming a
// file there is replaced by a copy in Photos under a free name (the file's
// own, else "<name> (2).jpg", ...). Other paths stay as they are. False with
// the reason when a copy fails.
bool GarderPhotosTemp(FicheTexte &fiche, QString *raison = nullptr);

// Writes the record file (replacing a file of that name entirely) through a
// temporary file, so that a failure never leaves half a record; the folder
// movies is created when it is missing. Photos lying in Temp are kept first
// (GarderPhotosTemp) and the file names the copies. Returns false with the
// reason when the file could not be written.
bool EcrireFichierFiche(const QString &nom, const FicheTexte &fiche, QString *raison = nullptr);
