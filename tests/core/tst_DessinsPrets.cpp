/*
 * Tests the block of kept pictures. Packing and unpacking with emballerDessins and deballerDessins
 * must give back names, formats and pixels unchanged, and any damaged block must yield nothing,
 * leaving every picture to be drawn. Installed pictures must be returned for their exact keys
 * while other sizes are drawn, and imagePreteDuFichier must pick a picture by a file's exact
 * bytes. init and cleanup make a fresh TestEnvironment around every function and every data row,
 * so each one starts with no block installed.
 */
#include "TestSupport.h"

#include "core/DessinsPrets.h"
#include "core/Pictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

// The pictures the build keeps: the block they travel in, and how the
// picture module takes them.
class tst_DessinsPrets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { env.reset(); }
    void packedPicturesComeBackAsTheyWere();
    void damagedBlockIsIgnoredWhole_data();
    void damagedBlockIsIgnoredWhole();
    void keptPictureIsTakenAndOthersDrawn();
    void fileIsTakenByItsBytes_data();
    void fileIsTakenByItsBytes();

private:
    std::unique_ptr<testsupport::TestEnvironment> env;
};

namespace {

// A transparent fill, then an antialiased translucent ellipse inset by one pixel and drawn with
// the default pen, so the edges carry partial alpha that any altering round trip would change.
QImage motif(QImage::Format format, const QSize &size)
{
    QImage img(size, format);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 40, 90, 180));
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return img;
}

// Three pictures in three formats, under names with characters such as @ and # that the block must
// carry unchanged.
QList<std::pair<QString, QImage>> deuxDessins()
{
    // An odd width, so that rows carry padding in the narrower formats.
    return {{QStringLiteral("programme@77x77"), motif(QImage::Format_ARGB32_Premultiplied, QSize(77, 77))},
            {QStringLiteral("ImLogo#3"), motif(QImage::Format_RGB32, QSize(13, 5))},
            {QStringLiteral("gris"), motif(QImage::Format_Grayscale8, QSize(7, 3))}};
}

} // namespace

void tst_DessinsPrets::packedPicturesComeBackAsTheyWere()
{
    const auto dessins = deuxDessins();
    // The round trip compares names, then formats on their own, then images; the empty list checks
    // that a block of no pictures unpacks to nothing.
    const auto relus = deballerDessins(emballerDessins(dessins));
    QCOMPARE(relus.size(), dessins.size());
    for (int i = 0; i < dessins.size(); ++i) {
        QCOMPARE(relus[i].first, dessins[i].first);
        QCOMPARE(relus[i].second.format(), dessins[i].second.format());
        QCOMPARE(relus[i].second, dessins[i].second);
    }
    QVERIFY(deballerDessins(emballerDessins({})).isEmpty());
}

void tst_DessinsPrets::damagedBlockIsIgnoredWhole_data()
{
    QTest::addColumn<QByteArray>("block");
    const QByteArray bon = emballerDessins(deuxDessins());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other header") << QByteArray("AMBDES1\n") + bon.mid(8);
    QTest::newRow("cut in a key") << bon.left(12);
    QTest::newRow("cut in the rows") << bon.left(bon.size() / 2);
    QTest::newRow("one byte short") << bon.chopped(1);
    QTest::newRow("one byte more") << bon + 'x';
    // A trailing byte after a well-formed empty block counts as damage, just as in the
    // one-byte-more row.
    QTest::newRow("empty block with more") << emballerDessins({}) + 'x';
    QByteArray format = bon;
    // 8 is the header length that the other-header row replaces, and 15 is the byte length of the
    // first name, programme@77x77.
    constexpr int kFormat = 8 + 4 + 2 + 15 + 4; // the first picture's format, after its key and size
    format[kFormat] = char(200);
    QTest::newRow("no such format") << format;
    QByteArray lignes = bon;
    lignes[kFormat + 1] = char(lignes[kFormat + 1] + 4); // its bytes per line
    QTest::newRow("rows of another width") << lignes;
}

void tst_DessinsPrets::damagedBlockIsIgnoredWhole()
{
    QFETCH(QByteArray, block);
    // A damaged block gives no picture at all, not even those before the damage, and installing it
    // must leave the program drawing each picture itself.
    QVERIFY(deballerDessins(block).isEmpty());
    installerDessinsPrets(block);
    QVERIFY(!dessinPret(QStringLiteral("programme@77x77")));
    // Every picture is then drawn.
    QCOMPARE(PixmapRessource(QStringLiteral("programme"), 77).size(), QSize(77, 77));
}

void tst_DessinsPrets::keptPictureIsTakenAndOthersDrawn()
{
    const QImage garde = motif(QImage::Format_ARGB32_Premultiplied, QSize(53, 53));
    const QImage image = motif(QImage::Format_ARGB32_Premultiplied, QSize(40, 40));
    const QImage frame = motif(QImage::Format_ARGB32_Premultiplied, QSize(100, 30));
    // Installed pictures stand on the block: it lives as long as the program.
    static const QByteArray block = emballerDessins({{cleDessin("programme", QSize(53, 53)), garde},
                                              {cleDessin("scanner", QSize(41, 41)), image},
                                              {cleImageAnimation("ImLogo2", 17), frame}});
    // Installed after init's fresh environment, so only this block answers the lookups below.
    installerDessinsPrets(block);
    // A size no test asked for before, in either form.
    QCOMPARE(PixmapRessource(QStringLiteral("programme"), 53).toImage(), garde);
    QCOMPARE(ImageRessource(QStringLiteral("scanner"), 41), image);
    QCOMPARE(ImageAnimation(QStringLiteral("ImLogo2"), 17).toImage(), frame);
    // A size not kept is drawn by the code.
    const QImage dessine = ImageRessource(QStringLiteral("programme"), 54);
    QCOMPARE(dessine.size(), QSize(54, 54));
    // Only its size is set by the drawing code; it must differ from the motif, which only the
    // block could have supplied.
    QVERIFY(dessine != motif(QImage::Format_ARGB32_Premultiplied, QSize(54, 54)));
}

namespace {

// The bytes of a small file and of one past the length kept by bytes; the
// pictures need not be their decode: the lookup reads no picture.
QByteArray octetsPetitFichier() { return QByteArray("une texture livrée, en petit").repeated(40); }
QByteArray octetsGrandFichier() { return QByteArray(int(kTailleMaxContenuGarde) + 1, 'x'); }

QString ecrire(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

void tst_DessinsPrets::fileIsTakenByItsBytes_data()
{
    QTest::addColumn<QString>("fichier"); // what lies at the path read
    QTest::addColumn<bool>("installe");   // the block is installed
    QTest::addColumn<QString>("pris");    // the kept picture taken, if any
    // Only an exact copy of the small file's bytes, with the block installed, takes a picture; the
    // file's name and extension play no part.
    QTest::newRow("the kept bytes, under another name") << "copie" << true << "petit";
    QTest::newRow("the kept bytes, no block installed") << "copie" << false << "";
    QTest::newRow("the same length, one byte changed") << "autre" << true << "";
    QTest::newRow("one byte longer") << "plus long" << true << "";
    QTest::newRow("cut short") << "plus court" << true << "";
    // The file holds exactly the bytes the block's second key was made from, yet because it is one
    // byte past kTailleMaxContenuGarde, no picture is taken.
    QTest::newRow("kept bytes over the length read") << "grand" << true << "";
    QTest::newRow("missing file") << "absent" << true << "";
    QTest::newRow("a folder") << "dossier" << true << "";
    QTest::newRow("empty path") << "" << true << "";
}

void tst_DessinsPrets::fileIsTakenByItsBytes()
{
    QFETCH(QString, fichier);
    QFETCH(bool, installe);
    QFETCH(QString, pris);
    const QImage petit = motif(QImage::Format_RGB32, QSize(19, 11));
    const QImage grand = motif(QImage::Format_ARGB32_Premultiplied, QSize(5, 5));
    static const QByteArray block =
        emballerDessins({{cleContenuImage(octetsPetitFichier()), petit}, {cleContenuImage(octetsGrandFichier()), grand}});
    // Installed per row: init gives each row a fresh environment, so the row without this step has
    // no block at all.
    if (installe)
        installerDessinsPrets(block);

    const QDir dir(env->tempFolder());
    QByteArray modifie = octetsPetitFichier();
    // XOR with 1 flips the lowest bit of the middle byte: the same length with one byte different.
    modifie[modifie.size() / 2] = char(modifie[modifie.size() / 2] ^ 1);
    QString path;
    if (fichier == QLatin1String("copie"))
        path = ecrire(dir.filePath(QStringLiteral("ma texture.png")), octetsPetitFichier());
    else if (fichier == QLatin1String("autre"))
        path = ecrire(dir.filePath(QStringLiteral("autre.jpg")), modifie);
    else if (fichier == QLatin1String("plus long"))
        path = ecrire(dir.filePath(QStringLiteral("long.jpg")), octetsPetitFichier() + 'x');
    else if (fichier == QLatin1String("plus court"))
        path = ecrire(dir.filePath(QStringLiteral("court.jpg")), octetsPetitFichier().chopped(1));
    else if (fichier == QLatin1String("grand"))
        path = ecrire(dir.filePath(QStringLiteral("grand.jpg")), octetsGrandFichier());
    else if (fichier == QLatin1String("absent"))
        path = dir.filePath(QStringLiteral("absent.jpg"));
    else if (fichier == QLatin1String("dossier")) {
        path = dir.filePath(QStringLiteral("dossier.jpg"));
        // A folder at a .jpg path, which the lookup must refuse just as it refuses a missing file.
        QVERIFY(dir.mkpath(path));
    }
    // Every named case must have produced a path; only the empty-path row leaves path empty.
    QVERIFY(fichier.isEmpty() || !path.isEmpty());

    const std::optional<QImage> lue = imagePreteDuFichier(path);
    // A picture is taken exactly when the row names one, and then its format is checked on its own
    // as well as its pixels.
    QCOMPARE(lue.has_value(), !pris.isEmpty());
    if (lue) {
        QCOMPARE(lue->format(), petit.format());
        QCOMPARE(*lue, petit);
    }
}

// Registers the class with the shared main through a static initialiser.
AMBRELO_TEST_CLASS(tst_DessinsPrets)
#include "tst_DessinsPrets.moc"
