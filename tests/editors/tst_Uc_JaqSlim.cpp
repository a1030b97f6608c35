// The slim box page: its geometry, the layout applied to its controls, the
// album and photos it shows, its clicks, the show step and its pictures.
#include "BoxPageFixtures.h"
#include "TestSupport.h"

#include "core/Traduction.h"
#include "editors/ChoisirPhoto.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqSlim.h"
#include "model/Declarations.h"
#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
using namespace boxtest;

// Writes key=value pairs into the layout settings of the slim box, whose CleBoite is Boitier CD
// Slim; the tests pass an empty list to keep the defaults.
void saveSlimSettings(const QStringList &pairs) { saveLayoutSettings(QStringLiteral("Boitier CD Slim"), pairs); }

// The page as the main window places it (its editor area).
std::unique_ptr<Uc_JaqSlim> newSlimPage(bool shown = true)
{
    // 877 x 643 pixels is 13155 x 9645 twips at 15 twips a pixel.
    auto page = std::make_unique<Uc_JaqSlim>();
    page->resize(877, 643);
    if (shown)
        page->show();
    return page;
}

void sampleSlimAlbum()
{
    // Field 0 is the title, 1 the year, 2 the length and 3 the genre. Field 4 holds the track
    // titles joined by @@, and field 5 holds durations for as many tracks.
    FicheAlbum[0] = QStringLiteral("Rivages d'hiver");
    FicheAlbum[1] = QStringLiteral("2003");
    FicheAlbum[2] = QStringLiteral("47:52");
    FicheAlbum[3] = QStringLiteral("Musique de chambre");
    const QStringList titles = {"Prélude", "Le phare", "Marée basse", "Nocturne en sol", "Les mouettes",
                                "Brume", "Retour au port", "Postlude"};
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations(int(titles.size()));
}

// Generated photos in every slot: landscape, portrait and square.
void photosEverywhere()
{
    // Slots 9, 16, 17 and 18 feed the four main frames, 10 and 11 the information photos, and 12
    // and 15 the track photos, as the clicks rows pair them. The mixed shapes make some photos fit
    // by width and others by height.
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(640, 480));
    FicheAlbum[10] = testsupport::writeSamplePhoto(2, QSize(600, 400));
    FicheAlbum[11] = testsupport::writeSamplePhoto(3, QSize(400, 600));
    FicheAlbum[12] = testsupport::writeSamplePhoto(4, QSize(800, 300));
    FicheAlbum[15] = testsupport::writeSamplePhoto(5, QSize(500, 500));
    FicheAlbum[16] = testsupport::writeSamplePhoto(6, QSize(480, 640));
    FicheAlbum[17] = testsupport::writeSamplePhoto(7, QSize(500, 500));
    FicheAlbum[18] = testsupport::writeSamplePhoto(8, QSize(700, 400));
}

bool contient(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right()
        && inner.bottom() <= outer.bottom();
}

// An image the user sees: its own flag and its frame's.
bool shown(const ImageControl *image) { return image->Visible() && !image->Picture().isNull(); }
} // namespace

class tst_Uc_JaqSlim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function and data row, so each test gets a
    // fresh environment.
    void init() { m_env = std::make_unique<boxtest::PageEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void designedGeometry();
    void layoutThroughPage_data();
    void layoutThroughPage();
    void stretchedCover();
    void stretchCheckBoxWritesOption();
    void albumFromRecord();
    void loadedBeforePlaced();
    void restackRows();
    void background_data();
    void background();
    void spinePhotoFrameFollowsOption_data();
    void spinePhotoFrameFollowsOption();
    void clicks_data();
    void clicks();
    void cellOpensDialogOnlyWhenPressed();
    void cancelledChooserClearsOnlySlimFlag();
    void showStepKeepsLayout_data();
    void showStepKeepsLayout();
    void photosAtDisplaySize();
    void registeredAsSlimPage();
    void pictures_data();
    void pictures();

private:
    std::unique_ptr<boxtest::PageEnvironment> m_env;
};

void tst_Uc_JaqSlim::designedGeometry()
{
    auto page = newSlimPage();
    // The box centred across the 13155-twip page, 1300 from the top.
    QCOMPARE(geometry(page->DVD), QRectF(885, 1300, 11385, 5535));
    // One spine band in the middle, full height; its photo frame where the
    // print puts the spine photo on a cover of the page's size.
    QCOMPARE(geometry(page->Centre), QRectF(5527, 0, 330, 5535));
    const QRectF cadre = geometry(page->PetitCadre[0]);
    QCOMPARE(cadre.topLeft(), QPointF(0, 20));
    QCOMPARE(cadre.width(), 330.0);
    // With T = 330, H = 5535 and L = 11385 this is 0.9 * 330 * 5535 / 5362.5, about 306.55 twips.
    QVERIFY2(qAbs(cadre.height() - 0.9 * 330 * 5535 / (11385 / 2.0 - 330)) < 0.01, qPrintable(QString::number(cadre.height())));
    QCOMPARE(page->Tranches.size(), 1);
    // Both blocks end at the spine band.
    QCOMPARE(geometry(page->Info1), QRectF(120, 120, 5407, 700));
    QCOMPARE(geometry(page->Info2), QRectF(120, 940, 5327, 4495));
    // The genre field starts 2160 in and runs to the information block's right edge.
    QCOMPARE(page->Infor[2]->Width(), 5407.0 - 2160.0);
    QCOMPARE(page->Piste[0]->Width(), 3947.0);
    // The main frame fills the front less 50 twips.
    QCOMPARE(geometry(page->CadrePhoto1D[0]), QRectF(5907, 50, 5428, 5435));
    // "Etiré" centred under the box, hidden outside the whole-cover layout.
    QCOMPARE(page->Etirer->Left(), 5790.0);
    QCOMPARE(page->Etirer->Top(), 1300.0 + 5535.0 + 150.0);
    QVERIFY(!page->Etirer->Visible());
    // The title band and its logo; the spine title surface as large as the band.
    QCOMPARE(page->Titre->Width(), 12100.0);
    // The logo's right edge sits 400 twips inside the 12100-twip title band.
    QCOMPARE(page->Image1[0]->Left(), 12100.0 - page->Image1[0]->Width() - 400);
    // 330 / 15 = 22 and 5535 / 15 = 369 pixels.
    QCOMPARE(page->picTemp.image.size(), QSize(22, 369));
    // The second-part frames took the track block's width at the resize.
    page->resize(900, 643);
    QCOMPARE(page->Img2[0]->Width(), 5327.0);
    // 900 * 15 = 13500, and (13500 - 11385) / 2 = 1057 in integer division.
    QCOMPARE(page->DVD->Left(), double((900 * 15 - 11385) / 2));
}

void tst_Uc_JaqSlim::layoutThroughPage_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<bool>("visible");

    const QStringList none;
    // 5907 = 5527 + 330 + 50 puts the frame 50 past the spine band; it is 5428 wide to stop 50
    // short of the box's right edge, and 5535 - 100 = 5435 high.
    QTest::newRow("defaults: main frame") << none << "CadrePhoto1D0" << QRectF(5907, 50, 5428, 5435) << true;
    QTest::newRow("defaults: track block") << none << "Info2" << QRectF(120, 940, 5327, 4495) << true;
    QTest::newRow("defaults: titles one column wide") << none << "Piste0" << QRectF(635, 0, 3947, 255) << true;
    // The hidden second frame sits on the main frame's rectangle.
    QTest::newRow("defaults: frame 1 hidden") << none << "CadrePhoto1D1" << QRectF(5907, 50, 5428, 5435) << false;
    // Etirer=-1 alone does not show the stretch box outside the whole-cover layout.
    QTest::newRow("defaults: no stretch box") << QStringList{"Etirer=-1"} << "Etirer" << QRectF(5790, 6985, 1575, 255) << false;

    const QStringList whole{"Infos 2=-1"};
    // Infos 2=-1 gives the whole cover: the frame spans the box less 50 on each side, 11385 - 100
    // = 11285 wide, and the spine band and information block are hidden.
    QTest::newRow("whole cover: frame") << whole << "CadrePhoto1D0" << QRectF(50, 50, 11285, 5435) << true;
    QTest::newRow("whole cover: no spine") << whole << "Centre" << QRectF(5527, 0, 330, 5535) << false;
    QTest::newRow("whole cover: no info") << whole << "Info1" << QRectF(120, 120, 5407, 700) << false;
    QTest::newRow("whole cover: stretch box") << whole << "Etirer" << QRectF(5790, 6985, 1575, 255) << true;
    // Stretched, the photo takes the frame's rectangle exactly instead of keeping its shape.
    QTest::newRow("whole cover stretched: photo is the frame") << QStringList{"Infos 2=-1", "Etirer=-1"}
                                                               << "Photo1D0" << QRectF(50, 50, 11285, 5435) << true;

    const QStringList alone{"1PhotoG=-1", "Options4=2"};
    // Alone, the list starts at 120 and stops 120 above the box's bottom: 5535 - 240 = 5295 high.
    QTest::newRow("track list alone") << alone << "Info2" << QRectF(120, 120, 5327, 5295) << true;
    // Three columns narrow each title to 395 twips.
    QTest::newRow("track list alone: 3 columns") << alone << "Piste0" << QRectF(635, 0, 395, 255) << true;
    // Options4=2 without 1PhotoG=-1 keeps one column at full title width.
    QTest::newRow("3 columns need the list alone") << QStringList{"Options4=2"} << "Piste0" << QRectF(635, 0, 3947, 255) << true;

    QTest::newRow("two info photos") << QStringList{"Infos 0=0", "Options1=1"} << "Img1_1" << QRectF(2823, 120, 2583, 2055) << true;
    // One photo for the tracks: 120 above the hidden block, as high, at its
    // left, as wide as the block was at the resize before.
    QTest::newRow("one track photo") << QStringList{"Infos 1=0"} << "Img2_0" << QRectF(120, 820, 5327, 4495) << true;
    QTest::newRow("two track photos") << QStringList{"Infos 1=0", "Options2=1"} << "Img2_1" << QRectF(120, 3087, 5327, 2147) << true;
    QTest::newRow("4 photos") << QStringList{"Options3=3"} << "CadrePhoto1D3" << QRectF(8621, 2817, 2664, 2617) << true;
    // With Options3=7, frame 2 stays hidden on a rectangle of its own.
    QTest::newRow("Options3 7 keeps the frames") << QStringList{"Options3=7"} << "CadrePhoto1D2" << QRectF(8640, 480, 1335, 1695) << false;
}

void tst_Uc_JaqSlim::layoutThroughPage()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, name);
    QFETCH(QRectF, expected);
    QFETCH(bool, visible);
    saveSlimSettings(settings);
    // A single track and one main photo give each layout something to place.
    FicheAlbum[4] = QStringLiteral("Seule");
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    auto page = newSlimPage();
    page->ChargerInfos();
    // Controls are looked up by name plus index, as in Piste0 or Img1_1.
    TwipsControl *c = control(page.get(), name);
    QVERIFY(c);
    QCOMPARE(geometry(c), expected);
    QCOMPARE(c->Visible(), visible);
}

void tst_Uc_JaqSlim::stretchedCover()
{
    // Whole cover, not stretched: the photo is fitted inside the frame.
    saveSlimSettings({"Infos 2=-1", "Etirer=0"});
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    auto page = newSlimPage();
    page->ChargerInfos();
    const QRectF frame = geometry(page->CadrePhoto1D[0]);
    const QRectF fitted = geometry(page->Photo1D[0]);
    // Fitted: the height limits (less the 100-twip inset), the width follows
    // from the frame's height, centred over the frame.
    QVERIFY(contient(frame, fitted));
    QCOMPARE(fitted.height(), 5335.0);
    // 600 x 400 has a ratio of 1.5, so the width is 5435 * 1.5 = 8152.5 twips, inside the
    // 11285-wide frame.
    QVERIFY(qAbs(fitted.width() - 5435.0 * 1.5) < 0.01);
    QVERIFY(qAbs(fitted.center().x() - frame.center().x()) <= 1);

    // The stretch option outside the whole cover changes nothing.
    saveSlimSettings({"Infos 2=0", "Etirer=-1"});
    // The format step reads Etirer=-1 into the box's value, but outside the whole cover it keeps
    // the box hidden and the photo fitted.
    page->AfficherFormatSlim();
    QVERIFY(page->Etirer->Value());
    QVERIFY(!page->Etirer->Visible());
    QVERIFY(contient(geometry(page->CadrePhoto1D[0]), geometry(page->Photo1D[0])));
    QVERIFY(geometry(page->Photo1D[0]) != geometry(page->CadrePhoto1D[0]));
}

void tst_Uc_JaqSlim::stretchCheckBoxWritesOption()
{
    saveSlimSettings({"Infos 2=-1"});
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    auto page = newSlimPage();
    page->ChargerInfos();
    // Mouse clicks need an exposed window, and the stretch box must be visible, as the whole-cover
    // layout makes it.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->Etirer->isVisible());
    const QString section = QStringLiteral("EtiquetteBoitier CD Slim");

    // Each click toggles the box, writes -1 or 0 under the slim box's own section and re-places
    // the photo at once.
    QTest::mouseClick(page->Etirer, Qt::LeftButton);
    QCOMPARE(platform::GetSetting(section, QStringLiteral("Etirer"), QString()), QStringLiteral("-1"));
    QCOMPARE(geometry(page->Photo1D[0]), geometry(page->CadrePhoto1D[0]));

    QTest::mouseClick(page->Etirer, Qt::LeftButton);
    QCOMPARE(platform::GetSetting(section, QStringLiteral("Etirer"), QString()), QStringLiteral("0"));
    QVERIFY(geometry(page->Photo1D[0]) != geometry(page->CadrePhoto1D[0]));
    // The other boxes keep theirs.
    QCOMPARE(platform::GetSetting(QStringLiteral("EtiquetteBoitier Dvd"), QStringLiteral("Etirer"), QStringLiteral("absent")),
             QStringLiteral("absent"));
}

void tst_Uc_JaqSlim::albumFromRecord()
{
    // Four main frames, so slots 16, 17 and 18 each have a visible frame.
    saveSlimSettings({"Options3=3"});
    sampleSlimAlbum();
    const QString missing = platform::ProgramFolder::filePath(QStringLiteral("Photos/parti.jpg"));
    const QString broken = platform::ProgramFolder::filePath(QStringLiteral("Photos/casse.jpg"));
    // A missing file and a plain-text file stand for photos that cannot load.
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    f.close();
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    FicheAlbum[16] = missing;
    FicheAlbum[17] = broken;
    FicheAlbum[18] = testsupport::writeSamplePhoto(4);
    auto page = newSlimPage();
    page->ChargerInfos();

    QCOMPARE(page->Infor[0]->Caption(), QStringLiteral("2003"));
    QCOMPARE(page->Infor[1]->Caption(), QStringLiteral("47:52"));
    QCOMPARE(page->Infor[2]->Caption(), QStringLiteral("Musique de chambre"));
    // Eight titles give eight rows; NbPistes and NombrePistes both give the last index, 7.
    QCOMPARE(page->nombreLignes(), 8);
    QCOMPARE(NbPistes, 7);
    QCOMPARE(page->Piste[3]->Caption(), QStringLiteral("Nocturne en sol"));
    // Row numbers are written with three digits.
    QCOMPARE(page->NumPiste[7]->Caption(), QStringLiteral("008"));
    QCOMPARE(page->NombrePistes(), 7);
    // The title up the spine band, on the box colour.
    QVERIFY(hasInk(page->Centre->Picture(), page->DVD->BackColor()));

    // Photos: the readable ones load, the others leave their slot empty,
    // every path stays on its frame and image.
    QVERIFY(shown(page->Photo1D[0]));
    QVERIFY(page->Photo1D[1]->Picture().isNull());
    QVERIFY(page->Photo1D[2]->Picture().isNull());
    QVERIFY(shown(page->Photo1D[3]));
    // The failed paths are still kept as tooltips: slot 16 on frame 1 and slot 17 on image 2.
    QCOMPARE(page->CadrePhoto1D[1]->toolTip(), missing);
    QCOMPARE(page->Photo1D[2]->toolTip(), broken);
    // Slots 10 to 15 were never set, so the information and track images carry no path.
    for (ImageControl *img : {page->ImgT1[0], page->ImgT1[1], page->ImgT2[0], page->ImgT2[1]})
        QVERIFY(img->toolTip().isEmpty());
    // The spine photo is photo 1, as large as its frame allows, centred.
    QVERIFY(!page->PetitPhoto[0]->Picture().isNull());
    QVERIFY(boxtest::remplitCadre(page->PetitPhoto[0], page->PetitCadre[0]));

    // Nothing is left in the program folder (the title is drawn in memory).
    QVERIFY(QDir(platform::ProgramFolder::path()).entryList({"*.bmp"}, QDir::Files).isEmpty());

    // Again with an empty title: the band still gets its plain picture.
    FicheAlbum[0].clear();
    page->ChargerInfos();
    QVERIFY(!page->Centre->Picture().isNull());
    QVERIFY(!hasInk(page->Centre->Picture(), page->DVD->BackColor()));
}

void tst_Uc_JaqSlim::loadedBeforePlaced()
{
    // Never placed nor shown, the page lays out as on screen: an album loaded
    // on another page reaches it complete.
    sampleSlimAlbum();
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    auto shownPage = newSlimPage();
    shownPage->ChargerInfos();
    Uc_JaqSlim hidden;
    // placerEnPixels gives the hidden page the same 877 x 643 pixels that the shown page got
    // through its resize.
    hidden.placerEnPixels(QRect(0, 0, 877, 643));
    QVERIFY(!hidden.isVisible());
    hidden.ChargerInfos();
    // Each named control must land on the same rectangle on both pages.
    for (const char *name : {"Info2", "CadrePhoto1D0", "Photo1D0", "Piste0", "Centre"})
        QCOMPARE(geometry(control(&hidden, QString::fromLatin1(name))),
                 geometry(control(shownPage.get(), QString::fromLatin1(name))));
    QCOMPARE(hidden.nombreLignes(), 8);

    // A spine title that cannot be drawn (no surface) leaves the band plain,
    // and the rows, photos and layout still load.
    hidden.picTemp = SurfaceTexte();
    FicheAlbum[4] = tracks(3, QStringLiteral("Titre"));
    FicheAlbum[16] = testsupport::writeSamplePhoto(2);
    saveSlimSettings({"Options3=1"});
    hidden.ChargerInfos();
    // The band's earlier title picture does not survive: without a surface, Centre ends with a
    // null picture.
    QVERIFY(hidden.Centre->Picture().isNull());
    QCOMPARE(hidden.nombreLignes(), 3);
    // Options3=1 gives a second main frame, and slot 16's photo loads into it although the title
    // failed.
    QVERIFY(hidden.Photo1D[1]->Visible());
    QVERIFY(!hidden.Photo1D[1]->Picture().isNull());
}

void tst_Uc_JaqSlim::restackRows()
{
    auto page = newSlimPage();
    FicheAlbum[4] = tracks(40, QStringLiteral("Titre"));
    FicheAlbum[5] = durations(40);
    // Forty tracks, far more than one column holds.
    page->ChargerInfos();
    // 17 rows of 255 + 20 fit in 4495 twips: the 17th ends at 4655 > 4495.
    QCOMPARE(page->NombrePistes(), 15);

    // Two columns with the track list alone (5295 high: 19 rows).
    saveSlimSettings({"1PhotoG=-1", "Options4=1"});
    // The format step gives the list alone 5295 twips. Row 18 ends at 18 * 275 + 255 = 5205 and
    // fits, while row 19 would end at 5480, so each column holds 19 rows and the second one opens
    // at row 19.
    page->AfficherFormatSlim();
    page->ReafficherPistes(NbPistes);
    QCOMPARE(page->NumPiste[19]->Top(), 0.0);
    QCOMPARE(page->NumPiste[19]->Left(), page->DureePiste[0]->Left() + page->DureePiste[0]->Width() + 10);
    // Two columns of 19 hold rows 0-37, so rows 38 and 39 stay hidden.
    QVERIFY(page->NumPiste[37]->Visible());
    QVERIFY(!page->NumPiste[38]->Visible());
    // NombrePistes gives the first column's last index, 18.
    QCOMPARE(page->NombrePistes(), 18);
    // Beyond the rows that exist: clamped.
    page->ReafficherPistes(500);
    QVERIFY(page->NumPiste[37]->Visible());

    // 0 and -1: rows from 1 hidden, row 0 as it was.
    page->NumPiste[0]->setLeft(777);
    // Both values keep row 0 visible and unmoved, as its changed Left shows, and hide every later
    // row.
    for (int n : {0, -1}) {
        page->ReafficherPistes(n);
        QCOMPARE(page->NumPiste[0]->Left(), 777.0);
        QVERIFY(page->NumPiste[0]->Visible());
        for (int i = 1; i < page->nombreLignes(); ++i)
            QVERIFY(!page->Piste[i]->Visible());
    }
}

void tst_Uc_JaqSlim::background_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("texture"); // "good", "bad" or none
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<bool>("textured");
    // The stored colour keeps red in its low byte: 0x3020C0 reads as red C0, green 20, blue 30.
    QTest::newRow("defaults: white") << QString() << QString() << QString() << QColor(Qt::white) << false;
    QTest::newRow("colour, red first") << QString::number(0x3020C0) << "1" << "good" << QColor(0xC0, 0x20, 0x30) << false;
    // Mode 0 with a readable texture gives the box a picture, and the colour is still set under
    // it.
    QTest::newRow("texture chosen") << QString::number(0xFFFFFF) << "0" << "good" << QColor(Qt::white) << true;
    // An unreadable texture leaves the plain colour and no picture.
    QTest::newRow("unreadable texture: plain colour") << QString::number(0x00FF00) << "0" << "bad" << QColor(Qt::green) << false;
}

void tst_Uc_JaqSlim::background()
{
    QFETCH(QString, colour);
    QFETCH(QString, mode);
    QFETCH(QString, texture);
    QFETCH(QColor, expected);
    QFETCH(bool, textured);
    if (!colour.isNull())
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), colour);
    if (!mode.isNull())
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    if (!texture.isNull()) {
        platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
        const QString path = platform::ProgramFolder::filePath(QStringLiteral("textures/bois.png"));
        if (texture == QLatin1String("good")) {
            // A small solid image in the textures folder serves as the readable texture.
            QImage img(32, 32, QImage::Format_RGB32);
            img.fill(QColor(200, 170, 120));
            QVERIFY(img.save(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("abimee");
        }
        platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), path);
    }
    auto page = newSlimPage();
    // MiseEnPageInfos applies the colour and the texture to the box and to the spine-photo frame.
    page->MiseEnPageInfos();
    QCOMPARE(page->DVD->BackColor(), expected);
    QCOMPARE(page->PetitCadre[0]->BackColor(), expected);
    QCOMPARE(!page->DVD->Picture().isNull(), textured);
    // The spine-photo frame never gets the texture.
    QVERIFY(page->PetitCadre[0]->Picture().isNull());
}

void tst_Uc_JaqSlim::spinePhotoFrameFollowsOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    // Only the value 0 hides the frame; missing, 1 and -1 all show it.
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
}

void tst_Uc_JaqSlim::spinePhotoFrameFollowsOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    auto page = newSlimPage();
    QVERIFY(page->PetitCadre[0]->Visible());
    if (!stored.isNull())
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("PhotoTranche"), stored);
    // Taken at the next showing.
    QVERIFY(page->PetitCadre[0]->Visible());
    // Hiding and showing again is what reads the stored option.
    page->hide();
    page->show();
    QCOMPARE(page->PetitCadre[0]->Visible(), shown);
}

void tst_Uc_JaqSlim::clicks_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("champ1");
    QTest::addColumn<int>("champ2");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("settings"); // a layout in which the frame shows
    // Four main frames make frames 0-3 visible, and the back layout shows two information photos
    // and two track photos.
    const QStringList four{"Options3=3"};
    const QStringList back{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1"};
    // Frames 0 and 1 pass slots 9 and 16, frames 2 and 3 pass slots 17 and 18, each with its own
    // index.
    QTest::newRow("CadrePhoto1D(0)") << "CadrePhoto1D0" << "Photo1D0" << 9 << 16 << 0 << four;
    QTest::newRow("CadrePhoto1D(1)") << "CadrePhoto1D1" << "Photo1D1" << 9 << 16 << 1 << four;
    QTest::newRow("CadrePhoto1D(2)") << "CadrePhoto1D2" << "Photo1D2" << 17 << 18 << 2 << four;
    QTest::newRow("CadrePhoto1D(3)") << "CadrePhoto1D3" << "Photo1D3" << 17 << 18 << 3 << four;
    QTest::newRow("Img1(0)") << "Img1_0" << "ImgT1_0" << 10 << 11 << 0 << back;
    QTest::newRow("Img1(1)") << "Img1_1" << "ImgT1_1" << 10 << 11 << 1 << back;
    QTest::newRow("Img2(0)") << "Img2_0" << "ImgT2_0" << 12 << 15 << 0 << back;
    QTest::newRow("Img2(1)") << "Img2_1" << "ImgT2_1" << 12 << 15 << 1 << back;
}

void tst_Uc_JaqSlim::clicks()
{
    QFETCH(QString, frame);
    QFETCH(QString, image);
    QFETCH(int, champ1);
    QFETCH(int, champ2);
    QFETCH(int, index);
    QFETCH(QStringList, settings);
    saveSlimSettings(settings);
    auto page = newSlimPage();
    page->ChargerInfos();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    QStringList calls;
    // The hook records the frame and image it received, the two slots, the index and whether the
    // frame was pressed during the call, then calls PhotosChoisies.
    JacketPage::setPhotoChooser([&](QWidget *f, QWidget *img, int c1, int c2, int i) {
        const auto *ribbon = qobject_cast<SSRibbon *>(f);
        calls << QStringLiteral("%1 %2 %3 %4 %5 pressed=%6")
                     .arg(f == control(page.get(), frame) ? frame : QStringLiteral("?"))
                     .arg(img == control(page.get(), image) ? image : QStringLiteral("?"))
                     .arg(c1)
                     .arg(c2)
                     .arg(i)
                     .arg(ribbon && ribbon->Value());
        JacketPage::PhotosChoisies();
    });
    int dialogs = 0;
    JacketPage::setAlbumDialog([&] { ++dialogs; });

    auto *f = qobject_cast<SSRibbon *>(control(page.get(), frame));
    QVERIFY(f && f->isVisible());
    QTest::mouseClick(f, Qt::LeftButton);
    QCOMPARE(calls, QStringList{QStringLiteral("%1 %2 %3 %4 %5 pressed=1")
                                    .arg(frame, image)
                                    .arg(champ1)
                                    .arg(champ2)
                                    .arg(index)});
    // The frame is pressed while the chooser runs and is up again afterwards.
    QVERIFY(!f->Value());
    QCOMPARE(dialogs, 0);
    // The chooser made every page's photos stale; this page is up to date
    // already, another is not.
    QVERIFY(!page->PhotosEnRetard());
    // A CD page built after PhotosChoisies reports stale photos, while the clicked page has
    // already refreshed.
    QVERIFY(JacketPage(JaquetteCD).PhotosEnRetard());

}

void tst_Uc_JaqSlim::cellOpensDialogOnlyWhenPressed()
{
    auto page = newSlimPage();
    FicheAlbum[4] = tracks(3, QStringLiteral("Titre"));
    page->ChargerInfos();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    int dialogs = 0;
    JacketPage::setAlbumDialog([&] { ++dialogs; });
    // Each click presses the cell, opens the album dialog once and releases the cell.
    for (SSRibbon *cell : {page->Infor[0], page->NumPiste[1], page->Piste[2], page->DureePiste[0]}) {
        QTest::mouseClick(cell, Qt::LeftButton);
        QVERIFY(!cell->Value());
    }
    QCOMPARE(dialogs, 4);
    // A Click that finds the cell up (not pressed by it) opens nothing.
    emit page->Piste[1]->Click(1);
    QCOMPARE(dialogs, 4);
    // The spine band opens it on any click.
    QTest::mouseClick(page->Centre, Qt::LeftButton, {}, QPoint(5, 200));
    QCOMPARE(dialogs, 5);
}

void tst_Uc_JaqSlim::cancelledChooserClearsOnlySlimFlag()
{
    // Every dialog is answered with an empty string, so the photo chooser ends cancelled.
    platform::dialogs::ScopedHandler handler(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> { return QString(); });
    installPhotoChooser();
    // A slot path that must survive the cancelled choice.
    FicheAlbum[9] = QStringLiteral("garde.jpg");
    auto page = newSlimPage();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(page->CadrePhoto1D[0], Qt::LeftButton);
    QVERIFY(!page->PhotosEnRetard());
    // The DVD page stays stale, so the cancel clears the slim page's flag alone.
    QVERIFY(JacketPage(JaquetteDvd).PhotosEnRetard());
    QCOMPARE(FicheAlbum[9], QStringLiteral("garde.jpg"));
    QVERIFY(!page->CadrePhoto1D[0]->Value());
}

void tst_Uc_JaqSlim::showStepKeepsLayout_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("field");
    // field is the slot that gets a new photo: 10 an information photo, 16 the second main photo,
    // 15 a track photo, 9 the main photo.
    QTest::newRow("default layout, info photo") << QStringList{} << 10;
    QTest::newRow("one main photo, second main photo") << QStringList{"Options3=0"} << 16;
    QTest::newRow("default layout, track photo") << QStringList{} << 15;
    QTest::newRow("stretched whole cover") << QStringList{"Infos 2=-1", "Etirer=-1"} << 9;
}

void tst_Uc_JaqSlim::showStepKeepsLayout()
{
    // A photo chosen on another box page: the slim page takes it at its next
    // showing, and the layout still decides what shows.
    QFETCH(QStringList, settings);
    QFETCH(int, field);
    saveSlimSettings(settings);
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    auto page = newSlimPage();
    page->ChargerInfos();
    // Hidden, so the new photo can reach the page only at its next show.
    page->hide();

    FicheAlbum[std::size_t(field)] = testsupport::writeSamplePhoto(field, QSize(400, 600));
    // Marks every page's photos stale before the show.
    JacketPage::PhotosChoisies();
    page->show();
    QVERIFY(!page->PhotosEnRetard());

    const std::array<ImageControl *, 8> images{page->Photo1D[0], page->Photo1D[1], page->Photo1D[2], page->Photo1D[3],
                                               page->ImgT1[0],   page->ImgT1[1],   page->ImgT2[0],   page->ImgT2[1]};
    const std::array<TwipsControl *, 8> frames{page->CadrePhoto1D[0], page->CadrePhoto1D[1], page->CadrePhoto1D[2],
                                               page->CadrePhoto1D[3], page->Img1[0], page->Img1[1], page->Img2[0],
                                               page->Img2[1]};
    // The layout, not the new photo, decides visibility: each image whose frame is hidden must be
    // hidden too.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!frames[i]->Visible())
            QVERIFY2(!images[i]->Visible(), qPrintable(QStringLiteral("image %1 of a hidden frame shows").arg(i)));
    }
    // The information block and the track list are not covered.
    if (field == 10 || field == 15) {
        QVERIFY(page->Info1->Visible());
        QVERIFY(page->Info2->Visible());
    }
    // The stretched whole cover keeps the photo on the frame's rectangle after the refresh.
    if (settings.contains(QStringLiteral("Etirer=-1")))
        QCOMPARE(geometry(page->Photo1D[0]), geometry(page->CadrePhoto1D[0]));
    // The new photo is on its slot all the same.
    QCOMPARE(images[field == 9 ? 0 : field == 10 ? 4 : field == 15 ? 7 : 1]->toolTip(), FicheAlbum[std::size_t(field)]);
}

void tst_Uc_JaqSlim::photosAtDisplaySize()
{
    // A camera-sized photo is held at screen size, fitted as the full picture would be.
    saveSlimSettings({"Infos 2=-1"});
    FicheAlbum[9] = testsupport::writeSamplePhoto(3, QSize(3000, 2000));
    auto page = newSlimPage();
    // Loaded once before the frame carries the path, then again after its tooltip is set to slot
    // 9's path.
    page->ChargerUnePhoto(9);
    page->CadrePhoto1D[0]->setToolTip(FicheAlbum[9]);
    page->ChargerUnePhoto(9);
    const QImage shownPicture = page->Photo1D[0]->Picture();
    QVERIFY(!shownPicture.isNull());
    // The held picture is at most twice the box in pixels, where 11385 / 15 = 759 and 5535 / 15 =
    // 369.
    QVERIFY(shownPicture.width() <= 759 * 2 && shownPicture.height() <= 369 * 2);
    // 3000 x 2000 in the 11285 x 5435 frame: the height limits.
    QCOMPARE(page->Photo1D[0]->Height(), 5335.0);
    // 3000 / 2000 = 1.5 gives the same 8152.5 twips as a 600 x 400 photo, so the fitting follows
    // the photo's shape and not its held size.
    QVERIFY(qAbs(page->Photo1D[0]->Width() - 5435.0 * 3000 / 2000) < 0.01);
}

void tst_Uc_JaqSlim::registeredAsSlimPage()
{
    auto page = newSlimPage();
    // Creating the page registers it under JaquetteSlim.
    QCOMPARE(JacketPage::page(JaquetteSlim), page.get());
    QCOMPARE(page->kind(), int(JaquetteSlim));
    QCOMPARE(page->CleBoite, QStringLiteral("Boitier CD Slim"));
    // Its texts at each showing.
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Boîtier Slim") + QString(14, QLatin1Char(' ')));
    QVERIFY(!page->Titre->font().bold());
    QCOMPARE(page->Lib[0]->Caption(), Texte(31));
    QCOMPARE(page->Lib[1]->Caption(), Texte(30));
    QCOMPARE(page->Lib[2]->Caption(), Texte(27));
    // The text styles of every page reach it.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TaillePistes"), QStringLiteral("5"));
    // MiseEnPageToutesInfos restyles every page from the saved settings: TaillePistes 5 gives
    // 11-point titles.
    MiseEnPageToutesInfos();
    QCOMPARE(page->Piste[0]->font().pointSizeF(), 11.0);
}

void tst_Uc_JaqSlim::pictures_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("album");
    QTest::addColumn<QString>("file");
    // Each row saves one picture of the page under its layout; nothing is compared.
    QTest::newRow("empty page") << QStringList{} << false << "page-slim.png";
    QTest::newRow("album") << QStringList{} << true << "page-slim-album.png";
    QTest::newRow("2 photos") << QStringList{"Options3=1"} << true << "page-slim-layout-2photos.png";
    QTest::newRow("3 photos") << QStringList{"Options3=2"} << true << "page-slim-layout-3photos.png";
    QTest::newRow("3 photos, large below") << QStringList{"Options3=2", "Options3_Haut=-1"} << true
                                           << "page-slim-layout-3photos-bas.png";
    QTest::newRow("4 photos") << QStringList{"Options3=3"} << true << "page-slim-layout-4photos.png";
    QTest::newRow("whole cover") << QStringList{"Infos 2=-1"} << true << "page-slim-layout-pleine.png";
    QTest::newRow("whole cover stretched") << QStringList{"Infos 2=-1", "Etirer=-1"} << true
                                           << "page-slim-layout-pleine-etiree.png";
    QTest::newRow("eight photos") << QStringList{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"}
                                  << true << "page-slim-layout-8photos.png";
    QTest::newRow("tracks alone, 3 columns") << QStringList{"1PhotoG=-1", "Options4=2", "Options3=1"} << true
                                             << "page-slim-layout-3colonnes.png";
}

void tst_Uc_JaqSlim::pictures()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, album);
    QFETCH(QString, file);
    saveSlimSettings(settings);
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xF2EEE8));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QString::number(0x5A2A10));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontBLib"), QStringLiteral("-1"));
    auto page = newSlimPage();
    if (album) {
        sampleSlimAlbum();
        // The three-column row gets 50 tracks so that the extra columns fill.
        if (file.contains(QLatin1String("3colonnes"))) {
            FicheAlbum[4] = tracks(50, QStringLiteral("Titre"));
            FicheAlbum[5] = durations(50);
        }
        photosEverywhere();
        page->ChargerInfos();
        // Hide and show so that the stored colours and fonts are applied.
        page->hide();
        page->show();
    }
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), file);
}

AMBRELO_TEST_CLASS(tst_Uc_JaqSlim)
#include "tst_Uc_JaqSlim.moc"
