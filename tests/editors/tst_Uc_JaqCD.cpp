/*
 * Exercises the CD jacket page Uc_JaqCD at its designed size. The checks cover the twip geometry
 * of the disc area, spines, back-card blocks and photo frame; centring on resize; text styles,
 * colours and textures read from settings; the spine title drawn in memory; translated captions;
 * registration with JacketPage; and grabs of the whole page. init creates a fresh
 * boxtest::PageEnvironment before each test and cleanup resets it afterwards.
 */
#include "BoxPageFixtures.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/DessinsPrets.h"
#include "core/Traduction.h"
#include "editors/Uc_JaqCD.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "widgets/DisplayPictureCache.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
// The page at its designed size (13155 x 9645 twips).
std::unique_ptr<Uc_JaqCD> newCdPage(bool shown = true)
{
    auto page = std::make_unique<Uc_JaqCD>();
    // 877 by 643 pixels at 15 twips per pixel gives the 13155 by 9645 twips named above.
    page->resize(877, 643);
    // Tests that only need construction, such as the registration check, pass false and leave the
    // page hidden.
    if (shown)
        page->show();
    return page;
}

using boxtest::geometry;
using boxtest::hasInk;
using boxtest::writeTexture;
} // namespace

class tst_Uc_JaqCD : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<boxtest::PageEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void designedGeometry();
    void pageCentresTheJacket_data();
    void pageCentresTheJacket();
    void textStylesReachEveryCell();
    void background_data();
    void background();
    void keptTextureIsShownWithoutDecoding();
    void spineTitle();
    void emptySpineTitle();
    void interfaceTexts();
    void registeredAsCdPage();
    void emptyPagePicture();

private:
    std::unique_ptr<boxtest::PageEnvironment> m_env;
};

void tst_Uc_JaqCD::designedGeometry()
{
    auto page = newCdPage();
    // The disc area is 11385 twips wide, so on a 13155-twip page it is centred at (13155 - 11385)
    // / 2 = 885.
    QCOMPARE(geometry(page->DVD), QRectF(885, 1200, 11385, 5535));
    // Spines: right-hand 5850..6200, left-hand 0..350, full jacket height.
    QCOMPARE(geometry(page->Centre), QRectF(5850, 0, 350, 5535));
    QCOMPARE(geometry(page->BordGauche), QRectF(0, 0, 350, 5535));
    // Every spine-photo frame has the same local rectangle: one twip down, 490 high and as wide as
    // the 350-twip spine.
    for (SSPanel *cadre : page->PetitCadre)
        QCOMPARE(geometry(cadre), QRectF(0, 1, 350, 490));
    QCOMPARE(page->Titre->Width(), 12100.0);
    QCOMPARE(page->Image1[0]->Left(), 11220.0);
    // Back card blocks.
    QCOMPARE(page->Info1->Left(), 450.0);
    QCOMPARE(page->Info1->Top(), 120.0);
    QCOMPARE(page->Info1->Width(), 5280.0);
    QCOMPARE(page->Info2->Left(), 450.0);
    QCOMPARE(page->Info2->Top(), 940.0);
    QCOMPARE(page->Info2->Width(), 5300.0);
    QCOMPARE(page->Info2->Height(), 4495.0);
    QCOMPARE(page->Infor[2]->Width(), 3120.0); // genre cell reaches the block's edge
    QCOMPARE(page->Piste[0]->Width(), 3920.0);
    // One front photo frame, centred in the front area.
    QCOMPARE(geometry(page->CadrePhoto1D[0]), QRectF(6250, 50, 5085, 5435));
    QVERIFY(page->CadrePhoto1D[0]->Visible());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!page->CadrePhoto1D[i]->Visible());
    // Spine title surface as large as the spine band, in pixels.
    QCOMPARE(page->picTemp.image.size(), QSize(23, 369));
}

void tst_Uc_JaqCD::pageCentresTheJacket_data()
{
    QTest::addColumn<int>("widthPixels");
    QTest::addColumn<double>("left");
    // Left is (page width in twips - 11385) / 2 with the half dropped. 1000 pixels give 15000
    // twips, so 1807.5 becomes 1807. 700 pixels give -442.5, kept as -442, which pushes the disc
    // past the page's left edge.
    QTest::newRow("designed width") << 877 << 885.0;
    QTest::newRow("wider page") << 1000 << 1807.0;
    QTest::newRow("narrower than the jacket") << 700 << -442.0;
}

void tst_Uc_JaqCD::pageCentresTheJacket()
{
    QFETCH(int, widthPixels);
    QFETCH(double, left);
    auto page = newCdPage();
    // A height of 600 pixels, below the designed 643, still leaves the disc's top at 1200 twips.
    page->resize(widthPixels, 600);
    QCOMPARE(page->FondCentre->Width(), double(widthPixels * 15));
    QCOMPARE(page->DVD->Left(), left);
    QCOMPARE(page->DVD->Top(), 1200.0);
    QCOMPARE(page->DVD->Width(), 11385.0);
}

void tst_Uc_JaqCD::textStylesReachEveryCell()
{
    const QString section = QStringLiteral("Color");
    platform::SaveSetting(section, QStringLiteral("TailleLib"), QStringLiteral("5"));
    // Here -1 stands for true, as the bold check on the labels and the italic check on the tracks
    // show.
    platform::SaveSetting(section, QStringLiteral("FontBLib"), QStringLiteral("-1"));
    // The stored 0x0000FF comes back as pure red below, so the low byte of these colour values
    // holds red.
    platform::SaveSetting(section, QStringLiteral("ColorInfos"), QString::number(0x0000FF));
    platform::SaveSetting(section, QStringLiteral("TaillePistes"), QStringLiteral("1"));
    platform::SaveSetting(section, QStringLiteral("FontIPistes"), QStringLiteral("-1"));
    auto page = newCdPage();
    // Three titles joined by @@ in field 4 must give exactly three track rows, checked through
    // NumPiste's size.
    FicheAlbum[4] = QStringLiteral("Un@@Deux@@Trois");
    page->ChargerInfos();
    // Styles are checked after both loading and MiseEnPageInfos, once the track rows exist.
    page->MiseEnPageInfos();
    for (LabelControl *l : page->Lib) {
        QCOMPARE(l->font().pointSize(), 11);
        QVERIFY(l->font().bold());
    }
    for (SSRibbon *c : page->Infor) {
        QCOMPARE(c->ForeColor(), QColor(255, 0, 0));
        QCOMPARE(c->font().pointSize(), 9);
        QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(page->NumPiste.size(), 3);
    for (int i = 0; i < 3; ++i) {
        for (SSRibbon *c : {page->NumPiste[i], page->Piste[i], page->DureePiste[i]}) {
            QCOMPARE(c->font().pointSize(), 7);
            QVERIFY(c->font().italic());
        }
    }
}

void tst_Uc_JaqCD::background_data()
{
    QTest::addColumn<QString>("mode");     // Options / Texture
    QTest::addColumn<QString>("texture");  // "", "good", "broken", "missing"
    QTest::addColumn<bool>("picture");
    QTest::newRow("texture mode, no path") << "0" << "" << false;
    QTest::newRow("texture mode, readable file") << "0" << "good" << true;
    QTest::newRow("texture mode, unreadable file") << "0" << "broken" << false;
    QTest::newRow("texture mode, missing file") << "0" << "missing" << false;
    // Colour mode ignores even a readable texture, so the disc shows no picture.
    QTest::newRow("colour mode with a texture set") << "1" << "good" << false;
}

void tst_Uc_JaqCD::background()
{
    QFETCH(QString, mode);
    QFETCH(QString, texture);
    QFETCH(bool, picture);
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0x80C0FF));
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    QString path;
    if (texture == QLatin1String("good")) {
        path = writeTexture(QStringLiteral("papier.png"));
    } else if (texture == QLatin1String("broken")) {
        path = platform::ProgramFolder::filePath(QStringLiteral("textures/casse.jpg"));
        platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
        QFile f(path);
        // f closes when it leaves this branch, before the page is built.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    } else if (texture == QLatin1String("missing")) {
        path = platform::ProgramFolder::filePath(QStringLiteral("textures/absent.png"));
    }
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), path);
    auto page = newCdPage();
    // The background colour applies whatever the texture outcome. FColor 0x80C0FF, with red in its
    // low byte, gives (255, 192, 128) on the disc and on each spine frame.
    QCOMPARE(page->DVD->BackColor(), QColor(255, 192, 128));
    for (SSPanel *cadre : page->PetitCadre)
        QCOMPARE(cadre->BackColor(), QColor(255, 192, 128));
    QCOMPARE(!page->DVD->Picture().isNull(), picture);
}

void tst_Uc_JaqCD::keptTextureIsShownWithoutDecoding()
{
    // The program keeps a picture for the bytes of one texture file; the
    // kept one is not the file's decode here, so that the page shows where
    // its picture came from.
    const QString gardee = writeTexture(QStringLiteral("papier.png"));
    const QString autre = writeTexture(QStringLiteral("lin.png"));
    QFile f(autre);
    QVERIFY(f.open(QIODevice::Append));
    f.write("fin"); // the same picture, other bytes
    f.close();
    QFile lue(gardee);
    QVERIFY(lue.open(QIODevice::ReadOnly));
    QImage kept(24, 16, QImage::Format_RGB32);
    kept.fill(QColor(10, 120, 30));
    // Static, so the installed block stays alive for the rest of the run after this test returns.
    static QByteArray block;
    // The key comes from the file's bytes, not its path. lin.png with three extra bytes therefore
    // gets another key and goes through decoding.
    block = emballerDessins({{cleContenuImage(lue.readAll()), kept}});
    installerDessinsPrets(block);
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), gardee);
    auto page = newCdPage();
    QCOMPARE(page->DVD->Picture(), kept);
    // echecs stays 0 for the kept picture and becomes 1 once the other file is decoded below.
    QCOMPARE(DisplayPictureCache::instance().echecs(), 0);
    // Any other file is decoded as before.
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), autre);
    auto suivante = newCdPage();
    QCOMPARE(suivante->DVD->Picture(), QImage(autre).convertToFormat(suivante->DVD->Picture().format()));
    // writeTexture's picture is 40 by 40, unlike the 24 by 16 kept one, which tells the two
    // sources apart.
    QCOMPARE(suivante->DVD->Picture().size(), QSize(40, 40));
    QCOMPARE(DisplayPictureCache::instance().echecs(), 1);
}

void tst_Uc_JaqCD::spineTitle()
{
    // 0x0000C0 puts 192 in the red byte, which the scan below picks out as red above 100 with
    // green under 100.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QString::number(0x0000C0));
    FicheAlbum[0] = QStringLiteral("Kind of Blue");
    auto page = newCdPage();
    page->ChargerInfos();
    const QImage spine = page->Centre->Picture();
    QCOMPARE(spine.size(), QSize(23, 369));
    QVERIFY(hasInk(spine, page->DVD->BackColor()));
    // Red ink only, somewhere around the middle of the band.
    int top = 369, bottom = -1;
    // Records the first and last rows holding red pixels. Their midpoint must fall within 30 rows
    // of 184, the middle of the 369-row band.
    for (int y = 0; y < spine.height(); ++y)
        for (int x = 0; x < spine.width(); ++x)
            if (QColor(spine.pixel(x, y)).red() > 100 && QColor(spine.pixel(x, y)).green() < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY(bottom > top);
    QVERIFY(qAbs((top + bottom) / 2 - 184) < 30);
    // Both spines show one drawn title: the left-hand picture equals the right-hand one pixel for
    // pixel.
    QCOMPARE(page->BordGauche->Picture(), spine);
    // Drawn in memory: no scratch file is left anywhere in the program folder.
    QVERIFY(!QFile::exists(platform::ProgramFolder::filePath(QStringLiteral("fond.bmp"))));
    QVERIFY(QDir(platform::ProgramFolder::path()).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());
}

void tst_Uc_JaqCD::emptySpineTitle()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE0F0F0));
    auto page = newCdPage();
    QVERIFY(page->Centre->Picture().isNull()); // shown with no title: nothing drawn
    page->ChargerInfos();
    const QImage spine = page->Centre->Picture();
    QVERIFY(!spine.isNull());
    // Loading with no title still yields a surface, but in the background colour alone.
    QVERIFY(!hasInk(spine, page->DVD->BackColor()));
}

void tst_Uc_JaqCD::interfaceTexts()
{
    auto page = newCdPage();
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Boîtier CD") + QString(10, QLatin1Char(' ')));
    QVERIFY(!page->Titre->font().bold());
    QCOMPARE(page->Lib[0]->Caption(), QStringLiteral("Année"));
    QCOMPARE(page->Lib[1]->Caption(), QStringLiteral("Durée"));
    QCOMPARE(page->Lib[2]->Caption(), QStringLiteral("Genre"));
    // Entry 62 is emptied and entry 31 replaced. After Traduction the title caption is just its
    // ten trailing blanks and the year label reads Year.
    TabTraduction[62].clear();
    TabTraduction[31] = QStringLiteral("Year");
    page->Traduction();
    QCOMPARE(page->Titre->Caption(), QString(10, QLatin1Char(' ')));
    QCOMPARE(page->Lib[0]->Caption(), QStringLiteral("Year"));
}

void tst_Uc_JaqCD::registeredAsCdPage()
{
    {
        auto page = newCdPage(false);
        QCOMPARE(JacketPage::page(JaquetteCD), page.get());
        QCOMPARE(page->kind(), int(JaquetteCD));
    }
    // Leaving the inner scope destroyed the page, so the JaquetteCD entry must answer nullptr
    // again.
    QCOMPARE(JacketPage::page(JaquetteCD), nullptr);
}

void tst_Uc_JaqCD::emptyPagePicture()
{
    auto page = newCdPage();
    const QImage img = testsupport::grabWidget(page.get());
    QCOMPARE(img.size(), QSize(877, 643));
    testsupport::saveOutputImage(img, QStringLiteral("page-cd.png"));
    // The spine-photo frames are shown, and each spine's dark border runs
    // unbroken from its top to its bottom, over its frame.
    for (SSPanel *spine : {page->BordGauche, page->Centre}) {
        // PetitCadre[0] goes with the right-hand spine Centre and PetitCadre[1] with the left-hand
        // BordGauche.
        QVERIFY(page->PetitCadre[spine == page->Centre ? 0 : 1]->isVisibleTo(page.get()));
        const QRect r(spine->mapTo(page.get(), QPoint(0, 0)), spine->size());
        // Every row except the top and bottom ones must have a right-most column more than 20 grey
        // levels darker than the column three pixels inside it.
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            const int border = qGray(img.pixel(r.right(), y));
            const int inside = qGray(img.pixel(r.right() - 3, y));
            QVERIFY2(border < inside - 20, qPrintable(QStringLiteral("spine at x %1, y %2").arg(r.right()).arg(y)));
        }
    }
    writeTexture(QStringLiteral("papier.png"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"),
                          platform::ProgramFolder::filePath(QStringLiteral("textures/papier.png")));
    FicheAlbum[0] = QStringLiteral("Texture");
    // With a texture set and a title in field 0, the page is shown again for a second grab, which
    // is saved without checks.
    page->hide();
    page->show();
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("page-cd-texture.png"));
}

AMBRELO_TEST_CLASS(tst_Uc_JaqCD)
#include "tst_Uc_JaqCD.moc"
