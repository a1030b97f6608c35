/*
 * Tests clsMP3, which reads ID3v1 and ID3v2 tags and the MPEG frame headers of a file or byte
 * array into public string fields and a VBR flag. Fixture files from the test data folder check
 * whole files and their durations against the mediainfo durations stored beside them. Most other
 * rows are built in memory with the Mp3Builder helpers and the frame generators below, which
 * repeat one header at a fixed frame length. The rows cover how v2 values override the v1 block,
 * text decoding and cleaning, frame-header checks against lures, duration arithmetic on large
 * files, fields cleared between reads, unreadable paths, the genre table and the binary-string
 * helpers.
 */
#include "TestSupport.h"

#include "Mp3Builder.h"
#include "discinfo/clsMP3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace discinfo;
using namespace mp3builder;

namespace {

QString dataPath(const QString &name)
{
    // AMBRELO_TEST_DATA_DIR is a string literal joined to the slash at compile time.
    return QStringLiteral(AMBRELO_TEST_DATA_DIR "/") + name;
}

QString dataText(const QString &name)
{
    QFile file(dataPath(name));
    // An unreadable file gives an empty string, which the fixtures test catches through its
    // non-empty title check.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Seconds of an "mm:ss" duration, -1 when it is not one.
int durationSeconds(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okMinutes = false, okSeconds = false;
    // Minutes need at least two digits and seconds exactly two: "04:10" gives 250 and "100:00"
    // gives 6000, while "4:10" and "04:1" give -1.
    if (parts.size() != 2 || parts[1].size() != 2 || parts[0].size() < 2)
        return -1;
    const int minutes = parts[0].toInt(&okMinutes);
    const int seconds = parts[1].toInt(&okSeconds);
    return okMinutes && okSeconds ? minutes * 60 + seconds : -1;
}

const QByteArray kOldBlock = id3v1("Old title", "Old artist", "Old album", "1990", "c", 20); // 20: Alternative

// A file of the given size whose only frame header is header, zeros elsewhere:
// no second frame follows, so the header is not taken for a frame.
QByteArray headerFile(qint64 size, const QByteArray &header)
{
    // Zeros fill everything after the header, so no second header follows at any frame length.
    QByteArray file(size, '\0');
    file.replace(0, header.size(), header);
    return file;
}

// A stream of the given size made of frames of frameLength bytes, each
// starting with header (zeros after it); the size may cut the last frame.
QByteArray frameFile(qint64 size, const QByteArray &header, int frameLength)
{
    QByteArray frame(frameLength, '\0');
    frame.replace(0, header.size(), header);
    // One frame more than size / frameLength covers the size, then truncate cuts the excess: size
    // 4180 with 418-byte frames builds 11 frames and keeps exactly 10.
    QByteArray file = frame.repeated(int(size / frameLength + 1));
    file.truncate(size);
    return file;
}

// A variable-bitrate file: 417-byte frames, the first with a Xing header
// giving the frame count.
QByteArray xingFile(qint64 size, quint32 frames, bool mono = false)
{
    // The two headers differ only in byte 3, which carries the channel mode.
    const QByteArray header = mono ? QByteArray("\xFF\xFB\x90\xC4", 4) : QByteArray("\xFF\xFB\x90\x64", 4);
    QByteArray file = frameFile(size, header, 417);
    // The Xing tag follows the side information: 4 header bytes plus 32 for stereo or 17 for mono
    // MPEG-1 Layer III.
    const int xing = mono ? 21 : 36;
    file.replace(xing, 4, "Xing");
    // Flags 0x0F, then the frame count in the next four bytes.
    file.replace(xing + 4, 4, bigEndian32(0x0F));
    file.replace(xing + 8, 4, bigEndian32(frames));
    return file;
}

} // namespace

class tst_clsMP3 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void fixtureDurationsAgreeWithMediainfo();
    void tags_data();
    void tags();
    void id3v1Cleaning();
    void mpegHeader_data();
    void mpegHeader();
    void longFiles_data();
    void longFiles();
    void fieldsResetBetweenFiles();
    void unreadableFiles();
    void genreNames_data();
    void genreNames();
    void binaryDigits();
    void falseFrameStart();
};

void tst_clsMP3::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<bool>("vbr");
    QTest::addColumn<QString>("mode");

    // v1 alone gives no track; like every constant-rate fixture it reads 32 kbit/s.
    QTest::newRow("v1 only") << "v1-only.mp3" << "Ballad of the Wind" << "The Testers" << "Fixtures Vol 1" << "1998"
                             << "Rock" << "" << "32" << false << "joint stereo";
    // The v2 tag's genre "(13)" wins over the v1 block's 2 (Country), and its
    // title over the v1 title.
    QTest::newRow("v2.3 latin-1") << "v23-latin1.mp3" << "Déjà vu à l'été" << "Zoé Müller" << "Chansons françaises"
                                  << "2001" << "Pop" << "07" << "32" << false << "joint stereo";
    // Long titles come from text files, so the expected value matches the fixture's bytes exactly.
    QTest::newRow("v2.3 utf-16") << "v23-utf16.mp3" << dataText("long-title-utf16.txt") << "Σtratos" << "Album ★ 2003"
                                 << "2003" << "Jazz" << "03/12" << "32" << false << "joint stereo";
    QTest::newRow("v2.4 utf-8") << "v24-utf8.mp3" << dataText("long-title-utf8.txt") << "Ēvelyn" << "Über Alles"
                                << "2015" << "Rock" << "01" << "32" << false << "joint stereo";
    QTest::newRow("cover art") << "cover-art.mp3" << "Cover Story" << "Picture Band" << "Sleeves" << "2010" << "Pop"
                               << "" << "32" << false << "joint stereo";
    QTest::newRow("cbr") << "cbr.mp3" << "Constant" << "Rate" << "" << "" << "" << "" << "32" << false << "joint stereo";
    // VBR fixtures report an average rate: 40 for stereo, 37 for mono.
    QTest::newRow("vbr") << "vbr.mp3" << "Variable" << "Rate" << "" << "" << "" << "" << "40" << true << "joint stereo";
    QTest::newRow("vbr mono") << "vbr-mono.mp3" << "Variable Mono" << "" << "" << "" << "" << "" << "37" << true
                              << "single channel";
}

void tst_clsMP3::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, album);
    QFETCH(QString, year);
    QFETCH(QString, genre);
    QFETCH(QString, track);
    QFETCH(QString, bitRate);
    QFETCH(bool, vbr);
    QFETCH(QString, mode);
    QVERIFY(!title.isEmpty());

    clsMP3 mp3;
    // ReadMP3 returns true even for unreadable paths (see unreadableFiles), so the field checks
    // below do the testing.
    QVERIFY(mp3.ReadMP3(dataPath(file)));
    QCOMPARE(mp3.Songname, title);
    QCOMPARE(mp3.Artist, artist);
    QCOMPARE(mp3.Album, album);
    QCOMPARE(mp3.Year, year);
    QCOMPARE(mp3.Genre, genre);
    QCOMPARE(mp3.Track, track);
    // Every fixture is MPEG-1 Layer III at 44.1 kHz.
    QCOMPARE(mp3.MpegVersion, QStringLiteral("1"));
    QCOMPARE(mp3.MpegLayer, QStringLiteral("3"));
    QCOMPARE(mp3.Frequency, QStringLiteral("44100"));
    QCOMPARE(mp3.BitRate, bitRate);
    QCOMPARE(mp3.VBR, vbr);
    QCOMPARE(mp3.Mode, mode);

    // Reading the same bytes from memory gives the same fields.
    QFile f(dataPath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    clsMP3 fromMemory;
    // The memory reader must give the same results as the file reader for the same bytes.
    fromMemory.ReadMP3FromMemory(f.readAll());
    QCOMPARE(fromMemory.Songname, mp3.Songname);
    QCOMPARE(fromMemory.Duration, mp3.Duration);
    QCOMPARE(fromMemory.Genre, mp3.Genre);
}

void tst_clsMP3::fixtureDurationsAgreeWithMediainfo()
{
    // durations-mediainfo.txt: file name and mediainfo's duration in ms, as
    // make_fixtures.sh wrote them.
    const QStringList lines = dataText(QStringLiteral("durations-mediainfo.txt")).split('\n', Qt::SkipEmptyParts);
    // One line for each of the eight fixture rows.
    QCOMPARE(lines.size(), 8);
    for (const QString &line : lines) {
        const QStringList parts = line.split(' ');
        QCOMPARE(parts.size(), 2);
        clsMP3 mp3;
        mp3.ReadMP3(dataPath(parts[0]));
        const int ours = durationSeconds(mp3.Duration);
        // Converts milliseconds to seconds: 250123 gives 250.123.
        const double reference = parts[1].toDouble() / 1000.0;
        // Our duration is in whole seconds, hence one second of slack; a duration that isn't
        // "mm:ss" gives -1 and fails.
        QVERIFY2(ours >= 0 && qAbs(ours - reference) <= 1.0,
                 qPrintable(QStringLiteral("%1: %2 against %3 s").arg(parts[0], mp3.Duration).arg(reference)));
    }
}

void tst_clsMP3::tags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("track");

    const QByteArray audio = cbrAudio();
    const QByteArray v1 = kOldBlock;
    // Tag, then audio, then the v1 block: each v2.3 row shows which v1 values its frames replace.
    auto v23 = [&](const QByteArray &frames) { return tag(3, frames, 0, 64) + audio + v1; };

    // Alone, the v1 genre 20 is named Alternative, and there is no track.
    QTest::newRow("v1 only") << audio + v1 << "Old title" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // v2.3 frames replace title, year and track; artist and album stay from v1.
    QTest::newRow("v2.3 wins")
        << v23(frame23("TIT2", latin1("New title")) + frame23("TRCK", latin1("5/9")) + frame23("TYER", latin1("2002")))
        << "New title" << "Old artist" << "Old album" << "2002" << "Alternative" << "5/9";
    // An empty v2 text doesn't overwrite a v1 value.
    QTest::newRow("empty v2 album keeps v1")
        << v23(frame23("TALB", latin1(""))) << "Old title" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // "(17)" and "17" both give Rock; text after "(n)" wins over the number; plain text stands;
    // "(RX)" and an empty frame give no genre; an unclosed "(17" is kept as written.
    QTest::newRow("genre (n) alone") << v23(frame23("TCON", latin1("(17)"))) << "Old title" << "Old artist" << "Old album" << "1990" << "Rock" << "";
    QTest::newRow("genre (n) and text") << v23(frame23("TCON", latin1("(17)Blues"))) << "Old title" << "Old artist" << "Old album" << "1990" << "Blues" << "";
    QTest::newRow("genre number") << v23(frame23("TCON", latin1("17"))) << "Old title" << "Old artist" << "Old album" << "1990" << "Rock" << "";
    QTest::newRow("genre text") << v23(frame23("TCON", latin1("Rock"))) << "Old title" << "Old artist" << "Old album" << "1990" << "Rock" << "";
    QTest::newRow("genre (RX)") << v23(frame23("TCON", latin1("(RX)"))) << "Old title" << "Old artist" << "Old album" << "1990" << "" << "";
    QTest::newRow("genre unclosed") << v23(frame23("TCON", latin1("(17"))) << "Old title" << "Old artist" << "Old album" << "1990" << "(17" << "";
    QTest::newRow("genre empty") << v23(frame23("TCON", latin1(""))) << "Old title" << "Old artist" << "Old album" << "1990" << "" << "";

    // 299 characters plus the encoding byte make a 300-byte frame body, a size that needs more
    // than one byte.
    const QByteArray longTitle = QByteArray("Long ").repeated(60).left(299);
    QTest::newRow("v2.3 frame of 300 bytes")
        << v23(frame23("TIT2", latin1(longTitle))) << QString::fromLatin1(longTitle) << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // The compressed TALB is skipped as a whole and the next frame still read, so the album stays
    // from v1.
    QTest::newRow("compressed frame skipped")
        << v23(frame23("TALB", latin1("Packed"), 0x80) + frame23("TIT2", latin1("After")))
        << "After" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // The group byte 0x07 before the text is dropped from the title.
    QTest::newRow("grouped frame")
        << v23(frame23("TIT2", QByteArray(1, '\x07') + latin1("Grouped"), 0x20))
        << "Grouped" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // The COMM body holds the bytes of a TIT2 frame header; frames are stepped by their declared
    // sizes, so those bytes aren't read as a title.
    QTest::newRow("frame names inside data are not frames")
        << v23(frame23("COMM", latin1(QByteArray("engTIT2\0\0\0\x05\0\0\0Fake", 18)), 0) + frame23("TPE1", latin1("Real artist")))
        << "Old title" << "Real artist" << "Old album" << "1990" << "Alternative" << "";
    // The picture's 16,000 bytes of MPEG headers and TIT2 names are skipped by the APIC frame's
    // size.
    QTest::newRow("frame after a big picture")
        << v23(frame23("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + QByteArray("\xFF\xFB\x90\x64TIT2", 8).repeated(2000))
               + frame23("TIT2", latin1("Behind the picture")))
        << "Behind the picture" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // Cut to 12 bytes, the 10-byte header and 2 body bytes, whose declared size runs past the tag;
    // the frame is dropped and the v1 values stand.
    QTest::newRow("frame running past the tag")
        << tag(3, frame23("TIT2", latin1("Cut")).left(12)) + audio + v1
        << "Old title" << "Old artist" << "Old album" << "1990" << "Alternative" << "";
    // A zero-size frame neither stops the reading nor gives a value.
    QTest::newRow("zero-size frame")
        << v23(QByteArray("TALB\0\0\0\0\0\0", 10) + frame23("TIT2", latin1("After empty")))
        << "After empty" << "Old artist" << "Old album" << "1990" << "Alternative" << "";

    // v2.2 uses three-letter frame names: TP1 wins over TOA for the artist, (8) gives Jazz, and
    // TRK leaves the track empty.
    QTest::newRow("v2.2") << tag(2, frame22("TT2", latin1("T22")) + frame22("TAL", latin1("A22")) + frame22("TP1", latin1("Lead"))
                                        + frame22("TOA", latin1("Original")) + frame22("TYE", latin1("1977"))
                                        + frame22("TCO", latin1("(8)")) + frame22("TRK", latin1("4")))
                                 + audio
                          << "T22" << "Lead" << "A22" << "1977" << "Jazz" << "";
    // TOA gives the artist when no TP1 is present.
    QTest::newRow("v2.2 original artist alone")
        << tag(2, frame22("TT2", latin1("T22")) + frame22("TOA", latin1("Original"))) + audio
        << "T22" << "Original" << "" << "" << "" << "";

    const QString accents = QString(150, QChar(0xE9));
    // 150 é take 300 UTF-8 bytes, so the size passes 127 and its syncsafe form differs from a
    // plain integer (300 is 00 00 02 2C syncsafe, 556 read plainly); TDRC gives its first four
    // characters as the year, and "13" names Pop.
    QTest::newRow("v2.4 syncsafe sizes")
        << tag(4, frame24("TIT2", utf8(accents)) + frame24("TDRC", utf8("2004-05-12T10:00")) + frame24("TCON", utf8("13"))) + audio
        << accents << "" << "" << "2004" << "Pop" << "";
    // Only the first of the NUL-separated strings becomes the title.
    QTest::newRow("v2.4 several strings")
        << tag(4, frame24("TIT2", utf8(QStringLiteral("One")) + QByteArray("\0Two", 4))) + audio << "One" << "" << "" << "" << "" << "";

    // Tag flag 0x40 announces an extended header; its v2.3 size, 6, leaves out its own four bytes,
    // so 10 bytes are skipped.
    QTest::newRow("v2.3 extended header")
        << tag(3, bigEndian32(6) + QByteArray(6, '\0') + frame23("TIT2", latin1("Ext")), 0x40) + audio << "Ext" << "" << "" << "" << "" << "";
    // In v2.4 the size, 6, counts itself: four size bytes, a flag count of 1 and one flag byte.
    QTest::newRow("v2.4 extended header")
        << tag(4, syncSafe(6) + QByteArray("\x01\0", 2) + frame24("TIT2", utf8("Ext4")), 0x40) + audio << "Ext4" << "" << "" << "" << "" << "";
    // Unsynchronisation puts a zero after each FF; tag flag 0x80 makes the reader remove them,
    // giving back the title's FF bytes.
    QTest::newRow("v2.3 unsynchronised tag")
        << tag(3, unsynchronise(frame23("TIT2", latin1("\xFF\xE0\xFF\xFFx")) + frame23("TPE1", latin1("Who"))), 0x80) + audio
        << QStringLiteral("ÿàÿÿx") << "Who" << "" << "" << "" << "";
    const QByteArray unsynced = unsynchronise(latin1("\xFF\xE0 ok"));
    // In v2.4 unsynchronisation can be per frame (flag 0x02); with 0x03 a syncsafe data length
    // indicator also comes before the body.
    QTest::newRow("v2.4 unsynchronised frame")
        << tag(4, frame24("TIT2", unsynced, 0x02) + frame24("TPE1", utf8("Who"))) + audio << QStringLiteral("ÿà ok") << "Who" << "" << "" << "" << "";
    QTest::newRow("v2.4 data length indicator")
        << tag(4, frame24("TIT2", syncSafe(6) + unsynced, 0x03)) + audio << QStringLiteral("ÿà ok") << "" << "" << "" << "" << "";

    const QString greek = QStringLiteral("Ωmega ÿ");
    // Little-endian with BOM, big-endian with BOM, no BOM, and v2.4's BOM-less UTF-16BE all decode
    // to the same title.
    QTest::newRow("utf-16 little-endian") << tag(3, frame23("TIT2", utf16(greek))) + audio << greek << "" << "" << "" << "" << "";
    QTest::newRow("utf-16 big-endian bom") << tag(3, frame23("TIT2", utf16(greek, true))) + audio << greek << "" << "" << "" << "" << "";
    QTest::newRow("utf-16 without bom") << tag(3, frame23("TIT2", utf16(greek, false, false))) + audio << greek << "" << "" << "" << "" << "";
    QByteArray be = utf16(greek, true, false);
    // Encoding byte 2 is UTF-16BE, which exists only in v2.4.
    be[0] = 2;
    QTest::newRow("utf-16be") << tag(4, frame24("TIT2", be)) + audio << greek << "" << "" << "" << "" << "";
    // Text after the two-byte terminator ("ju") is ignored.
    QTest::newRow("utf-16 ended by zero") << tag(3, frame23("TIT2", utf16(greek) + QByteArray(2, '\0') + "ju")) + audio
                                          << greek << "" << "" << "" << "" << "";

    // Control characters of a tag reach no field, whatever the encoding: a
    // tab becomes a blank, the others go.
    QTest::newRow("control characters in v2 texts")
        << tag(3, frame23("TIT2", latin1("\xff\xfe\x01nul")) + frame23("TPE1", utf16(QStringLiteral("Gr\toupe\u0007")))
                      + frame23("TALB", utf8(QStringLiteral("Al\u0085bum\r\n"))) + frame23("TRCK", latin1("\x1b[1m3")))
               + audio
        << QStringLiteral("ÿþnul") << "Gr oupe" << "Album" << "" << "" << "[1m3";
    // In v1 a tab becomes a blank and the other control bytes, 0x7F and 0x81 among them, are
    // dropped.
    QTest::newRow("control characters in v1 texts")
        << audio + id3v1(QByteArray("Ti\ttre\x01", 7), "\x7f\x81" "Art", "Al\nbum", "19\r9", "", 17)
        << "Ti tre" << "Art" << "Album" << "199" << "Rock" << "";

    // An unknown version, or a size beyond the file, ends the reading: the v1
    // values stand and the genre is not turned into a name.
    QTest::newRow("unknown version") << tag(5, frame23("TIT2", latin1("v5"))) + audio + v1
                                     << "Old title" << "Old artist" << "Old album" << "1990" << "20" << "";
    QByteArray tooBig = tag(3, frame23("TIT2", latin1("Big"))) + audio + v1;
    // Bytes 6–9 of the tag header hold its syncsafe size, set here one byte past the file's end.
    tooBig.replace(6, 4, syncSafe(quint32(tooBig.size() + 1)));
    QTest::newRow("tag size beyond the file") << tooBig << "Old title" << "Old artist" << "Old album" << "1990" << "20" << "";
    // A tag alone, under 128 bytes, fills no field, yet the reading still reports success.
    QTest::newRow("tag in a file under 128 bytes") << tag(3, frame23("TIT2", latin1("Tiny"))) << "" << "" << "" << "" << "" << "";
}

void tst_clsMP3::tags()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, album);
    QFETCH(QString, year);
    QFETCH(QString, genre);
    QFETCH(QString, track);
    clsMP3 mp3;
    // ReadMP3FromMemory reports success for every row, the failing ones included.
    QVERIFY(mp3.ReadMP3FromMemory(file));
    QCOMPARE(mp3.Songname, title);
    QCOMPARE(mp3.Artist, artist);
    QCOMPARE(mp3.Album, album);
    QCOMPARE(mp3.Year, year);
    QCOMPARE(mp3.Genre, genre);
    QCOMPARE(mp3.Track, track);
}

void tst_clsMP3::id3v1Cleaning()
{
    clsMP3 mp3;
    // Trailing blanks and embedded NULs go, the comment loses its punctuation and blanks ("Live,
    // 1998!" gives "Live1998"), and genre 255 names none.
    mp3.ReadMP3FromMemory(cbrAudio() + id3v1("Spaced    ", QByteArray("A\0B", 3), "Alb", "99  ", "Live, 1998!", 255));
    QCOMPARE(mp3.Songname, QStringLiteral("Spaced"));
    QCOMPARE(mp3.Artist, QStringLiteral("AB"));
    QCOMPARE(mp3.Year, QStringLiteral("99"));
    QCOMPARE(mp3.Comment, QStringLiteral("Live1998"));
    QCOMPARE(mp3.Genre, QString()); // 255 names no genre
    QCOMPARE(mp3.Track, QString());

    // Single-byte texts are Windows-1252.
    mp3.ReadMP3FromMemory(cbrAudio() + id3v1("Caf\xE9 \x80", "", "", "", "", 0));
    QCOMPARE(mp3.Songname, QStringLiteral("Café €"));
    // Genre 0 is Blues.
    QCOMPARE(mp3.Genre, QStringLiteral("Blues"));
}

void tst_clsMP3::mpegHeader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("vbr");

    // 128 kbit/s at 44.1 kHz without padding: 417-byte frames.
    const QByteArray header("\xFF\xFB\x90\x64", 4);
    // 4,000,000 bytes at 16,000 bytes a second: 250 s, "04:10".
    const QByteArray cbr = frameFile(4000000, header, 417);
    QTest::newRow("cbr 128 kbit/s") << cbr << "1" << "3" << "joint stereo" << "44100" << "128" << "04:10" << false;
    // 10000 frames × 1152 samples / 44100 Hz ≈ 261.2 s, "04:21"; 5,000,000 bytes × 8 / 261.2 s ≈
    // 153 kbit/s on average.
    QTest::newRow("xing") << xingFile(5000000, 10000) << "1" << "3" << "joint stereo" << "44100" << "153" << "04:21" << true;
    QTest::newRow("xing single channel") << xingFile(5000000, 10000, true) << "1" << "3" << "single channel" << "44100" << "153" << "04:21" << true;
    // 255 bytes give no fields at all.
    QTest::newRow("255 bytes") << frameFile(255, header, 417) << "" << "" << "" << "" << "" << "" << false;
    // MPEG-2 frames (FF F3) are not reported.
    QTest::newRow("mpeg-2 only") << frameFile(4000, QByteArray("\xFF\xF3\x90\x64", 4), 261) << "" << "" << "" << "" << "" << "" << false;
    // 192 kbit/s at 48 kHz: 144 × 192000 / 48000 = 576-byte frames; 480,000 bytes at 24,000 bytes
    // a second make 20 s.
    QTest::newRow("with checksum, stereo, 48 kHz") << frameFile(480000, QByteArray("\xFF\xFA\xB4\x04", 4), 576)
                                                   << "1" << "3" << "stereo" << "48000" << "192" << "00:20" << false;
    // Padded frames alternate 418 and 417 bytes.
    QTest::newRow("padding") << frameFile(4180, QByteArray("\xFF\xFB\x92\x64", 4), 418) + cbr
                             << "1" << "3" << "joint stereo" << "44100" << "128" << "04:10" << false;
    // A Xing frame count of 0 leaves bit rate and duration empty, but the file is still marked
    // VBR.
    QTest::newRow("xing without frame count") << xingFile(5000, 0) << "1" << "3" << "joint stereo" << "44100" << "" << "" << true;
    // 958,400 / 16,000 = 59.9 s, shown truncated as 00:59.
    QTest::newRow("59.9 seconds") << frameFile(958400, header, 417) << "1" << "3" << "joint stereo" << "44100" << "128" << "00:59" << false;
    // A single frame ending exactly at the file's end is still accepted; 417 / 16,000 ≈ 0.03 s
    // shows as 00:00.
    QTest::newRow("one frame, the file ends with it") << frameFile(417, header, 417) << "1" << "3" << "joint stereo" << "44100" << "128" << "00:00" << false;
    // Three header bytes at the very end aren't read past and give nothing.
    QTest::newRow("header cut by the end") << QByteArray(300, '\0') + QByteArray("\xFF\xFB\x90", 3) << "" << "" << "" << "" << "" << "" << false;

    // A header no frame follows, or whose rate fields are unusable, is not a
    // frame: alone it leaves the fields empty; before real frames the search
    // goes on to them. (A free-format stream, bit-rate index 0, has no frame
    // length to check and is not recognised.)
    const QList<std::pair<const char *, QByteArray>> lures{
        {"no second frame", QByteArray("\xFF\xFB\x90\x64", 4)},
        {"sample-rate index 3", QByteArray("\xFF\xFB\x9C\x64", 4)},
        {"bitrate index 15", QByteArray("\xFF\xFB\xF0\xA4", 4)},
        {"free format", QByteArray("\xFF\xFB\x00\x64", 4)},
        {"second frame at another sample rate", QByteArray("\xFF\xFB\x94\x64", 4)}}; // 48 kHz: 384 bytes
    for (const auto &[name, lure] : lures) {
        // Each lure alone in a 4000-byte file leaves every field empty.
        QTest::addRow("%s, alone", name) << headerFile(4000, lure) << "" << "" << "" << "" << "" << "" << false;
        // The frames start 384 bytes after the lure: a 44.1 kHz header where a
        // 48 kHz frame would end.
        const QByteArray before = headerFile(384, lure);
        // The lure plus frames fill 4,000,000 bytes: the lure is passed over and the frames give
        // 04:10.
        QTest::addRow("%s, then frames", name) << before + frameFile(4000000 - 384, header, 417)
                                               << "1" << "3" << "joint stereo" << "44100" << "128" << "04:10" << false;
    }

    // The frame search starts after the ID3v2 tag (whose picture holds FF FB
    // pairs), and the duration leaves both tags out.
    const QByteArray picture = QByteArray("\xFF\xFB\x10\x00", 4).repeated(100000);
    // Although the tag adds 400,000 picture bytes and the v1 block 128 more, the duration stays
    // 04:10 as for the bare stream.
    const QByteArray tagged = tag(3, frame23("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + picture)) + cbr + kOldBlock;
    QTest::newRow("tags left out") << tagged << "1" << "3" << "joint stereo" << "44100" << "128" << "04:10" << false;
    // With a Xing stream after the tag, its frame count is still found, giving 153 kbit/s and
    // 04:21.
    QTest::newRow("xing tags left out") << tag(3, frame23("APIC", picture)) + xingFile(5000000, 10000) + kOldBlock
                                        << "1" << "3" << "joint stereo" << "44100" << "153" << "04:21" << true;
}

void tst_clsMP3::mpegHeader()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, version);
    QFETCH(QString, layer);
    QFETCH(QString, mode);
    QFETCH(QString, frequency);
    QFETCH(QString, bitRate);
    QFETCH(QString, duration);
    QFETCH(bool, vbr);
    clsMP3 mp3;
    mp3.ReadMP3FromMemory(file);
    QCOMPARE(mp3.MpegVersion, version);
    QCOMPARE(mp3.MpegLayer, layer);
    QCOMPARE(mp3.Mode, mode);
    QCOMPARE(mp3.Frequency, frequency);
    QCOMPARE(mp3.BitRate, bitRate);
    QCOMPARE(mp3.Duration, duration);
    QCOMPARE(mp3.VBR, vbr);
}

void tst_clsMP3::longFiles_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("duration");
    // 32 kbit/s: 4000 bytes a second.
    QTest::newRow("3599 s") << qint64(3599) * 4000 << "59:59";
    // Minutes go past two digits: 6000 s is 100:00.
    QTest::newRow("6000 s") << qint64(6000) * 4000 << "100:00";
    // Over 268,435,456 bytes: beyond 32-bit arithmetic on the bits.
    QTest::newRow("300 MB") << qint64(300) * 1000 * 1000 << "1250:00";
}

void tst_clsMP3::longFiles()
{
    QFETCH(qint64, size);
    QFETCH(QString, duration);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 32 kbit/s at 44.1 kHz: 104-byte frames; two of them, then a hole.
    file.write(frameFile(208, QByteArray("\xFF\xFB\x10\x64", 4), 104));
    // Only the first 208 bytes hold frames; resize fills the rest with zeros, so the duration
    // follows from the file size alone.
    QVERIFY(file.resize(size)); // sparse: no disc space used
    file.close();
    clsMP3 mp3;
    mp3.ReadMP3(path);
    QCOMPARE(mp3.BitRate, QStringLiteral("32"));
    // For 300 MB: 300,000,000 / 4000 = 75,000 s, shown as 1250:00.
    QCOMPARE(mp3.Duration, duration);
}

void tst_clsMP3::fieldsResetBetweenFiles()
{
    clsMP3 mp3;
    // Files is set before reading and must survive every read below.
    mp3.Files = QStringLiteral("kept|");
    mp3.ReadMP3(dataPath(QStringLiteral("vbr.mp3")));
    QVERIFY(mp3.VBR);
    QVERIFY(!mp3.Duration.isEmpty());
    mp3.ReadMP3(dataPath(QStringLiteral("v1-only.mp3")));
    QVERIFY(!mp3.VBR);
    QCOMPARE(mp3.Songname, QStringLiteral("Ballad of the Wind"));
    // 100 bytes of 'x' hold no tag and no frame; the reading still succeeds and clears every field
    // the previous file set.
    QVERIFY(mp3.ReadMP3FromMemory(QByteArray(100, 'x')));
    // Every string field must be empty after a read that finds nothing.
    for (const QString *field : {&mp3.Duration, &mp3.Frequency, &mp3.Mode, &mp3.MpegLayer, &mp3.MpegVersion, &mp3.BitRate,
                                 &mp3.Songname, &mp3.Artist, &mp3.Album, &mp3.Year, &mp3.Comment, &mp3.Genre, &mp3.Track})
        QVERIFY(field->isEmpty());
    QVERIFY(!mp3.VBR);
    // Reading never touches Files.
    QCOMPARE(mp3.Files, QStringLiteral("kept|"));
}

void tst_clsMP3::unreadableFiles()
{
    QTemporaryDir dir;
    clsMP3 mp3;
    mp3.Songname = QStringLiteral("stale");
    // A missing file, a folder and an empty file each return true and clear the fields.
    QVERIFY(mp3.ReadMP3(dir.filePath(QStringLiteral("missing.mp3"))));
    QVERIFY(mp3.Songname.isEmpty());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.mp3")));
    QVERIFY(mp3.ReadMP3(dir.filePath(QStringLiteral("folder.mp3"))));
    QVERIFY(mp3.Duration.isEmpty());
    QFile empty(dir.filePath(QStringLiteral("empty.mp3")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(mp3.ReadMP3(empty.fileName()));
    QVERIFY(mp3.Songname.isEmpty() && mp3.Duration.isEmpty());
}

void tst_clsMP3::genreNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    // Names are compared exactly as the table spells them; 126, 255 and -1 give an empty string.
    const QList<QPair<int, QString>> rows = {
        {0, "Blues"}, {17, "Rock"}, {40, "AlternRock"}, {51, "Techno-Indistrial"}, {59, "Gansta"},
        {64, "Native American"}, {67, "Psychaledic"}, {79, "Hard Rock"}, {80, "Folk"}, {85, "Bebop"},
        {93, "Psychadelic Rock"}, {100, "Humour"}, {123, "A Capella"}, {124, "Euro-House"},
        {125, "Dance Hall"}, {126, ""}, {-1, ""}, {255, ""},
    };
    // Each row is named after its genre number.
    for (const auto &[number, name] : rows)
        QTest::newRow(qPrintable(QString::number(number))) << number << name;
}

void tst_clsMP3::genreNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    // GenreName is static, so the table is checked without reading a file.
    QCOMPARE(clsMP3::GenreName(number), name);
}

void tst_clsMP3::binaryDigits()
{
    const quint8 five[4] = {0, 0, 0, 5};
    // BytesToBin writes the bits of four bytes with leading zeros dropped, so 5 gives "101" and
    // all zeros an empty string; BinToLong reads such a string back, empty as 0.
    QCOMPARE(clsMP3::BytesToBin(five), QStringLiteral("101"));
    QCOMPARE(clsMP3::BinToLong(QStringLiteral("101")), 5);
    const quint8 zeros[4] = {0, 0, 0, 0};
    QCOMPARE(clsMP3::BytesToBin(zeros), QString());
    QCOMPARE(clsMP3::BinToLong(QString()), 0);
    const quint8 header[4] = {0xFF, 0xFB, 0x90, 0x64};
    const QString bits = clsMP3::BytesToBin(header);
    // A header whose top bit is set keeps all 32 digits.
    QCOMPARE(bits.size(), 32);
    QCOMPARE(quint32(clsMP3::BinToLong(bits)), 0xFFFB9064u);
    // Digits 16–19 are the high nibble of byte 2, 0x9, the bit-rate index.
    QCOMPARE(clsMP3::BinToLong(bits.mid(16, 4)), 9); // bitrate index
}

void tst_clsMP3::falseFrameStart()
{
    // MPEG-2 Layer III, 22.05 kHz mono, 64 kbit/s (FF F3 80 C0: 208-byte
    // frames) whose audio holds the bytes of MPEG-1 Layer III headers, in
    // every frame, the last one included.
    QByteArray frame(208, '\x11');
    // Every 208-byte frame repeats the same bytes, so the planted headers recur at offsets 40 and
    // 150 of each frame.
    frame.replace(0, 4, QByteArray::fromHex("FFF380C0"));
    // A 128 kbit/s MPEG-1 frame starting at 40 would end at 457, offset 41 of the third frame,
    // where no header stands, so it is rejected.
    frame.replace(40, 4, QByteArray::fromHex("FFFB9064"));
    frame.replace(150, 4, QByteArray::fromHex("FFFAB000"));
    const QByteArray mpeg2 = frame.repeated(1730); // six minutes at 64 kbit/s
    clsMP3 reader;
    reader.ReadMP3FromMemory(mpeg2);
    // No field gets a value: the MPEG-2 frames aren't reported and the planted headers aren't
    // accepted.
    for (const QString *field : {&reader.Duration, &reader.Frequency, &reader.BitRate, &reader.MpegVersion,
                                 &reader.MpegLayer, &reader.Mode})
        QVERIFY2(field->isEmpty(), qPrintable(*field));

    // Real MPEG-1 frames after such bytes are still found.
    reader.ReadMP3FromMemory(frame.repeated(3) + cbrAudio(40));
    // Three of those frames, 624 bytes, come first; the search passes them and reports the 128
    // kbit/s frames from cbrAudio.
    QCOMPARE(reader.Frequency, QStringLiteral("44100"));
    QCOMPARE(reader.BitRate, QStringLiteral("128"));
    QCOMPARE(reader.Mode, QStringLiteral("joint stereo"));
}

AMBRELO_TEST_CLASS(tst_clsMP3)
#include "tst_clsMP3.moc"
