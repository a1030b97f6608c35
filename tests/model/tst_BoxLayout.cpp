// The box layout of the CD page as a pure function: the rows of the page's
// layout tests, computed without a window.
#include "BoxLayoutTestSupport.h"
#include "TestSupport.h"

#include "model/BoxLayout.h"
#include "platform/Settings.h"

#include <QTest>

#include <memory>

namespace {

// The CD jewel box as the page has it after it is laid out (twips).
GeometrieBoite boiteCd()
{
    // The CD box in twips: 5850 + 350 = 6200 ends the centre band, and the front frames in the
    // rows start 50 past it at 6250.
    GeometrieBoite b;
    b.largeur = 11385;
    b.hauteur = 5535;
    b.centreGauche = 5850;
    b.centreLargeur = 350;
    b.bordLargeur = 350;
    b.info1 = {450, 120, 5280, 700};
    return b;
}

// The frames as the page's design leaves them before the first layout.
EtatDispo etatInitial()
{
    // Only the first front frame and the track block start visible; hidden frames keep these
    // design rects, which many rows expect back.
    EtatDispo e;
    e.info2 = {{450, 2400, 5280, 1455}, true};
    e.img1 = {CadreDispo{{360, 120, 1935, 2055}, false}, CadreDispo{{2520, 120, 1935, 2055}, false}};
    e.img2 = {CadreDispo{{360, 2160, 4095, 1575}, false}, CadreDispo{{360, 3720, 4095, 1695}, false}};
    e.front = {CadreDispo{{6120, 0, 1335, 1695}, true}, CadreDispo{{7200, 0, 1335, 1695}, false},
               CadreDispo{{8520, 0, 1335, 1695}, false}, CadreDispo{{9840, 0, 1335, 1695}, false}};
    return e;
}

// Writes the pairs into "DispoBoitier CD" in the row's own settings and reads them back, so each
// row sees only its own options.
OptionsDispo lire(const QStringList &settings)
{
    return boxlayouttest::lireDispoEcrite(QStringLiteral("Boitier CD"), settings);
}

using boxlayouttest::cadre;

} // namespace

// Builds layouts with CalculerDispo from the fixed CD box, the options a row writes and the
// initial frames, then checks frames, column widths, photo load order, option reading, the stretch
// flag and the background.
class tst_BoxLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Settings are written into a fresh environment before each row, so options from one row never
    // reach the next.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void frames_data();
    void frames();
    void columns_data();
    void columns();
    void photosPlacedInOrder_data();
    void photosPlacedInOrder();
    void unknownFrontChoiceKeepsFrames();
    void readersFlagListedValues_data();
    void readersFlagListedValues();
    void stretchOption_data();
    void stretchOption();
    void background_data();
    void background();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_BoxLayout::frames_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("visible");

    const QStringList none;
    // With no options one photo fills the front: left 6250, width 11385 - 50 - 6250 = 5085, top
    // 50, height 5535 - 100 = 5435.
    QTest::newRow("defaults: one front photo") << none << "Front0" << QRect(6250, 50, 5085, 5435) << true;
    // A hidden front frame still gets the first frame's rect.
    QTest::newRow("defaults: frame 1 hidden") << none << "Front1" << QRect(6250, 50, 5085, 5435) << false;
    QTest::newRow("defaults: track block") << none << "Info2" << QRect(450, 940, 5300, 4495) << true;
    QTest::newRow("defaults: back photo hidden") << none << "Img1_0" << QRect(360, 120, 1935, 2055) << false;

    const QStringList two{"Options3=1"};
    // Two photos split the height with 100 between them: the second starts at 100 + 2617 + 100 =
    // 2817.
    QTest::newRow("2 photos: top") << two << "Front0" << QRect(6250, 100, 5085, 2617) << true;
    QTest::newRow("2 photos: bottom") << two << "Front1" << QRect(6250, 2817, 5085, 2617) << true;
    // The hidden third frame takes the new left, width and height but keeps its design top of 0.
    QTest::newRow("2 photos: 3 hidden") << two << "Front2" << QRect(6250, 0, 5085, 2617) << false;

    const QStringList three{"Options3=2"};
    QTest::newRow("3 photos: wide on top") << three << "Front0" << QRect(6250, 100, 5085, 2617) << true;
    // Side-by-side photos are half width and inset by 50: 6300 + 2492 = 8792, and 8792 + 2492 =
    // 11284.
    QTest::newRow("3 photos: left") << three << "Front1" << QRect(6300, 2817, 2492, 2617) << true;
    QTest::newRow("3 photos: right") << three << "Front2" << QRect(8792, 2817, 2492, 2617) << true;
    QTest::newRow("3 photos: 4th hidden") << three << "Front3" << QRect(9840, 0, 1335, 1695) << false;

    const QStringList threeLow{"Options3=2", "Options3_Haut=1"};
    QTest::newRow("3 photos low: left") << threeLow << "Front0" << QRect(6300, 100, 2492, 2617) << true;
    QTest::newRow("3 photos low: right") << threeLow << "Front1" << QRect(8792, 100, 2492, 2617) << true;
    QTest::newRow("3 photos low: wide") << threeLow << "Front2" << QRect(6250, 2817, 5085, 2617) << true;
    // A value of 5 for Options3_Haut also puts the wide photo below, as 1 does.
    QTest::newRow("3 photos, Haut 5 is low") << QStringList{"Options3=2", "Options3_Haut=5"} << "Front2"
                                             << QRect(6250, 2817, 5085, 2617) << true;

    const QStringList four{"Options3=3"};
    QTest::newRow("4 photos: 0") << four << "Front0" << QRect(6300, 100, 2492, 2617) << true;
    QTest::newRow("4 photos: 1") << four << "Front1" << QRect(8792, 100, 2492, 2617) << true;
    QTest::newRow("4 photos: 2") << four << "Front2" << QRect(6300, 2817, 2492, 2617) << true;
    QTest::newRow("4 photos: 3") << four << "Front3" << QRect(8792, 2817, 2492, 2617) << true;

    const QStringList whole{"Infos 2=-1", "Options3=3"};
    // The whole picture covers the box inside a 50 margin: 11385 - 100 = 11285 wide, 5535 - 100 =
    // 5435 high.
    QTest::newRow("whole picture: frame") << whole << "Front0" << QRect(50, 50, 11285, 5435) << true;
    // The hidden track block keeps its design top and height but is widened from 5280 to 5300.
    QTest::newRow("whole picture: no track block") << whole << "Info2" << QRect(450, 2400, 5300, 1455) << false;
    QTest::newRow("whole picture: other frames") << whole << "Front3" << QRect(9840, 0, 1335, 1695) << false;

    const QStringList info2photos{"Infos 0=0", "Options1=1"};
    // Two info photos of 2415 each, 450 apart: 450 + 2415 + 450 = 3315; the track block then
    // starts lower at 2295.
    QTest::newRow("two photos for the info block: 0") << info2photos << "Img1_0" << QRect(450, 120, 2415, 2055) << true;
    QTest::newRow("two photos for the info block: 1") << info2photos << "Img1_1" << QRect(3315, 120, 2415, 2055) << true;
    QTest::newRow("two photos for the info block: tracks") << info2photos << "Info2" << QRect(450, 2295, 5300, 3140) << true;
    QTest::newRow("one photo for the info block") << QStringList{"Infos 0=0"} << "Img1_0" << QRect(450, 120, 5280, 2055) << true;
    QTest::newRow("one photo for the info block: 1 hidden") << QStringList{"Infos 0=0"} << "Img1_1" << QRect(2520, 120, 1935, 2055) << false;

    // One photo for the tracks takes the track block's place and hides the block.
    QTest::newRow("one photo for the tracks") << QStringList{"Infos 1=0"} << "Img2_0" << QRect(360, 890, 5460, 4495) << true;
    QTest::newRow("one photo for the tracks: no block") << QStringList{"Infos 1=0"} << "Info2" << QRect(450, 940, 5300, 4495) << false;
    QTest::newRow("two photos for the tracks: 0") << QStringList{"Infos 1=0", "Options2=1"} << "Img2_0" << QRect(360, 940, 5460, 2147) << true;
    QTest::newRow("two photos for the tracks: 1") << QStringList{"Infos 1=0", "Options2=1"} << "Img2_1" << QRect(360, 3187, 5460, 2147) << true;

    // With 1PhotoG=-1 the track list runs from the top at 120 down to 120 + 5295 = 5415.
    QTest::newRow("track list alone") << QStringList{"1PhotoG=-1"} << "Info2" << QRect(450, 120, 5300, 5295) << true;
    // Options that don't read as numbers leave every frame as the design had it.
    QTest::newRow("unreadable options act as no choice") << QStringList{"Options3=deux", "Infos 2=oui"} << "Front0" << QRect(6120, 0, 1335, 1695) << true;
}

void tst_BoxLayout::frames()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    QFETCH(bool, visible);
    const ResultatDispo r = CalculerDispo(boiteCd(), lire(settings), etatInitial());
    const CadreDispo c = cadre(r, name);
    QCOMPARE(c.rect.toQRect(), expected);
    QCOMPARE(c.visible, visible);
}

// Widths divide the track block's 5300 and drop the fraction: 5300 / 3 = 1766.7 gives 1766, 5300 /
// 4 = 1325; without 1PhotoG=-1 the choice is ignored and the full 5300 is set, and an unknown
// value sets none.
void tst_BoxLayout::columns_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("width"); // -1: no width set

    QTest::newRow("one column") << QStringList{} << 5300;
    QTest::newRow("2 columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 2650;
    QTest::newRow("3 columns") << QStringList{"1PhotoG=-1", "Options4=2"} << 1766;
    QTest::newRow("4 columns: quarter widths") << QStringList{"1PhotoG=-1", "Options4=3"} << 1325;
    QTest::newRow("3 columns ignored without 1PhotoG") << QStringList{"Options4=2"} << 5300;
    QTest::newRow("unknown column value") << QStringList{"1PhotoG=-1", "Options4=7"} << -1;
    QTest::newRow("whole picture still sets widths") << QStringList{"Infos 2=-1"} << 5300;
}

void tst_BoxLayout::columns()
{
    QFETCH(QStringList, settings);
    QFETCH(int, width);
    const ResultatDispo r = CalculerDispo(boiteCd(), lire(settings), etatInitial());
    // The track block is 5300 wide in every row, whatever the column choice.
    QCOMPARE(r.etat.info2.rect.width, 5300);
    QCOMPARE(r.largeurColonne.value_or(-1), width);
}

// Each entry is A for the first photo row, B for the second or F for the front, then its index, in
// the order CalculerDispo lists them; an unknown front choice such as 9 lists no photo at all.
void tst_BoxLayout::photosPlacedInOrder_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("photos");

    QTest::newRow("defaults") << QStringList{} << "F0";
    QTest::newRow("whole picture") << QStringList{"Infos 2=-1", "Options3=3"} << "F0";
    QTest::newRow("everything in photos")
        << QStringList{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"} << "A0 A1 B0 B1 F0 F1 F2 F3";
    QTest::newRow("front left as it was") << QStringList{"Options3=9"} << "";
}

void tst_BoxLayout::photosPlacedInOrder()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, photos);
    const ResultatDispo r = CalculerDispo(boiteCd(), lire(settings), etatInitial());
    QStringList got;
    for (const PhotoAPlacer &p : r.photos)
        got << QStringLiteral("%1%2").arg(p.groupe == PhotoAPlacer::Img1 ? 'A' : p.groupe == PhotoAPlacer::Img2 ? 'B' : 'F').arg(p.index);
    QCOMPARE(got.join(QLatin1Char(' ')), photos);
}

void tst_BoxLayout::unknownFrontChoiceKeepsFrames()
{
    // Leaving the whole picture with an unknown front choice keeps the frames hidden.
    const ResultatDispo pleine = CalculerDispo(boiteCd(), lire({"Infos 2=-1"}), etatInitial());
    // The second layout starts from the first one's frames, not from the design, so it shows what
    // a whole picture leaves behind.
    const ResultatDispo apres = CalculerDispo(boiteCd(), lire({"Infos 2=0", "Options3=7"}), pleine.etat);
    QCOMPARE(apres.etat.front, pleine.etat.front);
    QVERIFY(apres.etat.centreVisible);
    QVERIFY(!pleine.etat.centreVisible);
}

// valeur holds any number read, a leading blank and "&H" hex included; listee is set only when
// that number is one the option offers, so "5" for a check box, "4" for the front choice and "3"
// for columns are read but not listed.
void tst_BoxLayout::readersFlagListedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("listed");

    QTest::newRow("check box ticked") << "Infos 0" << "-1" << true << true;
    QTest::newRow("check box with a blank") << "Infos 0" << " 0" << true << true;
    QTest::newRow("check box 5") << "Infos 0" << "5" << true << false;
    QTest::newRow("front choice 3") << "Options3" << "3" << true << true;
    QTest::newRow("front choice 4") << "Options3" << "4" << true << false;
    QTest::newRow("columns 3 is not offered") << "Options4" << "3" << true << false;
    QTest::newRow("text") << "Options1" << "deux" << false << false;
    QTest::newRow("hexadecimal") << "Options1" << "&H1" << true << true;
}

void tst_BoxLayout::readersFlagListedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(bool, number);
    QFETCH(bool, listed);
    const OptionsDispo d = lire({key + QLatin1Char('=') + stored});
    // Keys other than the three named fall back to options1.
    const OptionDispo o = key == QLatin1String("Infos 0") ? d.infos0
        : key == QLatin1String("Options3")                ? d.options3
        : key == QLatin1String("Options4")                ? d.options4
                                                          : d.options1;
    QCOMPARE(o.valeur.has_value(), number);
    QCOMPARE(o.listee, listed);
}

// Only the exact value -1 ticks the option; a missing value, 0, 1 or text leave it off.
void tst_BoxLayout::stretchOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1 is not -1") << "1" << false;
    QTest::newRow("text") << "oui" << false;
}

void tst_BoxLayout::stretchOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    // Saved under "Etiquette" followed by the box name, so the "Boitier CD" check below must stay
    // off.
    if (!stored.isNull())
        platform::SaveSetting(QStringLiteral("EtiquetteBoitier Dvd"), QStringLiteral("Etirer"), stored);
    QCOMPARE(LireEtirer(QStringLiteral("Boitier Dvd")), ticked);
    QVERIFY(!LireEtirer(QStringLiteral("Boitier CD")));
}

// Colour comes from "Color/FColor", the mode from "Options/Texture" and the picture from
// "Textures/Texture"; a missing or unreadable colour, or one past 0xFFFFFF such as 16777216, gives
// white, modes -1 and 1 give the plain colour, and 0, 0.0, missing or non-numeric modes keep the
// texture.
void tst_BoxLayout::background_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("texture");

    QTest::newRow("defaults") << QString() << QString() << qint64(0xFFFFFF) << true;
    QTest::newRow("red, no texture") << "255" << "1" << qint64(255) << false;
    QTest::newRow("unreadable colour: white") << "rouge" << "0" << qint64(0xFFFFFF) << true;
    QTest::newRow("beyond white: white") << "16777216" << "0" << qint64(0xFFFFFF) << true;
    QTest::newRow("mode -1: colour") << "255" << "-1" << qint64(255) << false;
    QTest::newRow("mode 0.0: texture") << "255" << "0.0" << qint64(255) << true;
    QTest::newRow("mode without a number: as missing") << "255" << "abc" << qint64(255) << true;
}

void tst_BoxLayout::background()
{
    QFETCH(QString, colour);
    QFETCH(QString, mode);
    QFETCH(qint64, expected);
    QFETCH(bool, texture);
    if (!colour.isNull())
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), colour);
    if (!mode.isNull())
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    // The picture path is saved with blanks around it and is expected back trimmed.
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QStringLiteral(" /t/bois.jpg "));
    const FondJaquette f = LireFond();
    QCOMPARE(qint64(f.couleur), expected);
    QCOMPARE(f.texture().isEmpty(), !texture);
    QCOMPARE(f.fichierTexture, QStringLiteral("/t/bois.jpg"));

    // Texture mode with no picture chosen: the plain colour.
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QStringLiteral("  "));
    QVERIFY(LireFond().texture().isEmpty());
}

AMBRELO_TEST_CLASS(tst_BoxLayout)
#include "tst_BoxLayout.moc"
