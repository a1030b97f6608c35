/*
 * Tests how the built-in paper models are seeded into per-kind settings sections and how many
 * there are. Each Init call writes its kind's keys and sets the shared counter NbModelesUsine,
 * which therefore reflects the last seeding. A reseeding uses a model's stored height to decide
 * whether to restore that whole model, and it keeps an empty name as stored. ValeurApresSemis
 * predicts what seeding will leave in a key without writing anything. The helpers mark every key
 * with "*" and then list the keys that are no longer "*", which shows which keys a seeding wrote.
 */
#include "TestSupport.h"

#include "platform/Settings.h"
#include "model/Declarations.h"
#include "model/ModelesUsine.h"

#include <QFile>

#include <QTest>

using platform::GetSetting;
using platform::SaveSetting;

namespace {
// Section names are "NomBoite" followed by the box name, as SectionModeles shows.
const QString kDvd = QStringLiteral("NomBoiteBoitier Dvd");
const QString kCd = QStringLiteral("NomBoiteBoitier CD");
const QString kLabel = QStringLiteral("NomBoiteEtiquette CD");

// Counts the writes of a seeding by marking every key first.
QStringList rewritten(const QString &section)
{
    // A key is listed when its value is not "*": either a seeding wrote it after marking, or
    // marking skipped it.
    QStringList keys;
    for (const QString &k : platform::Settings::keys(platform::kAppName, section)) {
        if (GetSetting(section, k) != QLatin1String("*"))
            keys << k;
    }
    // Sorting without regard to case makes the comparison independent of the order in which the
    // store returns its keys.
    keys.sort(Qt::CaseInsensitive);
    return keys;
}
// Keys named in except, compared without regard to case, keep their values so that the seeding can
// still read them.
void mark(const QString &section, const QStringList &except = {})
{
    for (const QString &k : platform::Settings::keys(platform::kAppName, section)) {
        if (!except.contains(k, Qt::CaseInsensitive))
            SaveSetting(section, k, QStringLiteral("*"));
    }
}
} // namespace

// The built-in paper models in the settings and their count.
class tst_ModelesUsine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void dvdOnEmptyStore();
    void dvdSecondSeedingRewritesOnlyModel7();
    void heightTestAgainstSpineChange();
    void cdThenLabel();
    void emptyLabelNameIsKept();
    void namesAndKeys();
    void readBeforeSeeding_data();
    void readBeforeSeeding();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_ModelesUsine::dvdOnEmptyStore()
{
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    // The DVD seeding sets the counter to 7, and the section holds 28 keys: four keys for each of
    // the seven models.
    QCOMPARE(int(NbModelesUsine), 7);
    QCOMPARE(platform::Settings::keys(platform::kAppName, kDvd).size(), 28);
    QCOMPARE(GetSetting(kDvd, QStringLiteral("01-Modele")), QStringLiteral("Dvd standard"));
    // Values are stored as text with a comma decimal separator and two digits before it.
    QCOMPARE(GetSetting(kDvd, QStringLiteral("03-Tranche")), QStringLiteral("01,40"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("04-Tranche")), QStringLiteral("00,90"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("07-Modele")), QStringLiteral("DVD 26mm"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("07-Largeur")), QStringLiteral("27,00"));
    // The current model is never written by the seeding.
    QCOMPARE(GetSetting(kDvd, QStringLiteral("NModele"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(NomsModelesUsine(QStringLiteral("Boitier Dvd")).size(), 7);
}

void tst_ModelesUsine::dvdSecondSeedingRewritesOnlyModel7()
{
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    // Everything marked but the height keys, which the test of 01 to 06 reads.
    mark(kDvd, {"01-Hauteur", "02-Hauteur", "03-Hauteur", "04-Hauteur", "05-Hauteur", "06-Hauteur"});
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    // The six height keys appear only because marking skipped them; every marked key of models 01
    // to 06 is still "*", while the four keys of model 07 are written again.
    QCOMPARE(rewritten(kDvd), QStringList({"01-Hauteur", "02-Hauteur", "03-Hauteur", "04-Hauteur", "05-Hauteur",
                                           "06-Hauteur", "07-Hauteur", "07-Largeur", "07-Modele", "07-Tranche"}));
}

void tst_ModelesUsine::heightTestAgainstSpineChange()
{
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    // A changed spine alone survives reseeding, because the height still matches the built-in one.
    SaveSetting(kDvd, QStringLiteral("03-Tranche"), QStringLiteral("05,00"));
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("03-Tranche")), QStringLiteral("05,00"));

    // A height of 19,05 differs from the built-in value, so reseeding restores all of model 03:
    // height, spine and name.
    SaveSetting(kDvd, QStringLiteral("03-Hauteur"), QStringLiteral("19,05"));
    SaveSetting(kDvd, QStringLiteral("03-Modele"), QStringLiteral("renamed"));
    InitModelesDvd(QStringLiteral("Boitier Dvd"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("03-Hauteur")), QStringLiteral("19,00"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("03-Tranche")), QStringLiteral("01,40"));
    QCOMPARE(GetSetting(kDvd, QStringLiteral("03-Modele")), QStringLiteral("Dvd Slim 9mm"));
}

void tst_ModelesUsine::cdThenLabel()
{
    // The counter follows the last seeding: 1 after the CD, then 2 after the label.
    InitModelesCd(QStringLiteral("Boitier CD"));
    QCOMPARE(int(NbModelesUsine), 1);
    InitModelesEtiquette(QStringLiteral("Etiquette CD"));
    QCOMPARE(int(NbModelesUsine), 2);
    QCOMPARE(GetSetting(kCd, QStringLiteral("01-Y1")), QStringLiteral("06,00"));
    QCOMPARE(GetSetting(kCd, QStringLiteral("01-Y2")), QStringLiteral("02,45"));
    QCOMPARE(GetSetting(kCd, QStringLiteral("01-X1")), QStringLiteral("02,95"));
    QCOMPARE(GetSetting(kCd, QStringLiteral("01-X2")), QStringLiteral("15,50"));
    QCOMPARE(GetSetting(kCd, QStringLiteral("01-Tranche")), QStringLiteral("00,70"));
    QCOMPARE(GetSetting(kLabel, QStringLiteral("02-X2")), QStringLiteral("16,65"));
    // Each seeding stays in its own section.
    QCOMPARE(platform::Settings::keys(platform::kAppName, kCd).size(), 6);
    QCOMPARE(platform::Settings::keys(platform::kAppName, kLabel).size(), 10);
    QVERIFY(platform::Settings::keys(platform::kAppName, kDvd).isEmpty());
    // InitModelesJaquette refuses kind 5 and leaves the counter as the label seeding set it.
    QVERIFY(!InitModelesJaquette(5));
    QCOMPARE(int(NbModelesUsine), 2);
}

void tst_ModelesUsine::emptyLabelNameIsKept()
{
    // An emptied name and a changed Y1 both survive seeding, while model 02 is still written.
    SaveSetting(kLabel, QStringLiteral("01-Modele"), QString());
    SaveSetting(kLabel, QStringLiteral("01-Y1"), QStringLiteral("09,99"));
    InitModelesEtiquette(QStringLiteral("Etiquette CD"));
    QCOMPARE(GetSetting(kLabel, QStringLiteral("01-Modele"), QStringLiteral("x")), QString());
    QCOMPARE(GetSetting(kLabel, QStringLiteral("01-Y1")), QStringLiteral("09,99"));
    QCOMPARE(GetSetting(kLabel, QStringLiteral("02-Modele")), QStringLiteral("Etiquette 2 CD"));
    QCOMPARE(int(NbModelesUsine), 2);
    // The editor's list ends at the first empty name.
    QVERIFY(NomsModelesUsine(QStringLiteral("Etiquette CD")).isEmpty());
}

void tst_ModelesUsine::namesAndKeys()
{
    QCOMPARE(CleModele(3, QStringLiteral("-Hauteur")), QStringLiteral("03-Hauteur"));
    // Numbers above 99 keep all their digits.
    QCOMPARE(CleModele(100, QStringLiteral("-Modele")), QStringLiteral("100-Modele"));
    QCOMPARE(SectionModeles(QStringLiteral("Livret")), QStringLiteral("NomBoiteLivret"));
    // Names read from 01 upward; a gap ends the list.
    SaveSetting(QStringLiteral("NomBoiteLivret"), QStringLiteral("01-Modele"), QStringLiteral("a"));
    SaveSetting(QStringLiteral("NomBoiteLivret"), QStringLiteral("02-Modele"), QStringLiteral("b"));
    SaveSetting(QStringLiteral("NomBoiteLivret"), QStringLiteral("04-Modele"), QStringLiteral("d"));
    // The gap at 03 stops the list, so 04 is never read.
    QCOMPARE(NomsModelesUsine(QStringLiteral("Livret")), QStringList({"a", "b"}));
}

void tst_ModelesUsine::readBeforeSeeding_data()
{
    QTest::addColumn<int>("kind");
    // An empty string stores nothing.
    QTest::addColumn<QString>("stored"); // "key=value;…" in the kind's section before anything
    QTest::newRow("DVD, nothing stored") << int(JaquetteDvd) << QString();
    QTest::newRow("DVD, first height changed: seeding puts it back") << int(JaquetteDvd) << "01-Hauteur=17,00";
    QTest::newRow("DVD, a width changed beside a kept height") << int(JaquetteDvd) << "02-Hauteur=19,00;02-Largeur=26,00";
    QTest::newRow("DVD, last model renamed") << int(JaquetteDvd) << "07-Modele=Le mien;07-Tranche=03,00";
    QTest::newRow("slim, nothing stored") << int(JaquetteSlim) << QString();
    QTest::newRow("slim, height changed") << int(JaquetteSlim) << "01-Modele=DVD-Box;01-Hauteur=13,00";
    QTest::newRow("slim, name emptied: kept as stored") << int(JaquetteSlim) << "01-Modele=;01-Hauteur=13,00";
    QTest::newRow("CD, spine changed") << int(JaquetteCD) << "01-Tranche=00,90";
}

void tst_ModelesUsine::readBeforeSeeding()
{
    // What a page reads of the built-in models before any print is what the
    // print reads once it has seeded them, and reading stores nothing.
    QFETCH(int, kind);
    QFETCH(QString, stored);
    const QString section = SectionModeles(NomBoite(kind));
    // The key is the text before the first '=' and the value everything after it, so "01-Modele="
    // stores an empty name.
    for (const QString &kv : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        SaveSetting(section, kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    const QString fichier = platform::Settings::filePath(platform::kAppName);
    QFile avant(fichier);
    // A snapshot of the settings file's bytes, empty if the file does not exist, is taken so the
    // test can show that reading writes nothing.
    const QByteArray octets = avant.open(QIODevice::ReadOnly) ? avant.readAll() : QByteArray();

    QStringList cles;
    // Models 1 to 8 are read, one more than the largest seeding here, so keys past the last model
    // are compared too, with "?" as the default on both sides.
    for (int n = 1; n <= 8; ++n)
        for (const char *suffixe : {"-Modele", "-Hauteur", "-Largeur", "-Tranche", "-X1", "-Y1", "-X2", "-Y2"})
            cles << CleModele(n, QString::fromLatin1(suffixe));
    QMap<QString, QString> lu;
    for (const QString &cle : cles)
        lu.insert(cle, ValeurApresSemis(kind, cle, QStringLiteral("?")));
    QFile apres(fichier);
    // The settings file is unchanged byte for byte after all the predicted reads.
    QCOMPARE(apres.open(QIODevice::ReadOnly) ? apres.readAll() : QByteArray(), octets);

    QVERIFY(InitModelesJaquette(kind));
    // After seeding, NombreModelesUsine agrees with the counter that the seeding set.
    QCOMPARE(NombreModelesUsine(kind), int(NbModelesUsine));
    for (const QString &cle : cles)
        QVERIFY2(lu.value(cle) == GetSetting(section, cle, QStringLiteral("?")),
                 qPrintable(QStringLiteral("%1: read %2, seeded %3").arg(cle, lu.value(cle), GetSetting(section, cle, QStringLiteral("?")))));
}

AMBRELO_TEST_CLASS(tst_ModelesUsine)
#include "tst_ModelesUsine.moc"
