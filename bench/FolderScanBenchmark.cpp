// The MP3 folder scan (rows kept by a sink) over 2,000 generated MP3 files in
// nested folders, beside a TagLib walk reading the same files' titles and
// durations, in the same run. Prints the median of each over the repetitions,
// which alternate between the two, in files per second, and their ratio.
//
//   bench_folder_scan [--benchmark_repetitions=N (9)] [--benchmark_min_time=S]
//                     [other Google Benchmark options]

#include "MedianOfRepetitions.h"

#include "discinfo/Mp3FolderScan.h"

#include <benchmark/benchmark.h>

#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Used both to write the tree in main and to turn a median walk time into files per second in
// Finalize.
constexpr int kFileCount = 2000;
constexpr int kRepetitions = 9;
// Set by main after the files are written and before registration; both benchmarks walk it.
std::string g_root;

// An ID3v2.3 tag holding a title, then 80 frames of MPEG-1 Layer III at
// 128 kbit/s (about two seconds).
QByteArray makeFile(int index)
{
    // The leading zero byte is the text frame's encoding byte, ahead of the title's characters.
    const QByteArray title = QByteArray(1, '\0') + "Titre genere " + QByteArray::number(index);
    const quint32 n = quint32(title.size());
    // An ID3v2.3 frame size is a plain big-endian 32-bit count, followed by two flag bytes.
    QByteArray frame = QByteArray("TIT2") + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + QByteArray(2, '\0') + title;
    frame += QByteArray(512, '\0');
    const quint32 size = quint32(frame.size());
    // The tag size is syncsafe, seven bits a byte: index 5 gives a 15-byte title and a 537-byte
    // frame, written as 0, 0, 4, 25.
    QByteArray file = QByteArray("ID3\x03\0\0", 6) + char((size >> 21) & 0x7F) + char((size >> 14) & 0x7F)
                    + char((size >> 7) & 0x7F) + char(size & 0x7F) + frame;
    // Each frame is a 4-byte header followed by zero bytes, and the same frame is repeated 80
    // times.
    QByteArray audio(417, '\0');
    audio[0] = char(0xFF), audio[1] = char(0xFB), audio[2] = char(0x90), audio[3] = char(0x64);
    return file + audio.repeated(80);
}

// Keeps every row so that the scan's work is not thrown away; the first argument is ignored.
struct KeepRows : discinfo::ScanRowSink {
    std::vector<QString> titles, durations;
    void ajouterLigne(int, const QString &titre, const QString &duree) override
    {
        titles.push_back(titre);
        durations.push_back(duree);
    }
};

void BM_Scan(benchmark::State &state)
{
    const QString root = QString::fromStdString(g_root);
    size_t rows = 0;
    // A fresh scan and sink each iteration, so no state from an earlier walk carries over.
    for (auto _ : state) {
        discinfo::Mp3FolderScan scan;
        KeepRows sink;
        scan.ParcourirRepertoires(root, sink);
        rows = sink.titles.size();
        benchmark::DoNotOptimize(sink.titles.data());
    }
    // rows is the count from the last walk; kIsRate divides iterations × rows by the elapsed time,
    // giving files per second.
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(rows), benchmark::Counter::kIsRate);
}

void BM_TagLibWalk(benchmark::State &state)
{
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<std::string> titles;
        std::vector<int> seconds;
        // Takes only regular files with a .mp3 extension, at any depth, as the scan is expected
        // to.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(g_root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".mp3")
                continue;
            // The second argument asks TagLib to read audio properties as well, so the duration
            // costs the same as in our scan.
            TagLib::MPEG::File file(entry.path().c_str(), true, TagLib::AudioProperties::Average);
            titles.push_back(file.tag()->title().to8Bit(true));
            // A file without audio properties counts as 0 seconds instead of stopping the walk.
            seconds.push_back(file.audioProperties() ? file.audioProperties()->lengthInSeconds() : 0);
        }
        rows = titles.size();
        benchmark::DoNotOptimize(titles.data());
    }
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(rows), benchmark::Counter::kIsRate);
}

class SideBySide : public bench::MedianReporter {
public:
    void Finalize() override
    {
        MedianReporter::Finalize();
        // Milliseconds per walk of the whole tree.
        const double ours = median("FolderScan"), taglib = median("TagLibWalk");
        // Turns a median in milliseconds into files per second, for example 2,000 files in 250 ms
        // give 8,000; a benchmark that did not run shows 0.
        const auto rate = [](double ms) { return ms > 0 ? kFileCount * 1000.0 / ms : 0.0; };
        std::printf("\nMedian of %ld repetitions, %d files a walk:\n", repetitions("FolderScan"), kFileCount);
        std::printf("  %-24s %10s %12s\n", "", "ms", "files/s");
        std::printf("  %-24s %10.1f %12.0f\n", "folder scan (ours)", ours, rate(ours));
        std::printf("  %-24s %10.1f %12.0f\n", "TagLib walk", taglib, rate(taglib));
        // Printed only when both ran; below 1 means our scan took less time.
        if (ours > 0 && taglib > 0)
            std::printf("  %-24s %10.2f\n", "ours / TagLib (time)", ours / taglib);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The arguments are checked before any file is written, so an unknown flag exits at once.
    bench::RepeatedArguments arguments(argc, argv, kRepetitions);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    if (benchmark::ReportUnrecognizedArguments(arguments.argc(), arguments.argv()))
        return 1;
    // The folder and all 2,000 files are removed when it is destroyed at the end of main.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // 20 artists × 10 albums × 10 files.
    for (int i = 0; i < kFileCount; ++i) {
        // For example, i = 1234 gives "Artiste 12/Album 3/04.mp3".
        const QString dir = folder.filePath(QStringLiteral("Artiste %1/Album %2").arg(i / 100).arg((i / 10) % 10));
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/%1.mp3").arg(i % 10, 2, 10, QLatin1Char('0')));
        // Any file that cannot be opened or written ends the run with status 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(makeFile(i)) < 0)
            return 1;
    }
    g_root = folder.path().toStdString();
    // These names are the keys Finalize passes to median().
    benchmark::RegisterBenchmark("FolderScan", BM_Scan)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("TagLibWalk", BM_TagLibWalk)->Unit(benchmark::kMillisecond)->UseRealTime();
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
