// Reads the tags and playing time of the same folder of 2,000 MP3 files with
// our reader (clsMP3) and with TagLib, and prints both rates in files per
// second. The files are generated into a temporary folder at start and removed
// at the end; run it twice for a warm-cache figure.
//
//   bench_mp3_tags [--benchmark_min_time=2] [other Google Benchmark options]

#include "discinfo/clsMP3.h"

#include <benchmark/benchmark.h>

#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFileCount = 2000;

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
    return b;
}

QByteArray textFrame(const char *id, const QByteArray &text)
{
    const QByteArray payload = QByteArray(1, '\0') + text;
    return QByteArray(id, 4) + bigEndian32(quint32(payload.size())) + QByteArray(2, '\0') + payload;
}

// One file of the folder: an ID3v2.3 tag with the usual frames and padding,
// about 1.5 seconds of MPEG-1 Layer III audio at 128 kbit/s (every fourth file
// with a Xing header), and an ID3v1 block.
QByteArray makeFile(int index)
{
    const QByteArray number = QByteArray::number(index);
    QByteArray frames = textFrame("TIT2", "Track title number " + number) + textFrame("TPE1", "Benchmark Artist")
                      + textFrame("TALB", "Generated Album " + QByteArray::number(index / 12))
                      + textFrame("TYER", "2024") + textFrame("TCON", "(17)")
                      + textFrame("TRCK", QByteArray::number(index % 12 + 1) + "/12");
    frames += QByteArray(1024, '\0'); // padding, as taggers leave it
    const quint32 size = quint32(frames.size());
    QByteArray file = QByteArray("ID3\x03\0\0", 6);
    file += char((size >> 21) & 0x7F), file += char((size >> 14) & 0x7F), file += char((size >> 7) & 0x7F),
        file += char(size & 0x7F);
    file += frames;

    const int frameCount = 60;
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF), frame[1] = char(0xFB), frame[2] = char(0x90), frame[3] = char(0x64);
    QByteArray audio = frame.repeated(frameCount);
    if (index % 4 == 0) {
        audio.replace(36, 4, "Xing");
        audio.replace(40, 4, bigEndian32(0x0F));
        audio.replace(44, 4, bigEndian32(frameCount));
        audio.replace(48, 4, bigEndian32(quint32(audio.size())));
    }
    file += audio;

    QByteArray v1 = QByteArray("TAG") + QByteArray("Track title number " + number).leftJustified(30, '\0')
                  + QByteArray("Benchmark Artist").leftJustified(30, '\0') + QByteArray("Generated Album").leftJustified(30, '\0')
                  + "2024" + QByteArray(30, '\0') + char(17);
    return file + v1;
}

std::vector<std::string> g_paths;

void BM_Ours_TagsAndDuration(benchmark::State &state)
{
    std::vector<QString> paths;
    for (const std::string &p : g_paths)
        paths.push_back(QString::fromStdString(p));
    discinfo::clsMP3 mp3;
    for (auto _ : state) {
        for (const QString &path : paths) {
            mp3.ReadMP3(path);
            benchmark::DoNotOptimize(mp3.Songname.size() + mp3.Artist.size() + mp3.Album.size() + mp3.Year.size()
                                     + mp3.Genre.size() + mp3.Track.size() + mp3.Duration.size());
        }
    }
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(paths.size()), benchmark::Counter::kIsRate);
}

void BM_TagLib_TagsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        for (const std::string &path : g_paths) {
            TagLib::MPEG::File file(path.c_str(), false);
            const TagLib::Tag *tag = file.tag();
            benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->album().size() + tag->year()
                                     + tag->genre().size() + tag->track());
        }
    }
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(g_paths.size()), benchmark::Counter::kIsRate);
}

void BM_TagLib_TagsAndDuration(benchmark::State &state)
{
    for (auto _ : state) {
        for (const std::string &path : g_paths) {
            TagLib::MPEG::File file(path.c_str(), true, TagLib::AudioProperties::Average);
            const TagLib::Tag *tag = file.tag();
            const TagLib::AudioProperties *properties = file.audioProperties();
            benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->album().size() + tag->year()
                                     + tag->genre().size() + tag->track() + (properties ? properties->lengthInSeconds() : 0));
        }
    }
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(g_paths.size()), benchmark::Counter::kIsRate);
}

// Prints the usual table, then the rates side by side.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    SideBySideReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto counter = run.counters.find("files/s");
            if (counter != run.counters.end() && run.run_type == Run::RT_Iteration)
                m_rates[run.benchmark_name()] = counter->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto rate = [this](const char *name) {
            for (const auto &[key, value] : m_rates)
                if (key.find(name) != std::string::npos)
                    return value;
            return 0.0;
        };
        std::printf("\nFiles per second, %d generated MP3 files:\n", kFileCount);
        std::printf("  %-28s %12s %12s\n", "", "ours", "TagLib");
        std::printf("  %-28s %12s %12.0f\n", "tags only", "-", rate("TagLib_TagsOnly"));
        std::printf("  %-28s %12.0f %12.0f\n", "tags and duration", rate("Ours_TagsAndDuration"),
                    rate("TagLib_TagsAndDuration"));
    }

private:
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    for (int i = 0; i < kFileCount; ++i) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("track%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeFile(i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        g_paths.push_back(path.toStdString());
    }

    // Both readers must see the same values, or the comparison means nothing.
    discinfo::clsMP3 mp3;
    mp3.ReadMP3(QString::fromStdString(g_paths[5]));
    TagLib::MPEG::File check(g_paths[5].c_str(), true);
    const bool same = mp3.Songname.toStdString() == check.tag()->title().to8Bit(true)
                   && mp3.Genre.toStdString() == check.tag()->genre().to8Bit(true)
                   && mp3.Duration == QStringLiteral("00:01") && check.audioProperties()->lengthInSeconds() == 1;
    if (!same) {
        std::fprintf(stderr, "readers disagree: %s / %s, %s / %s, %s / %d s\n", qPrintable(mp3.Songname),
                     check.tag()->title().toCString(true), qPrintable(mp3.Genre), check.tag()->genre().toCString(true),
                     qPrintable(mp3.Duration), check.audioProperties()->lengthInSeconds());
        return 1;
    }

    benchmark::RegisterBenchmark("Ours_TagsAndDuration", BM_Ours_TagsAndDuration)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("TagLib_TagsOnly", BM_TagLib_TagsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("TagLib_TagsAndDuration", BM_TagLib_TagsAndDuration)->Unit(benchmark::kMillisecond)->UseRealTime();
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
