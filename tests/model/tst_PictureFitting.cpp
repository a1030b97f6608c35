/*
 * Checks that CadrerImageDecalee and CadrerImage size a source to its frame's proportions, centre
 * it with a 50 margin, and set up an image control. CadrerImageDecalee also moves the result by dx
 * and dy. The structs below only record what the functions call on them, so each test reads the
 * image's fields afterwards. A frame or source too small to use must hide the image and drop its
 * picture. A source without a picture is still placed.
 */
#include "TestSupport.h"

#include "model/PictureFitting.h"
#include "platform/Settings.h"

#include <QTest>

#include <memory>

namespace {
// Plain stand-ins for a frame, an image control and a picture holder.
struct Frame {
    double w = 0, h = 0;
    double Width() const { return w; }
    double Height() const { return h; }
};
struct Source {
    double w = 0, h = 0;
    QImage picture;
    double Width() const { return w; }
    double Height() const { return h; }
    QImage Picture() const { return picture; }
};
struct Image {
    bool visible = false, stretch = false, raised = false;
    QImage picture;
    double l = -1, t = -1, w = -1, h = -1;
    void setVisible(bool v) { visible = v; }
    void setStretch(bool s) { stretch = s; }
    void setPicture(const QImage &p) { picture = p; }
    void setBounds(double a, double b, double c, double d) { l = a, t = b, w = c, h = d; }
    void raise() { raised = true; }
};

// Fills an RGB32 picture of the given pixel size. Its size never reaches the bounds, which come
// only from the Source's w and h.
QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
}
} // namespace

class tst_PictureFitting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void fitting_data();
    void fitting();
    void unusableSizesClearTheImage_data();
    void unusableSizesClearTheImage();
    void emptySourceIsStillPlaced();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// Each row gives the frame's w and h, the source's w and h, the offsets and the expected bounds.
// In the first row the square source meets a 4000x2000 frame, so height limits. It is 2000-100 =
// 1900 high and 2000 wide, which is the full frame height times 1. It sits at left (4000-2000)/2 =
// 1000 and top 50.
void tst_PictureFitting::fitting_data()
{
    QTest::addColumn<double>("fw");
    QTest::addColumn<double>("fh");
    QTest::addColumn<double>("sw");
    QTest::addColumn<double>("sh");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("square picture, height limits") << 4000.0 << 2000.0 << 3000.0 << 3000.0 << 0.0 << 0.0
                                                   << QRectF(1000, 50, 2000, 1900);
    // Width limits here: 3000-100 = 2900 wide and 2900*1000/4000 = 725 high. The top is
    // (3000-725)/2 = 1137.5, which is expected as 1137.
    QTest::newRow("wide picture, width limits") << 3000.0 << 3000.0 << 4000.0 << 1000.0 << 0.0 << 0.0
                                                << QRectF(50, 1137, 2900, 725);
    // Frame and source are both 2:1, and the width branch is taken: 3900 wide and 1950 high. That
    // is more than the 1900 the height branch would give. The top is (2000-1950)/2 = 25.
    QTest::newRow("equal proportions take width") << 4000.0 << 2000.0 << 2000.0 << 1000.0 << 0.0 << 0.0
                                                  << QRectF(50, 25, 3900, 1950);
    QTest::newRow("offsets shift the result") << 4000.0 << 2000.0 << 3000.0 << 3000.0 << 300.0 << 600.0
                                              << QRectF(1300, 650, 2000, 1900);
    // Width from the full frame height: 1335 x 1695 frame, 4:3 portrait.
    QTest::newRow("tall picture, full-height width") << 1335.0 << 1695.0 << 3000.0 << 4000.0 << 0.0 << 0.0
                                                     << QRectF(32, 50, 1271.25, 1595);
}

void tst_PictureFitting::fitting()
{
    QFETCH(double, fw);
    QFETCH(double, fh);
    QFETCH(double, sw);
    QFETCH(double, sh);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QRectF, expected);
    Frame frame{fw, fh};
    Source source{sw, sh, sample(20, 20)};
    Image image;
    CadrerImageDecalee(frame, image, source, dx, dy);
    QVERIFY(image.visible);
    QVERIFY(image.stretch);
    QVERIFY(image.raised);
    QVERIFY(!image.picture.isNull());
    // Left, top and width must match exactly. Expected lefts and tops are whole numbers even where
    // halving gives a fraction: 31.875 becomes 32, and 1137.5 becomes 1137.
    QCOMPARE(image.l, expected.left());
    QCOMPARE(image.t, expected.top());
    QCOMPARE(image.w, expected.width());
    QVERIFY(qAbs(image.h - expected.height()) < 0.01);
}

void tst_PictureFitting::unusableSizesClearTheImage_data()
{
    QTest::addColumn<double>("fw");
    QTest::addColumn<double>("fh");
    QTest::addColumn<double>("sw");
    QTest::addColumn<double>("sh");
    QTest::newRow("frame of zero width") << 0.0 << 2000.0 << 3000.0 << 3000.0;
    QTest::newRow("frame of zero height") << 2000.0 << 0.0 << 3000.0 << 3000.0;
    QTest::newRow("source of zero size") << 2000.0 << 2000.0 << 0.0 << 0.0;
    // 80 is less than the two 50 margins together, so nothing is left to fit into.
    QTest::newRow("frame under the margin") << 80.0 << 80.0 << 3000.0 << 3000.0;
}

void tst_PictureFitting::unusableSizesClearTheImage()
{
    QFETCH(double, fw);
    QFETCH(double, fh);
    QFETCH(double, sw);
    QFETCH(double, sh);
    Frame frame{fw, fh};
    Source source{sw, sh, sample(30, 30)};
    Image image;
    // The image starts shown and holding a picture, so the checks below prove that the call hides
    // it and drops that picture.
    image.visible = true;
    image.picture = sample(5, 5); // the picture loaded before
    CadrerImage(frame, image, source);
    QVERIFY(!image.visible);
    QVERIFY(image.picture.isNull());
}

void tst_PictureFitting::emptySourceIsStillPlaced()
{
    Frame frame{4000, 2000};
    // The source has sizes but a null picture. The bounds still come from 3000x3000 in 4000x2000
    // (2000 by 1900), the image shows, and the old picture is replaced by the null one.
    Source source{3000, 3000, QImage()};
    Image image;
    image.picture = sample(5, 5);
    CadrerImage(frame, image, source);
    QVERIFY(image.visible);
    QVERIFY(image.picture.isNull());
    QCOMPARE(image.w, 2000.0);
    QCOMPARE(image.h, 1900.0);
}

AMBRELO_TEST_CLASS(tst_PictureFitting)
#include "tst_PictureFitting.moc"
