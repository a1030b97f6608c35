#include "BoxLayoutTestSupport.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "model/DessinBoite.h"
#include "model/EmpilementPistes.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace stackingtest {
// The places as "column:first-last" per column, in order ("" for none);
// fails the running test when a column's rows do not follow one another
// from row 0 or the tracks are not in order.
QString columns(const EmpilementPistes &e)
{
    QStringList out;
    int piste = e.places.empty() ? 0 : e.places.front().piste;
    for (size_t i = 0; i < e.places.size(); ++i) {
        const PlacePiste &p = e.places[i];
        if (p.piste != piste++)
            return QStringLiteral("track %1 out of order").arg(p.piste);
        const bool opens = i == 0 || e.places[i - 1].colonne != p.colonne;
        if (opens) {
            if (p.ligne != 0)
                return QStringLiteral("column %1 opens at row %2").arg(p.colonne).arg(p.ligne);
            out << QStringLiteral("%1:%2-%2").arg(p.colonne).arg(p.piste);
        } else {
            if (p.colonne != e.places[i - 1].colonne || p.ligne != e.places[i - 1].ligne + 1)
                return QStringLiteral("track %1 breaks its column").arg(p.piste);
            out.last() = out.last().section(QLatin1Char('-'), 0, 0) + QLatin1Char('-') + QString::number(p.piste);
        }
    }
    return out.join(QLatin1Char(' '));
}
} // namespace stackingtest

class tst_EmpilementPistes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void rowsPerColumn_data();
    void rowsPerColumn();
    void stacking_data();
    void stacking();
    void rowTops();
    void trackBlockOfTheBoxes_data();
    void trackBlockOfTheBoxes();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_EmpilementPistes::rowsPerColumn_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("H");
    QTest::addColumn<int>("rows");
    QTest::newRow("designed booklet page") << 255.0 << 6135.0 << 22;
    QTest::newRow("CD track block under the information") << 255.0 << 4495.0 << 16;
    QTest::newRow("track list alone on a CD back") << 255.0 << 5295.0 << 19;
    QTest::newRow("DVD track list alone") << 255.0 << 7095.0 << 25;
    // Row 1 ends exactly at the foot: it goes to the next column.
    QTest::newRow("foot reached exactly") << 255.0 << 530.0 << 1;
    QTest::newRow("one twip more") << 255.0 << 531.0 << 2;
    QTest::newRow("a row touching the foot of 1905") << 255.0 << 1905.0 << 6;
    // However low the block, a column takes a row, so nothing divides by 0.
    QTest::newRow("block as tall as a row") << 255.0 << 255.0 << 1;
    QTest::newRow("block lower than a row") << 255.0 << 100.0 << 1;
    QTest::newRow("no block") << 255.0 << 0.0 << 1;
    QTest::newRow("no row height") << 0.0 << 100.0 << 5;
    QTest::newRow("rows of no pitch") << -20.0 << 100.0 << 1;
    QTest::newRow("not a number") << 255.0 << std::numeric_limits<double>::quiet_NaN() << 1;
    QTest::newRow("huge block") << 255.0 << 1e12 << 32767;
}

void tst_EmpilementPistes::rowsPerColumn()
{
    QFETCH(double, h);
    QFETCH(double, H);
    QFETCH(int, rows);
    QCOMPARE(LignesParColonne(h, H), rows);
    // The stacking of a block uses that count.
    QCOMPARE(EmpilerPistesDansBloc(100000, H, h, 1).lignesParColonne, rows);
}

void tst_EmpilementPistes::stacking_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<int>("firstColumnRows");
    QTest::newRow("no track") << 0 << 16 << 2 << 0 << "" << 1;
    QTest::newRow("one track") << 1 << 16 << 2 << 0 << "0:0-0" << 1;
    QTest::newRow("a column's worth") << 16 << 16 << 2 << 0 << "0:0-15" << 16;
    QTest::newRow("a column plus one") << 17 << 16 << 2 << 0 << "0:0-15 1:16-16" << 16;
    QTest::newRow("more than fits: the rest left out") << 40 << 16 << 2 << 0 << "0:0-15 1:16-31" << 16;
    QTest::newRow("three columns") << 45 << 19 << 3 << 0 << "0:0-18 1:19-37 2:38-44" << 19;
    QTest::newRow("one column allowed") << 40 << 19 << 1 << 0 << "0:0-18" << 19;
    // The booklet's later spreads and lower print page start further on.
    QTest::newRow("from a later track") << 50 << 22 << 2 << 44 << "0:44-49" << 6;
    QTest::newRow("a full page from a later track") << 100 << 22 << 2 << 44 << "0:44-65 1:66-87" << 22;
    QTest::newRow("from beyond the list") << 5 << 22 << 2 << 9 << "" << 1;
    QTest::newRow("no row") << 10 << 0 << 2 << 0 << "" << 1;
    QTest::newRow("no column") << 10 << 16 << 0 << 0 << "" << 1;
    QTest::newRow("a negative start") << 10 << 16 << 2 << -1 << "" << 1;
    QTest::newRow("negative track count") << -3 << 16 << 2 << 0 << "" << 1;
}

void tst_EmpilementPistes::stacking()
{
    QFETCH(int, tracks);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, first);
    QFETCH(QString, placed);
    QFETCH(int, firstColumnRows);
    const EmpilementPistes e = EmpilerPistes(tracks, rows, columns, first);
    QCOMPARE(stackingtest::columns(e), placed);
    QCOMPARE(e.lignesPremiereColonne(), firstColumnRows);
    QCOMPARE(e.lignesParColonne, std::max(1, rows));
}

void tst_EmpilementPistes::rowTops()
{
    // Rows 255 high, 20 apart: row k of a column starts k x 275 from its top,
    // and a block of 4495 holds rows 0 to 15 (the 16th ends at 4655).
    QCOMPARE(HautLignePiste(0, 255), 0.0);
    QCOMPARE(HautLignePiste(1, 255), 275.0);
    QCOMPARE(HautLignePiste(15, 255), 4125.0);
    const EmpilementPistes e = EmpilerPistesDansBloc(40, 4495, 255, 3);
    QCOMPARE(stackingtest::columns(e), QStringLiteral("0:0-15 1:16-31 2:32-39"));
    for (const PlacePiste &p : e.places)
        QVERIFY(HautLignePiste(p.ligne, 255) + 255 < 4495);
}

void tst_EmpilementPistes::trackBlockOfTheBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("height"); // -1: no track block
    // Under the information block (700 high, 120 from the top), 100 from the
    // panel's foot.
    QTest::newRow("CD, information above") << int(JaquetteCD) << QStringList{} << 5535 - 940 - 100;
    QTest::newRow("DVD, information above") << int(JaquetteDvd) << QStringList{} << 7335 - 940 - 100;
    QTest::newRow("slim, information above") << int(JaquetteSlim) << QStringList{} << 5535 - 940 - 100;
    // Under the photos (2055 high) that take the information's place.
    QTest::newRow("CD, one photo above") << int(JaquetteCD) << QStringList{"Infos 0=0"} << 5535 - 2295 - 100;
    QTest::newRow("DVD, two photos above") << int(JaquetteDvd) << QStringList{"Infos 0=0", "Options1=1"}
                                           << 7335 - 2535 - 100;
    QTest::newRow("slim, one photo above") << int(JaquetteSlim) << QStringList{"Infos 0=0"} << 5535 - 2295 - 100;
    // The track list alone: 120 from the top and from the foot.
    QTest::newRow("CD, list alone") << int(JaquetteCD) << QStringList{"1PhotoG=-1"} << 5535 - 240;
    QTest::newRow("DVD, list alone") << int(JaquetteDvd) << QStringList{"1PhotoG=-1"} << 7335 - 240;
    QTest::newRow("slim, list alone") << int(JaquetteSlim) << QStringList{"1PhotoG=-1"} << 5535 - 240;
    // The whole-jacket photo hides the block: the other options place it.
    QTest::newRow("CD, whole photo over the list alone") << int(JaquetteCD) << QStringList{"Infos 2=-1", "1PhotoG=-1"}
                                                         << 5535 - 240;
    QTest::newRow("DVD, whole photo") << int(JaquetteDvd) << QStringList{"Infos 2=-1"} << 7335 - 940 - 100;
    QTest::newRow("disc label") << int(JaquetteEtiquette) << QStringList{} << -1;
    QTest::newRow("booklet") << int(JaquetteLivret) << QStringList{} << -1;
}

void tst_EmpilementPistes::trackBlockOfTheBoxes()
{
    QFETCH(int, kind);
    QFETCH(QStringList, settings);
    QFETCH(int, height);
    const OptionsDispo dispo = boxlayouttest::lireDispoEcrite(NomBoite(kind), settings);
    const std::optional<Twips> bloc = HauteurBlocPistes(kind, dispo);
    QCOMPARE(bloc.has_value(), height >= 0);
    if (bloc)
        QCOMPARE(*bloc, height);
    QCOMPARE(dessinBoite(kind).has_value(), height >= 0);
}

AMBRELO_TEST_CLASS(tst_EmpilementPistes)
#include "tst_EmpilementPistes.moc"
