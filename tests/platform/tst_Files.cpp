#include "TestSupport.h"

#include "platform/AppInstance.h"
#include "platform/ProgramFolder.h"
#include "platform/PropertyBag.h"
#include "platform/Settings.h"
#include "platform/SystemColors.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

// Program folder, Windows-1252 text files, property bag, system colours and
// the single-copy lock.
class tst_Files : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codecRoundTrip_data();
    void codecRoundTrip();
    void unencodableLetters_data();
    void unencodableLetters();
    void lettersComposedBeforeConverting_data();
    void lettersComposedBeforeConverting();
    void storedBytesReadAsBefore();
    void lineEnds_data();
    void lineEnds();
    void writesCrLfAtomically();
    void writeFailureIsReported();
    void programFolderOverride();
    void plainFileNames_data();
    void plainFileNames();
    void propertyBag();
    void systemColours();
    void instanceLockFollowsFolders();
    void instanceLockCoversTheSettingsFolder();
    void instanceLockFoundInTheRuntimeFolder_data();
    void instanceLockFoundInTheRuntimeFolder();
    void instanceLockLeftByAGoneCopyIsTakenOver();
    void instanceLockCountsOnlyAtItsPath_data();
    void instanceLockCountsOnlyAtItsPath();
};

void tst_Files::codecRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("abc") << QByteArray("abc");
    QTest::newRow("e grave") << QStringLiteral("è") << QByteArray("\xE8");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("oe ligature") << QStringLiteral("œ") << QByteArray("\x9C");
    QTest::newRow("degree") << QStringLiteral("90°") << QByteArray("90\xB0");
    QTest::newRow("quotes") << QStringLiteral("‘’“”") << QByteArray("\x91\x92\x93\x94");
}

void tst_Files::codecRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
    QCOMPARE(Cp1252::decode(bytes), text);
    QVERIFY(Cp1252::canEncode(text));
    QCOMPARE(Cp1252::encode(QStringLiteral("日本")), QByteArray("??"));
    QVERIFY(!Cp1252::canEncode(QStringLiteral("日本")));
    QVERIFY(Cp1252::unencodable(text).isEmpty());
}

// The letters a record or language file cannot hold, named once each in the
// order they appear; a letter beyond 16 bits stays whole.
void tst_Files::unencodableLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("all held") << QStringLiteral("Été œuvre € «»") << QStringList{};
    QTest::newRow("polish and japanese") << QStringLiteral("Łódź 東京")
                                         << QStringList{QStringLiteral("Ł"), QStringLiteral("ź"),
                                                        QStringLiteral("東"), QStringLiteral("京")};
    QTest::newRow("repeated once") << QStringLiteral("łał") << QStringList{QStringLiteral("ł")};
    QTest::newRow("beyond 16 bits") << QStringLiteral("a\U0001F3B5b") << QStringList{QStringLiteral("\U0001F3B5")};
    QTest::newRow("undefined byte numbers") << QString(QChar(0x81)) << QStringList{};
    QTest::newRow("c1 control without a byte") << QString(QChar(0x85)) << QStringList{QString(QChar(0x85))};
}

void tst_Files::unencodableLetters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, letters);
    QCOMPARE(Cp1252::unencodable(text), letters);
    QCOMPARE(Cp1252::canEncode(text), letters.isEmpty());
}

// A letter typed or pasted as its base and accents takes the one byte the
// code page has for the composed letter; what stays without a byte is one '?'
// per letter named, so the bytes hold as many '?' as the user was told of.
void tst_Files::lettersComposedBeforeConverting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("e acute") << QStringLiteral("Cafe\u0301") << QByteArray("Caf\xE9") << QStringList{};
    QTest::newRow("a diaeresis") << QStringLiteral("Ha\u0308nsel") << QByteArray("H\xE4nsel") << QStringList{};
    QTest::newRow("n tilde") << QStringLiteral("Espan\u0303a") << QByteArray("Espa\xF1" "a") << QStringList{};
    QTest::newRow("capital, and the angstrom sign") << QStringLiteral("E\u0301te\u0301 \u212B")
                                                    << QByteArray("\xC9t\xE9 \xC5") << QStringList{};
    QTest::newRow("emoji") << QStringLiteral("a\U0001F3B5b") << QByteArray("a?b")
                           << QStringList{QStringLiteral("\U0001F3B5")};
    QTest::newRow("emoji twice") << QStringLiteral("\U0001F3B5 \U0001F3B5") << QByteArray("? ?")
                                 << QStringList{QStringLiteral("\U0001F3B5")};
    QTest::newRow("mark with no composed letter") << QStringLiteral("q\u0303") << QByteArray("q?")
                                                  << QStringList{QStringLiteral("\u0303")};
    QTest::newRow("composed letter without a byte") << QStringLiteral("z\u0301") << QByteArray("?")
                                                    << QStringList{QStringLiteral("\u017A")};
    QTest::newRow("mixed") << QStringLiteral("Cafe\u0301 \U0001F3B5 \u0141o\u0301dz\u0301 q\u0303")
                           << QByteArray("Caf\xE9 ? ?\xF3" "d? q?")
                           << QStringList{QStringLiteral("\U0001F3B5"), QStringLiteral("\u0141"),
                                          QStringLiteral("\u017A"), QStringLiteral("\u0303")};
    QTest::newRow("already composed") << QStringLiteral("Café Hänsel España œ € ‘’")
                                      << QByteArray("Caf\xE9 H\xE4nsel Espa\xF1" "a \x9C \x80 \x91\x92")
                                      << QStringList{};
    QTest::newRow("lone half of a pair") << QString(QChar(0xD83C)) + QStringLiteral("x") << QByteArray("?x")
                                         << QStringList{QString(QChar(0xD83C))};
}

void tst_Files::lettersComposedBeforeConverting()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, letters);
    QCOMPARE(Cp1252::encode(text), bytes);
    QCOMPARE(Cp1252::unencodable(text), letters);
    QCOMPARE(Cp1252::canEncode(text), letters.isEmpty());
}

// Files saved before are read byte for byte: every byte is one character,
// nothing is composed on reading, and saving what was read gives the same
// bytes again (a '?' written in place of a letter stays a '?').
void tst_Files::storedBytesReadAsBefore()
{
    QByteArray every(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        every[b] = char(b);
    const QString read = Cp1252::decode(every);
    QCOMPARE(read.size(), 256);
    QCOMPARE(read.at(0xE9), QChar(0xE9));
    QCOMPARE(read.at(0x80), QChar(0x20AC));
    QCOMPARE(read.at(0x81), QChar(0x81));
    QCOMPARE(Cp1252::encode(read), every);
    QVERIFY(Cp1252::canEncode(read));
    QCOMPARE(Cp1252::decode("e?a?"), QStringLiteral("e?a?"));
    QCOMPARE(Cp1252::decode("Caf\xE9"), QStringLiteral("Caf\u00E9"));
}

void tst_Files::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lone cr") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("lone lf") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("cr cr lf") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void tst_Files::lineEnds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::splitLines(text), lines);
}

void tst_Files::writesCrLfAtomically()
{
    testsupport::TestEnvironment env;
    const QString path = env.programFolder() + QStringLiteral("/t.txt");
    QVERIFY(TextFile::writeLines(path, {QStringLiteral("Dernière"), QString(), QStringLiteral("x")}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Derni\xE8re\r\n\r\nx\r\n"));
    const auto back = TextFile::readLines(path);
    QVERIFY(back.has_value());
    QCOMPARE(back->size(), 3);
    QVERIFY(!TextFile::readLines(path + QStringLiteral(".missing")).has_value());
    // No temporary file is left behind.
    QCOMPARE(QDir(env.programFolder()).entryList(QDir::Files), QStringList{QStringLiteral("t.txt")});
}

void tst_Files::writeFailureIsReported()
{
    testsupport::TestEnvironment env;
    QString error;
    QVERIFY(!TextFile::writeLines(env.programFolder() + QStringLiteral("/no/such/folder/f.txt"), {QStringLiteral("x")}, &error));
    QVERIFY(!error.isEmpty());
}

void tst_Files::programFolderOverride()
{
    testsupport::TestEnvironment env;
    QCOMPARE(ProgramFolder::path(), env.programFolder());
    QCOMPARE(ProgramFolder::filePath(QStringLiteral("\\Langues\\french.lng")), env.programFolder() + QStringLiteral("/Langues/french.lng"));
    QCOMPARE(ProgramFolder::filePath(QStringLiteral("movies")), env.programFolder() + QStringLiteral("/movies"));
    QVERIFY(ProgramFolder::makeFolder(QStringLiteral("Temp")));
    QVERIFY(QDir(env.programFolder() + QStringLiteral("/Temp")).exists());

    // A relative override is not trusted: the per-user data folder is used.
    qputenv("AMBRELO_HOME", "relative/folder");
    QVERIFY(QDir::isAbsolutePath(ProgramFolder::path()));
    QVERIFY(!ProgramFolder::path().contains(QStringLiteral("relative/folder")));
    qputenv("AMBRELO_HOME", env.programFolder().toLocal8Bit());
}

void tst_Files::plainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "english.lng" << true;
    QTest::newRow("blanks inside") << "mon fichier.lng" << true;
    QTest::newRow("slash") << "../x.lng" << false;
    QTest::newRow("backslash") << "..\\x.lng" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("control") << "a\nb" << false;
}

void tst_Files::plainFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(ProgramFolder::isPlainFileName(name), plain);
}

void tst_Files::propertyBag()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Style"), 5, 0);
    bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("OK"), QStringLiteral("OK"));
    bag.WriteProperty(QStringLiteral("Enabled"), false, true);
    QVERIFY(bag.contains(QStringLiteral("Style")));
    QVERIFY(!bag.contains(QStringLiteral("Caption"))); // equal to its default: not stored
    QCOMPARE(bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("dflt")).toString(), QStringLiteral("dflt"));

    const PropertyBag back = PropertyBag::fromText(bag.toText());
    QCOMPARE(back.ReadProperty(QStringLiteral("Style"), 0).toInt(), 5);
    QCOMPARE(back.ReadProperty(QStringLiteral("Enabled"), true).toBool(), false);
    QCOMPARE(back.values().size(), 2);

    // Writing the default again forgets the value.
    bag.WriteProperty(QStringLiteral("Style"), 0, 0);
    QVERIFY(!bag.contains(QStringLiteral("Style")));
    QVERIFY(PropertyBag::fromText(QStringLiteral("not json")).values().isEmpty());
}

void tst_Files::systemColours()
{
    QCOMPARE(GetSysColor(COLOR_BTNFACE), vb::rgb(212, 208, 200));
    QCOMPARE(GetSysColor(COLOR_HIGHLIGHT), vb::rgb(10, 36, 106));
    QCOMPARE(GetSysColor(999), quint32(0));
    quint32 out = 0;
    QVERIFY(TranslateColor(0x8000000F, out));
    QCOMPARE(out, vb::rgb(212, 208, 200));
    QVERIFY(TranslateColor(0x00123456, out));
    QCOMPARE(out, quint32(0x123456));
    out = 7;
    QVERIFY(!TranslateColor(0x800000FF, out));
    QVERIFY(!TranslateColor(0x01000000, out));
    QCOMPARE(out, quint32(7));
}

void tst_Files::instanceLockFollowsFolders()
{
    QString first;
    {
        testsupport::TestEnvironment env;
        first = AppInstance::lockPath();
        QVERIFY(first.startsWith(env.programFolder()));
        QVERIFY(!AppInstance::PrevInstance()); // this process takes the lock
        QVERIFY(!AppInstance::PrevInstance()); // and keeps its answer
    }
    // The end of the environment gave the lock and the answer back.
    testsupport::TestEnvironment other;
    QVERIFY(AppInstance::lockPath() != first);
    QVERIFY(!AppInstance::PrevInstance());
}

// A copy with a program folder of its own but the same settings folder is
// another copy all the same: both would write one settings file.
void tst_Files::instanceLockCoversTheSettingsFolder()
{
    testsupport::TestEnvironment env;
    QVERIFY(AppInstance::settingsLockPath().startsWith(env.configFolder()));
    QDir().mkpath(QFileInfo(AppInstance::settingsLockPath()).absolutePath());
    {
        QLockFile other(AppInstance::settingsLockPath());
        QVERIFY(other.tryLock(0));
        QVERIFY(AppInstance::PrevInstance());
        AppInstance::release();
        // The program folder's lock was given back with the answer.
        QLockFile program(AppInstance::lockPath());
        QVERIFY(program.tryLock(0));
    }
    QVERIFY(!AppInstance::PrevInstance());
}

// A copy that started while its folders took no lock (a full disk) holds
// their twins in the runtime folder; once space is freed, a second copy on
// the same folders takes the folders' locks but is refused all the same.
void tst_Files::instanceLockFoundInTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("settings");
    QTest::newRow("program folder") << false;
    QTest::newRow("settings folder") << true;
}

void tst_Files::instanceLockFoundInTheRuntimeFolder()
{
    QFETCH(bool, settings);
    testsupport::TestEnvironment env;
    const QString runtime = settings ? AppInstance::settingsRuntimeLockPath() : AppInstance::runtimeLockPath();
    QVERIFY(!runtime.startsWith(env.programFolder()) && !runtime.startsWith(env.configFolder()));
    {
        QLockFile first(runtime); // the first copy, locked where it could
        QVERIFY(first.tryLock(0));
        QVERIFY(AppInstance::PrevInstance());
        AppInstance::release();
        // The folders' locks were given back with the answer.
        QLockFile program(AppInstance::lockPath());
        QVERIFY(program.tryLock(0));
    }
    // With the first copy gone, this one runs, and holds the runtime
    // folder's twins too: a copy that could lock only there finds it.
    QVERIFY(!AppInstance::PrevInstance());
    for (const QString &path : {AppInstance::runtimeLockPath(), AppInstance::settingsRuntimeLockPath()}) {
        QLockFile later(path);
        QVERIFY2(!later.tryLock(0), qPrintable(path));
    }
    AppInstance::release();
    QVERIFY(!QFile::exists(AppInstance::runtimeLockPath()));
}

// A lock file left by a copy that is gone (its process ended without giving
// the lock back) does not stop the next start; the file goes with the lock.
void tst_Files::instanceLockLeftByAGoneCopyIsTakenOver()
{
    testsupport::TestEnvironment env;
    QFile left(AppInstance::lockPath());
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write("999999\nambrelo\nailleurs\n");
    left.close();
    QVERIFY(!AppInstance::PrevInstance());
    {
        QLockFile other(AppInstance::lockPath());
        QVERIFY(!other.tryLock(0)); // held now
    }
    AppInstance::release();
    QVERIFY(!QFile::exists(AppInstance::lockPath()));
}

namespace filestest {

// Another copy's hold on a lock file, as the kernel sees it: the file at
// path opened and locked. -1 when it is locked already (or cannot be opened).
int lockAt(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace filestest

void tst_Files::instanceLockCountsOnlyAtItsPath_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("program folder") << 0;
    QTest::newRow("settings folder") << 1;
    QTest::newRow("program folder, runtime twin") << 2;
    QTest::newRow("settings folder, runtime twin") << 3;
}

// A copy that quits removes its lock file while it still holds it. A second
// copy that opened that file just before the removal and locked it after
// holds a file without a name: it must lock the file at the path instead, or
// a third copy would make a new file there and run beside it. And a copy
// that gives its locks back never removes a lock file that is not its own.
void tst_Files::instanceLockCountsOnlyAtItsPath()
{
    using filestest::lockAt;
    QFETCH(int, which);
    testsupport::TestEnvironment env;
    QDir().mkpath(QFileInfo(AppInstance::settingsLockPath()).absolutePath());
    const QString path = QStringList{AppInstance::lockPath(), AppInstance::settingsLockPath(),
                                     AppInstance::runtimeLockPath(), AppInstance::settingsRuntimeLockPath()}
                             .at(which);

    // The first copy holds the lock, and quits while this one opens the file.
    int first = lockAt(path);
    QVERIFY(first >= 0);
    AppInstance::setBeforeLockHook([&](const QString &opened) {
        if (opened != path || first < 0)
            return;
        ::unlink(QFile::encodeName(path).constData());
        ::close(first);
        first = -1;
    });
    QVERIFY(!AppInstance::PrevInstance());
    QCOMPARE(first, -1);

    // A third copy finds the lock held at the path.
    QVERIFY(QFile::exists(path));
    const int third = lockAt(path);
    if (third >= 0)
        ::close(third);
    QCOMPARE(third, -1);

    // The file at the path is replaced by another copy's while this one
    // runs (moved away by hand, say): giving the locks back leaves it.
    QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
    const int other = lockAt(path);
    QVERIFY(other >= 0);
    AppInstance::release();
    QVERIFY(QFile::exists(path));
    ::close(other);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".moved"));
}

AMBRELO_TEST_CLASS(tst_Files)
#include "tst_Files.moc"
