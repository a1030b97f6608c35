#include "TestSupport.h"

#include "Mp3Builder.h"
#include "discinfo/ByteSource.h"
#include "discinfo/clsMP3.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

using namespace discinfo;
using namespace mp3builder;

// The search for the first MPEG-1 Layer III frame reads the audio in blocks.
// Which header it takes must not depend on where the blocks begin and end, and
// a file without such a frame must cost one pass over its bytes.

namespace {

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417-byte frames.
const QByteArray kLayer3Header = QByteArray::fromHex("FFFB9064");

// 480,000 bytes: thirty seconds at 128 kbit/s, counting every byte of the audio.
constexpr qint64 kAudioSize = 480000;

// mpeg-1 frames from offset on, after the given bytes cut or padded to offset.
QByteArray framesFrom(qint64 offset, const QByteArray &before)
{
    return before.left(offset).leftJustified(offset, '\x11') + repeatedFrames(kLayer3Header, 417, kAudioSize - offset);
}

// A source in memory that keeps a list of its reads and holds nothing in
// memory for its readers, so that every byte they use is a read.
class ReadRecordingSource final : public ByteSource {
public:
    explicit ReadRecordingSource(const QByteArray &bytes) : m_bytes(bytes), m_memory(m_bytes) { m_size = bytes.size(); }
    qint64 read(qint64 offset, char *destination, qint64 length) override
    {
        const qint64 got = m_memory.read(offset, destination, length);
        if (got > 0)
            reads.push_back({offset, got});
        return got;
    }
    std::vector<std::pair<qint64, qint64>> reads; // offset, length

private:
    QByteArray m_bytes;
    MemoryByteSource m_memory;
};

QString writeTemporaryFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("search.mp3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

class tst_Mp3FrameSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstFrame_data();
    void firstFrame();
    void readsOnce_data();
    void readsOnce();
};

void tst_Mp3FrameSearch::firstFrame_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("offset"); // of the frame taken, -1 for none
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<QString>("duration");

    // Audio of other kinds: no frame, no rate, no duration.
    QTest::newRow("mpeg-2 only") << mpeg2Audio(300000) << qint64(-1) << "" << "";
    QTest::newRow("mpeg-2 holding mpeg-1 header bytes") << mpeg2Audio(300000, true) << qint64(-1) << "" << "";
    QTest::newRow("mpeg-2 ending with an mpeg-1 header")
        << mpeg2Audio(200000) + kLayer3Header + QByteArray(100, '\x11') << qint64(-1) << "" << "";
    QTest::newRow("frame-like bytes") << kLayer3Header.repeated(75000) << qint64(-1) << "" << "";

    // Headers of other versions and layers, and sync pairs that are no
    // header, before the first MPEG-1 Layer III frame.
    QTest::newRow("mpeg-2, then mpeg-1") << framesFrom(100000, mpeg2Audio(100000)) << qint64(100000) << "128" << "00:30";
    QTest::newRow("layer II, then layer III")
        << framesFrom(41700, repeatedFrames(QByteArray::fromHex("FFFD9064"), 417, 41700)) << qint64(41700) << "128" << "00:30";
    const QByteArray notHeaders = QByteArray::fromHex("FFE21111FFFAF011FFFB9C11FFFB0011"); // FF E2; bit-rate 15; sample rate 3; free format
    QTest::newRow("sync pairs that are no header, then mpeg-1")
        << framesFrom(70001, notHeaders.repeated(70001 / 16 + 1)) << qint64(70001) << "128" << "00:30";
    QTest::newRow("header followed by layer II, then layer III")
        << framesFrom(41700, kLayer3Header + repeatedFrames(QByteArray::fromHex("FFFD9064"), 417, 41700).mid(4))
        << qint64(41700) << "128" << "00:30";
    QTest::newRow("mpeg-2, then one mpeg-1 frame that ends the file")
        << mpeg2Audio(199583) + repeatedFrames(kLayer3Header, 417, 417) << qint64(199583) << "128" << "00:12";
    // 320 kbit/s at 32 kHz: 1440-byte frames, long enough to end the audio
    // well before the end of the file.
    QTest::newRow("mpeg-2, then one long frame before the ID3v1 block")
        << mpeg2Audio(10000) + repeatedFrames(QByteArray::fromHex("FFFBE844"), 1440, 1440) + id3v1("t", "a", "b", "1999", "", 1)
        << qint64(10000) << "320" << "00:00";

    // Frames that begin on either side of the edges of the search's blocks
    // (after its first 4 KiB, then every 64 KiB) and of the bytes it keeps
    // for the look at the next header.
    for (const qint64 offset : {qint64(0), qint64(2650), qint64(2651), qint64(4095), qint64(4096), qint64(65536 + 4096 - 1446),
                                qint64(65536 + 4096 - 419), qint64(65536 + 4096 - 1), qint64(65536 + 4096),
                                qint64(2 * 65536 + 4096 - 2)})
        QTest::addRow("mpeg-1 from %lld", static_cast<long long>(offset))
            << framesFrom(offset, mpeg2Audio(offset)) << offset << "128" << "00:30";

    // The search starts after the ID3v2 tag, whose picture is full of sync
    // pairs, and stops before the ID3v1 block; the duration leaves both out.
    const QByteArray tagged = tag(3, frame23("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + kLayer3Header.repeated(20000)));
    QTest::newRow("after an ID3v2 tag") << tagged + repeatedFrames(kLayer3Header, 417, 400000) + id3v1("t", "a", "b", "1999", "", 1)
                                        << qint64(tagged.size()) << "128" << "00:25";
    QTest::newRow("one frame, then the ID3v1 block")
        << repeatedFrames(kLayer3Header, 417, 417) + id3v1("t", "a", "b", "1999", "", 1) << qint64(0) << "128" << "00:00";
}

void tst_Mp3FrameSearch::firstFrame()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, offset);
    QFETCH(QString, bitRate);
    QFETCH(QString, duration);

    // Small blocks put every header, and every next header, across an edge.
    for (const qint64 block : {qint64(7), qint64(64), qint64(417), qint64(1446), qint64(4096), clsMP3::kFrameSearchBlock}) {
        MemoryByteSource memory(file);
        const qint64 found = clsMP3::firstFrameOffset(memory, block);
        QVERIFY2(found == offset, qPrintable(QStringLiteral("blocks of %1: frame at %2").arg(block).arg(found)));
    }

    QTemporaryDir dir;
    const QString path = writeTemporaryFile(dir, file);
    QVERIFY(!path.isEmpty());
    FileByteSource onDisk(path);
    QCOMPARE(clsMP3::firstFrameOffset(onDisk), offset);

    clsMP3 fromFile, fromMemory;
    fromFile.ReadMP3(path);
    fromMemory.ReadMP3FromMemory(file);
    for (const clsMP3 *reader : {&fromFile, &fromMemory}) {
        QCOMPARE(reader->MpegVersion, offset < 0 ? QString() : QStringLiteral("1"));
        QCOMPARE(reader->MpegLayer, offset < 0 ? QString() : QStringLiteral("3"));
        QCOMPARE(reader->BitRate, bitRate);
        QCOMPARE(reader->Duration, duration);
    }
}

void tst_Mp3FrameSearch::readsOnce_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("offset");
    QTest::newRow("mpeg-2 holding mpeg-1 header bytes") << mpeg2Audio(1000000, true) << qint64(-1);
    QTest::newRow("frame-like bytes") << kLayer3Header.repeated(250000) << qint64(-1);
    QTest::newRow("frames after 300,000 bytes") << mpeg2Audio(300000) + repeatedFrames(kLayer3Header, 417, 1700000)
                                                << qint64(300000);
}

void tst_Mp3FrameSearch::readsOnce()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, offset);
    ReadRecordingSource source(file);
    QCOMPARE(clsMP3::firstFrameOffset(source), offset);

    // Apart from the looks at the tags (the first 10 bytes, the last 128),
    // the reads follow one another through the file and read no byte twice,
    // however many candidate headers the bytes hold.
    const qint64 size = file.size();
    const qint64 tagLooksEnd = size - 128;
    std::vector<int> times(size_t(size), 0);
    qint64 lastEnd = 0;
    qint64 furthest = 0;
    for (const auto &[start, length] : source.reads) {
        for (qint64 i = start; i < start + length; ++i)
            ++times[size_t(i)];
        if ((start == 0 && length == 10) || start >= tagLooksEnd)
            continue;
        QVERIFY2(start >= lastEnd, qPrintable(QStringLiteral("read at %1 after one up to %2").arg(start).arg(lastEnd)));
        lastEnd = start + length;
        furthest = qMax(furthest, lastEnd);
    }
    const auto twice = std::find_if(times.begin() + 10, times.begin() + tagLooksEnd, [](int n) { return n > 1; });
    QVERIFY2(twice == times.begin() + tagLooksEnd, qPrintable(QStringLiteral("byte %1 read twice").arg(twice - times.begin())));

    if (offset < 0) {
        // Without a frame every byte is looked at.
        const auto never = std::find(times.begin(), times.end(), 0);
        QVERIFY2(never == times.end(), qPrintable(QStringLiteral("byte %1 never read").arg(never - times.begin())));
    } else {
        // Once the frame is found, reading stops: at most the block that
        // holds it and its next header was read past it.
        QVERIFY2(furthest <= offset + 2 * clsMP3::kFrameSearchBlock, qPrintable(QString::number(furthest)));
    }
}

AMBRELO_TEST_CLASS(tst_Mp3FrameSearch)
#include "tst_Mp3FrameSearch.moc"
