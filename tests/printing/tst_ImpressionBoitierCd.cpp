/*
 * Drives whole CD inlay print jobs through LancerImpression and checks what reaches the printer.
 * Each test fills FicheAlbum and the stored settings, prints, then inspects the RecordingPrinter's
 * last document: the order of operations, the rectangles in twips of the back card, both spines
 * and the front square, the resolution and placement of photos, and the messages the
 * QuestionRecorder collected. QtTest runs init before each test to build a fresh environment,
 * French texts, the CD jacket, a twelve-track album and a temporary photo folder, and cleanup
 * drops them after. The anonymous-namespace helpers turn operation lists and photo cells into
 * short strings, so data rows can state their expectations compactly.
 */
#include "ImpressionTestSupport.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "platform/SystemPrinter.h"
#include "printing/CadreImpression.h"
#include "printing/LancerImpression.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace impressiontest;

namespace {
// Name under which layout() stores the CD inlay layout string.
const QString kDispo = QStringLiteral("DispoBoitier CD");

// Fills fields 0 to 5 with the title, fixed values in fields 1 to 3, and the track titles and
// durations, each list joined with "@@".
void setAlbumCd(const QString &title, int tracks)
{
    // Clearing first keeps photo paths from a previous album out of the new one, which
    // secondJobShowsNothingOfTheFirst relies on.
    ViderFicheAlbum();
    FicheAlbum[0] = title;
    FicheAlbum[1] = QStringLiteral("1998");
    FicheAlbum[2] = QStringLiteral("52:10");
    FicheAlbum[3] = QStringLiteral("Chanson");
    QStringList titles, durations;
    for (int i = 1; i <= tracks; ++i) {
        titles << QStringLiteral("Chanson %1").arg(i);
        // Durations vary per track and seconds are zero-padded to two digits, e.g. track 1 gives
        // 3:07 and track 9 gives (9 % 5 + 2):(63 % 60) = 6:03.
        durations << QStringLiteral("%1:%2").arg(i % 5 + 2).arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations.join(QStringLiteral("@@"));
}

void layout(const QString &settings) { storeSettings(kDispo, settings); }

// The kinds of the operations, four outline lines counted as one "cadre".
QStringList order(const std::vector<Operation> &ops)
{
    QStringList out;
    int lines = 0;
    for (const auto &op : ops) {
        if (op.kind == Kind::Line) {
            if (lines++ % 4 == 0)
                out << QStringLiteral("cadre");
            continue;
        }
        // Any kind other than Box, Line or Picture is reported as "tuiles".
        out << (op.kind == Kind::Box ? QStringLiteral("fond") : op.kind == Kind::Picture ? QStringLiteral("image")
                                                                                          : QStringLiteral("tuiles"));
    }
    return out;
}

// Where a front photo's centre lies in the square of side c: H(aut), B(as)
// or M(ilieu), then G(auche), D(roite) or M(ilieu).
QString quarter(const QRectF &r, double c)
{
    // r must be in the square's own coordinates starting at 0. With c = 6803.14 the bands split at
    // 2721.26 and 4081.88, so a centre at y 1000 is H and one at 3401.57 is M.
    const QPointF m = r.center();
    const QString v = m.y() < 0.4 * c ? QStringLiteral("H") : m.y() > 0.6 * c ? QStringLiteral("B") : QStringLiteral("M");
    const QString h = m.x() < 0.4 * c ? QStringLiteral("G") : m.x() > 0.6 * c ? QStringLiteral("D") : QStringLiteral("M");
    return v + h;
}
} // namespace

class tst_ImpressionBoitierCd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new environment per test keeps documents printed by one test out of the next, as the
        // size() == 1 checks assume.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        DefinirJaquetteCourante(JaquetteCD);
        m_questions = std::make_unique<testsupport::QuestionRecorder>();
        setAlbumCd(QStringLiteral("Chants d'été"), 12);
        // Photos and textures a test writes live here and are removed when the QTemporaryDir is
        // destroyed in cleanup.
        m_photos = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The recorder and the photo folder are released before the environment that init created
        // first.
        m_questions.reset();
        m_photos.reset();
        m_env.reset();
    }

    void geometryAndOrder_data();
    void geometryAndOrder();
    void backLayouts_data();
    void backLayouts();
    void noSpineInTextureMode();
    void front_data();
    void front();
    void secondJobShowsNothingOfTheFirst();
    void pdf();
    void photoReadAtPrintedSize_data();
    void photoReadAtPrintedSize();
    void unreadablePhotoIsNamed();

private:
    RecordingPrinter &printer() { return m_env->printer(); }
    // Assumes at least one document was printed; back() on an empty list is undefined.
    const std::vector<Operation> &lastOperations() { return printer().documents().back().operations; }
    // Writes a 6×6 tile of one colour to texture.png and returns its path. Each call overwrites
    // the same file, so the last colour written is the one used. It needs the folder that init
    // creates.
    QString texture(const QColor &colour)
    {
        QImage tile(6, 6, QImage::Format_RGB32);
        tile.fill(colour);
        const QString path = m_photos->filePath(QStringLiteral("texture.png"));
        tile.save(path);
        return path;
    }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    std::unique_ptr<QTemporaryDir> m_photos;
};

void tst_ImpressionBoitierCd::geometryAndOrder_data()
{
    // "1" prints a plain background colour, "0" tiles the texture file, as the expected
    // backgrounds below show.
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain colour") << "1";
    QTest::newRow("texture") << "0";
}

void tst_ImpressionBoitierCd::geometryAndOrder()
{
    QFETCH(QString, mode);
    const bool plain = mode == QLatin1String("1");
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    // The stored colour is expected back with its bytes reversed: 0xD0E8F0 becomes QColor(0xF0,
    // 0xE8, 0xD0).
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xD0E8F0));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture(QColor(200, 170, 120)));
    // Zero margins fix the origin of every rectangle checked below.
    platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeLeft"), QStringLiteral("+0"));
    platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeTop"), QStringLiteral("+0"));
    // Photos on both pieces, large enough to print at 300 pixels per inch.
    layout(QStringLiteral("Infos 1=0;Options2=0"));
    // Field 9 is the front photo and field 12 the back photo that Options2=0 places.
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(1700, 1700));
    FicheAlbum[12] = testsupport::writeSamplePhoto(4, QSize(1200, 1600));

    LancerImpression();
    QCOMPARE(printer().documents().size(), size_t(1));
    const auto &doc = printer().documents().back();
    QCOMPARE(doc.orientation, 1);
    QCOMPARE(doc.quality, -4);
    QCOMPARE(doc.name, QStringLiteral("Chants d'été - Boitier CD"));
    // Plain mode adds a "fond" box before each piece. Texture mode tiles inside the pictures
    // instead, so only images and outlines remain. The first three images are the middle and the
    // two spines, and the one after the first cadre is the front.
    const QStringList expected = plain ? QStringList{"fond", "image", "image", "image", "cadre", "fond", "image", "cadre"}
                                       : QStringList{"image", "image", "image", "cadre", "image", "cadre"};
    QCOMPARE(order(doc.operations), expected);

    const auto pictures = ofKind(doc.operations, Kind::Picture);
    const auto lines = ofKind(doc.operations, Kind::Line);
    QCOMPARE(pictures.size(), size_t(4));
    // The middle part: one photo a spine wider than the middle (L - T), its
    // height H to the whole twip.
    QVERIFY2(nearRect(pictures[0].rect, 2099.29, 8827.39, 8163.77, 6661), qPrintable(describe(pictures[0].rect)));
    // Each spine is 421.85 wide, the 396.85 gap plus 25. The right spine starts at 2099.29 +
    // 7766.92 = 9866.21.
    QVERIFY2(nearRect(pictures[1].rect, 1702.44, 8827.39, 421.85, 6661.41), qPrintable(describe(pictures[1].rect)));
    QVERIFY2(nearRect(pictures[2].rect, 9866.21, 8827.39, 421.85, 6661.41), qPrintable(describe(pictures[2].rect)));
    QVERIFY2(nearRect(pictures[3].rect, 3431.57, 1418.98, 6803.14, 6803.14), qPrintable(describe(pictures[3].rect)));
    // The outlines: the back card, then the front, clockwise from the corner.
    QVERIFY(near(lines[0].line.x1(), 1702.44) && near(lines[0].line.y1(), 8817.39));
    QVERIFY(near(lines[0].line.length(), 8560.62) && near(lines[1].line.length(), 6661.41));
    QVERIFY(near(lines[4].line.x1(), 3431.57) && near(lines[4].line.y1(), 1418.98));
    QVERIFY(near(lines[4].line.length(), 6803.14) && near(lines[5].line.length(), 6803.14));
    for (const auto &l : lines)
        QCOMPARE(l.colour, QColor(255, 0, 0));
    if (plain) {
        const auto boxes = ofKind(doc.operations, Kind::Box);
        // The boxes match the outlines exactly, including the 8817.39 top, whereas the pictures
        // start 10 twips lower.
        QVERIFY(nearRect(boxes[0].rect, 1702.44, 8817.39, 8560.62, 6661.41));
        QVERIFY(nearRect(boxes[1].rect, 3431.57, 1418.98, 6803.14, 6803.14));
        QCOMPARE(boxes[0].colour, QColor(0xF0, 0xE8, 0xD0));
    }

    // The spine carries the title, turned a quarter turn to read upward.
    bool titled = false;
    // Any journal entry holding field 0 with a "tour 0" rotation satisfies the check.
    for (const EntreeJournal &e : contentOf(pictures[1]).journal)
        titled = titled || (e.texte == FicheAlbum[0] && e.tours.contains(QStringLiteral("tour 0")));
    QVERIFY(titled);
    // Both spines share one drawing, so the right spine repeats the left's title.
    QCOMPARE(pictures[2].drawing, pictures[1].drawing);
    // Photos reach the paper at print resolution, never at screen pixels.
    int photos = 0;
    for (const auto &p : pictures)
        for (const auto &image : p.report.images) {
            ++photos;
            QVERIFY2(image.pixelsPerInch() >= 300, qPrintable(QString::number(image.pixelsPerInch())));
        }
    QCOMPARE(photos, 2);
    // Where no text or photo lies, the middle part and the spines show the
    // jacket's background.
    const QColor background = plain ? QColor(0xF0, 0xE8, 0xD0) : QColor(200, 170, 120);
    const QImage spine = renderContent(contentOf(pictures[1]));
    // Pixel (2, 2) of the spine and the top-right corner of the middle are taken as clear of text
    // and photos.
    QCOMPARE(spine.pixelColor(2, 2), background);
    const QImage middle = renderContent(contentOf(pictures[0]));
    QCOMPARE(middle.pixelColor(middle.width() - 3, 3), background);

    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("L 'impression de : Chants d'été est terminée !"));
    // Renders the page at 72 and keeps it under one name per mode for inspection.
    testsupport::saveOutputImage(printer().render(72), plain ? QStringLiteral("print-cd-inlay-plain")
                                                           : QStringLiteral("print-cd-inlay-texture"));
}

void tst_ImpressionBoitierCd::backLayouts_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("middle");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // Lower photos are given H to the whole twip.
    const double card = 8817.39, below = 8827.39, middle = 7766.92, H = 6661.41;
    // 1PhotoG=-1 with both Infos at 0 leaves the track list alone, and only then does the block
    // start at the outline top rather than 10 twips below.
    QTest::newRow("the list alone, at the outline's top") << "1PhotoG=-1;Infos 0=0;Infos 1=0"
                                                          << QStringList{"pistes 50"} << card << middle << H;
    // An empty string and explicit -1 values give the same result: information plus the list.
    QTest::newRow("no keys: information and the list") << "" << QStringList{"infos", "pistes 60"} << below << middle
                                                       << H;
    QTest::newRow("both -1") << "Infos 0=-1;Infos 1=-1" << QStringList{"infos", "pistes 60"} << below << middle << H;
    // Options1=1 and Options2=1 turn both blocks into photo bands, and these rows expect the
    // height truncated to 6661.
    QTest::newRow("bands of photos 2-3 then 4-5") << "Infos 0=0;Infos 1=0;Options1=1;Options2=1"
                                                  << QStringList{"photo 10", "photo 11", "photo 12", "photo 15"}
                                                  << below << middle << 6661.0;
    // Options2=0 makes photo 12 one spine gap wider: 7766.92 + 396.85 = 8163.77.
    QTest::newRow("information, then photo 4 a spine wider") << "Infos 0=-1;Infos 1=0;Options2=0"
                                                            << QStringList{"infos", "photo 12"} << below << 8163.77
                                                            << 6661.0;
    QTest::newRow("photo 2, then the list ClassicInfo2") << "Infos 0=0;Options1=0"
                                                         << QStringList{"photo 10", "pistes 150"} << below << middle
                                                         << H;
}

void tst_ImpressionBoitierCd::backLayouts()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, middle);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    // Fields 10, 11, 12 and 15 all get a photo so each layout can pick its own, and backSummary
    // lists only those used.
    for (int field : {10, 11, 12, 15})
        FicheAlbum[field] = photoForField(m_photos->path(), field);
    layout(settings);
    LancerImpression();
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    QCOMPARE(backSummary(contentOf(pictures[0]), QStringLiteral("1998"), false), middle);
    QVERIFY2(nearRect(pictures[0].rect, 2099.29, top, width, height), qPrintable(describe(pictures[0].rect)));
}

void tst_ImpressionBoitierCd::noSpineInTextureMode()
{
    // A user model (its columns as named, not crossed) without a spine.
    int asked = -1;
    // Records the model requested as num * 10 + numType, so 22 means num 2 and numType 2, matching
    // the "02-Modele" setting saved below.
    DefinirLecteurModeles([&](int num, int numType) -> std::optional<LigneModele> {
        asked = num * 10 + numType;
        return LigneModele{QStringLiteral("Sans tranche"), QStringLiteral("06,00"), QStringLiteral("02,45"),
                           QStringLiteral("02,95"), QStringLiteral("15,50"), QString(), QString(),
                           QStringLiteral("00,00")};
    });
    platform::SaveSetting(QStringLiteral("NomBoiteBoitier CD"), QStringLiteral("Modele"), QStringLiteral("02-Modele"));
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture(QColor(90, 120, 60)));
    LancerImpression();
    QCOMPARE(asked, 22);
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    // With this model the middle covers the whole card, and the spines shrink to 25-twip strips at
    // the card's left edge and at 1702.44 + 8560.62 = 10263.06.
    QVERIFY2(nearRect(pictures[0].rect, 1702.44, 8827.39, 8560.62, 6661.41), qPrintable(describe(pictures[0].rect)));
    QVERIFY2(nearRect(pictures[1].rect, 1702.44, 8827.39, 25, 6661.41), qPrintable(describe(pictures[1].rect)));
    QVERIFY2(nearRect(pictures[2].rect, 1702.44 + 8560.62, 8827.39, 25, 6661.41),
             qPrintable(describe(pictures[2].rect)));
    QVERIFY(nearRect(pictures[3].rect, 3431.57, 1418.98, 6803.14, 6803.14));
}

void tst_ImpressionBoitierCd::front_data()
{
    QTest::addColumn<QString>("options3");
    QTest::addColumn<QString>("haut");
    QTest::addColumn<QStringList>("photos");
    // Each expected entry is a photo field and its quarter. Options3 0 centres field 9, 1 stacks 9
    // above 16, 2 pairs a wide photo with two halves, and 3 makes a 2×2 grid. Options3_Haut=1
    // moves the wide photo below.
    QTest::newRow("0") << "0" << "0" << QStringList{"9 MM"};
    QTest::newRow("1") << "1" << "0" << QStringList{"9 HM", "16 BM"};
    QTest::newRow("2, wide photo on top") << "2" << "0" << QStringList{"9 HM", "16 BG", "17 BD"};
    QTest::newRow("2, wide photo below") << "2" << "1" << QStringList{"9 HG", "16 HD", "17 BM"};
    QTest::newRow("3") << "3" << "0" << QStringList{"9 HG", "16 HD", "17 BG", "18 BD"};
    // "4", a leading blank and a decimal point all leave the front with no photo.
    QTest::newRow("4") << "4" << "0" << QStringList();
    QTest::newRow("blank before the digit") << " 1" << "0" << QStringList();
    QTest::newRow("decimal point") << "1.0" << "0" << QStringList();
}

void tst_ImpressionBoitierCd::front()
{
    QFETCH(QString, options3);
    QFETCH(QString, haut);
    QFETCH(QStringList, photos);
    // Square photos, so that each fills the middle of its region.
    for (int field : {9, 16, 17, 18})
        FicheAlbum[field] = photoForField(m_photos->path(), field, 100 + field);
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
    // With an empty front this colour is expected back as QColor(0x60, 0x40, 0x20).
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0x204060));
    layout(QStringLiteral("Options3=%1;Options3_Haut=%2").arg(options3, haut));
    LancerImpression();
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    const ContenuImage &front = contentOf(pictures[3]);
    QStringList got;
    // Only photo entries count, each summarised by its field and by where its cell lies in the
    // 6803.14 square.
    for (const EntreeJournal &e : front.journal)
        if (e.genre == EntreeJournal::Genre::Photo)
            got << QStringLiteral("%1 %2").arg(e.pixels.width() - 100).arg(quarter(e.cellule, 6803.14));
    QCOMPARE(got, photos);
    QVERIFY(nearRect(pictures[3].rect, 3431.57, 1418.98, 6803.14, 6803.14));
    if (photos.isEmpty()) {
        // Nothing composed: the front is the background colour alone.
        const QImage image = renderContent(front, 24);
        // The corner, centre and far corner must all be the background.
        for (const QPoint &p : {QPoint(2, 2), QPoint(image.width() / 2, image.height() / 2),
                                QPoint(image.width() - 3, image.height() - 3)})
            QCOMPARE(image.pixelColor(p), QColor(0x60, 0x40, 0x20));
    }
}

void tst_ImpressionBoitierCd::secondJobShowsNothingOfTheFirst()
{
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture(QColor(30, 30, 160)));
    // The first job carries a texture and a front photo; the second must show neither.
    FicheAlbum[9] = photoForField(m_photos->path(), 9);
    LancerImpression();
    QCOMPARE(printer().documents().size(), size_t(1));

    // Another album, no texture file, no front photo.
    setAlbumCd(QStringLiteral("Seconde"), 3);
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QString());
    // Options3=4 leaves the front without photos, as in front_data.
    layout(QStringLiteral("Options3=4"));
    LancerImpression();
    QCOMPARE(printer().documents().size(), size_t(2));
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    for (const auto &p : pictures) {
        const QStringList all = texts(contentOf(p));
        QVERIFY2(!all.contains(QStringLiteral("Chants d'été")), qPrintable(all.join(QLatin1Char('|'))));
        QVERIFY(!all.contains(QStringLiteral("Chanson 12")));
        QVERIFY(photoFields(contentOf(p)).empty());
    }
    QVERIFY(texts(contentOf(pictures[1])).contains(QStringLiteral("Seconde")));
    // Without a texture file the pieces are white.
    const QImage front = renderContent(contentOf(pictures[3]), 24);
    // An empty texture path in texture mode gives white pieces rather than the tile from the first
    // job.
    QCOMPARE(front.pixelColor(front.width() / 2, front.height() / 2), QColor(Qt::white));
    const QImage spine = renderContent(contentOf(pictures[1]), 96);
    QCOMPARE(spine.pixelColor(2, 2), QColor(Qt::white));
}

void tst_ImpressionBoitierCd::pdf()
{
    // The album typed on the CD page: twelve tracks, a front photo.
    setAlbumCd(QStringLiteral("Lumières du nord"), 12);
    FicheAlbum[9] = testsupport::writeSamplePhoto(7, QSize(1600, 1200));
    FicheAlbum[10] = testsupport::writeSamplePhoto(2, QSize(900, 600));
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE8F4FA));
    QTemporaryDir out;
    // Output goes to out.path(). The current printer is swapped to it for the job and back to the
    // recorder after, so later checks keep using the recorder.
    platform::SystemPrinter pdf(out.path());
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    LancerImpression();
    platform::setCurrentPrinter(&printer());

    // The file is named from the title plus " - Boitier CD", and the end message appends its path
    // on a new line.
    const QString path = out.path() + QStringLiteral("/Lumières du nord - Boitier CD.pdf");
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text,
             QStringLiteral("L 'impression de : Lumières du nord est terminée !\n") + path);

    // Printed again: the first PDF stays, and the message names the new one.
    platform::setCurrentPrinter(&pdf);
    LancerImpression();
    platform::setCurrentPrinter(&printer());
    // A second job with the same name gets " (2)" rather than overwriting the first file.
    const QString again = out.path() + QStringLiteral("/Lumières du nord - Boitier CD (2).pdf");
    QCOMPARE(m_questions->seen.size(), size_t(2));
    QCOMPARE(m_questions->seen[1].text,
             QStringLiteral("L 'impression de : Lumières du nord est terminée !\n") + again);
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY(QFileInfo(again).size() > 0);

    // keepPdf returns a null image when pdftoppm is missing, and the test then skips.
    const QImage page = keepPdf(path, QStringLiteral("print-cd-inlay"));
    if (page.isNull())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QVERIFY(page.height() > page.width()); // A4 portrait
    // The front's left edge at 3431.57 twips (238 px at 100 dpi), the back
    // card's at 1702.44 twips (118 px).
    QVERIFY(redNear(page, 238, 300, true));
    QVERIFY(redNear(page, 118, 800, true));
}

void tst_ImpressionBoitierCd::photoReadAtPrintedSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<bool>("portrait");
    // 20000 x 20000 pixels: the page reads it at its own size, but whole it
    // is far beyond what Qt decodes.
    QTest::newRow("PNG of 20000 x 20000 pixels") << "png" << QColor(200, 60, 40) << QColor(200, 60, 40) << false;
    // Stored 3000 x 1500, red then blue across; shown upright, red above blue.
    QTest::newRow("JPEG turned by its orientation") << "jpeg" << QColor(Qt::red) << QColor(Qt::blue) << true;
}

void tst_ImpressionBoitierCd::photoReadAtPrintedSize()
{
    QFETCH(QString, kind);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    QFETCH(bool, portrait);
    if (kind == QLatin1String("png")) {
        // The print must read this PNG scaled to its printed size rather than whole.
        FicheAlbum[9] = m_photos->filePath(QStringLiteral("immense.png"));
        QVERIFY(writeSolidPng(FicheAlbum[9], QSize(20000, 20000), top));
    } else {
        QImage stored(3000, 1500, QImage::Format_RGB32);
        stored.fill(bottom);
        // The left half gets the top colour and the right half the bottom colour. Orientation 6
        // turns the picture a quarter clockwise when applied, giving 1500×3000 portrait with the
        // left half on top.
        QPainter(&stored).fillRect(0, 0, 1500, 1500, top);
        FicheAlbum[9] = m_photos->filePath(QStringLiteral("debout.jpg"));
        QVERIFY(writeJpegWithOrientation(FicheAlbum[9], stored, 6));
    }
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xFFFFFF));
    LancerImpression();

    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    // The front holds the photo fitted into its square (0.95 x 0.95 of it),
    // read at 600 pixels per inch of its printed size and not more.
    const auto &front = pictures[3];
    QCOMPARE(front.report.images.size(), size_t(1));
    const auto &printed = front.report.images.front();
    const QRectF square(3431.57, 1418.98, 6803.14, 6803.14);
    // The 0.9 bound leaves room under the 0.95 fit: 0.95 × 6803.14 = 6462.98 twips, about 4.49
    // inches, or about 2693 pixels at 600 ppi.
    QVERIFY2(square.contains(printed.printed) && printed.printed.height() > 0.9 * square.height(),
             qPrintable(describe(printed.printed)));
    // Between 590 and 601 ppi: decoded near 600 ppi and not above.
    QVERIFY2(printed.pixelsPerInch() > 590 && printed.pixelsPerInch() <= 601,
             qPrintable(QString::number(printed.pixelsPerInch())));
    QCOMPARE(printed.source, printed.pixels);
    // The source's shape shows whether the orientation was applied.
    QCOMPARE(printed.source.height() > printed.source.width(), portrait);
    QCOMPARE(printed.file, FicheAlbum[9]);
    const QImage image = renderContent(contentOf(front), 24);
    // A tolerance of 40 per channel absorbs JPEG artefacts and scaling.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    };
    // Samples at a quarter and at three quarters of the height, inside the top and bottom halves
    // of the turned photo.
    QVERIFY(near(image.pixelColor(image.width() / 2, image.height() / 4), top));
    QVERIFY(near(image.pixelColor(image.width() / 2, image.height() * 3 / 4), bottom));
    // Nothing to say but the end of the print.
    QCOMPARE(m_questions->texts(), QStringList{QStringLiteral("L 'impression de : Chants d'été est terminée !")});
    testsupport::saveOutputImage(printer().render(48), QStringLiteral("print-cd-front-photo-%1").arg(kind));
}

void tst_ImpressionBoitierCd::unreadablePhotoIsNamed()
{
    // Not a picture, twice on the front; a path to no file in the back's
    // upper block, which the page leaves out as well.
    const QString broken = m_photos->filePath(QStringLiteral("abîmée.jpg"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xE0 ce n'est pas une photo");
    }
    FicheAlbum[9] = broken;
    // The same broken path in two front cells (Options3=1 uses fields 9 and 16) must be named only
    // once.
    FicheAlbum[16] = broken;
    // partie.png is never written. Options1=0 puts photo 10 in the back's upper block, and the
    // message must not mention it.
    FicheAlbum[10] = m_photos->filePath(QStringLiteral("partie.png"));
    layout(QStringLiteral("Options3=1;Infos 0=0;Options1=0;Infos 1=-1"));
    LancerImpression();

    // Two messages: the end of print first, then the unreadable-photo notice in mode "I".
    QCOMPARE(m_questions->seen.size(), size_t(2));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("L 'impression de : Chants d'été est terminée !"));
    const QString said = m_questions->seen[1].text;
    QCOMPARE(m_questions->seen[1].mode, QStringLiteral("I"));
    QCOMPARE(said.count(broken), 1);
    QVERIFY2(said.contains(QStringLiteral("n'a pas pu être lue")), qPrintable(said));
    QVERIFY(!said.contains(QStringLiteral("partie.png")));
    // The rest of the jacket printed: the track list (the eleven rows the
    // page's block holds under the photo, as on the page), the spine title.
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(4));
    // The list stops at Chanson 11 of twelve tracks, the eleven rows that fit under the photo.
    QVERIFY(texts(contentOf(pictures[0])).contains(QStringLiteral("Chanson 11")));
    QVERIFY(!texts(contentOf(pictures[0])).contains(QStringLiteral("Chanson 12")));
    QVERIFY(texts(contentOf(pictures[1])).contains(QStringLiteral("Chants d'été")));
    // No image reports at all: neither the broken file nor the missing one was printed.
    for (const auto &p : pictures)
        QVERIFY(p.report.images.empty());

    // The next print says nothing of it once the photo is gone.
    FicheAlbum[9].clear();
    FicheAlbum[16].clear();
    LancerImpression();
    QCOMPARE(m_questions->seen.size(), size_t(3));
}

AMBRELO_TEST_CLASS(tst_ImpressionBoitierCd)
#include "tst_ImpressionBoitierCd.moc"
