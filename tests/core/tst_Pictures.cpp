/*
 * Checks the program's picture lookups: ImageRessource and PixmapRessource by name, with or
 * without an asked size, and ImagesAnimation for lists of frames. One shared table of every name
 * with its natural size drives the size tests, the pixel-equality tests and the contact sheet.
 * aDuDessin rejects pictures that came out fully transparent. Further cases cover names in any
 * case, warnings for unknown names, the disc mask's hole, the grey forms of button pictures and
 * animation frames, and one test writes a sheet out for a person to look at.
 */
#include "TestSupport.h"

#include "core/Pictures.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTest>

class tst_Pictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void naturalSizes_data();
    void naturalSizes();
    void bothKindsGiveTheSamePixels_data() { naturalSizes_data(); }
    void bothKindsGiveTheSamePixels();
    void sizeAsked_data();
    void sizeAsked();
    void namesIgnoreCase();
    void unknownNameGivesNothing();
    void discMaskHasCentreHole();
    void disabledFormsDiffer_data();
    void disabledFormsDiffer();
    void animations_data();
    void animations();
    void framesDiffer();
    void contactSheet();
};

namespace picturetests {
// Every name the program asks for, with its natural size.
const QList<QPair<const char *, QSize>> &toutes()
{
    // A function-local static, built on the first call and returned by reference, so every data
    // function and contactSheet read one list; each name also serves as its QTest row tag.
    static const QList<QPair<const char *, QSize>> liste = {
        {"programme", {32, 32}},      {"PicPlus", {949, 43}},       {"information", {36, 36}},
        {"question", {36, 36}},       {"ImgDvd", {16, 16}},         {"ImgCd", {16, 16}},
        {"ImgSlim", {16, 16}},        {"ImgEtiq", {16, 16}},        {"ImgLivret", {16, 16}},
        {"imgOrder", {16, 16}},       {"ImgScan", {16, 16}},        {"ImgFormatImp", {16, 16}},
        {"imgConfig", {16, 16}},      {"ImgHelp", {16, 16}},        {"ImgAuteur", {16, 16}},
        {"imgImages", {32, 32}},      {"imgBack", {160, 160}},      {"imgFind", {32, 32}},
        {"ImgOutils", {32, 32}},      {"ImgOptions", {32, 32}},     {"FondCentre", {157, 53}},
        {"titre", {949, 43}},         {"Cercle", {489, 490}},       {"logo", {32, 32}},
        {"logoDvd", {64, 64}},        {"Treeview", {400, 700}},     {"palette", {32, 32}},
        {"paletteCoche", {16, 16}},   {"pinceau", {32, 32}},        {"basOptions", {801, 73}},
        {"scanner", {32, 32}},        {"ouvrir", {32, 32}},         {"enregistrer", {32, 32}},
        {"tournerGauche", {32, 32}},  {"tournerDroite", {32, 32}},  {"miroirGaucheDroite", {32, 32}},
        {"miroirHautBas", {32, 32}},  {"attente", {150, 126}},      {"aide", {32, 32}},
        {"internet", {32, 32}},       {"memoriser", {16, 16}},      {"oublier", {16, 16}},
        {"precedent", {24, 24}},      {"suivant", {24, 24}},        {"precedentGrise", {24, 24}},
        {"suivantGrise", {24, 24}},   {"plus", {24, 24}},           {"croix", {24, 24}},
        {"crayon", {24, 24}},         {"plusGrise", {24, 24}},      {"croixGrise", {24, 24}},
        {"crayonGrise", {24, 24}},    {"disque", {256, 256}},       {"coche", {16, 16}},
        {"analyse", {16, 16}},        {"cddb", {85, 25}},           {"ok", {16, 16}},
        {"degradeTitre", {1, 31}},    {"ouvrirFiche", {16, 16}},    {"corbeille", {16, 16}},
        {"decalageVertical", {40, 40}}, {"decalageHorizontal", {40, 40}},
    };
    return liste;
}

// Whether the picture has a pixel that is not fully transparent: a drawing
// that lost its strokes comes out empty.
bool aDuDessin(const QImage &image)
{
    // Converting first makes qAlpha meaningful whatever format the picture came in; an image
    // without an alpha channel converts to fully opaque pixels and so always counts as drawn.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0)
                return true;
    // Also the answer for a null image, whose zero width and height skip both loops.
    return false;
}
} // namespace picturetests

void tst_Pictures::naturalSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const auto &[name, size] : picturetests::toutes())
        QTest::newRow(name) << QString::fromLatin1(name) << size;
}

void tst_Pictures::naturalSizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Both kinds are asked for by the same name and must match the table's size; the image must
    // also hold at least one visible pixel.
    const QImage image = ImageRessource(name);
    QCOMPARE(image.size(), size);
    QVERIFY2(picturetests::aDuDessin(image), "nothing drawn");
    QCOMPARE(PixmapRessource(name).size(), size);
}

void tst_Pictures::bothKindsGiveTheSamePixels()
{
    // A picture drawn on one kind of surface and asked for as the other is
    // converted, never drawn again differently.
    QFETCH(QString, name);
    // Both sides are brought to ARGB32, so a difference in pixel format alone cannot make them
    // unequal and only the pixels are compared.
    const QImage image = ImageRessource(name).convertToFormat(QImage::Format_ARGB32);
    const QImage fromPixmap = PixmapRessource(name).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fromPixmap, image);
}

void tst_Pictures::sizeAsked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("size");
    // Drawn to scale: the side asked (the width of a size).
    QTest::newRow("programme at 16") << "programme" << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("programme at 24") << "programme" << QSize(24, 24) << QSize(24, 24);
    QTest::newRow("scanner at 48") << "scanner" << QSize(48, 48) << QSize(48, 48);
    // Only the width counts for pictures drawn to scale: asking for 20 x 30 gives a 20 x 20 arrow.
    QTest::newRow("arrow takes the width") << "suivant" << QSize(20, 30) << QSize(20, 20);
    QTest::newRow("margin picture at 16") << "decalageVertical" << QSize(16, 16) << QSize(16, 16);
    // Any size.
    QTest::newRow("band") << "bandeau" << QSize(300, 27) << QSize(300, 27);
    // A zero size for a stretchable picture still yields a 1 x 1 picture rather than a null one.
    QTest::newRow("empty band") << "bandeau" << QSize(0, 0) << QSize(1, 1);
    QTest::newRow("CDDB logo") << "cddb" << QSize(120, 40) << QSize(120, 40);
    // Fixed: the size asked is ignored.
    QTest::newRow("tick stays 16") << "coche" << QSize(64, 64) << QSize(16, 16);
    // A fixed picture keeps its natural 949 x 43 even when both sides asked for are smaller.
    QTest::newRow("page band stays") << "titre" << QSize(100, 10) << QSize(949, 43);
    // An invalid QSize means no size was asked, so the natural size from the table comes back.
    QTest::newRow("no size: natural") << "scanner" << QSize() << QSize(32, 32);
}

void tst_Pictures::sizeAsked()
{
    QFETCH(QString, name);
    QFETCH(QSize, asked);
    QFETCH(QSize, size);
    // Each row is checked for both kinds, so the pixmap and image lookups must follow the same
    // sizing rule.
    QCOMPARE(PixmapRessource(name, asked).size(), size);
    QCOMPARE(ImageRessource(name, asked).size(), size);
}

void tst_Pictures::namesIgnoreCase()
{
    const QImage reference = ImageRessource(QStringLiteral("titre"));
    QCOMPARE(ImageRessource(QStringLiteral("Titre")), reference);
    QCOMPARE(ImageRessource(QStringLiteral("TITRE")), reference);
    QCOMPARE(PixmapRessource(QStringLiteral("imgdvd")).toImage(), PixmapRessource(QStringLiteral("ImgDvd")).toImage());
    // Animations are compared by frame count only, because their frames are pixmaps held in a
    // vector.
    QCOMPARE(ImagesAnimation(QStringLiteral("imlogo")).size(), ImagesAnimation(QStringLiteral("ImLogo")).size());
}

void tst_Pictures::unknownNameGivesNothing()
{
    // Each ignoreMessage matches one warning, so one is registered before each lookup; the pattern
    // requires the unknown name to appear in the message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture named.*inconnue")));
    QVERIFY(ImageRessource(QStringLiteral("inconnue")).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture named.*inconnue")));
    // Here the pixmap lookup is given a plain int size, and an unknown name still gives a null
    // pixmap.
    QVERIFY(PixmapRessource(QStringLiteral("inconnue"), 16).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no animation named.*inconnue")));
    QVERIFY(ImagesAnimation(QStringLiteral("inconnue")).isEmpty());
    // A control without a second picture asks for none: nothing to report.
    QVERIFY(PixmapRessource(QString()).isNull());
}

void tst_Pictures::discMaskHasCentreHole()
{
    const QImage cercle = ImageRessource(QStringLiteral("Cercle"));
    const int y = 245; // the middle line
    auto white = [&](int x) { return cercle.pixelColor(x, y) == QColor(Qt::white); };
    auto black = [&](int x) { return cercle.pixelColor(x, y) == QColor(Qt::black); };
    // Either the left end of the middle row or the top-left corner must be white, so the area
    // outside the disc is checked at one of the two.
    QVERIFY(white(0) || cercle.pixelColor(0, 0) == QColor(Qt::white));
    // Along row 245 the mask runs black from x 100 to 209, white from 210 to 276, then black again
    // from 277 to 400: a hole 67 pixels wide near the middle.
    QVERIFY(black(100));
    QVERIFY(black(209));
    QVERIFY(white(210));
    QVERIFY(white(243));
    QVERIFY(white(276));
    QVERIFY(black(277));
    QVERIFY(black(400));
    // The mask is written out for inspection only; the result of saving is not checked here.
    testsupport::saveOutputImage(cercle, QStringLiteral("label-disc-mask.png"));
}

void tst_Pictures::disabledFormsDiffer_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"precedent", "suivant", "plus", "croix", "crayon"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_Pictures::disabledFormsDiffer()
{
    // A disabled button shows the grey form of its picture, never the same one.
    QFETCH(QString, name);
    const QImage actif = ImageRessource(name);
    // The grey form is found by appending Grise to the name, so suivant becomes suivantGrise; it
    // must match the active form's size but differ in its pixels.
    const QImage grise = ImageRessource(name + QStringLiteral("Grise"));
    QCOMPARE(grise.size(), actif.size());
    QVERIFY(grise != actif);
}

void tst_Pictures::animations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    // Each row gives the frame count and the size every frame must have; ImLogo, for example, has
    // 33 frames of 100 x 30.
    QTest::newRow("ImLogo") << "ImLogo" << 33 << QSize(100, 30);
    QTest::newRow("ImLogo2") << "ImLogo2" << 31 << QSize(32, 32);
    QTest::newRow("globe") << "globe" << 12 << QSize(30, 30);
    QTest::newRow("textures") << "textures" << 12 << QSize(30, 30);
}

void tst_Pictures::animations()
{
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    const QVector<QPixmap> &images = ImagesAnimation(name);
    QCOMPARE(images.size(), frames);
    for (const QPixmap &image : images) {
        QCOMPARE(image.size(), size);
        QVERIFY(picturetests::aDuDessin(image.toImage()));
    }
    // Made once: every request shares the same frames.
    QCOMPARE(&ImagesAnimation(name), &images);
}

void tst_Pictures::framesDiffer()
{
    // An animation moves: halfway through, its picture has changed.
    for (const char *name : {"ImLogo", "ImLogo2", "globe", "textures"}) {
        const QVector<QPixmap> &images = ImagesAnimation(QString::fromLatin1(name));
        // Frame 0 is compared with the middle frame at index size / 2, which is frame 16 of
        // ImLogo's 33.
        QVERIFY2(images.first().toImage() != images[images.size() / 2].toImage(), name);
    }
}

void tst_Pictures::contactSheet()
{
    // Every small picture side by side, on the dark face of the windows and
    // on the pale face of the pages, for a person to look at.
    const int cellule = 72;
    const int colonnes = 10;
    QList<QPair<QString, QImage>> petites;
    // Only pictures no bigger than 64 on either side go on the sheet; with the table as it stands,
    // 52 of its 62 names qualify.
    for (const auto &[name, size] : picturetests::toutes())
        if (size.width() <= 64 && size.height() <= 64)
            petites.append({QString::fromLatin1(name), ImageRessource(QString::fromLatin1(name))});
    // Rounds up: 52 pictures in 10 columns give (52 + 9) / 10 = 6 rows per background.
    const int lignes = int((petites.size() + colonnes - 1) / colonnes);
    // Two copies of the grid are stacked, the top one on the dark face and the bottom one on the
    // pale face, so 6 rows give a 720 x 864 sheet.
    QImage planche(colonnes * cellule, 2 * lignes * cellule, QImage::Format_ARGB32_Premultiplied);
    planche.fill(QColor(226, 231, 239));
    QPainter p(&planche);
    // The pale fill already covers the whole sheet; this dark rectangle then covers only the top
    // lignes rows.
    p.fillRect(QRect(0, 0, planche.width(), lignes * cellule), QColor(43, 43, 48));
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    for (int fond = 0; fond < 2; ++fond) {
        for (int i = 0; i < petites.size(); ++i) {
            // fond selects the copy: its rows start at fond * lignes, so the same index i lands in
            // the matching cell of the lower grid.
            const QRect c((i % colonnes) * cellule, (fond * lignes + i / colonnes) * cellule, cellule, cellule);
            const QImage &image = petites[i].second;
            // Centred across the cell and within a 48-pixel slot 8 pixels below the cell's top,
            // leaving the bottom for the label; a 64-pixel picture gets 8 + (48 - 64) / 2 = 0 and
            // starts at the cell's top.
            p.drawImage(c.center().x() - image.width() / 2, c.top() + 8 + (48 - image.height()) / 2, image);
            // Light text on the dark copy, dark text on the pale one.
            p.setPen(fond == 0 ? QColor(224, 224, 224) : QColor(40, 48, 72));
            p.drawText(c.adjusted(2, 0, -2, -2), Qt::AlignHCenter | Qt::AlignBottom, petites[i].first);
        }
    }
    // The painter is ended before saving, so every drawing step has reached the image.
    p.end();
    // An empty return means the sheet was not written, which fails the test.
    QVERIFY(!testsupport::saveOutputImage(planche, QStringLiteral("pictures.png")).isEmpty());
}

AMBRELO_TEST_CLASS(tst_Pictures)
#include "tst_Pictures.moc"
