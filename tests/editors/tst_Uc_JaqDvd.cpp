/*
 * Checks the DVD box page that newPage builds. It covers the designed geometry in twips, how the
 * box centres as the page width changes, and the layout read before any resize. It also covers the
 * stretch option, the background colour and texture, the spine title drawn in memory, the record's
 * texts and how track rows restack into columns. Every test function runs against a fresh
 * PageEnvironment, and settings are written before the page step that is expected to read them.
 */
#include "BoxPageFixtures.h"

#include "core/Traduction.h"
#include "core/Pictures.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqCD.h"
#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
using namespace dvdtest;

// The bounding box of the pixels that differ from the background.
QRect ink(const QImage &img, QColor background)
{
    // r grows by a 1x1 rectangle for each differing pixel. It stays null when every pixel matches,
    // so isEmpty() then means nothing but background was drawn.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

using boxtest::writeTexture;
} // namespace

class tst_Uc_JaqDvd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function and every data row, so each
    // one starts from a new environment.
    void init() { m_env = std::make_unique<boxtest::PageEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void designedGeometry();
    void boxCentredOnThePage_data();
    void boxCentredOnThePage();
    void boxNameBeforeAnyResize();
    void stretchBoxTakesTheStoredOption_data();
    void stretchBoxTakesTheStoredOption();
    void background_data();
    void background();
    void spineTitle();
    void emptySpineTitle();
    void textsOfTheRecord();
    void restackRows_data();
    void restackRows();
    void pagePictures();

private:
    // Owns the per-test environment; resetting it in cleanup ends its life before the next test
    // begins.
    std::unique_ptr<boxtest::PageEnvironment> m_env;
};

void tst_Uc_JaqDvd::designedGeometry()
{
    // newPage gives an 877-pixel-wide page, which is 13155 twips at 15 twips a pixel, so the
    // 11385-twip box sits at (13155 - 11385) / 2 = 885.
    auto page = newPage();
    QCOMPARE(page->kind(), int(JaquetteDvd));
    QCOMPARE(JacketPage::page(JaquetteDvd), page.get());
    QCOMPARE(geometry(page->DVD), QRectF(885, 1200, 11385, 7335));
    // The spine band is centred in the box: 5442 + 500 / 2 = 5692, half of 11385 rounded down.
    QCOMPARE(geometry(page->Centre), QRectF(5442, 0, 500, 7335));
    QCOMPARE(page->Tranches.size(), 1);
    QCOMPARE(page->PetitCadre.size(), 1);
    // The spine-photo frame where the print puts the spine photo on a cover
    // of the page's size: across the band, 20 twips below its top end, as
    // long as 0.9 T H / (L / 2 - T).
    const QRectF cadre = geometry(page->PetitCadre[0]);
    QCOMPARE(cadre.topLeft(), QPointF(0, 20));
    QCOMPARE(cadre.width(), 500.0);
    // With T = 500, H = 7335 and L = 11385 this is 0.9 * 500 * 7335 / 5192.5, about 635.67 twips.
    QVERIFY2(qAbs(cadre.height() - 0.9 * 500 * 7335 / (11385 / 2.0 - 500)) < 0.01, qPrintable(QString::number(cadre.height())));
    QCOMPARE(page->Info1->Left(), 120.0);
    QCOMPARE(page->Info1->Top(), 120.0);
    // 120 + 5322 = 5442, so the information block stops at the spine band's left edge; the genre
    // field starts 2160 in, leaving it 3162.
    QCOMPARE(page->Info1->Width(), 5322.0);
    QCOMPARE(page->Infor[2]->Width(), 3162.0); // the genre reaches the block's right edge
    // The title band: its caption in the regular weight, the DVD logo.
    QCOMPARE(page->Titre->Width(), 12100.0);
    // The caption is the box name followed by ten spaces.
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Boitier DVD") + QString(10, QLatin1Char(' ')));
    QVERIFY(!page->Titre->font().bold());
    QCOMPARE(page->Image1[0]->Left(), 11220.0);
    QCOMPARE(page->Image1[0]->Picture(), ImageRessource(QStringLiteral("logoDvd")));
    QVERIFY(!page->Image1[0]->Picture().isNull());
    // "Etiré" centred under the box, hidden outside the whole picture.
    QVERIFY(page->Etirer);
    // 5790 = (13155 - 1575) / 2 centres the box on the page, and its top is 225 below the box's
    // bottom at 1200 + 7335.
    QCOMPARE(geometry(page->Etirer), QRectF(5790, 8760, 1575, 255));
    QVERIFY(!page->Etirer->Visible());
    // The spine title's surface is the band in pixels.
    QCOMPARE(page->picTemp.image.size(), QSize(33, 489));
}

void tst_Uc_JaqDvd::boxCentredOnThePage_data()
{
    QTest::addColumn<int>("widthPixels");
    QTest::addColumn<double>("left");
    // 948 * 15 = 14220 twips, and (14220 - 11385) / 2 = 1417.5, expected as 1417.
    QTest::newRow("948 pixels") << 948 << 1417.0;
    // 733 * 15 = 10995 is narrower than the box, so its left goes negative: (10995 - 11385) / 2 =
    // -195.
    QTest::newRow("narrower than the box") << 733 << -195.0;
}

void tst_Uc_JaqDvd::boxCentredOnThePage()
{
    QFETCH(int, widthPixels);
    QFETCH(double, left);
    auto page = newPage();
    page->resize(widthPixels, 643);
    QCOMPARE(page->DVD->Left(), left);
    // Resizing moves the box only; the spine band keeps the same place inside it.
    QCOMPARE(geometry(page->Centre), QRectF(5442, 0, 500, 7335));
    // The expected value uses integer division: for 948 pixels, (14220 - 1575) / 2 = 6322.
    QCOMPARE(page->Etirer->Left(), double((widthPixels * 15 - 1575) / 2));
}

void tst_Uc_JaqDvd::boxNameBeforeAnyResize()
{
    // Qt gives a hidden page no resize: the record loader may reach the page
    // before its format step ever ran.
    platform::SaveSetting(QStringLiteral("DispoBoitier Dvd"), QStringLiteral("Infos 1"), QStringLiteral("0"));
    // Built on the stack, never resized and never shown.
    Uc_JaqDvd page;
    // The name is there from construction; the layout section DispoBoitier Dvd and the stretch
    // section EtiquetteBoitier Dvd both carry it.
    QCOMPARE(page.CleBoite, QStringLiteral("Boitier Dvd"));
    sampleAlbum(3);
    page.ChargerInfos();
    // sampleAlbum(3) gives three track rows.
    QCOMPARE(page.NumPiste.size(), 3);
    QCOMPARE(page.Infor[0]->Caption(), QStringLiteral("1998"));
    // The layout read this box's section: photos in place of the track list.
    QVERIFY(!page.Info2->Visible());
    QVERIFY(page.Img2[0]->Visible());
}

void tst_Uc_JaqDvd::stretchBoxTakesTheStoredOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    // Only the exact string -1 ticks the box; a missing key or 1 leaves it clear.
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("1 is not -1") << "1" << false;
}

void tst_Uc_JaqDvd::stretchBoxTakesTheStoredOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    const QString section = QStringLiteral("EtiquetteBoitier Dvd");
    // A null row value means the key is never written, so the default is what gets tested.
    if (!stored.isNull())
        platform::SaveSetting(section, QStringLiteral("Etirer"), stored);
    auto page = newPage();
    page->AfficherFormatDvd();
    QCOMPARE(page->Etirer->Value(), ticked);
    // Taking the value is not a click: nothing is written back.
    QCOMPARE(platform::GetSetting(section, QStringLiteral("Etirer"), QStringLiteral("<none>")),
             stored.isNull() ? QStringLiteral("<none>") : stored);
}

void tst_Uc_JaqDvd::background_data()
{
    QTest::addColumn<QString>("colour");  // Color / FColor; null: missing
    QTest::addColumn<QString>("mode");    // Options / Texture; null: missing
    QTest::addColumn<QString>("texture"); // "", "good", "broken"
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<bool>("picture");

    const QColor white(255, 255, 255), blue(255, 192, 128);
    QTest::newRow("missing keys: white") << QString() << QString() << "" << white << false;
    QTest::newRow("colour") << "8438015" << "1" << "" << blue << false;
    QTest::newRow("texture") << "8438015" << "0" << "good" << blue << true;
    // With no Options/Texture key the page uses the texture when one loads.
    QTest::newRow("texture mode by default") << "8438015" << QString() << "good" << blue << true;
    QTest::newRow("colour mode with a texture set") << "8438015" << "1" << "good" << blue << false;
    // A file that does not decode as an image falls back to the colour alone.
    QTest::newRow("unreadable texture") << "8438015" << "0" << "broken" << blue << false;
}

void tst_Uc_JaqDvd::background()
{
    QFETCH(QString, colour);
    QFETCH(QString, mode);
    QFETCH(QString, texture);
    QFETCH(QColor, expected);
    QFETCH(bool, picture);
    if (!colour.isNull())
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), colour);
    if (!mode.isNull())
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    QString path;
    if (texture == QLatin1String("good")) {
        path = writeTexture(QStringLiteral("lin.png"));
    } else if (texture == QLatin1String("broken")) {
        platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
        path = platform::ProgramFolder::filePath(QStringLiteral("textures/casse.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // The Textures key is written in every row; in the rows without a texture the path is left
    // unset.
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), path);
    // The CD page is refreshed in the same pass, whatever the DVD texture.
    Uc_JaqCD cd;
    cd.resize(877, 643);
    auto page = newPage();
    QCOMPARE(page->DVD->BackColor(), expected);
    QCOMPARE(page->PetitCadre[0]->BackColor(), expected);
    QCOMPARE(!page->DVD->Picture().isNull(), picture);
    // The CD page's box gets the same colour and the same texture outcome as the DVD box.
    QCOMPARE(cd.DVD->BackColor(), expected);
    QCOMPARE(!cd.DVD->Picture().isNull(), picture);
}

void tst_Uc_JaqDvd::spineTitle()
{
    // ColorTitre 255 shows as strong red ink, which the count below looks for; the light
    // background keeps that ink apart from the band.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QStringLiteral("255"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE0F0F0));
    auto page = newPage();
    FicheAlbum[0] = QStringLiteral("Kind of Blue");
    page->ChargerInfos();
    const QImage spine = page->Centre->Picture();
    QCOMPARE(spine.size(), QSize(33, 489));
    const QColor fond = page->DVD->BackColor();
    // The corner pixel is the box colour, so the band is filled with it before the title is drawn.
    QCOMPARE(QColor(spine.pixel(0, 0)), fond);
    const QRect r = ink(spine, fond);
    QVERIFY(!r.isEmpty());
    // Red ink, centred across the band and from top to bottom, reading upwards.
    int red = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(spine.pixel(x, y));
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                ++red;
        }
    // More than 20 strongly red pixels inside the ink box show that the title colour was applied.
    QVERIFY(red > 20);
    // Taller than wide: the text runs along the 489-pixel length of the band.
    QVERIFY(r.height() > r.width());
    // The ink's centre is within 4 pixels of 16, the middle of the 33-pixel width, and within 20
    // of 244, the middle of 489.
    QVERIFY2(qAbs(r.center().x() - 16) <= 4, qPrintable(QString::number(r.center().x())));
    QVERIFY2(qAbs(r.center().y() - 244) <= 20, qPrintable(QString::number(r.center().y())));
    // Drawn in memory: no scratch bitmap in the program folder.
    QVERIFY(QDir(platform::ProgramFolder::path()).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());
}

void tst_Uc_JaqDvd::emptySpineTitle()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE0F0F0));
    auto page = newPage();
    QVERIFY(page->Centre->Picture().isNull()); // no title: nothing drawn
    // Loading a record draws even an empty title: the band in the box colour.
    page->ChargerInfos();
    const QImage spine = page->Centre->Picture();
    QCOMPARE(spine.size(), QSize(33, 489));
    // No pixel differs from the box colour: an empty title still yields a full 33 x 489 plain
    // band.
    QVERIFY(ink(spine, page->DVD->BackColor()).isEmpty());
    // The format step draws no empty title: the band keeps its picture.
    FicheAlbum[0] = QStringLiteral("Titre");
    page->ChargerInfos();
    const QImage titled = page->Centre->Picture();
    FicheAlbum[0].clear();
    // AfficherFormatDvd with an empty title leaves Centre's earlier titled picture in place.
    page->AfficherFormatDvd();
    QCOMPARE(page->Centre->Picture(), titled);
}

void tst_Uc_JaqDvd::textsOfTheRecord()
{
    // TailleInfos 4 shows below as 10-point information texts, and FontBPistes -1 makes the track
    // titles bold.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TailleInfos"), QStringLiteral("4"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontBPistes"), QStringLiteral("-1"));
    auto page = newPage();
    sampleAlbum();
    page->ChargerInfos();
    page->hide();
    page->show(); // the styles follow the preferences at each show
    QCOMPARE(page->Infor[0]->Caption(), QStringLiteral("1998"));
    QCOMPARE(page->Infor[1]->Caption(), QStringLiteral("52:17"));
    QCOMPARE(page->Infor[2]->Caption(), QStringLiteral("Jazz vocal"));
    QCOMPARE(page->Infor[0]->font().pointSize(), 10);
    QCOMPARE(page->Lib[1]->Caption(), QStringLiteral("Durée"));
    // NbPistes holds the last row index, so twelve tracks give 11 while NumPiste has 12 rows.
    QCOMPARE(NbPistes, 11);
    QCOMPARE(page->NumPiste.size(), 12);
    // The default layout gives the track block 6295 twips: all twelve rows
    // in one column, the titles as wide as the column allows.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(page->Piste[i]->Visible());
        QVERIFY(page->Piste[i]->font().bold());
        QCOMPARE(page->Piste[i]->Width(), 3862.0);
    }
    QCOMPARE(page->Piste[11]->Caption(), QStringLiteral("Final"));
    // NombrePistes gives the last row index of the first column, here 11 because every row fits.
    QCOMPARE(page->NombrePistes(), 11);
}

void tst_Uc_JaqDvd::restackRows_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<double>("blockHeight");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("shown");  // rows shown, as "first-last" per column
    QTest::addColumn<int>("lastOfFirstColumn");

    // Rows are 255 high on a 275 pitch, and a row fits while its bottom stays under the block
    // height. With 2000, row 6 ends at 6 * 275 + 255 = 1905 and fits, while row 7 would end at
    // 2180, so a column holds rows 0-6.
    QTest::newRow("12 rows in two columns") << QStringList{"1PhotoG=-1", "Options4=1"} << 2000.0 << 11 << "0-6 7-11" << 6;
    // Options4=0 keeps one column even with 1PhotoG=-1, so rows 7-11 stay hidden.
    QTest::newRow("one column allowed") << QStringList{"1PhotoG=-1", "Options4=0"} << 2000.0 << 11 << "0-6" << 6;
    // Options4=2 asks for columns, but with 1PhotoG=0 the list still gets a single column.
    QTest::newRow("columns need the track list alone") << QStringList{"1PhotoG=0", "Options4=2"} << 2000.0 << 11 << "0-6" << 6;
    // At 1905, row 6's bottom equals the height and is refused, which leaves rows 0-5.
    QTest::newRow("a row touching the bottom does not fit") << QStringList{} << 1905.0 << 11 << "0-5" << 5;
    QTest::newRow("one track") << QStringList{} << 2000.0 << 0 << "0-0" << 0;
    // n = -1 shows no row and NombrePistes gives 0.
    QTest::newRow("no track") << QStringList{} << 2000.0 << -1 << "" << 0;
    // An n past the last row is clamped to the twelve rows that exist.
    QTest::newRow("beyond the last row") << QStringList{"1PhotoG=-1", "Options4=1"} << 2000.0 << 40 << "0-6 7-11" << 6;
}

void tst_Uc_JaqDvd::restackRows()
{
    QFETCH(QStringList, settings);
    QFETCH(double, blockHeight);
    QFETCH(int, n);
    QFETCH(QString, shown);
    QFETCH(int, lastOfFirstColumn);
    auto page = newPage();
    sampleAlbum();
    page->ChargerInfos();
    saveSettings(settings);
    // The height is set after loading and saving the settings, so the restack below uses exactly
    // this height.
    page->Info2->setHeight(blockHeight);
    page->ReafficherPistes(n);

    QStringList columns;
    int first = -1;
    // A visible row at Top 0 opens a new column, and each other visible row must sit whole pitches
    // below its column's first row. The number, title and duration of a row always share one
    // visibility.
    for (int i = 0; i < page->nombreLignes(); ++i) {
        const bool visible = page->NumPiste[i]->Visible();
        QCOMPARE(page->Piste[i]->Visible(), visible);
        QCOMPARE(page->DureePiste[i]->Visible(), visible);
        if (!visible)
            continue;
        if (page->NumPiste[i]->Top() == 0) {
            if (first >= 0)
                columns << QStringLiteral("%1-%2").arg(first).arg(i - 1);
            first = i;
        }
        QCOMPARE(page->NumPiste[i]->Top(), double((i - first) * 275));
    }
    // The last column runs to the final consecutive visible row.
    if (first >= 0) {
        int last = first;
        while (last + 1 < page->nombreLignes() && page->NumPiste[last + 1]->Visible())
            ++last;
        columns << QStringLiteral("%1-%2").arg(first).arg(last);
    }
    QCOMPARE(columns.join(QLatin1Char(' ')), shown);
    QCOMPARE(page->NombrePistes(), lastOfFirstColumn);
    if (columns.size() > 1) // the second column starts one pitch to the right
        QCOMPARE(page->NumPiste[7]->Left(),
                 page->DureePiste[0]->Left() + page->DureePiste[0]->Width() + 10);
}

void tst_Uc_JaqDvd::pagePictures()
{
    auto page = newPage();
    // The empty page is saved before any setting is written.
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("page-dvd.png"));

    const QString c = QStringLiteral("Color");
    platform::SaveSetting(c, QStringLiteral("FColor"), QString::number(0xF2E6D8));
    platform::SaveSetting(c, QStringLiteral("ColorTitre"), QString::number(0x6A2A10));
    platform::SaveSetting(c, QStringLiteral("TailleTitre"), QStringLiteral("5"));
    platform::SaveSetting(c, QStringLiteral("FontBTitre"), QStringLiteral("-1"));
    platform::SaveSetting(c, QStringLiteral("ColorLib"), QString::number(0x404040));
    platform::SaveSetting(c, QStringLiteral("ColorInfos"), QString::number(0x80300A));
    platform::SaveSetting(c, QStringLiteral("FontIPistes"), QStringLiteral("-1"));
    platform::SaveSetting(c, QStringLiteral("ColorPistes"), QString::number(0x202020));
    sampleAlbum();
    page->ChargerInfos();
    // Hiding and showing the page applies the colour and font settings written above.
    page->hide();
    page->show();
    const QImage img = testsupport::grabWidget(page.get());
    // The grab has the 877 x 643 size that newPage gives.
    QCOMPARE(img.size(), QSize(877, 643));
    testsupport::saveOutputImage(img, QStringLiteral("page-dvd-album.png"));
}

AMBRELO_TEST_CLASS(tst_Uc_JaqDvd)
#include "tst_Uc_JaqDvd.moc"
