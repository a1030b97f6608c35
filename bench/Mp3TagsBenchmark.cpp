// Reads the tags and playing time of a varied set of generated MP3 files with
// our reader (clsMP3), beside two references: the raw-read limit, a plain
// read of the byte ranges any reader of these values must read, and TagLib.
// Prints, per kind of file and for the whole set, the median time per file of
// each and how close ours comes to the limit.
//
// The raw-read limit opens the file, asks its size (the ID3v1 block is found
// from the end), reads each range with pread in blocks of 64 KiB (as a plain
// sequential reader would) and closes it. The ranges are known from the way
// the files were made: the ID3v2 header, the frames the tag walk must see
// (a picture's header, not its data), the bytes from the audio start to the
// first MPEG-1 Layer III frame with its Xing bytes and the next frame's
// header (the whole audio when there is no such frame), and the last 128
// bytes. Ranges less than 4 KiB apart are read as one, which is cheaper than
// a read more.
//
// The set: MPEG-1 CBR and VBR (Xing) files with ID3v2.3 and ID3v1 tags, MPEG-2
// files (which hold no MPEG-1 frame, so the whole audio is searched), files
// whose ID3v2 tag holds a cover picture, files with an ID3v1 block only and
// files with no tag. One more case, a 100 MB file of frame-like bytes (MPEG-1
// headers every four bytes, none followed by a second frame), is generated at
// its first use; TagLib reads it only when asked (--taglib_frame_like): it
// takes minutes. Everything is written into a temporary folder and removed at
// the end; the files are read from the page cache (run twice for a warm-cache
// figure). Each figure is the median of its repetitions.
//
//   bench_mp3_tags [--taglib_frame_like] [--benchmark_filter=Ours]
//                  [--benchmark_repetitions=N] [--benchmark_min_time=S]
//                  [other Google Benchmark options]

#include "MedianOfRepetitions.h"

#include "discinfo/clsMP3.h"

#include <benchmark/benchmark.h>

#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Repetitions of each case, run in random order among those of the other
// cases, so that a slow spell of the machine does not fall on one reader only.
constexpr int kRepetitions = 9;
constexpr double kMinTime = 0.1; // seconds per repetition: the default run stays well under a minute
constexpr qint64 kReadBlock = 64 * 1024;
constexpr qint64 kMergeGap = 4096;
constexpr qint64 kFrameLikeSize = 100LL * 1000 * 1000;

using Range = std::pair<qint64, qint64>; // offset, length

// A generated file: its bytes and the ranges a reader must read.
struct MadeFile {
    QByteArray bytes;
    std::vector<Range> needed;
};

struct OnDisk {
    std::string path;
    std::vector<Range> ranges; // sorted, merged
};

struct Kind {
    const char *name;
    int count;
    std::vector<OnDisk> files;
};

std::vector<Kind> g_kinds;
std::vector<OnDisk> g_all;
QString g_folder;

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
    return b;
}

QByteArray syncSafe(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char((v >> 21) & 0x7F), b[1] = char((v >> 14) & 0x7F), b[2] = char((v >> 7) & 0x7F), b[3] = char(v & 0x7F);
    return b;
}

QByteArray frame23(const char *id, const QByteArray &payload)
{
    return QByteArray(id, 4) + bigEndian32(quint32(payload.size())) + QByteArray(2, '\0') + payload;
}

QByteArray textFrame(const char *id, const QByteArray &text)
{
    return frame23(id, QByteArray(1, '\0') + text);
}

// A small deterministic generator, so that every run reads the same bytes.
struct Noise {
    quint32 state;
    quint8 next()
    {
        state = state * 1664525u + 1013904223u;
        return quint8(state >> 24);
    }
    // Bytes in which 0xFF is never followed by 0xFA or 0xFB: no MPEG-1 Layer III
    // header can begin inside them.
    QByteArray bytes(qsizetype n)
    {
        QByteArray out(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i) {
            quint8 b = next();
            if (i > 0 && quint8(out[i - 1]) == 0xFF && (b & 0xFE) == 0xFA)
                b ^= 0x10;
            out[i] = char(b);
        }
        return out;
    }
};

// An ID3v2.3 tag with the usual text frames, an optional picture and padding.
// Adds the ranges its walk must read: the header and text frames, the
// picture's frame header, and the first bytes of the padding.
QByteArray id3v2Tag(int index, const QByteArray &picture, std::vector<Range> &needed)
{
    const QByteArray number = QByteArray::number(index);
    QByteArray frames = textFrame("TIT2", "Track title number " + number) + textFrame("TPE1", "Benchmark Artist")
                      + textFrame("TALB", "Generated Album " + QByteArray::number(index / 12))
                      + textFrame("TYER", "2024") + textFrame("TCON", "(17)")
                      + textFrame("TRCK", QByteArray::number(index % 12 + 1) + "/12");
    // The header and the text frames, then the next ten bytes: the picture's
    // frame header, or the padding that ends the walk.
    needed.push_back({0, 10 + frames.size() + 10});
    if (!picture.isEmpty()) {
        frames += frame23("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + picture);
        needed.push_back({10 + frames.size(), 10}); // the padding after the picture
    }
    frames += QByteArray(1024, '\0'); // padding, as taggers leave it
    return QByteArray("ID3\x03\0\0", 6) + syncSafe(quint32(frames.size())) + frames;
}

QByteArray id3v1Block(int index)
{
    return QByteArray("TAG") + QByteArray("Track title number " + QByteArray::number(index)).leftJustified(30, '\0')
         + QByteArray("Benchmark Artist").leftJustified(30, '\0') + QByteArray("Generated Album").leftJustified(30, '\0')
         + "2024" + QByteArray(30, '\0') + char(17);
}

// About 1.5 seconds of MPEG-1 Layer III at 128 kbit/s, 44.1 kHz: 417-byte
// frames whose audio bytes are noise; the first holds a Xing header when
// asked. The search reads the first frame, its Xing bytes and the next header.
QByteArray mpeg1Audio(Noise &noise, bool xing, qint64 audioStart, std::vector<Range> &needed)
{
    const int frameCount = 60;
    QByteArray audio;
    for (int i = 0; i < frameCount; ++i)
        audio += QByteArray("\xFF\xFB\x90\x64", 4) + noise.bytes(413);
    if (xing) {
        audio.replace(36, 4, "Xing");
        audio.replace(40, 4, bigEndian32(0x0F));
        audio.replace(44, 4, bigEndian32(frameCount));
        audio.replace(48, 4, bigEndian32(quint32(audio.size())));
    }
    needed.push_back({audioStart, 48});
    needed.push_back({audioStart + 417, 4});
    return audio;
}

// About 1.4 MB of MPEG-2 Layer III, 22.05 kHz mono at 64 kbit/s (208-byte
// frames). Every 50th frame holds the bytes of an MPEG-1 Layer III header that
// no second frame follows, as real audio sometimes does. No MPEG-1 frame is
// found, so the whole audio is searched.
QByteArray mpeg2Audio(Noise &noise)
{
    QByteArray audio;
    for (int i = 0; i < 6900; ++i) {
        QByteArray frame = QByteArray("\xFF\xF3\x80\xC0", 4) + noise.bytes(204);
        if (i % 50 == 7)
            frame.replace(100, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        audio += frame;
    }
    return audio;
}

// A JPEG-like picture of about 60 KB whose data holds frame-header pairs.
QByteArray coverPicture(Noise &noise)
{
    QByteArray picture("\xFF\xD8\xFF\xE0", 4);
    while (picture.size() < 60000)
        picture += QByteArray("\xFF\xFB\x90\x64", 4) + noise.bytes(252);
    return picture + QByteArray("\xFF\xD9", 2);
}

MadeFile makeFile(const std::string &kind, int index)
{
    Noise noise{quint32(index * 7919 + 17)};
    MadeFile made;
    QByteArray file;
    const bool v2 = kind != "v1only" && kind != "notags";
    const bool v1 = kind != "notags";
    if (v2)
        file = id3v2Tag(index, kind == "cover" ? coverPicture(noise) : QByteArray(), made.needed);
    else
        made.needed.push_back({0, 10});
    if (kind == "mpeg2") {
        const qint64 audioStart = file.size();
        file += mpeg2Audio(noise);
        made.needed.push_back({audioStart, file.size() + (v1 ? 128 : 0) - audioStart});
    } else {
        file += mpeg1Audio(noise, kind == "vbr", file.size(), made.needed);
    }
    if (v1)
        file += id3v1Block(index);
    made.needed.push_back({file.size() - 128, 128});
    made.bytes = file;
    return made;
}

std::vector<Range> merged(std::vector<Range> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    std::vector<Range> out;
    for (const Range &r : ranges) {
        if (!out.empty() && r.first <= out.back().first + out.back().second + kMergeGap)
            out.back().second = std::max(out.back().second, r.first + r.second - out.back().first);
        else
            out.push_back(r);
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The 100 MB file of frame-like bytes, written at its first use.
const OnDisk &frameLikeFile()
{
    static OnDisk made;
    if (made.path.empty()) {
        const QString path = QDir(g_folder).filePath(QStringLiteral("frame-like.mp3"));
        QFile file(path);
        const QByteArray block = QByteArray("\xFF\xFB\x90\x64", 4).repeated(1 << 18); // 1 MiB
        bool written = file.open(QIODevice::WriteOnly);
        for (qint64 done = 0; written && done < kFrameLikeSize; done += block.size())
            written = file.write(block.left(qMin<qint64>(block.size(), kFrameLikeSize - done))) > 0;
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        file.close();
        made.path = path.toStdString();
        made.ranges = merged({{0, kFrameLikeSize}});
    }
    return made;
}

// Reads the ranges of one file as the raw-read limit does.
void readRanges(const OnDisk &file, char *buffer)
{
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    ::fstat(fd, &info);
    for (const auto &[offset, length] : file.ranges) {
        for (qint64 done = 0; done < length;) {
            const ssize_t got = ::pread(fd, buffer, size_t(qMin(kReadBlock, length - done)), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            benchmark::DoNotOptimize(buffer[0]);
            done += got;
        }
    }
    ::close(fd);
}

void setRate(benchmark::State &state, size_t files)
{
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * double(files), benchmark::Counter::kIsRate);
}

void runOurs(benchmark::State &state, const std::vector<OnDisk> &files)
{
    std::vector<QString> paths;
    for (const OnDisk &f : files)
        paths.push_back(QString::fromStdString(f.path));
    discinfo::clsMP3 mp3;
    for (auto _ : state) {
        for (const QString &path : paths) {
            mp3.ReadMP3(path);
            benchmark::DoNotOptimize(mp3.Songname.size() + mp3.Artist.size() + mp3.Album.size() + mp3.Year.size()
                                     + mp3.Genre.size() + mp3.Track.size() + mp3.Duration.size());
        }
    }
    setRate(state, paths.size());
}

void runLimit(benchmark::State &state, const std::vector<OnDisk> &files)
{
    std::unique_ptr<char[]> buffer(new char[kReadBlock]);
    for (auto _ : state)
        for (const OnDisk &f : files)
            readRanges(f, buffer.get());
    setRate(state, files.size());
}

void runTagLib(benchmark::State &state, const std::vector<OnDisk> &files, bool withDuration)
{
    for (auto _ : state) {
        for (const OnDisk &f : files) {
            TagLib::MPEG::File file(f.path.c_str(), withDuration, TagLib::AudioProperties::Average);
            const TagLib::Tag *tag = file.tag();
            const TagLib::AudioProperties *properties = withDuration ? file.audioProperties() : nullptr;
            benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->album().size() + tag->year()
                                     + tag->genre().size() + tag->track() + (properties ? properties->lengthInSeconds() : 0));
        }
    }
    setRate(state, files.size());
}

// Prints the usual table (medians of the repetitions), then the figures side
// by side.
class SideBySideReporter : public bench::MedianReporter {
public:
    void Finalize() override
    {
        MedianReporter::Finalize();
        std::printf("\nMicroseconds per file, median of the repetitions (limit: the raw-read limit):\n");
        std::printf("  %-24s %6s %12s %12s %12s %12s %12s\n", "", "files", "ours", "limit", "ours/limit",
                    "TagLib", "TagLib tags");
        auto row = [this](const std::string &name, size_t files) {
            const double ours = perFile(name, "Ours", files), limit = perFile(name, "Limit", files);
            const double taglib = perFile(name, "TagLib", files), tags = perFile(name, "TagLibTagsOnly", files);
            if (ours <= 0 && limit <= 0 && taglib <= 0)
                return;
            std::printf("  %-24s %6zu %12s %12s %12s %12s %12s\n", name.c_str(), files, text(ours).c_str(),
                        text(limit).c_str(), ours > 0 && limit > 0 ? ratio(limit / ours).c_str() : "-",
                        text(taglib).c_str(), text(tags).c_str());
        };
        for (const Kind &kind : g_kinds)
            row(kind.name, kind.files.size());
        row("varied set", g_all.size());
        row("frame-like 100 MB", 1);
        std::printf("  (ours/limit is the limit's time over ours: 1.00 means no time beyond the reads)\n");
    }

private:
    // Time per file in microseconds; the benchmark's unit is the millisecond.
    double perFile(const std::string &name, const char *reader, size_t files) const
    {
        return median(std::string(reader) + "/" + name) * 1000.0 / double(files);
    }
    static std::string text(double value)
    {
        char out[32];
        std::snprintf(out, sizeof out, value <= 0 ? "-" : value < 100 ? "%.2f" : "%.0f", value);
        return out;
    }
    static std::string ratio(double value)
    {
        char out[32];
        std::snprintf(out, sizeof out, "%.2f", value);
        return out;
    }
};

// Both readers must see the same values on every kind, or the comparison
// means nothing. MPEG-2 audio has no MPEG-1 Layer III frame: our reader leaves
// its duration empty, as it is meant to.
bool readersAgree()
{
    for (const Kind &kind : g_kinds) {
        const std::string &path = kind.files[5].path;
        discinfo::clsMP3 mp3;
        mp3.ReadMP3(QString::fromStdString(path));
        TagLib::MPEG::File check(path.c_str(), true);
        const bool mpeg2 = std::strcmp(kind.name, "mpeg2") == 0;
        const QString duration = mpeg2 ? QString() : QStringLiteral("00:01");
        const bool same = mp3.Songname.toStdString() == check.tag()->title().to8Bit(true)
                       && mp3.Genre.toStdString() == check.tag()->genre().to8Bit(true) && mp3.Duration == duration
                       && (mpeg2 || check.audioProperties()->lengthInSeconds() == 1);
        if (!same) {
            std::fprintf(stderr, "%s: readers disagree: %s / %s, %s / %s, %s / %d s\n", kind.name, qPrintable(mp3.Songname),
                         check.tag()->title().toCString(true), qPrintable(mp3.Genre), check.tag()->genre().toCString(true),
                         qPrintable(mp3.Duration), check.audioProperties() ? check.audioProperties()->lengthInSeconds() : -1);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bool taglibFrameLike = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--taglib_frame_like") == 0) {
            taglibFrameLike = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    // Repetitions, their time and their order are ours unless the command
    // line sets them.
    const bool ownMinTime = !bench::hasFlag(argc, argv, "--benchmark_min_time");
    bench::RepeatedArguments arguments(argc, argv, kRepetitions);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    if (benchmark::ReportUnrecognizedArguments(arguments.argc(), arguments.argv()))
        return 1;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_folder = folder.path();
    g_kinds = {{"cbr", 400, {}}, {"vbr", 200, {}}, {"mpeg2", 20, {}}, {"cover", 100, {}}, {"v1only", 150, {}}, {"notags", 150, {}}};
    int index = 0;
    for (Kind &kind : g_kinds) {
        for (int i = 0; i < kind.count; ++i, ++index) {
            const MadeFile made = makeFile(kind.name, index);
            const QString path = QDir(g_folder).filePath(QStringLiteral("%1-%2.mp3").arg(QLatin1String(kind.name)).arg(i, 4, 10, QLatin1Char('0')));
            if (!writeFile(path, made.bytes)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            kind.files.push_back({path.toStdString(), merged(made.needed)});
        }
    }
    // The varied set interleaves the kinds, as a folder of mixed files would.
    for (int i = 0;; ++i) {
        bool any = false;
        for (const Kind &kind : g_kinds)
            if (i < int(kind.files.size()))
                g_all.push_back(kind.files[i]), any = true;
        if (!any)
            break;
    }
    if (!readersAgree())
        return 1;

    auto add = [&](const std::string &name, auto run, double minTime) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name.c_str(), run);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (ownMinTime)
            b->MinTime(minTime);
    };
    for (const Kind &kind : g_kinds) {
        const std::vector<OnDisk> *files = &kind.files;
        add(std::string("Ours/") + kind.name, [files](benchmark::State &s) { runOurs(s, *files); }, kMinTime);
        add(std::string("Limit/") + kind.name, [files](benchmark::State &s) { runLimit(s, *files); }, kMinTime);
        add(std::string("TagLib/") + kind.name, [files](benchmark::State &s) { runTagLib(s, *files, true); }, kMinTime);
    }
    add("Ours/varied set", [](benchmark::State &s) { runOurs(s, g_all); }, kMinTime);
    add("Limit/varied set", [](benchmark::State &s) { runLimit(s, g_all); }, kMinTime);
    add("TagLib/varied set", [](benchmark::State &s) { runTagLib(s, g_all, true); }, kMinTime);
    add("TagLibTagsOnly/varied set", [](benchmark::State &s) { runTagLib(s, g_all, false); }, kMinTime);
    const auto frameLike = [] { return std::vector<OnDisk>{frameLikeFile()}; };
    add("Ours/frame-like 100 MB", [frameLike](benchmark::State &s) { runOurs(s, frameLike()); }, kMinTime);
    add("Limit/frame-like 100 MB", [frameLike](benchmark::State &s) { runLimit(s, frameLike()); }, kMinTime);
    if (taglibFrameLike)
        add("TagLib/frame-like 100 MB", [frameLike](benchmark::State &s) { runTagLib(s, frameLike(), true); }, kMinTime);

    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
