// The DVD page with an album: its layout applied to the controls, its photos
// and its clicks.
#include "BoxPageFixtures.h"

#include "core/Traduction.h"
#include "editors/ChoisirPhoto.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqCD.h"
#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "model/PictureFitting.h"
#include "platform/DialogSeam.h"
#include "platform/PictureReader.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {
using namespace dvdtest;
// The settings section of the DVD label. The page reads its Etirer key, where "-1" stretches the
// whole picture and "0" fits it.
const QString kEtiquette = QStringLiteral("EtiquetteBoitier Dvd");

bool inside(const TwipsControl *inner, const TwipsControl *outer)
{
    // Both rectangles are in twips, as given by the fixture's geometry helper.
    return geometry(outer).contains(geometry(inner));
}

// The photo fields of the record, in the page's slot order.
const int kChamps[8] = {9, 10, 11, 12, 15, 16, 17, 18};

// Generated photos in every slot: landscape, portrait and square in turn.
void samplePhotos()
{
    // The slots take these sizes in turn by i % 3: slots 0, 3 and 6 are landscape, 1, 4 and 7
    // portrait, and 2 and 5 square.
    const QSize sizes[3] = {QSize(640, 420), QSize(360, 540), QSize(480, 480)};
    for (int i = 0; i < 8; ++i)
        FicheAlbum[kChamps[i]] = testsupport::writeSamplePhoto(i, sizes[i % 3]);
}

// The image of a slot shows the photo of that file: its picture has the
// file's proportions and colours.
bool shows(const ImageControl *image, const QString &path)
{
    // Compares what is shown with the file read again by chargerImage.
    const QImage shown = image->Picture();
    const QImage file = chargerImage(path);
    // A missing or unreadable file, or an empty image, never counts as shown.
    if (shown.isNull() || file.isNull())
        return false;
    // The aspect ratios must agree within 0.02. A 640x420 photo (1.524) shown as 3:2 (1.5) passes,
    // but shown at 4:3 (1.333) it fails.
    if (qAbs(double(shown.width()) / shown.height() - double(file.width()) / file.height()) > 0.02)
        return false;
    // Both images are reduced to 6x6 with smoothing, which averages away resampling detail. Every
    // channel of each cell must then agree within 24.
    const QImage a = shown.scaled(6, 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = file.scaled(6, 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const QColor p(a.pixel(x, y)), q(b.pixel(x, y));
            if (qAbs(p.red() - q.red()) > 24 || qAbs(p.green() - q.green()) > 24 || qAbs(p.blue() - q.blue()) > 24)
                return false;
        }
    return true;
}

// Every image visible on the page lies over a visible frame of its own.
QStringList strayImages(Uc_JaqDvd *page)
{
    // Lists each visible image whose own frame is hidden, as "Photo1D(2)" or "ImgT1(0)". An empty
    // list means none are stray.
    QStringList stray;
    const auto check = [&](const char *name, int i, SSRibbon *frame, ImageControl *image) {
        if (image->Visible() && !frame->Visible())
            stray << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    for (int i = 0; i < 4; ++i)
        check("Photo1D", i, page->CadrePhoto1D[i], page->Photo1D[i]);
    for (int i = 0; i < 2; ++i) {
        check("ImgT1", i, page->Img1[i], page->ImgT1[i]);
        check("ImgT2", i, page->Img2[i], page->ImgT2[i]);
    }
    return stray;
}

} // namespace

class tst_DvdAlbumLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh page environment, so settings and record fields start empty.
    void init() { m_env = std::make_unique<boxtest::PageEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void layoutThroughThePage_data();
    void layoutThroughThePage();
    void titleWidths_data();
    void titleWidths();
    void stretchAgainstFit();
    void switchingLayoutsLeavesNothingBehind();
    void layoutPictures_data();
    void layoutPictures();

    void photosFromRecord();
    void photoForAHiddenFrame();
    void largePhotosReadAtPanelSize();
    void photoChosenOnTheCdPage();
    void frameClicks_data();
    void frameClicks();
    void cancelledChoiceChangesNoField();
    void cellsOpenTheAlbumDialog();
    void stretchClick();

private:
    std::unique_ptr<boxtest::PageEnvironment> m_env;
};

// ---------------------------------------------------------------- layout

void tst_DvdAlbumLayout::layoutThroughThePage_data()
{
    QTest::addColumn<QStringList>("settings");
    // "ChargerInfos" reloads the whole page; any other value runs only AfficherFormatDvd.
    QTest::addColumn<QString>("path"); // the page operation that lays out
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<bool>("visible");

    // Expected rectangles are in twips: left, top, width and height.
    QTest::newRow("defaults") << QStringList{} << "ChargerInfos" << "Info2" << QRectF(120, 940, 5242, 6295) << true;
    QTest::newRow("defaults: first part") << QStringList{} << "ChargerInfos" << "Info1" << QRectF(120, 120, 5322, 700) << true;
    QTest::newRow("whole picture") << QStringList{"Infos 2=-1"} << "AfficherFormatDvd" << "CadrePhoto1D0" << QRectF(50, 50, 11285, 7235) << true;
    // The same setting gives Img2_0 a width of 5202 through AfficherFormatDvd and 5122 through
    // ChargerInfos, so both paths are checked separately.
    QTest::newRow("one second-part photo, format") << QStringList{"Infos 1=0"} << "AfficherFormatDvd" << "Img2_0" << QRectF(120, 940, 5202, 6295) << true;
    QTest::newRow("one second-part photo, load") << QStringList{"Infos 1=0"} << "ChargerInfos" << "Img2_0" << QRectF(120, 940, 5122, 6295) << true;
    QTest::newRow("two first-part photos") << QStringList{"Infos 0=0", "Options1=1"} << "ChargerInfos" << "Img1_1" << QRectF(2781, 240, 2541, 2055) << true;
    QTest::newRow("3 photos, wide below") << QStringList{"Options3=2", "Options3_Haut=1"} << "ChargerInfos" << "CadrePhoto1D2" << QRectF(5992, 3717, 5343, 3517) << true;
    QTest::newRow("track list alone") << QStringList{"1PhotoG=-1"} << "AfficherFormatDvd" << "Info2" << QRectF(120, 120, 5242, 7095) << true;
}

void tst_DvdAlbumLayout::layoutThroughThePage()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QRectF, expected);
    QFETCH(bool, visible);
    auto page = newPage();
    sampleAlbum();
    // The page is laid out once with the defaults before the row's settings are saved, so each row
    // checks a switch from an existing layout.
    page->ChargerInfos();
    saveSettings(settings);
    if (path == QLatin1String("ChargerInfos"))
        page->ChargerInfos();
    else
        page->AfficherFormatDvd();
    const TwipsControl *c = control(page.get(), name);
    QCOMPARE(geometry(c), expected);
    QCOMPARE(c->Visible(), visible);
    // Etirer shows exactly when the whole-picture setting "Infos 2=-1" is given, and Centre shows
    // exactly when it is not.
    QCOMPARE(page->Etirer->Visible(), settings.contains(QStringLiteral("Infos 2=-1")));
    QCOMPARE(page->Centre->Visible(), !settings.contains(QStringLiteral("Infos 2=-1")));
}

void tst_DvdAlbumLayout::titleWidths_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<double>("width");
    QTest::newRow("one column") << QStringList{"Options4=0"} << 3862.0;
    QTest::newRow("two columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 1241.0;
    QTest::newRow("three columns") << QStringList{"1PhotoG=-1", "Options4=2"} << 367.0;
    // Four columns are refused, so the width stays at the three-column 367 that the test starts
    // from.
    QTest::newRow("four columns refused") << QStringList{"1PhotoG=-1", "Options4=3"} << 367.0;
    // Columns need "1PhotoG=-1"; with "1PhotoG=0" the titles take the one-column width 3862.
    QTest::newRow("columns need the track list alone") << QStringList{"1PhotoG=0", "Options4=2"} << 3862.0;
}

void tst_DvdAlbumLayout::titleWidths()
{
    QFETCH(QStringList, settings);
    QFETCH(double, width);
    // From three columns, so that a refused width shows as the one before.
    saveSettings({"1PhotoG=-1", "Options4=2"});
    auto page = newPage();
    sampleAlbum(30);
    page->ChargerInfos();
    saveSettings(settings);
    page->AfficherFormatDvd();
    // Every track title on the page must take the same width.
    for (int i = 0; i < page->nombreLignes(); ++i)
        QCOMPARE(page->Piste[i]->Width(), width);
}

void tst_DvdAlbumLayout::stretchAgainstFit()
{
    saveSettings({"Infos 2=-1"});
    // A 400x300 photo, so its fitted image should keep a 4:3 ratio.
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(400, 300));
    auto page = newPage();
    page->ChargerInfos();
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
    // Fitted: inside the frame, the photo's proportions kept.
    QVERIFY(!page->Etirer->Value());
    QVERIFY(inside(page->Photo1D[0], page->CadrePhoto1D[0]));
    // Fitted, the photo keeps its proportions, so it cannot fill the frame's whole rectangle.
    QVERIFY(geometry(page->Photo1D[0]) != geometry(page->CadrePhoto1D[0]));
    // (The fitted width comes from the frame's full height, the height from
    // the frame less the margin: the proportions are kept to within that.)
    QVERIFY(qAbs(page->Photo1D[0]->Width() / page->Photo1D[0]->Height() - 4.0 / 3) < 0.03);
    // Stretched: exactly the frame.
    platform::SaveSetting(kEtiquette, QStringLiteral("Etirer"), QStringLiteral("-1"));
    page->AfficherFormatDvd();
    QVERIFY(page->Etirer->Value());
    // Stretched, the photo takes the frame's exact rectangle, the same whole-picture frame that
    // layoutThroughThePage expects.
    QCOMPARE(geometry(page->Photo1D[0]), QRectF(50, 50, 11285, 7235));
    QVERIFY(page->Photo1D[0]->Visible());
    QVERIFY(shows(page->Photo1D[0], FicheAlbum[9]));
    // The stretch applies to the whole picture alone.
    saveSettings({"Infos 2=0"});
    page->AfficherFormatDvd();
    QVERIFY(!page->Etirer->Visible());
    QVERIFY(inside(page->Photo1D[0], page->CadrePhoto1D[0]));
    QCOMPARE(geometry(page->CadrePhoto1D[0]), QRectF(5992, 50, 5343, 7235));
}

void tst_DvdAlbumLayout::switchingLayoutsLeavesNothingBehind()
{
    sampleAlbum();
    samplePhotos();
    // These settings show all eight frames: two photos in each back part and four in front.
    saveSettings({"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"});
    auto page = newPage();
    page->ChargerInfos();
    for (int i = 0; i < 4; ++i)
        QVERIFY(page->Photo1D[i]->Visible());

    // Into the whole picture: only frame 0 and its photo.
    saveSettings({"Infos 2=-1"});
    // Switching must hide every control the whole picture does not use, including the back photos
    // and their frames.
    page->AfficherFormatDvd();
    QVERIFY(!page->Info1->Visible() && !page->Info2->Visible() && !page->Centre->Visible());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!page->CadrePhoto1D[i]->Visible() && !page->Photo1D[i]->Visible());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!page->Img1[i]->Visible() && !page->ImgT1[i]->Visible());
        QVERIFY(!page->Img2[i]->Visible() && !page->ImgT2[i]->Visible());
    }

    // Back to the defaults with one front photo.
    saveSettings({"Infos 2=0", "Infos 0=-1", "Infos 1=-1", "Options3=0"});
    page->AfficherFormatDvd();
    QVERIFY(page->Info1->Visible() && page->Info2->Visible() && page->Centre->Visible());
    QVERIFY(!page->Etirer->Visible());
    QVERIFY(page->Photo1D[0]->Visible());
    QVERIFY(inside(page->Photo1D[0], page->CadrePhoto1D[0]));
    // No image may stay visible over a frame the new layout hides.
    QCOMPARE(strayImages(page.get()), QStringList());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!page->Photo1D[i]->Visible());
}

void tst_DvdAlbumLayout::layoutPictures_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QString>("file");

    QTest::newRow("defaults") << QStringList{} << 12 << "page-dvd-layout-1photo";
    QTest::newRow("2 photos") << QStringList{"Options3=1"} << 12 << "page-dvd-layout-2photos";
    QTest::newRow("3 photos") << QStringList{"Options3=2"} << 12 << "page-dvd-layout-3photos";
    QTest::newRow("3 photos below") << QStringList{"Options3=2", "Options3_Haut=1"} << 12 << "page-dvd-layout-3photos-bas";
    QTest::newRow("4 photos") << QStringList{"Options3=3"} << 12 << "page-dvd-layout-4photos";
    QTest::newRow("whole") << QStringList{"Infos 2=-1"} << 12 << "page-dvd-layout-pleine";
    QTest::newRow("whole stretched") << QStringList{"Infos 2=-1", "stretch"} << 12 << "page-dvd-layout-pleine-etiree";
    QTest::newRow("back, one photo each") << QStringList{"Infos 0=0", "Infos 1=0", "Options3=3"} << 12 << "page-dvd-layout-dos-1photo";
    QTest::newRow("back, two photos each")
        << QStringList{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"} << 12 << "page-dvd-layout-dos-2photos";
    QTest::newRow("2 columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 30 << "page-dvd-layout-2colonnes";
    QTest::newRow("3 columns") << QStringList{"1PhotoG=-1", "Options4=2"} << 60 << "page-dvd-layout-3colonnes";
}

void tst_DvdAlbumLayout::layoutPictures()
{
    QFETCH(QStringList, settings);
    QFETCH(int, tracks);
    QFETCH(QString, file);
    // The colours are saved as the decimal form of each number.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xEEF4F8));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QString::number(0x5A3010));
    // "stretch" is not a real setting. It is removed from the list and turned into the Etirer
    // setting before saveSettings sees the list.
    if (settings.removeAll(QStringLiteral("stretch")))
        platform::SaveSetting(kEtiquette, QStringLiteral("Etirer"), QStringLiteral("-1"));
    saveSettings(settings);
    sampleAlbum(tracks);
    samplePhotos();
    auto page = newPage();
    page->ChargerInfos();
    // Hiding and showing again runs the show's reload, so the screenshot shows what a user would
    // see.
    page->hide();
    page->show();
    QCOMPARE(strayImages(page.get()), QStringList());
    // 60 tracks fit in three columns of 25 rows (75 places), so the last one, Piste[59], must be
    // visible.
    if (tracks > 50) // three columns of 25 rows hold them all
        QVERIFY(page->Piste[59]->Visible());
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), file);
}

// ---------------------------------------------------------------- photos

void tst_DvdAlbumLayout::photosFromRecord()
{
    samplePhotos();
    // Field 11 names a file that does not exist, and field 16 below a text file with a .jpg name.
    FicheAlbum[11] = platform::ProgramFolder::filePath(QStringLiteral("Photos/absente.jpg"));
    const QString notAPicture = platform::ProgramFolder::filePath(QStringLiteral("Photos/notes.jpg"));
    QFile f(notAPicture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    f.close();
    FicheAlbum[16] = notAPicture;
    // The layout that shows all eight frames.
    saveSettings({"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"});
    auto page = newPage();
    page->ChargerInfos();

    struct Slot {
        int champ;
        SSRibbon *frame;
        ImageControl *image;
    };
    // The slots are in the same order as kChamps, each field paired with its frame and image.
    const Slot emplacements[8] = {{9, page->CadrePhoto1D[0], page->Photo1D[0]}, {10, page->Img1[0], page->ImgT1[0]},
                           {11, page->Img1[1], page->ImgT1[1]},          {12, page->Img2[0], page->ImgT2[0]},
                           {15, page->Img2[1], page->ImgT2[1]},          {16, page->CadrePhoto1D[1], page->Photo1D[1]},
                           {17, page->CadrePhoto1D[2], page->Photo1D[2]}, {18, page->CadrePhoto1D[3], page->Photo1D[3]}};
    const auto check = [&] {
        for (const Slot &s : emplacements) {
            const QString path = FicheAlbum[s.champ];
            QCOMPARE(s.frame->toolTip(), path);
            QCOMPARE(s.image->toolTip(), path);
            QVERIFY(s.frame->Visible());
            // For a broken file the frame is still shown and carries the path, but its image stays
            // empty and no message is raised.
            if (s.champ == 11 || s.champ == 16)
                QVERIFY2(s.image->Picture().isNull(), qPrintable(path)); // broken: empty, no message
            else
                QVERIFY2(shows(s.image, path), qPrintable(path));
            // Containment is checked only for slots that actually show a picture.
            if (!s.image->Picture().isNull())
                QVERIFY(inside(s.image, s.frame));
        }
        // Field 9 is also the spine photo, as large as its frame allows.
        QVERIFY(shows(page->PetitPhoto[0], FicheAlbum[9]));
        // The spine image must fill its own frame as far as the photo's proportions allow.
        QVERIFY(boxtest::remplitCadre(page->PetitPhoto[0], page->PetitCadre[0]));
    };
    check();
    const QImage first = testsupport::grabWidget(page.get());
    // A second ChargerInfos must give the same tooltips, images and pixels as the first.
    page->ChargerInfos();
    check();
    QCOMPARE(testsupport::grabWidget(page.get()), first);
}

void tst_DvdAlbumLayout::photoForAHiddenFrame()
{
    auto page = newPage();
    page->ChargerInfos();
    // The chooser stores the path and asks the page to load field 16, whose
    // frame the one-photo layout hides.
    const QString path = testsupport::writeSamplePhoto(4, QSize(300, 400));
    FicheAlbum[16] = path;
    page->CadrePhoto1D[1]->setToolTip(path);
    page->Photo1D[1]->setToolTip(path);
    // The load goes to a frame that the one-photo layout hides. The load must not make it visible,
    // though the path is still kept on it.
    page->ChargerUnePhoto(16, page->CadrePhoto1D[1], 1, page->Photo1D[1]);
    QVERIFY(!page->CadrePhoto1D[1]->Visible());
    QVERIFY(!page->Photo1D[1]->Visible());
    QCOMPARE(page->CadrePhoto1D[1]->toolTip(), path);
    // A layout that uses the frame shows it.
    saveSettings({"Options3=1"});
    // The layout change alone brings the hidden frame up with the photo chosen earlier.
    page->AfficherFormatDvd();
    QVERIFY(page->Photo1D[1]->Visible());
    QVERIFY(shows(page->Photo1D[1], path));
}

void tst_DvdAlbumLayout::largePhotosReadAtPanelSize()
{
    // A photo far larger than the jacket panel (759 x 489 pixels) is read
    // no larger than the panel, and fitted from its natural size: the same
    // rectangle as the whole picture gives.
    FicheAlbum[9] = testsupport::writeSamplePhoto(2, QSize(2400, 1800), QStringLiteral("grande.jpg"));
    auto page = newPage();
    page->ChargerInfos();
    const QImage shown = page->Photo1D[0]->Picture();
    QVERIFY(!shown.isNull());
    // The panel is 759x489 pixels, and the photo is read no larger than that.
    QVERIFY(shown.width() <= 759 && shown.height() <= 489);
    // The fit is computed from the file's natural size in twips, at 15 per pixel: 2400x1800
    // becomes 36000x27000. So the rectangle does not depend on the reduced image that was read.
    const std::optional<Cadrage> c = CalculerCadrage(page->CadrePhoto1D[0]->Width(), page->CadrePhoto1D[0]->Height(),
                                                     2400 * 15, 1800 * 15, page->CadrePhoto1D[0]->Left(),
                                                     page->CadrePhoto1D[0]->Top());
    QVERIFY(c);
    QCOMPARE(geometry(page->Photo1D[0]), QRectF(c->Left, c->Top, c->Width, c->Height));
    // ImgTemp keeps the natural width, 2400 px = 36000 twips, not the reduced one.
    QCOMPARE(page->ImgTemp->Width(), 2400.0 * 15);
    QVERIFY(shows(page->Photo1D[0], FicheAlbum[9]));
}

void tst_DvdAlbumLayout::photoChosenOnTheCdPage()
{
    const QString before = testsupport::writeSamplePhoto(2, QSize(400, 300));
    const QString after = testsupport::writeSamplePhoto(6, QSize(300, 400));
    FicheAlbum[9] = before;
    FicheAlbum[16] = testsupport::writeSamplePhoto(3);
    FicheAlbum[17] = testsupport::writeSamplePhoto(5);
    FicheAlbum[10] = testsupport::writeSamplePhoto(7);
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
            return kind == QLatin1String("openFile") ? QVariant(after) : QVariant();
        });
    installPhotoChooser();
    Uc_JaqCD cd;
    cd.resize(877, 643);
    auto dvd = newPage();
    // The DVD page is loaded and then hidden, so the choice on the CD page reaches a page that is
    // not showing.
    dvd->ChargerInfos();
    cd.ChargerInfos();
    dvd->hide();
    cd.show();

    // Field 9 chosen on the CD page: the DVD spine changes at once, its front
    // at the next show.
    cd.CadrePhoto1D[0]->setValue(true);
    Q_EMIT cd.CadrePhoto1D[0]->Click(0);
    QCOMPARE(FicheAlbum[9], after);
    QVERIFY(dvd->PhotosEnRetard());
    // The spine photo changes at once, while the front photo keeps the old picture until the page
    // is shown.
    QVERIFY(shows(dvd->PetitPhoto[0], after));
    QVERIFY(shows(dvd->Photo1D[0], before));

    // The whole picture, stretched, must stay so after the show's reload.
    platform::SaveSetting(kEtiquette, QStringLiteral("Etirer"), QStringLiteral("-1"));
    cd.hide();
    dvd->show();
    QVERIFY(!dvd->PhotosEnRetard());
    QVERIFY(shows(dvd->Photo1D[0], after));
    QCOMPARE(strayImages(dvd.get()), QStringList());
    // Only frame 0 is in use, so the other front images and the back image stay hidden after the
    // reload.
    for (int i = 1; i < 4; ++i)
        QVERIFY(!dvd->Photo1D[i]->Visible());
    QVERIFY(!dvd->ImgT1[0]->Visible());

    saveSettings({"Infos 2=-1"});
    dvd->AfficherFormatDvd();
    // After PhotosChoisies, the hide and show below must still leave the stretched photo filling
    // its frame.
    JacketPage::PhotosChoisies();
    dvd->hide();
    dvd->show();
    QCOMPARE(geometry(dvd->Photo1D[0]), geometry(dvd->CadrePhoto1D[0]));
    QCOMPARE(strayImages(dvd.get()), QStringList());
}

// ---------------------------------------------------------------- clicks

void tst_DvdAlbumLayout::frameClicks_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("champ");
    QTest::newRow("CadrePhoto1D(0)") << "CadrePhoto1D0" << 9;
    QTest::newRow("CadrePhoto1D(1)") << "CadrePhoto1D1" << 16;
    QTest::newRow("CadrePhoto1D(2)") << "CadrePhoto1D2" << 17;
    QTest::newRow("CadrePhoto1D(3)") << "CadrePhoto1D3" << 18;
    QTest::newRow("Img1(0)") << "Img1_0" << 10;
    QTest::newRow("Img1(1)") << "Img1_1" << 11;
    QTest::newRow("Img2(0)") << "Img2_0" << 12;
    QTest::newRow("Img2(1)") << "Img2_1" << 15;
}

void tst_DvdAlbumLayout::frameClicks()
{
    QFETCH(QString, frame);
    QFETCH(int, champ);
    const QString path = testsupport::writeSamplePhoto(champ, QSize(420, 300));
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
            return kind == QLatin1String("openFile") ? QVariant(path) : QVariant();
        });
    installPhotoChooser();
    saveSettings({"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"});
    auto page = newPage();
    page->ChargerInfos();
    // Every row names a frame, so the cast holds for this data.
    auto *button = static_cast<SSRibbon *>(control(page.get(), frame));
    // mouseClick needs the page's window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(FicheAlbum[champ], path);
    // The environment starts with empty fields, so every field except the chosen one must still be
    // empty.
    for (int other : {9, 10, 11, 12, 15, 16, 17, 18})
        if (other != champ)
            QVERIFY(FicheAlbum[other].isEmpty());
    QCOMPARE(button->toolTip(), path);
    QVERIFY(!button->Value());
    // The clicked page is up to date at once, while newly made CD and slim pages report they are
    // waiting to reload.
    QVERIFY(!page->PhotosEnRetard());
    QVERIFY(JacketPage(JaquetteCD).PhotosEnRetard() && JacketPage(JaquetteSlim).PhotosEnRetard());
}

void tst_DvdAlbumLayout::cancelledChoiceChangesNoField()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    const QString kept = FicheAlbum[9];
    platform::dialogs::ScopedHandler handler(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> { return QVariant(QString()); });
    installPhotoChooser();
    auto page = newPage();
    page->ChargerInfos();
    page->CadrePhoto1D[0]->setValue(true);
    Q_EMIT page->CadrePhoto1D[0]->Click(0);
    QCOMPARE(FicheAlbum[9], kept);
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), kept);
    // A cancel leaves this page up to date, but new CD and slim pages still report they are
    // waiting to reload.
    QVERIFY(!page->PhotosEnRetard());
    QVERIFY(JacketPage(JaquetteCD).PhotosEnRetard() && JacketPage(JaquetteSlim).PhotosEnRetard());
}

void tst_DvdAlbumLayout::cellsOpenTheAlbumDialog()
{
    int opened = 0;
    // Counts the times the album dialog opens, in place of a real dialog.
    JacketPage::setAlbumDialog([&opened] { ++opened; });
    sampleAlbum(3);
    auto page = newPage();
    page->ChargerInfos();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // One cell of each kind is tried: information, track number, title and duration.
    for (SSRibbon *cell : {page->Infor[0], page->NumPiste[1], page->Piste[2], page->DureePiste[0]}) {
        opened = 0;
        // The click presses the cell, and its handler opens the dialog once and then releases the
        // cell.
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(!cell->Value());
        // A cell that is up when its handler runs opens nothing.
        Q_EMIT cell->Click(cell->Index());
        QCOMPARE(opened, 1);
        QVERIFY(!cell->Value());
    }
    opened = 0;
    // A click inside Centre, away from the cells, also opens the dialog.
    QTest::mouseClick(page->Centre, Qt::LeftButton, {}, QPoint(5, 300));
    QCOMPARE(opened, 1);
}

void tst_DvdAlbumLayout::stretchClick()
{
    saveSettings({"Infos 2=-1"});
    // A square photo in the wide whole-picture frame, so the fitted and stretched rectangles
    // differ clearly.
    FicheAlbum[9] = testsupport::writeSamplePhoto(8, QSize(480, 480));
    auto page = newPage();
    page->ChargerInfos();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->Etirer->Visible());
    QVERIFY(inside(page->Photo1D[0], page->CadrePhoto1D[0]));
    // The first click saves "-1" and stretches the photo at once to the frame's rectangle. The
    // second click saves "0" and fits it again.
    QTest::mouseClick(page->Etirer, Qt::LeftButton);
    QCOMPARE(platform::GetSetting(kEtiquette, QStringLiteral("Etirer"), QString()), QStringLiteral("-1"));
    QCOMPARE(geometry(page->Photo1D[0]), geometry(page->CadrePhoto1D[0]));
    QTest::mouseClick(page->Etirer, Qt::LeftButton);
    QCOMPARE(platform::GetSetting(kEtiquette, QStringLiteral("Etirer"), QString()), QStringLiteral("0"));
    QVERIFY(geometry(page->Photo1D[0]) != geometry(page->CadrePhoto1D[0]));
    QVERIFY(inside(page->Photo1D[0], page->CadrePhoto1D[0]));
}

AMBRELO_TEST_CLASS(tst_DvdAlbumLayout)
#include "tst_DvdAlbumLayout.moc"
