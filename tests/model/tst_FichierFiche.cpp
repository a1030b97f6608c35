/*
 * Tests how an album title becomes a record file name, how a record is written as text lines into
 * the program folder's movies directory, and what happens when a write fails. NomFichierFiche
 * turns a title into a name, CheminFichierFiche maps that name to its path, LignesFichierFiche
 * turns a FicheTexte into its lines and EcrireFichierFiche writes them. init builds a new
 * TestEnvironment before each test and cleanup drops it, and the exact file and folder counts
 * checked below rely on each test starting from that fresh environment.
 */
#include "TestSupport.h"

#include "model/FichierFiche.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

class tst_FichierFiche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void recordName_data();
    void recordName();
    void longNamesFit_data();
    void longNamesFit();
    void sampleRecordBytes();
    void lineBreaksInsideFields_data();
    void lineBreaksInsideFields();
    void hostileNamesStayInMovies();
    void fullDiskKeepsTheRecord();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_FichierFiche::recordName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("four replaced characters") << "AB/CD: Live #1" << "AB_CD_ Live _1";
    QTest::newRow("backslash") << "A\\B" << "A_B";
    QTest::newRow("spaces around removed, inside kept") << "  Abbey  Road  " << "Abbey  Road";
    QTest::newRow("case and accents kept") << "Été à Noël" << "Été à Noël";
    // Every dot and the slash become underscores, so no parent-folder step is left in the name.
    QTest::newRow("parent folder") << "../x" << "___x";
    QTest::newRow("separator") << "a/b" << "a_b";
    QTest::newRow("two dots inside") << "Live..Paris" << "Live__Paris";
    QTest::newRow("leading dot") << ".hidden" << "_hidden";
    // Three dots give "__.": the expected name keeps the last dot and replaces only the first two.
    QTest::newRow("only dots") << "..." << "__.";
    // Each control character becomes its own underscore, so the CR LF pair gives two underscores.
    QTest::newRow("control characters") << QString("a\tb\x01" "c\r\nd") << "a_b_c__d";
    QTest::newRow("refused elsewhere") << "Who? *Me* \"<|>\"" << "Who_ _Me_ _____";
    QTest::newRow("tab is not trimmed") << "\tX" << "_X";
    // Trimming a title of spaces alone leaves an empty name.
    QTest::newRow("spaces only") << "   " << "";
}

void tst_FichierFiche::recordName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(NomFichierFiche(title), name);
}

void tst_FichierFiche::longNamesFit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // 249 characters plus the six bytes of ".audio" make 255 bytes, the bound checked in
    // longNamesFit.
    QTest::newRow("300 ASCII") << QString(300, QLatin1Char('a')) << QString(249, QLatin1Char('a'));
    QTest::newRow("exactly 249") << QString(249, QLatin1Char('b')) << QString(249, QLatin1Char('b'));
    // Two bytes each: 124 characters take 248 bytes, a 125th would not fit.
    QTest::newRow("accents") << QString(300, QChar(0xE9)) << QString(124, QChar(0xE9));
    // A character outside the basic plane is never cut in two.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // 4 bytes, a surrogate pair
    // One byte for 'x' plus 62 four-byte pairs is 249 bytes; a 63rd pair would reach 253, so the
    // cut falls between pairs, never inside one.
    QTest::newRow("pairs") << QString(QLatin1Char('x')) + clef.repeated(80) << QString(QLatin1Char('x')) + clef.repeated(62);
}

void tst_FichierFiche::longNamesFit()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    const QString got = NomFichierFiche(title);
    QCOMPARE(got, name);
    // The name is checked in its encoded file-system form with the extension, because the byte
    // length is what is bounded, not the character count.
    QVERIFY(QFile::encodeName(got + QStringLiteral(".audio")).size() <= 255);
    // The file can be written under that name.
    QVERIFY(EcrireFichierFiche(got, FicheTexte{}));
    QVERIFY(QFile::exists(CheminFichierFiche(got)));
}

void tst_FichierFiche::sampleRecordBytes()
{
    FicheTexte fiche;
    fiche[0] = QStringLiteral("  Abbey Road  ");
    fiche[1] = QStringLiteral("1969");
    fiche[2] = QStringLiteral("47:03");
    fiche[3] = QStringLiteral("Pop – Rock");
    fiche[4] = QStringLiteral("Intro@@Song@@Outro");
    fiche[5] = QStringLiteral("1:02@@3:45@@2:10");
    fiche[9] = QStringLiteral("/home/u/Photos/face.jpg");
    fiche[14] = QStringLiteral("€uro");
    QString reason;
    QVERIFY(EcrireFichierFiche(QStringLiteral("Abbey Road"), fiche, &reason));
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("movies/Abbey Road.audio")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each field is written as it stands (the title keeps its outer spaces, unlike the file name)
    // and ends with CR LF, 21 lines in all; the en dash and the euro sign come out as the single
    // bytes 0x96 and 0x80 of Windows-1252.
    const QByteArray expected = "  Abbey Road  \r\n1969\r\n47:03\r\nPop \x96 Rock\r\n"
                                "Intro@@Song@@Outro\r\n1:02@@3:45@@2:10\r\n\r\n\r\n\r\n"
                                "/home/u/Photos/face.jpg\r\n\r\n\r\n\r\n\r\n\x80uro\r\n"
                                "\r\n\r\n\r\n\r\n\r\n\r\n";
    QCOMPARE(f.readAll(), expected);
    // No temporary file is left beside it.
    QCOMPARE(QDir(platform::ProgramFolder::filePath(QStringLiteral("movies")))
                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Abbey Road.audio")});
}

void tst_FichierFiche::lineBreaksInsideFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("line");
    // A line break inside a field must become a space so that it cannot split the record into
    // extra lines.
    QTest::newRow("CR LF pair") << "a\r\nb" << "a b";
    QTest::newRow("lone CR") << "a\rb" << "a b";
    QTest::newRow("lone LF") << "a\nb" << "a b";
    // LF followed by CR is not taken as a pair, so each character becomes its own space.
    QTest::newRow("LF CR") << "a\n\rb" << "a  b";
    QTest::newRow("trailing") << "a\r\n" << "a ";
}

void tst_FichierFiche::lineBreaksInsideFields()
{
    QFETCH(QString, field);
    QFETCH(QString, line);
    FicheTexte fiche;
    fiche[4] = field;
    fiche[13] = field;
    const QStringList lines = LignesFichierFiche(fiche);
    // The record always has 21 lines, whatever the fields hold.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines[4], line);
    QCOMPARE(lines[13], line);
}

void tst_FichierFiche::hostileNamesStayInMovies()
{
    // The titles cover a parent step, a separator, a bare "..", an absolute path and an overlong
    // name.
    for (const QString &title : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."),
                                 QStringLiteral("/etc/passwd"), QString(300, QLatin1Char('z'))}) {
        const QString name = NomFichierFiche(title);
        QVERIFY2(EcrireFichierFiche(name, FicheTexte{}), qPrintable(title));
        const QFileInfo written(CheminFichierFiche(name));
        QVERIFY(written.isFile());
        // Whatever the title, the file lands directly in the movies folder.
        QCOMPARE(written.absolutePath(), platform::ProgramFolder::filePath(QStringLiteral("movies")));
    }
    // Only the five files: nothing landed outside movies.
    QCOMPARE(QDir(platform::ProgramFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("movies")});
    // The five sanitized names all differ, so five files are expected; a collision between them
    // would show up as a lower count.
    QCOMPARE(QDir(platform::ProgramFolder::filePath(QStringLiteral("movies"))).entryList(QDir::Files | QDir::Hidden).size(),
             5);
    // A name with a folder in it is refused by the writer.
    QString reason;
    // Here the raw name is passed without NomFichierFiche, so the writer itself must refuse the
    // folder in it and give a reason.
    QVERIFY(!EcrireFichierFiche(QStringLiteral("../evil"), FicheTexte{}, &reason));
    QVERIFY(!reason.isEmpty());
}

// A record written over with the disk full: the old record stays byte for
// byte and the failure is answered, in French.
void tst_FichierFiche::fullDiskKeepsTheRecord()
{
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Kind of Blue");
    fiche[4] = QStringLiteral("So What");
    QVERIFY(EcrireFichierFiche(QStringLiteral("Kind of Blue"), fiche));
    QFile f(CheminFichierFiche(QStringLiteral("Kind of Blue")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();

    fiche[4] = QStringLiteral("So What@@Freddie Freeloader@@Blue in Green");
    QString reason;
    {
        // The closing brace ends the simulated failure before the old file is read back.
        platform::ScopedWriteFailure full(10);
        QVERIFY(!EcrireFichierFiche(QStringLiteral("Kind of Blue"), fiche, &reason));
    }
    QCOMPARE(reason, QStringLiteral("le disque est plein"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The failed rewrite left the earlier content intact rather than truncating it.
    QCOMPARE(f.readAll(), old);
}

AMBRELO_TEST_CLASS(tst_FichierFiche)
#include "tst_FichierFiche.moc"
