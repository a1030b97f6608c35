/*
 * Manages the paper-model table Modele in Data/Modeles.Z, a file under the program folder that
 * PreparerModeles obtains from the resource copy shipped with the library. Each entry point opens
 * its own Database and runs ouvrir first, which stops at the first missing file, table or column
 * with a French reason. GererModele dispatches on a one-letter action: A inserts, L reads, and M
 * and D first find the row id inside a transaction, then update or delete it. Lengths are stored
 * with a trailing space and trimmed on reading. A default ResultatModele counts as success.
 */
#include "AccesBase.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "model/ModelesUsine.h"

#include <QStringList>

// Resources of a static library are registered by hand.
static void initialiserFichiersLivres()
{
    // The static local makes Q_INIT_RESOURCE run once per process, on the first call, even when
    // first calls happen concurrently.
    static const bool fait = [] {
        Q_INIT_RESOURCE(paper_models);
        return true;
    }();
    Q_UNUSED(fait);
}

namespace {

const QString kFichier = QStringLiteral("Data/Modeles.Z");
const QString kLivre = QStringLiteral(":/shipped/Data/Modeles.Z");
// ouvrir checks these ten names case-insensitively. The table may have extra columns.
const QStringList kColonnes = {QStringLiteral("Num"), QStringLiteral("Nom"), QStringLiteral("NumType"),
                               QStringLiteral("x1"),  QStringLiteral("y1"),  QStringLiteral("X2"),
                               QStringLiteral("Y2"),  QStringLiteral("Hauteur"), QStringLiteral("Largeur"),
                               QStringLiteral("Tranche")};

ResultatModele echec(const QString &raison) { return {ResultatModele::Echec, raison}; }

// Opens the file and checks that table Modele has every column.
ResultatModele ouvrir(platform::Database &db, const QString &chemin)
{
    if (!db.open(chemin))
        return echec(QStringLiteral("le fichier %1 n'est pas lisible (%2)").arg(chemin, db.errorText()));
    if (!db.hasTable(QStringLiteral("Modele")))
        return echec(QStringLiteral("la table Modele est absente de %1").arg(chemin));
    const QStringList presentes = db.columns(QStringLiteral("Modele"));
    for (const QString &c : kColonnes) {
        if (!presentes.contains(c, Qt::CaseInsensitive))
            return echec(QStringLiteral("la colonne %1 manque dans la table Modele de %2").arg(c, chemin));
    }
    return {};
}

ResultatModele echecBase(platform::Database &db)
{
    return echec(QStringLiteral("le fichier %1 n'a pas pu être utilisé (%2)").arg(db.path(), db.errorText()));
}

// Stores a length with a trailing space: "12.5" is stored as "12.5 ". L trims it off again.
QString stocke(const QString &longueur) { return longueur + QLatin1Char(' '); }

void lierChamps(platform::Statement &s, const ModelePapier &m, int num, const QString &type)
{
    // Positions 1–10 follow the column order of both the INSERT and the UPDATE; the UPDATE binds
    // the row id at position 11.
    s.bind(1, num).bind(2, m.Nom).bind(3, type);
    s.bind(4, stocke(m.x1)).bind(5, stocke(m.y1)).bind(6, stocke(m.X2)).bind(7, stocke(m.Y2));
    s.bind(8, stocke(m.Hauteur)).bind(9, stocke(m.Largeur)).bind(10, stocke(m.Tranche));
}

// Row id of the first row of a kind with that Num, or 0.
qint64 ligne(platform::Database &db, int num, const QString &type, bool *erreur)
{
    // Among duplicate Num values within a kind, the earliest inserted row is picked.
    platform::Statement s =
        db.prepare(QStringLiteral("SELECT rowid FROM Modele WHERE Num = ? AND NumType = ? ORDER BY rowid LIMIT 1"));
    s.bind(1, num).bind(2, type);
    const bool trouve = s.step();
    *erreur = !s.isValid() || s.failed();
    return trouve ? s.integer(0) : 0;
}

} // namespace

namespace AccesBase {

QString CheminModeles() { return platform::ProgramFolder::filePath(kFichier); }

ResultatModele PreparerModeles()
{
    initialiserFichiersLivres();
    QString raison;
    if (!platform::ProgramFolder::copyShippedFile(kLivre, kFichier, &raison))
        return echec(raison);
    return {};
}

ResultatModele VerifierModeles(const QString &chemin)
{
    platform::Database db;
    return ouvrir(db, chemin);
}

} // namespace AccesBase

ResultatModele GererModele(ModelePapier &modele, int num, const QString &chemin, const QString &action,
                           QString &numType)
{
    // The action is trimmed and upper-cased, so " m " counts as M. Any other action returns
    // success and does nothing.
    const QString code = action.trimmed().toUpper();
    if (code != QLatin1String("A") && code != QLatin1String("M") && code != QLatin1String("D")
        && code != QLatin1String("L"))
        return {};
    platform::Database db;
    ResultatModele r = ouvrir(db, chemin);
    if (!r.fait())
        return r;
    const QString type = numType.trimmed();

    // A inserts without checking for an existing Num and without a transaction.
    if (code == QLatin1String("A")) {
        platform::Statement s = db.prepare(QStringLiteral(
            "INSERT INTO Modele (Num, Nom, NumType, x1, y1, X2, Y2, Hauteur, Largeur, Tranche)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        lierChamps(s, modele, num, type);
        if (!s.run())
            return echecBase(db);
        return {};
    }

    bool erreur = false;
    if (code == QLatin1String("L")) {
        platform::Statement s = db.prepare(QStringLiteral(
            "SELECT Nom, NumType, x1, y1, X2, Y2, Hauteur, Largeur, Tranche FROM Modele"
            " WHERE Num = ? AND NumType = ? ORDER BY rowid LIMIT 1"));
        s.bind(1, num).bind(2, type);
        // A failed step is an error only if the statement failed; otherwise no row matched and the
        // result is Introuvable.
        if (!s.step())
            return s.failed() || !s.isValid() ? echecBase(db) : ResultatModele{ResultatModele::Introuvable, {}};
        modele.Nom = s.text(0);
        // numType is written back only by L.
        numType = s.text(1);
        modele.x1 = s.text(2).trimmed();
        modele.y1 = s.text(3).trimmed();
        modele.X2 = s.text(4).trimmed();
        modele.Y2 = s.text(5).trimmed();
        modele.Hauteur = s.text(6).trimmed();
        modele.Largeur = s.text(7).trimmed();
        modele.Tranche = s.text(8).trimmed();
        return {};
    }

    // For M and D, the lookup and the change run in one transaction, and every failure rolls it
    // back.
    if (!db.begin())
        return echecBase(db);
    const qint64 id = ligne(db, num, type, &erreur);
    if (erreur || id == 0) {
        db.rollback();
        return erreur ? echecBase(db) : ResultatModele{ResultatModele::Introuvable, {}};
    }
    if (code == QLatin1String("M")) {
        platform::Statement s = db.prepare(QStringLiteral(
            "UPDATE Modele SET Num = ?, Nom = ?, NumType = ?, x1 = ?, y1 = ?, X2 = ?, Y2 = ?,"
            " Hauteur = ?, Largeur = ?, Tranche = ? WHERE rowid = ?"));
        lierChamps(s, modele, num, type);
        s.bind(11, id);
        if (!s.run() || !db.commit()) {
            // The reason is captured before the rollback, so it shows the error of the failing
            // step.
            ResultatModele e = echecBase(db);
            db.rollback();
            return e;
        }
        return {};
    }

    // "D": the row goes, and the kind's later models move up one place so
    // that Num keeps following the list.
    platform::Statement del = db.prepare(QStringLiteral("DELETE FROM Modele WHERE rowid = ?"));
    // With models 1, 2 and 3 of a kind, deleting 2 leaves 1 and 2. If Num 2 is duplicated, only
    // the earliest of those rows is removed.
    del.bind(1, id);
    platform::Statement suivants =
        db.prepare(QStringLiteral("UPDATE Modele SET Num = Num - 1 WHERE NumType = ? AND Num > ?"));
    suivants.bind(1, type).bind(2, num);
    if (!del.run() || !suivants.run() || !db.commit()) {
        ResultatModele e = echecBase(db);
        db.rollback();
        return e;
    }
    return {};
}

ResultatModele ListerModeles(const QString &chemin, const QString &numType, QStringList &noms)
{
    // The list is cleared first and filled only after every row has been read, so a failure leaves
    // it empty.
    noms.clear();
    platform::Database db;
    ResultatModele r = ouvrir(db, chemin);
    if (!r.fait())
        return r;
    platform::Statement s =
        db.prepare(QStringLiteral("SELECT Nom FROM Modele WHERE NumType = ? ORDER BY Num ASC, rowid ASC"));
    s.bind(1, numType.trimmed());
    QStringList lus;
    while (s.step())
        lus << s.text(0);
    if (!s.isValid() || s.failed())
        return echecBase(db);
    noms = lus;
    return r;
}

std::optional<int> ModeleEnregistre(const QString &boxName)
{
    bool ok = false;
    // " 3 " gives 3. An empty or non-numeric setting gives nullopt; a missing setting falls back
    // to "0" and gives 0.
    const int index = platform::GetSetting(SectionModeles(boxName), QStringLiteral("NModele"), QStringLiteral("0"))
                          .trimmed()
                          .toInt(&ok);
    if (!ok)
        return std::nullopt;
    return index;
}

ResultatModele ChargerModeleUtilisateur(int num, int kind, ModelePapier &modele)
{
    // The shipped file is prepared before each load, and any failure is returned as it is.
    const ResultatModele prepare = AccesBase::PreparerModeles();
    if (!prepare.fait())
        return prepare;
    // The kind becomes its decimal text, so 2 is "2", the same way NumType is written.
    QString type = QString::number(kind);
    return GererModele(modele, num, AccesBase::CheminModeles(), QStringLiteral("L"), type);
}
