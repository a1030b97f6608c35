// Thin lines, outlines and pictures drawn a band at a time give the pixels of
// the QPainter call they stand for, and never wait for Qt's thread pool.
#include "TestSupport.h"

#include "widgets/DessinEnBandes.h"

#include <QPainter>
#include <QPicture>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <chrono>
#include <functional>
#include <future>

namespace {

// A ground that every blend changes differently.
QImage fond(QImage::Format format, const QSize &size = QSize(340, 330))
{
    // Each channel is derived from x and y, so neighbouring pixels differ and any change in how a
    // colour is blended over them changes the image.
    QImage image(size, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

// The same drawing on two copies of the ground, under the same painter set-up.
using Dessin = std::function<void(QPainter &)>;
// Draws the reference calls on one copy and the routine under test on the other, after the same
// setup, and requires the two images to match exactly.
void comparer(QImage::Format format, const Dessin &reglage, const Dessin &attendu, const Dessin &obtenu)
{
    QImage a = fond(format), b = fond(format);
    {
        // The painter lives in its own block so that it ends, and all its drawing is finished,
        // before the images are compared.
        QPainter p(&a);
        reglage(p);
        attendu(p);
    }
    {
        QPainter p(&b);
        reglage(p);
        obtenu(p);
    }
    QCOMPARE(b, a);
}

// The first two colours are translucent, so a pixel drawn twice blends twice and comes out
// different from one drawn once; the third is opaque.
const QColor kCouleurs[] = {QColor(255, 255, 255, 200), QColor(0, 0, 0, 90), QColor(10, 36, 106)};

} // namespace

class tst_DessinEnBandes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void traitFinAsDrawLine_data()
    {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<QPoint>("decalage");
        const QPoint zero;
        QTest::newRow("one pixel") << QPoint(5, 5) << QPoint(5, 5) << zero;
        QTest::newRow("row, short") << QPoint(3, 4) << QPoint(40, 4) << zero;
        QTest::newRow("row, long") << QPoint(2, 7) << QPoint(330, 7) << zero;
        QTest::newRow("row, right to left") << QPoint(300, 9) << QPoint(1, 9) << zero;
        QTest::newRow("column, 95 rows") << QPoint(6, 0) << QPoint(6, 94) << zero;
        QTest::newRow("column, 96 rows") << QPoint(6, 0) << QPoint(6, 95) << zero;
        QTest::newRow("column, 97 rows") << QPoint(6, 3) << QPoint(6, 99) << zero;
        QTest::newRow("column, 300 rows, upwards") << QPoint(11, 310) << QPoint(11, 11) << zero;
        // The column runs from y = -40 to 400, past both the top and the bottom of the 330-row
        // ground.
        QTest::newRow("column past the edges") << QPoint(20, -40) << QPoint(20, 400) << zero;
        QTest::newRow("shifted painter") << QPoint(0, 0) << QPoint(0, 250) << QPoint(17, 23);
        QTest::newRow("slanted") << QPoint(0, 0) << QPoint(200, 150) << zero;
    }
    void traitFinAsDrawLine()
    {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(QPoint, decalage);
        // Every row is tried on an opaque and on a premultiplied-alpha ground, in each of the
        // three colours.
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (const QColor &couleur : kCouleurs) {
                const auto reglage = [&](QPainter &p) {
                    p.translate(decalage);
                    p.setPen(couleur);
                };
                comparer(format, reglage, [&](QPainter &p) { p.drawLine(a, b); },
                         [&](QPainter &p) { widgets::traitFin(p, a, b); });
            }
        }
    }

    // A bevel's corners are drawn twice, as four drawLine calls draw them.
    void bevelCornersBlendTwice()
    {
        const QRect r(4, 4, 150, 200);
        const auto biseau = [&](QPainter &p, auto trait) {
            // The top and left lines share the top-left corner, and the bottom and right lines
            // share the bottom-right corner, so with translucent pens those pixels blend twice in
            // the reference.
            p.setPen(kCouleurs[0]);
            trait(p, r.topLeft(), r.topRight());
            trait(p, r.topLeft(), r.bottomLeft());
            p.setPen(kCouleurs[1]);
            trait(p, r.bottomLeft(), r.bottomRight());
            trait(p, r.topRight(), r.bottomRight());
        };
        // No setup: biseau sets the pens itself.
        comparer(
            QImage::Format_RGB32, [](QPainter &) {},
            [&](QPainter &p) { biseau(p, [](QPainter &q, QPoint a, QPoint b) { q.drawLine(a, b); }); },
            [&](QPainter &p) { biseau(p, widgets::traitFin); });
    }

    void cadreFinAsDrawRect_data()
    {
        QTest::addColumn<QRect>("r");
        QTest::addColumn<bool>("pinceau");
        QTest::newRow("1 x 1") << QRect(5, 5, 1, 1) << false;
        QTest::newRow("2 x 2") << QRect(5, 5, 2, 2) << false;
        QTest::newRow("wide") << QRect(1, 2, 320, 9) << false;
        QTest::newRow("tall") << QRect(3, 1, 12, 310) << false;
        QTest::newRow("square, 97") << QRect(30, 40, 97, 97) << false;
        // The rectangle is larger than the 340 x 330 ground on every side.
        QTest::newRow("past the edges") << QRect(-5, -9, 400, 400) << false;
        QTest::newRow("with a brush") << QRect(3, 1, 120, 210) << true;
    }
    void cadreFinAsDrawRect()
    {
        QFETCH(QRect, r);
        QFETCH(bool, pinceau);
        for (const QColor &couleur : kCouleurs) {
            const auto reglage = [&](QPainter &p) {
                p.setPen(couleur);
                // With a brush, drawRect also fills the inside, and cadreFin has to give the same
                // filled pixels.
                if (pinceau)
                    p.setBrush(QColor(0, 128, 0, 100));
            };
            comparer(QImage::Format_RGB32, reglage, [&](QPainter &p) { p.drawRect(r); },
                     [&](QPainter &p) { widgets::cadreFin(p, r); });
        }
    }

    void picturesAsTheirQPainterCalls_data()
    {
        QTest::addColumn<QRect>("r");
        QTest::addColumn<bool>("translucide");
        QTest::addColumn<bool>("lisse");
        QTest::addColumn<QPoint>("decalage");
        QTest::addColumn<QRect>("decoupe");
        const QPoint zero;
        QTest::newRow("tall, smooth") << QRect(3, 5, 301, 317) << false << true << zero << QRect();
        QTest::newRow("tall, translucent") << QRect(0, 0, 77, 300) << true << true << zero << QRect();
        QTest::newRow("tall, not smoothed") << QRect(9, 2, 200, 250) << false << false << zero << QRect();
        QTest::newRow("short") << QRect(0, 0, 300, 60) << false << true << zero << QRect();
        QTest::newRow("shifted painter") << QRect(0, 0, 150, 280) << false << true << QPoint(11, 13) << QRect();
        QTest::newRow("painter's own clip") << QRect(0, 0, 300, 320) << false << true << zero
                                            << QRect(40, 70, 150, 130);
    }
    void picturesAsTheirQPainterCalls()
    {
        QFETCH(QRect, r);
        QFETCH(bool, translucide);
        QFETCH(bool, lisse);
        QFETCH(QPoint, decalage);
        QFETCH(QRect, decoupe);
        const QImage image = testsupport::samplePattern(translucide);
        const auto reglage = [&](QPainter &p) {
            p.translate(decalage);
            p.setRenderHint(QPainter::SmoothPixmapTransform, lisse);
            // A null QRect in the row means no clip of the painter's own.
            if (!decoupe.isNull())
                p.setClipRect(decoupe);
        };
        // The stretched picture is checked against drawImage into r, and the tiled one against
        // drawTiledPixmap with the same image.
        comparer(QImage::Format_RGB32, reglage, [&](QPainter &p) { p.drawImage(r, image); },
                 [&](QPainter &p) { widgets::imageEtiree(p, r, image); });
        comparer(QImage::Format_RGB32, reglage,
                 [&](QPainter &p) { p.drawTiledPixmap(r, QPixmap::fromImage(image)); },
                 [&](QPainter &p) { widgets::imageEnMosaique(p, r, image); });
    }

    // A painter that records shapes (a printer's, a file's) is given the
    // QPainter calls themselves: a line stays a line, a picture one picture.
    void shapesStayShapesForAPainterThatRecords()
    {
        const QImage image = testsupport::samplePattern(false);
        // QPicture records the painter's commands, and its bytes are compared, so the routine must
        // issue the same calls as the direct QPainter code, not just produce the same pixels.
        const auto enregistre = [&](const Dessin &dessin) {
            QPicture picture;
            QPainter p(&picture);
            p.setPen(kCouleurs[0]);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            dessin(p);
            p.end();
            return QByteArray(picture.data(), int(picture.size()));
        };
        const QRect r(0, 0, 200, 300);
        QCOMPARE(enregistre([](QPainter &p) { widgets::traitFin(p, QPoint(3, 0), QPoint(3, 250)); }),
                 enregistre([](QPainter &p) { p.drawLine(QPoint(3, 0), QPoint(3, 250)); }));
        QCOMPARE(enregistre([](QPainter &p) { widgets::cadreFin(p, QRect(2, 2, 150, 180)); }),
                 enregistre([](QPainter &p) { p.drawRect(QRect(2, 2, 150, 180)); }));
        QCOMPARE(enregistre([&](QPainter &p) { widgets::imageEtiree(p, r, image); }),
                 enregistre([&](QPainter &p) { p.drawImage(r, image); }));
    }

    // With every thread of Qt's pool held, the drawing still ends: it never
    // hands a fill over to the pool.
    void neverWaitsForQtsThreadPool()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        // Cut the pool to one thread, then occupy it with a task that waits on libere.
        pool->setMaxThreadCount(1);
        QSemaphore tenu, libere;
        pool->start([&] {
            tenu.release();
            libere.acquire();
        });
        // Returns only once the task is running, so the pool's single thread is busy before the
        // drawing starts.
        tenu.acquire();
        const QImage image = testsupport::samplePattern(false);
        // The drawing runs on a std::async thread, outside Qt's pool, so the test can wait on it
        // with a time limit.
        auto dessin = std::async(std::launch::async, [&] {
            QImage surface = fond(QImage::Format_RGB32);
            QPainter p(&surface);
            p.setPen(kCouleurs[0]);
            widgets::traitFin(p, QPoint(0, 0), QPoint(320, 0));
            widgets::traitFin(p, QPoint(0, 0), QPoint(0, 320));
            widgets::cadreFin(p, QRect(2, 2, 300, 300));
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            widgets::imageEtiree(p, QRect(0, 0, 330, 320), image);
            widgets::imageEnMosaique(p, QRect(0, 0, 330, 320), image);
        });
        // Records whether the drawing ended within 20 seconds, but does not fail yet so that the
        // cleanup below still runs.
        const bool fini = dessin.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // Frees the pool task so that the drawing and the pool can both finish.
        libere.release();
        // The async lambda uses image and other locals by reference, so it has to end before this
        // function returns.
        dessin.wait();
        pool->waitForDone();
        // Restores the pool's thread count before the check below, since a failing QVERIFY returns
        // from the test at once.
        pool->setMaxThreadCount(threads);
        QVERIFY(fini);
    }
};

AMBRELO_TEST_CLASS(tst_DessinEnBandes)
#include "tst_DessinEnBandes.moc"
