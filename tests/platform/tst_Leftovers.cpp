#include "TestSupport.h"
#include "WatchedFifo.h"

#include "platform/AppInstance.h"
#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/PartialFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

#include <linux/magic.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

Q_DECLARE_METATYPE(platform::KillPoint)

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
    void killedAtEachStepLeavesNothing_data();
    void killedAtEachStepLeavesNothing();
    void handMadeJournals_data();
    void handMadeJournals();
    void fifosAmongTheJournalsStay();
    void madeAfterRecordAtTheFileSystemsStep_data();
    void madeAfterRecordAtTheFileSystemsStep();
    void coarseFileSystemTimes_data();
    void coarseFileSystemTimes();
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

// The scratch folders of this program in the temporary folder.
QStringList scratchFolders(const QString &temp)
{
    return QDir(temp).entryList({QCoreApplication::applicationName().toLower() + QStringLiteral("-jaquette-*")},
                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// When the file system says path was made, in nanoseconds.
qint64 madeAt(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime made = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    return made.toMSecsSinceEpoch() * 1000000;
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

    // A second start finds nothing more, and the killed copy's record is
    // gone: only this copy's own is left, for its scratch folder.
    QVERIFY(removeLeftovers().isEmpty());
    const QStringList records = QDir(ProgramFolder::filePath(QStringLiteral(".partial-files"))).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(records.size(), 1);
    QVERIFY(records[0].startsWith(QString::number(::getpid()) + QLatin1Char('-')));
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

void tst_Leftovers::killedAtEachStepLeavesNothing_data()
{
    QTest::addColumn<bool>("scratch"); // a scratch folder's life, or a save
    QTest::addColumn<KillPoint>("point");
    QTest::newRow("journal made, its first line not written") << false << KillPoint::JournalMade;
    QTest::newRow("partial file recorded, not made") << false << KillPoint::Recorded;
    QTest::newRow("partial file made, its identity not recorded") << false << KillPoint::Made;
    QTest::newRow("scratch folder recorded, not made") << true << KillPoint::Recorded;
    QTest::newRow("scratch folder made, its identity not recorded") << true << KillPoint::Made;
    QTest::newRow("scratch folder made, its mark not there yet") << true << KillPoint::FolderUnmarked;
    QTest::newRow("scratch folder emptied, its mark left") << true << KillPoint::FolderEmptied;
    QTest::newRow("scratch folder's mark gone, the folder left") << true << KillPoint::FolderMarkGone;
}

// A copy killed between any two steps of making or ending what it has in
// progress leaves nothing that the next start does not remove, and that
// start removes nothing of the user's.
void tst_Leftovers::killedAtEachStepLeavesNothing()
{
    using namespace leftoverstest;
    QFETCH(bool, scratch);
    QFETCH(KillPoint, point);
    testsupport::TestEnvironment env;
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    const QString jacket = documents + QStringLiteral("/Nuits blanches.audiocd");
    writeFile(jacket, "the jacket saved before");
    writeFile(documents + QStringLiteral("/.Nuits blanches.audiocd.aB3xY9"), "the user's");
    const QString unmarked = env.tempFolder() + QLatin1Char('/') + QCoreApplication::applicationName().toLower()
                             + QStringLiteral("-jaquette-OlD123");
    writeFile(unmarked + QStringLiteral("/jaquette.audiocd"), "the user's");
    const QStringList before = filesUnder(env.tempFolder()) + filesUnder(documents);

    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ScopedKillAt kill(point);
        if (scratch) {
            ScratchFolder folder(QStringLiteral("jaquette"));
            QFile database(folder.filePath(QStringLiteral("jaquette.audiocd")));
            if (database.open(QIODevice::WriteOnly))
                database.write(QByteArray(4096, 'd'));
        } else {
            UserFileStream save(jacket);
            if (save.open(QIODevice::WriteOnly)) {
                save.write(QByteArray(200000, 'j'));
                save.commit();
            }
        }
        ::_exit(3); // never killed: the step was never reached
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the copy was not killed at that step");

    removeLeftovers();

    // Nothing of the killed copy's is left, and all of the user's is there.
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
    QCOMPARE(filesUnder(env.tempFolder()) + filesUnder(documents), before);
    QCOMPARE(scratchFolders(env.tempFolder()), QStringList{QFileInfo(unmarked).fileName()});
    QFile saved(jacket);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("the jacket saved before"));
}

void tst_Leftovers::handMadeJournals_data()
{
    // A journal left by a copy now gone, as a file in the program folder's
    // ".partial-files": its name, and its lines, in which PATH is the hex
    // path of the target and TIME when the path was recorded, that many
    // seconds after the target was made (negative: before it was made).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("target"); // "", "file" or "folder"
    QTest::addColumn<QByteArray>("held"); // what the target holds
    QTest::addColumn<int>("recordedAfter");
    QTest::addColumn<bool>("targetGoes");
    QTest::addColumn<bool>("journalGoes");
    const QByteArray header = "partial files in progress 1\n";
    const QByteArray file = header + "f 1 TIME PATH\n";
    const QByteArray folder = header + "d 1 TIME PATH\n";
    const QString journal = QStringLiteral("4242-aB3xY9");
    QTest::newRow("empty journal") << journal << QByteArray() << "" << QByteArray() << 0 << false << true;
    QTest::newRow("first line cut") << journal << QByteArray("partial files in") << "" << QByteArray() << 0 << false << true;
    QTest::newRow("empty file of another name") << "notes" << QByteArray() << "" << QByteArray() << 0 << false << false;
    QTest::newRow("other words") << journal << QByteArray("partial filets\n") << "" << QByteArray() << 0 << false << false;
    QTest::newRow("file made after its record") << journal << file << "file" << QByteArray() << -1 << true << true;
    QTest::newRow("the user's file made before the record") << journal << file << "file" << QByteArray() << 5 << false << true;
    QTest::newRow("a file that holds something") << journal << file << "file" << QByteArray("notes") << -1 << false << true;
    QTest::newRow("a folder where a file was recorded") << journal << file << "folder" << QByteArray() << -1 << false << true;
    QTest::newRow("folder made after its record") << journal << folder << "folder" << QByteArray() << -1 << true << true;
    QTest::newRow("the user's folder made before the record") << journal << folder << "folder" << QByteArray() << 5 << false << true;
    QTest::newRow("a folder that holds something") << journal << folder << "folder" << QByteArray("notes") << -1 << false << true;
    QTest::newRow("a folder with its identity") << journal << folder + "= 1 DEVICE INODE\n" << "folder" << QByteArray("jaquette")
                                                << 5 << true << true;
    QTest::newRow("a file with another identity") << journal << file + "= 1 DEVICE 1\n" << "file" << QByteArray("notes")
                                                  << -1 << false << true;
}

void tst_Leftovers::handMadeJournals()
{
    using namespace leftoverstest;
    QFETCH(QString, name);
    QFETCH(QByteArray, lines);
    QFETCH(QString, target);
    QFETCH(QByteArray, held);
    QFETCH(int, recordedAfter);
    QFETCH(bool, targetGoes);
    QFETCH(bool, journalGoes);
    testsupport::TestEnvironment env;
    const QString path = QDir::homePath() + QStringLiteral("/Documents/.Nuits blanches.audiocd.aB3xY9");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (target == QLatin1String("file")) {
        writeFile(path, held);
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
        if (!held.isEmpty())
            writeFile(path + QStringLiteral("/") + QString::fromLatin1(held), held);
    }
    struct stat made {};
    ::lstat(QFile::encodeName(path).constData(), &made);
    lines.replace("PATH", QFile::encodeName(path).toHex());
    lines.replace("TIME", QByteArray::number(madeAt(path) + qint64(recordedAfter) * 1000000000));
    lines.replace("DEVICE", QByteArray::number(quint64(made.st_dev)));
    lines.replace("INODE", QByteArray::number(quint64(made.st_ino)));
    const QString journal = ProgramFolder::filePath(QStringLiteral(".partial-files/") + name);
    writeFile(journal, lines);

    removeLeftovers();

    QCOMPARE(QFileInfo::exists(path), target.isEmpty() ? false : !targetGoes);
    QCOMPARE(QFileInfo::exists(journal), !journalGoes);
    QCOMPARE(QFileInfo::exists(QFileInfo(journal).absolutePath()), !journalGoes);
}

// A fifo (named pipe) in the journals' folder, of a journal's name or not,
// holds nothing up: the start opens none (a fifo's opening waits for a
// writer, for good), clears the journals after it, and leaves it there.
void tst_Leftovers::fifosAmongTheJournalsStay()
{
    using namespace leftoverstest;
    testsupport::TestEnvironment env;
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(documents));
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        UserFileStream save(documents + QStringLiteral("/Nuits blanches.audiocd"));
        if (!save.open(QIODevice::WriteOnly) || save.write(QByteArray(1000, 'j')) != 1000)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(partialFilesOf(documents, QStringLiteral("Nuits blanches.audiocd")).size(), 1);

    // Read before the killed copy's journal, whose name sorts after theirs.
    const QString journals = ProgramFolder::filePath(QStringLiteral(".partial-files"));
    testsupport::WatchedFifo journalName(journals + QStringLiteral("/0-aB3xY9"));
    testsupport::WatchedFifo otherName(journals + QStringLiteral("/0-notes"));
    QVERIFY(journalName.made() && otherName.made());

    const QStringList removed = removeLeftovers();

    QVERIFY2(!journalName.readerWaited() && !otherName.readerWaited(), "the start waited on a fifo");
    QCOMPARE(removed.size(), 1);
    QVERIFY(partialFilesOf(documents, QStringLiteral("Nuits blanches.audiocd")).isEmpty());
    QVERIFY(journalName.stillThere());
    QVERIFY(otherName.stillThere());
    QCOMPARE(QDir(journals).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("0-aB3xY9"), QStringLiteral("0-notes")}));
}

void tst_Leftovers::madeAfterRecordAtTheFileSystemsStep_data()
{
    // The file system (by its type), the time it gives the file (whole
    // seconds), and when its record was written (seconds, with the fraction).
    QTest::addColumn<qint64>("fileSystem");
    QTest::addColumn<qint64>("made");
    QTest::addColumn<double>("recorded");
    QTest::addColumn<bool>("after");
    const qint64 fat = MSDOS_SUPER_MAGIC, fuse = FUSE_SUPER_MAGIC, ext4 = EXT4_SUPER_MAGIC, tmpfs = TMPFS_MAGIC;
    // FAT keeps even seconds: a file made in the record's odd second bears
    // the second before it.
    QTest::newRow("FAT, made in the record's odd second") << fat << qint64(1000) << 1001.4 << true;
    QTest::newRow("FAT, made in the record's even second") << fat << qint64(1000) << 1000.2 << true;
    QTest::newRow("FAT, made in the second after the record") << fat << qint64(1002) << 1001.9 << true;
    QTest::newRow("FAT, made two seconds before the record") << fat << qint64(998) << 1000.0 << false;
    QTest::newRow("FAT, made two seconds before the odd second") << fat << qint64(998) << 1001.9 << false;
    QTest::newRow("FAT, made long before") << fat << qint64(900) << 1001.0 << false;
    QTest::newRow("FAT through FUSE, made in the record's odd second") << fuse << qint64(1000) << 1001.7 << true;
    QTest::newRow("FAT through FUSE, made two seconds before") << fuse << qint64(1000) << 1002.1 << false;
    // Elsewhere the file's second is the record's or later.
    QTest::newRow("ext4, made in the record's second") << ext4 << qint64(1001) << 1001.9 << true;
    QTest::newRow("ext4, made a second before the record") << ext4 << qint64(1000) << 1001.4 << false;
    QTest::newRow("tmpfs, made a second before the record") << tmpfs << qint64(1000) << 1001.0 << false;
    QTest::newRow("tmpfs, made after the record") << tmpfs << qint64(1003) << 1001.0 << true;
}

void tst_Leftovers::madeAfterRecordAtTheFileSystemsStep()
{
    QFETCH(qint64, fileSystem);
    QFETCH(qint64, made);
    QFETCH(double, recorded);
    QFETCH(bool, after);
    const qint64 recordedNs = qint64(recorded * 1000) * 1000000;
    QCOMPARE(madeAfterRecord(made, recordedNs, fileTimeStepOfType(fileSystem)), after);
}

void tst_Leftovers::coarseFileSystemTimes_data()
{
    // A killed copy's empty file or folder, never given its identity, on a
    // file system whose times go by `step` seconds; its record written that
    // many milliseconds after the start of the step the file bears.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("recordedAfter");
    QTest::addColumn<bool>("goes");
    QTest::newRow("FAT, a file made in its record's odd second") << false << 2 << 1500 << true;
    QTest::newRow("FAT, a folder made in its record's odd second") << true << 2 << 1500 << true;
    QTest::newRow("FAT, a file made in its record's even second") << false << 2 << 400 << true;
    QTest::newRow("FAT, the user's empty file made two seconds before") << false << 2 << 2500 << false;
    QTest::newRow("FAT, the user's empty folder made three seconds before") << true << 2 << 3900 << false;
    QTest::newRow("a fine file system, the user's file a second before") << false << 1 << 1500 << false;
}

void tst_Leftovers::coarseFileSystemTimes()
{
    using namespace leftoverstest;
    QFETCH(bool, folder);
    QFETCH(int, step);
    QFETCH(int, recordedAfter);
    QFETCH(bool, goes);
    testsupport::TestEnvironment env;
    const QString path = QDir::homePath() + QStringLiteral("/Documents/.Nuits blanches.audiocd.aB3xY9");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (folder)
        QVERIFY(QDir().mkpath(path));
    else
        writeFile(path, QByteArray());
    const qint64 bears = madeAt(path) / 1000000000 / step * step; // as such a file system keeps it
    const QByteArray journal = "partial files in progress 1\n" + QByteArray(folder ? "d" : "f") + " 1 "
                               + QByteArray::number(bears * 1000000000 + qint64(recordedAfter) * 1000000) + ' '
                               + QFile::encodeName(path).toHex() + '\n';
    writeFile(ProgramFolder::filePath(QStringLiteral(".partial-files/4242-aB3xY9")), journal);

    const ScopedFileTimeStep fileSystem(step);
    removeLeftovers();

    QCOMPARE(QFileInfo::exists(path), !goes);
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(QStringLiteral(".partial-files"))));
}

AMBRELO_TEST_CLASS(tst_Leftovers)
#include "tst_Leftovers.moc"
