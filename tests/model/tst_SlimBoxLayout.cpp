// The slim box layout through the shared layout core, computed without a
// window: the slim page's geometry and its own rules for the back photos.
#include "BoxLayoutTestSupport.h"
#include "TestSupport.h"

#include "model/BoxLayout.h"
#include "platform/Settings.h"

#include <QTest>

#include <memory>

namespace {

// The slim box as the page has it once laid out: the spine band centred in
// the 11385-twip box, the information block from 120 to the spine band.
GeometrieBoite boiteSlim(Twips largeur = 11385)
{
    GeometrieBoite b;
    b.largeur = largeur;
    b.hauteur = 5535;
    // The spine band ends at 5527+330 = 5857, called R in the comments below. Everything right of
    // it, 11385-5857 = 5528, is the front that the main photos share.
    b.centreGauche = 5527;
    b.centreLargeur = 330;
    b.bordLargeur = 0;
    // Information block 1 has left 120, top 120, width 5407 and height 700. The track block in the
    // default rows starts 120 under it, at 940.
    b.info1 = {120, 120, 5407, 700};
    return b;
}

// The frames as the slim page's design leaves them before its first layout.
EtatDispo etatSlim()
{
    EtatDispo e;
    // The track block starts shown. Back and track photos start hidden, the four front frames
    // start shown, and each keeps its design rectangle until the layout moves it.
    e.info2 = {{120, 2400, 5407, 1455}, true};
    e.img1 = {CadreDispo{{120, 120, 1935, 2055}, false}, CadreDispo{{2280, 120, 1935, 2055}, false}};
    e.img2 = {CadreDispo{{360, 2280, 4095, 1335}, false}, CadreDispo{{360, 3720, 4095, 1695}, false}};
    e.front = {CadreDispo{{5760, 480, 1335, 1695}, true}, CadreDispo{{7200, 480, 1335, 1695}, true},
               CadreDispo{{8640, 480, 1335, 1695}, true}, CadreDispo{{10080, 480, 1335, 1695}, true}};
    return e;
}

OptionsDispo lireSlim(const QStringList &settings)
{
    // Settings are "key=value" strings read under the slim box's section. With an empty list, the
    // default rows below show what the layout does with nothing set.
    return boxlayouttest::lireDispoEcrite(QStringLiteral("Boitier CD Slim"), settings);
}

using boxlayouttest::cadre;

} // namespace

class tst_SlimBoxLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void frames_data()
    {
        // Each row holds the settings, the frame's name, and its expected rectangle and visibility
        // after one CalculerDispo.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("visible");

        const QStringList none;
        // Defaults give one main photo, 50 in from the top and bottom (5535-100 = 5435 high). It
        // runs from 50 right of the spine (5907) to 50 from the box's right edge (5428 wide).
        QTest::newRow("defaults: main photo") << none << "Front0" << QRect(5907, 50, 5428, 5435) << true;
        QTest::newRow("defaults: frame 1 sized, hidden") << none << "Front1" << QRect(5907, 50, 5428, 5435) << false;
        // The track block runs from 940 down to 5435, and its width is 5407-80 = 5327.
        QTest::newRow("defaults: track block") << none << "Info2" << QRect(120, 940, 5327, 4495) << true;
        QTest::newRow("defaults: back photo hidden") << none << "Img1_0" << QRect(120, 120, 1935, 2055) << false;
        QTest::newRow("defaults: track photo hidden") << none << "Img2_1" << QRect(360, 3720, 4095, 1695) << false;

        const QStringList whole{"Infos 2=-1", "1PhotoG=-1", "Infos 0=0", "Infos 1=0", "Options3=3"};
        // In the whole cover, photo 0 spans the box but for 50 on each side (11385-100 = 11285).
        // Frame 2 keeps its design rectangle and is hidden, although Options3=3 is set.
        QTest::newRow("whole cover: frame") << whole << "Front0" << QRect(50, 50, 11285, 5435) << true;
        QTest::newRow("whole cover: frame 2 untouched") << whole << "Front2" << QRect(8640, 480, 1335, 1695) << false;
        // The hidden track block still takes the 5327 width, but its top and height stay the
        // design's 2400 and 1455.
        QTest::newRow("whole cover: tracks") << whole << "Info2" << QRect(120, 2400, 5327, 1455) << false;
        QTest::newRow("whole cover: back photo") << whole << "Img1_0" << QRect(120, 120, 1935, 2055) << false;

        const QStringList alone{"1PhotoG=-1", "Infos 0=0", "Infos 1=0"};
        // With the track list alone, the block rises to 120 and reaches down to 5415.
        QTest::newRow("track list alone") << alone << "Info2" << QRect(120, 120, 5327, 5295) << true;
        QTest::newRow("track list alone: no photos") << alone << "Img2_0" << QRect(360, 2280, 4095, 1335) << false;

        const QStringList info1{"Infos 0=0"};
        // The single info photo spans block 1's full 5407 width and keeps its own 2055 height. The
        // track block then starts at 120+2055+120 = 2295.
        QTest::newRow("one info photo") << info1 << "Img1_0" << QRect(120, 120, 5407, 2055) << true;
        QTest::newRow("one info photo: second hidden") << info1 << "Img1_1" << QRect(2280, 120, 1935, 2055) << false;
        QTest::newRow("one info photo: tracks below") << info1 << "Info2" << QRect(120, 2295, 5327, 3140) << true;

        // (5407 \ 2) - 120 = 2583 each; the second starts at 2583 + 240.
        const QStringList info2{"Infos 0=0", "Options1=1"};
        QTest::newRow("two info photos: 0") << info2 << "Img1_0" << QRect(120, 120, 2583, 2055) << true;
        QTest::newRow("two info photos: 1") << info2 << "Img1_1" << QRect(2823, 120, 2583, 2055) << true;

        // One photo for the tracks: 120 above the hidden block, as high, at
        // its left, keeping its own width.
        const QStringList tracks1{"Infos 1=0"};
        QTest::newRow("one track photo") << tracks1 << "Img2_0" << QRect(120, 820, 4095, 4495) << true;
        QTest::newRow("one track photo: block hidden") << tracks1 << "Info2" << QRect(120, 940, 5327, 4495) << false;
        QTest::newRow("one track photo: second hidden") << tracks1 << "Img2_1" << QRect(360, 3720, 4095, 1695) << false;

        // Two: (4495 \ 2) - 100 = 2147 high, the second right under the first.
        const QStringList tracks2{"Infos 1=0", "Options2=1"};
        QTest::newRow("two track photos: 0") << tracks2 << "Img2_0" << QRect(120, 940, 4095, 2147) << true;
        // 940+2147 = 3087, so the second photo touches the first with no gap.
        QTest::newRow("two track photos: 1") << tracks2 << "Img2_1" << QRect(120, 3087, 4095, 2147) << true;

        // Main photos: X = 5528, R = 5857, Hh = 2617, Wh = 2664.
        const QStringList two{"Options3=1"};
        QTest::newRow("2 photos: top") << two << "Front0" << QRect(5907, 100, 5428, 2617) << true;
        QTest::newRow("2 photos: bottom") << two << "Front1" << QRect(5907, 2817, 5428, 2617) << true;
        // The unused third frame still gets the full width and half height. It keeps its design
        // top of 480 and stays hidden.
        QTest::newRow("2 photos: 3rd sized, keeps its top") << two << "Front2" << QRect(5907, 480, 5428, 2617) << false;

        const QStringList three{"Options3=2"};
        QTest::newRow("3 photos: large on top") << three << "Front0" << QRect(5907, 100, 5428, 2617) << true;
        QTest::newRow("3 photos: lower left") << three << "Front1" << QRect(5957, 2817, 2664, 2617) << true;
        QTest::newRow("3 photos: lower right") << three << "Front2" << QRect(8621, 2817, 2664, 2617) << true;
        QTest::newRow("3 photos: 4th only hidden") << three << "Front3" << QRect(10080, 480, 1335, 1695) << false;

        // Options3_Haut=1 turns the three-photo layout over: the pair goes on top and the large
        // photo below.
        const QStringList threeLow{"Options3=2", "Options3_Haut=1"};
        QTest::newRow("3 photos low: upper left") << threeLow << "Front0" << QRect(5957, 100, 2664, 2617) << true;
        QTest::newRow("3 photos low: upper right") << threeLow << "Front1" << QRect(8621, 100, 2664, 2617) << true;
        QTest::newRow("3 photos low: large below") << threeLow << "Front2" << QRect(5907, 2817, 5428, 2617) << true;

        const QStringList four{"Options3=3"};
        QTest::newRow("4 photos: 0") << four << "Front0" << QRect(5957, 100, 2664, 2617) << true;
        QTest::newRow("4 photos: 1") << four << "Front1" << QRect(8621, 100, 2664, 2617) << true;
        QTest::newRow("4 photos: 2") << four << "Front2" << QRect(5957, 2817, 2664, 2617) << true;
        QTest::newRow("4 photos: 3") << four << "Front3" << QRect(8621, 2817, 2664, 2617) << true;

        const QStringList seven{"Options3=7"};
        // With Options3=7, frames 0 and 3 keep their design rectangles and show.
        QTest::newRow("Options3 7 keeps frame 0") << seven << "Front0" << QRect(5760, 480, 1335, 1695) << true;
        QTest::newRow("Options3 7 keeps frame 3") << seven << "Front3" << QRect(10080, 480, 1335, 1695) << true;
    }
    void frames()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        QFETCH(bool, visible);
        // Box, settings and design state are built anew for each row, and the rules come from
        // reglesDispoSlim.
        const ResultatDispo r = CalculerDispo(boiteSlim(), lireSlim(settings), etatSlim(), reglesDispoSlim());
        const CadreDispo c = cadre(r, name);
        QCOMPARE(c.rect.toQRect(), expected);
        QCOMPARE(c.visible, visible);
    }

    // Which blocks show, and whether one photo covers the box. Wherever the
    // spine shows, its photo is reloaded from the first photo, which the slim
    // print puts there.
    void blocks_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("spine");
        QTest::addColumn<bool>("info1");
        QTest::addColumn<bool>("whole");
        QTest::newRow("defaults") << QStringList{} << true << true << false;
        // The whole cover hides both the spine and information block 1. Only -1 selects it; a
        // value of 1 does not.
        QTest::newRow("whole cover") << QStringList{"Infos 2=-1"} << false << false << true;
        QTest::newRow("whole cover needs -1") << QStringList{"Infos 2=1"} << true << true << false;
        // 1PhotoG=-1, or an info photo, hides information block 1 but leaves the spine shown.
        QTest::newRow("track list alone") << QStringList{"1PhotoG=-1"} << true << false << false;
        QTest::newRow("info photos") << QStringList{"Infos 0=0"} << true << false << false;
        QTest::newRow("front kept") << QStringList{"Options3=7"} << true << true << false;
    }
    void blocks()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, spine);
        QFETCH(bool, info1);
        QFETCH(bool, whole);
        const ResultatDispo r = CalculerDispo(boiteSlim(), lireSlim(settings), etatSlim(), reglesDispoSlim());
        QCOMPARE(r.etat.centreVisible, spine);
        QCOMPARE(r.etat.info1Visible, info1);
        QCOMPARE(r.pleinePhoto, whole);
        QCOMPARE(r.rechargerTranche, spine);
    }

    // The width a track row takes: C of the title width C - number - duration - 30.
    void columns_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("width"); // -1: title widths left as they are

        QTest::newRow("one column") << QStringList{} << 5327;
        // Each width is 5327 divided by the column count, rounded down: 2663, 1775 and 1331.
        QTest::newRow("2 columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 2663;
        QTest::newRow("3 columns") << QStringList{"1PhotoG=-1", "Options4=2"} << 1775;
        QTest::newRow("4 columns") << QStringList{"1PhotoG=-1", "Options4=3"} << 1331;
        // Without 1PhotoG=-1, Options4=2 gives back the single column's 5327.
        QTest::newRow("3 columns need the track list alone") << QStringList{"Options4=2"} << 5327;
        // Options4=5 gives no column width, so value_or returns -1.
        QTest::newRow("unknown column value") << QStringList{"1PhotoG=-1", "Options4=5"} << -1;
        QTest::newRow("whole cover with columns") << QStringList{"Infos 2=-1", "1PhotoG=-1", "Options4=1"} << 2663;
    }
    void columns()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, width);
        const ResultatDispo r = CalculerDispo(boiteSlim(), lireSlim(settings), etatSlim(), reglesDispoSlim());
        // The block width is 5327 in every row; only largeurColonne varies.
        QCOMPARE(r.etat.info2.rect.width, 5327);
        QCOMPARE(r.largeurColonne.value_or(-1), width);
    }

    // An odd front width: X = 4051 gives half widths of 4051 \ 2 - 100 = 1925.
    void oddFrontWidth()
    {
        // The box width makes the front 4051 wide. The second half photo then starts at
        // 5857+1925+100 = 7882.
        const GeometrieBoite b = boiteSlim(5527 + 330 + 4051);
        const ResultatDispo r = CalculerDispo(b, lireSlim({"Options3=3"}), etatSlim(), reglesDispoSlim());
        QCOMPARE(r.etat.front[0].rect.width, 1925);
        QCOMPARE(r.etat.front[1].rect.left, 5857 + 1925 + 100);
    }

    // Every photo the layout shows is placed, in the order the frames are laid out.
    void photosPlaced_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("photos");
        // Defaults place F0 alone.
        QTest::newRow("defaults") << QStringList{} << "F0";
        QTest::newRow("whole cover") << QStringList{"Infos 2=-1", "Options3=3"} << "F0";
        // The order is back photos (A), then track photos (B), then front photos (F), each by
        // rising index.
        QTest::newRow("eight photos")
            << QStringList{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"} << "A0 A1 B0 B1 F0 F1 F2 F3";
        // Options3=7 places no photo at all.
        QTest::newRow("front kept") << QStringList{"Options3=7"} << "";
    }
    void photosPlaced()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, photos);
        const ResultatDispo r = CalculerDispo(boiteSlim(), lireSlim(settings), etatSlim(), reglesDispoSlim());
        QStringList got;
        // Each placed photo becomes A for Img1, B for Img2 or F for any other group, followed by
        // its index.
        for (const PhotoAPlacer &p : r.photos)
            got << QStringLiteral("%1%2")
                       .arg(p.groupe == PhotoAPlacer::Img1 ? 'A' : p.groupe == PhotoAPlacer::Img2 ? 'B' : 'F')
                       .arg(p.index);
        QCOMPARE(got.join(QLatin1Char(' ')), photos);
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_SlimBoxLayout)
#include "tst_SlimBoxLayout.moc"
