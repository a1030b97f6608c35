// Start-up of ambrelo beside a bare Qt window (bench_bare_window: a window of
// the main window's size whose label draws a line of text, so that both pay
// the font set-up once), run as real processes under an X server, alternated.
// Each program keeps its program and settings folders from one untimed first
// run, so the timed runs are ordinary starts (the first start's copying of
// shipped files is not what a user waits for each day).
//
//  - first full paint: from the start of the process until its window is
//    mapped and the X server has then seen drawing (DAMAGE events) cover at
//    least 90 % of it, watched from outside the process: the bench listens on
//    the root window for the windows the program makes, and counts the damaged
//    pixels of the first one mapped. The process is ended right after.
//  - memory once idle: the peak resident size of a process left 1.5 s after
//    its first window (AMBRELO_BENCH_QUIT_AFTER_SHOW_MS=1500);
//  - CPU while idle: the main thread's CPU time per 100 ms (a tick of the
//    logo animation) after the first paint, from 0.3 s to 3 s (the first
//    round of the animation, whose frames are drawn as they first show) and
//    from 4 s to 7 s (later rounds: a kept frame shown).
// Prints the medians and their ratios. Goals: first paint <= 1.1x, memory
// <= 1.5x.
//
//   bench_startup [runs] [--display :N]
//
// Without --display the bench starts an Xvfb of its own (1280 x 1024, 24 bits)
// and ends it at the end. The DAMAGE requests are sent through libxcb's
// extension interface (no libxcb-damage needed).

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// ---- The DAMAGE extension, spoken through xcb's generic request interface.

xcb_extension_t g_damage = {"DAMAGE", 0};
constexpr uint8_t kDamageQueryVersion = 0;
constexpr uint8_t kDamageCreate = 1;
constexpr uint8_t kReportRawRectangles = 0;

struct DamageQueryVersionRequest {
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint32_t clientMajor = 1, clientMinor = 1;
};
struct DamageCreateRequest {
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint32_t damage = 0, drawable = 0;
    uint8_t level = kReportRawRectangles;
    uint8_t pad[3] = {0, 0, 0};
};
struct DamageNotifyEvent {
    uint8_t type, level;
    uint16_t sequence;
    uint32_t drawable, damage, timestamp;
    int16_t x, y;
    uint16_t width, height;
    int16_t gx, gy;
    uint16_t gwidth, gheight;
};
static_assert(sizeof(DamageNotifyEvent) == 32);

template <typename Request>
unsigned int sendDamageRequest(xcb_connection_t *c, uint8_t opcode, bool isVoid, Request &request)
{
    const xcb_protocol_request_t info = {2, &g_damage, opcode, uint8_t(isVoid ? 1 : 0)};
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(Request);
    parts[3].iov_base = nullptr;
    parts[3].iov_len = -parts[2].iov_len & 3;
    return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &info);
}

// ---- The X server and the watch on the windows a program makes.

struct Server {
    pid_t xvfb = 0;
    std::string display;
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
};

std::optional<std::string> startXvfb(pid_t &pid)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (number.empty())
        return std::nullopt;
    return ":" + number;
}

bool connectServer(Server &s)
{
    s.c = xcb_connect(s.display.c_str(), nullptr);
    if (!s.c || xcb_connection_has_error(s.c))
        return false;
    s.root = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data->root;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(s.c, &g_damage);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return false;
    }
    s.damageEvent = ext->first_event;
    DamageQueryVersionRequest q;
    xcb_generic_error_t *error = nullptr;
    void *reply = xcb_wait_for_reply(s.c, sendDamageRequest(s.c, kDamageQueryVersion, false, q), &error);
    std::free(reply);
    if (error) {
        std::free(error);
        return false;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(s.c, s.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(s.c);
    return true;
}

// A top-level window of the program: its size and the pixels drawing has
// covered since it was mapped.
struct Watched {
    int width = 0, height = 0;
    bool overrideRedirect = false;
    bool mapped = false;
    std::vector<uint8_t> covered;
    long coveredCount = 0;
};

struct Run {
    double mapped = 0;  // s from the process start to its window mapped
    double painted = 0; // s to 90 % of that window damaged after the map
    long maxRssKb = 0;
    bool ok = false;
};

struct Program {
    std::string path;
    QTemporaryDir folders;
};

pid_t launch(const Server &s, const Program &p, const char *quitAfterMs)
{
    const std::string home = QDir(p.folders.path()).filePath(QStringLiteral("home")).toStdString();
    const std::string config = QDir(p.folders.path()).filePath(QStringLiteral("config")).toStdString();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("AMBRELO_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("AMBRELO_BENCH_QUIT_AFTER_SHOW_MS", quitAfterMs, 1);
        setenv("DISPLAY", s.display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(p.path.c_str(), p.path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

// Follows the first window of the program started at `start` until 90 % of
// it is drawn.
Run waitFirstPaint(Server &s, Clock::time_point start)
{
    Run r;
    std::map<xcb_window_t, Watched> windows;
    std::optional<xcb_window_t> target;
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    pollfd pfd{xcb_get_file_descriptor(s.c), POLLIN, 0};
    while (!r.ok && seconds() < 30) {
        xcb_generic_event_t *ev = xcb_poll_for_event(s.c);
        if (!ev) {
            if (xcb_connection_has_error(s.c))
                break;
            poll(&pfd, 1, 100);
            continue;
        }
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
            if (e->parent == s.root) {
                Watched &w = windows[e->window];
                w.width = e->width;
                w.height = e->height;
                w.overrideRedirect = e->override_redirect;
                DamageCreateRequest d;
                d.damage = xcb_generate_id(s.c);
                d.drawable = e->window;
                sendDamageRequest(s.c, kDamageCreate, true, d);
                xcb_flush(s.c);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(ev);
            auto it = windows.find(e->window);
            if (it != windows.end() && (it->second.width != e->width || it->second.height != e->height)) {
                it->second.width = e->width;
                it->second.height = e->height;
                it->second.covered.clear();
                it->second.coveredCount = 0;
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
            auto it = windows.find(e->window);
            if (it != windows.end() && !it->second.overrideRedirect && !target) {
                target = e->window;
                it->second.mapped = true;
                it->second.covered.assign(size_t(it->second.width) * size_t(it->second.height), 0);
                it->second.coveredCount = 0;
                r.mapped = seconds();
            }
        } else if (type == s.damageEvent) {
            const auto *e = reinterpret_cast<DamageNotifyEvent *>(ev);
            auto it = windows.find(e->drawable);
            if (target && e->drawable == *target && it != windows.end() && it->second.mapped) {
                Watched &w = it->second;
                if (w.covered.size() != size_t(w.width) * size_t(w.height))
                    w.covered.assign(size_t(w.width) * size_t(w.height), 0);
                const int x0 = std::max(0, int(e->x)), y0 = std::max(0, int(e->y));
                const int x1 = std::min(w.width, e->x + int(e->width));
                const int y1 = std::min(w.height, e->y + int(e->height));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        uint8_t &cell = w.covered[size_t(y) * size_t(w.width) + size_t(x)];
                        w.coveredCount += cell == 0;
                        cell = 1;
                    }
                if (w.coveredCount * 10 >= long(w.width) * w.height * 9) {
                    r.painted = seconds();
                    r.ok = true;
                }
            }
        }
        std::free(ev);
    }
    return r;
}

// Starts the program and times its first full paint; ends it then.
Run timeFirstPaint(Server &s, const Program &p)
{
    const auto start = Clock::now();
    const pid_t pid = launch(s, p, "60000");
    const Run r = waitFirstPaint(s, start);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!r.ok)
        std::fprintf(stderr, "%s: no first full paint seen\n", p.path.c_str());
    return r;
}

// Time the main thread of a process has run, in ms (nanosecond counter).
double mainThreadCpuMs(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat";
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    unsigned long long ns = 0;
    const int n = std::fscanf(f, "%llu", &ns);
    std::fclose(f);
    return n == 1 ? double(ns) / 1e6 : -1;
}

// What the program costs while it sits idle after its first full paint: the
// main thread's CPU time over a span, per 100 ms (one tick of the logo
// animation). `from` and `to` are seconds after the first paint.
double idleCpuMsPer100ms(Server &s, const Program &p, double from, double to)
{
    const auto start = Clock::now();
    const pid_t pid = launch(s, p, "60000");
    const Run r = waitFirstPaint(s, start);
    double cost = -1;
    if (r.ok) {
        const auto apres = [&](double seconds) {
            return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(r.painted + seconds));
        };
        std::this_thread::sleep_until(apres(from));
        const double a = mainThreadCpuMs(pid);
        std::this_thread::sleep_until(apres(to));
        const double b = mainThreadCpuMs(pid);
        if (a >= 0 && b >= 0)
            cost = (b - a) / ((to - from) * 10.0);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return cost;
}

// Starts the program, which ends itself 1.5 s after its window shows.
long idlePeakRssKb(const Server &s, const Program &p)
{
    const pid_t pid = launch(s, p, "1500");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", p.path.c_str(), status);
    return usage.ru_maxrss;
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15;
    Server server;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            server.display = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (server.display.empty()) {
        const auto display = startXvfb(server.xvfb);
        if (!display) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        server.display = *display;
    }
    const auto stopServer = [&] {
        if (server.c)
            xcb_disconnect(server.c);
        if (server.xvfb > 0) {
            kill(server.xvfb, SIGTERM);
            waitpid(server.xvfb, nullptr, 0);
        }
    };
    if (!connectServer(server)) {
        std::fprintf(stderr, "cannot watch the X server %s\n", server.display.c_str());
        stopServer();
        return 1;
    }

    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    Program ours{folder + "/ambrelo", {}};
    Program bare{folder + "/bench_bare_window", {}};
    // The first runs fill the folders and the system's file cache.
    timeFirstPaint(server, ours);
    timeFirstPaint(server, bare);
    std::vector<double> pOurs, pBare, mapOurs, mapBare;
    std::vector<long> mOurs, mBare;
    bool failed = false;
    for (int i = 0; i < runs; ++i) {
        const Run a = timeFirstPaint(server, ours);
        const Run b = timeFirstPaint(server, bare);
        failed = failed || !a.ok || !b.ok;
        pOurs.push_back(a.painted);
        mapOurs.push_back(a.mapped);
        pBare.push_back(b.painted);
        mapBare.push_back(b.mapped);
    }
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        mOurs.push_back(idlePeakRssKb(server, ours));
        mBare.push_back(idlePeakRssKb(server, bare));
    }
    std::vector<double> premierTour, ensuite, bareIdle;
    for (int i = 0; i < 3; ++i) {
        premierTour.push_back(idleCpuMsPer100ms(server, ours, 0.3, 3.0));
        ensuite.push_back(idleCpuMsPer100ms(server, ours, 4.0, 7.0));
        bareIdle.push_back(idleCpuMsPer100ms(server, bare, 0.3, 3.0));
    }
    stopServer();
    if (failed)
        return 1;
    const double po = median(pOurs), pb = median(pBare);
    const long mo = median(mOurs), mb = median(mBare);
    std::printf("X server %s, %d alternated runs each, medians\n", server.display.c_str(), runs);
    std::printf("window mapped      ambrelo %7.1f ms   bare Qt window %7.1f ms   ratio %.2f\n",
                median(mapOurs) * 1000, median(mapBare) * 1000, median(mapOurs) / median(mapBare));
    std::printf("first full paint   ambrelo %7.1f ms   bare Qt window %7.1f ms   ratio %.2f (goal <= 1.10)\n",
                po * 1000, pb * 1000, po / pb);
    std::printf("idle memory        ambrelo %7.1f MB   bare Qt window %7.1f MB   ratio %.2f (goal <= 1.50)\n",
                mo / 1024.0, mb / 1024.0, double(mo) / double(mb));
    std::printf("idle CPU per 100 ms (main thread, 3 runs): ambrelo %.3f ms in the animation's first round, "
                "%.3f ms after it; bare Qt window %.3f ms\n",
                median(premierTour), median(ensuite), median(bareIdle));
    return 0;
}
