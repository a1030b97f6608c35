// The box layout with the DVD box's geometry and rules, computed without a
// window. Each row starts from the frames as one of the page's two callers
// leaves them: "format" (the box just placed: the track block as wide as the
// information block) or "load" (after a first layout: the track block 200
// twips narrower than the back).
#include "BoxLayoutTestSupport.h"
#include "TestSupport.h"

#include "model/BoxLayout.h"
#include "platform/Settings.h"

#include <QTest>

#include <memory>

namespace {

// The DVD box in twips, with no border and a 500-wide centre band at 5442, so the front photos
// start at 5442 + 500 + 50 = 5992.
GeometrieBoite boiteDvd()
{
    GeometrieBoite b;
    b.largeur = 11385;
    b.hauteur = 7335;
    b.centreGauche = 5442;
    b.centreLargeur = 500;
    b.bordLargeur = 0;
    b.info1 = {120, 120, 5322, 700};
    return b;
}

EtatDispo etatDvd(const QString &chemin)
{
    EtatDispo e;
    // Only the track block's width depends on the path: 5322 for "format", 5242 for "load".
    const Twips largeurPistes = chemin == QLatin1String("load") ? 5242 : 5322;
    e.info2 = {{120, 2400, largeurPistes, 1455}, true};
    e.img1 = {CadreDispo{{240, 240, 1935, 2055}, false}, CadreDispo{{2280, 240, 1935, 2055}, false}};
    e.img2 = {CadreDispo{{120, 2640, 4095, 2175}, false}, CadreDispo{{120, 4920, 4095, 2175}, false}};
    e.front = {CadreDispo{{5520, 240, 1335, 1695}, true}, CadreDispo{{6960, 240, 1335, 1695}, false},
               CadreDispo{{8400, 240, 1335, 1695}, false}, CadreDispo{{9840, 240, 1335, 1695}, false}};
    return e;
}

using boxlayouttest::cadre;

OptionsDispo lireDvd(const QStringList &settings)
{
    return boxlayouttest::lireDispoEcrite(QStringLiteral("Boitier Dvd"), settings);
}

// Every row uses the DVD rules; leaving out reglesDispoDvd() gives the CD rules, as
// cdRulesUnchangedByDefault shows.
ResultatDispo calculer(const QStringList &settings, const QString &chemin)
{
    return CalculerDispo(boiteDvd(), lireDvd(settings), etatDvd(chemin), reglesDispoDvd());
}

} // namespace

class tst_DvdBoxLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void frames_data();
    void frames();
    void columns_data();
    void columns();
    void spinePhotoOutsideTheWholePicture();
    void cdRulesUnchangedByDefault();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_DvdBoxLayout::frames_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("visible");

    const QStringList none;
    // The whole picture fills the box inside a 50 margin: 11385 - 100 = 11285 by 7335 - 100 =
    // 7235.
    QTest::newRow("whole picture") << QStringList{"Infos 2=-1"} << "format" << "Front0" << QRect(50, 50, 11285, 7235) << true;
    QTest::newRow("whole picture hides the tracks") << QStringList{"Infos 2=-1"} << "load" << "Info2" << QRect(120, 2400, 5242, 1455) << false;
    QTest::newRow("whole picture hides frame 1") << QStringList{"Infos 2=-1", "Options3=3"} << "load" << "Front1" << QRect(6960, 240, 1335, 1695) << false;

    // Even on the "format" path the DVD rules narrow the track block to 5242, running from 940
    // down to 940 + 6295 = 7235.
    QTest::newRow("defaults: track block") << none << "format" << "Info2" << QRect(120, 940, 5242, 6295) << true;
    QTest::newRow("defaults: left photos hidden") << none << "format" << "Img1_0" << QRect(240, 240, 1935, 2055) << false;
    QTest::newRow("defaults: second part hidden") << none << "load" << "Img2_1" << QRect(120, 4920, 4095, 2175) << false;
    // One front photo spans 5992 to 5992 + 5343 = 11335, 50 short of the box's right edge.
    QTest::newRow("defaults: one front photo") << none << "format" << "Front0" << QRect(5992, 50, 5343, 7235) << true;
    QTest::newRow("defaults: front 3 hidden") << none << "format" << "Front3" << QRect(5992, 50, 5343, 7235) << false;

    const QStringList info1{"Infos 0=0"};
    QTest::newRow("one first-part photo") << info1 << "format" << "Img1_0" << QRect(120, 240, 5322, 2055) << true;
    // With one first-part photo the track block starts at 2535 and runs to 2535 + 4700 = 7235.
    QTest::newRow("one first-part photo: tracks below") << info1 << "format" << "Info2" << QRect(120, 2535, 5242, 4700) << true;
    const QStringList info2{"Infos 0=0", "Options1=1"};
    // Two first-part photos are 2541 wide and 120 apart: 120 + 2541 + 120 = 2781.
    QTest::newRow("two first-part photos: 0") << info2 << "load" << "Img1_0" << QRect(120, 240, 2541, 2055) << true;
    QTest::newRow("two first-part photos: 1") << info2 << "load" << "Img1_1" << QRect(2781, 240, 2541, 2055) << true;

    const QStringList pistes1{"Infos 1=0"};
    // The second-part photo is 120 narrower than the track block the path started with: 5322 - 120
    // = 5202 on "format", 5242 - 120 = 5122 on "load".
    QTest::newRow("one second-part photo, format") << pistes1 << "format" << "Img2_0" << QRect(120, 940, 5202, 6295) << true;
    QTest::newRow("one second-part photo, load") << pistes1 << "load" << "Img2_0" << QRect(120, 940, 5122, 6295) << true;
    // The hidden second photo takes that width but keeps its design place and height.
    QTest::newRow("one second-part photo: 1 takes the width") << pistes1 << "load" << "Img2_1" << QRect(120, 4920, 5122, 2175) << false;
    const QStringList pistes2{"Infos 0=0", "Infos 1=0", "Options2=1"};
    QTest::newRow("two second-part photos: 0") << pistes2 << "format" << "Img2_0" << QRect(120, 2535, 5202, 2250) << true;
    // Below one first-part photo the two second-part photos are 2250 high with 100 between: 2535 +
    // 2250 + 100 = 4885.
    QTest::newRow("two second-part photos: 1") << pistes2 << "load" << "Img2_1" << QRect(120, 4885, 5122, 2250) << true;

    // With 1PhotoG=-1 the track list takes the whole back, 120 to 7215, and the first-part photo
    // asked for stays hidden.
    QTest::newRow("track list alone") << QStringList{"1PhotoG=-1", "Infos 0=0"} << "load" << "Info2" << QRect(120, 120, 5242, 7095) << true;
    QTest::newRow("track list alone: photos hidden") << QStringList{"1PhotoG=-1", "Infos 0=0"} << "load" << "Img1_0" << QRect(240, 240, 1935, 2055) << false;

    const QStringList two{"Options3=1"};
    QTest::newRow("2 front photos: top") << two << "load" << "Front0" << QRect(5992, 100, 5343, 3517) << true;
    QTest::newRow("2 front photos: bottom") << two << "load" << "Front1" << QRect(5992, 3717, 5343, 3517) << true;
    // The hidden third frame takes the new left, width and height but keeps its design top of 240.
    QTest::newRow("2 front photos: 2 keeps its top") << two << "load" << "Front2" << QRect(5992, 240, 5343, 3517) << false;

    const QStringList three{"Options3=2"};
    QTest::newRow("3 photos, wide on top: 0") << three << "load" << "Front0" << QRect(5992, 100, 5343, 3517) << true;
    // The half-width photos are inset by 50: 6042 + 2621 = 8663, and 8663 + 2621 = 11284.
    QTest::newRow("3 photos, wide on top: 1") << three << "load" << "Front1" << QRect(6042, 3717, 2621, 3517) << true;
    QTest::newRow("3 photos, wide on top: 2") << three << "load" << "Front2" << QRect(8663, 3717, 2621, 3517) << true;
    QTest::newRow("3 photos, wide on top: 3") << three << "load" << "Front3" << QRect(9840, 240, 1335, 1695) << false;
    const QStringList threeLow{"Options3=2", "Options3_Haut=1"};
    QTest::newRow("3 photos, wide below: 0") << threeLow << "load" << "Front0" << QRect(6042, 100, 2621, 3517) << true;
    QTest::newRow("3 photos, wide below: 1") << threeLow << "load" << "Front1" << QRect(8663, 100, 2621, 3517) << true;
    QTest::newRow("3 photos, wide below: 2") << threeLow << "load" << "Front2" << QRect(5992, 3717, 5343, 3517) << true;

    const QStringList four{"Options3=3"};
    QTest::newRow("4 photos: 0") << four << "load" << "Front0" << QRect(6042, 100, 2621, 3517) << true;
    QTest::newRow("4 photos: 1") << four << "load" << "Front1" << QRect(8663, 100, 2621, 3517) << true;
    QTest::newRow("4 photos: 2") << four << "load" << "Front2" << QRect(6042, 3717, 2621, 3517) << true;
    QTest::newRow("4 photos: 3") << four << "load" << "Front3" << QRect(8663, 3717, 2621, 3517) << true;

    // An unknown front choice leaves the front frames at their design rects.
    QTest::newRow("front choice 7 keeps the frames") << QStringList{"Options3=7"} << "load" << "Front0" << QRect(5520, 240, 1335, 1695) << true;
}

void tst_DvdBoxLayout::frames()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, chemin);
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    QFETCH(bool, visible);
    const CadreDispo c = cadre(calculer(settings, chemin), name);
    QCOMPARE(c.rect.toQRect(), expected);
    QCOMPARE(c.visible, visible);
}

void tst_DvdBoxLayout::columns_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("column"); // -1: the title widths stay as they are

    // Widths divide the 5242-wide block and drop the fraction: 5242 / 3 = 1747.3 gives 1747, 5242
    // / 4 = 1310.5 gives 1310; value 4 is no known choice and sets none.
    QTest::newRow("one column") << QStringList{} << 5242;
    QTest::newRow("2 columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 2621;
    QTest::newRow("3 columns") << QStringList{"1PhotoG=-1", "Options4=2"} << 1747;
    QTest::newRow("4 columns") << QStringList{"1PhotoG=-1", "Options4=3"} << 1310;
    QTest::newRow("3 columns need the track list alone") << QStringList{"Options4=2"} << 5242;
    QTest::newRow("whole picture still sets them") << QStringList{"Infos 2=-1", "1PhotoG=-1", "Options4=1"} << 2621;
    QTest::newRow("column value 4") << QStringList{"1PhotoG=-1", "Options4=4"} << -1;
}

void tst_DvdBoxLayout::columns()
{
    QFETCH(QStringList, settings);
    QFETCH(int, column);
    const ResultatDispo r = calculer(settings, QStringLiteral("format"));
    // The track block ends 5242 wide in every row, though the "format" path starts it at 5322.
    QCOMPARE(r.etat.info2.rect.width, 5242);
    QCOMPARE(r.largeurColonne.value_or(-1), column);
}

void tst_DvdBoxLayout::spinePhotoOutsideTheWholePicture()
{
    // The spine photo is marked for reload by default and with an unknown front choice, but not
    // under the whole picture, where pleinePhoto is set.
    QVERIFY(calculer({}, QStringLiteral("load")).rechargerTranche);
    QVERIFY(calculer({"1PhotoG=-1", "Options3=7"}, QStringLiteral("load")).rechargerTranche);
    const ResultatDispo pleine = calculer({"Infos 2=-1"}, QStringLiteral("load"));
    QVERIFY(pleine.pleinePhoto);
    QVERIFY(!pleine.rechargerTranche);
}

void tst_DvdBoxLayout::cdRulesUnchangedByDefault()
{
    // The same box with the default (CD) rules: two first-part photos share
    // (width - left) \ 2, second-part photos take the back's width less 40
    // and one of them starts 50 twips higher; the spine photo is not reloaded.
    const OptionsDispo o = lireDvd({"Infos 0=0", "Options1=1", "Infos 1=0"});
    const ResultatDispo r = CalculerDispo(boiteDvd(), o, etatDvd(QStringLiteral("load")));
    QCOMPARE(r.etat.img1[0].rect.width, 2601);
    QCOMPARE(r.etat.img2[0].rect.toQRect(), QRect(120, 2485, 5402, 4700));
    QVERIFY(!r.rechargerTranche);
}

AMBRELO_TEST_CLASS(tst_DvdBoxLayout)
#include "tst_DvdBoxLayout.moc"
