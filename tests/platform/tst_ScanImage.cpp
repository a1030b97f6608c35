/*
 * Checks ImageAssembler, which builds a QImage from scanner frames. Each frame is started by
 * beginFrame with kind, last-frame flag, bytes per line, pixels per line, line count (-1 when
 * unknown) and depth. Its data then comes through append in pieces of any size, and endFrame
 * closes it. complete turns true only after the last frame. Red, green and blue passes are merged
 * into one colour image, and a size cap set at construction bounds the memory used.
 */
#include "TestSupport.h"

#include "platform/ScanImage.h"

#include <QTest>

using platform::scan::FrameKind;
using platform::scan::FrameParameters;
using platform::scan::ImageAssembler;

namespace {
// Each int keeps only its low byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
// Each value is laid out as two bytes in the machine's own byte order, as the assembler reads
// 16-bit samples.
QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) {
        const quint16 w = quint16(v);
        b.append(reinterpret_cast<const char *>(&w), 2);
    }
    return b;
}
// The picture's pixels as "rrggbb" texts, row by row.
QStringList pixels(const QImage &img)
{
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QStringList row;
        for (int x = 0; x < img.width(); ++x)
            row << QString::number(img.pixel(x, y) & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0'));
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}
} // namespace

class tst_ScanImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singleFrames_data();
    void singleFrames();
    void threePass();
    void refusedParameters_data();
    void refusedParameters();
    void sizeCap();
};

void tst_ScanImage::singleFrames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bytesPerLine");
    QTest::addColumn<int>("pixelsPerLine");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("gray 8") << int(FrameKind::Gray) << 8 << 2 << 2 << 2 << bytes({0, 255, 128, 16})
                            << QStringList{"000000 ffffff", "808080 101010"};
    // Line art: a set bit is black; padding bits at the end of a line ignored.
    QTest::newRow("gray 1") << int(FrameKind::Gray) << 1 << 1 << 3 << 2 << bytes({0b10100000, 0b01011111})
                            << QStringList{"000000 ffffff 000000", "ffffff 000000 ffffff"};
    // 16-bit samples keep their high byte: 0x1234 becomes 12, 0xFF00 becomes ff.
    QTest::newRow("gray 16 keeps the high byte") << int(FrameKind::Gray) << 16 << 4 << 2 << 1 << words({0x1234, 0xFF00})
                                                 << QStringList{"121212 ffffff"};
    // Four bytes per line but one pixel of three bytes, so each 99 is padding and is skipped.
    QTest::newRow("rgb 8 with padded lines") << int(FrameKind::Rgb) << 8 << 4 << 1 << 2
                                             << bytes({255, 0, 0, 99, 0, 0, 255, 99})
                                             << QStringList{"ff0000", "0000ff"};
    // High bytes ff, 80 and 01 give "ff8001".
    QTest::newRow("rgb 16") << int(FrameKind::Rgb) << 16 << 6 << 1 << 1 << words({0xFFFF, 0x8000, 0x0100})
                            << QStringList{"ff8001"};
    // At depth 1 each colour sample is one bit set to full intensity: bits 100 and 001 give red,
    // then blue, in one byte.
    QTest::newRow("rgb 1: bits are intensities") << int(FrameKind::Rgb) << 1 << 1 << 2 << 1 << bytes({0b10000100})
                                                 << QStringList{"ff0000 0000ff"};
    // With unknown height the line count comes from the data: four 1-byte lines.
    QTest::newRow("unknown height ends with the data") << int(FrameKind::Gray) << 8 << 1 << 1 << -1
                                                       << bytes({10, 20, 30, 40})
                                                       << QStringList{"0a0a0a", "141414", "1e1e1e", "282828"};
    // Three bytes at two per line make one full line; the leftover byte is dropped.
    QTest::newRow("unknown height drops a partial line") << int(FrameKind::Gray) << 8 << 2 << 2 << -1
                                                         << bytes({1, 2, 3})
                                                         << QStringList{"010101 020202"};
    // A frame with 3 lines but one byte of data is filled out with white lines.
    QTest::newRow("short data is completed in white") << int(FrameKind::Gray) << 8 << 1 << 1 << 3 << bytes({7})
                                                      << QStringList{"070707", "ffffff", "ffffff"};
    QTest::newRow("extra lines are cut") << int(FrameKind::Gray) << 8 << 1 << 1 << 1 << bytes({7, 8, 9})
                                         << QStringList{"070707"};
}

void tst_ScanImage::singleFrames()
{
    QFETCH(int, kind);
    QFETCH(int, depth);
    QFETCH(int, bytesPerLine);
    QFETCH(int, pixelsPerLine);
    QFETCH(int, lines);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    ImageAssembler a;
    QString error;
    QVERIFY2(a.beginFrame({FrameKind(kind), true, bytesPerLine, pixelsPerLine, lines, depth}, &error),
             qPrintable(error));
    // Delivered in pieces of one byte, as a slow device might.
    for (char c : data)
        QVERIFY(a.append(&c, 1));
    QVERIFY2(a.endFrame(&error), qPrintable(error));
    QVERIFY(a.complete());
    QCOMPARE(pixels(a.image()), expected);
}

void tst_ScanImage::threePass()
{
    ImageAssembler a;
    // A 150 dpi scan: the picture says so (a saved file keeps the scanned size).
    a.setResolution(150);
    // The passes arrive in blue, red, green order, so the assembler places each by its kind and
    // not by arrival order.
    const std::pair<FrameKind, QByteArray> passes[] = {{FrameKind::Blue, bytes({1, 2})},
                                                       {FrameKind::Red, bytes({3, 4})},
                                                       {FrameKind::Green, bytes({5, 6})}};
    for (int i = 0; i < 3; ++i) {
        // Only the third pass is flagged as the last, and complete must follow that flag.
        QVERIFY(a.beginFrame({passes[i].first, i == 2, 1, 1, 2, 8}));
        a.append(passes[i].second.constData(), passes[i].second.size());
        QVERIFY(a.endFrame());
        QCOMPARE(a.complete(), i == 2);
    }
    // The first pixel takes red 3, green 5 and blue 1, giving "030501".
    QCOMPARE(pixels(a.image()), (QStringList{"030501", "040602"}));
    // 150 dots per inch over 0.0254 metres per inch is about 5905.5, stored as 5906 dots per
    // metre.
    QCOMPARE(a.image().dotsPerMeterX(), 5906);
    QCOMPARE(a.image().dotsPerMeterY(), 5906);
    // A pass of another width is refused; a new grey frame starts afresh.
    ImageAssembler b;
    QVERIFY(b.beginFrame({FrameKind::Red, false, 2, 2, 1, 8}));
    b.append("\x01\x02", 2);
    QVERIFY(b.endFrame());
    // A green pass 3 pixels wide cannot join a 2-pixel red pass and is refused.
    QVERIFY(!b.beginFrame({FrameKind::Green, false, 3, 3, 1, 8}));
    QVERIFY(b.beginFrame({FrameKind::Gray, true, 1, 1, 1, 8}));
    b.append("\x09", 1);
    QVERIFY(b.endFrame());
    // The grey frame after the refused pass gives a grey picture, so the earlier colour passes are
    // dropped.
    QCOMPARE(b.image().format(), QImage::Format_Grayscale8);
}

void tst_ScanImage::refusedParameters_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bytesPerLine");
    QTest::addColumn<int>("pixelsPerLine");
    QTest::addColumn<int>("lines");
    // Depth 4 is not among the supported 1, 8 and 16.
    QTest::newRow("depth 4") << 4 << 10 << 10 << 1;
    QTest::newRow("no pixels") << 8 << 10 << 0 << 1;
    QTest::newRow("no lines") << 8 << 10 << 10 << 0;
    QTest::newRow("lines below -1") << 8 << 10 << 10 << -2;
    // 10 pixels at 16 bits need 20 bytes, more than the 10 given.
    QTest::newRow("line shorter than its pixels") << 16 << 10 << 10 << 1;
    // Two bytes times the largest int lines is far past the cap.
    QTest::newRow("beyond the cap") << 8 << 2 << 1 << std::numeric_limits<int>::max();
    QTest::newRow("negative bytes") << 8 << -3 << 1 << 1;
}

void tst_ScanImage::refusedParameters()
{
    QFETCH(int, depth);
    QFETCH(int, bytesPerLine);
    QFETCH(int, pixelsPerLine);
    QFETCH(int, lines);
    ImageAssembler a;
    QString error;
    QVERIFY(!a.beginFrame({FrameKind::Gray, true, bytesPerLine, pixelsPerLine, lines, depth}, &error));
    QVERIFY(!error.isEmpty());
    // After a refused start there is no frame to end and no picture.
    QVERIFY(!a.endFrame());
    QVERIFY(a.image().isNull());
}

void tst_ScanImage::sizeCap()
{
    // A frame with an unknown height that never ends stops at the cap
    // instead of taking all the memory.
    ImageAssembler a(1000);
    // Taking the cap as 1000 bytes: 101 lines of 10 bytes is 1010, refused before any data.
    QVERIFY(!a.beginFrame({FrameKind::Gray, true, 10, 10, 101, 8}));
    QVERIFY(a.beginFrame({FrameKind::Gray, true, 10, 10, -1, 8}));
    const QByteArray chunk(300, '\x40');
    QVERIFY(a.append(chunk.constData(), chunk.size()));
    QVERIFY(a.append(chunk.constData(), chunk.size()));
    QVERIFY(a.append(chunk.constData(), chunk.size()));
    // Three chunks make 900 bytes; the fourth would reach 1200, so append reports false.
    QVERIFY(!a.append(chunk.constData(), chunk.size()));
    QVERIFY(a.endFrame());
    // The picture stops at 100 lines of 10 bytes, which is 1000 bytes, so part of the fourth chunk
    // was kept up to the cap.
    QCOMPARE(a.image().size(), QSize(10, 100));
}

AMBRELO_TEST_CLASS(tst_ScanImage)
#include "tst_ScanImage.moc"
