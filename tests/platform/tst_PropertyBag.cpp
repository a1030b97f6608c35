/*
 * Checks PropertyBag's typed readers against one table. A value that fits comes back converted,
 * and an absent name gives the default with no warning. A present but unusable value gives the
 * default and exactly one warning in the "ambrelo.platform" category. The second test writes
 * values, turns the bag into its text form and back, and reads each value again without any
 * warning.
 */
#include "LogCapture.h"
#include "TestSupport.h"

#include "platform/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>

using platform::PropertyBag;

namespace propertybagtest {

// The one property name every row reads, with one default per reader; a row's expected value
// equals one of these when the reader must fall back.
const QString kName = QStringLiteral("Valeur");
const QString kTextDefault = QStringLiteral("défaut");
constexpr qint64 kIntegerDefault = 7;
constexpr double kNumberDefault = 1.5;
constexpr quint32 kColourDefault = 0x8000000Fu;

QFont fontDefault() { return QFont(QStringLiteral("Verdana"), 8); }

QImage smallImage()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// One reader of the bag, chosen by name, with the defaults above; the result
// in a QVariant so that one table serves them all.
QVariant readAs(const PropertyBag &bag, const QString &reader)
{
    // Each branch returns the reader's result as a QVariant, so one expected column serves all
    // types; an unknown reader name yields an invalid QVariant, which no row expects.
    if (reader == QLatin1String("text"))
        return bag.readText(kName, kTextDefault);
    // The bounds -1 and 100 are inclusive: the rows expect -1 to be kept and both 101 and -2 to be
    // refused.
    if (reader == QLatin1String("integer"))
        return bag.readInteger(kName, kIntegerDefault, -1, 100);
    if (reader == QLatin1String("number"))
        return bag.readNumber(kName, kNumberDefault);
    if (reader == QLatin1String("boolean"))
        return bag.readBoolean(kName, true);
    if (reader == QLatin1String("colour"))
        return bag.readColour(kName, kColourDefault);
    if (reader == QLatin1String("font"))
        return QVariant::fromValue(bag.readFont(kName, fontDefault()));
    if (reader == QLatin1String("image"))
        return QVariant::fromValue(bag.readImage(kName));
    // An invalid QVariant here would only match a row whose expected value is also invalid.
    return {};
}

} // namespace propertybagtest

class tst_PropertyBag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkedReaders_data();
    void checkedReaders();
    void textFormReadsBackQuietly();
};

void tst_PropertyBag::checkedReaders_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QVariant>("stored"); // invalid: the name is absent
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("warns");
    // Builds one row from a name, the reader, what is stored (invalid when nothing is stored) and
    // the expected result.
    const auto row = [](const char *name, const char *reader, const QVariant &stored, const QVariant &expected,
                        bool warns) {
        QTest::newRow(name) << QString::fromLatin1(reader) << stored << expected << warns;
    };

    const QVariant missing;
    const QVariant list = QVariantList{1, 2};
    // The integer default is wrapped as qlonglong, the type in which the integer rows give their
    // expected values.
    const QVariant integerDefault = qlonglong(propertybagtest::kIntegerDefault);
    const QVariant colourDefault = propertybagtest::kColourDefault;
    const QVariant font = QVariant::fromValue(propertybagtest::fontDefault());

    row("text: good", "text", QStringLiteral("Arial"), QStringLiteral("Arial"), false);
    row("text: missing", "text", missing, propertybagtest::kTextDefault, false);
    row("text: a number reads as text", "text", 12, QStringLiteral("12"), false);
    row("text: wrong type", "text", list, propertybagtest::kTextDefault, true);

    row("integer: good", "integer", 42, qlonglong(42), false);
    // 42.0 must read as 42, since numbers come back as doubles from the text form; 4.5 is refused
    // as not whole.
    row("integer: from the text form", "integer", 42.0, qlonglong(42), false);
    // Surrounding spaces in text are tolerated around the digits.
    row("integer: digits in text", "integer", QStringLiteral(" 42 "), qlonglong(42), false);
    row("integer: bounds are inside", "integer", -1, qlonglong(-1), false);
    row("integer: missing", "integer", missing, integerDefault, false);
    row("integer: not a number", "integer", QStringLiteral("abc"), integerDefault, true);
    row("integer: not whole", "integer", 4.5, integerDefault, true);
    row("integer: above the range", "integer", 101, integerDefault, true);
    row("integer: below the range", "integer", -2, integerDefault, true);
    // Infinity is refused even though it compares above 100, so the row tests finiteness and range
    // alike.
    row("integer: not finite", "integer", std::numeric_limits<double>::infinity(), integerDefault, true);
    row("integer: wrong type", "integer", list, integerDefault, true);

    row("number: good", "number", 2.25, 2.25, false);
    row("number: missing", "number", missing, propertybagtest::kNumberDefault, false);
    row("number: not a number", "number", QStringLiteral("beaucoup"), propertybagtest::kNumberDefault, true);
    // NaN is stored as a double, yet it still falls back to the default with a warning.
    row("number: NaN", "number", std::nan(""), propertybagtest::kNumberDefault, true);

    row("boolean: good", "boolean", false, false, false);
    row("boolean: zero", "boolean", 0, false, false);
    // Spaces and case are tolerated in the word, while "non" is refused.
    row("boolean: word", "boolean", QStringLiteral(" False "), false, false);
    row("boolean: missing", "boolean", missing, true, false);
    row("boolean: other word", "boolean", QStringLiteral("non"), true, true);
    row("boolean: wrong type", "boolean", list, true, true);

    row("colour: good", "colour", 0x4080FF, quint32(0x4080FF), false);
    // A negative signed 32-bit value comes back as the same 32 bits unsigned, so 0x8000000D
    // survives being stored as qint32.
    row("colour: system colour stored signed", "colour", qint32(0x8000000D), quint32(0x8000000Du), false);
    row("colour: missing", "colour", missing, colourDefault, false);
    // 1 << 32 needs 33 bits, so it cannot be a colour and falls back.
    row("colour: beyond 32 bits", "colour", qlonglong(1) << 32, colourDefault, true);
    row("colour: a name", "colour", QStringLiteral("blue"), colourDefault, true);

    QFont bold(QStringLiteral("Arial"), 12);
    bold.setBold(true);
    row("font: good", "font", QVariant::fromValue(bold), QVariant::fromValue(bold), false);
    // The string from QFont::toString must be parsed back to the same font.
    row("font: its text form", "font", bold.toString(), QVariant::fromValue(bold), false);
    row("font: missing", "font", missing, font, false);
    // An empty string is present, unlike a missing name, so it warns.
    row("font: empty text", "font", QString(), font, true);
    row("font: wrong type", "font", 12, font, true);

    const QVariant image = QVariant::fromValue(propertybagtest::smallImage());
    const QVariant noImage = QVariant::fromValue(QImage());
    row("image: good", "image", image, image, false);
    row("image: missing", "image", missing, noImage, false);
    row("image: wrong type", "image", QStringLiteral("photo.png"), noImage, true);
}

void tst_PropertyBag::checkedReaders()
{
    QFETCH(QString, reader);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QFETCH(bool, warns);

    PropertyBag bag;
    // A second property is written so that the reader must pick the entry by name.
    bag.WriteProperty(QStringLiteral("Autre"), QStringLiteral("x"));
    if (stored.isValid())
        bag.WriteProperty(propertybagtest::kName, stored);

    // The capture starts just before the read, so only the read's own log lines are counted.
    logcapture::LogCapture log;
    const QVariant actual = propertybagtest::readAs(bag, reader);
    // Fonts are compared through their text form, which carries family, size and weight.
    if (expected.typeId() == QMetaType::QFont)
        QCOMPARE(actual.value<QFont>().toString(), expected.value<QFont>().toString());
    else
        QCOMPARE(actual, expected);
    const QStringList warnings = log.warnings("ambrelo.platform");
    // Exactly one warning for a bad value: none would hide a broken file, and two would repeat it.
    QCOMPARE(warnings.size(), warns ? 1 : 0);
    // The line names the property, so that a hand-edited file can be mended.
    if (warns)
        QVERIFY2(warnings.first().contains(propertybagtest::kName), qPrintable(warnings.first()));
}

void tst_PropertyBag::textFormReadsBackQuietly()
{
    // What a control saves comes back through the readers without a warning:
    // numbers come back as doubles, the font as its text, and the picture,
    // which the text form cannot carry, as absent.
    QFont font(QStringLiteral("MS Sans Serif"));
    // A fractional point size checks that the text form keeps more than whole numbers.
    font.setPointSizeF(8.25);
    PropertyBag saved;
    saved.WriteProperty(QStringLiteral("Style"), 5, 0);
    saved.WriteProperty(QStringLiteral("Color"), qint32(0x8000000D));
    saved.WriteProperty(QStringLiteral("ShowText"), true, false);
    saved.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Lancer"));
    saved.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font));
    saved.WriteProperty(QStringLiteral("Image"), QVariant::fromValue(propertybagtest::smallImage()));

    logcapture::LogCapture log;
    // The round trip through toText and fromText is the path a saved control's properties take.
    const PropertyBag back = PropertyBag::fromText(saved.toText());
    // Style and Color go through the text form as doubles, and still come back through the integer
    // and colour readers unchanged.
    QCOMPARE(back.readInteger(QStringLiteral("Style"), 0), 5);
    QCOMPARE(back.readColour(QStringLiteral("Color"), 0), 0x8000000Du);
    QCOMPARE(back.readBoolean(QStringLiteral("ShowText"), false), true);
    QCOMPARE(back.readText(QStringLiteral("Caption")), QStringLiteral("Lancer"));
    QCOMPARE(back.readFont(QStringLiteral("Font"), QFont()).family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(back.readFont(QStringLiteral("Font"), QFont()).pointSizeF(), 8.25);
    // The image cannot be carried as text, so it reads back as a null image, and the empty warning
    // list shows that this absence stays silent.
    QVERIFY(back.readImage(QStringLiteral("Image")).isNull());
    QCOMPARE(log.warnings("ambrelo.platform"), QStringList());
}

AMBRELO_TEST_CLASS(tst_PropertyBag)
#include "tst_PropertyBag.moc"
