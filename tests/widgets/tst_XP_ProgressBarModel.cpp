// XP_ProgressBar: properties, value model, persistence and the back buffer.
#include "TestSupport.h"

#include "platform/PropertyBag.h"
#include "platform/SystemColors.h"
#include "platform/ValueRules.h"
#include "widgets/XP_ProgressBar.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using platform::vb::rgb;

namespace {

constexpr quint32 kHostColour = rgb(49, 106, 197);

QImage *backBuffer(XP_ProgressBar &bar)
{
    return dynamic_cast<QImage *>(bar.hdc());
}

// Marks the back buffer so that a later repaint shows.
void scribble(XP_ProgressBar &bar)
{
    backBuffer(bar)->fill(QColor(255, 0, 255));
}

// Shows the control (off screen) at the given size, so that it gets its
// resize events as a host window's control does.
void place(XP_ProgressBar &bar, int width, int height)
{
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.show();
    bar.resize(width, height);
}

bool repainted(XP_ProgressBar &bar)
{
    return backBuffer(bar)->pixelColor(bar.width() / 2, bar.height() / 2) != QColor(255, 0, 255);
}

} // namespace

class tst_XP_ProgressBarModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void newControl();
    void valueModel_data();
    void valueModel();
    void valueIgnoredWithoutPositiveMaximum_data();
    void valueIgnoredWithoutPositiveMaximum();
    void settersNotifyAndRepaint_data();
    void settersNotifyAndRepaint();
    void colourIsResolved_data();
    void colourIsResolved();
    void membersReachableByName();
    void saveNewControl();
    void persistenceRoundTrip();
    void loadKeepsStoredPercentage();
    void loadFallsBackOnBadValues();
    void backBufferOnlyGrows();
    void hdcRemeasures();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_XP_ProgressBarModel::newControl()
{
    XP_ProgressBar bar;
    QCOMPARE(bar.max(), 100);
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Value(), 0);
    QCOMPARE(bar.percentage(), 0);
    QCOMPARE(bar.Scrolling(), 0);
    QCOMPARE(bar.Orientation(), 0);
    QVERIFY(bar.Image().isNull());
    QCOMPARE(bar.ShowText(), false);
    QCOMPARE(bar.Color(), platform::GetSysColor(platform::COLOR_HIGHLIGHT));
    QCOMPARE(bar.hwnd(), &bar);
}

void tst_XP_ProgressBarModel::valueModel_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<int>("readBack");

    // With max 7 the values 0 to 7 store 0, 14, 29, 43, 57, 71, 86, 100 and read back.
    const int sevenths[] = {0, 14, 29, 43, 57, 71, 86, 100};
    for (int v = 0; v <= 7; ++v)
        QTest::addRow("max 7, value %d", v) << 7 << 0 << v << sevenths[v] << v;
    QTest::newRow("max 200 halves") << 200 << 0 << 50 << 25 << 50;
    QTest::newRow("track rows: 12 of 12") << 12 << 0 << 12 << 100 << 12;
    QTest::newRow("above max caps at 100") << 100 << 0 << 150 << 100 << 100;
    QTest::newRow("negative stays") << 100 << 0 << -10 << -10 << -10;
    // The minimum is added on the way in and taken off on the way out.
    QTest::newRow("min 10") << 100 << 10 << 50 << 60 << 50;
    QTest::newRow("min 10, max 7") << 7 << 10 << 3 << 53 << 3;
    QTest::newRow("half to even") << 8 << 0 << 1 << 12 << 1; // 12.5 -> 12
    // Large values neither overflow nor fail: clamped, then capped by the repaint.
    QTest::newRow("30 000 000") << 100 << 0 << 30000000 << 100 << 100;
    QTest::newRow("int max, max 1") << 1 << 0 << std::numeric_limits<int>::max() << 100 << 1;
    QTest::newRow("int min, max 1") << 1 << 0 << std::numeric_limits<int>::min()
                                    << std::numeric_limits<int>::min() << -21474836;
}

void tst_XP_ProgressBarModel::valueModel()
{
    QFETCH(int, maximum);
    QFETCH(int, minimum);
    QFETCH(int, value);
    QFETCH(int, percentage);
    QFETCH(int, readBack);

    XP_ProgressBar bar;
    place(bar, 200, 20);
    bar.setMax(maximum);
    bar.setMin(minimum);
    bar.setValue(value);
    QCOMPARE(bar.percentage(), percentage);
    QCOMPARE(bar.Value(), readBack);
}

void tst_XP_ProgressBarModel::valueIgnoredWithoutPositiveMaximum_data()
{
    QTest::addColumn<int>("maximum");
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
}

void tst_XP_ProgressBarModel::valueIgnoredWithoutPositiveMaximum()
{
    QFETCH(int, maximum);
    XP_ProgressBar bar;
    place(bar, 200, 20);
    bar.setValue(40);
    bar.setMax(maximum);
    QCOMPARE(bar.max(), maximum);
    scribble(bar);
    bar.setValue(70);
    QCOMPARE(bar.percentage(), 40);
    QVERIFY(!repainted(bar));
}

void tst_XP_ProgressBarModel::settersNotifyAndRepaint_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("notified");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("BrushStyle") << "BrushStyle" << "BrushStyle" << false;
    QTest::newRow("Color") << "Color" << "" << true;
    QTest::newRow("Font") << "Font" << "" << false;
    QTest::newRow("Image") << "Image" << "Image" << true;
    QTest::newRow("Min") << "Min" << "Min" << false;
    QTest::newRow("max") << "max" << "Max" << false;
    QTest::newRow("Orientation") << "Orientation" << "Orientation" << true;
    QTest::newRow("Scrolling") << "Scrolling" << "Scrolling" << true;
    QTest::newRow("ShowText") << "ShowText" << "ShowText" << true;
    QTest::newRow("Value") << "Value" << "" << true;
}

void tst_XP_ProgressBarModel::settersNotifyAndRepaint()
{
    QFETCH(QString, property);
    QFETCH(QString, notified);
    QFETCH(bool, repaints);

    XP_ProgressBar bar;
    place(bar, 200, 20);
    bar.setValue(30);
    QSignalSpy spy(&bar, &XP_ProgressBar::PropertyChanged);
    scribble(bar);

    if (property == "BrushStyle")
        bar.setBrushStyle(2);
    else if (property == "Color")
        bar.setColor(kHostColour);
    else if (property == "Font")
        bar.setFont(QFont(QStringLiteral("Sans"), 20));
    else if (property == "Image")
        bar.setImage(QImage(4, 4, QImage::Format_RGB32));
    else if (property == "Min")
        bar.setMin(10);
    else if (property == "max")
        bar.setMax(7);
    else if (property == "Orientation")
        bar.setOrientation(1);
    else if (property == "Scrolling")
        bar.setScrolling(5);
    else if (property == "ShowText")
        bar.setShowText(true);
    else if (property == "Value")
        bar.setValue(60);

    QCOMPARE(repainted(bar), repaints);
    if (notified.isEmpty()) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), notified);
    }
    // Changing max or Min alone never recomputes the stored percentage.
    if (property == "Min" || property == "max")
        QCOMPARE(bar.percentage(), 30);
}

void tst_XP_ProgressBarModel::colourIsResolved_data()
{
    QTest::addColumn<quint32>("given");
    QTest::addColumn<quint32>("stored");
    QTest::newRow("plain") << kHostColour << kHostColour;
    QTest::newRow("highlight reference") << 0x8000000Du << rgb(10, 36, 106);
    QTest::newRow("window reference") << 0x80000005u << rgb(255, 255, 255);
    QTest::newRow("button face reference") << 0x8000000Fu << rgb(212, 208, 200);
}

void tst_XP_ProgressBarModel::colourIsResolved()
{
    QFETCH(quint32, given);
    QFETCH(quint32, stored);
    XP_ProgressBar bar;
    bar.setColor(given);
    QCOMPARE(bar.Color(), stored);
}

void tst_XP_ProgressBarModel::membersReachableByName()
{
    // The album data dialog sets "max" and "Value" by name.
    XP_ProgressBar bar;
    QVERIFY(bar.setProperty("max", 7));
    QVERIFY(bar.setProperty("Value", 3));
    QCOMPARE(bar.percentage(), 43);
    QCOMPARE(bar.property("Value").toInt(), 3);
    QCOMPARE(bar.property("max").toInt(), 7);
}

void tst_XP_ProgressBarModel::saveNewControl()
{
    // A new control starts with hatch style 0, which differs from the bag
    // default 4; the colour is always kept; the font has no default.
    XP_ProgressBar bar;
    platform::PropertyBag bag;
    bar.WriteProperties(bag);
    QStringList keys = bag.values().keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"BrushStyle", "Color", "Font"}));
    QCOMPARE(bag.ReadProperty("BrushStyle").toInt(), 0);
    QCOMPARE(quint32(bag.ReadProperty("Color").toInt()), rgb(10, 36, 106));
}

void tst_XP_ProgressBarModel::persistenceRoundTrip()
{
    // The hosts' instance: look 5, their colour, hatch 0, their font, a value.
    XP_ProgressBar source;
    source.setScrolling(5);
    source.setColor(kHostColour);
    source.setBrushStyle(0);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    source.setFont(font);
    source.setMax(200);
    source.setValue(50);
    source.setShowText(true);
    source.setOrientation(1);
    source.setMin(3);
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    source.setImage(picture);

    platform::PropertyBag bag;
    source.WriteProperties(bag);
    QCOMPARE(bag.ReadProperty("Value").toInt(), 25);

    XP_ProgressBar loaded;
    loaded.ReadProperties(bag);
    QCOMPARE(loaded.Scrolling(), 5);
    QCOMPARE(loaded.Color(), kHostColour);
    QCOMPARE(loaded.max(), 200);
    QCOMPARE(loaded.Min(), 3);
    QCOMPARE(loaded.Orientation(), 1);
    QCOMPARE(loaded.ShowText(), true);
    QCOMPARE(loaded.percentage(), 25);
    QCOMPARE(loaded.Font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(loaded.Image(), picture);

    platform::PropertyBag again;
    loaded.WriteProperties(again);
    QCOMPARE(again.values().keys(), bag.values().keys());
    QCOMPARE(again.ReadProperty("BrushStyle").toInt(), 0);

    // Through the bag's text form too (the picture aside, which it does not carry).
    XP_ProgressBar fromText;
    fromText.ReadProperties(platform::PropertyBag::fromText(bag.toText()));
    QCOMPARE(fromText.Scrolling(), 5);
    QCOMPARE(fromText.Color(), kHostColour);
    QCOMPARE(fromText.percentage(), 25);
    QCOMPARE(fromText.Font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(fromText.Font().pointSizeF(), 8.25);
}

void tst_XP_ProgressBarModel::loadKeepsStoredPercentage()
{
    // 50 saved with max 200 comes back as 50, not run through the value model again.
    platform::PropertyBag bag;
    bag.WriteProperty("Max", 200, 100);
    bag.WriteProperty("Value", 50, 0);
    XP_ProgressBar bar;
    bar.ReadProperties(bag);
    QCOMPARE(bar.percentage(), 50);
    QCOMPARE(bar.Value(), 100);

    // A missing hatch style loads as the bag default 4, which is then not saved.
    platform::PropertyBag out;
    bar.WriteProperties(out);
    QVERIFY(!out.contains("BrushStyle"));
}

void tst_XP_ProgressBarModel::loadFallsBackOnBadValues()
{
    platform::PropertyBag bag = platform::PropertyBag::fromText(
        QStringLiteral(R"({"Scrolling":"abc","Max":"x","Value":150,"Font":12,"Color":"blue"})"));
    XP_ProgressBar bar;
    place(bar, 50, 10);
    const QFont before = bar.Font();
    bar.ReadProperties(bag);
    QCOMPARE(bar.Scrolling(), 0);
    QCOMPARE(bar.max(), 100);
    QCOMPARE(bar.percentage(), 100); // capped by the repaint
    QCOMPARE(bar.Font(), before);
    QCOMPARE(bar.Color(), platform::GetSysColor(platform::COLOR_HIGHLIGHT));
}

void tst_XP_ProgressBarModel::backBufferOnlyGrows()
{
    // Hosted on a form, as the hosts do: a new control is 100 × 30.
    QWidget form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    auto *bar = new XP_ProgressBar(&form);
    form.show();
    QCOMPARE(bar->bufferSize(), QSize(100, 30));

    bar->resize(200, 20);
    QCOMPARE(bar->bufferSize(), QSize(200, 20));
    bar->resize(100, 10);
    QCOMPARE(bar->bufferSize(), QSize(200, 20));

    // Growing in either direction makes a buffer of the new size.
    bar->resize(100, 40);
    QCOMPARE(bar->bufferSize(), QSize(100, 40));
    bar->resize(150, 40);
    QCOMPARE(bar->bufferSize(), QSize(150, 40));

    // Painting after a shrink uses only the control's part of the buffer.
    bar->resize(60, 12);
    bar->setValue(100);
    const QImage shown = testsupport::grabWidget(bar);
    QCOMPARE(shown.size(), QSize(60, 12));
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), backBuffer(*bar)->copy(0, 0, 60, 12));
    QCOMPARE(backBuffer(*bar)->size(), QSize(150, 40));
}

void tst_XP_ProgressBarModel::hdcRemeasures()
{
    QWidget form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    auto *bar = new XP_ProgressBar(&form);
    // Not yet shown: the new size reaches the control with its resize event,
    // or when a host sets hdc, whatever the value it gives.
    bar->resize(300, 20);
    QCOMPARE(bar->bufferSize(), QSize(100, 30));
    QImage elsewhere(5, 5, QImage::Format_RGB32);
    bar->setHdc(&elsewhere);
    QVERIFY(bar->hdc() != &elsewhere);
    QCOMPARE(bar->bufferSize(), QSize(300, 20));
}

AMBRELO_TEST_CLASS(tst_XP_ProgressBarModel)
#include "tst_XP_ProgressBarModel.moc"
