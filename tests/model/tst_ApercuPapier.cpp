/*
 * Checks the to-scale preview geometry of apercu against worked numbers: the box cover and spine
 * from height, width and thickness, the fixed sheet with disc pieces placed on it, and the CD card
 * with its spine strips. Lengths go in as comma-decimal strings, and "06,00" comes back as an
 * offset of 600 times the sheet scale. Computed sizes carry fractions, so they are compared within
 * 0.05 through near. Input that can't be read as a number makes each drawing function return an
 * empty result.
 */
#include "TestSupport.h"

#include "model/ApercuPapier.h"

#include <QTest>

#include <cmath>

namespace {
// A 0.05 tolerance lets one-decimal expectations such as 251.1 match the unrounded 100 x 6855 /
// 2730.
bool near(double a, double b, double tolerance = 0.05) { return std::abs(a - b) <= tolerance; }
// A macro so QVERIFY2 reports the failing line; each argument is evaluated twice, once for the
// check and once for the message.
#define QVERIFY_NEAR(a, b) QVERIFY2(near((a), (b)), qPrintable(QStringLiteral("%1 is not %2").arg(a).arg(b)))
} // namespace

// The to-scale previews of the paper-model editor, on the worked numbers.
class tst_ApercuPapier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cover_data();
    void cover();
    void sheetAndPieces();
    void labelStandardSideBySide();
    void pieceBeyondTheSheet();
    void nothingToDraw_data();
    void nothingToDraw();
};

void tst_ApercuPapier::cover_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("t");
    QTest::addColumn<QRectF>("cover");
    QTest::addColumn<QRectF>("spine");
    // Dvd standard by the same steps: spine 100 x 6855 / 2730 = 251.1; 7575 - 251.1 = 7323.9, made
    // whole 7324, halved 3662; cover left 7575 - 6855 = 720, halved 360; height 4935 - 4335 = 600,
    // halved 300.
    QTest::newRow("Dvd standard") << "18,30" << "27,30" << "01,00" << QRectF(360, 300, 6855, 4335)
                                  << QRectF(3662, 300, 251.1, 4335);
    // 26 mm spine: 260 x 6855 / 2730 = 652.9; 7575 - 652.9 = 6922.1, made whole
    // 6922, halved 3461. Height 4524.5: 4935 - 4524.5 = 410.5, made whole 410, halved 205.
    QTest::newRow("DVD 26mm") << "19,10" << "27,00" << "02,60" << QRectF(397, 205, 6779.7, 4524.5)
                              << QRectF(3461, 205, 652.9, 4524.5);
}

void tst_ApercuPapier::cover()
{
    QFETCH(QString, h);
    QFETCH(QString, w);
    QFETCH(QString, t);
    QFETCH(QRectF, cover);
    QFETCH(QRectF, spine);
    // The result is tested as a boolean before its fields are read, since unreadable input gives
    // an empty result, as nothingToDraw shows.
    const auto b = apercu::DessinerBoitier(h, w, t);
    QVERIFY(b);
    QVERIFY_NEAR(b->couverture.left(), cover.left());
    QVERIFY_NEAR(b->couverture.top(), cover.top());
    QVERIFY_NEAR(b->couverture.width(), cover.width());
    QVERIFY_NEAR(b->couverture.height(), cover.height());
    QVERIFY_NEAR(b->tranche.left(), spine.left());
    QVERIFY_NEAR(b->tranche.top(), spine.top());
    QVERIFY_NEAR(b->tranche.width(), spine.width());
    QVERIFY_NEAR(b->tranche.height(), spine.height());
    // The dimension lines are checked only on the standard row, whose expected ends are fixed
    // here.
    if (h == QLatin1String("18,30")) {
        // Ends of the dimension lines and the spine tag, in the preview area.
        QCOMPARE(b->ligne1, QLineF(4147, 4875, 4147, 5520));
        QCOMPARE(b->ligne2, QLineF(820, 4875, 1200, 5280));
        QCOMPARE(b->ligne6, QLineF(6960, 5280, 7475, 4865));
        QCOMPARE(b->ligne4, QLineF(7575, 2707, 7680, 3360));
        QCOMPARE(b->gaucheTag1, 360 + 360 + 2820.0);
    }
}

void tst_ApercuPapier::sheetAndPieces()
{
    // The sheet's place and size take no input, so the pieces below are checked against it.
    const QRectF f = apercu::feuille();
    QCOMPARE(f.width(), 6775.0);
    QVERIFY_NEAR(f.height(), 4790.4);
    QCOMPARE(f.left(), 400.0);
    QCOMPARE(f.top(), 72.0);
    const auto c = apercu::DessinerCercle(QStringLiteral("00,00"), QStringLiteral("00,00"), QStringLiteral("00,00"),
                                          QStringLiteral("00,00"));
    QVERIFY(c);
    QVERIFY_NEAR(c->disque[0].width(), 2646.1);
    QVERIFY_NEAR(c->disque[0].height(), 2646.1);
    // At (0, 0) a piece sits in the sheet's bottom-left corner.
    QVERIFY_NEAR(c->disque[0].left(), f.left());
    QVERIFY_NEAR(c->disque[0].bottom(), f.bottom());

    const double dos = apercu::hauteurDos();
    QVERIFY_NEAR(dos, 3444.5);
    // The strip height scales the back height: 70 x 3444.5 / 1510 = 159.7.
    const auto strip = apercu::AjusterApercu(QStringLiteral("0070"), dos);
    QVERIFY(strip);
    QVERIFY_NEAR(*strip, 70 * dos / 1510);
    // "06,00" and "02,45" come back as offsets of 600 and 245 times the sheet scale from the
    // sheet's bottom and left.
    const auto cd = apercu::DessinerCadreCd(QStringLiteral("06,00"), QStringLiteral("02,45"), QStringLiteral("02,95"),
                                            QStringLiteral("15,50"), *strip);
    QVERIFY(cd);
    QVERIFY_NEAR(cd->face.width(), 2737.4);
    QVERIFY_NEAR(cd->face.height(), 2737.4);
    QVERIFY_NEAR(cd->dos.width(), 2680.3);
    QVERIFY_NEAR(cd->dos.height(), 3444.5);
    const double s = apercu::echelleFeuille();
    QVERIFY_NEAR(cd->face.left(), f.left() + 245 * s);
    QVERIFY_NEAR(cd->face.bottom(), f.bottom() - 600 * s);
    // The spine strips at both ends of the back card, the lower one 10 twips lower.
    QCOMPARE(cd->tranche[0].topLeft(), cd->dos.topLeft());
    QCOMPARE(cd->tranche[0].width(), cd->dos.width());
    QVERIFY_NEAR(cd->tranche[1].top(), cd->dos.bottom() - *strip + 10);
    QCOMPARE(cd->tranche[1].left(), cd->dos.left());
}

void tst_ApercuPapier::labelStandardSideBySide()
{
    // The four values pair up as bottom offset then left offset for each disc: both discs sit 490
    // scaled units above the sheet's bottom, at 210 and 1610 from its left.
    const auto c = apercu::DessinerCercle(QStringLiteral("04,90"), QStringLiteral("02,10"), QStringLiteral("04,90"),
                                          QStringLiteral("16,10"));
    QVERIFY(c);
    const QRectF f = c->feuille;
    const double s = apercu::echelleFeuille();
    for (int i = 0; i < 2; ++i)
        QVERIFY_NEAR(f.bottom() - c->disque[size_t(i)].bottom(), 490 * s);
    QVERIFY_NEAR(c->disque[0].left() - f.left(), 210 * s);
    QVERIFY_NEAR(c->disque[1].left() - f.left(), 1610 * s);
}

void tst_ApercuPapier::pieceBeyondTheSheet()
{
    // Nothing is clipped to the sheet: a bottom offset of 18,95 lifts the first disc above the
    // sheet's top and a left offset of 18,95 carries the second past its right.
    const auto c = apercu::DessinerCercle(QStringLiteral("18,95"), QStringLiteral("10,00"), QStringLiteral("00,00"),
                                          QStringLiteral("18,95"));
    QVERIFY(c);
    // Placed where the numbers say, above the sheet and past its right side.
    QVERIFY(c->disque[0].top() < c->feuille.top());
    QVERIFY(c->disque[1].right() > c->feuille.right());
}

// Empty, blank and non-numeric strings each count as unreadable.
void tst_ApercuPapier::nothingToDraw_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("not a number") << "ab,cd";
}

void tst_ApercuPapier::nothingToDraw()
{
    // Each call puts the bad value in one argument position with "05,00" elsewhere, so each
    // function is shown to reject it there.
    QFETCH(QString, value);
    const QString ok = QStringLiteral("05,00");
    QVERIFY(!apercu::DessinerBoitier(value, ok, ok));
    QVERIFY(!apercu::DessinerBoitier(ok, ok, value));
    QVERIFY(!apercu::DessinerCercle(ok, ok, ok, value));
    QVERIFY(!apercu::DessinerCadreCd(value, ok, ok, ok, 10));
    QVERIFY(!apercu::AjusterApercu(value, 3444.5));
}

AMBRELO_TEST_CLASS(tst_ApercuPapier)
#include "tst_ApercuPapier.moc"
