// Start-up of ambrelo beside a bare Qt window (bench_bare_window), run as
// real processes, alternated. Each program keeps its program and settings
// folders from one untimed first run, so the timed runs are ordinary starts
// (the first start's copying of shipped files is not what a user waits for
// each day):
//  - time to the first window: from the start of the process to its end,
//    asked for as soon as the window is shown (AMBRELO_BENCH_QUIT_AFTER_SHOW_MS=0);
//  - memory once idle: the peak resident size of a process left 1.5 s after
//    its first window (AMBRELO_BENCH_QUIT_AFTER_SHOW_MS=1500).
// Prints the medians and their ratios. Goals: time <= 1.1x, memory <= 1.5x.
//
//   bench_startup [runs]     (default 15; QT_QPA_PLATFORM as set, offscreen when unset)

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
};

Run runOnce(const std::string &program, const QTemporaryDir &folders, const std::string &quitAfterMs)
{
    const std::string home = QDir(folders.path()).filePath(QStringLiteral("home")).toStdString();
    const std::string config = QDir(folders.path()).filePath(QStringLiteral("config")).toStdString();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("AMBRELO_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("AMBRELO_BENCH_QUIT_AFTER_SHOW_MS", quitAfterMs.c_str(), 1);
        if (!getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", program.c_str(), status);
    return r;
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string ours = folder + "/ambrelo";
    const std::string bare = folder + "/bench_bare_window";

    // The first runs fill the folders and the system's file cache.
    const QTemporaryDir oursFolders, bareFolders;
    runOnce(ours, oursFolders, "0");
    runOnce(bare, bareFolders, "0");
    std::vector<double> tOurs, tBare;
    std::vector<long> mOurs, mBare;
    for (int i = 0; i < runs; ++i) {
        tOurs.push_back(runOnce(ours, oursFolders, "0").seconds);
        tBare.push_back(runOnce(bare, bareFolders, "0").seconds);
    }
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        mOurs.push_back(runOnce(ours, oursFolders, "1500").maxRssKb);
        mBare.push_back(runOnce(bare, bareFolders, "1500").maxRssKb);
    }
    const double to = median(tOurs), tb = median(tBare);
    const long mo = median(mOurs), mb = median(mBare);
    std::printf("first window   ambrelo %7.1f ms   bare Qt window %7.1f ms   ratio %.2f (goal <= 1.10)\n",
                to * 1000, tb * 1000, to / tb);
    std::printf("idle memory    ambrelo %7.1f MB   bare Qt window %7.1f MB   ratio %.2f (goal <= 1.50)\n",
                mo / 1024.0, mb / 1024.0, double(mo) / double(mb));
    return 0;
}
