#include "TestSupport.h"

#include "platform/FileWriter.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace filewritertest {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Every name in the folder: a failed write leaves no temporary file behind.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace filewritertest

using namespace filewritertest;

// The one writer of user files: a disk that fills up or refuses the write
// leaves the old file as it was and says why; permissions and links are kept.
class tst_FileWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void missingFolderCause_data();
    void missingFolderCause();
    void newAndReplacedFilePermissions();
    void links();
    void neverReplaceKeepsAFileThatAppeared();
    void textFileReportsTheCause();
    void streamWrittenAsItComes_data();
    void streamWrittenAsItComes();
    void streamTriesAnotherName();
    void fileSystemWithoutSync_data();
    void fileSystemWithoutSync();
    void fileSystemWithoutPermissions_data();
    void fileSystemWithoutPermissions();
    void fileSystemWithoutHardLinks_data();
    void fileSystemWithoutHardLinks();
    void onlyRegularFilesReplaced_data();
    void onlyRegularFilesReplaced();
    void nameTakenByAFifoBeforeTheCommit();

private:
    QString path(const QString &name) const { return m_env->programFolder() + QLatin1Char('/') + name; }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_FileWriter::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("bytesBefore");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full at once") << qint64(0) << ENOSPC << "le disque est plein";
    QTest::newRow("full in the middle") << qint64(5000) << ENOSPC << "le disque est plein";
    QTest::newRow("quota") << qint64(1) << EDQUOT << "le disque est plein";
    QTest::newRow("refused") << qint64(0) << EACCES << "accès refusé";
    QTest::newRow("read-only disk") << qint64(3) << EROFS << "accès refusé";
}

void tst_FileWriter::failedWriteKeepsTheOldFile()
{
    QFETCH(qint64, bytesBefore);
    QFETCH(int, error);
    QFETCH(QString, cause);
    const QString file = path(QStringLiteral("ambrelo.ini"));
    const QByteArray old = "[Screen]\r\n; kept by hand\r\nLeft = 120\r\n";
    put(file, old);
    const QStringList before = namesIn(m_env->programFolder());

    QByteArray next(20000, 'x');
    platform::WriteResult r;
    {
        platform::ScopedWriteFailure full(bytesBefore, error);
        r = platform::writeUserFile(file, next);
        QCOMPARE(full.failures(), 1);
    }
    QVERIFY(!r.ok());
    QCOMPARE(r.path, file);
    QCOMPARE(r.cause(), cause);
    QCOMPARE(r.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(file, cause));
    QCOMPARE(contentOf(file), old);
    QCOMPARE(namesIn(m_env->programFolder()), before);

    // Once there is room again the same write goes through whole.
    QVERIFY(platform::writeUserFile(file, next).ok());
    QCOMPARE(contentOf(file), next);
}

// A file whose folder does not exist: the folder is said to be missing when
// it could be made where it belongs, and the access refused when the folder
// above it refuses new entries, as a read-only program folder does to the
// sub-folders the program could not make in it. Permissions stop no write
// of root's: where the tests run as root, those rows run as an ordinary user.
void tst_FileWriter::missingFolderCause_data()
{
    QTest::addColumn<QString>("file"); // in the program folder
    QTest::addColumn<bool>("readOnly"); // the program folder
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder missing") << "Langues/french.lng" << false << "son dossier n'existe pas";
    QTest::newRow("folders missing") << "Temp/sous/photo.jpg" << false << "son dossier n'existe pas";
    QTest::newRow("folder not made in a read-only folder") << "Langues/french.lng" << true << "accès refusé";
    QTest::newRow("folders not made in a read-only folder") << "Temp/sous/photo.jpg" << true << "accès refusé";
}

void tst_FileWriter::missingFolderCause()
{
    QFETCH(QString, file);
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    if (readOnly && testsupport::runsAsRoot()) {
        RERUN_AS_ORDINARY_USER();
        return;
    }
    const QString folder = m_env->programFolder();
    const auto permissions = QFile::permissions(folder);
    struct Restore {
        QString folder;
        QFileDevice::Permissions permissions;
        ~Restore() { QFile::setPermissions(folder, permissions); }
    } restore{folder, permissions};
    if (readOnly) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
        if (QDir(folder).mkdir(QStringLiteral("sonde"))) {
            QDir(folder).rmdir(QStringLiteral("sonde"));
            QSKIP("this user's writes are not stopped by a folder's permissions");
        }
    }
    const platform::WriteResult r = platform::writeUserFile(path(file), "x");
    QVERIFY(!r.ok());
    QCOMPARE(r.cause(), cause);
    QCOMPARE(r.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(path(file), cause));
}

void tst_FileWriter::newAndReplacedFilePermissions()
{
    const mode_t previous = ::umask(022);
    const QString fresh = path(QStringLiteral("nouveau.txt"));
    QVERIFY(platform::writeUserFile(fresh, "a").ok());
    QCOMPARE(modeOf(fresh), mode_t(0644));

    const QString kept = path(QStringLiteral("prive.txt"));
    put(kept, "old");
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(platform::writeUserFile(kept, "new").ok());
    QCOMPARE(modeOf(kept), mode_t(0640));
    QCOMPARE(contentOf(kept), QByteArray("new"));
    ::umask(previous);
}

void tst_FileWriter::links()
{
    // A settings file kept elsewhere through a link: the link stays and the
    // file it names gets the bytes.
    const QString real = path(QStringLiteral("ailleurs.ini"));
    const QString link = path(QStringLiteral("lien.ini"));
    put(real, "old");
    QVERIFY(QFile::link(real, link));
    QVERIFY(platform::writeUserFile(link, "new").ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentOf(real), QByteArray("new"));

    // In a scratch folder a link is replaced, never written through.
    const QString victim = path(QStringLiteral("victime.txt"));
    const QString scratch = path(QStringLiteral("image.jpg"));
    put(victim, "untouched");
    QVERIFY(QFile::link(victim, scratch));
    QVERIFY(platform::writeUserFile(scratch, "picture", platform::WriteMode::ReplaceLink).ok());
    QVERIFY(!QFileInfo(scratch).isSymLink());
    QCOMPARE(contentOf(scratch), QByteArray("picture"));
    QCOMPARE(contentOf(victim), QByteArray("untouched"));
}

void tst_FileWriter::neverReplaceKeepsAFileThatAppeared()
{
    const QString file = path(QStringLiteral("Modeles.Z"));
    QVERIFY(platform::writeUserFile(file, "first", platform::WriteMode::NeverReplace).ok());
    const platform::WriteResult again = platform::writeUserFile(file, "second", platform::WriteMode::NeverReplace);
    QCOMPARE(again.failure, platform::WriteFailure::Exists);
    QCOMPARE(contentOf(file), QByteArray("first"));
}

void tst_FileWriter::textFileReportsTheCause()
{
    const QString file = path(QStringLiteral("french.lng"));
    QVERIFY(platform::TextFile::writeLines(file, {QStringLiteral("001:\tDernière")}));
    const QByteArray old = contentOf(file);
    QString error;
    {
        platform::ScopedWriteFailure full(4);
        QVERIFY(!platform::TextFile::writeLines(file, {QStringLiteral("001:\tAutre texte")}, &error));
    }
    QCOMPARE(error, QStringLiteral("le disque est plein"));
    QCOMPARE(contentOf(file), old);
}

// A producer that writes as it goes (the PDF engine) gets the same checks:
// a write the disk refuses, early or late in the file, is kept and given by
// the commit, the old file stays and no partial file is left.
void tst_FileWriter::streamWrittenAsItComes_data()
{
    QTest::addColumn<qint64>("bytesBefore"); // -1: room enough
    QTest::newRow("room enough") << qint64(-1);
    QTest::newRow("full at once") << qint64(0);
    QTest::newRow("full in the first chunk") << qint64(5000);
    QTest::newRow("full after a chunk reached the disk") << qint64(100000);
    QTest::newRow("full at the last byte") << qint64(199999);
}

void tst_FileWriter::streamWrittenAsItComes()
{
    QFETCH(qint64, bytesBefore);
    const QString file = path(QStringLiteral("album.pdf"));
    put(file, "older");
    const QStringList before = namesIn(m_env->programFolder());
    QByteArray whole;
    platform::WriteResult r;
    {
        std::optional<platform::ScopedWriteFailure> full;
        if (bytesBefore >= 0)
            full.emplace(bytesBefore, ENOSPC);
        platform::UserFileStream stream(file);
        QVERIFY(stream.open(QIODevice::WriteOnly));
        for (int i = 0; i < 200; ++i) {
            const QByteArray piece(1000, char('a' + i % 26));
            stream.write(piece);
            whole += piece;
        }
        // The partial file, and the record of it while it is in progress.
        QStringList added = namesIn(m_env->programFolder());
        for (const QString &name : before)
            added.removeOne(name);
        QCOMPARE(added.size(), 2);
        QVERIFY(added.removeOne(QStringLiteral(".partial-files")));
        QVERIFY2(added.first().startsWith(QStringLiteral(".album.pdf.")), qPrintable(added.first()));
        r = stream.commit();
        if (full)
            QCOMPARE(full->failures(), 1);
    }
    QCOMPARE(r.path, file);
    if (bytesBefore < 0) {
        QVERIFY(r.ok());
        QCOMPARE(contentOf(file), whole);
        return;
    }
    QCOMPARE(r.failure, platform::WriteFailure::DiskFull);
    QCOMPARE(contentOf(file), QByteArray("older"));
    QCOMPARE(namesIn(m_env->programFolder()), before);
}

void tst_FileWriter::streamTriesAnotherName()
{
    const QString taken = path(QStringLiteral("Livret.pdf"));
    const QString next = path(QStringLiteral("Livret (2).pdf"));
    put(taken, "older");
    {
        platform::UserFileStream stream(taken, platform::WriteMode::NeverReplace);
        QVERIFY(stream.open(QIODevice::WriteOnly));
        stream.write("%PDF");
        QCOMPARE(stream.commit().failure, platform::WriteFailure::Exists);
        QVERIFY(stream.commit(next).ok());
    }
    QCOMPARE(contentOf(taken), QByteArray("older"));
    QCOMPARE(contentOf(next), QByteArray("%PDF"));
    {
        // Never committed: nothing is left.
        platform::UserFileStream stream(path(QStringLiteral("abandonné.pdf")));
        QVERIFY(stream.open(QIODevice::WriteOnly));
        stream.write("%PDF");
    }
    QCOMPARE(namesIn(m_env->programFolder()), (QStringList{QFileInfo(next).fileName(), QFileInfo(taken).fileName()}));
}

// A file system that offers no sync says so when asked (FAT through FUSE
// answers ENOSYS): the bytes were written, and the save goes through. A
// failing sync, a failing write and a failing rename still fail it, in French.
void tst_FileWriter::fileSystemWithoutSync_data()
{
    QTest::addColumn<int>("syncError");
    QTest::addColumn<int>("writeError");    // 0: the write goes through
    QTest::addColumn<bool>("folderAtTarget"); // the rename meets a folder
    QTest::addColumn<QString>("cause");     // empty: saved
    QTest::newRow("sync not implemented") << ENOSYS << 0 << false << "";
    QTest::newRow("sync not for this file") << EINVAL << 0 << false << "";
    QTest::newRow("sync not supported (ENOTSUP, EOPNOTSUPP)") << ENOTSUP << 0 << false << "";
    QTest::newRow("sync fails on the disk") << EIO << 0 << false << "erreur d'écriture sur le disque (erreur matérielle du disque)";
    QTest::newRow("sync finds the disk full") << ENOSPC << 0 << false << "le disque est plein";
    QTest::newRow("sync finds the quota reached") << EDQUOT << 0 << false << "le disque est plein";
    QTest::newRow("no sync, the write fails") << ENOSYS << ENOSPC << false << "le disque est plein";
    QTest::newRow("no sync, the write not implemented") << ENOSYS << ENOSYS << false
                                                         << "erreur d'écriture sur le disque (" + QString::fromLocal8Bit(std::strerror(ENOSYS)) + ")";
    QTest::newRow("no sync, a folder holds the name") << ENOSYS << 0 << true << "ce n'est pas un fichier ordinaire mais un dossier";
}

void tst_FileWriter::fileSystemWithoutSync()
{
    QFETCH(int, syncError);
    QFETCH(int, writeError);
    QFETCH(bool, folderAtTarget);
    QFETCH(QString, cause);
    const QString file = path(QStringLiteral("Nuits blanches.audiocd"));
    const QByteArray old = "the jacket saved before";
    if (folderAtTarget)
        QVERIFY(QDir().mkpath(file));
    else
        put(file, old);
    const QStringList before = namesIn(m_env->programFolder());
    const QByteArray next(20000, 'j');
    platform::WriteResult r;
    {
        const platform::ScopedSyncFailure sync(syncError);
        std::optional<platform::ScopedWriteFailure> write;
        if (writeError != 0)
            write.emplace(100, writeError);
        r = platform::writeUserFile(file, next);
    }
    QCOMPARE(r.path, file);
    QCOMPARE(namesIn(m_env->programFolder()), before); // no partial file left, nor its record
    if (cause.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(contentOf(file), next);
        return;
    }
    QVERIFY(!r.ok());
    QCOMPARE(r.cause(), cause);
    QCOMPARE(r.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(file, cause));
    if (folderAtTarget)
        QVERIFY(QFileInfo(file).isDir());
    else
        QCOMPARE(contentOf(file), old);
}

// A file system that keeps no permission bits (FAT: ENOSYS through FUSE,
// EPERM in the kernel for bits it cannot hold) takes the save all the same,
// new file or replaced; any other answer still fails it, in French, and
// leaves the old file.
void tst_FileWriter::fileSystemWithoutPermissions_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause"); // empty: saved
    QTest::newRow("not implemented (FAT through FUSE)") << ENOSYS << "";
    QTest::newRow("not permitted (FAT)") << EPERM << "";
    QTest::newRow("not supported (ENOTSUP)") << ENOTSUP << "";
    QTest::newRow("not supported (EOPNOTSUPP)") << EOPNOTSUPP << "";
    QTest::newRow("the disk fails") << EIO << "erreur d'écriture sur le disque (erreur matérielle du disque)";
    QTest::newRow("the disk turned read-only") << EROFS << "accès refusé";
}

void tst_FileWriter::fileSystemWithoutPermissions()
{
    QFETCH(int, error);
    QFETCH(QString, cause);
    const QString replaced = path(QStringLiteral("J2.audiocd"));
    const QString fresh = path(QStringLiteral("Nuits blanches - Boitier Dvd.pdf"));
    put(replaced, "the jacket saved before");
    const QStringList before = namesIn(m_env->programFolder());
    const QByteArray next(20000, 'j');
    platform::WriteResult saved, printed;
    {
        const platform::ScopedPermissionsFailure noPermissions(error);
        saved = platform::writeUserFile(replaced, next);
        printed = platform::writeUserFile(fresh, "%PDF", platform::WriteMode::NeverReplace);
    }
    if (cause.isEmpty()) {
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        QVERIFY2(printed.ok(), qPrintable(printed.message()));
        QCOMPARE(contentOf(replaced), next);
        QCOMPARE(contentOf(fresh), QByteArray("%PDF"));
        QCOMPARE(namesIn(m_env->programFolder()).size(), before.size() + 1);
        return;
    }
    QCOMPARE(saved.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(replaced, cause));
    QCOMPARE(printed.cause(), cause);
    QCOMPARE(contentOf(replaced), QByteArray("the jacket saved before"));
    QCOMPARE(namesIn(m_env->programFolder()), before);
}

// Files that must never replace one that appeared meanwhile (PDFs, copied
// records, help pages) are written where the file system has no hard links
// (FAT, exFAT): by a rename that does not replace, or, where there is none
// either (FAT through FUSE), by holding the name with an empty file first.
// A file that took the name meanwhile is kept either way, and the writer
// tries the next name; any other answer fails the write, in French.
void tst_FileWriter::fileSystemWithoutHardLinks_data()
{
    QTest::addColumn<int>("linkError");
    QTest::addColumn<int>("noReplaceError"); // 0: the file system has the rename that does not replace
    QTest::addColumn<QString>("cause");      // empty: written
    QTest::newRow("no hard links (EPERM), rename without replacing") << EPERM << 0 << "";
    QTest::newRow("no hard links (EPERM), nor such a rename (FAT through FUSE)") << EPERM << EINVAL << "";
    QTest::newRow("no hard links (ENOSYS), nor such a rename (ENOSYS)") << ENOSYS << ENOSYS << "";
    QTest::newRow("no hard links (ENOTSUP)") << ENOTSUP << 0 << "";
    QTest::newRow("no hard links (EOPNOTSUPP), nor such a rename (EOPNOTSUPP)") << EOPNOTSUPP << EOPNOTSUPP << "";
    QTest::newRow("no more links (EMLINK), nor such a rename (ENOTSUP)") << EMLINK << ENOTSUP << "";
    QTest::newRow("the link fails on the disk") << EIO << 0 << "erreur d'écriture sur le disque (erreur matérielle du disque)";
    QTest::newRow("no hard links, the rename finds the disk full") << EPERM << ENOSPC << "le disque est plein";
}

void tst_FileWriter::fileSystemWithoutHardLinks()
{
    QFETCH(int, linkError);
    QFETCH(int, noReplaceError);
    QFETCH(QString, cause);
    const QString folder = m_env->programFolder();
    const QString first = path(QStringLiteral("Essai - Boitier Dvd.pdf"));
    const QString second = path(QStringLiteral("Essai - Boitier Dvd (2).pdf"));
    const QStringList before = namesIn(folder);
    const platform::ScopedHardLinkFailure noLinks(linkError, noReplaceError);

    // A new name.
    const platform::WriteResult r = platform::writeUserFile(first, "%PDF first", platform::WriteMode::NeverReplace);
    if (!cause.isEmpty()) {
        QCOMPARE(r.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(first, cause));
        QCOMPARE(namesIn(folder), before);
        return;
    }
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(contentOf(first), QByteArray("%PDF first"));

    // A name taken while the document was written: kept, and the next one given.
    {
        platform::UserFileStream stream(second, platform::WriteMode::NeverReplace);
        QVERIFY(stream.open(QIODevice::WriteOnly));
        stream.write("%PDF second");
        put(second, "appeared meanwhile");
        QCOMPARE(stream.commit().failure, platform::WriteFailure::Exists);
        QCOMPARE(contentOf(second), QByteArray("appeared meanwhile"));
        const QString third = path(QStringLiteral("Essai - Boitier Dvd (3).pdf"));
        const platform::WriteResult placed = stream.commit(third);
        QVERIFY2(placed.ok(), qPrintable(placed.message()));
        QCOMPARE(placed.path, third);
        QCOMPARE(contentOf(third), QByteArray("%PDF second"));
    }
    // Nothing else is left: no partial file, no held name, no record.
    QStringList expected = before;
    expected << QFileInfo(first).fileName() << QFileInfo(second).fileName() << QStringLiteral("Essai - Boitier Dvd (3).pdf");
    expected.sort();
    QStringList names = namesIn(folder);
    names.sort();
    QCOMPARE(names, expected);
}

// Only a regular file is replaced, named or reached through a link: a
// folder, a fifo, a socket or a device there fails the write with its own
// cause, nothing is made beside it, and it stays as it was. A link to a
// regular file is written through; one leading nowhere makes the file there.
void tst_FileWriter::onlyRegularFilesReplaced_data()
{
    QTest::addColumn<QString>("kind");    // what lies at the name, or where its link leads
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<int>("mode");        // platform::WriteMode
    QTest::addColumn<QString>("cause");   // empty: written
    const int replace = int(platform::WriteMode::Replace), replaceLink = int(platform::WriteMode::ReplaceLink);
    QTest::newRow("fifo") << "fifo" << false << replace << "ce n'est pas un fichier ordinaire mais un tube nommé";
    QTest::newRow("link to a fifo") << "fifo" << true << replace << "ce n'est pas un fichier ordinaire mais un tube nommé";
    QTest::newRow("socket") << "socket" << false << replace
                            << "ce n'est pas un fichier ordinaire mais une prise de communication (socket)";
    QTest::newRow("link to a device") << "device" << true << replace << "ce n'est pas un fichier ordinaire mais un périphérique";
    QTest::newRow("device") << "device" << false << replace << "ce n'est pas un fichier ordinaire mais un périphérique";
    QTest::newRow("folder") << "folder" << false << replace << "ce n'est pas un fichier ordinaire mais un dossier";
    QTest::newRow("link to a folder") << "folder" << true << replace << "ce n'est pas un fichier ordinaire mais un dossier";
    QTest::newRow("fifo, in a scratch folder") << "fifo" << false << replaceLink
                                               << "ce n'est pas un fichier ordinaire mais un tube nommé";
    QTest::newRow("link to a fifo, in a scratch folder: the link replaced") << "fifo" << true << replaceLink << "";
    QTest::newRow("link to a regular file") << "file" << true << replace << "";
    QTest::newRow("link leading nowhere") << "nothing" << true << replace << "";
}

void tst_FileWriter::onlyRegularFilesReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    QFETCH(int, mode);
    QFETCH(QString, cause);
    const QString folder = m_env->programFolder() + QStringLiteral("/Langues");
    const QString elsewhere = m_env->programFolder() + QStringLiteral("/ailleurs");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    const QString name = folder + QStringLiteral("/french.lng");
    const QString thing = throughLink ? elsewhere + QStringLiteral("/cible") : name;
    const QByteArray native = QFile::encodeName(thing);
    mode_t type = S_IFREG;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        type = S_IFIFO;
    } else if (kind == QLatin1String("socket")) {
        QVERIFY(testsupport::makeSocketAt(thing));
        type = S_IFSOCK;
    } else if (kind == QLatin1String("device")) {
        if (!testsupport::makeDeviceNodeAt(thing))
            QSKIP("this user cannot make a device node");
        type = S_IFCHR;
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(thing));
        put(thing + QStringLiteral("/garde.txt"), "kept");
        type = S_IFDIR;
    } else if (kind == QLatin1String("file")) {
        put(thing, "older");
    }
    if (throughLink)
        QVERIFY(QFile::link(thing, name));
    const QStringList namesBefore = namesIn(folder), elsewhereBefore = namesIn(elsewhere);

    const platform::WriteResult r = platform::writeUserFile(name, "001:\tDernière\r\n", platform::WriteMode(mode));
    if (cause.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(contentOf(name), QByteArray("001:\tDernière\r\n"));
        if (mode == int(platform::WriteMode::ReplaceLink)) {
            QVERIFY(!QFileInfo(name).isSymLink());
            struct stat st {};
            QCOMPARE(::lstat(native.constData(), &st), 0);
            QCOMPARE(st.st_mode & S_IFMT, type);
        } else {
            QCOMPARE(QFileInfo(name).isSymLink(), throughLink);
        }
        return;
    }
    QVERIFY(!r.ok());
    QCOMPARE(r.failure, platform::WriteFailure::NotRegularFile);
    QCOMPARE(r.message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(name, cause));
    // What was there is there still, as it was, and nothing beside it.
    struct stat st {};
    QCOMPARE(::lstat(native.constData(), &st), 0);
    QCOMPARE(st.st_mode & S_IFMT, type);
    QCOMPARE(QFileInfo(name).isSymLink(), throughLink);
    QCOMPARE(namesIn(folder), namesBefore);
    QCOMPARE(namesIn(elsewhere), elsewhereBefore);
    if (kind == QLatin1String("folder"))
        QCOMPARE(contentOf(thing + QStringLiteral("/garde.txt")), QByteArray("kept"));
}

// A fifo that takes the name while the file is written stays: the commit
// fails with its cause and the partial file goes.
void tst_FileWriter::nameTakenByAFifoBeforeTheCommit()
{
    const QString file = path(QStringLiteral("ambrelo.ini"));
    const QStringList before = namesIn(m_env->programFolder());
    platform::UserFileStream stream(file);
    QVERIFY(stream.open(QIODevice::WriteOnly));
    stream.write("[Header]\r\n");
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const platform::WriteResult r = stream.commit();
    QCOMPARE(r.failure, platform::WriteFailure::NotRegularFile);
    QCOMPARE(r.cause(), QStringLiteral("ce n'est pas un fichier ordinaire mais un tube nommé"));
    QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
    QStringList expected = before;
    expected << QStringLiteral("ambrelo.ini");
    expected.sort();
    QCOMPARE(namesIn(m_env->programFolder()), expected);
}

AMBRELO_TEST_CLASS(tst_FileWriter)
#include "tst_FileWriter.moc"
