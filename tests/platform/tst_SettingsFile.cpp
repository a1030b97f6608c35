/*
 * Each test here works on the settings file itself: it seeds the file with writeBytes, calls
 * Settings::resetCache() so Settings reads what is on disk, applies a change, then compares the
 * exact bytes with readBytes or reads the values back. RecordedFailures installs a reporter that
 * collects every WriteResult the program reports, while platform::ScopedWriteFailure makes writes
 * fail inside its scope. platform::SettingsWriteBatch holds writes back until the outermost batch
 * ends. One test forks child processes that save into the same file at once, and another places a
 * fifo, socket, folder or device where the file should be.
 */
#include "TestSupport.h"
#include "WatchedFifo.h"

#include "platform/FileWriter.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using platform::Settings;

// The settings file as bytes: what a write keeps of a hand-edited file, the
// escaping of awkward names and values, failed writes, and several processes
// writing one file.
class tst_SettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeTouchesOnlyItsLines_data();
    void writeTouchesOnlyItsLines();
    void textComesBackUnchanged_data();
    void textComesBackUnchanged();
    void failedWriteIsReportedAndCarriedByTheNext();
    void processesWritingAtOnceKeepEveryKey();
    void batchWritesOnceAtItsEnd();
    void nameThatHoldsNoFile_data();
    void nameThatHoldsNoFile();
};

namespace settingsfiletest {

// Every test here stores its settings under this one application name.
const QString kApp = QStringLiteral("Ambrelo");

// A missing file gives the marker text rather than an empty array, so it can never match an
// expected file that is empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates the parent folders, then replaces the whole file with the given bytes; QVERIFY and
// QCOMPARE failing here return from this helper and mark the running test as failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// As a Windows editor leaves it: CRLF, Windows-1252 letters, comments before
// and inside the sections, blank lines, a key the program does not know.
const QByteArray kHandEdited = "; R\xE9glages d'Ambrelo\r\n"
                               "\r\n"
                               "[Header]\r\n"
                               "; l'auteur, tap\xE9 \xE0 la main\r\n"
                               "Auteur=Andr\xE9 M\xFC" "ller\r\n"
                               "  Dossier = R\xE9seau\r\n"
                               "Inconnu = garde\r\n"
                               "\r\n"
                               "# fin de Header\r\n"
                               "[Color]\r\n"
                               "Lib=Arial\r\n";

// Records the failures handed to the program's reporter while it lives.
struct RecordedFailures {
    // Reports in the order the program handed them over.
    QList<platform::WriteResult> reports;
    RecordedFailures()
    {
        // The lambda captures this, so the reporter stays valid only while this object lives; the
        // destructor installs an empty function before the object goes.
        platform::setWriteFailureReporter([this](const platform::WriteResult &r) { reports << r; });
    }
    ~RecordedFailures() { platform::setWriteFailureReporter({}); }
};

} // namespace settingsfiletest

// Each row gives the file's bytes before the change, which of the three calls to make with which
// names, and the exact bytes expected after it.
void tst_SettingsFile::writeTouchesOnlyItsLines_data()
{
    using namespace settingsfiletest;
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("change"); // save, remove or removeSection
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QByteArray changed = kHandEdited;
    changed.replace("Inconnu = garde", "Inconnu = chang\xC3\xA9");
    // The section and key are given in other cases, yet the line keeps its own spelling "Inconnu",
    // its CRLF and its place; only the value changes, written as its UTF-8 bytes while the other
    // lines keep theirs.
    QTest::newRow("change a key") << kHandEdited << "save" << "HEADER" << "inconnu" << QStringLiteral("changé") << changed;

    QByteArray added = kHandEdited;
    added.replace("Inconnu = garde\r\n", "Inconnu = garde\r\nNouveau = 1\r\n");
    // The new line goes right after the section's last entry, before the blank line and the
    // trailing "#" comment, and takes the file's CRLF ending.
    QTest::newRow("add a key after the last entry") << kHandEdited << "save" << "Header" << "Nouveau" << "1" << added;

    QTest::newRow("add a section after a blank line")
        << kHandEdited << "save" << "Neu" << "K" << "v" << kHandEdited + "\r\n[Neu]\r\nK = v\r\n";
    QTest::newRow("add a section to a file ending blank")
        << QByteArray("[A]\nk=1\n\n") << "save" << "B" << "k" << "2" << QByteArray("[A]\nk=1\n\n[B]\nk = 2\n");
    QTest::newRow("add to a last line without end")
        << QByteArray("[A]\r\nk=1") << "save" << "A" << "j" << "2" << QByteArray("[A]\r\nk=1\r\nj = 2");
    QTest::newRow("add to a section with only its header")
        << QByteArray("[A]\n; vide\n[B]\nx=1\n") << "save" << "a" << "k" << "1"
        << QByteArray("[A]\nk = 1\n; vide\n[B]\nx=1\n");
    // An unchanged value leaves the bytes as they were, so "Lib=Arial" is not rewritten as "Lib =
    // Arial".
    QTest::newRow("same value writes nothing") << kHandEdited << "save" << "Color" << "Lib" << "Arial" << kHandEdited;

    QByteArray removed = kHandEdited;
    removed.replace("  Dossier = R\xE9seau\r\n", "");
    // The whole line goes, with its leading blanks and its CRLF.
    QTest::newRow("remove a key") << kHandEdited << "remove" << "Header" << "DOSSIER" << QString() << removed;
    QTest::newRow("remove a key written twice")
        << QByteArray("[A]\nk=1\n;c\nK=2\nj=3\n") << "remove" << "A" << "k" << QString() << QByteArray("[A]\n;c\nj=3\n");
    // Removing a key that is not there still counts as success, since the test checks the result
    // for every row.
    QTest::newRow("remove a missing key") << kHandEdited << "remove" << "Header" << "Rien" << QString() << kHandEdited;

    QByteArray withoutHeader = kHandEdited;
    // Removes from "[Header]" up to "[Color]", so the section's comments and its trailing "#" line
    // go too, while the file's opening comment and blank line stay.
    withoutHeader.remove(withoutHeader.indexOf("[Header]"), withoutHeader.indexOf("[Color]") - withoutHeader.indexOf("[Header]"));
    QTest::newRow("remove a section") << kHandEdited << "removeSection" << "header" << QString() << QString() << withoutHeader;
    QTest::newRow("remove a section with two headers")
        << QByteArray("[A]\nk=1\n[B]\nx=1\n[a]\nj=2\n") << "removeSection" << "A" << QString() << QString()
        << QByteArray("[B]\nx=1\n");
}

void tst_SettingsFile::writeTouchesOnlyItsLines()
{
    using namespace settingsfiletest;
    QFETCH(QByteArray, before);
    QFETCH(QString, change);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    testsupport::TestEnvironment env;
    const QString path = Settings::filePath(kApp);
    writeBytes(path, before);
    Settings::resetCache();

    bool ok = false;
    if (change == QLatin1String("save"))
        ok = Settings::save(kApp, section, key, value);
    else if (change == QLatin1String("remove"))
        ok = Settings::remove(kApp, section, key);
    else
        ok = Settings::removeSection(kApp, section);
    QVERIFY(ok);
    QCOMPARE(readBytes(path), after);

    Settings::resetCache();
    if (change == QLatin1String("save"))
        QCOMPARE(Settings::get(kApp, section, key), value);
    // Only rows that leave the Header section alone can check its two keys, since other rows
    // change or remove them.
    if (before == kHandEdited && section.compare(QLatin1String("Header"), Qt::CaseInsensitive) != 0) {
        // The hand editor's Windows-1252 letters read as letters, before and after.
        QCOMPARE(Settings::get(kApp, QStringLiteral("Header"), QStringLiteral("Auteur")), QStringLiteral("André Müller"));
        QCOMPARE(Settings::get(kApp, QStringLiteral("Header"), QStringLiteral("Dossier")), QStringLiteral("Réseau"));
    }
}

// Names and values hold what the file format itself uses: backslashes, blanks and Unicode spaces
// at the ends, '=', brackets, comment marks, line breaks and byte order marks.
void tst_SettingsFile::textComesBackUnchanged_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QString nbsp(QChar(0x00A0));
    const QString emSpace(QChar(0x2003));
    QTest::newRow("key ending in a backslash") << "S" << "Dossier\\" << "v\\";
    QTest::newRow("key of backslashes") << "S" << "\\\\" << "\\";
    QTest::newRow("backslash before a blank") << "S\\ " << "k\\ " << " \\ ";
    QTest::newRow("no-break spaces around") << nbsp + "S" + nbsp << nbsp + "Clé" + nbsp << nbsp + "v" + nbsp;
    QTest::newRow("em spaces around") << emSpace + "S" << "Clé" + emSpace << emSpace + "v" + emSpace;
    QTest::newRow("blanks around") << " S " << "  k  " << "  v  ";
    QTest::newRow("equals") << "a=b" << "=k=" << "= v =";
    QTest::newRow("brackets") << "[S]" << "[k]" << "[v]";
    QTest::newRow("comment marks") << ";S" << ";k" << "#v";
    QTest::newRow("hash key") << "#S" << "#k" << ";v";
    QTest::newRow("newlines") << "S\nT" << "a\r\nb" << "\none\r\ntwo\r";
    QTest::newRow("byte order marks") << QStringLiteral("\uFEFFS") << QStringLiteral("\uFEFFk") << QStringLiteral("\uFEFFv");
}

void tst_SettingsFile::textComesBackUnchanged()
{
    using namespace settingsfiletest;
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    testsupport::TestEnvironment env;
    // A neighbour on each side shows that one line does not run into another.
    QVERIFY(Settings::save(kApp, section, QStringLiteral("before"), QStringLiteral("b")));
    QVERIFY(Settings::save(kApp, section, key, value));
    QVERIFY(Settings::save(kApp, section, QStringLiteral("after"), QStringLiteral("a")));
    Settings::resetCache(); // read back from the file, not from memory
    QCOMPARE(Settings::get(kApp, section, key, QStringLiteral("<missing>")), value);
    // keys() keeps the order of the saves and the exact names, and sections() shows one section
    // only, so the stored name was not split or altered.
    QCOMPARE(Settings::keys(kApp, section), QStringList({QStringLiteral("before"), key, QStringLiteral("after")}));
    QCOMPARE(Settings::sections(kApp), QStringList{section});
    QCOMPARE(Settings::get(kApp, section, QStringLiteral("after")), QStringLiteral("a"));

    // Rewriting the key's own line keeps it a line of the same key.
    QVERIFY(Settings::save(kApp, section, key, QStringLiteral("2")));
    Settings::resetCache();
    QCOMPARE(Settings::get(kApp, section, key), QStringLiteral("2"));
    // Still three keys: the rewrite replaced the key's line instead of adding one.
    QCOMPARE(Settings::keys(kApp, section).size(), 3);
}

void tst_SettingsFile::failedWriteIsReportedAndCarriedByTheNext()
{
    using namespace settingsfiletest;
    testsupport::TestEnvironment env;
    RecordedFailures reporter;
    const QString path = Settings::filePath(kApp);
    QVERIFY(Settings::save(kApp, QStringLiteral("S"), QStringLiteral("Before"), QStringLiteral("0")));
    const QByteArray onDisk = readBytes(path);
    {
        // Inside this scope the write fails; failures() counts the one failed attempt.
        platform::ScopedWriteFailure full(10);
        QVERIFY(!Settings::save(kApp, QStringLiteral("S"), QStringLiteral("Lost"), QStringLiteral("kept")));
        QCOMPARE(full.failures(), 1);
    }
    // The failed write leaves the earlier bytes whole, not a partly written file.
    QCOMPARE(readBytes(path), onDisk);
    QCOMPARE(reporter.reports.size(), 1);
    QCOMPARE(reporter.reports.first().path, path);
    // The reporter hears the failure once, with the file's path and the kind of failure.
    QCOMPARE(reporter.reports.first().failure, platform::WriteFailure::DiskFull);
    // This run still sees the value.
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Lost")), QStringLiteral("kept"));

    // Another program writes the file meanwhile: its key is read, and the
    // value that is not on disk yet is not forgotten.
    writeBytes(path, onDisk + "Other = theirs\n");
    // No resetCache: get notices that the file changed on disk and reads the other program's key.
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Other")), QStringLiteral("theirs"));
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Lost")), QStringLiteral("kept"));

    // The next save that succeeds also writes the value that failed before, and a success adds no
    // report.
    QVERIFY(Settings::save(kApp, QStringLiteral("S"), QStringLiteral("Next"), QStringLiteral("1")));
    Settings::resetCache();
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Lost")), QStringLiteral("kept"));
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Next")), QStringLiteral("1"));
    QCOMPARE(Settings::get(kApp, QStringLiteral("S"), QStringLiteral("Other")), QStringLiteral("theirs"));
    QCOMPARE(reporter.reports.size(), 1);
}

// A batch (the start of the program) keeps the writes in memory and writes
// the file once at the end of the outermost batch, keeping what another
// program wrote meanwhile; a failure then is reported as any write's.
void tst_SettingsFile::batchWritesOnceAtItsEnd()
{
    using namespace settingsfiletest;
    testsupport::TestEnvironment env;
    RecordedFailures reporter;
    const QString path = Settings::filePath(kApp);
    writeBytes(path, kHandEdited);
    {
        platform::SettingsWriteBatch outer;
        QVERIFY(Settings::save(kApp, QStringLiteral("Header"), QStringLiteral("Jaquette"), QStringLiteral("2")));
        {
            platform::SettingsWriteBatch inner;
            // Ending the inner batch writes nothing; only the outer one writes, which the
            // unchanged bytes below confirm.
            QVERIFY(Settings::save(kApp, QStringLiteral("Screen"), QStringLiteral("Left"), QStringLiteral("120")));
        }
        QVERIFY(Settings::save(kApp, QStringLiteral("Color"), QStringLiteral("Lib"), QStringLiteral("Arial"))); // unchanged
        QCOMPARE(readBytes(path), kHandEdited); // nothing written yet
        QCOMPARE(Settings::get(kApp, QStringLiteral("Screen"), QStringLiteral("Left")), QStringLiteral("120"));
        // Written while the batch is still open, so the write at the batch's end must merge with
        // it rather than overwrite it.
        writeBytes(path, kHandEdited + "[Autre]\r\nCle=valeur\r\n"); // another program
    }
    Settings::resetCache();
    QCOMPARE(Settings::get(kApp, QStringLiteral("Header"), QStringLiteral("Jaquette")), QStringLiteral("2"));
    QCOMPARE(Settings::get(kApp, QStringLiteral("Screen"), QStringLiteral("Left")), QStringLiteral("120"));
    QCOMPARE(Settings::get(kApp, QStringLiteral("Autre"), QStringLiteral("Cle")), QStringLiteral("valeur"));
    // The hand-edited lines before the first changed key keep their bytes.
    QVERIFY(readBytes(path).startsWith(kHandEdited.left(kHandEdited.indexOf("Inconnu"))));

    {
        platform::ScopedWriteFailure full(0);
        platform::SettingsWriteBatch batch;
        // Inside a batch save returns true because nothing is written yet; the failure comes when
        // the batch ends and goes to the reporter.
        QVERIFY(Settings::save(kApp, QStringLiteral("Screen"), QStringLiteral("Top"), QStringLiteral("80")));
    }
    QCOMPARE(reporter.reports.size(), 1);
    QCOMPARE(reporter.reports.first().path, path);
}

void tst_SettingsFile::processesWritingAtOnceKeepEveryKey()
{
    using namespace settingsfiletest;
    testsupport::TestEnvironment env;
    QVERIFY(Settings::save(kApp, QStringLiteral("Shared"), QStringLiteral("Parent"), QStringLiteral("p")));
    // With 4 children and 40 keys each, the shared section must end with 1 + 4 × 40 = 161 keys.
    constexpr int kChildren = 4;
    constexpr int kKeys = 40;
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // Drops what the child inherited from the parent's memory, so it works from the file.
            Settings::resetCache();
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                // Each child writes its own keys into a section all share and
                // into one of its own.
                const QString key = QStringLiteral("c%1k%2").arg(c).arg(k);
                // save is called before the && so every save runs even after one fails.
                ok = Settings::save(kApp, QStringLiteral("Shared"), key, QString::number(k)) && ok;
                ok = Settings::save(kApp, QStringLiteral("Own%1").arg(c), key, QString::number(k)) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // Each child must end normally with status 0, meaning every one of its saves reported
        // success.
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    Settings::resetCache();
    QCOMPARE(Settings::get(kApp, QStringLiteral("Shared"), QStringLiteral("Parent")), QStringLiteral("p"));
    // The parent's key and every child's key are present, so no write lost another process's
    // lines.
    QCOMPARE(Settings::keys(kApp, QStringLiteral("Shared")).size(), 1 + kChildren * kKeys);
    for (int c = 0; c < kChildren; ++c) {
        for (int k = 0; k < kKeys; ++k) {
            const QString key = QStringLiteral("c%1k%2").arg(c).arg(k);
            QCOMPARE(Settings::get(kApp, QStringLiteral("Shared"), key), QString::number(k));
            QCOMPARE(Settings::get(kApp, QStringLiteral("Own%1").arg(c), key), QString::number(k));
        }
    }
}

// A settings file's name that holds no file (a fifo, a socket, a folder, a
// link to a device) keeps no settings: the user reads that, not a failure
// of the disk; what lies there stays as it is, and this run keeps the values.
void tst_SettingsFile::nameThatHoldsNoFile_data()
{
    // Each row names what to place at the settings path and the words the message must use for it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("what"); // how the message names it
    QTest::newRow("fifo") << "fifo" << "un tube nommé";
    QTest::newRow("socket") << "socket" << "une prise de communication (socket)";
    QTest::newRow("folder") << "folder" << "un dossier";
    QTest::newRow("link to a device") << "device link" << "un périphérique";
    QTest::newRow("link to a fifo") << "fifo link" << "un tube nommé";
}

void tst_SettingsFile::nameThatHoldsNoFile()
{
    using namespace settingsfiletest;
    QFETCH(QString, kind);
    QFETCH(QString, what);
    testsupport::TestEnvironment env;
    const QString path = Settings::filePath(kApp);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // For the link kinds the special file is made in the home folder and the settings path becomes
    // a symbolic link to it.
    const QString thing = kind.endsWith(QLatin1String("link")) ? env.homeFolder() + QStringLiteral("/cible") : path;
    // lstat needs the name in the file system's encoding.
    const QByteArray native = QFile::encodeName(thing);
    std::unique_ptr<testsupport::WatchedFifo> fifo;
    // The file type lstat must still report at the end, set by the branch that makes the thing.
    mode_t type = 0;
    if (kind.startsWith(QLatin1String("fifo"))) {
        fifo = std::make_unique<testsupport::WatchedFifo>(thing);
        QVERIFY(fifo->made());
        type = S_IFIFO;
    } else if (kind == QLatin1String("socket")) {
        QVERIFY(testsupport::makeSocketAt(thing));
        type = S_IFSOCK;
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(thing));
        type = S_IFDIR;
    } else {
        if (!testsupport::makeDeviceNodeAt(thing))
            QSKIP("this user cannot make a device node");
        type = S_IFCHR;
    }
    if (thing != path)
        QVERIFY(QFile::link(thing, path));

    RecordedFailures reporter;
    // Both saves fail, and the second also shows that the first failure does not stop later
    // attempts.
    QVERIFY(!Settings::save(kApp, QStringLiteral("Screen"), QStringLiteral("Left"), QStringLiteral("120")));
    QVERIFY(!Settings::save(kApp, QStringLiteral("Screen"), QStringLiteral("Top"), QStringLiteral("80")));
    // At least one report is required, not an exact count.
    QVERIFY(!reporter.reports.isEmpty());
    const platform::WriteResult &told = reporter.reports.first();
    QCOMPARE(told.failure, platform::WriteFailure::NotRegularFile);
    QCOMPARE(told.message(), QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire mais %2 : "
                                            "les réglages n'y sont pas enregistrés.").arg(path, what));
    // This run keeps what was chosen.
    QCOMPARE(Settings::get(kApp, QStringLiteral("Screen"), QStringLiteral("Top")), QStringLiteral("80"));
    // What lies there is there still, untouched, and nothing was made beside it.
    struct stat st {};
    // lstat does not follow a link, so it reports the type of the thing made, whether at the path
    // or at the link's target.
    QCOMPARE(::lstat(native.constData(), &st), 0);
    QCOMPARE(st.st_mode & S_IFMT, type);
    // The path is a link only for the link kinds, so no save replaced it with a regular file.
    QCOMPARE(QFileInfo(path).isSymLink(), thing != path);
    if (fifo)
        QVERIFY(!fifo->readerWaited());
    // Only the settings file's name and that name with ".lock" may lie in the folder, so no other
    // file was left beside it.
    const QStringList beside = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : beside)
        QVERIFY2(name == QFileInfo(path).fileName() || name == QFileInfo(path).fileName() + QStringLiteral(".lock"),
                 qPrintable(name));
}

AMBRELO_TEST_CLASS(tst_SettingsFile)
#include "tst_SettingsFile.moc"
