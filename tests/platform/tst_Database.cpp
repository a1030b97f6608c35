/*
 * Tests the SQLite layer (Database and the Statement it prepares) and ProgramFolder's copying of
 * shipped files into the program folder. Qt Test makes a fresh TestEnvironment before each test
 * function and drops it after, and every file is named through path(). The tests bind values and
 * read them back, roll back a failed transaction, refuse files that are not databases, and read an
 * outside file read-only under a cap on value size. They also check that every call fails quietly
 * while the library is simulated as missing, and that shipped files and folders never overwrite or
 * restore what the user changed.
 */
#include "TestSupport.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

using namespace platform;

// The SQLite layer and the copying of shipped files into the program folder.
class tst_Database : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void valuesRoundTrip();
    void transactionRollsBack();
    void refusedFiles_data();
    void refusedFiles();
    void tableAndColumns();
    void untrustedFile();
    void missingLibrary_data();
    void missingLibrary();
    void shippedFileNeverOverwritten();
    void shippedFileFailures();
    void folderSeededOnce();

private:
    // Every file a test makes or opens is placed by ProgramFolder::filePath, so the copy tests can
    // check their targets by the same names.
    QString path(const QString &name) const { return ProgramFolder::filePath(name); }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_Database::untrustedFile()
{
    const QString file = path(QStringLiteral("outside.db"));
    {
        // The writer lives in its own block so that it is gone before the same file is opened
        // again as outside data.
        Database db;
        QVERIFY(db.open(file, Database::OpenMode::Create));
        // One row holds 5000 bytes, above the cap of 1000 given to openUntrusted below, and the
        // other holds a single byte under it.
        QVERIFY(db.execScript(QStringLiteral("CREATE TABLE t (b BLOB); INSERT INTO t VALUES (zeroblob(5000)), (x'01');"
                                             "CREATE VIEW v AS SELECT * FROM t;")));
    }
    Database db;
    QVERIFY2(db.openUntrusted(file, 1000), qPrintable(db.errorText()));
    // Read-only: nothing the reader does changes the file.
    QVERIFY(!db.execScript(QStringLiteral("INSERT INTO t VALUES (x'02')")));
    // A value past the cap is refused rather than read.
    Statement big = db.prepare(QStringLiteral("SELECT length(b), b FROM t ORDER BY length(b) DESC"));
    // Sorted longest first, so the first row stepped is the 5000-byte one; failed() tells this
    // refusal apart from a plain end of rows.
    QVERIFY(!big.step());
    QVERIFY(big.failed());
    Statement small = db.prepare(QStringLiteral("SELECT b FROM t WHERE length(b) = 1"));
    QVERIFY(small.step());
    QCOMPARE(small.blob(0), QByteArray("\x01", 1));
    // Views written by someone else are not run.
    QVERIFY(!db.prepare(QStringLiteral("SELECT * FROM v")).step());
    db.close();

    // A damaged file is refused at open, before any row is read.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Dropping the last 4096 bytes damages the file.
    bytes.resize(bytes.size() - 4096);
    f.resize(0);
    f.write(bytes);
    f.close();
    // Either the open or the first read may refuse the damaged file. The cap of 1 << 20, which is
    // 1048576 bytes, is far above every value, so the cap is not what refuses it.
    QVERIFY(!db.openUntrusted(file, 1 << 20) || !db.prepare(QStringLiteral("SELECT b FROM t")).step());
    QVERIFY(!db.errorText().isEmpty());
}

void tst_Database::valuesRoundTrip()
{
    Database db;
    QVERIFY2(db.open(path(QStringLiteral("a.db")), Database::OpenMode::Create), qPrintable(db.errorText()));
    QVERIFY(db.execScript(QStringLiteral("CREATE TABLE t (s TEXT, n INTEGER, b BLOB)")));
    // Values that would change the statement were they pasted into it.
    const QString hostile = QStringLiteral("x'); DROP TABLE t;-- é\"\\");
    // The blob starts with a NUL and holds 0xFF, so it must come back whole by its length and not
    // be cut at a zero byte.
    const QByteArray bytes("\x00\x01\xFF\x00z", 5);
    Statement ins = db.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
    // Bind indices start at 1 and the calls chain. 1 << 40 is 1099511627776, a value past 32 bits.
    ins.bind(1, hostile).bind(2, qint64(1) << 40).bindBlob(3, bytes);
    QVERIFY(ins.run());
    QCOMPARE(db.changes(), 1);
    Statement nul = db.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
    nul.bindNull(1).bindNull(2).bindNull(3);
    QVERIFY(nul.run());

    Statement sel = db.prepare(QStringLiteral("SELECT s, n, b FROM t ORDER BY rowid"));
    QVERIFY(sel.step());
    QCOMPARE(sel.text(0), hostile);
    QCOMPARE(sel.integer(1), qint64(1) << 40);
    QCOMPARE(sel.blob(2), bytes);
    QVERIFY(sel.step());
    QVERIFY(sel.isNull(0));
    // A NULL column reads as a null QString and, on the next line, as 0.
    QCOMPARE(sel.text(0), QString());
    QCOMPARE(sel.integer(1), qint64(0));
    QVERIFY(!sel.step());
    // The end of the rows is not a failure: step() returns false while failed() stays false.
    QVERIFY(!sel.failed());

    // A statement that cannot be prepared is invalid and says why.
    Statement bad = db.prepare(QStringLiteral("SELECT colonne FROM nowhere"));
    QVERIFY(!bad.isValid());
    QVERIFY(!bad.step());
    QVERIFY2(db.errorText().contains(QStringLiteral("nowhere")), qPrintable(db.errorText()));
}

void tst_Database::transactionRollsBack()
{
    Database db;
    QVERIFY(db.open(path(QStringLiteral("t.db")), Database::OpenMode::Create));
    QVERIFY(db.execScript(QStringLiteral("CREATE TABLE t (n INTEGER UNIQUE)")));
    QVERIFY(db.begin());
    // The first 1 goes in; the same value bound again next breaks the UNIQUE column.
    db.prepare(QStringLiteral("INSERT INTO t VALUES (?)")).bind(1, 1).run();
    Statement dup = db.prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
    dup.bind(1, 1);
    QVERIFY(!dup.run());
    QVERIFY(dup.failed());
    QVERIFY(db.errorText().contains(QStringLiteral("UNIQUE")));
    // The rollback also undoes the first insert that succeeded, so the count below is 0.
    QVERIFY(db.rollback());
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM t"));
    QVERIFY(count.step());
    QCOMPARE(count.integer(0), qint64(0));
}

void tst_Database::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << QByteArray() << false << "fichier introuvable";
    // "folder" is a marker: the test makes a directory at the name instead of writing these bytes.
    QTest::newRow("a folder of that name") << QByteArray("folder") << true << "c'est un dossier";
    QTest::newRow("empty header of text") << QByteArray("hello, this is not a database at all\n").repeated(200) << true
                                          << "ce n'est pas une base de données";
    // 8192 bytes drawn from a generator seeded with 42, so the noise is the same on every run.
    QByteArray noise(8192, '\0');
    QRandomGenerator rng(42);
    for (char &c : noise)
        c = char(rng.bounded(256));
    QTest::newRow("random bytes") << noise << true << "ce n'est pas une base de données";
}

void tst_Database::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, cause);
    const QString file = path(QStringLiteral("x.db"));
    const bool folder = content == "folder";
    if (folder) {
        QVERIFY(QDir().mkpath(file));
    } else if (exists) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Database db;
    // With the default mode, open neither creates a missing file nor touches the one that is
    // there.
    QVERIFY(!db.open(file));
    QVERIFY(!db.isOpen());
    // The cause alone, in French: the caller names the file.
    QCOMPARE(db.errorText(), cause);
    // Never created, never changed.
    QCOMPARE(QFileInfo::exists(file), exists);
    QCOMPARE(QFileInfo(file).isDir(), folder);
    // A file that was there keeps exactly the bytes written before the refused open.
    if (exists && !folder) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

void tst_Database::tableAndColumns()
{
    Database db;
    QVERIFY(db.open(path(QStringLiteral("c.db")), Database::OpenMode::Create));
    QVERIFY(db.execScript(QStringLiteral("CREATE TABLE Modele (Num INTEGER, x1 TEXT, X2 TEXT)")));
    QVERIFY(db.hasTable(QStringLiteral("Modele")));
    // Table names match whatever their case, while a name carrying a quote and a comment marker
    // finds nothing.
    QVERIFY(db.hasTable(QStringLiteral("modele")));
    QVERIFY(!db.hasTable(QStringLiteral("Modele'--")));
    // Columns come back in their declared order and with their declared case.
    QCOMPARE(db.columns(QStringLiteral("Modele")), QStringList({"Num", "x1", "X2"}));
    QVERIFY(db.columns(QStringLiteral("absent")).isEmpty());
}

void tst_Database::missingLibrary_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("create") << "create";
    QTest::newRow("read-write") << "read-write";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("outside file") << "untrusted";
}

void tst_Database::missingLibrary()
{
    QFETCH(QString, how);
    const QString existing = path(QStringLiteral("present.db"));
    {
        // The file is made and filled while the library is still available, so the read-write,
        // read-only and untrusted rows have a real database to refuse.
        Database made;
        QVERIFY(made.open(existing, Database::OpenMode::Create));
        QVERIFY(made.execScript(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);")));
    }
    const auto contents = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = contents(existing);
    const QString fresh = path(QStringLiteral("nouvelle.db"));

    Database::simulateMissingLibrary(true);
    // The switch is static, so the guard turns it off on every way out, an early return from a
    // failed check included, and later tests find the library again.
    const auto restore = qScopeGuard([] { Database::simulateMissingLibrary(false); });
    Database db;
    bool opened = false;
    if (how == QLatin1String("create"))
        opened = db.open(fresh, Database::OpenMode::Create);
    else if (how == QLatin1String("untrusted"))
        opened = db.openUntrusted(existing, 1000);
    else
        opened = db.open(existing, how == QLatin1String("read-only") ? Database::OpenMode::ReadOnly
                                                                      : Database::OpenMode::ReadWrite);
    QVERIFY(!opened);
    QVERIFY(!db.isOpen());
    QCOMPARE(db.errorText(), QStringLiteral("la bibliothèque SQLite est introuvable"));
    // No mode creates a file or changes one while the library is missing.
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(contents(existing), before);

    // Whatever the caller does next fails without reaching SQLite.
    Statement s = db.prepare(QStringLiteral("SELECT n FROM t WHERE n = ?"));
    QVERIFY(!s.isValid());
    // The binds still chain on the invalid statement, and every reader below returns 0, NULL or
    // empty instead of failing the test.
    s.bind(1, 1).bind(2, QStringLiteral("x")).bindBlob(3, "x").bindNull(4);
    QVERIFY(!s.step());
    QVERIFY(!s.run());
    QCOMPARE(s.columnCount(), 0);
    QVERIFY(s.isNull(0));
    QCOMPARE(s.integer(0), qint64(0));
    QVERIFY(s.text(0).isNull());
    QVERIFY(s.blob(0).isNull());
    QVERIFY(!db.execScript(QStringLiteral("DELETE FROM t")));
    QVERIFY(!db.begin());
    QVERIFY(!db.commit());
    QVERIFY(!db.rollback());
    QCOMPARE(db.changes(), 0);
    QCOMPARE(db.lastInsertRowId(), qint64(0));
    QVERIFY(!db.hasTable(QStringLiteral("t")));
    QVERIFY(db.columns(QStringLiteral("t")).isEmpty());
    QVERIFY(!db.errorText().isEmpty());
    db.close();
    QCOMPARE(contents(existing), before);
}

void tst_Database::shippedFileNeverOverwritten()
{
    const QString source = path(QStringLiteral("source.bin"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("shipped");
    }
    // A backslash in the target separates folders: the copy is found at Data/copy.bin.
    QVERIFY(ProgramFolder::copyShippedFile(source, QStringLiteral("Data\\copy.bin")));
    QFile copy(path(QStringLiteral("Data/copy.bin")));
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QCOMPARE(copy.readAll(), QByteArray("shipped"));
    copy.resize(0);
    copy.write("user's");
    copy.close();
    // A second copy onto a file that exists leaves the user's bytes and leaves no .part file
    // beside it.
    QVERIFY(ProgramFolder::copyShippedFile(source, QStringLiteral("Data/copy.bin")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("user's"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("Data/copy.bin.part"))));
}

void tst_Database::shippedFileFailures()
{
    QString error;
    // A source that cannot be opened fails the copy, fills the error text and makes no target.
    QVERIFY(!ProgramFolder::copyShippedFile(QStringLiteral(":/no/such/file"), QStringLiteral("Data/x"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("Data/x"))));
}

void tst_Database::folderSeededOnce()
{
    const QString source = path(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(source + QStringLiteral("/sub")));
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}) {
        QFile f(source + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    // The seed copies the whole tree, the sub-folder included.
    QVERIFY(ProgramFolder::seedFolderOnce(QStringLiteral("textures"), source));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("textures/a.txt"))));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("textures/sub/b.txt"))));
    // A file the user removed stays removed.
    QVERIFY(QFile::remove(path(QStringLiteral("textures/a.txt"))));
    // Seeding again does not bring back the removed file, so a folder is filled once as a whole,
    // not file by file.
    QVERIFY(ProgramFolder::seedFolderOnce(QStringLiteral("textures"), source));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("textures/a.txt"))));
}

AMBRELO_TEST_CLASS(tst_Database)
#include "tst_Database.moc"
