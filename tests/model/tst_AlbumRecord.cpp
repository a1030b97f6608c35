// The album record: named fields, the "@@" lists, and the record file's
// writer and reader agreeing on every field.
#include "TestSupport.h"

#include "model/AlbumRecord.h"
#include "model/FichierFiche.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTest>

#include <memory>

// Each test function gets its own TestEnvironment through init and cleanup, so record files
// written by roundTrip and the globals changed by environmentResetsDesign do not reach the next
// test.
class tst_AlbumRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function and every data row, so m_env
    // is always set while a test runs; environmentResetsDesign reads it to compare home folders.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void lists_data();
    void lists();
    void namedFields();
    void roundTrip_data();
    void roundTrip();
    void hostileLines();
    void environmentResetsDesign();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// The rows show that joining and splitting on "@@" are not inverses in general: an empty list
// joins to "" and reads back as no pieces, and empty pieces survive, but "@@" inside a piece is
// not escaped, so "x@@y" comes back as two pieces.
void tst_AlbumRecord::lists_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QStringList>("readBack");

    QTest::newRow("empty") << QStringList{} << "" << QStringList{};
    QTest::newRow("one") << QStringList{"Intro"} << "Intro" << QStringList{"Intro"};
    QTest::newRow("three") << QStringList{"a", "b", "c"} << "a@@b@@c" << QStringList{"a", "b", "c"};
    QTest::newRow("empty pieces kept") << QStringList{"a", "", "c"} << "a@@@@c" << QStringList{"a", "", "c"};
    QTest::newRow("@@ inside a piece splits it") << QStringList{"x@@y", "z"} << "x@@y@@z"
                                                 << QStringList{"x", "y", "z"};
}

void tst_AlbumRecord::lists()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, joined);
    QFETCH(QStringList, readBack);
    QCOMPARE(joindreListe(pieces), joined);
    QCOMPARE(separerListe(joined), readBack);
}

// Only fields 0, 1, 3, 4, 5 and 16 are filled; photo(5) reads field 16, and with two titles but
// one duration dernierePiste is expected to be 1.
void tst_AlbumRecord::namedFields()
{
    FicheTexte f;
    f[0] = "Titre";
    f[1] = "1999";
    f[3] = "Jazz";
    f[4] = "a@@b";
    f[5] = "1:00";
    f[16] = "/p/six.jpg";
    const Album a{f};
    QCOMPARE(a.titre(), QStringLiteral("Titre"));
    QCOMPARE(a.annee(), QStringLiteral("1999"));
    QCOMPARE(a.genre(), QStringLiteral("Jazz"));
    QCOMPARE(a.titres(), (QStringList{"a", "b"}));
    QCOMPARE(a.durees(), QStringList{"1:00"});
    QCOMPARE(a.dernierePiste(), 1);
    QCOMPARE(a.photo(5), QStringLiteral("/p/six.jpg"));
}

void tst_AlbumRecord::roundTrip_data()
{
    QTest::addColumn<QStringList>("fields"); // index=value

    QTest::newRow("accents") << QStringList{"0=Été à Noël", "1=2003", "3=Chanson française", "4=Là-bas@@Ça ira",
                                            "5=3:12@@4:01"};
    QTest::newRow("empty lists") << QStringList{"0=Silence", "4=", "5="};
    QTest::newRow("@@ inside the title") << QStringList{"0=A@@B", "4=x@@y@@z"};
    QTest::newRow("photos") << QStringList{"0=P", "9=/home/u/Photos/a.JPG", "10=/p/b.jpeg", "15=/p/c.bmp",
                                           "18=/p/d.gif", "19=/p/e.jpg"};
    QTest::newRow("texts 13 and 14") << QStringList{"0=T", "13=notes", "14=autres"};
}

void tst_AlbumRecord::roundTrip()
{
    QFETCH(QStringList, fields);
    FicheTexte f;
    // The part before the first '=' is the field index and everything after it is the value;
    // fields a row does not name stay empty.
    for (const QString &kv : fields)
        f[size_t(kv.section('=', 0, 0).toInt())] = kv.section('=', 1);
    QString why;
    QVERIFY2(EcrireFichierFiche(QStringLiteral("album"), f, &why), qPrintable(why));
    const std::optional<FicheTexte> back = LireFichierFiche(QStringLiteral("album"));
    QVERIFY(back.has_value());
    // Every field is compared, not only the filled ones, so text left in an empty field fails the
    // row.
    for (int i = 0; i < kNombreChampsFiche; ++i)
        QCOMPARE((*back)[size_t(i)], f[size_t(i)]);
}

void tst_AlbumRecord::hostileLines()
{
    // Photo lines that are no pictures, extra lines and a missing file.
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("ligne %1").arg(i + 1);
    lines[9] = QStringLiteral("/etc/passwd");
    lines[10] = QStringLiteral("/p/ok.JPG");
    const FicheTexte f = LireLignesFiche(lines);
    QCOMPARE(f[0], QStringLiteral("ligne 1"));
    QVERIFY(f[9].isEmpty());
    QCOMPARE(f[10], QStringLiteral("/p/ok.JPG"));
    QVERIFY(f[6].isEmpty() && f[20].isEmpty());
    // A missing file, a name that climbs out with "..", and a blank name each give no record.
    QVERIFY(!LireFichierFiche(QStringLiteral("absent")).has_value());
    QVERIFY(!LireFichierFiche(QStringLiteral("../evade")).has_value());
    QVERIFY(!LireFichierFiche(QStringLiteral("   ")).has_value());
}

// The globals are set first so the nested environment can be seen clearing them; it also points
// HOME at its own folder, apart from the one m_env made.
void tst_AlbumRecord::environmentResetsDesign()
{
    FicheAlbum[0] = QStringLiteral("laissé");
    NbPistes = 12;
    DebutLivret = 4;
    testsupport::TestEnvironment inner;
    QVERIFY(FicheAlbum[0].isEmpty());
    QCOMPARE(NbPistes, 0);
    QCOMPARE(int(DebutLivret), 0);
    QCOMPARE(qgetenv("HOME"), inner.homeFolder().toLocal8Bit());
    QVERIFY(inner.homeFolder() != m_env->homeFolder());
}

AMBRELO_TEST_CLASS(tst_AlbumRecord)
#include "tst_AlbumRecord.moc"
