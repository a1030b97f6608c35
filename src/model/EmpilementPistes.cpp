/*
 * Turns a block height into the rows a column holds and assigns each track, from a first index on,
 * a column and row, filling columns one at a time. LignesParColonne and HautLignePiste share the
 * same pitch of row height plus kEcartLignesPistes, and EmpilerPistesDansBloc chains that count
 * into EmpilerPistes.
 */
#include "model/EmpilementPistes.h"

#include <algorithm>
#include <cmath>

int LignesParColonne(double hauteurLigne, double hauteurBloc)
{
    // Row j ends at j (h + gap) + h; the first j whose row reaches the foot.
    const double pas = hauteurLigne + kEcartLignesPistes;
    // The negated test also catches NaN, so a zero, negative or non-numeric pitch gives 1 row.
    if (!(pas > 0))
        return 1;
    // A 1455 block with 255 rows: (1455 − 255) / 275 = 4.36, ceiled to 5 rows.
    const double j = std::ceil((hauteurBloc - hauteurLigne) / pas);
    if (!(j >= 1))
        return 1;
    // Capped before the int conversion so a huge block cannot overflow.
    return int(std::min(j, 32767.0));
}

double HautLignePiste(int ligne, double hauteurLigne)
{
    return ligne * (hauteurLigne + kEcartLignesPistes);
}

int EmpilementPistes::lignesPremiereColonne() const
{
    const auto n = std::count_if(places.begin(), places.end(), [](const PlacePiste &p) { return p.colonne == 0; });
    // An empty list still counts as one row.
    return std::max(1, int(n));
}

EmpilementPistes EmpilerPistes(int nombrePistes, int lignes, int colonnes, int premiere)
{
    EmpilementPistes e;
    e.lignesParColonne = std::max(1, lignes);
    if (lignes < 1 || colonnes < 1 || premiere < 0)
        return e;
    // Computed in long long so premiere + lignes × colonnes cannot overflow int. Example: 30
    // tracks, 22 rows, 1 column give fin 22, and tracks 22 to 29 are left out.
    const long long fin = std::min<long long>(nombrePistes, premiere + (long long)lignes * colonnes);
    if (fin > premiere)
        e.places.reserve(size_t(fin - premiere));
    for (long long i = premiere; i < fin; ++i) {
        const long long k = i - premiere;
        // With 22 rows, k = 23 lands in column 1, row 1.
        e.places.push_back({int(i), int(k / lignes), int(k % lignes)});
    }
    return e;
}

EmpilementPistes EmpilerPistesDansBloc(int nombrePistes, double hauteurBloc, double hauteurLigne, int colonnes,
                                       int premiere)
{
    return EmpilerPistes(nombrePistes, LignesParColonne(hauteurLigne, hauteurBloc), colonnes, premiere);
}
