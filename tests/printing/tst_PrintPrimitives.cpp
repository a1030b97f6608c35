/*
 * Qt Test suite for the printing primitives: mosaic grid and tiling, outlines, filled boxes, spine
 * text, title size, picture turns and placement of saved pictures. Each test runs on a fresh
 * TestEnvironment, whose RecordingPrinter logs every operation and whose program folder holds the
 * files written here. Most checks follow one sequence: draw into a ScratchPicture, save it into
 * the FrmJaquette slot (SauverImage, or TexteTrancheEnImage and PivoterImage, which save too),
 * then PlacerImage it on the printer. The results are read from the recorded operations, the saved
 * slot's journal, or pixels rendered at 15 twips per pixel.
 */
#include "TestSupport.h"

#include "core/FontSets.h"
#include "widgets/Polices.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "printing/FrmJaquette.h"
#include "model/PrintLayout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <memory>

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;

// Each private slot is one Qt Test function; each `_data` slot feeds rows to the function of the
// same name.
class tst_PrintPrimitives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, and cleanup after it, so no
    // recorded operation, setting or file carries over from one row to the next.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void mosaicGrid_data();
    void mosaicGrid();
    void mosaicFromFile_data();
    void mosaicFromFile();
    void outlineOrderAndColour();
    void filledRectangle();
    void spineText_data();
    void spineText();
    void spineTextWithoutSizePlacesNothing();
    void titleSize_data();
    void titleSize();
    void turns_data();
    void turns();
    void twoPlacementsInARow();
    void contentSurvivesShrinkAndGrow();
    void gainedAreaShowsTexture();
    void photoResolution_data();
    void photoResolution();
    void primitivesPicture();

private:
    // Valid only between init and cleanup, while m_env holds an environment.
    RecordingPrinter &printer() { return m_env->printer(); }
    QString writeTexture(QSize pixels, const QString &name);
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// Writes a tan tile with a darker diagonal and border as a PNG in the program folder and returns
// its path; the result of save is not checked.
QString tst_PrintPrimitives::writeTexture(QSize pixels, const QString &name)
{
    QImage tile(pixels, QImage::Format_RGB32);
    tile.fill(QColor(200, 170, 120));
    QPainter p(&tile);
    p.setPen(QColor(120, 90, 50));
    // With a 1 x 1 size both calls reduce to the single pixel (0, 0).
    p.drawLine(0, 0, pixels.width() - 1, pixels.height() - 1);
    p.drawRect(0, 0, pixels.width() - 1, pixels.height() - 1);
    p.end();
    tile.setDotsPerMeterX(20000); // a claimed resolution that must play no part
    tile.setDotsPerMeterY(20000);
    const QString path = m_env->programFolder() + QLatin1Char('/') + name;
    tile.save(path, "PNG");
    return path;
}

void tst_PrintPrimitives::mosaicGrid_data()
{
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QSizeF>("tile");
    QTest::addColumn<double>("limit");
    QTest::addColumn<qlonglong>("columns");
    QTest::addColumn<qlonglong>("rows");
    QTest::addColumn<QRectF>("zone");
    // The expected counts are one more than the whole tiles that fit: 1000 / 100 = 10 gives 11
    // columns, 500 / 80 = 6.25 gives 7 rows. With a limit of 0 the zone is the whole target.
    QTest::newRow("100x80 over 1000x500") << QSizeF(1000, 500) << QSizeF(100, 80) << 0.0
                                          << 11LL << 7LL << QRectF(0, 0, 1000, 500);
    // With a limit, the zone's width is columns times the tile width (7 x 1000 = 7000), not the
    // limit. A limit falling exactly on a column edge (6000) still gives 7 columns.
    QTest::newRow("limit 6236, 1000 wide") << QSizeF(11906, 3000) << QSizeF(1000, 1000) << 6236.0
                                           << 7LL << 4LL << QRectF(0, 0, 7000, 3000);
    QTest::newRow("limit on a column edge") << QSizeF(11906, 3000) << QSizeF(1000, 1000) << 6000.0
                                            << 7LL << 4LL << QRectF(0, 0, 7000, 3000);
    QTest::newRow("one pixel over 5000: more than 256 rows") << QSizeF(5000, 5000) << QSizeF(15, 15) << 0.0
                                                             << 334LL << 334LL << QRectF(0, 0, 5000, 5000);
    QTest::newRow("tile larger than target") << QSizeF(300, 200) << QSizeF(1000, 1000) << 0.0
                                             << 1LL << 1LL << QRectF(0, 0, 300, 200);
    // A zero tile width yields no columns, no rows and an empty zone rather than a division by
    // zero.
    QTest::newRow("no tile size") << QSizeF(300, 200) << QSizeF(0, 10) << 0.0 << 0LL << 0LL << QRectF();
}

void tst_PrintPrimitives::mosaicGrid()
{
    QFETCH(QSizeF, target);
    QFETCH(QSizeF, tile);
    QFETCH(double, limit);
    QFETCH(qlonglong, columns);
    QFETCH(qlonglong, rows);
    QFETCH(QRectF, zone);
    const GrilleMosaique g = CalculerMosaique(target.width(), target.height(), tile, limit);
    QCOMPARE(g.colonnes, columns);
    QCOMPARE(g.lignes, rows);
    QCOMPARE(g.zone, zone);
}

void tst_PrintPrimitives::mosaicFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<QSizeF>("tileSize");
    // 15 twips per pixel: 20 x 16 pixels give 300 x 240.
    QTest::newRow("20x16 pixels: 300x240 twips") << "tile.png" << true << QSizeF(300, 240);
    QTest::newRow("one pixel") << "pixel.png" << true << QSizeF(15, 15);
    QTest::newRow("empty path") << "" << false << QSizeF();
    QTest::newRow("missing") << "missing.png" << false << QSizeF();
    QTest::newRow("not a picture") << "text.png" << false << QSizeF();
}

void tst_PrintPrimitives::mosaicFromFile()
{
    QFETCH(QString, file);
    QFETCH(bool, painted);
    QFETCH(QSizeF, tileSize);
    // All three files are written on every row, whichever one the row uses; text.png has a
    // picture's name but holds plain text.
    writeTexture(QSize(20, 16), QStringLiteral("tile.png"));
    writeTexture(QSize(1, 1), QStringLiteral("pixel.png"));
    QFile text(m_env->programFolder() + QStringLiteral("/text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // The empty row passes a null path, not the folder itself.
    const QString path = file.isEmpty() ? QString() : m_env->programFolder() + QLatin1Char('/') + file;

    // A limit of 0 tiles the whole page, so the single Tiles operation spans the page size.
    Mosaique(path, printer(), 0);
    QCOMPARE(printer().operations().size(), size_t(painted ? 1 : 0));
    if (painted) {
        const auto &op = printer().operations().front();
        QCOMPARE(op.kind, Kind::Tiles);
        QCOMPARE(op.tileSize, tileSize);
        QCOMPARE(op.rect, QRectF(0, 0, printer().pageWidth(), printer().pageHeight()));
    }

    // On a picture in pixel scale the tile is counted in pixels.
    ScratchPicture picture;
    picture.setSize(3000, 1500);
    picture.setPixelScale(true);
    // The same file is tiled again into a pixel-scale picture; its saved content must hold one
    // operation exactly when the printer got one, with the same tile size.
    Mosaique(path, picture, 0);
    const ImageSauvee content = picture.content();
    QCOMPARE(content->operations.size(), size_t(painted ? 1 : 0));
    if (painted)
        QCOMPARE(content->operations.front().tailleTuile, tileSize);
}

void tst_PrintPrimitives::outlineOrderAndColour()
{
    // The four sides are expected top, right, bottom, left, starting at the top-left corner, each
    // as a red Line operation.
    DessinerCadre(printer(), 0, 0, 100, 50);
    const auto &ops = printer().operations();
    QCOMPARE(ops.size(), size_t(4));
    const QLineF expected[] = {QLineF(0, 0, 100, 0), QLineF(100, 0, 100, 50), QLineF(100, 50, 0, 50),
                               QLineF(0, 50, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ops[i].kind, Kind::Line);
        QCOMPARE(ops[i].line, expected[i]);
        QCOMPARE(ops[i].colour, QColor(255, 0, 0));
    }

    ScratchPicture picture;
    picture.setSize(1500, 750);
    // Set to blue first to show that DessinerCadre leaves the picture's ForeColor red afterwards.
    picture.ForeColor = Qt::blue;
    DessinerCadre(picture, 0, 0, 100, 50);
    QCOMPARE(picture.ForeColor, QColor(255, 0, 0));
    // One device pixel wide on a 96 dpi rendering: the outline's inside stays white.
    picture.setSize(150, 75);
    picture.Cls();
    DessinerCadre(picture, 0, 0, 150, 75);
    const QImage img = picture.render();
    QCOMPARE(img.pixelColor(0, 2), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(1, 2), QColor(Qt::white));
}

void tst_PrintPrimitives::filledRectangle()
{
    // Colour comes first and the device last; the recorded rect keeps 300 and 400 as width and
    // height, not as a far corner.
    RemplirRectangle(QColor(10, 20, 30), 100, 200, 300, 400, printer());
    QCOMPARE(printer().operations().size(), size_t(1));
    QCOMPARE(printer().operations()[0].kind, Kind::Box);
    QCOMPARE(printer().operations()[0].rect, QRectF(100, 200, 300, 400));
    QCOMPARE(printer().operations()[0].colour, QColor(10, 20, 30));
}

void tst_PrintPrimitives::spineText_data()
{
    QTest::addColumn<double>("widthPerTextWidth");
    QTest::addColumn<QString>("drawn"); // "whole", "cut" (first letters and "…") or "none"
    // The ratio is the given width over the title's measured width: 0.04 leaves no room for one
    // letter, 1.5 leaves room for all 20.
    QTest::newRow("twice too wide: cut") << 0.5001 << "cut";
    QTest::newRow("exactly as wide: cut, the picture is 10 narrower") << 1.0 << "cut";
    QTest::newRow("room to spare: whole") << 1.5 << "whole";
    QTest::newRow("under one character: nothing") << 0.04 << "none";
}

void tst_PrintPrimitives::spineText()
{
    QFETCH(double, widthPerTextWidth);
    QFETCH(QString, drawn);
    const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    FrmJaquette jaq;
    ScratchPicture &pic = jaq.PicCentre;
    QColor colour;
    // Puts the title font on the picture before measuring, so tw is the width in that font.
    AppliquerPolice(pic.Font, colour, StyleTexte::Titre);
    const double tw = pic.TextWidth(text);
    const double width = tw * widthPerTextWidth;

    // The 111, 222 and 333 leave no trace in the checks below: the saved size and the text's cell
    // depend only on the height 600 and the width.
    jaq.TexteTrancheEnImage(pic, 111, 222, 600, width, 333, text);
    const ImageSauvee saved = jaq.imageSauvee();
    QVERIFY(saved);
    QCOMPARE(saved->taille, QSizeF(width - 10, 600));
    // Unlike TitreTrancheEnImage in titleSize, the picture's own journal is emptied once the slot
    // holds the drawing.
    QVERIFY2(pic.journal().empty(), "the picture is cleared after the save");
    if (drawn == QLatin1String("none")) {
        QVERIFY(saved->journal.empty());
        return;
    }
    QCOMPARE(saved->journal.size(), size_t(1));
    const EntreeJournal &e = saved->journal.front();
    if (drawn == QLatin1String("whole")) {
        QCOMPARE(e.texte, text);
    } else {
        // A cut text must end in the ellipsis U+2026 and keep at least one letter before it; the
        // next check makes those letters a prefix of the title.
        QVERIFY2(e.texte.endsWith(QChar(0x2026)) && e.texte.size() > 1, qPrintable(e.texte));
        QVERIFY(text.startsWith(e.texte.chopped(1)));
    }
    // Whole letters within 10 of either end of the width given, on which the
    // text is centred; vertically centred on the picture.
    const auto describe = [](const QRectF &r) {
        return QStringLiteral("%1..%2").arg(r.left()).arg(r.right());
    };
    QVERIFY2(e.cellule.left() >= 10, qPrintable(describe(e.cellule)));
    // 300 is half the picture's height of 600.
    QVERIFY(qAbs(e.cellule.center().y() - 300) <= 1.0);
    QVERIFY(qAbs(e.cellule.center().x() - width / 2) <= 1.0);
    QVERIFY2(e.cellule.right() <= width - 10, qPrintable(describe(e.cellule)));
}

void tst_PrintPrimitives::spineTextWithoutSizePlacesNothing()
{
    FrmJaquette jaq;
    // A height of 0, and later a negative width, save nothing, so neither PlacerImage call records
    // an operation.
    jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, 0, 4000, 0, QStringLiteral("Titre"));
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 100, 100, printer());
    jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, 500, -20, 0, QStringLiteral("Titre"));
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 100, 100, printer());
    QVERIFY(printer().operations().empty());
}

void tst_PrintPrimitives::titleSize_data()
{
    QTest::addColumn<QString>("taille");
    QTest::addColumn<double>("points");
    // A null string means the TailleTitre key is never written. In both rows the expected points
    // are the setting plus six.
    QTest::newRow("missing key: 3 gives 9 points") << QString() << 9.0;
    QTest::newRow("3") << "3" << 9.0;
    QTest::newRow("8") << "8" << 14.0;
}

void tst_PrintPrimitives::titleSize()
{
    QFETCH(QString, taille);
    QFETCH(double, points);
    // Only written when the row gives a value, so the first row reads a missing key.
    if (!taille.isNull())
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TailleTitre"), taille);
    // The test expects "255" to come back as a ForeColor of pure red.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QStringLiteral("255"));
    FrmJaquette jaq;
    jaq.picTemp.setSize(4000, 600);
    jaq.TitreTrancheEnImage(QStringLiteral("Nuits blanches"), jaq.picTemp);
    // TitreTrancheEnImage draws into picTemp and keeps its journal, unlike TexteTrancheEnImage.
    QCOMPARE(jaq.picTemp.journal().size(), size_t(1)); // not cleared
    QCOMPARE(jaq.picTemp.ForeColor, QColor(255, 0, 0));
    QVERIFY(!jaq.picTemp.Font.bold() && !jaq.picTemp.Font.italic());

    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 1000, 2000, printer());
    const auto &op = printer().operations().back();
    QCOMPARE(op.report.texts.size(), size_t(1));
    const auto &t = op.report.texts.front();
    QCOMPARE(t.text, QStringLiteral("Nuits blanches"));
    QCOMPARE(t.points, points);
    // The text's cell is centred on the picture placed at (1000, 2000).
    QVERIFY(qAbs(t.cell.center().x() - 3000) <= 1.0);
    QVERIFY(qAbs(t.cell.center().y() - 2300) <= 1.0);
}

void tst_PrintPrimitives::turns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("corner"); // where the source's red top-left corner lands
    QTest::addColumn<QPoint>("edge");   // a point of the source's green top edge
    QTest::addColumn<QPoint>("blank");
    // The source is 300 x 100 pixels with a 30 x 20 red block at its top-left over a 10-pixel
    // green band along its top. A counter-clockwise quarter turn sends the top-left to the
    // bottom-left, so red covers (10, 290) and the green band becomes the 10 leftmost columns.
    QTest::newRow("0: quarter turn counter-clockwise") << 0 << QSize(100, 300) << QPoint(10, 290) << QPoint(5, 150) << QPoint(60, 150);
    QTest::newRow("1: half turn") << 1 << QSize(300, 100) << QPoint(290, 90) << QPoint(150, 95) << QPoint(150, 40);
    QTest::newRow("2: quarter turn clockwise") << 2 << QSize(100, 300) << QPoint(90, 15) << QPoint(95, 150) << QPoint(40, 150);
    QTest::newRow("3: flipped top to bottom") << 3 << QSize(300, 100) << QPoint(15, 90) << QPoint(150, 95) << QPoint(150, 40);
    // Mirrored, the red block spans columns 270 to 299 of the top rows.
    QTest::newRow("4: mirrored left to right") << 4 << QSize(300, 100) << QPoint(285, 10) << QPoint(150, 5) << QPoint(150, 60);
}

void tst_PrintPrimitives::turns()
{
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, edge);
    QFETCH(QPoint, blank);
    FrmJaquette jaq;
    ScratchPicture &src = jaq.picTemp;
    // 300 x 15 by 100 x 15 twips is 300 x 100 pixels; in pixel scale the FillBox and DrawText
    // coordinates below are pixels.
    src.setSize(300 * 15, 100 * 15);
    src.setPixelScale(true);
    src.FillBox(QRectF(0, 0, 300, 10), QColor(0, 160, 0));
    // Drawn after the green band, so red covers the band's left end.
    src.FillBox(QRectF(0, 0, 30, 20), QColor(255, 0, 0));
    src.DrawText(QPointF(100, 40), QStringLiteral("R"));

    jaq.PivoterImage(mode, src);
    const QImage img = jaq.PhotoTemp.render();
    QCOMPARE(QSize(jaq.PhotoTemp.innerWidthPixels(), jaq.PhotoTemp.innerHeightPixels()), size);
    QCOMPARE(img.size(), size);
    QCOMPARE(img.pixelColor(corner), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(edge), QColor(0, 160, 0));
    QCOMPARE(img.pixelColor(blank), QColor(Qt::white));
    // The slot holds the turned picture; the text is logged with its turn.
    QCOMPARE(jaq.imageSauvee()->taille, QSizeF(size * 15));
    bool turnedText = false;
    // Each text entry overwrites turnedText, so the last text entry in the journal decides; it
    // must be "R" with the single turn "tour N" for the mode used.
    for (const EntreeJournal &e : jaq.PhotoTemp.journal())
        if (e.genre == EntreeJournal::Genre::Texte)
            turnedText = e.texte == QLatin1String("R") && e.tours == QStringList{QStringLiteral("tour %1").arg(mode)};
    QVERIFY(turnedText);
}

void tst_PrintPrimitives::twoPlacementsInARow()
{
    FrmJaquette jaq;
    jaq.picTemp.setSize(1500, 1500);
    jaq.picTemp.FillBox(QRectF(0, 0, 1500, 1500), Qt::red);
    // Saves picTemp, 1500 twips square, into the slot that PlacerImage then prints.
    jaq.SauverImage(jaq.picTemp);
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 0, 0, printer());
    jaq.PicCentre.setSize(3000, 750);
    jaq.PicCentre.FillBox(QRectF(0, 0, 3000, 750), Qt::blue);
    // PicCentre was drawn but not saved, so this placement prints the red 1500 x 1500 picture
    // again.
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 2000, 0, printer()); // nothing saved since
    jaq.SauverImage(jaq.PicCentre);
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 4000, 0, printer());
    // Picture A took the saved picture and its size.
    QCOMPARE(jaq.PhotoTemp.Width(), 3000.0);
    QCOMPARE(jaq.PhotoTemp.Height(), 750.0);

    const auto &ops = printer().operations();
    QCOMPARE(ops.size(), size_t(3));
    QCOMPARE(ops[0].rect, QRectF(0, 0, 1500, 1500));
    QCOMPARE(ops[1].rect, QRectF(2000, 0, 1500, 1500));
    QCOMPARE(ops[2].rect, QRectF(4000, 0, 3000, 750));
    // 3000 x 750 twips sent as 3000 / 15 by 750 / 15 = 200 x 50 pixels.
    QCOMPARE(ops[2].pixelSize, QSize(200, 50));
    // At 96 dpi one pixel is 15 twips: x = 150 falls in the second red square (2000 to 3500
    // twips), and (300, 25) in the blue one from 4000 twips, which starts at about pixel 267.
    const QImage page = printer().render(96);
    QCOMPARE(page.pixelColor(50, 50), QColor(Qt::red));
    QCOMPARE(page.pixelColor(150, 50), QColor(Qt::red));
    QCOMPARE(page.pixelColor(300, 25), QColor(Qt::blue));
}

void tst_PrintPrimitives::contentSurvivesShrinkAndGrow()
{
    ScratchPicture pic;
    pic.setBackColor(QColor(255, 255, 0));
    // 1500 twips is 100 pixels; the shrink below keeps 50 x 50 of them.
    pic.setSize(1500, 1500);
    pic.FillBox(QRectF(0, 0, 1500, 1500), Qt::red);
    pic.setSize(750, 750);
    QImage img = pic.render();
    QCOMPARE(img.size(), QSize(50, 50));
    QCOMPARE(img.pixelColor(49, 49), QColor(Qt::red));

    // Now 200 x 100 pixels: pixel 95 lies in what was drawn before the shrink and is still red; x
    // = 150 is beyond it and shows the back colour.
    pic.setSize(3000, 1500); // back over what was drawn, and beyond it
    img = pic.render();
    QCOMPARE(img.pixelColor(95, 95), QColor(Qt::red));
    QCOMPARE(img.pixelColor(150, 50), QColor(255, 255, 0));

    pic.Cls();
    QCOMPARE(pic.render().pixelColor(10, 10), QColor(255, 255, 0));
    // Saves the grown image rendered before Cls, not the cleared one.
    testsupport::saveOutputImage(img, QStringLiteral("print-scratch-grown"));
}

void tst_PrintPrimitives::gainedAreaShowsTexture()
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(QColor(0, 0, 200));
    tile.setPixelColor(0, 0, QColor(0, 200, 0));
    ScratchPicture pic;
    // The background pairs a white colour with a 2 x 2 tile whose top-left pixel is green and the
    // rest blue.
    pic.setBackground(FondImage{Qt::white, tile});
    pic.setSize(300, 300);
    pic.FillBox(QRectF(0, 0, 300, 300), Qt::red);
    // 300 twips is 20 pixels of red; growing to 600 adds 20 gained columns, which show the tile.
    pic.setSize(600, 300);
    const QImage img = pic.render();
    QCOMPARE(img.pixelColor(5, 5), QColor(Qt::red));
    // Tiled from the picture's corner: pixel (22, 0) is a tile's first pixel.
    QCOMPARE(img.pixelColor(22, 0), QColor(0, 200, 0));
    QCOMPARE(img.pixelColor(23, 0), QColor(0, 0, 200));
    // x = 24 and y = 2 are both even, so both land on the tile's green top-left pixel; x = 23 is
    // odd and lands on blue.
    QCOMPARE(img.pixelColor(24, 2), QColor(0, 200, 0));
}

void tst_PrintPrimitives::photoResolution_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<double>("printedCm");
    QTest::addColumn<QSize>("sent");
    // 4 cm at 600 dpi is 944.9 pixels.
    QTest::newRow("large source capped at 600 dpi") << QSize(2400, 2400) << 4.0 << QSize(945, 945);
    // 700 pixels over 4 cm is about 444 dpi, within the bounds, so they are sent as they are.
    QTest::newRow("source between 300 and 600 dpi kept") << QSize(700, 700) << 4.0 << QSize(700, 700);
    // 100 pixels over 4 cm is about 64 dpi.
    QTest::newRow("small source never scaled up") << QSize(100, 100) << 4.0 << QSize(100, 100);
}

void tst_PrintPrimitives::photoResolution()
{
    QFETCH(QSize, source);
    QFETCH(double, printedCm);
    QFETCH(QSize, sent);
    const QImage photo = QImage(testsupport::writeSamplePhoto(3, source));
    // The printed side in twips; the photo's rectangle below is the same side in pixels (side /
    // 15).
    const double side = printedCm * platform::twips::kPerCentimetre;
    FrmJaquette jaq;
    // Composed in pixel scale, as the photo composition does.
    jaq.picTemp.setSize(side + 300, side + 300);
    jaq.picTemp.setPixelScale(true);
    jaq.picTemp.PaintPhoto(photo, QRectF(10, 10, side / 15, side / 15));
    jaq.SauverImage(jaq.picTemp);
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 1000, 1000, printer());

    const auto &report = printer().operations().back().report;
    QCOMPARE(report.images.size(), size_t(1));
    const auto &img = report.images.front();
    QCOMPARE(img.pixels, sent);
    QCOMPARE(img.source, source);
    QVERIFY(qAbs(img.printed.width() - side) < 0.5);
    // Placed at 1000 with the photo 10 pixels, 10 x 15 = 150 twips, inside the picture: 1150.
    QVERIFY(qAbs(img.printed.left() - 1150) < 0.5);
    // Only sources that reach 300 dpi at the printed size have their sent resolution checked; the
    // 100-pixel row is skipped.
    if (source.width() * platform::twips::kPerInch / side >= 300)
        QVERIFY2(img.pixelsPerInch() >= 300 && img.pixelsPerInch() <= 601,
                 qPrintable(QString::number(img.pixelsPerInch())));
}

void tst_PrintPrimitives::primitivesPicture()
{
    // A 24 x 18 pixel texture, 360 x 270 twips by the scale checked in mosaicFromFile.
    const QString texture = writeTexture(QSize(24, 18), QStringLiteral("texture.png"));
    FrmJaquette jaq;
    RecordingPrinter &pr = printer();

    // Tiles limited in X, outlined.
    jaq.picTemp.setSize(6000, 2500);
    // A limit of 3000 on a 6000-twip-wide picture leaves the right part without tiles, ending on a
    // column edge as in mosaicGrid.
    Mosaique(texture, jaq.picTemp, 3000);
    DessinerCadre(jaq.picTemp, 0, 0, 6000, 2500);
    jaq.SauverImage(jaq.picTemp);
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 500, 500, pr);
    // An outline of the same size printed straight on the page shows whether the placed picture
    // lines up with it.
    DessinerCadre(pr, 500, 500, 6000, 2500);

    // Spine texts: too wide, as wide, under one character.
    const QString title = QStringLiteral("Nuits blanches au bord du lac");
    QColor colour;
    AppliquerPolice(jaq.PicCentre.Font, colour, StyleTexte::Titre);
    const double tw = jaq.PicCentre.TextWidth(title);
    double y = 3300;
    // The same ratios as the cut, cut and whole rows of spineText, rounded to whole twips.
    for (double f : {0.5, 1.0, 1.4}) {
        jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, 400, std::round(tw * f), 0, title);
        jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 500, y, pr);
        // The outline is 10 narrower than the width given and 400 high, matching the size
        // TexteTrancheEnImage gives the saved picture.
        DessinerCadre(pr, 500, y, std::round(tw * f) - 10, 400);
        y += 600;
    }

    // The five turns of one asymmetric picture.
    ScratchPicture &src = jaq.PicCentreBis;
    src.setSize(1800, 600);
    src.FillBox(QRectF(0, 0, 1800, 120), QColor(0, 160, 0));
    src.FillBox(QRectF(0, 0, 300, 300), QColor(255, 0, 0));
    src.Font = QFont(familleDisponible(QStringLiteral("verdana")), 10);
    src.DrawText(QPointF(400, 250), QStringLiteral("Ambrelo"));
    double x = 500;
    y += 200;
    jaq.SauverImage(src);
    // The untouched source is placed first at its own 1800 x 600, for comparison with the turns.
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, x, y, pr);
    DessinerCadre(pr, x, y, 1800, 600);
    x += 2100;
    for (int mode = 0; mode <= 4; ++mode) {
        // Each mode turns the same source into PhotoTemp and saves it, so every PlacerImage prints
        // that turn at PhotoTemp's size.
        jaq.PivoterImage(mode, src);
        jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, x, y, pr);
        DessinerCadre(pr, x, y, jaq.PhotoTemp.Width(), jaq.PhotoTemp.Height());
        x += jaq.PhotoTemp.Width() + 300;
        // Past 9500 twips across, the next turn starts a new row 2100 lower.
        if (x > 9500) {
            x = 500;
            y += 2100;
        }
    }
    const QImage page = pr.render(150);
    testsupport::saveOutputImage(page, QStringLiteral("print-primitives"));
    // Ending the recorded document must succeed and leave exactly one document.
    QCOMPARE(pr.endDocument().status, platform::PrintOutcome::Status::Done);
    QCOMPARE(pr.documents().size(), size_t(1));
}

AMBRELO_TEST_CLASS(tst_PrintPrimitives)
#include "tst_PrintPrimitives.moc"
