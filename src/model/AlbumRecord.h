#pragma once
// The album record by name: the fields of FicheAlbum (or of any record held
// as 21 texts) as the pages, the dialogs and printing speak of them, and the
// "@@" lists of track titles and durations split and joined in one place.

#include "model/Declarations.h"

#include <QString>
#include <QStringList>

#include <array>

using FicheTexte = std::array<QString, kNombreChampsFiche>;

// Field numbers of the record.
namespace champ {
constexpr int Titre = 0;
constexpr int Annee = 1;
constexpr int Duree = 2;
constexpr int Genre = 3;
constexpr int Titres = 4;  // track titles joined with "@@"
constexpr int Durees = 5;  // track durations joined with "@@"
constexpr int Photo1 = 9;  // the front photo (and the spine photo)
constexpr int Texte1 = 13;
constexpr int Texte2 = 14;
constexpr int PhotoEtiquette = kChampPhotoEtiquette;
} // namespace champ

// The separator of the track lists.
inline const QString kSeparateurListe = QStringLiteral("@@");

// Splits a "@@"-joined list; an empty text gives an empty list (not a list
// of one empty title).
QStringList separerListe(const QString &text);
// Joins a list with "@@". A piece that holds "@@" itself reads back as two
// pieces: that is how the album dialog lets a row hold several tracks.
QString joindreListe(const QStringList &pieces);

// Named access to a record.
struct Album {
    const FicheTexte &fiche;

    const QString &titre() const { return fiche[champ::Titre]; }
    const QString &annee() const { return fiche[champ::Annee]; }
    const QString &duree() const { return fiche[champ::Duree]; }
    const QString &genre() const { return fiche[champ::Genre]; }
    QStringList titres() const { return separerListe(fiche[champ::Titres]); }
    QStringList durees() const { return separerListe(fiche[champ::Durees]); }
    // Photo slot 0 to 7 of the box editors (kChampsPhotos).
    const QString &photo(int slot) const { return fiche[size_t(kChampsPhotos[size_t(slot)])]; }
    // Index of the last track (titles minus one; -1 for none).
    int dernierePiste() const { return int(titres().size()) - 1; }
};

// The current record by name.
inline Album albumCourant() { return Album{FicheAlbum}; }
