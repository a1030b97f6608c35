/*
 * Gives each Qt Test its own copy of the desktop, along with tools that make awkward files and
 * test pictures. TestEnvironment saves six environment variables and points them at fresh folders
 * under one temporary root. It then resets the program's process state and installs a recording
 * printer and a recording document opener, and its destructor puts the state, the opener and the
 * variables back. The scanner folder is made once per executable, before any environment, and it
 * outlives them all. rerunAsOrdinaryUser forks this executable again under "nobody" with folders
 * of its own, then reads back its printout, its pictures and its XML report to decide between a
 * pass, a failure, a skip or no run at all.
 */
#include "TestSupport.h"

#include "SimulatedDrive.h"

#include <QPolygonF>
#include <QRadialGradient>
#include <QPainter>
#include <QLinearGradient>
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrinter.h"
#include "platform/OuvrirDocument.h"
#include "platform/ProcessState.h"
#include "platform/FileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

void installSilentDocumentOpener()
{
    // Reports every address as opened without recording or starting anything. The TestEnvironment
    // destructor puts this one back in place of its own opener.
    platform::setDocumentOpener([](const QUrl &) { return true; });
}

QString saneConfigFolder()
{
    // Function-level statics: the folder is made on the first call and removed only at exit. The
    // lambda's one-time initialisation sets SANE_CONFIG_DIR exactly once, however many
    // environments call this.
    static QTemporaryDir folder;
    static const bool set = [] {
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        return true;
    }();
    Q_UNUSED(set);
    return folder.path();
}

TestEnvironment::TestEnvironment()
{
    // The scanner folder lives for the whole executable: made before TMPDIR
    // points into this environment, which ends before it.
    saneConfigFolder();
    // Each variable's presence and value are saved before any of them changes, so the destructor
    // can unset a variable that was absent rather than leave it set to empty.
    for (const char *name : {"AMBRELO_HOME", "LANCEVA_HOME", "XDG_CONFIG_HOME", "HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});

    // All five folders sit under m_root, whose QTemporaryDir removes them when the object goes.
    // Beware the naming: programFolder is "home", while homeFolder, the one HOME names, is "user".
    QDir root(m_root.path());
    root.mkpath(QStringLiteral("home"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("user"));
    root.mkpath(QStringLiteral("tmp"));
    root.mkpath(QStringLiteral("runtime"));
    // Private to the user, as the desktop makes it (Qt refuses another).
    QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Both program-folder variables name the same folder.
    qputenv("AMBRELO_HOME", programFolder().toLocal8Bit());
    qputenv("LANCEVA_HOME", programFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    qputenv("HOME", homeFolder().toLocal8Bit());
    qputenv("TMPDIR", tempFolder().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeFolder().toLocal8Bit());
    // Every global and hook as at a fresh start of the program.
    platform::resetProcessState();
    // The environment owns the printer and lends it to the platform by pointer for as long as it
    // lives.
    m_printer = std::make_unique<platform::RecordingPrinter>();
    platform::setCurrentPrinter(m_printer.get());
    // No optical drive unless a test installs simulated ones.
    installNoDrives();
    // Secrets in memory, never in the desktop's keyring.
    installMemorySecrets();
    // Only the web engine's own test starts the engine.
    qputenv("AMBRELO_NO_WEBENGINE", "1");
    // No scanner backends unless a test names one.
    const QString sane = saneConfigFolder();
    // Opening with Truncate empties dll.conf, or creates it empty; a failure to open is ignored.
    // test.conf is removed so that one scanner test's settings never carry over to the next
    // environment.
    QFile dll(sane + QStringLiteral("/dll.conf"));
    if (dll.open(QIODevice::WriteOnly | QIODevice::Truncate))
        dll.close();
    QFile::remove(sane + QStringLiteral("/test.conf"));
    // The opener captures this, so it records into m_opened only while the object lives; the
    // destructor replaces it before the object is gone.
    platform::setDocumentOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

TestEnvironment::~TestEnvironment()
{
    // Nothing a test set outlives it: the next one starts as the program does.
    platform::resetProcessState();
    // The windows it let go of go before their folders.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installSilentDocumentOpener();
    // Restored as saved: a variable that was absent before is unset, not set to an empty value.
    for (const SavedVar &v : m_saved) {
        if (v.had)
            qputenv(v.name, v.value);
        else
            qunsetenv(v.name);
    }
}

// Each path is built from m_root on every call; the folders themselves are made only by the
// constructor.
QString TestEnvironment::programFolder() const { return m_root.path() + QStringLiteral("/home"); }
QString TestEnvironment::configFolder() const { return m_root.path() + QStringLiteral("/config"); }
// Valid for the environment's lifetime: the constructor always sets m_printer.
platform::RecordingPrinter &TestEnvironment::printer() const { return *m_printer; }
QString TestEnvironment::homeFolder() const { return m_root.path() + QStringLiteral("/user"); }
QString TestEnvironment::tempFolder() const { return m_root.path() + QStringLiteral("/tmp"); }
QString TestEnvironment::runtimeFolder() const { return m_root.path() + QStringLiteral("/runtime"); }

// The forked child opens path through platform::UserFileStream, writes bytes copies of 'k' and
// then sends itself SIGKILL, so nothing after the write runs. A child that cannot open or write
// exits with 1, which the parent's check turns into false, as it does a failed fork or a wait that
// does not return this child.
bool killWhileSaving(const QString &path, int bytes)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        platform::UserFileStream file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(bytes, 'k')) != bytes)
            ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QStringList fifosAmongTheJournals(const QString &programFolder)
{
    const QString journals = programFolder + QStringLiteral("/.partial-files");
    if (!QDir().mkpath(journals))
        return {};
    // mkfifo fails on a name that already exists, so a second call for the same program folder
    // returns an empty list. A failure on the second fifo leaves the first one in place.
    const QStringList fifos{journals + QStringLiteral("/0-aB3xY9"), journals + QStringLiteral("/0-notes")};
    for (const QString &fifo : fifos)
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return {};
    return fifos;
}

QString outputFolder()
{
    // A run as an ordinary user writes where it can; its parent gathers them.
    const QString dir = qEnvironmentVariableIsSet("AMBRELO_TEST_OUTPUT_REDIRECT")
                            ? qEnvironmentVariable("AMBRELO_TEST_OUTPUT_REDIRECT")
                            : QStringLiteral(AMBRELO_TEST_OUTPUT_DIR);
    // The folder is remade on each call if missing. AMBRELO_TEST_OUTPUT_DIR is a build-time
    // definition, used unless the variable redirects it, as rerunAsOrdinaryUser does for its
    // child.
    QDir().mkpath(dir);
    return dir;
}

// Checks the effective user id, the one permission checks go by.
bool runsAsRoot() { return ::geteuid() == 0; }

bool makeSocketAt(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The >= keeps at least one byte of the zeroed sun_path free for the terminating NUL; a path
    // that is too long fails rather than being cut short.
    if (size_t(native.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0)
        return false;
    // Binding creates the socket's name in the file system, and closing the descriptor right after
    // leaves that name behind with nothing listening on it.
    const bool bound = ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(listening);
    return bound;
}

bool makeDeviceNodeAt(const QString &path)
{
    // Makes a character device with mode 0600.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

namespace {

// Makes path belong to the user, with what lies in it.
bool giveTo(const QString &path, uid_t user, gid_t group)
{
    // lchown changes a link itself, never its target, so nothing outside path is given away. The
    // walk stops at the first entry that cannot be changed.
    if (::lchown(QFile::encodeName(path).constData(), user, group) != 0)
        return false;
    // Hidden and System bring in dot files, fifos and sockets, and Subdirectories reaches every
    // level.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), user, group) != 0)
            return false;
    return true;
}

} // namespace

namespace {

// The reason of the first skip in a Qt Test report in XML (the child's run:
// its row, or its initTestCase); empty when nothing was skipped.
QString skipReason(const QString &reportFile)
{
    // An unreadable report reads as no skip; rerunAsOrdinaryUser calls this only after the child
    // has exited with 0.
    QFile file(reportFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    bool inSkip = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each Incident start sets the flag from its type and each Incident end clears it, so only
        // a Description inside a skip incident is read.
        if (xml.isStartElement() && xml.name() == QLatin1String("Incident"))
            inSkip = xml.attributes().value(QLatin1String("type")) == QLatin1String("skip");
        else if (xml.isEndElement() && xml.name() == QLatin1String("Incident"))
            inSkip = false;
        else if (inSkip && xml.isStartElement() && xml.name() == QLatin1String("Description")) {
            const QString reason = xml.readElementText().trimmed();
            // A skip given with an empty message still needs a reason to show, hence the fallback
            // text.
            return reason.isEmpty() ? QStringLiteral("skipped as an ordinary user") : reason;
        }
    }
    return QString();
}

// What a child that never ran the test tells its parent, through a pipe the
// start of the test closes: the step that failed and its errno.
struct StartFailure {
    int step; // 1: taking the user's rights, 2: starting the executable
    int error;
};

} // namespace

// Returns Unavailable before any child runs when there is no usable user, folder, pipe or process.
// After that the result is decided, in this order, by the child's start failure, its exit status
// and its report.
OrdinaryUserRun rerunAsOrdinaryUser(const QObject *testObject, QString &output, const QString &executable)
{
    // getpwnam's result points at shared static storage, so both ids are copied out at once.
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        output = QStringLiteral("no ordinary user (\"nobody\") on this machine: runs only as a user other than root");
        return OrdinaryUserRun::Unavailable;
    }
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    // Folders of its own, outside every folder of this run's environment.
    QByteArray base("/tmp/ambrelo-user-XXXXXX");
    if (!::mkdtemp(base.data())) {
        output = QStringLiteral("no folder for an ordinary user's run in /tmp");
        return OrdinaryUserRun::Unavailable;
    }
    const QString folder = QFile::decodeName(base);
    // On every return below, the guard removes the whole folder, including the report and the
    // pictures.
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    for (const char *sub : {"home", "tmp", "runtime", "output"})
        QDir(folder).mkdir(QLatin1String(sub));
    // runtime is made private to its owner, as the constructor does for its own runtime folder.
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!giveTo(folder, user, group)) {
        output = QStringLiteral("the folders of an ordinary user's run cannot be given to \"nobody\"");
        return OrdinaryUserRun::Unavailable;
    }

    const QByteArray program =
        QFile::encodeName(executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable);
    const QByteArray className = testObject->metaObject()->className();
    QByteArray function = QTest::currentTestFunction();
    // With a data tag, Qt Test runs only that row of the function: for function save and tag
    // large, the argument is save:large.
    if (QTest::currentDataTag())
        function += QByteArray(":") + QTest::currentDataTag();
    // The run's report in XML for this process to read (a skip ends a run
    // as a pass does), and as text for a person.
    const QString reportFile = folder + QStringLiteral("/report.xml");
    // Two -o options: the XML report goes to a file for skipReason, and plain text goes to the
    // child's standard output, which the pipe brings back.
    const QByteArray report = QFile::encodeName(reportFile) + ",xml";
    const QByteArray env[][2] = {
        {"HOME", QFile::encodeName(folder + QStringLiteral("/home"))},
        {"TMPDIR", QFile::encodeName(folder + QStringLiteral("/tmp"))},
        {"XDG_RUNTIME_DIR", QFile::encodeName(folder + QStringLiteral("/runtime"))},
        {"AMBRELO_TEST_OUTPUT_REDIRECT", QFile::encodeName(folder + QStringLiteral("/output"))},
    };

    // The child's environment, made before the fork: the child of a process
    // with threads calls nothing but what is safe there.
    std::vector<QByteArray> variables;
    // The four variables in env and SANE_CONFIG_DIR are dropped from this process's environment,
    // and the four are then appended with their new values, so none of them appears twice.
    for (char **e = environ; *e; ++e) {
        const QByteArray variable(*e);
        const QByteArray name = variable.left(variable.indexOf('='));
        const bool replaced = name == "SANE_CONFIG_DIR"
                              || std::any_of(std::begin(env), std::end(env), [&](const auto &v) { return v[0] == name; });
        if (!replaced)
            variables.push_back(variable);
    }
    for (const auto &var : env)
        variables.push_back(var[0] + '=' + var[1]);
    // envp points into the buffers of variables, which must stay alive and unchanged until execve.
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const char *args[] = {program.constData(), "-class", className.constData(), function.constData(),
                          "-o", report.constData(), "-o", "-,txt", nullptr};

    // Both pipes are close-on-exec, so a successful execve closes the child's end of started and
    // the parent reads end of file there. The test's output still goes through the dup2 copies on
    // descriptors 1 and 2, which do not inherit the flag.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        output = QStringLiteral("no pipe for an ordinary user's run");
        return OrdinaryUserRun::Unavailable;
    }
    // Closed by a successful start; a child that could not start writes why.
    int started[2];
    if (::pipe2(started, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        output = QStringLiteral("no pipe for an ordinary user's run");
        return OrdinaryUserRun::Unavailable;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {out[0], out[1], started[0], started[1]})
            ::close(fd);
        output = QStringLiteral("no process for an ordinary user's run");
        return OrdinaryUserRun::Unavailable;
    }
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        StartFailure failure{1, 0};
        // setgroups and setgid must come before setuid, because setuid gives up the right to
        // change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) {
            failure.error = errno;
        } else if (::getuid() == 0) {
            failure.error = 0; // still root: no error to tell
        } else {
            ::execve(program.constData(), const_cast<char *const *>(args), envp.data());
            failure = {2, errno};
        }
        // One write of the StartFailure, then _exit(127), which skips atexit handlers and the
        // stdio buffers copied from the parent.
        [[maybe_unused]] const ssize_t told = ::write(started[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(started[1]);
    StartFailure failure{0, 0};
    ssize_t toldBack;
    // Blocks until the child writes a failure or its end closes at execve or exit; toldBack is
    // then the size of the struct or 0.
    while ((toldBack = ::read(started[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(started[0]);
    QByteArray printed;
    char buffer[4096];
    // The printout is read to its end before waiting, so a child that fills the pipe is never left
    // blocked while the parent waits for it.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        printed.append(buffer, n);
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    output = QString::fromLocal8Bit(printed);
    // A full StartFailure means the test never started: its step picks the message, and error 0
    // stands for still being root.
    if (toldBack == sizeof failure) {
        const QString cause = failure.error != 0 ? QString::fromLocal8Bit(::strerror(failure.error))
                                                 : QStringLiteral("it stays root");
        output = failure.step == 1
                     ? QStringLiteral("this process cannot take the rights of the ordinary user \"nobody\": %1").arg(cause)
                     : QStringLiteral("the ordinary user \"nobody\" cannot start %1: %2")
                           .arg(QFile::decodeName(program), cause);
        return OrdinaryUserRun::Unavailable;
    }
    // What it drew joins this run's pictures.
    const QDir drawn(folder + QStringLiteral("/output"));
    // Each picture the child drew replaces the one of the same name here; QFile::copy does not
    // overwrite an existing file, hence the remove first.
    for (const QString &name : drawn.entryList(QDir::Files)) {
        QFile::remove(outputFolder() + QLatin1Char('/') + name);
        QFile::copy(drawn.filePath(name), outputFolder() + QLatin1Char('/') + name);
    }
    // Any exit other than 0, a signal included, counts as a failure, with the child's printout as
    // output. A skip also exits with 0, so the report is read only after this check.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return OrdinaryUserRun::Failed;
    const QString skipped = skipReason(reportFile);
    if (!skipped.isEmpty()) {
        output = skipped;
        return OrdinaryUserRun::Skipped;
    }
    return OrdinaryUserRun::Passed;
}

QString saveOutputImage(const QImage &image, const QString &name)
{
    QString file = name;
    // The match ignores case, so shot.PNG keeps its name while shot becomes shot.png.
    if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    const QString path = outputFolder() + QLatin1Char('/') + file;
    image.save(path, "PNG");
    return path;
}

QImage samplePattern(bool translucent, QSize size)
{
    QImage image(size, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Pixel (1, 0) when translucent: red 19, green 0, blue (200 + 256 - 7) % 256 = 193, alpha 60 +
    // 12 = 72.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 19) % 256, (y * 28) % 256, (200 + 256 - (x * 7) % 256) % 256,
                                             translucent ? (60 + x * 12) % 256 : 255));
    return image;
}

QImage grabWidget(QWidget *widget)
{
    // Polishing first applies the style before the widget is painted into the pixmap.
    widget->ensurePolished();
    return widget->grab().toImage();
}

CaptionColours captionColours(QWidget *widget, const QRect &area)
{
    QWidget *window = widget->window();
    window->ensurePolished();
    // area is in widget coordinates and is mapped to the window, which is what gets grabbed, so
    // whatever the window shows over the widget counts too.
    const QRect inWidget = area.isEmpty() ? widget->rect() : area;
    const QRect place(widget->mapTo(window, inWidget.topLeft()), inWidget.size());
    // RGB32 drops alpha, so pixels are counted by the colour shown.
    const QImage image = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // On a tie, the strict > keeps whichever colour the hash's iteration order reaches first.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starting from the background means a one-colour area gives ink equal to the background. With
    // a background of grey 240 and pixels of grey 30 and 120, the grey 30 becomes the ink.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(qGray(it.key()) - qGray(background)) > std::abs(qGray(ink) - qGray(background)))
            ink = it.key();
    return {QColor(ink), QColor(background)};
}

QString writeSamplePhoto(int seed, QSize size, const QString &name)
{
    static const QColor tops[] = {QColor(24, 64, 140), QColor(160, 40, 60), QColor(30, 120, 80),
                                  QColor(200, 130, 20), QColor(90, 40, 140), QColor(20, 120, 150),
                                  QColor(140, 90, 50), QColor(60, 60, 70),  QColor(170, 60, 120)};
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The nine colours cycle with the seed: seed 10 takes the second one.
    const QColor top = tops[seed % 9];
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, top.lighter(190));
    p.fillRect(img.rect(), g);
    // The sun uses 16 % of the width for both radii, so it stays round in a picture that is not
    // square, and its gradient fades to transparent at the rim.
    QRadialGradient sun(size.width() * 0.68, size.height() * 0.28, size.width() * 0.16);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(1, QColor(255, 250, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(size.width() * 0.68, size.height() * 0.28), size.width() * 0.16, size.width() * 0.16);
    p.setBrush(top.darker(170));
    QPolygonF hills;
    hills << QPointF(0, size.height()) << QPointF(0, size.height() * 0.72)
          << QPointF(size.width() * 0.35, size.height() * 0.55) << QPointF(size.width() * 0.7, size.height() * 0.74)
          << QPointF(size.width(), size.height() * 0.62) << QPointF(size.width(), size.height());
    p.drawPolygon(hills);
    p.setPen(QColor(255, 255, 255, 230));
    QFont f = p.font();
    // For a 480-pixel height, the text is 68 pixels tall and its box ends 96 pixels above the
    // bottom.
    f.setPixelSize(size.height() / 7);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, 0, 0, -size.height() / 5), Qt::AlignHCenter | Qt::AlignBottom,
               QString::number(seed));
    p.end();
    // Photos is made inside the program folder first, so the save has a folder to write into.
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    const QString file = name.isEmpty() ? QStringLiteral("photo%1.png").arg(seed) : name;
    const QString path = platform::ProgramFolder::filePath(QStringLiteral("Photos/") + file);
    img.save(path, "PNG");
    return path;
}

} // namespace testsupport
