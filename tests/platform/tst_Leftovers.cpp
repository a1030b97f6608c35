#include "TestSupport.h"

#include "platform/AppInstance.h"
#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

// What a copy killed in its work leaves behind, and the start that clears
// it: the partial files and scratch folders that a copy now gone marked as
// its own go, wherever they lie; anything else stays, the user's files with
// names of the same shape and what a running copy has in progress above all.
class tst_Leftovers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userFilesOfThePartialShapeStay_data();
    void userFilesOfThePartialShapeStay();
    void killedWritesAreClearedAtStart();
    void aRunningCopysWritesStay();
};

namespace leftoverstest {

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files (hidden ones included) under folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    const QDir root(folder);
    QList<QString> pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (info.isDir() && !info.isSymLink())
                pending << info.absoluteFilePath();
            else
                out << root.relativeFilePath(info.absoluteFilePath());
        }
    }
    out.sort();
    return out;
}

// The partial files of the writer in folder: hidden, named after target.
QStringList partialFilesOf(const QString &folder, const QString &target)
{
    return QDir(folder).entryList({QLatin1Char('.') + target + QStringLiteral(".??????")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// The folders the program writes in, and one the user chose.
QStringList writtenFolders()
{
    return {ProgramFolder::filePath(QStringLiteral("jaquettes")), ProgramFolder::filePath(QStringLiteral("Langues")),
            ProgramFolder::filePath(QStringLiteral("Photos/vacances")), ProgramFolder::path(),
            QFileInfo(AppInstance::settingsLockPath()).absolutePath(), SystemPrinter::documentsPdfFolder(),
            QDir::homePath() + QStringLiteral("/Musique/Pochettes")};
}

} // namespace leftoverstest

void tst_Leftovers::userFilesOfThePartialShapeStay_data()
{
    QTest::addColumn<QString>("name");
    // Files a user made, each of the shape the writer gives its partial files.
    QTest::newRow("a backup") << ".liste.backup";
    QTest::newRow("a version") << ".album.2024v1";
    QTest::newRow("an old photo") << ".plage.jpg.old123";
    QTest::newRow("notes") << ".notes.sauver";
    QTest::newRow("a jacket's shape") << ".Nuits blanches.audiocd.aB3xY9";
    QTest::newRow("a settings file's shape") << ".ambrelo.ini.000000";
    QTest::newRow("a name of 40 bytes") << QStringLiteral(".%1.abcdef").arg(QString(40, QLatin1Char('n')));
}

// A start after nothing was killed removes nothing, whatever the names.
void tst_Leftovers::userFilesOfThePartialShapeStay()
{
    using namespace leftoverstest;
    QFETCH(QString, name);
    testsupport::TestEnvironment env;
    const QStringList folders = writtenFolders();
    for (const QString &folder : folders)
        writeFile(folder + QLatin1Char('/') + name, "the user's");
    // This copy has written files meanwhile (its record of them exists).
    QVERIFY(writeUserFile(ProgramFolder::filePath(QStringLiteral("Langues/french.lng")), "texts").ok());

    QVERIFY(removeLeftovers().isEmpty());
    for (const QString &folder : folders)
        QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + name), qPrintable(folder));
}

void tst_Leftovers::killedWritesAreClearedAtStart()
{
    using namespace leftoverstest;
    testsupport::TestEnvironment env;
    const QStringList folders = writtenFolders();
    for (const QString &folder : folders) {
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/Nuits blanches.audiocd"), "the jacket saved before");
        // The user's own files, of the partial files' shape.
        writeFile(folder + QStringLiteral("/.notes.sauver"));
        writeFile(folder + QStringLiteral("/.Nuits blanches.audiocd.aB3xY9"));
    }

    // A copy killed while it wrote a jacket in every folder, with its
    // scratch folder holding the database being filled.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ScratchFolder scratch(QStringLiteral("jaquette"));
        QFile database(scratch.filePath(QStringLiteral("jaquette.audiocd")));
        bool ok = scratch.isValid() && database.open(QIODevice::WriteOnly) && database.write(QByteArray(4096, 'd')) == 4096;
        database.close();
        std::vector<std::unique_ptr<UserFileStream>> jackets;
        for (const QString &folder : folders) {
            jackets.push_back(std::make_unique<UserFileStream>(folder + QStringLiteral("/Nuits blanches.audiocd")));
            ok = ok && jackets.back()->open(QIODevice::WriteOnly)
                 && jackets.back()->write(QByteArray(200000, 'j')) == 200000;
        }
        if (!ok)
            ::_exit(1);
        ::raise(SIGKILL); // killed: nothing of its own ends
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    for (const QString &folder : folders)
        QCOMPARE(partialFilesOf(folder, QStringLiteral("Nuits blanches.audiocd")).size(), 2);

    // A scratch folder without the mark (nothing says it is ours), another
    // program's, and this copy's own.
    const QString unmarked = env.tempFolder() + QLatin1Char('/') + QCoreApplication::applicationName().toLower()
                             + QStringLiteral("-jaquette-OlD123");
    writeFile(unmarked + QStringLiteral("/jaquette.audiocd"));
    writeFile(env.tempFolder() + QStringLiteral("/autre-jaquette-AbCdEf/jaquette.audiocd"));
    const ScratchFolder running(QStringLiteral("jaquette"));
    QVERIFY(running.isValid());
    writeFile(running.filePath(QStringLiteral("jaquette.audiocd")));
    QCOMPARE(filesUnder(env.tempFolder()).filter(QStringLiteral("jaquette.audiocd")).size(), 4);

    const QStringList removed = removeLeftovers();

    // The killed save's partial files are gone, everywhere; the jackets
    // saved before and the user's files stay.
    for (const QString &folder : folders) {
        QCOMPARE(partialFilesOf(folder, QStringLiteral("Nuits blanches.audiocd")),
                 QStringList{QStringLiteral(".Nuits blanches.audiocd.aB3xY9")});
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/.notes.sauver")));
        QFile saved(folder + QStringLiteral("/Nuits blanches.audiocd"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("the jacket saved before"));
    }
    // The killed copy's scratch folder is gone; the others stay.
    QVERIFY(QFileInfo::exists(unmarked + QStringLiteral("/jaquette.audiocd")));
    QVERIFY(QFileInfo::exists(env.tempFolder() + QStringLiteral("/autre-jaquette-AbCdEf/jaquette.audiocd")));
    QVERIFY(QFileInfo::exists(running.filePath(QStringLiteral("jaquette.audiocd"))));
    QVERIFY(QFileInfo::exists(running.filePath(ScratchFolder::ownerLockName())));
    QCOMPARE(filesUnder(env.tempFolder()).filter(QStringLiteral("jaquette.audiocd")).size(), 3);
    QCOMPARE(removed.size(), folders.size() + 1);

    // A second start finds nothing more, and the killed copy's record is gone.
    QVERIFY(removeLeftovers().isEmpty());
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
}

// What a copy that still runs has in progress is never touched: another
// copy (a second start writes its language file before it ends) and this
// one. Once that copy is killed, the next start removes it.
void tst_Leftovers::aRunningCopysWritesStay()
{
    using namespace leftoverstest;
    testsupport::TestEnvironment env;
    const QString langues = ProgramFolder::filePath(QStringLiteral("Langues"));
    QVERIFY(QDir().mkpath(langues));
    int go[2];
    int ready[2];
    QVERIFY(::pipe(go) == 0 && ::pipe(ready) == 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // Killed when told, or when the test ends without telling.
        ::close(go[1]);
        ::close(ready[0]);
        UserFileStream file(langues + QStringLiteral("/french.lng"));
        const bool ok = file.open(QIODevice::WriteOnly) && file.write(QByteArray(1000, 'f')) == 1000;
        char c = ok ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) < 0)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    ::close(go[0]);
    ::close(ready[1]);
    const auto killed = qScopeGuard([&] {
        ::close(go[1]);
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    });
    char c = 0;
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    QCOMPARE(c, 'y');
    UserFileStream own(langues + QStringLiteral("/anglais.lng"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("texts");

    QVERIFY(removeLeftovers().isEmpty());
    QCOMPARE(partialFilesOf(langues, QStringLiteral("french.lng")).size(), 1);
    QCOMPARE(partialFilesOf(langues, QStringLiteral("anglais.lng")).size(), 1);

    // The other copy is killed: its partial file goes at the next start,
    // this copy's stays until it gets its name.
    QCOMPARE(::write(go[1], "x", 1), ssize_t(1));
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(removeLeftovers().size(), 1);
    QVERIFY(partialFilesOf(langues, QStringLiteral("french.lng")).isEmpty());
    QCOMPARE(partialFilesOf(langues, QStringLiteral("anglais.lng")).size(), 1);
    QVERIFY(own.commit().ok());
    QVERIFY(partialFilesOf(langues, QStringLiteral("anglais.lng")).isEmpty());
}

AMBRELO_TEST_CLASS(tst_Leftovers)
#include "tst_Leftovers.moc"
