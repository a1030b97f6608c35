/*
 * Tests the CD label print: the FrmJaquette helpers that place a photo in a scratch picture, the
 * disc-shaped label with its mask, where the label lands on a landscape sheet for each place,
 * margin and user model, which album field the Index setting picks, the background, and PDF
 * output, including a disk that fills while writing. init builds a fresh environment, French
 * texts, the label cover kind, a question recorder and an album title before every row; cleanup
 * releases the recorder before the environment. Local helpers write one-colour photos, filter
 * recorded printer operations by kind, turn journal rectangles into pixels and compare colours
 * loosely, so checks survive small rendering differences.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/FileWriter.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "platform/SystemPrinter.h"
#include "printing/CadreImpression.h"
#include "printing/FrmJaquette.h"
#include "printing/ImpressionEtiquette.h"
#include "printing/LancerImpression.h"
#include "model/PrintLayout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;

namespace {
// Settings section of the CD label box, where the model choice is read and the default model name
// is written.
const QString kBoite = QStringLiteral("NomBoiteEtiquette CD");
// Blue and green are far apart on every channel, so proche can tell photo from background.
const QColor kBleu(20, 40, 200);
const QColor kVert(40, 180, 60);

// A photo of one colour, w x h pixels, written into dir.
QString photoUnie(const QTemporaryDir &dir, QSize size, const QColor &colour, const QString &name)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The file lives inside the given temporary folder and goes away with it.
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

const ContenuImage &contentOfEtiquette(const RecordingPrinter::Operation &op)
{
    // Assumes the operation's drawing is a ContenuImage, which callers only rely on for picture
    // operations.
    return *static_cast<const ContenuImage *>(op.drawing.get());
}

std::vector<RecordingPrinter::Operation> ofKindEtiquette(const std::vector<RecordingPrinter::Operation> &ops, Kind kind)
{
    // Keeps recording order, so index 0 is the first picture or line drawn.
    std::vector<RecordingPrinter::Operation> out;
    for (const auto &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The first photo entry of a log, in pixels of 15 twips.
QRectF photoPixels(const std::vector<EntreeJournal> &journal)
{
    for (const EntreeJournal &e : journal)
        if (e.genre == EntreeJournal::Genre::Photo) {
            const QRectF &r = e.cellule;
            // For example a cell of (1500, 0, 3000, 3000) twips becomes (100, 0, 200, 200) pixels;
            // the first photo entry wins and an empty rectangle means none.
            return QRectF(r.x() / 15, r.y() / 15, r.width() / 15, r.height() / 15);
        }
    return {};
}

bool proche(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 29, so (20, 40, 200) and (40, 60, 220) count as the same
    // colour.
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 && qAbs(a.blue() - b.blue()) < 30;
}

// Red-dominant pixels, used to find the label outline in the rendered PDF page.
bool rouge(const QColor &c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; }
} // namespace

class tst_ImpressionEtiquette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        DefinirJaquetteCourante(JaquetteEtiquette);
        m_questions = std::make_unique<testsupport::QuestionRecorder>();
        FicheAlbum[0] = QStringLiteral("Étés indiens");
    }
    void cleanup()
    {
        m_questions.reset();
        m_env.reset();
    }

    void composition_data();
    void composition();
    void labelPicture();
    void geometry_data();
    void geometry();
    void userModel();
    void photoField_data();
    void photoField();
    void stretchedLabelIsPlain();
    void pdf();
    void pdfOnAFullDisk();

private:
    RecordingPrinter &printer() { return m_env->printer(); }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
};

// A 400 × 200 pixel picture with a 100 × 100 photo. H G at zoom 1 fills the height and sits at
// (400 − 200) / 2 = 100; at zoom 0.95 the side is 200 × 0.95 × 0.95 = 180.5, with offsets 9.75 and
// 109.75 becoming 10 and 110.
void tst_ImpressionEtiquette::composition_data()
{
    QTest::addColumn<QString>("operation"); // "photo" or "bandeau"
    QTest::addColumn<QSize>("picture");     // pixels
    QTest::addColumn<QString>("vertical");  // photo: vertical code; bandeau: code
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("left");
    QTest::addColumn<QRectF>("expected");

    const QSize p(400, 200);
    QTest::newRow("H G zoom 1") << "photo" << p << "H" << "G" << 1.0 << false << 0 << 0.0 << QRectF(100, 0, 200, 200);
    QTest::newRow("H G zoom 0.95, zoom twice, halves to even")
        << "photo" << p << "H" << "G" << 0.95 << false << 0 << 0.0 << QRectF(110, 10, 180.5, 180.5);
    QTest::newRow("B D: lower right quarter") << "photo" << p << "B" << "D" << 1.0 << false << 0 << 0.0
                                              << QRectF(250, 100, 100, 100);
    QTest::newRow("stretch with D: the left half")
        << "photo" << p << "H" << "D" << 1.0 << true << 0 << 0.0 << QRectF(0, 0, 200, 200);
    // Band = 200 \ 4 = 50: DW = DH = 100 / 1.6 = 62.5; X = 337.5 \ 2 (338 \ 2);
    // Y = 42 + (150 - 62.5) \ 4 for photo 1, 11 + 50 + (205 - 62.5) \ 2 for photo 2.
    QTest::newRow("band BS photo 1") << "bandeau" << p << "BS" << "" << 1.0 << false << 1 << 0.0
                                     << QRectF(169, 64, 62.5, 62.5);
    QTest::newRow("band BS photo 2") << "bandeau" << p << "BS" << "" << 1.0 << false << 2 << 0.0
                                     << QRectF(169, 132, 62.5, 62.5);
    // FW = (400 - 40) \ 2 = 180, the photo 171 square; photo 2 at FW + 1.5 x left.
    QTest::newRow("band H photo 2") << "bandeau" << p << "H" << "" << 1.0 << false << 2 << 20.0
                                    << QRectF(210, 14, 171, 171);
    QTest::newRow("band H photo 1") << "bandeau" << p << "H" << "" << 1.0 << false << 1 << 20.0
                                    << QRectF(4, 14, 171, 171);
}

void tst_ImpressionEtiquette::composition()
{
    QFETCH(QString, operation);
    QFETCH(QSize, picture);
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QFETCH(double, zoom);
    QFETCH(bool, stretch);
    QFETCH(int, index);
    QFETCH(double, left);
    QFETCH(QRectF, expected);

    QTemporaryDir dir;
    const QString photo = photoUnie(dir, QSize(100, 100), kBleu, QStringLiteral("carre.png"));
    FrmJaquette &jaq = frmJaquette();
    ScratchPicture &pic = jaq.PicCentre;
    pic.Cls();
    pic.setBackColor(kVert);
    // Something drawn before stays under the photo.
    pic.setPixelScale(true);
    pic.setSize(picture.width() * 15.0, picture.height() * 15.0);
    pic.FillBox(QRectF(0, 0, 10, 10), Qt::black);
    // Both composition calls take the height before the width.
    if (operation == QLatin1String("photo"))
        jaq.ComposerPhoto(pic, picture.height() * 15.0, picture.width() * 15.0, photo, jaq.PhotoTemp, left, 0,
                          vertical, horizontal, zoom, stretch);
    else
        jaq.ComposerPhotoBandeau(pic, picture.height() * 15.0, picture.width() * 15.0, photo, jaq.PhotoTemp,
                                 left, 0, index, vertical);
    QCOMPARE(pic.ScaleWidth(), double(picture.width()));
    const QRectF got = photoPixels(pic.journal());
    QVERIFY2(qAbs(got.x() - expected.x()) < 1e-6 && qAbs(got.y() - expected.y()) < 1e-6
                 && qAbs(got.width() - expected.width()) < 1e-6 && qAbs(got.height() - expected.height()) < 1e-6,
             qPrintable(QStringLiteral("(%1, %2, %3, %4)").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    // The saved picture holds the earlier drawing and the photo; the holder the photo.
    QVERIFY(jaq.imageSauvee());
    // Two operations: the black square drawn first and the photo.
    QCOMPARE(jaq.imageSauvee()->operations.size(), size_t(2));
    // The holder keeps the 100-pixel source photo, not the composed picture.
    QCOMPARE(jaq.PhotoTemp.innerWidthPixels(), 100);

    // A photo that cannot be read leaves the picture as it was.
    jaq.ComposerPhoto(pic, picture.height() * 15.0, picture.width() * 15.0, dir.filePath(QStringLiteral("nope.png")),
                      jaq.PhotoTemp, left, 0, vertical, horizontal, zoom, stretch);
    QCOMPARE(jaq.imageSauvee()->operations.size(), size_t(2));
}

// Composes the round label three ways and checks pixels of each render: fitted, stretched, and
// with no photo.
void tst_ImpressionEtiquette::labelPicture()
{
    QTemporaryDir dir;
    // A landscape photo: fitted, it leaves the top and bottom of the disc to the background.
    const QString photo = photoUnie(dir, QSize(300, 150), kBleu, QStringLiteral("paysage.png"));
    FrmJaquette &jaq = frmJaquette();
    ScratchPicture &label = jaq.PicTempDroit;
    // The square label side, used as both height and width.
    const double D = *LongueurEnTwips(QStringLiteral("11,60"));

    // Each composition clears the label and sets twips scale and a green background first, so the
    // renders do not build on one another.
    auto compose = [&](const QString &path, const QString &etirer) {
        platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Etirer"), etirer);
        label.Cls();
        label.setPixelScale(false);
        label.setBackColor(kVert);
        jaq.ComposerPhotoEtiquette(label, D, D, path, jaq.PhotoTemp, 0, 25, 0.95);
        return label.render(96);
    };

    const QImage fitted = compose(photo, QStringLiteral("0"));
    const int w = fitted.width(), h = fitted.height();
    QCOMPARE(w, label.innerWidthPixels());
    // Outside the disc and in the centre hole: white.
    QVERIFY(proche(fitted.pixelColor(3, 3), Qt::white));
    QVERIFY(proche(fitted.pixelColor(w - 4, h - 4), Qt::white));
    QVERIFY(proche(fitted.pixelColor(w / 2, h / 2), Qt::white));
    // On the ring: the photo where it covers, the background above it.
    QVERIFY(proche(fitted.pixelColor(w / 2, int(h * 0.35)), kBleu));
    QVERIFY(proche(fitted.pixelColor(w / 4, h / 2), kBleu));
    QVERIFY(proche(fitted.pixelColor(w / 2, int(h * 0.1)), kVert));
    // The hole is 67 / 489 of the side: just outside it, the ring.
    QVERIFY(proche(fitted.pixelColor(int(w / 2 + w * 40 / 489.0), h / 2), kBleu));
    QVERIFY(proche(fitted.pixelColor(int(w / 2 + w * 30 / 489.0), h / 2), Qt::white));
    // The holder keeps the finished label.
    QCOMPARE(jaq.PhotoTemp.Width(), label.Width());

    // Any Etirer but 0 stretches: the photo fills the ring, distorted.
    const QImage stretched = compose(photo, QStringLiteral("1"));
    QVERIFY(proche(stretched.pixelColor(w / 2, int(h * 0.1)), kBleu));
    QVERIFY(proche(stretched.pixelColor(3, 3), Qt::white));
    QVERIFY(proche(stretched.pixelColor(w / 2, h / 2), Qt::white));

    // No photo: the ring shows the background, the mask is still applied.
    const QImage missing = compose(QString(), QStringLiteral("0"));
    QVERIFY(proche(missing.pixelColor(w / 2, int(h * 0.35)), kVert));
    QVERIFY(proche(missing.pixelColor(3, 3), Qt::white));
    QVERIFY(proche(missing.pixelColor(w / 2, h / 2), Qt::white));

    // Puts the three renders side by side, 10 pixels apart, in one image for visual review.
    QImage sheet(w * 3 + 20, h, QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter p(&sheet);
    p.drawImage(0, 0, fitted);
    p.drawImage(w + 10, 0, stretched);
    p.drawImage(2 * w + 20, 0, missing);
    p.end();
    testsupport::saveOutputImage(sheet, QStringLiteral("print-label-picture.png"));
}

// Each row gives the Position and both margins, and the label's expected top left corner in twips.
// On this landscape sheet MargeTop shifts x and MargeLeft shifts y, 113.39 twips for "+2".
void tst_ImpressionEtiquette::geometry_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("margeTop");
    QTest::addColumn<QString>("margeLeft");
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("first place") << "0" << "+0" << "+0" << QPointF(1220.55, 2521.68);
    QTest::newRow("second place") << "1" << "+0" << "+0" << QPointF(9157.55, 2521.68);
    QTest::newRow("MargeTop +2 moves it right") << "0" << "+2" << "+0" << QPointF(1220.55 + 113.39, 2521.68);
    QTest::newRow("MargeLeft +2 moves it up") << "0" << "+0" << "+2" << QPointF(1220.55, 2521.68 - 113.39);
    QTest::newRow("position 2 reads as the first place") << "2" << "+0" << "+0" << QPointF(1220.55, 2521.68);
}

// The label prints alone on a landscape page: one picture D square at the corner, four red outline
// lines, no filled boxes, and the completion message.
void tst_ImpressionEtiquette::geometry()
{
    QFETCH(QString, position);
    QFETCH(QString, margeTop);
    QFETCH(QString, margeLeft);
    QFETCH(QPointF, corner);
    platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Position"), position);
    platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeTop"), margeTop);
    platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeLeft"), margeLeft);

    LancerImpression();
    QCOMPARE(printer().documents().size(), size_t(1));
    const auto &doc = printer().documents().back();
    QCOMPARE(doc.orientation, 2);
    QCOMPARE(doc.quality, -4);
    QCOMPARE(doc.name, QStringLiteral("Étés indiens - Etiquette CD"));
    // After printing with no model chosen, the box's "01-Modele" setting holds "Etiquette
    // Standard".
    QCOMPARE(platform::GetSetting(kBoite, QStringLiteral("01-Modele"), QString()), QStringLiteral("Etiquette Standard"));
    // Nothing filled on the page: the label picture and its outline only.
    QVERIFY(ofKindEtiquette(doc.operations, Kind::Box).empty());
    const auto pictures = ofKindEtiquette(doc.operations, Kind::Picture);
    const auto lines = ofKindEtiquette(doc.operations, Kind::Line);
    QCOMPARE(pictures.size(), size_t(1));
    QCOMPARE(lines.size(), size_t(4));
    const double D = 6576.37;
    auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    const QRectF r = pictures[0].rect;
    QVERIFY2(near(r.x(), corner.x()) && near(r.y(), corner.y()),
             qPrintable(QStringLiteral("%1, %2").arg(r.x(), 0, 'f', 2).arg(r.y(), 0, 'f', 2)));
    QVERIFY(near(r.width(), D) && near(r.height(), D));
    QVERIFY(near(lines[0].line.x1(), corner.x()) && near(lines[0].line.y1(), corner.y()));
    QVERIFY(near(lines[0].line.length(), D) && near(lines[1].line.length(), D));
    QCOMPARE(lines[0].colour, QColor(255, 0, 0));
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QVERIFY(m_questions->seen.front().text.contains(QStringLiteral("terminée")));
}

// A user model is read through the installed reader: "03-Modele" asks for model 3 with type 4, and
// its four distances fix the corner of each place.
void tst_ImpressionEtiquette::userModel()
{
    int asked = -1, askedType = -1;
    DefinirLecteurModeles([&](int num, int numType) -> std::optional<LigneModele> {
        asked = num;
        askedType = numType;
        LigneModele l;
        l.nom = QStringLiteral("Planche maison");
        l.x1 = QStringLiteral("03,00");
        l.y1 = QStringLiteral("01,00");
        l.X2 = QStringLiteral("06,00");
        l.Y2 = QStringLiteral("17,00");
        return l;
    });
    platform::SaveSetting(kBoite, QStringLiteral("Modele"), QStringLiteral("03-Modele"));
    // NModele plays no part in the label's key.
    platform::SaveSetting(kBoite, QStringLiteral("NModele"), QStringLiteral("5"));

    auto corner = [&](const QString &position) {
        platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Position"), position);
        LancerImpression();
        return ofKindEtiquette(printer().documents().back().operations, Kind::Picture).at(0).rect.topLeft();
    };
    const double D = 6576.37, H = 11906;
    // Turns millimetres into page twips with the 30-twip offset every position here carries;
    // "17,00" is read as 170 mm, so the second place's x is 170 × TwipsParMm + 30.
    auto t = [](double mm) { return mm * TwipsParMm + 30; };
    // Second place: the bottom distance is column X2, the left column Y2.
    const QPointF second = corner(QStringLiteral("1"));
    QCOMPARE(asked, 3);
    QCOMPARE(askedType, 4);
    QVERIFY(qAbs(second.x() - t(170)) < 0.01);
    // The bottom distance is measured up from H, so the top is H minus that distance minus the
    // label side.
    QVERIFY(qAbs(second.y() - (H - t(60) - D)) < 0.01);
    // First place: bottom distance x1, left y1.
    const QPointF first = corner(QStringLiteral("0"));
    QVERIFY(qAbs(first.x() - t(10)) < 0.01);
    QVERIFY(qAbs(first.y() - (H - t(30) - D)) < 0.01);
}

// Index 0 to 3 picks fields 9 to 12 and 4 to 8 picks fields 15 to 19; 9 and text both fall back to
// field 9.
void tst_ImpressionEtiquette::photoField_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("field");
    QTest::newRow("0") << "0" << 9;
    QTest::newRow("3") << "3" << 12;
    QTest::newRow("4") << "4" << 15;
    QTest::newRow("8: the ninth photo") << "8" << 19;
    QTest::newRow("9 reads as 0") << "9" << 9;
    QTest::newRow("text reads as 0") << "x" << 9;
}

void tst_ImpressionEtiquette::photoField()
{
    QFETCH(QString, index);
    QFETCH(int, field);
    QTemporaryDir dir;
    // Each field's photo is 40 + f pixels wide, so the logged photo size names the field: field 12
    // gives "52x20 px".
    for (int f : {9, 10, 11, 12, 15, 16, 17, 18, 19})
        FicheAlbum[f] = photoUnie(dir, QSize(40 + f, 20), kBleu, QStringLiteral("p%1.png").arg(f));
    platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Index"), index);
    LancerImpression();
    const auto pictures = ofKindEtiquette(printer().documents().back().operations, Kind::Picture);
    QCOMPARE(pictures.size(), size_t(1));
    QVERIFY2(pictures[0].log.join(QLatin1Char('\n')).contains(QStringLiteral("photo %1x20 px").arg(40 + field)),
             qPrintable(pictures[0].log.join(QLatin1Char('\n'))));
}

// In texture mode, a label that is not stretched tiles the texture once; a stretched one gets no
// tiles and a plain background from FColor, 0xA0C0E0 read as red 0xE0, green 0xC0, blue 0xA0.
// Neither fills anything on the page.
void tst_ImpressionEtiquette::stretchedLabelIsPlain()
{
    QTemporaryDir dir;
    const QString texture = photoUnie(dir, QSize(8, 8), kVert, QStringLiteral("texture.png"));
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture);
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xA0C0E0));

    auto tiles = [](const ContenuImage &c) {
        // The label's own operations lie in the picture the composition loaded.
        int n = 0;
        // Recurses into nested contents, since the tiles lie in the picture the composition
        // loaded, not at the top.
        std::function<void(const ContenuImage &)> walk = [&](const ContenuImage &x) {
            for (const auto &op : x.operations) {
                if (op.genre == ContenuImage::Operation::Genre::Tuiles)
                    ++n;
                if (op.contenu)
                    walk(*op.contenu);
            }
        };
        walk(c);
        return n;
    };

    platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Etirer"), QStringLiteral("0"));
    LancerImpression();
    const auto textured = ofKindEtiquette(printer().documents().back().operations, Kind::Picture).at(0);
    QCOMPARE(tiles(contentOfEtiquette(textured)), 1);
    // No fill on the page in texture mode either.
    QVERIFY(ofKindEtiquette(printer().documents().back().operations, Kind::Box).empty());

    platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Etirer"), QStringLiteral("-1"));
    LancerImpression();
    const auto plain = ofKindEtiquette(printer().documents().back().operations, Kind::Picture).at(0);
    QCOMPARE(tiles(contentOfEtiquette(plain)), 0);
    QCOMPARE(contentOfEtiquette(plain).fond.couleur, QColor(0xE0, 0xC0, 0xA0));
    QVERIFY(ofKindEtiquette(printer().documents().back().operations, Kind::Box).empty());
}

// Prints the label in the second place to a real PDF, keeps a copy in the output folder, renders
// it at 100 dpi with pdftoppm and checks the outline and the mask.
void tst_ImpressionEtiquette::pdf()
{
    QTemporaryDir out;
    FicheAlbum[9] = testsupport::writeSamplePhoto(3, QSize(640, 480));
    platform::SaveSetting(QStringLiteral("Etiquette"), QStringLiteral("Position"), QStringLiteral("1"));
    platform::SystemPrinter pdf(out.path());
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    LancerImpression();
    // The PDF printer is a local, so the recording printer must be current again before the test
    // ends.
    platform::setCurrentPrinter(&printer());

    const QString path = out.path() + QStringLiteral("/Étés indiens - Etiquette CD.pdf");
    QVERIFY(QFile::exists(path));
    const QString copy = testsupport::outputFolder() + QStringLiteral("/print-label.pdf");
    QFile::remove(copy);
    QVERIFY(QFile::copy(path, copy));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), copy,
                                testsupport::outputFolder() + QStringLiteral("/print-label")}),
             0);
    const QImage page(testsupport::outputFolder() + QStringLiteral("/print-label.png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height()); // landscape A4
    // The square's left edge at 9157.55 twips (636 px at 100 dpi), its top at
    // 2521.68 twips (175 px): red somewhere within a pixel or two.
    auto redNear = [&](int cx, int cy, bool vertical) {
        // Scans three pixels either side of the expected edge, across it.
        for (int d = -3; d <= 3; ++d)
            if (rouge(page.pixelColor(vertical ? cx + d : cx, vertical ? cy : cy + d)))
                return true;
        return false;
    };
    QVERIFY(redNear(636, 400, true));
    QVERIFY(redNear(800, 175, false));
    // Outside the disc in the square's corner: white; the centre hole: white.
    QVERIFY(proche(page.pixelColor(642, 181), Qt::white));
    // The side of 6576.37 twips is about 457 pixels at 100 dpi, so 228 pixels in from the corner
    // is the centre hole.
    QVERIFY(proche(page.pixelColor(636 + 228, 175 + 228), Qt::white));
}

// The documents folder fills up while the PDF is written: the print says it
// failed, naming the file and the cause, never that it is finished, and
// leaves no PDF.
void tst_ImpressionEtiquette::pdfOnAFullDisk()
{
    QTemporaryDir out;
    platform::SystemPrinter pdf(out.path());
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    {
        // The write failure lasts only for this block, so restoring the printer and checking the
        // folder run without it.
        platform::ScopedWriteFailure full(0);
        LancerImpression();
    }
    platform::setCurrentPrinter(&printer());

    QCOMPARE(m_questions->seen.size(), size_t(1));
    const QString message = m_questions->seen.front().text;
    QVERIFY2(!message.contains(QStringLiteral("terminée")), qPrintable(message));
    QCOMPARE(message, QStringLiteral("L 'impression de : Étés indiens n'a pas pu se faire.\n"
                                     "Le fichier %1/Étés indiens - Etiquette CD.pdf n'a pas pu être enregistré : "
                                     "le disque est plein.").arg(out.path()));
    // Hidden entries are listed too, so not even a partly written file may remain.
    QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

AMBRELO_TEST_CLASS(tst_ImpressionEtiquette)
#include "tst_ImpressionEtiquette.moc"
