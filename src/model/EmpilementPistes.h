#pragma once
// How a track list stacks into columns: which track goes in which column and
// row. The editor pages place their track rows by it and printing draws its
// track lists by it, so a jacket prints in each column the tracks its page
// shows there.
//
// A column is filled from the top, one row after the other, before the next
// one starts; tracks past the last column allowed are left out. On the pages
// a row is kHauteurLignePiste twips high and rows lie kEcartLignesPistes
// apart: a column holds every row that ends above the block's foot, and at
// least one, however low the block (so that nothing divides by zero).

#include <vector>

// A track row of the pages (number, title and duration cells), in twips.
constexpr double kHauteurLignePiste = 255;
// The gap between two rows of a column, in twips.
constexpr double kEcartLignesPistes = 20;

// Rows of height hauteurLigne that a column of height hauteurBloc holds, rows
// kEcartLignesPistes apart: the first j for which j (h + gap) + h reaches the
// block's foot, at least 1.
int LignesParColonne(double hauteurLigne, double hauteurBloc);

// The top of row `ligne` in its column, rows of height hauteurLigne.
double HautLignePiste(int ligne, double hauteurLigne);

struct PlacePiste {
    int piste = 0;   // index in the track list
    int colonne = 0;
    int ligne = 0;   // row in its column
    bool operator==(const PlacePiste &) const = default;
};

struct EmpilementPistes {
    int lignesParColonne = 1;       // the rows a column holds
    std::vector<PlacePiste> places; // the tracks placed, in track order

    // Rows the first column fills: a list shorter than a column fills only
    // its own rows. At least 1, also for an empty list.
    int lignesPremiereColonne() const;
};

// Tracks `premiere` to nombrePistes - 1 in columns of `lignes` rows, at most
// `colonnes` columns; track premiere + k goes in column k / lignes, row
// k % lignes. Nothing is placed for lignes or colonnes below 1 or a negative
// premiere.
EmpilementPistes EmpilerPistes(int nombrePistes, int lignes, int colonnes, int premiere = 0);

// The same with as many rows in a column as a block of height hauteurBloc
// holds (LignesParColonne).
EmpilementPistes EmpilerPistesDansBloc(int nombrePistes, double hauteurBloc, double hauteurLigne, int colonnes,
                                       int premiere = 0);
