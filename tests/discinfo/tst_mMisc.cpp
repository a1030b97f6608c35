/*
 * Checks four discinfo helpers against hand-built inputs: TocToFrameOffsets, ParseCdText, PadZeros
 * and GetErrorText. The helpers in the anonymous namespace lay out READ TOC format 0 and format 5
 * responses byte by byte, so each data row states only the fields under test. Each test slot
 * fetches its row and compares with the expected value. For the two parsers, an empty
 * std::optional means the parser failed, while an empty QString means it succeeded with nothing to
 * report, and the rows keep those two cases apart.
 */
#include "TestSupport.h"

#include "discinfo/mMisc.h"

#include <QTest>

#include <optional>

using namespace discinfo;

namespace {

// One TOC descriptor as tocBuffer writes it: the ADR/CONTROL byte and a minute:second:frame
// address.
struct Entry {
    quint8 control; // ADR/CONTROL byte
    int minute, second, frame;
};

// A READ TOC format 0 response: tracks first..last, then the lead-out.
QByteArray tocBuffer(int first, int last, const QList<Entry> &entries)
{
    // Layout: a 4-byte header with the first and last track numbers in bytes 2 and 3, then one
    // 8-byte descriptor per entry with ADR/CONTROL at +1, the track number at +2 and the MSF
    // address at +5..+7; all other bytes stay zero.
    QByteArray buffer(kTocBufferSize, '\0');
    buffer[2] = char(first);
    buffer[3] = char(last);
    for (int k = 0; k < entries.size(); ++k) {
        const int d = 4 + 8 * k;
        buffer[d + 1] = char(entries[k].control);
        // The last entry always gets the lead-out number 0xAA; the others count up from first, so
        // tocBuffer(5, 6, three entries) numbers them 5, 6, 0xAA.
        buffer[d + 2] = char(k == entries.size() - 1 ? 0xAA : first + k);
        buffer[d + 5] = char(entries[k].minute);
        buffer[d + 6] = char(entries[k].second);
        buffer[d + 7] = char(entries[k].frame);
    }
    return buffer;
}

// One CD-TEXT pack: pack type, track number and up to 12 text bytes.
struct Pack {
    quint8 type;
    quint8 track;
    QByteArray text; // up to 12 bytes, zero-filled
};

// A READ TOC format 5 response made of the given packs, numbered in order.
QByteArray cdTextBuffer(const QList<Pack> &packs)
{
    QByteArray buffer(kCdTextBufferSize, '\0');
    for (int i = 0; i < packs.size(); ++i) {
        // Packs are 18 bytes each after a 4-byte header: type at +0, track at +1, sequence number
        // (the list index) at +2, text at +4..+15; byte +3 and the last two bytes stay zero.
        const int p = 4 + 18 * i;
        buffer[p] = char(packs[i].type);
        buffer[p + 1] = char(packs[i].track);
        buffer[p + 2] = char(i);
        // Text past 12 bytes is dropped, and shorter text leaves zero bytes behind it in the pack.
        const QByteArray text = packs[i].text.left(12);
        for (int b = 0; b < text.size(); ++b)
            buffer[p + 4 + b] = text[b];
    }
    return buffer;
}

// Passing the length keeps embedded zero bytes, which a plain string literal would cut off at the
// first one.
QByteArray bytes(const char *text, int length)
{
    return QByteArray(text, length);
}

} // namespace

class tst_mMisc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tocString_data();
    void tocString();
    void tocStringShortBuffer();
    void cdTextString_data();
    void cdTextString();
    void cdTextShortBuffer();
    void padZeros_data();
    void padZeros();
    void errorText_data();
    void errorText();
};

// Lets std::optional<QString> serve as a QTest data column type.
Q_DECLARE_METATYPE(std::optional<QString>)

void tst_mMisc::tocString_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<std::optional<QString>>("expected");

    const Entry start{0x14, 0, 2, 0};
    const Entry leadOut{0x14, 3, 10, 12};
    // 0:2:0 gives 75 * (60 * 0 + 2) + 0 = 150 frames, and the lead-out 3:10:12 gives 75 * 190 + 12
    // = 14262.
    QTest::newRow("one track") << tocBuffer(1, 1, {start, leadOut}) << std::optional<QString>(QStringLiteral("150 14262"));
    // The 0x10 bit set on the lead-out alone is enough for offsets, while entries with 0x04 alone
    // yield an empty string.
    QTest::newRow("flag on lead-out only")
        << tocBuffer(1, 1, {{0x00, 0, 2, 0}, leadOut}) << std::optional<QString>(QStringLiteral("150 14262"));
    QTest::newRow("no position-data flag")
        << tocBuffer(1, 1, {{0x04, 0, 2, 0}, {0x04, 3, 10, 12}}) << std::optional<QString>(QString());
    // An empty string means the TOC parsed but gave nothing; the failure case, an empty optional,
    // comes only from last below first.
    QTest::newRow("no track") << tocBuffer(0, 0, {start, leadOut}) << std::optional<QString>(QString());
    QTest::newRow("last below first") << tocBuffer(3, 2, {start, leadOut}) << std::optional<QString>();

    QList<Entry> hundred;
    QStringList numbers;
    for (int k = 0; k < 100; ++k) {
        // k % 75 keeps the frame within 0..74; the lead-out (k = 99) works out as 75 * 5942 + 24 =
        // 445674.
        hundred << Entry{0x10, k, 2, k % 75};
        numbers << QString::number(75 * (60 * k + 2) + k % 75);
    }
    QTest::newRow("99 tracks") << tocBuffer(1, 99, hundred) << std::optional<QString>(numbers.join(' '));
    // With first set to 0, the same 100 entries produce an empty string instead of offsets.
    QTest::newRow("100 entries") << tocBuffer(0, 99, hundred) << std::optional<QString>(QString());
    // 0:2:0, 1:0:0 and 2:0:0 give 150, 4500 and 9000.
    QTest::newRow("first track above one")
        << tocBuffer(5, 6, {{0x10, 0, 2, 0}, {0x10, 1, 0, 0}, {0x10, 2, 0, 0}})
        << std::optional<QString>(QStringLiteral("150 4500 9000"));
}

void tst_mMisc::tocString()
{
    QFETCH(QByteArray, buffer);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(TocToFrameOffsets(buffer), expected);
}

void tst_mMisc::tocStringShortBuffer()
{
    // The header announces 99 tracks but the buffer ends after the first few.
    QByteArray buffer = tocBuffer(1, 99, {{0x14, 0, 2, 0}, {0x14, 1, 0, 0}});
    // Forty bytes hold the header and only four and a half descriptors, far short of the 100 the
    // header calls for.
    buffer.truncate(40);
    QCOMPARE(TocToFrameOffsets(buffer), std::optional<QString>());
    // A two-byte buffer is shorter than the 4-byte header.
    QCOMPARE(TocToFrameOffsets(QByteArray("\0\0", 2)), std::optional<QString>());
}

void tst_mMisc::cdTextString_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<std::optional<QString>>("expected");

    // Track 1's title starts inside the album title's pack: it is kept
    // although no pack names track 1.
    QTest::newRow("album and track 1 titles in one pack")
        << cdTextBuffer({{0x80, 0, bytes("Abc\0Hello\0", 10)}})
        << std::optional<QString>(QStringLiteral("|Abc||||Hello|"));
    // A performer pack naming track 1 adds nothing: no row shows per-track performers in the
    // output.
    QTest::newRow("second string is track 1")
        << cdTextBuffer({{0x80, 0, bytes("Abc\0Hello\0", 10)}, {0x81, 1, bytes("P1\0", 3)}})
        << std::optional<QString>(QStringLiteral("|Abc||||Hello|"));
    // The last title starts inside the pack of the one before (which names
    // track 2); the zeros after it end empty strings that add no field.
    QTest::newRow("last title starts mid-pack")
        << cdTextBuffer({{0x80, 0, bytes("Alb\0One\0Two!", 12)}, {0x80, 2, bytes("\0Three\0", 7)}})
        << std::optional<QString>(QStringLiteral("|Alb||||One|Two!|Three|"));
    QTest::newRow("single performer pack")
        << cdTextBuffer({{0x81, 0, bytes("Band\0", 5)}}) << std::optional<QString>(QStringLiteral("Band|||||"));
    // "Album title " and "long" join into one album title across packs; "Sing" has no closing zero
    // and is dropped. Fields 2 and 3 stay empty in every row.
    QTest::newRow("strings across packs")
        << cdTextBuffer({{0x80, 0, "Album title "}, {0x80, 0, bytes("long\0Song 1\0", 12)},
                         {0x80, 2, bytes("Song 2\0", 7)}, {0x81, 0, bytes("Artist\0Sing", 11)}})
        << std::optional<QString>(QStringLiteral("Artist|Album title long||||Song 1|Song 2|"));
    // Performer is the first field and the album title the second; the first performer stays while
    // the second title replaces "One".
    QTest::newRow("first performer kept, later titles win")
        << cdTextBuffer({{0x81, 0, bytes("First\0", 6)}, {0x80, 0, bytes("One\0", 4)},
                         {0x81, 0, bytes("Second\0", 7)}, {0x80, 0, bytes("Two\0", 4)}})
        << std::optional<QString>(QStringLiteral("First|Two||||"));
    // Message strings (0x85) are joined into the fifth field.
    QTest::newRow("messages run together")
        << cdTextBuffer({{0x85, 0, bytes("Hi \0there\0", 10)}}) << std::optional<QString>(QStringLiteral("||||Hi there|"));
    QTest::newRow("songwriter composer arranger change nothing")
        << cdTextBuffer({{0x82, 0, bytes("Writer\0", 7)}, {0x83, 1, "Composer nam"}, {0x84, 1, "Arranger nam"},
                         {0x80, 1, bytes("T1\0", 3)}})
        << std::optional<QString>(QStringLiteral("|||||T1|"));
    QTest::newRow("unended text dropped") << cdTextBuffer({{0x80, 0, "Never ending"}}) << std::optional<QString>(QStringLiteral("|||||"));
    // Control bytes of a badly mastered disc reach no field: a tab becomes a
    // blank, the others go (0x81 has no letter in Windows-1252).
    QTest::newRow("control bytes")
        << cdTextBuffer({{0x80, 0, bytes("A\x01lb\tum\x1b\0", 9)}, {0x80, 1, bytes("\x7fT\x81i\rtle\n\0", 10)}})
        << std::optional<QString>(QStringLiteral("|Alb um||||Title|"));
    QTest::newRow("windows-1252 bytes")
        << cdTextBuffer({{0x80, 0, bytes("D\xE9j\xE0 \x80\0", 7)}}) << std::optional<QString>(QStringLiteral("|Déjà €||||"));
    QTest::newRow("other pack types skipped")
        << cdTextBuffer({{0x8F, 0, bytes("x\0", 2)}, {0x80, 0, bytes("Alb\0", 4)}})
        << std::optional<QString>(QStringLiteral("|Alb||||"));
    // An all-zero buffer gives an empty string, not the five empty fields.
    QTest::newRow("zeros") << QByteArray(kCdTextBufferSize, '\0') << std::optional<QString>(QString());
    // Track numbers past 99 make the whole parse fail.
    QTest::newRow("title for track 120") << cdTextBuffer({{0x80, 120, bytes("x\0", 2)}}) << std::optional<QString>();
    QTest::newRow("performer for track 120") << cdTextBuffer({{0x81, 120, bytes("x\0", 2)}}) << std::optional<QString>();
    // "a" is track 99, so "b" would be track 100 and the parse fails.
    QTest::newRow("title running past 99")
        << cdTextBuffer({{0x80, 99, bytes("a\0b\0", 4)}}) << std::optional<QString>();

    // A sequence break stops the loop: the pack after it is not read.
    QByteArray broken = cdTextBuffer({{0x80, 0, bytes("A\0", 2)}, {0x80, 1, bytes("B\0", 2)}});
    // Offset 4 + 18 + 2 is the second pack's sequence byte, set to 7 where 1 is expected.
    broken[4 + 18 + 2] = 7;
    QTest::newRow("sequence break") << broken << std::optional<QString>(QStringLiteral("|A||||"));
}

void tst_mMisc::cdTextString()
{
    QFETCH(QByteArray, buffer);
    QFETCH(std::optional<QString>, expected);
    const std::optional<QString> actual = ParseCdText(buffer);
    // The message prints both sides and writes "(failure)" for an empty optional.
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("got %1, expected %2")
                                                .arg(actual ? *actual : QStringLiteral("(failure)"),
                                                     expected ? *expected : QStringLiteral("(failure)"))));
}

void tst_mMisc::cdTextShortBuffer()
{
    QByteArray buffer = cdTextBuffer({{0x80, 0, bytes("Alb\0", 4)}, {0x80, 1, bytes("One\0", 4)}});
    // 32 bytes keep the first pack whole and ten bytes of the second.
    buffer.truncate(4 + 18 + 10); // the second pack is cut
    QCOMPARE(ParseCdText(buffer), std::optional<QString>(QStringLiteral("|Alb||||")));
    // An empty buffer counts as a success with no text.
    QCOMPARE(ParseCdText(QByteArray()), std::optional<QString>(QString()));
}

void tst_mMisc::padZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // "ab" at width 8 gains six leading zeros; longer text, equal length and negative widths come
    // back unchanged.
    QTest::newRow("two to eight") << "ab" << 8 << "000000ab";
    QTest::newRow("nine stays") << "123456789" << 8 << "123456789";
    QTest::newRow("exact") << "ee" << 2 << "ee";
    QTest::newRow("empty") << "" << 4 << "0000";
    QTest::newRow("negative width") << "1" << -3 << "1";
}

void tst_mMisc::padZeros()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // The width column is an int, so it is cast to qint16 for PadZeros.
    QCOMPARE(PadZeros(text, qint16(width)), expected);
}

void tst_mMisc::errorText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    // The unknown-number fallback is German for language 1 and French for language 2; every other
    // language value, including 0 and 7, gives the English text.
    QTest::newRow("unknown, French") << 987654 << 2 << "Erreur Inconnue";
    QTest::newRow("unknown, German") << 987654 << 1 << "Unbekannter Fehler";
    QTest::newRow("unknown, other") << -5 << 0 << "UnKnown Error";
    QTest::newRow("unknown, 7") << 987654 << 7 << "UnKnown Error";
}

void tst_mMisc::errorText()
{
    QFETCH(int, number);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(GetErrorText(number, language), expected);
    // A number the system knows gives its message, not a fallback.
    const QString known = GetErrorText(2, 2);
    QVERIFY(!known.isEmpty());
    QVERIFY(known != QStringLiteral("Erreur Inconnue"));
}

AMBRELO_TEST_CLASS(tst_mMisc)
#include "tst_mMisc.moc"
