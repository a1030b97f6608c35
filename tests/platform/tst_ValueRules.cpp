/*
 * Pins down, row by row, the number and text rules of the vb helpers: halves rounded to the even
 * neighbour, integer division of rounded operands, colours packed with red in the low byte, number
 * formatting with a pattern, numbers read from text by val and lireNombre, and trimming of spaces
 * only. Each data function lists inputs with their expected result, and the matching slot compares
 * the helper's output with it.
 */
#include "TestSupport.h"

#include "platform/ValueRules.h"

#include <QTest>

#include <limits>

using namespace platform;

class tst_ValueRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bankersRounding_data();
    void bankersRounding();
    void integerDivision_data();
    void integerDivision();
    void colours();
    void formats_data();
    void formats();
    void valParsing_data();
    void valParsing();
    void storedNumbers_data();
    void storedNumbers();
    void trimOnlyBlanks();
};

void tst_ValueRules::bankersRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, -2.5 to -2. Anything off the
    // half rounds to the nearest.
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("2.51") << 2.51 << qint64(3);
    QTest::newRow("-0.49") << -0.49 << qint64(0);
    // Out of range clamps to the largest qint64, and NaN gives 0.
    QTest::newRow("huge clamps") << 1e300 << std::numeric_limits<qint64>::max();
    QTest::newRow("nan gives 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void tst_ValueRules::bankersRounding()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(vb::toLong(value), expected);
}

void tst_ValueRules::integerDivision_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("7 \\ 2") << 7.0 << 2.0 << qint64(3) << true;
    QTest::newRow("-7 \\ 2 truncates") << -7.0 << 2.0 << qint64(-3) << true;
    // Both operands are rounded half-to-even first, then divided with truncation toward zero.
    QTest::newRow("operands rounded to even") << 2.5 << 1.5 << qint64(1) << true; // 2 \ 2
    QTest::newRow("6135 \\ 255") << 6135.0 << 255.0 << qint64(24) << true;
    // 0.4 rounds to 0, so the division is by zero: the result is 0 and ok is false.
    QTest::newRow("by zero") << 5.0 << 0.4 << qint64(0) << false;
}

void tst_ValueRules::integerDivision()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, expected);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected flag, so the check proves that intDiv wrote it.
    bool gotOk = !ok;
    QCOMPARE(vb::intDiv(a, b, &gotOk), expected);
    QCOMPARE(gotOk, ok);
}

void tst_ValueRules::colours()
{
    // Red sits in the low byte, green in the next and blue in the third: rgb(1, 2, 3) = 1 + 512 +
    // 196608 = 197121.
    QCOMPARE(vb::rgb(1, 2, 3), quint32(1 + 2 * 256 + 3 * 65536));
    QCOMPARE(vb::rgb(255, 0, 0), quint32(0x0000FF));
    const quint32 c = 0x404040;
    QCOMPARE(vb::toQColor(c), QColor(64, 64, 64));
    QCOMPARE(vb::fromQColor(QColor(10, 36, 106)), vb::rgb(10, 36, 106));
    QCOMPARE(vb::red(0x80FF80), 0x80);
    QCOMPARE(vb::green(0x80FF80), 0xFF);
    QCOMPARE(vb::blue(0x80FF80), 0x80);
}

void tst_ValueRules::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("expected");
    // Each 0 in the pattern is a digit that is always shown, padded with zeros; a wider number is
    // not cut, as 1234 under 000 shows.
    QTest::newRow("000 pads") << 1.0 << "000" << false << "001";
    QTest::newRow("000 wide") << 1234.0 << "000" << false << "1234";
    QTest::newRow("00 seconds") << 7.0 << "00" << false << "07";
    // With comma set, the decimal separator is a comma.
    QTest::newRow("0.00 comma") << 18.3 << "0.00" << true << "18,30";
    QTest::newRow("halves to even") << 2.5 << "0" << false << "2";
    // 0.125 goes to the even hundredth, 0.12.
    QTest::newRow("decimals half even") << 0.125 << "0.00" << false << "0.12";
    QTest::newRow("negative") << -5.0 << "000" << false << "-005";
    // # shows a digit only when there is one, so 0 under # is empty.
    QTest::newRow("# optional") << 0.0 << "#" << false << "";
    // -0.001 rounds to zero and loses its sign.
    QTest::newRow("negative rounded to zero") << -0.001 << "0.00" << false << "0.00";
}

void tst_ValueRules::formats()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(bool, comma);
    QFETCH(QString, expected);
    QCOMPARE(vb::format(value, pattern, comma), expected);
}

void tst_ValueRules::valParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "42" << 42.0;
    // val skips leading blanks and blanks between digits, and stops at the first character that
    // cannot continue the number.
    QTest::newRow("leading blanks") << "   12abc" << 12.0;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("decimal point") << "18.30" << 18.3;
    // Only a point is a decimal separator; a comma ends the number.
    QTest::newRow("comma stops") << "18,30" << 18.0;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("hex") << "&HFF" << 255.0;
    // &H reads hex as a 16-bit signed value, so FFFF is -1.
    QTest::newRow("hex 16-bit signed") << "&HFFFF" << -1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("nothing") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    // A number too large for a double reads as 0.
    QTest::newRow("overflow gives 0") << "1e999" << 0.0;
}

void tst_ValueRules::valParsing()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(vb::val(text), expected);
}

// A stored number is one whose text starts with a number; anything else is
// told apart from "0".
void tst_ValueRules::storedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "42" << true << 42.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    // Blanks before the number include tab, CR and LF, and a blank may sit between the sign and
    // the digit.
    QTest::newRow("blanks first") << " \t\r\n12" << true << 12.0;
    QTest::newRow("sign, blanks, digit") << "- 7" << true << -7.0;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("point and digit") << ".5" << true << 0.5;
    QTest::newRow("signed point") << "-.5x" << true << -0.5;
    QTest::newRow("hex") << "&hFF" << true << 255.0;
    QTest::newRow("octal") << "&O17" << true << 15.0;
    QTest::newRow("trailing text") << "12abc" << true << 12.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("lone sign") << "-" << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("point then letter") << ".e5" << false << 0.0;
    QTest::newRow("hex without digit") << "&H" << false << 0.0;
    QTest::newRow("hex with a letter past F") << "&HG1" << false << 0.0;
    QTest::newRow("octal 8") << "&O8" << false << 0.0;
    QTest::newRow("ampersand alone") << "&" << false << 0.0;
    // Only ASCII digits and plain blanks count: a non-ASCII digit or a leading no-break space is
    // not a number.
    QTest::newRow("Unicode digit") << QStringLiteral("\u0663") << false << 0.0;
    QTest::newRow("no-break space first") << QStringLiteral("\u00A012") << false << 0.0;
    // Overflowing text still counts as a number and reads 0, the value val gives.
    QTest::newRow("overflow reads as Val gives it") << "1e999" << true << 0.0;
}

void tst_ValueRules::storedNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> v = vb::lireNombre(text);
    // The optional is empty exactly when the row says the text is not a number, and its value is
    // compared only when it is.
    QCOMPARE(v.has_value(), number);
    if (number)
        QCOMPARE(*v, value);
}

void tst_ValueRules::trimOnlyBlanks()
{
    // Only spaces are trimmed: tabs at the ends stay, and a string of spaces alone gives an empty
    // string.
    QCOMPARE(vb::trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    QCOMPARE(vb::trimBlanks(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    QCOMPARE(vb::trimBlanks(QStringLiteral("    ")), QString());
}

AMBRELO_TEST_CLASS(tst_ValueRules)
#include "tst_ValueRules.moc"
