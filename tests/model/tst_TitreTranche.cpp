#include "TestSupport.h"

#include "model/TitreTranche.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

// Which letters of a spine title a band shows: whole letters, "…" for the
// rest, the ink of every glyph inside the band.
class tst_TitreTranche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letters_data();
    void letters();
    void slantedLetterCountsItsOverhang();

private:
    static QFont police(bool italic = false)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(14);
        f.setItalic(italic);
        return f;
    }
};

void tst_TitreTranche::letters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("room");     // the band as long as this text, plus `extra`
    QTest::addColumn<double>("extra");
    QTest::addColumn<QString>("expected");

    const QString e = QString(QChar(0x2026));
    QTest::newRow("empty title") << "" << "" << 0.0 << "";
    QTest::newRow("fits with room to spare") << "Abbey Road" << "Abbey Road" << 20.0 << "Abbey Road";
    QTest::newRow("cut after whole letters") << "Chants d'été" << "Chants d'" + e << 4.0 << "Chants d'" + e;
    QTest::newRow("blanks before the cut dropped") << "Abbey Road" << "Abbey" + e + " " << 2.0 << "Abbey" + e;
    QTest::newRow("only the ellipsis fits") << "Abbey Road" << e << 3.0 << e;
    QTest::newRow("not even the ellipsis") << "Abbey Road" << "" << 2.0 << "";
}

void tst_TitreTranche::letters()
{
    QFETCH(QString, title);
    QFETCH(QString, room);
    QFETCH(double, extra);
    QFETCH(QString, expected);
    const QFontMetricsF m(police());
    const double longueur = m.horizontalAdvance(room) + extra;
    const QString shown = LettresTranche(title, m, longueur);
    QCOMPARE(shown, expected);
    if (!shown.isEmpty())
        QVERIFY(m.horizontalAdvance(shown) <= longueur - 2);
}

void tst_TitreTranche::slantedLetterCountsItsOverhang()
{
    // A slanted "f" leans past its advance: a band exactly its advance plus
    // the margins does not hold it whole.
    const QFontMetricsF m(police(true));
    const QString title = QStringLiteral("ff");
    const QRectF ink = m.boundingRect(title);
    QVERIFY2(ink.right() > m.horizontalAdvance(title), "the face's italic f does not lean past its advance");
    QCOMPARE(LettresTranche(title, m, m.horizontalAdvance(title) + 2), QString());
    const double room = std::max(m.horizontalAdvance(title), ink.right()) - std::min(0.0, ink.left());
    QCOMPARE(LettresTranche(title, m, 2 * room + 2), title);
}

AMBRELO_TEST_CLASS(tst_TitreTranche)
#include "tst_TitreTranche.moc"
