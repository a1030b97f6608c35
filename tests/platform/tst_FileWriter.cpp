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
    QTest::newRow("no sync, the rename fails") << ENOSYS << 0 << true << "erreur d'écriture sur le disque (un dossier porte ce nom)";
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

AMBRELO_TEST_CLASS(tst_FileWriter)
#include "tst_FileWriter.moc"
