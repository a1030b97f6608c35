#include "TestSupport.h"

#include "model/TitreTranche.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

// Which letters of a spine title a band shows: whole letters, "…" for the
// rest, the ink of every glyph inside the band; and how large a title can be
// drawn on a band too short for it.
class tst_TitreTranche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letters_data();
    void letters();
    void slantedLetterCountsItsOverhang();
    void scale_data();
    void scale();
    void scaleWithoutRoom();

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

void tst_TitreTranche::scale_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("part"); // the band's room beyond its margins, as a part of what the title needs whole

    QTest::newRow("room to spare") << "Abbey Road" << false << 1.5;
    QTest::newRow("just the room it needs") << "Abbey Road" << false << 1.0;
    QTest::newRow("a little short") << "Abbey Road" << false << 0.99;
    QTest::newRow("half") << "Chants d'été" << false << 0.5;
    QTest::newRow("a tenth") << "Chants d'été" << false << 0.1;
    QTest::newRow("slanted, its overhang counted") << "Chants d'été, ff" << true << 0.6;
    QTest::newRow("slanted f alone") << "ff" << true << 0.5;
}

void tst_TitreTranche::scale()
{
    // Drawn that much smaller, the title just fits the band by the rule that
    // chooses the letters: its factor is the band's room beyond the margins
    // over the room the title needs whole at the size measured.
    QFETCH(QString, title);
    QFETCH(bool, italic);
    QFETCH(double, part);
    const QFontMetricsF m(police(italic));
    // The shortest band that holds the title whole, by the letters' rule.
    double court = 0, assez = 4 * m.horizontalAdvance(title) + 100;
    QCOMPARE(LettresTranche(title, m, assez), title);
    while (assez - court > 1e-7) {
        const double milieu = (court + assez) / 2;
        (LettresTranche(title, m, milieu) == title ? assez : court) = milieu;
    }
    const double longueur = 2 + part * (assez - 2);
    const double echelle = EchelleTranche(title, m, longueur);
    QVERIFY2(std::abs(echelle - std::min(1.0, part)) < 1e-6,
             qPrintable(QStringLiteral("%1 on a band of %2, the title needing %3").arg(echelle).arg(longueur).arg(assez)));
}

void tst_TitreTranche::scaleWithoutRoom()
{
    // No size fits a band of no more than its margins; an empty title needs
    // no shrinking.
    const QFontMetricsF m(police());
    QCOMPARE(EchelleTranche(QStringLiteral("Abbey Road"), m, 2), 0.0);
    QCOMPARE(EchelleTranche(QStringLiteral("Abbey Road"), m, 0), 0.0);
    QCOMPARE(EchelleTranche(QString(), m, 0), 1.0);
}

AMBRELO_TEST_CLASS(tst_TitreTranche)
#include "tst_TitreTranche.moc"
