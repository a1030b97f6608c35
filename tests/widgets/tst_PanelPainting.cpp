// A panel's own painting: an opaque picture spread over it hides its back
// colour, and a panel tells Qt it hides what lies under it only when it does.
#include "TestSupport.h"

#include "widgets/SSFrame.h"
#include "widgets/TwipsControls.h"

#include <QPainter>
#include <QtTest>

namespace {

// The panel drawn alone over a green ground, without Qt's own background.
QImage rendered(SSPanel &panel)
{
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// What the panel shows: its back colour, then the picture over it.
QImage expected(const QSize &size, const QColor &back, const QImage &picture, SSPanel::PictureMode mode)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(back);
    QPainter p(&image);
    if (mode == SSPanel::PictureMode::Tiled) {
        p.drawTiledPixmap(QRect(QPoint(), size), QPixmap::fromImage(picture));
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(), size), picture);
    }
    return image;
}

} // namespace

class tst_PanelPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void pictureOverBackColour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        using M = SSPanel::PictureMode;
        QTest::newRow("stretched, opaque") << int(M::Stretched) << int(QImage::Format_RGB32) << QSize(801, 606);
        QTest::newRow("stretched, odd size") << int(M::Stretched) << int(QImage::Format_RGB32) << QSize(37, 91);
        QTest::newRow("tiled, opaque") << int(M::Tiled) << int(QImage::Format_RGB32) << QSize(200, 150);
        QTest::newRow("stretched, translucent") << int(M::Stretched) << int(QImage::Format_ARGB32) << QSize(120, 80);
        QTest::newRow("tiled, translucent") << int(M::Tiled) << int(QImage::Format_ARGB32) << QSize(120, 80);
    }
    void pictureOverBackColour()
    {
        QFETCH(int, mode);
        QFETCH(int, format);
        QFETCH(QSize, size);
        const QImage image = testsupport::samplePattern(format == QImage::Format_ARGB32);
        SSPanel panel;
        panel.resize(size);
        panel.setBackColor(QColor(200, 30, 30));
        panel.setPicture(image);
        panel.setPictureMode(SSPanel::PictureMode(mode));
        QCOMPARE(rendered(panel), expected(size, QColor(200, 30, 30), image, SSPanel::PictureMode(mode)));
    }

    // Inside a window, with opaque children cutting holes in what it paints,
    // the panel's picture and bevel land where they land on the panel alone,
    // and the children show where they lie.
    void pictureAroundOpaqueChildrenInAWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("tiled") << int(SSPanel::PictureMode::Tiled);
        QTest::newRow("stretched") << int(SSPanel::PictureMode::Stretched);
    }
    void pictureAroundOpaqueChildrenInAWindow()
    {
        QFETCH(int, mode);
        const QImage image = testsupport::samplePattern(false);
        QWidget window;
        window.resize(330, 320);
        SSPanel panel(&window);
        panel.setGeometry(37, 23, 260, 280);
        panel.setPicture(image);
        panel.setPictureMode(SSPanel::PictureMode(mode));
        panel.setBevel(SSPanel::Bevel::Raised);
        const QRect enfants[] = {QRect(20, 50, 60, 70), QRect(120, 40, 90, 200), QRect(10, 200, 230, 30)};
        for (const QRect &place : enfants) {
            auto *enfant = new SSPanel(&panel);
            enfant->setBackColor(QColor(0, 90, 0));
            enfant->setGeometry(place);
        }
        window.show();
        const QImage montre = testsupport::grabWidget(&window).convertToFormat(QImage::Format_RGB32);

        SSPanel seul;
        seul.resize(panel.size());
        seul.setPicture(image);
        seul.setPictureMode(SSPanel::PictureMode(mode));
        seul.setBevel(SSPanel::Bevel::Raised);
        QImage attendu(seul.size(), QImage::Format_RGB32);
        seul.render(&attendu);
        const QColor vert(0, 90, 0);
        for (int y = 0; y < panel.height(); ++y) {
            for (int x = 0; x < panel.width(); ++x) {
                const bool sousEnfant = std::any_of(std::begin(enfants), std::end(enfants),
                                                    [&](const QRect &e) { return e.contains(x, y); });
                const QColor vu = montre.pixelColor(panel.pos() + QPoint(x, y));
                const QColor voulu = sousEnfant ? vert : attendu.pixelColor(x, y);
                // Qt's smooth stretch steps from where each span of the
                // paint starts: the children's holes may move a channel by 1.
                const int ecart = std::max({std::abs(vu.red() - voulu.red()), std::abs(vu.green() - voulu.green()),
                                            std::abs(vu.blue() - voulu.blue())});
                if (ecart > (mode == int(SSPanel::PictureMode::Stretched) ? 1 : 0))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                         .arg(x).arg(y).arg(vu.name(), voulu.name())));
            }
        }
    }

    void hidesWhatLiesUnderOnlyWhenItDoes()
    {
        SSPanel panel;
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));
        panel.setBackColor(QColor(10, 20, 30, 128));
        QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
        panel.setBackColor(QColor(10, 20, 30));
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));
        panel.setTransparent(true);
        QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
        panel.setTransparent(false);
        QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));

        SSPanel copy;
        copy.setBackColor(QColor(0, 0, 0, 0));
        QVERIFY(!copy.testAttribute(Qt::WA_OpaquePaintEvent));
        copy.copyLookFrom(panel);
        QVERIFY(copy.testAttribute(Qt::WA_OpaquePaintEvent));

        // A frame's picture may let what is under it show.
        SSFrame frame;
        frame.setTransparent(false);
        frame.setBackColor(QColor(10, 20, 30));
        QVERIFY(!frame.testAttribute(Qt::WA_OpaquePaintEvent));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_PanelPainting)
#include "tst_PanelPainting.moc"
