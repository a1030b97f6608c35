/*
 * Checks that files are opened only when they are regular files. openRegularFile returns a
 * descriptor or a negative value with errno set, and the first test maps each kind of entry to
 * that errno. The second test puts a WatchedFifo at the path of each reader: settings, settings
 * lock, language file and photos. It then checks that the reader fell back without blocking and
 * left the fifo in place.
 */
#include "TestSupport.h"
#include "WatchedFifo.h"

#include "platform/PictureReader.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

// Files the program did not make are read only when they are regular files:
// a fifo (named pipe) at a settings file's, a language file's or a photo's
// name is never waited on, and stays where it is.
class tst_RegularFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void readersNeverWaitOnAFifo_data();
    void readersNeverWaitOnAFifo();
};

void tst_RegularFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("followLinks");
    // Expected errno, or 0 when the open must succeed and yield the seven bytes written below.
    QTest::addColumn<int>("error"); // 0: opened
    QTest::newRow("regular file") << "file" << true << 0;
    QTest::newRow("link to a regular file") << "link" << true << 0;
    // With links not followed, even a link to a good file fails with ELOOP, as O_NOFOLLOW makes
    // open do.
    QTest::newRow("link not followed") << "link" << false << ELOOP;
    QTest::newRow("folder") << "folder" << true << EISDIR;
    // A fifo, socket or device fails with EINVAL whichever way links are handled, and a link to a
    // fifo fails the same way.
    QTest::newRow("fifo") << "fifo" << true << EINVAL;
    QTest::newRow("fifo, links not followed") << "fifo" << false << EINVAL;
    QTest::newRow("link to a fifo") << "fifo link" << true << EINVAL;
    QTest::newRow("socket") << "socket" << true << EINVAL;
    QTest::newRow("device") << "device" << true << EINVAL;
    QTest::newRow("missing") << "missing" << true << ENOENT;
}

void tst_RegularFile::opensOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, followLinks);
    QFETCH(int, error);
    testsupport::TestEnvironment env;
    const QString folder = env.programFolder();
    QString path = folder + QStringLiteral("/entry");
    std::unique_ptr<testsupport::WatchedFifo> fifo;
    // The socket is closed by the scope guard on every exit, including a failed QVERIFY.
    int socket = -1;
    const auto closeSocket = qScopeGuard([&] {
        if (socket >= 0)
            ::close(socket);
    });
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QFile f(folder + QStringLiteral("/file"));
        // Exactly seven bytes, the count the read after the open checks.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("content") == 7);
        f.close();
        if (kind == QLatin1String("file"))
            path = f.fileName();
        else
            QVERIFY(QFile::link(f.fileName(), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind.startsWith(QLatin1String("fifo"))) {
        fifo = std::make_unique<testsupport::WatchedFifo>(folder + QStringLiteral("/fifo"));
        QVERIFY(fifo->made());
        if (kind == QLatin1String("fifo"))
            path = fifo->path();
        else
            QVERIFY(QFile::link(fifo->path(), path));
    } else if (kind == QLatin1String("socket")) {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The path must fit in sun_path with room left, since the address was zeroed and that
        // keeps it terminated.
        QVERIFY(socket >= 0 && size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        QVERIFY(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    } else if (kind == QLatin1String("device")) {
        // /dev/null stands for any character device: openable, but not a regular file.
        path = QStringLiteral("/dev/null");
    }

    // errno is cleared first, so a value left by the setup cannot pass as the open's own error.
    errno = 0;
    const int fd = openRegularFile(QFile::encodeName(path), followLinks ? FollowLinks::Yes : FollowLinks::No);
    const int got = fd < 0 ? errno : 0;
    if (fd >= 0) {
        char bytes[16] = {};
        // A successful open must give the file's content, not just any descriptor.
        QCOMPARE(::read(fd, bytes, sizeof bytes), ssize_t(7));
        ::close(fd);
    }
    QCOMPARE(got, error);
    // For the fifo rows the entry must neither have had a reader block on it nor have been
    // removed.
    if (fifo) {
        QVERIFY2(!fifo->readerWaited(), "a fifo was waited on");
        QVERIFY(fifo->stillThere());
    }
}

void tst_RegularFile::readersNeverWaitOnAFifo_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("settings file") << "settings";
    QTest::newRow("settings lock, not writable") << "settings lock";
    QTest::newRow("language file") << "language";
    QTest::newRow("photo read whole") << "picture";
    QTest::newRow("photo read at a bound") << "reduced picture";
    QTest::newRow("photo's size") << "picture size";
}

void tst_RegularFile::readersNeverWaitOnAFifo()
{
    QFETCH(QString, reader);
    // The lock is opened for writing first, which root may do on any fifo.
    if (reader == QLatin1String("settings lock") && testsupport::runsAsRoot()) {
        RERUN_AS_ORDINARY_USER();
        return;
    }
    testsupport::TestEnvironment env;
    const QString app = QStringLiteral("Ambrelo");
    QString path;
    if (reader == QLatin1String("settings"))
        path = Settings::filePath(app);
    else if (reader == QLatin1String("settings lock"))
        path = Settings::filePath(app) + QStringLiteral(".lock");
    else if (reader == QLatin1String("language"))
        path = env.programFolder() + QStringLiteral("/Langues/french.lng");
    else
        path = env.programFolder() + QStringLiteral("/Photos/plage.jpg");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The lock's fifo is made read-only (0400), so an ordinary user cannot open it for writing;
    // the others get 0600.
    testsupport::WatchedFifo fifo(path, 3000, reader == QLatin1String("settings lock") ? 0400 : 0600);
    QVERIFY(fifo.made());

    if (reader == QLatin1String("settings")) {
        // The fifo is not read as settings, so get falls back to its default "2".
        QCOMPARE(Settings::get(app, QStringLiteral("Header"), QStringLiteral("Jaquette"), QStringLiteral("2")),
                 QStringLiteral("2"));
    } else if (reader == QLatin1String("settings lock")) {
        // Saving must still succeed with a fifo at the lock's path, and after resetCache the value
        // "1" is read again.
        QVERIFY(Settings::save(app, QStringLiteral("Header"), QStringLiteral("Jaquette"), QStringLiteral("1")));
        Settings::resetCache();
        QCOMPARE(Settings::get(app, QStringLiteral("Header"), QStringLiteral("Jaquette")), QStringLiteral("1"));
    } else if (reader == QLatin1String("language")) {
        // readLines gives nothing for a fifo rather than waiting for lines.
        QVERIFY(!TextFile::readLines(path));
    } else if (reader == QLatin1String("picture")) {
        QVERIFY(chargerImage(path).isNull());
    } else if (reader == QLatin1String("reduced picture")) {
        const ImageReduite lue = lireImageReduite(path, QSize(100, 100));
        QVERIFY(lue.isNull());
        // The reduced read gives both a null picture and an invalid natural size.
        QVERIFY(!lue.tailleNaturelle.isValid());
    } else {
        QVERIFY(!lireTailleNaturelle(path).isValid());
    }

    QVERIFY2(!fifo.readerWaited(), "a fifo was waited on");
    QVERIFY(fifo.stillThere());
}

AMBRELO_TEST_CLASS(tst_RegularFile)
#include "tst_RegularFile.moc"
