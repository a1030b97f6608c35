// Contrast of a caption on its background, and the greyed caption of a
// disabled control.
#include "TestSupport.h"

#include "widgets/CaptionContrast.h"
#include "widgets/TwipsControls.h"

#include <QtTest>

using namespace widgets;

class tst_CaptionContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void ratio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("mid grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("the faint caption of old") << QColor(0xE0, 0xE0, 0xE0) << QColor(0xE1, 0xE6, 0xEE) << 1.05;
    }
    void ratio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // Greyed: readable (at least 3:1, here the rule's 4:1), neutral, and far
    // dimmer than the enabled caption, on light and dark grounds alike.
    void greyed_data()
    {
        QTest::addColumn<QColor>("caption");
        QTest::addColumn<QColor>("background");
        QTest::newRow("black on the preferences' frame") << QColor(Qt::black) << QColor(0xE1, 0xE6, 0xEE);
        QTest::newRow("light on the layout dialog's ground") << QColor(224, 224, 224) << QColor(43, 43, 48);
        QTest::newRow("navy on white") << QColor(10, 36, 106) << QColor(Qt::white);
        QTest::newRow("white on navy") << QColor(Qt::white) << QColor(10, 36, 106);
    }
    void greyed()
    {
        QFETCH(QColor, caption);
        QFETCH(QColor, background);
        const QColor grey = greyedCaptionColour(caption, background);
        const double contrast = contrastRatio(grey, background);
        QVERIFY2(contrast >= kDisabledCaptionContrast && contrast < kDisabledCaptionContrast + 0.2,
                 qPrintable(QString::number(contrast)));
        QVERIFY(contrastRatio(caption, background) >= 1.5 * contrast);
        // Grey, give or take the ground's own tint (a navy ground tints it
        // blue: the caption fades into it).
        if (background.hsvSaturation() < 64)
            QVERIFY(std::abs(grey.red() - grey.green()) <= 8 && std::abs(grey.green() - grey.blue()) <= 8);
    }

    // A caption that is faint already is only made grey: it cannot be made
    // dimmer and still be read.
    void faintCaptionOnlyGrey()
    {
        const QColor grey = greyedCaptionColour(QColor(200, 40, 40), QColor(150, 150, 150));
        QCOMPARE(grey.red(), grey.green());
        QCOMPARE(grey.green(), grey.blue());
    }

    // What lies behind a control: a panel's picture, its back colour, or the
    // window's ground.
    void colourBehindAControl()
    {
        QWidget window;
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(43, 43, 48));
        window.setPalette(pal);
        auto *transparent = new SSPanel(&window);
        transparent->setTransparent(true);
        auto *control = new SSPanel(transparent);
        QCOMPARE(colourBehind(control), QColor(43, 43, 48));

        transparent->setTransparent(false);
        transparent->setBackColor(QColor(10, 20, 30));
        QCOMPARE(colourBehind(control), QColor(10, 20, 30));

        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(QColor(200, 100, 0));
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                picture.setPixelColor(x, y, QColor(100, 200, 50));
        transparent->setPicture(picture);
        QCOMPARE(colourBehind(control), QColor(150, 150, 25));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_CaptionContrast)
#include "tst_CaptionContrast.moc"
