/*
 * Checks the composition plans and geometry the box print code computes, without drawing anything.
 * Layout options are stored as "key=value" settings under "Dispo" plus the box name and read back
 * through LireDispo; PlanDosCd, PlanDosBoite and PlanFace turn them into EtapeComposition steps,
 * which describe flattens into one string per step so a whole plan compares as a QStringList.
 * CalculerGeometrieCd and CalculerGeometrieCouverture are checked against twip values with a 0.01
 * tolerance, and LongueursModeleCd against the key names of the built-in and user models.
 */
#include "ImpressionTestSupport.h"
#include "TestSupport.h"

#include "model/LayoutSettings.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionBoitierCd.h"
#include "model/PrintLayout.h"

#include <QTest>

#include <memory>

namespace {
// Two decimals, so twip values compare as fixed strings such as "6661.41".
QString n(double v) { return QString::number(v, 'f', 2); }

// Shape: "height x width (left, top)", height first, then for a block its style, for a photo its
// field, vertical/horizontal codes and zoom, for a band its field, photo index and vertical code.
// A kind outside the switch gives an empty string.
QString describe(const EtapeComposition &e)
{
    const QString place = QStringLiteral("%1x%2 (%3, %4)").arg(n(e.hauteur), n(e.largeur), n(e.gauche), n(e.haut));
    switch (e.genre) {
    case EtapeComposition::Genre::Infos:
        return QStringLiteral("infos %1 %2").arg(place, e.style);
    case EtapeComposition::Genre::Pistes:
        return QStringLiteral("pistes %1 %2").arg(place, e.style);
    case EtapeComposition::Genre::Photo:
        return QStringLiteral("photo %1 %2 %3/%4 %5").arg(e.champ).arg(place, e.codeVertical, e.codeHorizontal,
                                                             n(e.zoom));
    case EtapeComposition::Genre::Bandeau:
        return QStringLiteral("bandeau %1.%2 %3 %4").arg(e.champ).arg(e.index).arg(place, e.codeVertical);
    }
    return {};
}

QStringList describe(const std::vector<EtapeComposition> &etapes)
{
    QStringList out;
    for (const auto &e : etapes)
        out << describe(e);
    return out;
}

// "key=value;key=value" stored in section "Dispo" + box, then read back.
OptionsDispo dispo(const QString &box, const QString &settings)
{
    impressiontest::storeSettings(QStringLiteral("Dispo") + box, settings);
    return LireDispo(box);
}

// Lengths are centimetres written with a decimal comma; the result is in twips, 1440 per inch or
// about 567 per centimetre, so "00,70" gives 396.85.
double cm(const char *text) { return *LongueurEnTwips(QString::fromLatin1(text)); }
} // namespace

class tst_PlansBoitier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test function and data row starts from a new TestEnvironment, so settings stored for
    // one row are not read by the next.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void cdBack_data();
    void cdBack();
    void coverBack_data();
    void coverBack();
    void front_data();
    void front();
    void cdGeometry();
    void coverGeometry_data();
    void coverGeometry();
    void cdModelKeys();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_PlansBoitier::cdBack_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<double>("shift");
    QTest::addColumn<QStringList>("steps");
    // The card 151 x 117.5 mm with 7 mm spines: the back between them 7766.92 wide;
    // H \ 3 = 6661 \ 3 = 2220; a lower photo is given H to the whole twip.
    QTest::newRow("defaults: information, then the list") << "" << 10.0
        << QStringList{"infos 6661.41x7766.92 (30.00, 30.00) CD", "pistes 6661.41x7766.92 (30.00, 30.00) ClassicInfo"};
    // Card height 11,75 cm is 6661.41 twips and the back between the spines 8560.62 − 2 × 396.85 =
    // 7766.92. Only the list-alone plan has decalage 0; every other plan 10.
    QTest::newRow("the list alone overrides the blocks") << "1PhotoG=-1;Infos 0=0;Infos 1=0;Options2=1" << 0.0
        << QStringList{"pistes 6661.41x7766.92 (30.00, 30.00) Classic"};
    QTest::newRow("two bands of two photos") << "Infos 0=0;Infos 1=0;Options1=1;Options2=1" << 10.0
        << QStringList{"bandeau 10.1 2220.00x7766.92 (30.00, 30.00) H", "bandeau 11.2 2220.00x7766.92 (30.00, 30.00) H",
                       "bandeau 12.1 6661.00x7766.92 (30.00, 5.00) BS", "bandeau 15.2 6661.00x7766.92 (30.00, 5.00) BS"};
    // Photo 12 is 8163.77 wide, 7766.92 + 396.85: one spine wider than the back. Below information
    // its code is HS, below upper photos HH.
    QTest::newRow("information and one photo a spine wider") << "Infos 1=0;Options2=0" << 10.0
        << QStringList{"infos 6661.41x7766.92 (30.00, 30.00) CD", "photo 12 6661.00x8163.77 (30.00, 5.00) HS/G 0.93"};
    QTest::newRow("one upper photo, the list below") << "Infos 0=0;Options1=0" << 10.0
        << QStringList{"photo 10 2220.00x7766.92 (30.00, 5.00) H/G 0.95",
                       "pistes 6661.41x7766.92 (30.00, 30.00) ClassicInfo2"};
    QTest::newRow("upper photos, lower single photo HH") << "Infos 0=0;Options1=1;Infos 1=0" << 10.0
        << QStringList{"bandeau 10.1 2220.00x7766.92 (30.00, 30.00) H", "bandeau 11.2 2220.00x7766.92 (30.00, 30.00) H",
                       "photo 12 6661.00x8163.77 (30.00, 5.00) HH/G 0.93"};
    // Options1 7 still draws the two upper bands, yet the list then takes style CD instead of
    // ClassicInfo2 as with Options1 0.
    QTest::newRow("Options1 out of the dialog's range") << "Infos 0=0;Options1=7" << 10.0
        << QStringList{"bandeau 10.1 2220.00x7766.92 (30.00, 30.00) H", "bandeau 11.2 2220.00x7766.92 (30.00, 30.00) H",
                       "pistes 6661.41x7766.92 (30.00, 30.00) CD"};
}

void tst_PlansBoitier::cdBack()
{
    QFETCH(QString, settings);
    QFETCH(double, shift);
    QFETCH(QStringList, steps);
    // Card width, height and spine, converted from centimetres to twips.
    const PlanDos plan = PlanDosCd(dispo(QStringLiteral("Boitier CD"), settings), cm("15,10"), cm("11,75"), cm("00,70"));
    QCOMPARE(describe(plan.etapes), steps);
    QCOMPARE(plan.decalage, shift);
}

void tst_PlansBoitier::coverBack_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<double>("shift");
    QTest::addColumn<QStringList>("steps");
    // First DVD model: H 10374.79, W 7455; H \ 3.45 = 10375 \ 3 = 3458, H \ 1.04 = 10375.
    QTest::newRow("defaults: the information block moves the list's top to 10") << "" << 10.0
        << QStringList{"infos 10374.79x7455.00 (30.00, 30.00) Classic",
                       "pistes 10374.79x7455.00 (30.00, 10.00) ClassicInfo"};
    QTest::newRow("the list alone") << "1PhotoG=-1;Infos 0=0" << 0.0
        << QStringList{"pistes 10374.79x7455.00 (30.00, 30.00) Classic"};
    QTest::newRow("photos 10 and 11, then the list") << "Infos 0=0;Options1=1" << 10.0
        << QStringList{"bandeau 10.1 3458.00x7455.00 (30.00, 30.00) H", "bandeau 11.2 3458.00x7455.00 (30.00, 30.00) H",
                       "pistes 10374.79x7455.00 (30.00, 30.00) ClassicInfo2"};
    QTest::newRow("information, then photos 12 and 15 B") << "Infos 1=0;Options2=1" << 10.0
        << QStringList{"infos 10374.79x7455.00 (30.00, 30.00) Classic",
                       "bandeau 12.1 10375.00x7455.00 (10.00, 5.00) B", "bandeau 15.2 10375.00x7455.00 (10.00, 5.00) B"};
    QTest::newRow("one photo above, one below") << "Infos 0=0;Infos 1=0" << 10.0
        << QStringList{"photo 10 3458.00x7455.00 (30.00, 5.00) H/G 0.95",
                       "photo 12 10375.00x7455.00 (30.00, 5.00) HH/G 0.93"};
    QTest::newRow("two photos above, two below HS") << "Infos 0=0;Options1=1;Infos 1=0;Options2=1" << 10.0
        << QStringList{"bandeau 10.1 3458.00x7455.00 (30.00, 30.00) H", "bandeau 11.2 3458.00x7455.00 (30.00, 30.00) H",
                       "bandeau 12.1 10375.00x7455.00 (30.00, 5.00) HS", "bandeau 15.2 10375.00x7455.00 (30.00, 5.00) HS"};
    // On the DVD back an out-of-range Options1 leaves the list in style Classic, where the CD back
    // used CD.
    QTest::newRow("Options1 out of range: the list Classic") << "Infos 0=0;Options1=2" << 10.0
        << QStringList{"bandeau 10.1 3458.00x7455.00 (30.00, 30.00) H", "bandeau 11.2 3458.00x7455.00 (30.00, 30.00) H",
                       "pistes 10374.79x7455.00 (30.00, 30.00) Classic"};
}

void tst_PlansBoitier::coverBack()
{
    QFETCH(QString, settings);
    QFETCH(double, shift);
    QFETCH(QStringList, steps);
    // W is passed directly as 7455, with the cover height 18,30 cm = 10374.79 twips.
    const PlanDos plan = PlanDosBoite(dispo(QStringLiteral("Boitier Dvd"), settings), 7455, cm("18,30"));
    QCOMPARE(describe(plan.etapes), steps);
    QCOMPARE(plan.decalage, shift);
}

void tst_PlansBoitier::front_data()
{
    QTest::addColumn<QString>("options3");
    QTest::addColumn<QString>("haut");
    QTest::addColumn<QStringList>("steps");
    // Sides: full 1000 x 800, half 500 x 300 (not 400: the covers take it from
    // L - T), wide lower photo 990 high.
    const QString p = QStringLiteral("photo %1 %2 (30.00, %3) %4 0.95");
    // Options3 "0" to "3" give one to four photos (fields 9, 16, 17, 18); "4", a leading blank,
    // "1.0" and an empty string give no step, so only a single digit 0 to 3 is taken.
    // Options3_Haut "1" moves the wide photo below; the non-number "x" acts as 0.
    QTest::newRow("0") << "0" << "0" << QStringList{p.arg(9).arg("1000.00x800.00", "5.00", "H/G")};
    QTest::newRow("1") << "1" << "0"
                       << QStringList{p.arg(9).arg("500.00x800.00", "5.00", "H/G"),
                                      p.arg(16).arg("1000.00x800.00", "5.00", "B/G")};
    QTest::newRow("2, wide on top") << "2" << "0"
                                    << QStringList{p.arg(9).arg("500.00x800.00", "5.00", "H/G"),
                                                   p.arg(16).arg("1000.00x300.00", "5.00", "B/G"),
                                                   p.arg(17).arg("1000.00x800.00", "5.00", "B/D")};
    QTest::newRow("2, wide below") << "2" << "1"
                                   << QStringList{p.arg(9).arg("500.00x300.00", "5.00", "H/G"),
                                                  p.arg(16).arg("500.00x800.00", "5.00", "H/D"),
                                                  p.arg(17).arg("990.00x800.00", "5.00", "B/G")};
    QTest::newRow("2, Options3_Haut no number: on top") << "2" << "x"
                                                        << QStringList{p.arg(9).arg("500.00x800.00", "5.00", "H/G"),
                                                                       p.arg(16).arg("1000.00x300.00", "5.00", "B/G"),
                                                                       p.arg(17).arg("1000.00x800.00", "5.00", "B/D")};
    QTest::newRow("3") << "3" << "0"
                       << QStringList{p.arg(9).arg("500.00x300.00", "-5.00", "H/G"),
                                      p.arg(16).arg("500.00x800.00", "-5.00", "H/D"),
                                      p.arg(17).arg("1000.00x300.00", "50.00", "B/G"),
                                      p.arg(18).arg("1000.00x800.00", "50.00", "B/D")};
    QTest::newRow("4") << "4" << "0" << QStringList();
    QTest::newRow("blank before the digit") << " 1" << "0" << QStringList();
    QTest::newRow("decimal point") << "1.0" << "0" << QStringList();
    QTest::newRow("empty") << "" << "0" << QStringList();
}

void tst_PlansBoitier::front()
{
    QFETCH(QString, options3);
    QFETCH(QString, haut);
    QFETCH(QStringList, steps);
    const OptionsDispo d = dispo(QStringLiteral("Boitier Dvd"), QStringLiteral("Options3_Haut=") + haut);
    // Options3 goes to PlanFace as text, while Options3_Haut goes through the stored settings, so
    // the "x" row also exercises LireDispo; the five sizes are the sides named above.
    QCOMPARE(describe(PlanFace(options3, d.options3Haut, {1000, 500, 990, 800, 300})), steps);
}

void tst_PlansBoitier::cdGeometry()
{
    // "CD Classique" with margins +0.
    const GeometrieCd g = CalculerGeometrieCd(30, 30, cm("06,00"), cm("02,45"), cm("02,95"), cm("15,50"),
                                              cm("00,70"), cm("15,10"), cm("11,75"), cm("12,00"));
    // Values are given to two decimals, so 0.01 twips is the tolerance.
    auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    // The back is the whole card: 8560.62 × 6661.41 is 15,10 × 11,75 cm.
    QVERIFY(near(g.dos.x(), 1702.44) && near(g.dos.y(), 8817.39));
    QVERIFY(near(g.dos.width(), 8560.62) && near(g.dos.height(), 6661.41));
    // The middle starts one spine right of the back, 1702.44 + 396.85 = 2099.29, 10 twips lower,
    // and is the back minus two spines wide.
    QVERIFY(near(g.milieu.x(), 2099.29) && near(g.milieu.y(), 8827.39) && near(g.largeurMilieu, 7766.92));
    QVERIFY(near(g.trancheGauche.x(), 1702.44) && near(g.trancheGauche.y(), 8827.39));
    // Right strip at 1702.44 + 8560.62 − 396.85 = 9866.21; strip width 421.85 is the spine 396.85
    // plus 25.
    QVERIFY(near(g.trancheDroite.x(), 9866.21) && near(g.trancheDroite.y(), 8827.39));
    QVERIFY(near(g.tranche.width(), 421.85) && near(g.tranche.height(), 6661.41));
    QVERIFY(near(g.face.x(), 3431.57) && near(g.face.y(), 1418.98) && near(g.face.width(), 6803.14));

    // No spine: the middle part is the whole card, the strips 25 wide at both ends.
    const GeometrieCd z = CalculerGeometrieCd(30, 30, 0, 0, cm("02,95"), cm("15,50"), 0, cm("15,10"), cm("11,75"),
                                              cm("12,00"));
    QVERIFY(near(z.milieu.x(), 1702.44) && near(z.largeurMilieu, 8560.62));
    // With no spine the strip width is the 25 alone and the right strip sits at the card's right
    // end.
    QVERIFY(near(z.trancheDroite.x(), 1702.44 + 8560.62) && near(z.tranche.width(), 25));
}

void tst_PlansBoitier::coverGeometry_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("largeur");
    QTest::addColumn<QString>("tranche");
    QTest::addColumn<double>("W");
    QTest::addColumn<bool>("titre");
    QTest::addColumn<double>("photoHeight"); // 0: no spine photo
    // Each row: cover height, width and spine in centimetres, expected W, whether the spine gets a
    // title, and the spine photo height. A spine of 0 or 0,05 cm gets no title; a 6,00 spine on a
    // 10,00 cover keeps the title but loses the photo; a spine as wide as the cover gives W 0.
    QTest::newRow("first DVD model") << "18,30" << "27,30" << "01,00" << 7455.0 << true << 738.13;
    QTest::newRow("slim model") << "14,30" << "25,00" << "00,70" << 6888.0 << true << 432.84;
    QTest::newRow("no spine") << "18,30" << "27,30" << "00,00" << 7738.0 << false << 0.0;
    QTest::newRow("spine of 0.5 mm: photo, no title") << "18,30" << "27,30" << "00,05" << 7724.0 << false << 34.33;
    QTest::newRow("spine past half the width: no photo") << "18,30" << "10,00" << "06,00" << 1134.0 << true << 0.0;
    QTest::newRow("spine as wide as the cover") << "18,30" << "10,00" << "10,00" << 0.0 << true << 0.0;
}

void tst_PlansBoitier::coverGeometry()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, largeur);
    QFETCH(QString, tranche);
    QFETCH(double, W);
    QFETCH(bool, titre);
    QFETCH(double, photoHeight);
    const double H = *LongueurEnTwips(hauteur), L = *LongueurEnTwips(largeur), T = *LongueurEnTwips(tranche);
    const GeometrieCouverture g = CalculerGeometrieCouverture(30, 30, H, L, T);
    auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    QCOMPARE(g.W, W);
    // valid() must hold exactly when W is positive.
    QCOMPARE(g.valide(), W > 0);
    QCOMPARE(g.titre, titre);
    // The cover is the full height × width at (30, 30); the spine band starts at 30 + W, T high
    // and H wide, and the face right after it.
    QVERIFY(g.couverture == QRectF(30, 30, H, L));
    QVERIFY(near(g.tranche.y(), 30 + W) && near(g.tranche.height(), T) && near(g.tranche.width(), H));
    QVERIFY(near(g.face.y(), 30 + W + T));
    QCOMPARE(g.petitePhoto.has_value(), photoHeight > 0);
    if (g.petitePhoto) {
        QVERIFY2(near(g.petitePhoto->height(), photoHeight), qPrintable(QString::number(g.petitePhoto->height())));
        QVERIFY(near(g.petitePhoto->width(), T));
        // Its right edge where the title picture's is: H - 20 from the band's left.
        QVERIFY(near(g.placePetitePhoto.x() + photoHeight, 30 + H - 20));
        QVERIFY(near(g.placePetitePhoto.y(), 30 + W));
        // On the held cover (the spine upright, its top end up): across the
        // band, 20 twips below its top end.
        const std::optional<QRectF> tenue = PhotoTrancheTenue(g);
        QVERIFY(tenue);
        QVERIFY2(near(tenue->x(), 0) && near(tenue->y(), 20) && near(tenue->width(), T)
                     && near(tenue->height(), photoHeight),
                 qPrintable(describe(*tenue)));
    } else {
        QVERIFY(!PhotoTrancheTenue(g));
    }
}

void tst_PlansBoitier::cdModelKeys()
{
    // The built-in keys hold the positions crossed; a user row as named.
    const NomsModeleCd usine = LongueursModeleCd(true);
    // In the built-in model X and Y keys are swapped: X1 reads "Y1", Y1 "Y2", X2 "X1", Y2 "X2".
    QCOMPARE(QStringList({usine.X1, usine.Y1, usine.X2, usine.Y2}), QStringList({"Y1", "Y2", "X1", "X2"}));
    const NomsModeleCd user = LongueursModeleCd(false);
    QCOMPARE(QStringList({user.X1, user.Y1, user.X2, user.Y2}), QStringList({"X1", "Y1", "X2", "Y2"}));
}

AMBRELO_TEST_CLASS(tst_PlansBoitier)
#include "tst_PlansBoitier.moc"
