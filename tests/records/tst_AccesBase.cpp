/*
 * Tests the user's paper-model store against a real SQLite file, through GererModele,
 * RemplirListeModeles, ChargerModeleUtilisateur and AccesBase::PreparerModeles. Each test gets a
 * fresh TestEnvironment and a prepared models file at m_path. It builds ModelePapier values with
 * the dvd and label helpers and writes them with GererModele using a one-letter code ("A" add, "M"
 * modify, "D" delete, "L" load). Results are read back either through the "L" code or through
 * lignes, which reads the table directly and shows the stored text as written. The ListeDeroulante
 * checks confirm that the list follows each change without emitting choix.
 */
#include "TestSupport.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "model/AccesBase.h"
#include "records/FrmPapier.h"
#include "records/ListeDeroulante.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fills only the height, width and spine fields and leaves the four coordinates empty; label below
// does the reverse, so each stored row mixes filled and empty fields.
ModelePapier dvd(const QString &nom, const QString &h = QStringLiteral("19,00"))
{
    ModelePapier m;
    m.Nom = nom;
    m.Hauteur = h;
    m.Largeur = QStringLiteral("27,00");
    m.Tranche = QStringLiteral("01,40");
    return m;
}

ModelePapier label(const QString &nom)
{
    ModelePapier m;
    m.Nom = nom;
    m.x1 = QStringLiteral("04,90");
    m.y1 = QStringLiteral("02,10");
    m.X2 = QStringLiteral("04,90");
    m.Y2 = QStringLiteral("16,10");
    return m;
}

// One Modele row exactly as stored, padding included, so tests can see how values are written and
// not only how they load back.
struct Ligne {
    qint64 num;
    QString nom, type, x1, y1, X2, Y2, h, l, t;
};

// Reads every row sorted by NumType, then Num, so the row order depends on kind first. If the file
// will not open, it returns an empty list, the same as for a table with no rows.
QList<Ligne> lignes(const QString &chemin)
{
    platform::Database db;
    QList<Ligne> out;
    if (!db.open(chemin))
        return out;
    platform::Statement s = db.prepare(QStringLiteral(
        "SELECT Num, Nom, NumType, x1, y1, X2, Y2, Hauteur, Largeur, Tranche FROM Modele ORDER BY NumType, Num"));
    while (s.step())
        out.push_back({s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7),
                       s.text(8), s.text(9)});
    return out;
}

} // namespace

// The user's paper-model store: stored forms, the list it mirrors, the Num
// kept in step with the list, and files that cannot be used.
class tst_AccesBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }

    void shippedFileMatchesSchemaText();
    void storedForms();
    void loadTrimsAndMissingRowKeepsOutputs();
    void hostileNameStoredUnchanged();
    void listMirrorsWithoutChoice();
    void deleteKeepsNumInStep();
    void fillListOrderAndSelection_data();
    void fillListOrderAndSelection();
    void unusableFiles_data();
    void unusableFiles();
    void printingLoad();

private:
    QString m_path;
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// Each test starts in its own environment, so the models file is prepared again and m_path names
// that test's copy.
void tst_AccesBase::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    QVERIFY(AccesBase::PreparerModeles().fait());
    m_path = AccesBase::CheminModeles();
}

void tst_AccesBase::shippedFileMatchesSchemaText()
{
    QVERIFY(QFileInfo::exists(platform::ProgramFolder::filePath(QStringLiteral("Data/Modeles.Z"))));
    // The freshly prepared file holds no model rows.
    QVERIFY(lignes(m_path).isEmpty());
    // The shipped file is made from the schema text kept beside it.
    QFile schema(QStringLiteral(":/shipped/Data/Modeles.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    platform::Database fresh;
    const QString other = platform::ProgramFolder::filePath(QStringLiteral("fresh.db"));
    QVERIFY(fresh.open(other, platform::Database::OpenMode::Create));
    QVERIFY(fresh.execScript(QString::fromUtf8(schema.readAll())));
    // Collects the stored CREATE text of every schema object, sorted by name, so the comparison
    // fails on any difference in tables, columns or indexes.
    auto schemaOf = [](platform::Database &db) {
        QStringList sql;
        platform::Statement s = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        while (s.step())
            sql << s.text(0);
        return sql;
    };
    platform::Database shipped;
    QVERIFY(shipped.open(m_path));
    QCOMPARE(schemaOf(shipped), schemaOf(fresh));
    // A second preparation keeps the file as it is.
    QString type = QStringLiteral("1");
    ModelePapier m = dvd(QStringLiteral("Kept"));
    // Arguments are the model, its Num, the file, the action code, the kind as text, and an
    // optional list to keep in step.
    QVERIFY(GererModele(m, 8, m_path, QStringLiteral("A"), type, nullptr).fait());
    QVERIFY(AccesBase::PreparerModeles().fait());
    // The row added before the second preparation is still there, so that preparation did not
    // replace the existing file.
    QCOMPARE(lignes(m_path).size(), 1);
}

void tst_AccesBase::storedForms()
{
    // The kind carries spaces; the stored NumType reads "4", so the kind is trimmed before it is
    // written.
    QString labelKind = QStringLiteral(" 4 ");
    ModelePapier m = label(QStringLiteral("Etiquette Maison"));
    QVERIFY(GererModele(m, 3, m_path, QStringLiteral("A"), labelKind, nullptr).fait());
    QString cd = QStringLiteral("2");
    ModelePapier c;
    c.Nom = QStringLiteral("Cd");
    c.x1 = QStringLiteral("06,00");
    c.y1 = QStringLiteral("02,45");
    c.X2 = QStringLiteral("02,95");
    c.Y2 = QStringLiteral("15,50");
    c.Tranche = QStringLiteral("00,70");
    QVERIFY(GererModele(c, 2, m_path, QStringLiteral("A"), cd, nullptr).fait());

    const QList<Ligne> rows = lignes(m_path);
    QCOMPARE(rows.size(), 2);
    // With the sort by NumType, the kind "2" row comes first, which puts the label row at index 1.
    const Ligne &r = rows[1];
    QCOMPARE(r.num, qint64(3));
    QCOMPARE(r.type, QStringLiteral("4"));
    QCOMPARE(r.nom, QStringLiteral("Etiquette Maison"));
    // Each value is stored with one trailing space, and an empty field becomes a single space.
    QCOMPARE(QStringList({r.x1, r.y1, r.X2, r.Y2, r.h, r.l, r.t}),
             QStringList({"04,90 ", "02,10 ", "04,90 ", "16,10 ", " ", " ", " "}));
    QCOMPARE(QStringList({rows[0].x1, rows[0].h, rows[0].l, rows[0].t}),
             QStringList({"06,00 ", " ", " ", "00,70 "}));

    // Modify rewrites every field of the row found.
    m.Nom = QStringLiteral("Renamed");
    m.Y2 = QStringLiteral("17,00");
    // The modify matches on both Num 3 and kind "4", so the Cd row, which also has Num 3, keeps
    // its name.
    QCOMPARE(GererModele(m, 3, m_path, QStringLiteral("M"), labelKind, nullptr).issue, ResultatModele::Fait);
    QCOMPARE(lignes(m_path)[1].nom, QStringLiteral("Renamed"));
    QCOMPARE(lignes(m_path)[1].Y2, QStringLiteral("17,00 "));
    // Another kind's row of the same Num is not touched.
    QCOMPARE(lignes(m_path)[0].nom, QStringLiteral("Cd"));
    // Unknown codes change nothing.
    QVERIFY(GererModele(m, 3, m_path, QStringLiteral("Z"), labelKind, nullptr).fait());
    QCOMPARE(lignes(m_path).size(), 2);
}

void tst_AccesBase::loadTrimsAndMissingRowKeepsOutputs()
{
    QString type = QStringLiteral("4");
    ModelePapier m = label(QStringLiteral("L"));
    QVERIFY(GererModele(m, 3, m_path, QStringLiteral("A"), type, nullptr).fait());

    ModelePapier back;
    // The stale value shows that a load overwrites every field: stored " " comes back as an empty
    // string, and "04,90 " comes back as "04,90".
    back.Hauteur = QStringLiteral("stale");
    QString kind = QStringLiteral("4");
    QVERIFY(GererModele(back, 3, m_path, QStringLiteral("L"), kind, nullptr).fait());
    QCOMPARE(back.Nom, QStringLiteral("L"));
    QCOMPARE(QStringList({back.x1, back.y1, back.X2, back.Y2}), QStringList({"04,90", "02,10", "04,90", "16,10"}));
    QCOMPARE(QStringList({back.Hauteur, back.Largeur, back.Tranche}), QStringList({"", "", ""}));
    // The load does not rewrite the kind argument.
    QCOMPARE(kind, QStringLiteral("4"));

    ModelePapier untouched = dvd(QStringLiteral("keep"));
    QString other = QStringLiteral("1");
    // Num 3 exists only under kind "4", so a lookup under kind "1" reports Introuvable and leaves
    // every field of the output unchanged.
    QCOMPARE(GererModele(untouched, 3, m_path, QStringLiteral("L"), other, nullptr).issue, ResultatModele::Introuvable);
    QCOMPARE(untouched.Nom, QStringLiteral("keep"));
    QCOMPARE(untouched.Hauteur, QStringLiteral("19,00"));
    // Modify and delete on a missing Num also report Introuvable, and the row count stays at one.
    QCOMPARE(GererModele(untouched, 9, m_path, QStringLiteral("M"), type, nullptr).issue, ResultatModele::Introuvable);
    QCOMPARE(GererModele(untouched, 9, m_path, QStringLiteral("D"), type, nullptr).issue, ResultatModele::Introuvable);
    QCOMPARE(lignes(m_path).size(), 1);
}

void tst_AccesBase::hostileNameStoredUnchanged()
{
    // The quote and the SQL text inside the name must come back unchanged, and the table must
    // still exist afterwards.
    const QString name = QStringLiteral("x'); DROP TABLE Modele;--");
    QString type = QStringLiteral("1");
    ModelePapier m = dvd(name);
    QVERIFY(GererModele(m, 8, m_path, QStringLiteral("A"), type, nullptr).fait());
    ModelePapier back;
    QVERIFY(GererModele(back, 8, m_path, QStringLiteral("L"), type, nullptr).fait());
    QCOMPARE(back.Nom, name);
    // A kind text that is no number finds nothing and breaks nothing.
    QString hostileKind = QStringLiteral("1' OR '1'='1");
    ModelePapier none;
    QCOMPARE(GererModele(none, 8, m_path, QStringLiteral("L"), hostileKind, nullptr).issue, ResultatModele::Introuvable);
    QCOMPARE(lignes(m_path).size(), 1);
}

void tst_AccesBase::listMirrorsWithoutChoice()
{
    // ajouterSansChoix adds entries without selecting one, so the index stays at -1.
    ListeDeroulante liste;
    for (const char *n : {"Dvd standard", "Dvd Slim 7mm"})
        liste.ajouterSansChoix(QString::fromLatin1(n));
    QCOMPARE(liste.currentIndex(), -1);
    QSignalSpy spy(&liste, &ListeDeroulante::choix);
    QString type = QStringLiteral("1");
    ModelePapier a = dvd(QStringLiteral("Premier"));
    QVERIFY(GererModele(a, 3, m_path, QStringLiteral("A"), type, &liste).fait());
    ModelePapier b = dvd(QStringLiteral("Second"));
    QVERIFY(GererModele(b, 4, m_path, QStringLiteral("A"), type, &liste).fait());
    // Each add appends its name after the two built-in entries: 2 + 2 = 4 entries, and the
    // selection stays at -1.
    QCOMPARE(liste.count(), 4);
    QCOMPARE(liste.itemText(3), QStringLiteral("Second"));
    QCOMPARE(liste.currentIndex(), -1);

    liste.setCurrentIndex(2);
    a.Nom = QStringLiteral("Premier Bis");
    // Num 3 maps to list index 2 (Num = index + 1), so the modify renames that entry in place.
    QVERIFY(GererModele(a, 3, m_path, QStringLiteral("M"), type, &liste).fait());
    QCOMPARE(liste.itemText(2), QStringLiteral("Premier Bis"));
    // The delete removes entry 2, so Second moves down into its place; over the whole test choix
    // is never emitted.
    QVERIFY(GererModele(a, 3, m_path, QStringLiteral("D"), type, &liste).fait());
    QCOMPARE(liste.count(), 3);
    QCOMPARE(liste.itemText(2), QStringLiteral("Second"));
    QCOMPARE(spy.count(), 0);
}

void tst_AccesBase::deleteKeepsNumInStep()
{
    // DVD user models behind the seven built-in ones: Num 8, 9, 10.
    QString type = QStringLiteral("1");
    ListeDeroulante liste;
    for (int i = 1; i <= 7; ++i)
        liste.ajouterSansChoix(QStringLiteral("usine %1").arg(i));
    for (const char *n : {"Huit", "Neuf", "Dix"}) {
        ModelePapier m = dvd(QString::fromLatin1(n));
        // Num is the list length plus one before each add: 8, 9, then 10, with each name appended
        // to the list.
        QVERIFY(GererModele(m, liste.count() + 1, m_path, QStringLiteral("A"), type, &liste).fait());
    }
    // Another kind's rows stay where they are.
    QString cd = QStringLiteral("2");
    ModelePapier c = dvd(QStringLiteral("Cd dix"));
    // A Cd row with Num 10 checks that the renumbering after a delete stays within one kind.
    QVERIFY(GererModele(c, 10, m_path, QStringLiteral("A"), cd, nullptr).fait());

    liste.setCurrentIndex(8);
    ModelePapier gone;
    // Deleting Num 9 removes list entry 8. The loop below shows that Dix, which had Num 10, now
    // loads as Num 9, so each later row of the kind moves down by one.
    QVERIFY(GererModele(gone, 9, m_path, QStringLiteral("D"), type, &liste).fait());
    for (int p = 7; p < liste.count(); ++p) {
        ModelePapier m;
        QString k = type;
        QVERIFY(GererModele(m, p + 1, m_path, QStringLiteral("L"), k, nullptr).fait());
        QCOMPARE(m.Nom, liste.itemText(p));
    }
    // An add takes the list's length plus one, which no row of the kind holds.
    ModelePapier onze = dvd(QStringLiteral("Nouveau"));
    // After the delete the list holds 9 entries, so the new model gets Num 10. This gives DVD Nums
    // 8, 9 and 10 with no gap and no duplicate.
    QVERIFY(GererModele(onze, liste.count() + 1, m_path, QStringLiteral("A"), type, &liste).fait());
    QList<qint64> nums;
    for (const Ligne &l : lignes(m_path))
        if (l.type == QLatin1String("1"))
            nums << l.num;
    QCOMPARE(nums, QList<qint64>({8, 9, 10}));
    ModelePapier c10;
    // The Cd row keeps Num 10 and its name through the DVD delete and renumbering.
    QVERIFY(GererModele(c10, 10, m_path, QStringLiteral("L"), cd, nullptr).fait());
    QCOMPARE(c10.Nom, QStringLiteral("Cd dix"));
}

void tst_AccesBase::fillListOrderAndSelection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    // The saved value works as a list index: "3" selects Cinq at index 3 in the list b1, b2,
    // Quatre, Cinq, which is ordered by Num.
    QTest::newRow("by Num") << "1" << "3" << QStringList({"b1", "b2", "Quatre", "Cinq"}) << 3;
    QTest::newRow("kind without rows") << "3" << "1" << QStringList({"b1", "b2"}) << 1;
    // Index 7 is past the three entries, so nothing is selected; non-numeric or negative saved
    // values also leave the index at -1.
    QTest::newRow("saved 7, three entries") << "2" << "7" << QStringList({"b1", "b2", "Cd"}) << -1;
    QTest::newRow("saved no number") << "1" << "deux" << QStringList({"b1", "b2", "Quatre", "Cinq"}) << -1;
    QTest::newRow("saved negative") << "1" << "-1" << QStringList({"b1", "b2", "Quatre", "Cinq"}) << -1;
}

void tst_AccesBase::fillListOrderAndSelection()
{
    QFETCH(QString, kind);
    QFETCH(QString, saved);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QString one = QStringLiteral("1"), two = QStringLiteral("2");
    // Written out of order: the list follows Num.
    ModelePapier cinq = dvd(QStringLiteral("Cinq")), quatre = dvd(QStringLiteral("Quatre")), cd = dvd(QStringLiteral("Cd"));
    QVERIFY(GererModele(cinq, 5, m_path, QStringLiteral("A"), one, nullptr).fait());
    QVERIFY(GererModele(quatre, 4, m_path, QStringLiteral("A"), one, nullptr).fait());
    QVERIFY(GererModele(cd, 3, m_path, QStringLiteral("A"), two, nullptr).fait());
    // The saved index is stored under section NomBoiteBox, for the call below that passes "Box".
    platform::SaveSetting(QStringLiteral("NomBoiteBox"), QStringLiteral("NModele"), saved);

    ListeDeroulante liste;
    liste.ajouterSansChoix(QStringLiteral("b1"));
    liste.ajouterSansChoix(QStringLiteral("b2"));
    QSignalSpy spy(&liste, &ListeDeroulante::choix);
    QVERIFY(RemplirListeModeles(m_path, &liste, kind, QStringLiteral("Box")).fait());
    QStringList got;
    for (int i = 0; i < liste.count(); ++i)
        got << liste.itemText(i);
    QCOMPARE(got, entries);
    QCOMPARE(liste.currentIndex(), selected);
    // choix is emitted exactly once when a saved index is applied, and not at all when none is
    // applied.
    QCOMPARE(spy.count(), selected >= 0 ? 1 : 0);
}

void tst_AccesBase::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("reason");
    // The generator has a fixed seed, so every run writes the same 4096 bytes.
    QByteArray noise(4096, '\0');
    QRandomGenerator rng(7);
    for (char &c : noise)
        c = char(rng.bounded(256));
    QTest::newRow("random bytes") << noise << QString() << "lisible";
    QTest::newRow("no table") << QByteArray() << "CREATE TABLE Autre (a TEXT)" << "table Modele";
    // This table has every column except Tranche, so the expected message must name that column.
    QTest::newRow("missing column")
        << QByteArray() << "CREATE TABLE Modele (Num INTEGER, Nom TEXT, NumType TEXT, x1 TEXT, y1 TEXT, X2 TEXT,"
                           " Y2 TEXT, Hauteur TEXT, Largeur TEXT)"
        << "Tranche";
}

void tst_AccesBase::unusableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, schema);
    QFETCH(QString, reason);
    // The prepared file is removed first, so the broken content below is the only file at m_path.
    QVERIFY(QFile::remove(m_path));
    if (!schema.isEmpty()) {
        platform::Database db;
        QVERIFY(db.open(m_path, platform::Database::OpenMode::Create));
        QVERIFY(db.execScript(schema));
    } else {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The original bytes are kept so the end of the test can show that nothing rewrote the file.
    QFile before(m_path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    QVERIFY(AccesBase::PreparerModeles().fait()); // never copied over it
    ListeDeroulante liste;
    liste.ajouterSansChoix(QStringLiteral("b1"));
    // The fill must report Echec with a message that contains the expected cause.
    const ResultatModele r = RemplirListeModeles(m_path, &liste, QStringLiteral("1"), QStringLiteral("Box"));
    QCOMPARE(r.issue, ResultatModele::Echec);
    QVERIFY2(r.erreur.contains(reason), qPrintable(r.erreur));
    // The file named once, the cause in French rather than SQLite's English.
    QCOMPARE(r.erreur.count(m_path), 1);
    QVERIFY2(!r.erreur.contains(QStringLiteral("database")), qPrintable(r.erreur));
    // The built-in entries stay and the saved selection still applies.
    QCOMPARE(liste.count(), 1);
    QCOMPARE(liste.currentIndex(), 0);
    QString type = QStringLiteral("1");
    ModelePapier m = dvd(QStringLiteral("x"));
    // An add into the broken file also reports Echec and leaves the list at its one built-in
    // entry.
    QCOMPARE(GererModele(m, 2, m_path, QStringLiteral("A"), type, &liste).issue, ResultatModele::Echec);
    QCOMPARE(liste.count(), 1);
    QFile after(m_path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Neither the preparation nor the failed calls changed a byte of the unusable file.
    QCOMPARE(after.readAll(), bytes);
}

void tst_AccesBase::printingLoad()
{
    QVERIFY(QFile::remove(m_path));
    ModelePapier m;
    // Printing on a fresh folder: the shipped file appears, the row is missing.
    QCOMPARE(ChargerModeleUtilisateur(8, 1, m).issue, ResultatModele::Introuvable);
    QVERIFY(QFileInfo::exists(m_path));
    QString type = QStringLiteral("1");
    ModelePapier a = dvd(QStringLiteral("Huit"), QStringLiteral("18,00"));
    QVERIFY(GererModele(a, 8, m_path, QStringLiteral("A"), type, nullptr).fait());
    // Once the row exists, the load fills the model with the stored height, with padding removed.
    QVERIFY(ChargerModeleUtilisateur(8, 1, m).fait());
    QCOMPARE(m.Hauteur, QStringLiteral("18,00"));
}

AMBRELO_TEST_CLASS(tst_AccesBase)
#include "tst_AccesBase.moc"
