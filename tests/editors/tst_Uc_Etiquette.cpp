#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "model/EtiquetteOptions.h"
#include "editors/Uc_Etiquette.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "model/PictureFitting.h"
#include "widgets/vaVavode.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTest>

#include <memory>

namespace {
std::unique_ptr<Uc_Etiquette> newLabelPage()
{
    auto page = std::make_unique<Uc_Etiquette>();
    page->resize(801, 606); // the main window's editor page
    page->show();
    return page;
}

QRectF labelGeometry(const TwipsControl *c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); }

void saveOption(const QString &key, const QString &value)
{
    platform::SaveSetting(kSectionEtiquette, key, value);
}

QString option(const QString &key) { return platform::GetSetting(kSectionEtiquette, key, QStringLiteral("<none>")); }

// Photos 1 to 9 in the label's nine fields.
void fillPhotos()
{
    for (int index = 0; index <= kIndexEtiquetteMax; ++index)
        FicheAlbum[size_t(ChampPhotoEtiquette(index))] = testsupport::writeSamplePhoto(index + 1);
}

// A camera-sized JPEG in the program's Photos folder: four coloured quarters,
// which encode and decode fast at any size.
QString writeLargeJpeg(const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 40, 40));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(40, 160, 60));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 60, 190));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(220, 190, 40));
    p.end();
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    const QString path = platform::ProgramFolder::filePath(
        QStringLiteral("Photos/camera-%1x%2.jpg").arg(w).arg(h));
    return img.save(path, "JPG", 60) ? path : QString();
}

bool fitted(const Uc_Etiquette &page)
{
    return labelGeometry(page.Photo1D[0]) != labelGeometry(page.CadrePhoto1D[0]);
}
} // namespace

class tst_Uc_Etiquette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
    }
    void cleanup() { m_env.reset(); }

    void settingsTable_data();
    void settingsTable();
    void photoFields_data();
    void photoFields();
    void startingPhoto_data();
    void startingPhoto();
    void steppingThroughPhotos();
    void layoutOnResize_data();
    void layoutOnResize();
    void formatThreshold();
    void stretchOption();
    void positionOption();
    void photoChosenElsewhereReloadsOnShow();
    void loadedBeforeFirstShown();
    void missingPhotoFile();
    void registeredAsLabelPage();
    void albumPicture();
    void largePhotoReadAtFrameSize_data();
    void largePhotoReadAtFrameSize();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_Uc_Etiquette::settingsTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // "<none>": key missing
    QTest::addColumn<int>("expected");   // index, position, or 1/0 for the stretch box
    QTest::newRow("Index missing") << "Index" << "<none>" << 0;
    QTest::newRow("Index 0") << "Index" << "0" << 0;
    QTest::newRow("Index 5") << "Index" << "5" << 5;
    QTest::newRow("Index 7") << "Index" << "7" << 7;
    QTest::newRow("Index 8, the ninth photo") << "Index" << "8" << 8;
    QTest::newRow("Index 9") << "Index" << "9" << 0;
    QTest::newRow("Index -1") << "Index" << "-1" << 0;
    QTest::newRow("Index 40000") << "Index" << "40000" << 0;
    QTest::newRow("Index text") << "Index" << "trois" << 0;
    QTest::newRow("Index with blanks") << "Index" << " 3" << 0;
    QTest::newRow("Index empty") << "Index" << "" << 0;
    QTest::newRow("Position missing") << "Position" << "<none>" << 0;
    QTest::newRow("Position 1") << "Position" << "1" << 1;
    QTest::newRow("Position 2") << "Position" << "2" << 0;
    QTest::newRow("Position -1") << "Position" << "-1" << 0;
    QTest::newRow("Position text") << "Position" << "Bas" << 0;
    QTest::newRow("Etirer missing") << "Etirer" << "<none>" << 0;
    QTest::newRow("Etirer -1") << "Etirer" << "-1" << 1;
    QTest::newRow("Etirer 0") << "Etirer" << "0" << 0;
    QTest::newRow("Etirer text") << "Etirer" << "oui" << 0;
}

void tst_Uc_Etiquette::settingsTable()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    if (stored != QLatin1String("<none>"))
        saveOption(key, stored);
    const OptionsEtiquette o = LireOptionsEtiquette();
    if (key == kCleIndex)
        QCOMPARE(o.index, expected);
    else if (key == kClePosition)
        QCOMPARE(o.position, expected);
    else
        QCOMPARE(int(o.etirer), expected);
    // The page starts from the same reading.
    auto page = newLabelPage();
    if (key == kCleIndex)
        QCOMPARE(page->IndexPhoto, expected);
    else if (key == kClePosition)
        QVERIFY(page->SPosition[expected]->Value() && !page->SPosition[1 - expected]->Value());
    else
        QCOMPARE(int(page->Etirer->Value()), expected);
}

void tst_Uc_Etiquette::photoFields_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("field");
    QTest::newRow("photo 1") << 0 << 9;
    QTest::newRow("photo 4") << 3 << 12;
    QTest::newRow("photo 5") << 4 << 15;
    QTest::newRow("photo 8") << 7 << 18;
    QTest::newRow("ninth photo") << 8 << 19;
    QTest::newRow("below") << -1 << -1;
    QTest::newRow("above") << 9 << -1;
}

void tst_Uc_Etiquette::photoFields()
{
    QFETCH(int, index);
    QFETCH(int, field);
    QCOMPARE(ChampPhotoEtiquette(index), field);
    if (field < 0)
        return;
    // The page shows that field's photo, and only that one.
    fillPhotos();
    saveOption(kCleIndex, QString::number(index));
    auto page = newLabelPage();
    page->ChargerInfos();
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[size_t(field)]);
    QCOMPARE(page->Photo1D[0]->toolTip(), FicheAlbum[size_t(field)]);
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
    QVERIFY(page->Photo1D[0]->Visible());
}

void tst_Uc_Etiquette::startingPhoto_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first photo") << "0" << "Photo  1/8" << false << true;
    QTest::newRow("third photo") << "2" << "Photo  3/8" << true << true;
    QTest::newRow("last photo") << "7" << "Photo  8/8" << true << false;
    QTest::newRow("ninth photo") << "8" << "Photo  9/8" << true << false;
    QTest::newRow("out of range") << "12" << "Photo  1/8" << false << true;
}

void tst_Uc_Etiquette::startingPhoto()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    saveOption(kCleIndex, stored);
    auto page = newLabelPage();
    QCOMPARE(page->Nb->Caption(), caption);
    QCOMPARE(page->Navigation[0]->isEnabled(), previous);
    QCOMPARE(page->Navigation[1]->isEnabled(), next);
    // The caption label is as wide as its text, right of the stretch box.
    QVERIFY(page->Nb->Width() > 0);
    QCOMPARE(page->Nb->Left(), page->Etirer->Left() + page->Etirer->Width() + 100);
}

void tst_Uc_Etiquette::steppingThroughPhotos()
{
    fillPhotos();
    auto page = newLabelPage();
    page->ChargerInfos();
    for (int i = 1; i <= 7; ++i) {
        page->Navigation_Click(1);
        QCOMPARE(page->IndexPhoto, i);
        QCOMPARE(option(kCleIndex), QString::number(i));
        QCOMPARE(page->Nb->Caption(), QStringLiteral("Photo  %1/8").arg(i + 1));
        QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[size_t(ChampPhotoEtiquette(i))]);
        QVERIFY(page->Navigation[0]->isEnabled());
        QCOMPARE(page->Navigation[1]->isEnabled(), i < 7);
    }
    // Past the last photo nothing moves (the button is disabled).
    page->Navigation_Click(1);
    QCOMPARE(page->IndexPhoto, 7);
    for (int i = 6; i >= 0; --i) {
        page->Navigation_Click(0);
        QCOMPARE(page->IndexPhoto, i);
        QCOMPARE(option(kCleIndex), QString::number(i));
        QCOMPARE(page->Navigation[0]->isEnabled(), i > 0);
        QVERIFY(page->Navigation[1]->isEnabled());
    }
    page->Navigation_Click(0);
    QCOMPARE(page->IndexPhoto, 0);
    QCOMPARE(page->Nb->Caption(), QStringLiteral("Photo  1/8"));
    // From the ninth photo, "previous" goes to photo 8.
    saveOption(kCleIndex, QStringLiteral("8"));
    auto ninth = newLabelPage();
    ninth->Navigation_Click(0);
    QCOMPARE(ninth->IndexPhoto, 7);
    QCOMPARE(ninth->CadrePhoto1D[0]->toolTip(), FicheAlbum[18]);
}

void tst_Uc_Etiquette::layoutOnResize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("dvdLeft");
    QTest::addColumn<double>("boutonsLeft");
    QTest::newRow("designed size") << QSize(877, 643) << 2910.0 << 5670.0;
    QTest::newRow("narrower than tall") << QSize(500, 700) << 82.0 << 2842.0;
    QTest::newRow("narrower than the disc") << QSize(400, 643) << -667.0 << 2092.0;
}

void tst_Uc_Etiquette::layoutOnResize()
{
    QFETCH(QSize, pixels);
    QFETCH(double, dvdLeft);
    QFETCH(double, boutonsLeft);
    auto page = newLabelPage();
    page->resize(pixels);
    const double w = pixels.width() * 15.0;
    // The background is a square as wide as the page.
    QCOMPARE(labelGeometry(page->FondCentre), QRectF(0, 0, w, w));
    // The disc area is a square of its own height, centred.
    QCOMPARE(labelGeometry(page->DVD), QRectF(dvdLeft, 840, 7335, 7335));
    QCOMPARE(labelGeometry(page->CadrePhoto1D[0]), QRectF(50, 50, 7235, 7235));
    QCOMPARE(page->CadreBoutons->Left(), boutonsLeft);
    QCOMPARE(page->Etirer->Top(), 8500.0);
    QCOMPARE(page->Etirer->Left(), boutonsLeft + 1815 + 250);
    QCOMPARE(page->Nb->Top(), 8500.0);
    QCOMPARE(page->Panel->Top(), 8320.0);
    QCOMPARE(page->Panel->Left(), dvdLeft);
}

void tst_Uc_Etiquette::formatThreshold()
{
    auto page = newLabelPage();
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Etiquette CD") + QString(10, QLatin1Char(' ')));
    // A disc area of 250 twips does not lay the label out again; 251 does.
    page->DVD->setHeight(250);
    page->resize(870, 643);
    QCOMPARE(page->DVD->Width(), 250.0);
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Etiquette CD") + QString(10, QLatin1Char(' ')));
    QCOMPARE(page->CadrePhoto1D[0]->Width(), 7235.0);
    page->DVD->setHeight(251);
    page->resize(871, 643);
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Etiquette CD    "));
    QCOMPARE(labelGeometry(page->CadrePhoto1D[0]), QRectF(50, 50, 151, 151));
}

void tst_Uc_Etiquette::stretchOption()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 300));
    auto page = newLabelPage();
    page->ChargerInfos();
    QVERIFY(fitted(*page));
    // Fitted: as wide as the frame less the margin, proportions kept.
    QCOMPARE(page->Photo1D[0]->Width(), 7135.0);
    QCOMPARE(page->Photo1D[0]->Height(), 3567.5);

    page->Etirer->setValue(true);
    page->Etirer_Click();
    QCOMPARE(option(kCleEtirer), QStringLiteral("-1"));
    QCOMPARE(labelGeometry(page->Photo1D[0]), labelGeometry(page->CadrePhoto1D[0]));
    // A resize fits the photo again without the stretch...
    page->resize(900, 643);
    QVERIFY(fitted(*page));
    // ... until the label is reloaded.
    page->ChargerInfos();
    QCOMPARE(labelGeometry(page->Photo1D[0]), labelGeometry(page->CadrePhoto1D[0]));

    page->Etirer->setValue(false);
    page->Etirer_Click();
    QCOMPARE(option(kCleEtirer), QStringLiteral("0"));
    QVERIFY(fitted(*page));

    // A page created with the box ticked stretches from its first load.
    page->Etirer->setValue(true);
    page->Etirer_Click();
    auto again = newLabelPage();
    QVERIFY(again->Etirer->Value());
    again->ChargerInfos();
    QCOMPARE(labelGeometry(again->Photo1D[0]), labelGeometry(again->CadrePhoto1D[0]));
}

void tst_Uc_Etiquette::positionOption()
{
    auto page = newLabelPage();
    QVERIFY(page->SPosition[0]->Value());
    QCOMPARE(page->SPosition[0]->Caption(), QStringLiteral("Haut"));
    QCOMPARE(page->SPosition[1]->Caption(), QStringLiteral("Bas"));
    // A click stores the choice.
    QTest::mouseClick(page->SPosition[1], Qt::LeftButton);
    QVERIFY(page->SPosition[1]->Value());
    QVERIFY(!page->SPosition[0]->Value());
    QCOMPARE(option(kClePosition), QStringLiteral("1"));
    // The next resize selects the stored option again.
    page->SPosition[0]->setValue(true);
    page->resize(880, 643);
    QVERIFY(page->SPosition[1]->Value());
    QVERIFY(!page->SPosition[0]->Value());
    QTest::mouseClick(page->SPosition[0], Qt::LeftButton);
    QCOMPARE(option(kClePosition), QStringLiteral("0"));
}

void tst_Uc_Etiquette::loadedBeforeFirstShown()
{
    // An album loaded while the page has never been shown: placed by the main
    // window, the label lays out and fits its photo at its real size, exactly
    // as a page on screen does.
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 300));
    auto shown = newLabelPage();
    shown->ChargerInfos();

    Uc_Etiquette hidden;
    hidden.placerEnPixels(QRect(0, 0, 801, 606));
    QVERIFY(!hidden.isVisible());
    hidden.ChargerInfos();
    QCOMPARE(labelGeometry(hidden.FondCentre), labelGeometry(shown->FondCentre));
    QCOMPARE(labelGeometry(hidden.DVD), labelGeometry(shown->DVD));
    QCOMPARE(labelGeometry(hidden.CadrePhoto1D[0]), labelGeometry(shown->CadrePhoto1D[0]));
    QCOMPARE(hidden.CadreBoutons->Left(), shown->CadreBoutons->Left());
    QVERIFY(fitted(hidden));
    QCOMPARE(labelGeometry(hidden.Photo1D[0]), labelGeometry(shown->Photo1D[0]));
    QCOMPARE(hidden.CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
}

void tst_Uc_Etiquette::photoChosenElsewhereReloadsOnShow()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    auto page = newLabelPage();
    page->ChargerInfos();
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
    const QImage before = page->Photo1D[0]->Picture();

    // Nothing chosen: showing the page again keeps what it shows.
    page->Photo1D[0]->setPicture(QImage());
    page->hide();
    page->show();
    QVERIFY(page->Photo1D[0]->Picture().isNull());
    page->ChargerInfos();

    // A photo chosen in the CD editor: the chooser raised every flag, the CD
    // page cleared its own.
    page->hide();
    JacketPage cd(JaquetteCD), slim(JaquetteSlim);
    JacketPage::PhotosChoisies();
    cd.PhotosVues();
    FicheAlbum[9] = testsupport::writeSamplePhoto(2);
    page->show();
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
    QVERIFY(page->Photo1D[0]->Picture() != before);
    // What the box editors hold is theirs: the label leaves it as it was.
    QVERIFY(!cd.PhotosEnRetard());
    QVERIFY(slim.PhotosEnRetard());

    // The same path with a new picture in it is a new photo too.
    page->hide();
    const QImage second = page->Photo1D[0]->Picture();
    QTest::qWait(20);
    testsupport::writeSamplePhoto(3, QSize(480, 300), QStringLiteral("photo2.png"));
    page->show();
    QVERIFY(page->Photo1D[0]->Picture() != second);
    QCOMPARE(page->Photo1D[0]->Picture().size(), QSize(480, 300));

    // A photo chosen for another slot reloads as well, showing the same photo.
    page->hide();
    FicheAlbum[16] = testsupport::writeSamplePhoto(6);
    page->show();
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
}

void tst_Uc_Etiquette::missingPhotoFile()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    auto page = newLabelPage();
    page->ChargerInfos();
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
    // The file goes away: placing the frame again clears its path and photo.
    QFile::remove(FicheAlbum[9]);
    page->resize(900, 643);
    QVERIFY(page->CadrePhoto1D[0]->toolTip().isEmpty());
    QVERIFY(page->Photo1D[0]->Picture().isNull());
    // A field that names something not a picture shows no photo.
    const QString broken = platform::ProgramFolder::filePath(QStringLiteral("Photos/casse.jpg"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    FicheAlbum[9] = broken;
    page->ChargerInfos();
    QVERIFY(page->Photo1D[0]->Picture().isNull());
    // ChargerUnePhoto with a field outside the record only fits again.
    page->ChargerUnePhoto(40);
    page->ChargerUnePhoto(QStringLiteral("abc"));
    QVERIFY(page->Photo1D[0]->Picture().isNull());
}

void tst_Uc_Etiquette::registeredAsLabelPage()
{
    {
        Uc_Etiquette page;
        QCOMPARE(JacketPage::page(JaquetteEtiquette), &page);
        QVERIFY(!page.aMiseEnPageInfos());
    }
    QCOMPARE(JacketPage::page(JaquetteEtiquette), nullptr);
}

void tst_Uc_Etiquette::albumPicture()
{
    fillPhotos();
    saveOption(kCleIndex, QStringLiteral("2"));
    saveOption(kClePosition, QStringLiteral("1"));
    auto page = newLabelPage();
    page->ChargerInfos();
    const QImage img = testsupport::grabWidget(page.get());
    testsupport::saveOutputImage(img, QStringLiteral("page-label-album.png"));
    // The photo shows on the ring of the disc, not in its corners.
    const QRect dvd = page->DVD->geometry();
    const QPoint centre = dvd.center();
    const QColor ring(img.pixel(centre.x(), dvd.top() + dvd.height() / 5));
    QVERIFY(ring != QColor(Qt::black) && ring != QColor(Qt::white));
    const QColor corner(img.pixel(dvd.left() + 8, dvd.top() + 8));
    QCOMPARE(corner, QColor(Qt::white));
    page->Etirer->setValue(true);
    page->Etirer_Click();
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("page-label-album-stretched.png"));
}

void tst_Uc_Etiquette::largePhotoReadAtFrameSize_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("stretch");
    QTest::newRow("landscape, fitted") << QSize(6000, 4000) << false;
    QTest::newRow("landscape, stretched") << QSize(6000, 4000) << true;
    QTest::newRow("portrait, fitted") << QSize(4000, 6000) << false;
}

void tst_Uc_Etiquette::largePhotoReadAtFrameSize()
{
    QFETCH(QSize, photo);
    QFETCH(bool, stretch);
    FicheAlbum[9] = writeLargeJpeg(photo);
    QVERIFY(!FicheAlbum[9].isEmpty());
    saveOption(kCleEtirer, stretch ? QStringLiteral("-1") : QStringLiteral("0"));
    auto page = newLabelPage();
    page->ChargerInfos();

    // Neither the photo shown nor the buffer it was read into is larger than
    // the frame on screen.
    const SSPanel *cadre = page->CadrePhoto1D[0];
    const QSize frame = cadre->size() * page->devicePixelRatioF();
    const QImage shown = page->Photo1D[0]->Picture();
    QVERIFY(!shown.isNull());
    QVERIFY2(shown.width() <= frame.width() && shown.height() <= frame.height(),
             qPrintable(QStringLiteral("%1x%2 kept for a %3x%4 frame")
                            .arg(shown.width()).arg(shown.height()).arg(frame.width()).arg(frame.height())));
    const QImage buffer = page->ImgTemp->Picture();
    QVERIFY(buffer.width() <= frame.width() && buffer.height() <= frame.height());
    // Its proportions are the photo's.
    QVERIFY(qAbs(double(shown.width()) / shown.height() - double(photo.width()) / photo.height()) < 0.01);

    // The fitting is the one the whole picture gives: it works from the
    // photo's natural size.
    QCOMPARE(page->ImgTemp->Width(), double(photo.width() * 15));
    QCOMPARE(page->ImgTemp->Height(), double(photo.height() * 15));
    QRectF expected = labelGeometry(cadre);
    if (!stretch) {
        const std::optional<Cadrage> c = CalculerCadrage(cadre->Width(), cadre->Height(), photo.width() * 15.0,
                                                         photo.height() * 15.0, cadre->Left(), cadre->Top());
        QVERIFY(c.has_value());
        expected = QRectF(c->Left, c->Top, c->Width, c->Height);
    }
    QCOMPARE(labelGeometry(page->Photo1D[0]), expected);
    // The page as it shows: the photo's four quarters on the disc's ring.
    const QImage img = testsupport::grabWidget(page.get());
    testsupport::saveOutputImage(img, QStringLiteral("page-label-camera-photo-%1x%2%3.png")
                                          .arg(photo.width())
                                          .arg(photo.height())
                                          .arg(stretch ? QStringLiteral("-stretched") : QString()));
    const QRect dvd = page->DVD->geometry();
    const QColor ring(img.pixel(dvd.center().x() - dvd.width() / 10, dvd.top() + dvd.height() / 5));
    QVERIFY2(ring.red() > 150 && ring.green() < 100 && ring.blue() < 100, qPrintable(ring.name()));
}

AMBRELO_TEST_CLASS(tst_Uc_Etiquette)
#include "tst_Uc_Etiquette.moc"
