/*
 * Tests how text styles are read from the Color settings section and applied. LirePoliceStyle
 * turns a stored size index, face, bold, italic and colour into a PoliceStyle; the Appliquer
 * functions put that style on a widget or on a font and colour; and CreerPoliceVerticale builds a
 * rotated font description for the spine band. The vertical-text helpers are checked by drawing
 * into a SurfaceTexte and scanning its pixels. A fresh TestEnvironment for every test keeps the
 * settings each row writes apart.
 */
#include "TestSupport.h"

#include "core/FontSets.h"
#include "widgets/Polices.h"
#include "core/RotatedText.h"
#include "platform/Settings.h"

#include <QFontDatabase>
#include <QTest>
#include <QWidget>

#include <memory>

class tst_TextStyles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // init and cleanup run around every data row, so settings written for one row never reach the
    // next.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void textStyles_data();
    void textStyles();
    void missingFaceFallsBackButIsKept();
    void appliesToWidgetAndFont();

    void rotatedFont_data();
    void rotatedFont();
    void rotatedTextPosition_data();
    void rotatedTextPosition();
    void rotatedTextWithLongFaceStaysBlank();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_TextStyles::textStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("settings"); // key=value pairs in "Color"
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    // Styles travel through the data table as int and are cast back to StyleTexte in the test.
    const int lib = int(StyleTexte::Lib), titre = int(StyleTexte::Titre),
              infos = int(StyleTexte::Infos), pistes = int(StyleTexte::Pistes);
    // With nothing stored, every style reads as face verdana, 9 points, plain and black.
    QTest::newRow("nothing stored") << lib << QStringList() << "verdana" << 9 << false << false
                                    << QColor(0, 0, 0);
    // The shown rows fit points = index + 6: index 8 gives 14, 0 gives 6 and 5 gives 11.
    QTest::newRow("size index 8") << titre << QStringList{"TailleTitre=8"} << "verdana" << 14 << false
                                  << false << QColor(0, 0, 0);
    QTest::newRow("size index 0") << infos << QStringList{"TailleInfos=0"} << "verdana" << 6 << false
                                  << false << QColor(0, 0, 0);
    // For this style any non-zero bold value counts as bold, whereas the rotated font below needs
    // -1.
    QTest::newRow("bold 1 is bold") << pistes << QStringList{"FontBPistes=1"} << "verdana" << 9 << true
                                    << false << QColor(0, 0, 0);
    // Colours are stored as an integer whose low byte is red, so 16711680, which is 0xFF0000,
    // reads as blue, QColor(0, 0, 255).
    QTest::newRow("all set") << pistes
                             << QStringList{"FontPistes=Courier New", "FontBPistes=-1", "FontIPistes=-1",
                                            "ColorPistes=16711680", "TaillePistes=5"}
                             << "Courier New" << 11 << true << true << QColor(0, 0, 255);
    // Settings named for Pistes leave Lib at its defaults, so each style reads only its own keys.
    QTest::newRow("other style untouched") << lib << QStringList{"TaillePistes=8", "ColorPistes=255"}
                                           << "verdana" << 9 << false << false << QColor(0, 0, 0);
    // Text that does not parse falls back to that field's default, not to zero; index 0 would have
    // given 6 points.
    QTest::newRow("unreadable values fall back")
        << infos << QStringList{"TailleInfos=grand", "ColorInfos=rouge", "FontBInfos=oui"} << "verdana"
        << 9 << false << false << QColor(0, 0, 0);
    // Index 40 lies beyond the size list, so the 9-point default is used.
    QTest::newRow("size beyond the list falls back") << lib << QStringList{"TailleLib=40"} << "verdana" << 9
                                                     << false << false << QColor(0, 0, 0);
}

void tst_TextStyles::textStyles()
{
    QFETCH(int, style);
    QFETCH(QStringList, settings);
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    for (const QString &kv : settings)
        platform::SaveSetting(QStringLiteral("Color"), kv.section('=', 0, 0), kv.section('=', 1));
    const PoliceStyle p = LirePoliceStyle(StyleTexte(style));
    QCOMPARE(p.face, face);
    QCOMPARE(p.pointSize(), points);
    QCOMPARE(p.gras, bold);
    QCOMPARE(p.italique, italic);
    QCOMPARE(p.color(), colour);
    // The QFont built from the style must carry the same size, weight and slant as its fields.
    const QFont f = p.font();
    QCOMPARE(f.pointSize(), points);
    QCOMPARE(f.bold(), bold);
    QCOMPARE(f.italic(), italic);
}

void tst_TextStyles::missingFaceFallsBackButIsKept()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontLib"), QStringLiteral("No Such Face 123"));
    const PoliceStyle p = LirePoliceStyle(StyleTexte::Lib);
    QCOMPARE(p.face, QStringLiteral("No Such Face 123"));
    const QString family = p.font().family();
    // The font built from a face that cannot be found uses another family: one the font database
    // lists, or Sans Serif.
    QVERIFY(family != QStringLiteral("No Such Face 123"));
    QVERIFY2(QFontDatabase::families().contains(family) || family == QStringLiteral("Sans Serif"),
             qPrintable(family));
    // Reading the style must not overwrite the stored setting with the fallback family.
    QCOMPARE(platform::GetSetting(QStringLiteral("Color"), QStringLiteral("FontLib")),
             QStringLiteral("No Such Face 123"));
}

void tst_TextStyles::appliesToWidgetAndFont()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QString::number(0x00FF00));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TailleTitre"), QStringLiteral("6"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontITitre"), QStringLiteral("-1"));
    QWidget w;
    // Under the title settings, size index 6 gives 12 points, italic -1 turns italic on, and
    // 0x00FF00 reads as green in either byte order.
    AppliquerPoliceTitre(&w);
    QCOMPARE(w.font().pointSize(), 12);
    QVERIFY(w.font().italic());
    QCOMPARE(w.palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // Applying Lib to the same widget resets size and colour to Lib's defaults, so nothing of the
    // title style lingers.
    AppliquerPoliceLib(&w);
    QCOMPARE(w.font().pointSize(), 9);
    QCOMPARE(w.palette().color(QPalette::WindowText), QColor(0, 0, 0));

    QFont f;
    QColor c;
    // The overload that fills a font and a colour reads the same settings as the widget form.
    AppliquerPolice(f, c, StyleTexte::Titre);
    QCOMPARE(f.pointSize(), 12);
    QCOMPARE(c, QColor(0, 255, 0));
}

void tst_TextStyles::rotatedFont_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("escapement");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    // By default a rotated font is 14 high and 9 wide; escapement is 900 when rotated and 0 when
    // not, while orientation is checked as 0 in every row.
    QTest::newRow("defaults") << QStringList() << true << 14 << 9 << 900 << 0 << false;
    QTest::newRow("not rotated") << QStringList() << false << 14 << 9 << 0 << 0 << false;
    // Size index 0 lowers the height to 11 and the width to 6.
    QTest::newRow("size index 0") << QStringList{"TailleTitre=0"} << true << 11 << 6 << 900 << 0 << false;
    // Only -1 turns bold on, as weight 700, and turns italic on.
    QTest::newRow("bold -1") << QStringList{"FontBTitre=-1", "FontITitre=-1"} << true << 14 << 9 << 900 << 700
                             << true;
    // A value of 1 leaves both off here, unlike LirePoliceStyle, which reads 1 as bold.
    QTest::newRow("bold 1 stays normal") << QStringList{"FontBTitre=1", "FontITitre=1"} << true << 14 << 9
                                         << 900 << 0 << false;
}

void tst_TextStyles::rotatedFont()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, rotated);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, escapement);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    for (const QString &kv : settings)
        platform::SaveSetting(QStringLiteral("Color"), kv.section('=', 0, 0), kv.section('=', 1));
    const PoliceVerticale f = CreerPoliceVerticale(rotated);
    QVERIFY(f.valide);
    QCOMPARE(f.height, height);
    QCOMPARE(f.width, width);
    QCOMPARE(f.escapement, escapement);
    QCOMPARE(f.orientation, 0);
    QCOMPARE(f.weight, weight);
    QCOMPARE(f.italic, italic);
    // The face must be exactly 32 bytes long and begin with verdana.
    QCOMPARE(f.face.size(), 32);
    QVERIFY(f.face.startsWith("verdana\0"));
}

void tst_TextStyles::rotatedTextPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short title") << "Abbey Road";
    QTest::newRow("title longer than the band")
        << "A very long album title that runs past both ends of the spine band, surely";
}

void tst_TextStyles::rotatedTextPosition()
{
    QFETCH(QString, text);
    // Along a 369-pixel band, text 100 pixels wide starts at 234; text wider than the band starts
    // beyond it.
    QCOMPARE(DebutTexteVertical(369, 100), 234);
    QCOMPARE(DebutTexteVertical(369, 400), 385); // starts below the bottom edge

    // The surface is 23 wide and 369 tall, matching the band length given to DebutTexteVertical.
    SurfaceTexte surface(23, 369);
    surface.backColor = Qt::white;
    surface.foreColor = Qt::black;
    QFont f(familleDisponible(QStringLiteral("verdana")));
    f.setPointSize(9);
    surface.font = f;
    surface.image.fill(Qt::red); // cleared by the drawing
    const int x = 5;
    DessinerTexteVertical(surface, x, text);
    const int w = surface.TextWidth(text);
    const int y = DebutTexteVertical(369, w);
    // top and left start past the image and bottom at -1, so each dark pixel found narrows them,
    // and bottom >= 0 proves that some ink was drawn.
    int top = surface.image.height(), bottom = -1, left = surface.image.width();
    for (int r = 0; r < surface.image.height(); ++r) {
        for (int c = 0; c < surface.image.width(); ++c) {
            const QRgb p = surface.image.pixel(c, r);
            // No red may remain anywhere: the drawing must repaint the whole surface, not just the
            // text.
            QVERIFY(p != qRgb(255, 0, 0));
            // Ink is any pixel darker than mid grey on the white background.
            if (qGray(p) < 128) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
            }
        }
    }
    QVERIFY2(bottom >= 0, "nothing drawn");
    QVERIFY2(left >= x, "text reaches left of its cell tops");
    // The text runs upward from its start, so all of its ink lies at or above row y.
    QVERIFY(bottom <= y);
    if (w < 369) {
        // Centred along the band: the ink's middle lies near the band's middle.
        QVERIFY2(qAbs((top + bottom) / 2 - 369 / 2) < 40,
                 qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    } else {
        // Text longer than the band is cut at both ends and so fills rows 0 to 368.
        QCOMPARE(top, 0);
        QCOMPARE(bottom, 368);
    }
    // Doubled in size only for the saved picture.
    QImage big = surface.image.scaled(surface.image.width() * 2, surface.image.height() * 2);
    testsupport::saveOutputImage(big, QStringLiteral("spine-text-%1.png").arg(w < 369 ? "short" : "long"));
}

void tst_TextStyles::rotatedTextWithLongFaceStaysBlank()
{
    // A 33-character face does not fit the 32-byte face buffer, so the rotated font comes back
    // invalid.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontTitre"), QString(33, QLatin1Char('x')));
    QVERIFY(!CreerPoliceVerticale(true).valide);
    SurfaceTexte surface(23, 100);
    // With no valid font, the drawing leaves every pixel of the surface white.
    DessinerTexteVertical(surface, 2, QStringLiteral("Titre"));
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 23; ++c)
            QCOMPARE(surface.image.pixel(c, r), qRgb(255, 255, 255));
}

AMBRELO_TEST_CLASS(tst_TextStyles)
#include "tst_TextStyles.moc"
