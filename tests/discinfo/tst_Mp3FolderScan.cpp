/*
 * Tests the MP3 folder scan. Most tests build a tree of files in a temporary folder and map it to
 * optical drive E through the test volume hook. They then run ParcourirRepertoires on "E:\\" with
 * a Recorder sink that keeps every row, file name, progress value and wait. The rows show the
 * visiting order, which names become tracks, the titles and durations, the folders skipped, and
 * progress against the bytes in use. The static helpers and clsMP3::SearchDir are checked on their
 * own. A scan must be reset with reinitialiser and given OctetsOccupes before each walk, as
 * scanAsDrive does.
 */
#include "Mp3Builder.h"
#include "TestSupport.h"

#include "discinfo/Mp3FolderScan.h"
#include "discinfo/clsMP3.h"
#include "platform/DriveVolumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>

using namespace discinfo;
using namespace mp3builder;

namespace {

// Keeps the scan's callbacks in the order they come, so tests can compare whole lists at once.
struct Recorder : ScanRowSink {
    QStringList rows; // "number title duration"
    QStringList files;
    QList<qint32> progress;
    int waits = 0;
    void ajouterLigne(int n, const QString &titre, const QString &duree) override
    {
        // The two-argument arg fills %2 and %3 in one pass, so a title that holds text like "%3"
        // is not substituted a second time.
        rows << QStringLiteral("%1 %2 %3").arg(n).arg(titre, duree);
    }
    void fichierRencontre(const QString &nom) override { files << nom; }
    void progression(qint32 v) override { progress << v; }
    void patienter() override { ++waits; }
    QStringList titles() const
    {
        QStringList t;
        for (const QString &r : rows)
            t << r.section(QLatin1Char(' '), 1, -2);
        return t;
    }
};

// An MP3 file: an ID3v2.3 title when given, then about five seconds of audio.
QByteArray mp3(const QString &title = {}, int frames = 200)
{
    QByteArray bytes;
    // Without a title no tag is written at all, so the file starts with its audio.
    if (!title.isEmpty())
        bytes += tag(3, frame23("TIT2", latin1(title.toLatin1())));
    return bytes + cbrAudio(frames);
}

void write(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders, so nested paths like "x/Y/c.mp3" need one call.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // QVERIFY returns only from this helper; the calling test goes on and fails later on the
    // missing file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Scans `root` given as the drive letter "E".
Recorder scanAsDrive(const QString &root, double used = 0, Mp3FolderScan *state = nullptr)
{
    platform::volumes::Volume v;
    v.type = platform::volumes::kTypeOptical;
    v.folder = root;
    // The scan is given only "E:\\" and reaches the temporary folder through this volume.
    platform::volumes::setTestVolume(QLatin1Char('E'), v);
    Mp3FolderScan own;
    // A caller-supplied scan lets the test read its fields after the walk.
    Mp3FolderScan &scan = state ? *state : own;
    // Resetting before setting OctetsOccupes clears what a reused state kept from an earlier walk.
    scan.reinitialiser();
    scan.OctetsOccupes = used;
    Recorder r;
    scan.ParcourirRepertoires(QStringLiteral("E:\\"), r);
    return r;
}

} // namespace

class tst_Mp3FolderScan : public QObject {
    Q_OBJECT
private slots:
    void order();
    void names();
    void namesThatAreNotUtf8();
    void skipRules_data();
    void skipRules();
    void titles();
    void linkLoopAndDeepTree();
    void thousandRows();
    void progress();
    void emptyDrive();
    void helpers_data();
    void helpers();
    void searchDir();
};

void tst_Mp3FolderScan::order()
{
    // Depth-first, each folder's own files first, names in case-insensitive
    // order whatever the listing gives.
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    write(d.filePath("Z/d.mp3"), mp3());
    write(d.filePath("x/Y/c.mp3"), mp3());
    write(d.filePath("x/b.mp3"), mp3());
    write(d.filePath("a.mp3"), mp3());
    const Recorder r = scanAsDrive(d.path());
    // "x" comes before "Z" although 'Z' sorts before 'x' by code, and b in x comes before c in
    // x/Y.
    QCOMPARE(r.titles(), (QStringList{"a", "b", "c", "d"}));
    QVERIFY(r.rows.first().startsWith(QLatin1String("0 a ")));
    // The seven entries a.mp3, x, Z, b.mp3, Y, c.mp3 and d.mp3 already make seven calls.
    QVERIFY(r.waits >= 7); // once per entry and per folder
}

void tst_Mp3FolderScan::names()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    for (const char *name : {"Song.Mp3", "TRACK.MP3", "song.mp3.bak", "song.mp2", "notes.txt"})
        write(d.filePath(QString::fromLatin1(name)), mp3());
    const Recorder r = scanAsDrive(d.path());
    // Only names ending in ".mp3", in any case, become rows; the extension is dropped and the name
    // keeps its case.
    QCOMPARE(r.titles(), (QStringList{"Song", "TRACK"}));
    // Every file seen is reported, MP3 or not, in case-insensitive order.
    QCOMPARE(r.files, (QStringList{"notes.txt", "song.mp2", "Song.Mp3", "song.mp3.bak", "TRACK.MP3"}));
}

void tst_Mp3FolderScan::namesThatAreNotUtf8()
{
    // Names written by a system in Latin-1 are no UTF-8: the files open by
    // the bytes the folder listing gave, and rows show the names readable.
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    const QByteArray root = QFile::encodeName(d.path());
    // fopen takes the path bytes as given, so the names reach the disk without a conversion from
    // text.
    const auto writeRaw = [](const QByteArray &path, const QByteArray &bytes) {
        std::FILE *f = std::fopen(path.constData(), "wb");
        QVERIFY(f);
        QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
        QCOMPARE(std::fclose(f), 0);
    };
    writeRaw(root + "/caf\xE9.mp3", mp3(QStringLiteral("un cafe"), 200));
    writeRaw(root + "/th\xE9.mp3", mp3({}, 400));
    // The folder is made with raw bytes for the same reason.
    QCOMPARE(::mkdir((root + "/\xC9t\xE9").constData(), 0700), 0);
    writeRaw(root + "/\xC9t\xE9/plage.mp3", mp3({}, 200));
    const Recorder r = scanAsDrive(d.path());
    // The tagged file shows its title in proper case; the others show their file names. 400 frames
    // give 00:10 where 200 give 00:05.
    QCOMPARE(r.rows, (QStringList{QStringLiteral("0 Un Cafe 00:05"), QStringLiteral("1 thé 00:10"),
                                  QStringLiteral("2 plage 00:05")}));
    QCOMPARE(r.files, (QStringList{QStringLiteral("café.mp3"), QStringLiteral("thé.mp3"), QStringLiteral("plage.mp3")}));
}

void tst_Mp3FolderScan::skipRules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("row");
    // Each row puts one MP3 at this path under the root; "row" tells whether it is listed. Recycle
    // names are skipped in any case and by prefix, but only at the top. The volume information
    // folder is skipped only in this exact case. The browser cache is skipped at any depth,
    // together with everything below it.
    QTest::newRow("recycle bin") << "RECYCLED/x.mp3" << false;
    QTest::newRow("recycler any case") << "Recycler/x.mp3" << false;
    QTest::newRow("name starting RECYCLER") << "RECYCLERS/x.mp3" << false;
    QTest::newRow("volume information") << "System Volume Information/x.mp3" << false;
    QTest::newRow("volume information lower case") << "system volume information/x.mp3" << true;
    QTest::newRow("recycle bin deeper") << "Music/RECYCLED/x.mp3" << true;
    QTest::newRow("browser cache deeper") << "a/Temporary Internet Files/x.mp3" << false;
    QTest::newRow("browser cache below it") << "a/Temporary Internet Files/b/x.mp3" << false;
}

void tst_Mp3FolderScan::skipRules()
{
    QFETCH(QString, path);
    QFETCH(bool, row);
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    // The root's own path holds a skipped name: rules count from the root.
    const QString root = d.filePath(QStringLiteral("Temporary Internet Files"));
    write(root + QLatin1Char('/') + path, mp3());
    // Each case holds a single file, so the count is 0 or 1.
    QCOMPARE(scanAsDrive(root).rows.size(), row ? 1 : 0);
}

void tst_Mp3FolderScan::titles()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    write(d.filePath("1.mp3"), mp3(QStringLiteral("  hello WORLD\tagain ")));
    write(d.filePath("2 Sans Titre.mp3"), mp3());
    // Five bytes are no MP3: the row keeps the name and an empty duration.
    write(d.filePath("3.mp3"), QByteArray("short"));
    // The name holds a control character and a tab, which the row below shows removed and turned
    // into a blank.
    write(d.filePath(QStringLiteral("4\x01Nom\tbizarre.mp3")), mp3());
    Mp3FolderScan scan;
    const Recorder r = scanAsDrive(d.path(), 0, &scan);
    // A titled file: proper case and its playing time; an untitled one: its
    // name and still its playing time; an unreadable one: its name alone.
    // Neither a tag nor a name brings a control character: a tab becomes a
    // blank, the others go.
    QCOMPARE(r.rows, (QStringList{"0 Hello World Again 00:05", "1 2 Sans Titre 00:05", "2 3 ", "3 4Nom bizarre 00:05"}));
    // The scan's own lists hold the same tracks as the rows, indexed from 0.
    QCOMPARE(scan.CompteurPistes, 4);
    QCOMPARE(scan.TitresPistes.at(1), QStringLiteral("2 Sans Titre"));
    QCOMPARE(scan.DureesPistes.at(0), QStringLiteral("00:05"));
}

void tst_Mp3FolderScan::linkLoopAndDeepTree()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    write(d.filePath("a/x.mp3"), mp3());
    // A link from inside "a" back to the root: following it would visit x.mp3 again and never end.
    QVERIFY(QFile::link(d.path(), d.filePath("a/loop")));
    QVERIFY(QFile::link(d.filePath("a/x.mp3"), d.filePath("a/y.mp3"))); // a link to a file counts
    QString deep = d.filePath("deep");
    // 300 nested folders: the walk still reaches z.mp3 at that depth.
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("/d");
    write(deep + QStringLiteral("/z.mp3"), mp3());
    const Recorder r = scanAsDrive(d.path());
    QCOMPARE(r.titles(), (QStringList{"x", "y", "z"}));
}

void tst_Mp3FolderScan::thousandRows()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    const QByteArray bytes = mp3({}, 2);
    for (int i = 1; i <= 1000; ++i)
        write(d.filePath(QStringLiteral("%1.mp3").arg(i, 4, 10, QLatin1Char('0'))), bytes);
    const Recorder r = scanAsDrive(d.path());
    QCOMPARE(r.rows.size(), 1000);
    // Rows count from 0, so the thousandth row is 999, titled "1000".
    QVERIFY(r.rows.last().startsWith(QLatin1String("999 1000 ")));
}

void tst_Mp3FolderScan::progress()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    // Pads each file to exactly 250,000 bytes.
    const auto sized = [](const QByteArray &b) { return b + QByteArray(250'000 - b.size(), '\0'); };
    write(d.filePath("a.mp3"), sized(mp3()));
    write(d.filePath("b.txt"), QByteArray(250'000, 'x'));
    write(d.filePath("c/c.mp3"), sized(mp3()));
    write(d.filePath("d.mp3"), sized(mp3()));
    // 1,000,000 bytes in use and four files of 250,000 each: every file, b.txt included, adds 25,
    // giving 25, 50, 75 and 100. The text file still makes no row, so there are three rows.
    const Recorder r = scanAsDrive(d.path(), 1'000'000);
    QCOMPARE(r.progress, (QList<qint32>{25, 50, 75, 100}));
    QCOMPARE(r.rows.size(), 3);
    // Nothing in use: the bar keeps its value.
    QVERIFY(scanAsDrive(d.path(), 0).progress.isEmpty());
}

void tst_Mp3FolderScan::emptyDrive()
{
    testsupport::TestEnvironment env;
    QTemporaryDir d;
    QVERIFY(scanAsDrive(d.path()).rows.isEmpty());
    // A letter naming no volume lists nothing.
    Mp3FolderScan scan;
    Recorder r;
    // No test volume was set for Q.
    scan.ParcourirRepertoires(QStringLiteral("Q:\\"), r);
    QVERIFY(r.files.isEmpty());
}

void tst_Mp3FolderScan::helpers_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // NomFichier returns the text after the last '/'. It is empty when the path ends in '/' or
    // holds no '/', and a backslash counts as an ordinary character.
    QTest::newRow("name") << "NomFichier" << "/media/cd/a/b.mp3" << "b.mp3";
    QTest::newRow("name at end") << "NomFichier" << "/media/cd/" << "";
    QTest::newRow("no separator") << "NomFichier" << "b.mp3" << "";
    QTest::newRow("backslash is no separator") << "NomFichier" << "/x/a\\b" << "a\\b";
    // CasseTitre raises the first letter after any white space, form feed and carriage return
    // included, and lowers the rest. A hyphen or an apostrophe starts no word.
    QTest::newRow("proper case") << "CasseTitre" << "hello world" << "Hello World";
    QTest::newRow("upper to proper") << "CasseTitre" << "HELLO-WORLD it's" << "Hello-world It's";
    QTest::newRow("accents") << "CasseTitre" << QStringLiteral("été ÉLÉGANT") << QStringLiteral("Été Élégant");
    QTest::newRow("form feed starts a word") << "CasseTitre" << "a\fb\rc" << "A\fB\rC";
}

void tst_Mp3FolderScan::helpers()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(function == QLatin1String("NomFichier") ? Mp3FolderScan::NomFichier(input) : Mp3FolderScan::CasseTitre(input),
             expected);
    // Progress: half to even, held within 32 bits.
    QCOMPARE(Mp3FolderScan::valeurProgression(125, 1000), 12);
    QCOMPARE(Mp3FolderScan::valeurProgression(135, 1000), 14);
    QCOMPARE(Mp3FolderScan::valeurProgression(5e12, 1), std::numeric_limits<qint32>::max());
}

void tst_Mp3FolderScan::searchDir()
{
    QTemporaryDir d;
    write(d.filePath("a.mp3"), mp3());
    write(d.filePath("B.MP3"), mp3());
    write(d.filePath("c.txt"), "x");
    write(d.filePath("README"), "x");
    QVERIFY(QDir().mkpath(d.filePath("Live")));
    const QString root = d.path() + QLatin1Char('/');
    clsMP3 reader;
    QVERIFY(reader.SearchDir(root, QStringLiteral("*.mp3")));
    // Matching files, found in any case, come as full paths, each followed by '|'; subfolders come
    // by name alone in Subdirs.
    QCOMPARE(reader.Files, root + "a.mp3|" + root + "B.MP3|");
    QCOMPARE(reader.Subdirs, QStringLiteral("Live|"));
    QVERIFY(reader.SearchDir(root, QStringLiteral("*.*")));
    QCOMPARE(reader.Files.count(QLatin1Char('|')), 7); // ".", "..", four files, Live
    QVERIFY(reader.Files.contains(root + "README|"));
    // A missing folder still returns true and leaves both lists empty.
    QVERIFY(reader.SearchDir(root + "missing/", QStringLiteral("*.*")));
    QCOMPARE(reader.Files, QString());
    QCOMPARE(reader.Subdirs, QString());
}

AMBRELO_TEST_CLASS(tst_Mp3FolderScan)
#include "tst_Mp3FolderScan.moc"
