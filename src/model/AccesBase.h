#pragma once
// The only code that touches the table of the user's paper models, Modele in
// Data/Modeles.Z of the program folder. Each call opens the file, does its
// work and closes it; nothing is held between calls.
//
// Stored forms: Num as given; Nom as given and read back unchanged; NumType
// the jacket kind as trimmed decimal text; each length as the given text
// followed by one blank (a single blank where the kind has no such length),
// trimmed again when loaded.
//
// Num is a model's place in its kind's list, counted from 1 with the built-in
// models first. A delete moves the Num of the kind's later rows down by one in
// the same transaction, so that Num stays the list position plus one after any
// run of adds and deletes: the editor, printing and the model key "NN-Modele"
// all address a row that way.
//
// All values reach SQLite as bound parameters. A file that is missing after
// the shipped copy, unreadable, no database, or without table Modele or one
// of its columns is never replaced or written: the caller gets the reason.

#include <QString>
#include <QStringList>

#include <optional>

// A paper model's name and its seven lengths (centimetre texts, "18,30").
struct ModelePapier {
    QString Nom;
    QString x1, y1, X2, Y2;
    QString Hauteur, Largeur, Tranche;
};

struct ResultatModele {
    enum Issue { Fait, Introuvable, Echec };
    Issue issue = Fait;
    QString erreur; // the reason, in French, for Echec
    bool fait() const { return issue == Fait; }
};

namespace AccesBase {

// Path of the model file in the program folder.
QString CheminModeles();

// Makes sure the model file exists: the empty file shipped with the program
// is copied into Data when it is missing, never over an existing file.
ResultatModele PreparerModeles();

// Opens the model file and checks the table; the reason when it cannot be used.
ResultatModele VerifierModeles(const QString &chemin);

} // namespace AccesBase

// One action on one model: "A" add, "M" modify, "D" delete, "L" load.
// num addresses the row with numType (the kind, number or text). "L" fills
// modele (name and trimmed lengths) and numType from the row. Introuvable when
// "M", "D" or "L" find no row: then nothing changes and modele keeps its
// values. Any other code does nothing.
ResultatModele GererModele(ModelePapier &modele, int num, const QString &chemin, const QString &action,
                           QString &numType);

// The names of the kind's user models in ascending Num (noms is emptied first;
// it stays empty when the file cannot be used).
ResultatModele ListerModeles(const QString &chemin, const QString &numType, QStringList &noms);

// The list index saved as the box's chosen model ("NModele" of its section),
// or nothing when the stored value is no whole number.
std::optional<int> ModeleEnregistre(const QString &boxName);

// Loads the user model of a kind by its number, as printing reads it: the row
// or nothing (not found or the file unusable; the reason in erreur).
ResultatModele ChargerModeleUtilisateur(int num, int kind, ModelePapier &modele);
