#include "FatImage.h"
#include "TestSupport.h"

#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/PartialFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

// Saves onto a real FAT stick, mounted through FUSE as a desktop may mount
// one: the file system keeps no permissions, has no hard links and no rename
// that refuses to replace. Every save goes through all the same, a PDF never
// replaces one that is there, and a copy killed while it held a PDF's name
// leaves nothing that the next start does not remove.
class tst_FatStick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_stick.reset(); }
    void init();
    void cleanup();

    void savesGoThrough();
    void neverReplacesWhatIsThere();
    void killedWhileHoldingTheName_data();
    void killedWhileHoldingTheName();

private:
    QString onStick(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    // Every name in the test's folder on the stick, hidden ones included, sorted.
    QStringList names() const
    {
        QStringList found = QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        found.sort();
        return found;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    static QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    std::unique_ptr<testsupport::MountedFatImage> m_stick;
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    QString m_folder;
};


void tst_FatStick::initTestCase()
{
    m_stick = std::make_unique<testsupport::MountedFatImage>();
}

void tst_FatStick::init()
{
    if (!m_stick->mounted())
        QSKIP(qPrintable(QStringLiteral("no FAT stick through FUSE: ") + m_stick->skipReason()));
    m_env = std::make_unique<testsupport::TestEnvironment>();
    m_folder = m_stick->path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction());
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
}

void tst_FatStick::cleanup()
{
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
    m_env.reset();
}

void tst_FatStick::savesGoThrough()
{
    // A jacket saved anew, then saved again over itself.
    const QString jacket = onStick(QStringLiteral("J2.audiocd"));
    const QByteArray first(30000, 'a'), second(50000, 'b');
    WriteResult r = writeUserFile(jacket, first);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    r = writeUserFile(jacket, second);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(contentOf(jacket), second);

    // An album record, and the settings kept on the stick.
    const QString record = onStick(QStringLiteral("Nuits blanches.audio"));
    QVERIFY2(TextFile::writeLines(record, {QStringLiteral("Nuits blanches"), QStringLiteral("Été")}), "record");
    QCOMPARE(contentOf(record), QByteArray("Nuits blanches\r\n\xC9t\xE9\r\n"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(onStick(QStringLiteral("config"))));
    QVERIFY(QDir().mkpath(onStick(QStringLiteral("config"))));
    QList<WriteResult> told;
    setWriteFailureReporter([&told](const WriteResult &failure) { told << failure; });
    SaveSetting(QStringLiteral("Screen"), QStringLiteral("Left"), QStringLiteral("120"));
    SaveSetting(QStringLiteral("Screen"), QStringLiteral("Top"), QStringLiteral("80"));
    setWriteFailureReporter({});
    QVERIFY2(told.isEmpty(), told.isEmpty() ? "" : qPrintable(told.front().message()));
    QVERIFY(QFileInfo(Settings::filePath(kAppName)).absoluteFilePath().startsWith(m_stick->path()));
    QCOMPARE(GetSetting(QStringLiteral("Screen"), QStringLiteral("Top")), QStringLiteral("80"));

    // Nothing half-made is left beside them, and nothing is in progress.
    QCOMPARE(names(), sorted({QStringLiteral("config"), QStringLiteral("J2.audiocd"), QStringLiteral("Nuits blanches.audio")}));
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
}

void tst_FatStick::neverReplacesWhatIsThere()
{
    const QString pdf = onStick(QStringLiteral("Essai - Boitier Dvd.pdf"));
    WriteResult r = writeUserFile(pdf, "%PDF first", WriteMode::NeverReplace);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(writeUserFile(pdf, "%PDF again", WriteMode::NeverReplace).failure, WriteFailure::Exists);
    QCOMPARE(contentOf(pdf), QByteArray("%PDF first"));

    // A file that takes the name while the document is written stays; the
    // document takes the next name.
    const QString second = onStick(QStringLiteral("Essai - Boitier Dvd (2).pdf"));
    const QString third = onStick(QStringLiteral("Essai - Boitier Dvd (3).pdf"));
    {
        UserFileStream stream(second, WriteMode::NeverReplace);
        QVERIFY(stream.open(QIODevice::WriteOnly));
        stream.write(QByteArray(100000, 'p'));
        put(second, "appeared meanwhile");
        QCOMPARE(stream.commit().failure, WriteFailure::Exists);
        r = stream.commit(third);
        QVERIFY2(r.ok(), qPrintable(r.message()));
    }
    QCOMPARE(contentOf(second), QByteArray("appeared meanwhile"));
    QCOMPARE(contentOf(third), QByteArray(100000, 'p'));
    QCOMPARE(names(), sorted({QFileInfo(pdf).fileName(), QFileInfo(second).fileName(), QFileInfo(third).fileName()}));
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
}

void tst_FatStick::killedWhileHoldingTheName_data()
{
    QTest::addColumn<int>("point"); // KillPoint
    QTest::addColumn<bool>("printed"); // the PDF had its name when the copy was killed
    QTest::addColumn<bool>("mountedAgain"); // the stick taken out and put back before the next start
    QTest::newRow("partial file made, its identity not recorded") << int(KillPoint::Made) << false << false;
    QTest::newRow("name to hold recorded, nothing made there") << int(KillPoint::NameRecorded) << false << false;
    QTest::newRow("name held, just made") << int(KillPoint::NameMade) << false << false;
    QTest::newRow("name held, the PDF not renamed over it") << int(KillPoint::NameHeld) << false << false;
    QTest::newRow("name held, the PDF not renamed over it, stick put back") << int(KillPoint::NameHeld) << false << true;
    QTest::newRow("PDF renamed over the held name, records not ended") << int(KillPoint::NameGiven) << true << false;
    QTest::newRow("PDF renamed over the held name, records not ended, stick put back")
        << int(KillPoint::NameGiven) << true << true;
}

// A copy killed at any step of placing a PDF on the stick leaves nothing
// that the next start does not remove; a PDF that had its name stays.
void tst_FatStick::killedWhileHoldingTheName()
{
    QFETCH(int, point);
    QFETCH(bool, printed);
    QFETCH(bool, mountedAgain);
    const QString pdf = onStick(QStringLiteral("Essai - Boitier Dvd.pdf"));
    put(onStick(QStringLiteral("Essai - Boitier CD.pdf")), "printed before");
    const QStringList before = names();

    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ScopedKillAt kill{KillPoint(point)};
        UserFileStream stream(pdf, WriteMode::NeverReplace);
        if (stream.open(QIODevice::WriteOnly)) {
            stream.write(QByteArray(100000, 'p'));
            stream.commit();
        }
        ::_exit(3); // never killed: the step was never reached
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the copy was not killed at that step");
    if (mountedAgain) {
        // The stick's files get other numbers in a new mount: what the next
        // start removes must not rest on them.
        m_stick->unmount();
        QVERIFY2(m_stick->mount(), qPrintable(m_stick->skipReason()));
    }

    removeLeftovers();

    QStringList expected = before;
    if (printed)
        expected << QFileInfo(pdf).fileName();
    expected.sort();
    QStringList left = names();
    if (mountedAgain && !printed) {
        // A partial file is known by its number, which a new mount changes:
        // it stays, hidden, where it is never taken for the user's.
        const QStringList partial = left.filter(QRegularExpression(QStringLiteral("^\\.Essai - Boitier Dvd\\.pdf\\.[A-Za-z0-9]{6}$")));
        QCOMPARE(partial.size(), 1);
        left.removeOne(partial.front());
    }
    QCOMPARE(left, expected);
    if (printed)
        QCOMPARE(contentOf(pdf), QByteArray(100000, 'p'));
    QCOMPARE(contentOf(onStick(QStringLiteral("Essai - Boitier CD.pdf"))), QByteArray("printed before"));
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
}

AMBRELO_TEST_CLASS(tst_FatStick)
#include "tst_FatStick.moc"
