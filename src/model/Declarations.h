#pragma once
// State shared by the main window, the editor pages, the dialogs and printing:
// the current album record and its companions, and the jacket kind.

#include <QString>
#include <QtGlobal>

#include <array>

// The current album record: 21 text fields.
//  0 album title (also the spine text), 1 year, 2 total duration, 3 genre,
//  4 track titles and 5 track durations, each joined with "@@",
//  9..12 and 15..18 the eight photo paths, 13 and 14 two further texts,
//  19 the disc label's ninth photo; 6, 7, 8 and 20 stay empty.
constexpr int kNombreChampsFiche = 21;
extern std::array<QString, kNombreChampsFiche> FicheAlbum;

// Record fields of the eight photo slots of the box editors, slot 0 to 7.
constexpr std::array<int, 8> kChampsPhotos = {9, 10, 11, 12, 15, 16, 17, 18};
constexpr int kChampPhotoEtiquette = 19;

// Index of the last track title of the current record (titles minus one;
// -1 for none).
extern int NbPistes;

// Booklet: first track of the spread to lay out, first track of the spread on
// screen (the rows a booklet page holds come from its design: DessinBoite.h).
extern qint16 DebutLivret;
extern qint16 DebutLivretAffiche;

// Jacket kinds.
enum TypeJaquette : int {
    JaquetteDvd = 1,
    JaquetteCD = 2,
    JaquetteSlim = 3,
    JaquetteEtiquette = 4,
    JaquetteLivret = 5,
};

// The jacket kind: the entry of the "Jaquettes" group chosen last, kept under
// Header / Jaquette. When that key is missing or not a kind, it is taken from
// Header / SousLigne when Header / Ligne is 1, and is 2 (CD jewel box) otherwise.
int JaquetteCourante();
// Stores the jacket kind under Header / Jaquette (only 1 to 5 are kept).
void DefinirJaquetteCourante(int kind);

// Fixed name of a jacket kind ("Boitier Dvd", "Boitier CD", "Boitier CD Slim",
// "Etiquette CD", "Livret"); empty for anything else. Placed after the section
// word in per-kind settings sections ("Dispo", "NomBoite", "Papier", "Etiquette").
QString NomBoite(int kind);

// Resets the shared album state (a fresh, empty record).
void ViderFicheAlbum();

// Puts every shared design value back to its start: the empty record, no
// tracks, the booklet at its first spread. The
// test environment calls it so that no test sees another's album.
void ReinitialiserEtatDessin();
// Address of the maker's web site (setting "Liens" / "SiteAuteur").
QString AdresseSiteAuteur();
