/*
 * Checks the named bitmaps that ImageRessource returns. The data-driven sizes test compares each
 * image's pixel size against a table. discMaskHasCentreHole samples the middle row of the Cercle
 * mask for a black ring around a white centre hole, then saves the mask as an output picture.
 */
#include "TestSupport.h"

#include "core/PageBitmaps.h"

#include <QTest>

class tst_PageBitmaps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data();
    void sizes();
    void discMaskHasCentreHole();
};

void tst_PageBitmaps::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("FondCentre") << "FondCentre" << QSize(157, 53);
    QTest::newRow("titre") << "titre" << QSize(949, 43);
    QTest::newRow("Cercle") << "Cercle" << QSize(489, 490);
}

void tst_PageBitmaps::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(ImageRessource(name).size(), size);
}

void tst_PageBitmaps::discMaskHasCentreHole()
{
    const QImage cercle = ImageRessource(QStringLiteral("Cercle"));
    const int y = 245; // the middle line
    auto white = [&](int x) { return cercle.pixelColor(x, y) == QColor(Qt::white); };
    auto black = [&](int x) { return cercle.pixelColor(x, y) == QColor(Qt::black); };
    QVERIFY(white(0) || cercle.pixelColor(0, 0) == QColor(Qt::white));
    // Row 245 runs black up to x 209 and white from 210 to 276 around the centre at 243. It turns
    // black again from 277, so both edges of the hole are pinned.
    QVERIFY(black(100));
    QVERIFY(black(209));
    QVERIFY(white(210));
    QVERIFY(white(243));
    QVERIFY(white(276));
    QVERIFY(black(277));
    QVERIFY(black(400));
    testsupport::saveOutputImage(cercle, QStringLiteral("label-disc-mask.png"));
}

AMBRELO_TEST_CLASS(tst_PageBitmaps)
#include "tst_PageBitmaps.moc"
