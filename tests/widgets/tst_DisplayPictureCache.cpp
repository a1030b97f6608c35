// Screen pictures read at display size: orientation, natural size, bound,
// cache hits and misses when the file changes, and the fitting unchanged.
#include "TestSupport.h"

#include "model/PictureFitting.h"
#include "widgets/DisplayPictureCache.h"
#include "widgets/TwipsControls.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTest>

namespace {

// A picture whose four quarters have different colours, so that any turn or
// mirror shows in the corners.
QImage quartiers(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return img;
}

// An EXIF block (APP1) holding only the orientation tag, big-endian TIFF.
QByteArray segmentExif(quint16 orientation)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    const char ifd[] = {0, 1,                        // one entry
                        0x01, 0x12, 0, 3, 0, 0, 0, 1, // Orientation, SHORT, count 1
                        char(orientation >> 8), char(orientation & 0xff), 0, 0,
                        0, 0, 0, 0};                  // no next IFD
    tiff.append(ifd, sizeof ifd);
    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int len = payload.size() + 2;
    QByteArray seg;
    seg.append(char(0xFF)).append(char(0xE1)).append(char(len >> 8)).append(char(len & 0xff));
    return seg + payload;
}

// Writes a JPEG of img at path, with an EXIF orientation when it is not 1.
void ecrireJpeg(const QString &path, const QImage &img, quint16 orientation = 1)
{
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    QVERIFY(img.save(&buf, "JPG", 95));
    if (orientation != 1)
        jpeg.insert(2, segmentExif(orientation)); // right after the start marker
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
}

// The colour of a corner, a few pixels in (JPEG blurs the edges).
QColor coin(const QImage &img, bool droite, bool bas)
{
    const int x = droite ? img.width() - 3 : 2;
    const int y = bas ? img.height() - 3 : 2;
    return img.pixelColor(x, y);
}

bool procheDe(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// A fitting target with the operations CadrerImageDecalee uses.
struct ImageCible {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    QImage picture;
    void setVisible(bool v) { visible = v; }
    void setStretch(bool) {}
    void setPicture(const QImage &p) { picture = p; }
    void setBounds(double l, double t, double w, double h) { left = l, top = t, width = w, height = h; }
    void raise() {}
};
struct CadreFixe {
    double w, h;
    double Width() const { return w; }
    double Height() const { return h; }
};

} // namespace

class tst_DisplayPictureCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The stored orientation is applied exactly as chargerImage applies it,
    // and the natural size is the turned one.
    void orientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("naturelle");
        QTest::addColumn<QSize>("lue");
        // 600 x 400 stored, read within 150 x 150.
        QTest::newRow("droite") << 1 << QSize(600, 400) << QSize(150, 100);
        QTest::newRow("demi-tour") << 3 << QSize(600, 400) << QSize(150, 100);
        QTest::newRow("quart-horaire") << 6 << QSize(400, 600) << QSize(100, 150);
        QTest::newRow("quart-antihoraire") << 8 << QSize(400, 600) << QSize(100, 150);
        QTest::newRow("miroir-transpose") << 5 << QSize(400, 600) << QSize(100, 150);
    }
    void orientation()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, naturelle);
        QFETCH(QSize, lue);
        const QString path = m_env->programFolder() + "/photo.jpg";
        ecrireJpeg(path, quartiers(600, 400), quint16(orientation));

        const QImage entiere = chargerImage(path);
        QCOMPARE(entiere.size(), naturelle);
        const ImageReduite r = chargerImageReduite(path, QSize(150, 150));
        QCOMPARE(r.tailleNaturelle, naturelle);
        QCOMPARE(r.image.size(), lue);
        for (bool droite : {false, true})
            for (bool bas : {false, true})
                QVERIFY2(procheDe(coin(r.image, droite, bas), coin(entiere, droite, bas)),
                         qPrintable(QStringLiteral("corner %1,%2").arg(droite).arg(bas)));
    }

    // A picture smaller than the bound is read at its own size, never
    // enlarged; a bound in one dimension only limits that one.
    void borne_data()
    {
        QTest::addColumn<QSize>("borne");
        QTest::addColumn<QSize>("lue");
        QTest::newRow("plus grande") << QSize(2000, 2000) << QSize(600, 400);
        QTest::newRow("exacte") << QSize(600, 400) << QSize(600, 400);
        QTest::newRow("hauteur limite") << QSize(600, 200) << QSize(300, 200);
        QTest::newRow("largeur limite") << QSize(60, 400) << QSize(60, 40);
        QTest::newRow("sans borne") << QSize() << QSize(600, 400);
    }
    void borne()
    {
        QFETCH(QSize, borne);
        QFETCH(QSize, lue);
        const QString path = m_env->programFolder() + "/photo.png";
        QVERIFY(quartiers(600, 400).save(path));
        const ImageReduite r = chargerImageReduite(path, borne);
        QCOMPARE(r.image.size(), lue);
        QCOMPARE(r.tailleNaturelle, QSize(600, 400));
    }

    void illisible_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("vide") << QString() << QByteArray();
        QTest::newRow("absent") << QStringLiteral("absent.jpg") << QByteArray();
        QTest::newRow("texte") << QStringLiteral("notes.jpg") << QByteArray("not a picture at all");
        QTest::newRow("jpeg tronque") << QStringLiteral("coupe.jpg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    }
    void illisible()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QString path;
        if (!nom.isEmpty()) {
            path = m_env->programFolder() + '/' + nom;
            if (!contenu.isEmpty()) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(contenu);
            }
        }
        const ImageReduite r = chargerImageReduite(path, QSize(100, 100));
        QVERIFY(r.isNull());
        QVERIFY(!r.tailleNaturelle.isValid());
        // Nothing of it is kept: a second read is no cache hit.
        QVERIFY(chargerImageReduite(path, QSize(100, 100)).isNull());
        QCOMPARE(DisplayPictureCache::instance().succes(), 0);
    }

    // The same file is decoded once: at the same bound it is the kept
    // picture, at a smaller one the kept picture scaled down. A larger bound,
    // or the file rewritten (new content, new modification time), is read
    // again.
    void cache()
    {
        DisplayPictureCache &cache = DisplayPictureCache::instance();
        const QString path = m_env->programFolder() + "/photo.png";
        QImage rouge(300, 200, QImage::Format_RGB32);
        rouge.fill(Qt::red);
        QVERIFY(rouge.save(path));

        const ImageReduite a = chargerImageReduite(path, QSize(100, 100));
        QCOMPARE(cache.echecs(), 1);
        const ImageReduite b = chargerImageReduite(path, QSize(100, 100));
        QCOMPARE(cache.succes(), 1);
        QCOMPARE(b.image.cacheKey(), a.image.cacheKey());

        const ImageReduite petite = chargerImageReduite(path, QSize(50, 50));
        QCOMPARE(cache.echecs(), 1);
        QCOMPARE(cache.succes(), 2);
        QCOMPARE(petite.image.size(), QSize(50, 33));
        QCOMPARE(petite.tailleNaturelle, QSize(300, 200));
        QCOMPARE(petite.image.pixelColor(25, 16), QColor(Qt::red));
        QCOMPARE(chargerImageReduite(path, QSize(50, 50)).image.cacheKey(), petite.image.cacheKey());
        QCOMPARE(cache.succes(), 3);
        QCOMPARE(chargerImageReduite(path, QSize(240, 240)).image.size(), QSize(240, 160));
        QCOMPARE(cache.echecs(), 2);

        QImage bleue(300, 200, QImage::Format_RGB32);
        bleue.fill(Qt::blue);
        QVERIFY(bleue.save(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        const ImageReduite c = chargerImageReduite(path, QSize(100, 100));
        QCOMPARE(cache.echecs(), 3);
        QCOMPARE(c.image.pixelColor(50, 30), QColor(Qt::blue));

        // A cache too small for the picture still returns it.
        cache.setCapacite(1024);
        QImage grande(1000, 1000, QImage::Format_RGB32);
        grande.fill(Qt::green);
        const QString autre = m_env->programFolder() + "/grande.png";
        QVERIFY(grande.save(autre));
        QCOMPARE(chargerImageReduite(autre, QSize(800, 800)).image.size(), QSize(800, 800));
        QCOMPARE(chargerImageReduite(autre, QSize(800, 800)).image.size(), QSize(800, 800));
        QCOMPARE(cache.succes(), 3);
        cache.setCapacite(qint64(96) * 1024 * 1024);
    }

    // A picture box with a display bound holds the small picture but keeps
    // the natural size, so the fitting gives the rectangle the full picture
    // gives.
    void cadrageInchange_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<int>("orientation");
        QTest::newRow("paysage") << QSize(3000, 2000) << 1;
        QTest::newRow("portrait tourne") << QSize(3000, 2000) << 6;
        QTest::newRow("carre") << QSize(1200, 1200) << 1;
        QTest::newRow("etroite") << QSize(2400, 301) << 1;
    }
    void cadrageInchange()
    {
        QFETCH(QSize, taille);
        QFETCH(int, orientation);
        const QString path = m_env->programFolder() + "/photo.jpg";
        ecrireJpeg(path, quartiers(taille.width(), taille.height()), quint16(orientation));

        PictureBox entiere;
        QVERIFY(entiere.LoadPicture(path));
        PictureBox reduite;
        reduite.setBorneAffichage(QSize(400, 300));
        QVERIFY(reduite.LoadPicture(path));
        QCOMPARE(reduite.Width(), entiere.Width());
        QCOMPARE(reduite.Height(), entiere.Height());
        QVERIFY(reduite.Picture().width() <= 400 && reduite.Picture().height() <= 300);

        for (const CadreFixe cadre : {CadreFixe{5428, 5435}, CadreFixe{1935, 2055}, CadreFixe{4095, 1335}}) {
            ImageCible a, b;
            CadrerImageDecalee(cadre, a, entiere, 5907, 50);
            CadrerImageDecalee(cadre, b, reduite, 5907, 50);
            QCOMPARE(b.left, a.left);
            QCOMPARE(b.top, a.top);
            QCOMPARE(b.width, a.width);
            QCOMPARE(b.height, a.height);
        }

        // An unreadable file leaves the box empty, as without a bound.
        QVERIFY(!reduite.LoadPicture(m_env->programFolder() + "/absent.jpg"));
        QVERIFY(reduite.Picture().isNull());
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_DisplayPictureCache)
#include "tst_DisplayPictureCache.moc"
