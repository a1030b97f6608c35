/*
 * Runs the disc-info readers on fuzzed input. Every slot draws from a QRandomGenerator with a
 * fixed seed, so each run repeats the same cases. Inputs are copied into ExactBytes before a
 * reader sees them, and beyond the reader returning little is checked. The MP3 cases start from
 * fixture files and built tags that are cut and changed byte by byte. The drive case installs a
 * device opener whose every answer comes from RandomDevice.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "Mp3Builder.h"
#include "discinfo/CddbEntry.h"
#include "discinfo/DiscIdentifier.h"
#include "discinfo/cASPI.h"
#include "discinfo/cMCI.h"
#include "discinfo/cSPTI.h"
#include "discinfo/clsMP3.h"
#include "discinfo/mMisc.h"
#include "discinfo/mQueryFS.h"
#include "platform/OpticalDevice.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace discinfo;
using namespace mp3builder;

// Truncated, damaged and random input for the tag, header, TOC and CD-Text
// readers, the drive readers, the CDDB entry parser and the local database
// reader. Each input lives in an allocation of exactly its size, so that a
// read one byte too far is caught by AddressSanitizer in the sanitizer build.
// The readers must come back without crashing; the fields are not checked.

namespace {

// Holds a copy of the input in a heap array of exactly its length, so any read past the end falls
// outside the allocation.
class ExactBytes {
public:
    // An empty input still allocates one byte, so the pointer is never null while the view keeps
    // size 0.
    explicit ExactBytes(const QByteArray &bytes) : m_size(bytes.size()), m_data(new char[size_t(qMax<qsizetype>(m_size, 1))])
    {
        if (m_size > 0)
            std::memcpy(m_data.get(), bytes.constData(), size_t(m_size));
    }
    // The view borrows m_data and is valid only while this object lives; at the ParseCdText and
    // TocToFrameOffsets calls the temporary lasts to the end of the statement.
    QByteArrayView view() const { return QByteArrayView(m_data.get(), m_size); }

private:
    qsizetype m_size;
    std::unique_ptr<char[]> m_data;
};

void readMp3(const QByteArray &bytes)
{
    const ExactBytes exact(bytes);
    clsMP3 mp3;
    // The reader must report success even for cut or damaged bytes.
    QVERIFY(mp3.ReadMP3FromMemory(exact.view()));
}

QByteArray fuzzFixture(const QString &name)
{
    // A missing fixture gives an empty array, which the isEmpty check in truncatedFiles catches.
    QFile file(QStringLiteral(AMBRELO_TEST_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Small tags with every version and flag, the seeds of the mutations.
QList<QByteArray> seedFiles()
{
    const QByteArray audio = cbrAudio(2);
    const QByteArray v1 = id3v1("T", "A", "B", "2000", "C", 17);
    QList<QByteArray> seeds;
    for (const char *name : {"v1-only.mp3", "v23-latin1.mp3", "v23-utf16.mp3", "v24-utf8.mp3", "cover-art.mp3", "vbr.mp3"})
        seeds << fuzzFixture(QString::fromLatin1(name));
    // ID3v2.2 with a genre frame, v2.3 with an extended header (flag 0x40), v2.3 unsynchronised
    // (flag 0x80) and v2.4 with an extended header and a frame that carries its data length.
    seeds << tag(2, frame22("TT2", latin1("x")) + frame22("TCO", latin1("(17)"))) + audio + v1;
    seeds << tag(3, bigEndian32(6) + QByteArray(6, '\0') + frame23("TIT2", utf16(QStringLiteral("Zz"))), 0x40) + audio;
    seeds << tag(3, unsynchronise(frame23("TIT2", latin1("\xFF\xE0"))), 0x80) + audio + v1;
    seeds << tag(4, syncSafe(6) + QByteArray("\x01\0", 2) + frame24("TIT2", syncSafe(3) + latin1("ab"), 0x03), 0x40) + audio;
    return seeds;
}

} // namespace

class tst_ReaderFuzz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void truncatedFiles();
    void mutatedFiles();
    void randomFiles();
    void damagedFilesOnDisc();
    void tocAndCdText();
    void tocStrings();
    void cddbReplies();
    void driveAnswers();
    void rangeFiles();
};

void tst_ReaderFuzz::truncatedFiles()
{
    for (const QByteArray &seed : seedFiles()) {
        QVERIFY(!seed.isEmpty());
        // Every length through the tags and the first frame, then coarser steps.
        for (qsizetype length = 0; length <= seed.size(); length += (length < 1200 ? 1 : 97))
            readMp3(seed.left(length));
        // The end of the file cut away from the front.
        for (qsizetype cut = 1; cut < seed.size(); cut += 61)
            readMp3(seed.mid(cut));
    }
}

void tst_ReaderFuzz::mutatedFiles()
{
    // A fixed seed makes every failing round repeat.
    QRandomGenerator random(0xD15C);
    const QList<QByteArray> seeds = seedFiles();
    for (int round = 0; round < 6000; ++round) {
        QByteArray bytes = seeds[random.bounded(int(seeds.size()))];
        // Damage the part the readers look at most: the tag, the first frame, the end.
        const int changes = 1 + random.bounded(8);
        for (int c = 0; c < changes; ++c) {
            const qsizetype size = bytes.size();
            qsizetype at;
            switch (random.bounded(3)) {
            // Case 0 hits the first 600 bytes and case 1 the last 130, which hold a trailing
            // 128-byte block; the default hits anywhere.
            case 0: at = random.bounded(qMin<qsizetype>(size, 600)); break;
            case 1: at = size - 1 - random.bounded(qMin<qsizetype>(size, 130)); break;
            default: at = random.bounded(size); break;
            }
            // One write in four puts 0xFF, so that sync-like byte pairs appear.
            bytes[at] = char(random.bounded(4) == 0 ? 0xFF : random.bounded(256));
        }
        // One round in four also cuts the bytes to a random length from 0 to the full size.
        if (random.bounded(4) == 0)
            bytes.truncate(random.bounded(bytes.size() + 1));
        readMp3(bytes);
    }
}

void tst_ReaderFuzz::randomFiles()
{
    QRandomGenerator random(0xF00D);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = randomBytes(random, random.bounded(2000));
        if (round % 2 == 0 && bytes.size() >= 10) {
            // A plausible header with random flags and size, so the frame walk runs.
            bytes.replace(0, 3, "ID3");
            bytes[3] = char(2 + random.bounded(3));
            bytes[4] = 0;
        }
        if (round % 3 == 0 && bytes.size() >= 128)
            bytes.replace(bytes.size() - 128, 3, "TAG");
        readMp3(bytes);
    }
}

void tst_ReaderFuzz::damagedFilesOnDisc()
{
    // The same through real files: reads at and past the first block and the end.
    QTemporaryDir dir;
    QRandomGenerator random(42);
    const QByteArray cover = fuzzFixture(QStringLiteral("cover-art.mp3"));
    // Files larger than 4096 bytes let the random lengths fall on both sides of 4096.
    QVERIFY(cover.size() > 4096);
    const QString path = dir.filePath(QStringLiteral("damaged.mp3"));
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = cover.left(random.bounded(cover.size() + 1));
        if (round % 2 && !bytes.isEmpty())
            bytes[random.bounded(qMin<qsizetype>(bytes.size(), 5000))] = char(random.bounded(256));
        QFile file(path);
        // Truncate keeps a shorter round from leaving bytes of the one before it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        clsMP3 mp3;
        QVERIFY(mp3.ReadMP3(path));
    }
}

void tst_ReaderFuzz::tocAndCdText()
{
    QRandomGenerator random(7);
    for (int round = 0; round < 3000; ++round) {
        // The length can exceed kTocBufferSize by up to 19 bytes.
        const QByteArray toc = randomBytes(random, random.bounded(kTocBufferSize + 20));
        TocToFrameOffsets(ExactBytes(toc).view());

        QByteArray text = randomBytes(random, random.bounded(kCdTextBufferSize + 20));
        // Mostly valid sequence numbers and pack types, so that the loop goes on.
        for (int i = 0; 4 + 18 * i + 18 <= text.size(); ++i) {
            if (random.bounded(50) != 0)
                text[4 + 18 * i + 2] = char(i);
            if (random.bounded(3) != 0)
                text[4 + 18 * i] = char(0x80 + random.bounded(6));
            if (random.bounded(2) != 0)
                text[4 + 18 * i + 1] = char(random.bounded(100));
        }
        ParseCdText(ExactBytes(text).view());
    }
}

void tst_ReaderFuzz::tocStrings()
{
    QRandomGenerator random(11);
    // Digits, blanks, signs, points and letters, so number parsing meets both valid and broken
    // text.
    const QString alphabet = QStringLiteral("0123456789   -+.eE&Hx");
    for (int round = 0; round < 3000; ++round) {
        QString toc;
        const int length = random.bounded(400);
        for (int i = 0; i < length; ++i)
            toc += alphabet[random.bounded(int(alphabet.size()))];
        bool overflow = false;
        const QString id = CalMediaID(toc, &overflow);
        // The id is either empty or exactly eight characters.
        QVERIFY(id.isEmpty() || id.size() == 8);
        CalAlbumlength(toc);
        CalTracklength(toc);
    }
}

void tst_ReaderFuzz::cddbReplies()
{
    // Entries cut anywhere and damaged, decoded from bytes as a reply would be.
    QFile file(QStringLiteral(AMBRELO_TEST_DATA_DIR "/cddb/notes.xmcd"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A reply status line, the fixture entry and the closing ".\r\n" line.
    const QByteArray entry = "210 rock 15025603 entry follows\r\n" + file.readAll() + ".\r\n";
    // Inserted whole, these make lines that look like fields, line breaks and lone high bytes in
    // the middle of the text.
    const QByteArray keys[] = {"DTITLE=", "TTITLE0=", "TTITLE", "EXTT1=", "EXTD=", "# Revision:", "DYEAR=", "DGENRE=",
                               "\r\n", "\n", "\\n", " / ", "=", "\xC3", "\xE9"};
    QRandomGenerator random(0xCDDB);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = entry.left(random.bounded(entry.size() + 1));
        const int changes = random.bounded(6);
        for (int c = 0; c < changes && !bytes.isEmpty(); ++c) {
            const qsizetype at = random.bounded(bytes.size());
            if (random.bounded(2))
                bytes.insert(at, keys[random.bounded(int(std::size(keys)))]);
            else
                bytes[at] = char(random.bounded(256));
        }
        const ExactBytes exact(bytes);
        CddbEntryFields fields;
        ParseEntry(DecodeCddbText(exact.view()), fields);
        // A second parse sees at most the first three bytes.
        ParseEntry(DecodeCddbText(exact.view().first(qMin<qsizetype>(3, exact.view().size()))), fields);
    }
}

namespace {

// A drive whose every answer is random: lengths, headers, packs, residues.
class RandomDevice final : public testsupport::FailingOpticalDevice {
public:
    explicit RandomDevice(QRandomGenerator &random) : m_random(random) {}
    // The ioctl fails in one call of ten; the data length runs from 0 to the requested length, and
    // to at least 1.
    platform::optical::ScsiResult sendCommandIn(const platform::optical::ScsiCommand &cmd) override
    {
        platform::optical::ScsiResult r;
        r.ioctlOk = m_random.bounded(10) != 0;
        const int length = m_random.bounded(qMax(cmd.transferLength, 1) + 1);
        r.data = randomBytes(m_random, length);
        // When the CDB's byte 2 is 5, 19 packs in 20 get the layout tocAndCdText builds.
        if (cmd.cdb[2] == 5)
            for (int i = 0; 4 + 18 * i + 18 <= length; ++i)
                if (m_random.bounded(20) != 0) {
                    r.data[4 + 18 * i] = char(0x80 + m_random.bounded(6));
                    r.data[4 + 18 * i + 2] = char(i);
                }
        // transferred always matches the bytes returned.
        r.transferred = length;
        return r;
    }
    int readTocHeader(platform::optical::TocHeader &h) override
    {
        h.firstTrack = m_random.bounded(256);
        h.lastTrack = m_random.bounded(256);
        // First and last track are any values from 0 to 255, in either order; the call returns 5
        // in one call of eight, otherwise 0.
        return m_random.bounded(8) == 0 ? 5 : 0;
    }
    int readTocEntry(int, platform::optical::TocEntry &e) override
    {
        e.address = {m_random.bounded(256), m_random.bounded(256), m_random.bounded(256)};
        return m_random.bounded(50) == 0 ? 5 : 0;
    }

private:
    QRandomGenerator &m_random;
};

} // namespace

void tst_ReaderFuzz::driveAnswers()
{
    testsupport::TestEnvironment env;
    testsupport::SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"));
    // Lists the one simulated drive as a SCSI device.
    drives.setScsiDevices(QVector<platform::optical::ScsiDeviceEntry>{{0, 0, 0, 0, 5, QStringLiteral("/dev/sr0")}});
    QRandomGenerator random(0x5C51);
    // Each opened device draws from the same generator, so the answers differ from device to
    // device and from round to round.
    platform::optical::setDeviceOpener([&random](const QString &, int *) {
        return std::make_unique<RandomDevice>(random);
    });
    // Each round runs the three drive readers on "D:", each opening a fresh random device.
    for (int round = 0; round < 1500; ++round) {
        cSPTI spti;
        spti.InitMediaToc(QStringLiteral("D:"));
        cMCI mci;
        mci.InitMediaToc(QStringLiteral("D:"));
        cASPI aspi;
        aspi.InitMediaToc(QStringLiteral("D:"));
    }
}

void tst_ReaderFuzz::rangeFiles()
{
    // Range files of a local CDDB database, cut and damaged.
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("rock"))));
    // An entry with two DTITLE lines and empty fields; the sample holds two copies after a "#"
    // line.
    const QByteArray entry = "#FILENAME=7a123456\n# xmcd\n#\nDISCID=7a123456\nDTITLE=A / B\nDTITLE=C\n"
                             "TTITLE0=x\nEXTD=\nPLAYORDER=\n";
    const QByteArray sample = "#\n" + entry + entry;
    // The range file that the lookups below read for this id.
    const QString path = root.filePath(QStringLiteral("rock/60to7f"));
    QRandomGenerator random(0x10CA1);
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = sample.left(random.bounded(sample.size() + 1));
        for (int c = random.bounded(5); c > 0 && !bytes.isEmpty(); --c)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const QString id = QStringLiteral("7a123456");
        // Damage can leave found empty, and the two reads take it as it is.
        const QString found = mQueryFS::TrouverFichierEntree(root.path(), QStringLiteral("rock"), id);
        mQueryFS::LireEntreeLocale(root.path(), QStringLiteral("rock"), found, id, QStringLiteral("PLAYORDER="));
        mQueryFS::LireTitreEntree(root.path(), QStringLiteral("rock"), found, id, QStringLiteral("PLAYORDER="));
    }
}

AMBRELO_TEST_CLASS(tst_ReaderFuzz)
#include "tst_ReaderFuzz.moc"
