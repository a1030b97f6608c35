/*
 * Tests the DVD-box cover print started by LancerImpression, checking what it leaves on a
 * recording printer and in the user messages. Before each data row, init builds a fresh test
 * environment, loads French texts, selects the first DVD model, starts a question recorder, and
 * writes an eight-chapter album with photos in fields 9 to 12 and 15 to 18. cleanup releases the
 * recorder, the photo folder and then the environment. Each test changes settings or the cover
 * kind, prints once, and inspects the last recorded document: its pictures (back, front, spine
 * title, spine photo), its outline lines and fills, and the messages shown. The PDF test makes a
 * file-writing system printer current for one print, then puts the recording printer back.
 */
#include "ImpressionTestSupport.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "platform/SystemPrinter.h"
#include "platform/ValueRules.h"
#include "printing/CadreImpression.h"
#include "printing/LancerImpression.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace impressiontest;

namespace {
// Fills the album record with a title, fixed year, duration and genre, then the chapter titles and
// durations joined with "@@" into fields 4 and 5; chapter i lasts i + 5 minutes, so three tracks
// give "6:00@@7:00@@8:00".
void setAlbumBoite(const QString &title, int tracks)
{
    ViderFicheAlbum();
    FicheAlbum[0] = title;
    FicheAlbum[1] = QStringLiteral("2004");
    FicheAlbum[2] = QStringLiteral("1:48:00");
    FicheAlbum[3] = QStringLiteral("Documentaire");
    QStringList titles, durations;
    for (int i = 1; i <= tracks; ++i) {
        titles << QStringLiteral("Chapitre %1").arg(i);
        durations << QStringLiteral("%1:00").arg(i + 5);
    }
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations.join(QStringLiteral("@@"));
}

} // namespace

class tst_ImpressionBoitierDvd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row, so each row prints the same album; the photo for field f is made
    // by photoForField from the folder path, f and the value 60 + f, giving each field its own
    // file.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        DefinirJaquetteCourante(JaquetteDvd);
        m_questions = std::make_unique<testsupport::QuestionRecorder>();
        setAlbumBoite(QStringLiteral("Grands espaces"), 8);
        m_photos = std::make_unique<QTemporaryDir>();
        for (int field : {9, 10, 11, 12, 15, 16, 17, 18})
            FicheAlbum[field] = photoForField(m_photos->path(), field, 60 + field);
    }
    // Deleting the QTemporaryDir also deletes the photo files written in init.
    void cleanup()
    {
        m_questions.reset();
        m_photos.reset();
        m_env.reset();
    }

    void geometry_data();
    void geometry();
    void layouts_data();
    void layouts();
    void singlePhoto_data();
    void singlePhoto();
    void narrowSpines_data();
    void narrowSpines();
    void spineLeavingNoWidthStops();
    void backgrounds_data();
    void backgrounds();
    void pdf_data();
    void pdf();

private:
    // The recording printer belongs to the environment, so it exists only between init and
    // cleanup.
    RecordingPrinter &printer() { return m_env->printer(); }
    // Uses back() without a check: callers must have printed at least one document, or this is
    // undefined.
    const std::vector<Operation> &lastOperations() { return printer().documents().back().operations; }
    // Installs a model reader that answers every model and type number with one user line,
    // "Boîtier maison", whose spine and width come from the arguments; the lambda captures them by
    // value so it outlives this call. The setting then selects model 09 for the DVD box.
    void userModel(const QString &tranche, const QString &largeur = QStringLiteral("27,30"))
    {
        DefinirLecteurModeles([=](int, int) -> std::optional<LigneModele> {
            return LigneModele{QStringLiteral("Boîtier maison"), QString(), QString(), QString(), QString(),
                               QStringLiteral("18,30"), largeur, tranche};
        });
        platform::SaveSetting(QStringLiteral("NomBoiteBoitier Dvd"), QStringLiteral("Modele"), QStringLiteral("09-Modele"));
    }
    // The key includes the name of the current cover kind, so tests that change the kind must call
    // DefinirJaquetteCourante first, as layouts and pdf do.
    void layout(const QString &settings)
    {
        storeSettings(QStringLiteral("Dispo") + NomBoite(JaquetteCourante()), settings);
    }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    std::unique_ptr<QTemporaryDir> m_photos;
};

void tst_ImpressionBoitierDvd::geometry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("W");
    QTest::newRow("first DVD model") << int(JaquetteDvd) << 10374.79 << 15477.15 << 566.93 << 7455.0;
    QTest::newRow("slim model") << int(JaquetteSlim) << 8107.08 << 14173.22 << 396.85 << 6888.0;
}

// Checks the cover is laid out along y as back, spine, front: the back from 30 + 10 to 30 + W, the
// spine from 30 + W to 30 + W + T, the front from 30 + W + T, all starting at x = 30 and H long.
void tst_ImpressionBoitierDvd::geometry()
{
    QFETCH(int, kind);
    QFETCH(double, H);
    QFETCH(double, L);
    QFETCH(double, T);
    QFETCH(double, W);
    DefinirJaquetteCourante(kind);
    LancerImpression();
    // One print must record exactly one document.
    QCOMPARE(printer().documents().size(), size_t(1));
    const auto &doc = printer().documents().back();
    QCOMPARE(doc.orientation, 1);
    QCOMPARE(doc.quality, -4);
    // The document is named after the album title and the box name of the kind.
    QCOMPARE(doc.name, QStringLiteral("Grands espaces - ") + NomBoite(kind));

    const auto pictures = ofKind(doc.operations, Kind::Picture);
    const auto lines = ofKind(doc.operations, Kind::Line);
    QCOMPARE(pictures.size(), size_t(4));
    QCOMPARE(lines.size(), size_t(8));
    // Back, front, spine title, spine photo; the back 10 twips below its region.
    QVERIFY2(nearRect(pictures[0].rect, 30, 40, H, W), qPrintable(describe(pictures[0].rect)));
    QVERIFY2(nearRect(pictures[1].rect, 30, 30 + W + T, H, W), qPrintable(describe(pictures[1].rect)));
    // The title picture starts where the spine starts and is inset by 20 along H and 40 across the
    // spine.
    QVERIFY2(nearRect(pictures[2].rect, 30, 30 + W, H - 20, T - 40), qPrintable(describe(pictures[2].rect)));
    // For the first DVD model: 0.9 × 566.93 × 10374.79 / (7738.575 − 566.93) ≈ 738.13, so the
    // photo starts at 30 + 10374.79 − 20 − 738.13 = 9646.66, as checked just below.
    const double photo = 0.9 * T * H / (L / 2 - T);
    // The photo's far end is at 30 + H − 20, the same as the title picture's; narrowSpines relies
    // on that edge too.
    QVERIFY2(nearRect(pictures[3].rect, 30 + H - 20 - photo, 30 + W, photo, T), qPrintable(describe(pictures[3].rect)));
    if (kind == JaquetteDvd)
        QVERIFY(nearRect(pictures[3].rect, 9646.66, 7485, 738.13, 566.93));
    // The spine band's outline, then the whole cover's.
    QVERIFY(near(lines[0].line.x1(), 30) && near(lines[0].line.y1(), 30 + W));
    QVERIFY(near(lines[0].line.length(), H) && near(lines[1].line.length(), T));
    QVERIFY(near(lines[4].line.x1(), 30) && near(lines[4].line.y1(), 30));
    QVERIFY(near(lines[4].line.length(), H) && near(lines[5].line.length(), L));

    // The title along the spine, unturned; the photo the main one, turned.
    QVERIFY(texts(contentOf(pictures[2])).contains(QStringLiteral("Grands espaces")));
    QCOMPARE(photoFields(contentOf(pictures[3])), std::vector<int>{9});
    // The back and front are turned a quarter turn clockwise.
    for (int i : {0, 1}) {
        const auto &journal = contentOf(pictures[size_t(i)]).journal;
        QVERIFY(!journal.empty());
        QVERIFY(journal.back().tours.contains(QStringLiteral("tour 2")));
    }
    // A successful print asks exactly one question: the completion message naming the album.
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("L 'impression de : Grands espaces est terminée !"));
}

// Each row gives the layout string stored under the Dispo key (empty stores no keys), the expected
// summary of the back picture, its top y, the photo fields expected on the front, and whether the
// spine photo is turned on.
void tst_ImpressionBoitierDvd::layouts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("back");
    QTest::addColumn<double>("backTop");
    QTest::addColumn<std::vector<int>>("front");
    QTest::addColumn<bool>("spinePhoto");
    const std::vector<int> main{9};
    QTest::newRow("no keys") << int(JaquetteDvd) << "" << QStringList{"infos", "pistes 50"} << 40.0 << main << true;
    QTest::newRow("the list alone, at the origin") << int(JaquetteDvd) << "1PhotoG=-1;Infos 0=0"
                                                   << QStringList{"pistes 10"} << 30.0 << main << true;
    QTest::newRow("photos 10 and 11, list ClassicInfo2 (DVD)") << int(JaquetteDvd) << "Infos 0=0;Options1=1"
                                                               << QStringList{"photo 10", "photo 11", "pistes 250"}
                                                               << 40.0 << main << true;
    QTest::newRow("photos 10 and 11, list ClassicInfo2 (slim)") << int(JaquetteSlim) << "Infos 0=0;Options1=1"
                                                                << QStringList{"photo 10", "photo 11", "pistes 180"}
                                                                << 40.0 << main << true;
    QTest::newRow("information, photos 12 and 15") << int(JaquetteDvd) << "Infos 1=0;Options2=1"
                                                   << QStringList{"infos", "photo 12", "photo 15"} << 40.0 << main
                                                   << true;
    QTest::newRow("front of three, wide below") << int(JaquetteDvd) << "Options3=2;Options3_Haut=1"
                                                << QStringList{"infos", "pistes 50"} << 40.0
                                                << std::vector<int>{9, 16, 17} << true;
    QTest::newRow("front Options3 4: background only") << int(JaquetteDvd) << "Options3=4"
                                                       << QStringList{"infos", "pistes 50"} << 40.0
                                                       << std::vector<int>{} << true;
    QTest::newRow("no spine photo") << int(JaquetteSlim) << "" << QStringList{"infos", "pistes 50"} << 40.0 << main
                                    << false;
}

// The back's top moves from 40 to 30 only in the row with "1PhotoG=-1", and the picture count
// drops to three when PhotoTranche is 0.
void tst_ImpressionBoitierDvd::layouts()
{
    QFETCH(int, kind);
    QFETCH(QString, settings);
    QFETCH(QStringList, back);
    QFETCH(double, backTop);
    QFETCH(std::vector<int>, front);
    QFETCH(bool, spinePhoto);
    DefinirJaquetteCourante(kind);
    layout(settings);
    // PhotoTranche "-1" turns the spine photo on and "0" off; the picture count below follows it.
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("PhotoTranche"),
                          spinePhoto ? QStringLiteral("-1") : QStringLiteral("0"));
    LancerImpression();
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(spinePhoto ? 4 : 3));
    QCOMPARE(backSummary(contentOf(pictures[0]), QStringLiteral("2004"), true), back);
    QVERIFY(near(pictures[0].rect.y(), backTop));
    QCOMPARE(photoFields(contentOf(pictures[1])), front);
    // The spine outline is drawn with or without the photo.
    QCOMPARE(ofKind(lastOperations(), Kind::Line).size(), size_t(8));
}

// Only "-1" stretches; both "0" and "1" fit the photo.
void tst_ImpressionBoitierDvd::singlePhoto_data()
{
    QTest::addColumn<QString>("etirer");
    QTest::addColumn<bool>("stretched");
    QTest::newRow("fitted") << "0" << false;
    QTest::newRow("stretched") << "-1" << true;
    QTest::newRow("another value fits") << "1" << false;
}

// A layout that fills the whole cover with one photo: one picture at (30, 30) of H by L, field 9
// only, and only the four lines of the cover outline.
void tst_ImpressionBoitierDvd::singlePhoto()
{
    QFETCH(QString, etirer);
    QFETCH(bool, stretched);
    // Keys of the other layouts play no part.
    layout(QStringLiteral("Infos 2=-1;1PhotoG=-1;Options3=3"));
    platform::SaveSetting(QStringLiteral("EtiquetteBoitier Dvd"), QStringLiteral("Etirer"), etirer);
    LancerImpression();
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    QCOMPARE(pictures.size(), size_t(1));
    // The first DVD model's sizes, the kind init selects.
    const double H = 10374.79, L = 15477.15;
    QVERIFY2(nearRect(pictures[0].rect, 30, 30, H, L), qPrintable(describe(pictures[0].rect)));
    QCOMPARE(photoFields(contentOf(pictures[0])), std::vector<int>{9});
    const auto lines = ofKind(lastOperations(), Kind::Line);
    QCOMPARE(lines.size(), size_t(4));
    QVERIFY(near(lines[0].line.length(), H) && near(lines[1].line.length(), L));
    // The photo (109 x 69 pixels) over the whole cover, or fitted with bands.
    QRectF photo;
    // Keeps the last photo entry of the journal; with none, photo stays a null rectangle and the
    // checks below fail.
    for (const EntreeJournal &e : contentOf(pictures[0]).journal)
        if (e.genre == EntreeJournal::Genre::Photo)
            photo = e.cellule;
    // Stretched, both sides match the cover within 20 twips; fitted, at least one side is 100
    // twips short and the photo is centred within 20 twips.
    if (stretched) {
        QVERIFY2(qAbs(photo.width() - H) < 20 && qAbs(photo.height() - L) < 20, qPrintable(describe(photo)));
    } else {
        QVERIFY2(photo.width() < H - 100 || photo.height() < L - 100, qPrintable(describe(photo)));
        QVERIFY(qAbs(photo.center().x() - H / 2) < 20 && qAbs(photo.center().y() - L / 2) < 20);
    }
}

// A zero spine still prints but with no spine photo; a 00,05 spine gets one.
void tst_ImpressionBoitierDvd::narrowSpines_data()
{
    QTest::addColumn<QString>("tranche");
    QTest::addColumn<bool>("photo");
    QTest::newRow("00,00") << "00,00" << false;
    QTest::newRow("00,05") << "00,05" << true;
}

// The user model's "18,30" and "27,30" give the same H and L as the first DVD model, which the
// checks below assume.
void tst_ImpressionBoitierDvd::narrowSpines()
{
    QFETCH(QString, tranche);
    QFETCH(bool, photo);
    userModel(tranche);
    LancerImpression();
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QVERIFY(m_questions->seen[0].text.contains(QStringLiteral("terminée")));
    const auto pictures = ofKind(lastOperations(), Kind::Picture);
    // Back and front; no title picture; the spine photo when it has a height.
    QCOMPARE(pictures.size(), size_t(photo ? 3 : 2));
    QVERIFY(texts(contentOf(pictures[1])).isEmpty());
    // Dereferences the parsed length without a check: the data rows must hold lengths
    // LongueurEnTwips can read.
    const double H = 10374.79, T = *LongueurEnTwips(tranche);
    // Same rule as in geometry: the width left after the spine, halved with integer division.
    const double W = double(platform::vb::intDiv(15477.15 - T, 2));
    if (photo) {
        // Its right edge where the title picture's would be.
        QVERIFY(near(pictures[2].rect.right(), 30 + H - 20));
        QVERIFY(near(pictures[2].rect.y(), 30 + W));
    }
    const auto lines = ofKind(lastOperations(), Kind::Line);
    QCOMPARE(lines.size(), size_t(8));
    QVERIFY(near(lines[0].line.y1(), 30 + W) && near(lines[1].line.length(), T));
}

// A spine as wide as the model leaves nothing for back and front: the print stops before any
// document or operation, and its one message names the model instead of saying it is finished.
void tst_ImpressionBoitierDvd::spineLeavingNoWidthStops()
{
    userModel(QStringLiteral("12,00"), QStringLiteral("12,00"));
    LancerImpression();
    QVERIFY(printer().documents().empty());
    QVERIFY(printer().operations().empty());
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QVERIFY2(m_questions->seen[0].text.contains(QStringLiteral("Boîtier maison")), qPrintable(m_questions->seen[0].text));
    QVERIFY(!m_questions->seen[0].text.contains(QStringLiteral("terminée")));
}

void tst_ImpressionBoitierDvd::backgrounds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain colour") << "1";
    QTest::newRow("texture") << "0";
}

// Row "1" fills with the colour stored in FColor; row "0" tiles the 5 × 5 texture image.
void tst_ImpressionBoitierDvd::backgrounds()
{
    QFETCH(QString, mode);
    const bool plain = mode == QLatin1String("1");
    QImage tile(5, 5, QImage::Format_RGB32);
    tile.fill(QColor(150, 60, 60));
    const QString texture = m_photos->filePath(QStringLiteral("tuile.png"));
    tile.save(texture);
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture);
    // The stored integer is read with red in its lowest byte: 0x50A0F0 gives red 0xF0, green 0xA0,
    // blue 0x50, the colour expected below.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0x50A0F0));
    layout(QStringLiteral("Options3=4"));
    // A drawing an earlier job left must not show.
    frmJaquette().PicTempDroit.setSize(20000, 20000);
    frmJaquette().PicTempDroit.FillBox(QRectF(0, 0, 20000, 20000), Qt::green);

    LancerImpression();
    const auto &ops = lastOperations();
    const auto boxes = ofKind(ops, Kind::Box);
    if (plain) {
        // One rectangle under the whole cover, before any picture.
        QCOMPARE(boxes.size(), size_t(1));
        // The fill must be the very first operation so that every picture is drawn over it.
        QCOMPARE(ops[0].kind, Kind::Box);
        QVERIFY(nearRect(boxes[0].rect, 30, 30, 10374.79, 15477.15));
    } else {
        QVERIFY(boxes.empty());
    }
    const QColor expected = plain ? QColor(0xF0, 0xA0, 0x50) : QColor(150, 60, 60);
    const auto pictures = ofKind(ops, Kind::Picture);
    // Samples the middle of the front and a pixel near the back's lower left corner; both must
    // show the background, not a photo.
    const QImage front = renderContent(contentOf(pictures[1]), 24);
    QCOMPARE(front.pixelColor(front.width() / 2, front.height() / 2), expected);
    const QImage back = renderContent(contentOf(pictures[0]), 24);
    QCOMPARE(back.pixelColor(2, back.height() - 3), expected);
    testsupport::saveOutputImage(printer().render(48), plain ? QStringLiteral("print-dvd-plain")
                                                           : QStringLiteral("print-dvd-texture"));
}

void tst_ImpressionBoitierDvd::pdf_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("cover"); // the cover's lower right corner at 100 dpi
    QTest::newRow("DVD") << int(JaquetteDvd) << "print-dvd" << QPoint(722, 1077);
    QTest::newRow("slim") << int(JaquetteSlim) << "print-slim" << QPoint(565, 986);
}

// Prints 14 chapters with two sample photos, the "Options3=1" layout and a plain background to a
// real PDF, then renders it to check the page.
void tst_ImpressionBoitierDvd::pdf()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QPoint, cover);
    DefinirJaquetteCourante(kind);
    setAlbumBoite(QStringLiteral("Grands espaces"), 14);
    FicheAlbum[9] = testsupport::writeSamplePhoto(5, QSize(1400, 1800));
    FicheAlbum[16] = testsupport::writeSamplePhoto(6, QSize(800, 800));
    layout(QStringLiteral("Options3=1"));
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xF4ECE0));
    QTemporaryDir out;
    platform::SystemPrinter pdf(out.path());
    // The output file is chosen before the printer is made current and the print runs.
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    LancerImpression();
    // The PDF printer is a local and dies at the end of this test, so the recording printer must
    // be made current again.
    platform::setCurrentPrinter(&printer());

    const QString path = out.path() + QStringLiteral("/Grands espaces - %1.pdf").arg(NomBoite(kind));
    QCOMPARE(m_questions->seen.size(), size_t(1));
    // With a file printer the completion message also gives the path of the written PDF after a
    // newline.
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("L 'impression de : Grands espaces est terminée !\n") + path);
    const QImage page = keepPdf(path, name);
    // keepPdf gives a null image when the page cannot be rendered, which the skip message puts
    // down to a missing pdftoppm.
    if (page.isNull())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QVERIFY(page.height() > page.width());
    // The cover's right and bottom edges.
    QVERIFY(redNear(page, cover.x(), cover.y() / 2, true));
    QVERIFY(redNear(page, cover.x() / 2, cover.y(), false));
}

AMBRELO_TEST_CLASS(tst_ImpressionBoitierDvd)
#include "tst_ImpressionBoitierDvd.moc"
