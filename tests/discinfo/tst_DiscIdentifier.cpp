#include "TestSupport.h"

#include "discinfo/DiscIdentifier.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#ifdef AMBRELO_HAVE_LIBDISCID
#include <discid/discid.h>
#endif

using namespace discinfo;

namespace {

// A random disc: 1 to 99 tracks of 4 seconds or more, the first at the usual
// 150 frames or later, the lead-out at most maxFrames.
QList<int> randomDisc(QRandomGenerator &random, int maxFrames)
{
    const int tracks = random.bounded(1, 100);
    QList<int> offsets;
    int position = 150 + (random.bounded(4) == 0 ? random.bounded(20000) : 0);
    for (int t = 0; t < tracks; ++t) {
        offsets << position;
        const int room = (maxFrames - position) / (tracks - t) - 300;
        position += 300 + (room > 0 ? random.bounded(room) : 0);
    }
    offsets << qMin(position, maxFrames);
    return offsets;
}

QString tocString(const QList<int> &offsets)
{
    QStringList pieces;
    for (int offset : offsets)
        pieces << QString::number(offset);
    return pieces.join(' ');
}

// The published algorithm, written out directly for discs beyond what
// libdiscid accepts.
QString referenceId(const QList<int> &offsets)
{
    const int n = offsets.size() - 1;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        for (int s = offsets[i] / 75; s > 0; s /= 10)
            sum += s % 10;
    const int total = offsets[n] / 75 - offsets[0] / 75;
    return QString::asprintf("%02x%04x%02x", sum % 255, total, n);
}

} // namespace

class tst_DiscIdentifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examples_data();
    void examples();
    void agreesWithLibdiscid();
    void longDiscs();
    void overflow();
    void plainTocLimits();
    void secondsToTimeString_data();
    void secondsToTimeString();
};

void tst_DiscIdentifier::examples_data()
{
    QTest::addColumn<QString>("toc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("albumLength");
    QTest::addColumn<QString>("trackLengths");

    QTest::newRow("one track") << "150 18000" << "0200ee01" << 238 << "238";
    QTest::newRow("blanks around") << "  150 18000  " << "0200ee01" << 238 << "238";
    QTest::newRow("single number") << "150" << "" << 0 << "";
    QTest::newRow("empty") << "" << "" << 0 << "";
    QTest::newRow("blanks only") << "    " << "" << 0 << "";
    // Starts 0 s and 1 s: digit sum 1; track 1 lasts 2 frames, so 0 s.
    QTest::newRow("74 and 76") << "74 76 7576" << "01006502" << 101 << "0 100";
    // Two adjacent blanks make an empty piece: a track at frame 0.
    QTest::newRow("double blank") << "150  18000" << "0200ee02" << 238 << "-2 240";
    // A lead-out before the first track: two's complement, four digits.
    QTest::newRow("negative total") << "7500 150" << "01ff9e01" << -98 << "-98";
    // Pieces other than plain digits read by the general rule for numbers
    // in text, to the same offsets as their plain spelling.
    QTest::newRow("leading zeros") << "0150 018000" << "0200ee01" << 238 << "238";
    QTest::newRow("ten digits") << "0000000150 0000018000" << "0200ee01" << 238 << "238";
    QTest::newRow("hexadecimal piece") << "&H96 18000" << "0200ee01" << 238 << "238";
    QTest::newRow("decimal piece") << "150.0 18000" << "0200ee01" << 238 << "238";
    QTest::newRow("signed piece") << "+150 18000" << "0200ee01" << 238 << "238";
    // A real disc (12 tracks).
    QTest::newRow("twelve tracks")
        << "150 15220 33270 53557 71180 87860 104225 118992 137617 154935 171545 185905 203705"
        << "ab0a9a0c" << 2714 << "200 240 270 234 222 218 196 248 230 221 191 237";
}

void tst_DiscIdentifier::examples()
{
    QFETCH(QString, toc);
    QFETCH(QString, id);
    QFETCH(int, albumLength);
    QFETCH(QString, trackLengths);
    const QString before = toc;
    bool overflow = true;
    QCOMPARE(CalMediaID(toc, &overflow), id);
    QVERIFY(!overflow);
    QCOMPARE(CalAlbumlength(toc), albumLength);
    QCOMPARE(CalTracklength(toc), trackLengths);
    QCOMPARE(toc, before);
    // A TOC spelt as a drive spells it is also read at once, to the same
    // identifier; any other spelling is left to the general rules.
    const std::vector<qint32> plain = PlainTocFrames(toc);
    const bool drivesSpelling = QRegularExpression(QStringLiteral("^[0-9]{1,9}( [0-9]{1,9})+$")).match(toc).hasMatch();
    QCOMPARE(!plain.empty(), drivesSpelling);
    if (drivesSpelling)
        QCOMPARE(MediaIdOfFrames(plain), id);
}

void tst_DiscIdentifier::agreesWithLibdiscid()
{
#ifndef AMBRELO_HAVE_LIBDISCID
    QSKIP("libdiscid is not installed");
#else
    QRandomGenerator random(20240514);
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}$"));
    for (int round = 0; round < 500; ++round) {
        // libdiscid refuses discs longer than 90 minutes.
        const QList<int> offsets = randomDisc(random, 90 * 60 * 75);
        const int tracks = offsets.size() - 1;
        int discidOffsets[100] = {};
        discidOffsets[0] = offsets.last();
        for (int t = 0; t < tracks; ++t)
            discidOffsets[t + 1] = offsets[t];
        DiscId *disc = discid_new();
        QVERIFY2(discid_put(disc, 1, tracks, discidOffsets), discid_get_error_msg(disc));
        const QString expected = QString::fromLatin1(discid_get_freedb_id(disc));
        discid_free(disc);

        const QString toc = tocString(offsets);
        const QString id = CalMediaID(toc);
        QVERIFY2(id == expected, qPrintable(QStringLiteral("%1: %2, libdiscid %3").arg(toc, id, expected)));
        QVERIFY(form.match(id).hasMatch());
    }
#endif
}

void tst_DiscIdentifier::longDiscs()
{
    // Up to 7 hours: beyond libdiscid, still within a 16-bit playing time.
    QRandomGenerator random(77);
    for (int round = 0; round < 300; ++round) {
        const QList<int> offsets = randomDisc(random, 7 * 3600 * 75);
        const QString toc = tocString(offsets);
        QCOMPARE(CalMediaID(toc), referenceId(offsets));
        QCOMPARE(MediaIdOfFrames(PlainTocFrames(toc)), referenceId(offsets));
        QCOMPARE(CalAlbumlength(toc), offsets.last() / 75 - offsets.first() / 75);
        const QStringList lengths = CalTracklength(toc).split(' ');
        QCOMPARE(lengths.size(), offsets.size() - 1);
        for (int i = 0; i < lengths.size(); ++i)
            QCOMPARE(lengths[i].toInt(), (offsets[i + 1] - offsets[i]) / 75);
    }
}

void tst_DiscIdentifier::overflow()
{
    bool overflow = false;
    // 32768 seconds of playing time do not fit the identifier's 16 bits.
    QCOMPARE(CalMediaID(QStringLiteral("0 %1").arg(32768 * 75), &overflow), QString());
    QVERIFY(overflow);
    QCOMPARE(CalMediaID(QStringLiteral("0 %1").arg(32767 * 75), &overflow), QStringLiteral("007fff01"));
    QVERIFY(!overflow);
    QCOMPARE(CalAlbumlength(QStringLiteral("0 %1").arg(32768 * 75)), 32768);
    QCOMPARE(MediaIdOfFrames(PlainTocFrames(QStringLiteral("0 %1").arg(32768 * 75)), &overflow), QString());
    QVERIFY(overflow);
}

void tst_DiscIdentifier::plainTocLimits()
{
    // 100 pieces (99 tracks and the lead-out) is the most a TOC holds; the
    // general rule reads the 100th piece to the end, so more go to it.
    QStringList pieces;
    for (int i = 0; i < 101; ++i)
        pieces << QString::number(150 + 300 * i);
    QCOMPARE(PlainTocFrames(pieces.mid(0, 100).join(' ')).size(), size_t(100));
    QVERIFY(PlainTocFrames(pieces.join(' ')).empty());
    QVERIFY(PlainTocFrames(QStringLiteral("150 999999999")).size() == 2);
    for (const char *other : {"150 1000000000", "150\t18000", " 150 18000", "150 18000 ", "150", "", "150 18000x"})
        QVERIFY2(PlainTocFrames(QString::fromLatin1(other)).empty(), other);
}

void tst_DiscIdentifier::secondsToTimeString_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("185") << 185 << "3:05";
    QTest::newRow("3600") << 3600 << "60:00";
    QTest::newRow("59") << 59 << "0:59";
    QTest::newRow("0") << 0 << "0:00";
    QTest::newRow("32767") << 32767 << "546:07";
}

void tst_DiscIdentifier::secondsToTimeString()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(SecondsToTimeString(qint16(seconds)), expected);
}

AMBRELO_TEST_CLASS(tst_DiscIdentifier)
#include "tst_DiscIdentifier.moc"
