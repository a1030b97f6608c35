/*
 * Checks the print frame's groundwork: margin settings turned into a page origin, centimetre
 * lengths into twips, the choice of the current paper model for a box kind, the repair of an empty
 * model key when a job starts, a job stopped by a missing user model, and end-of-print messages
 * split into lines. Each data row gets a new TestEnvironment from init and loses it in cleanup, so
 * settings and recorded printing from one row never reach the next. Rows come from the QTest data
 * functions beside each test.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Traduction.h"
#include "platform/DialogSeam.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/LancerImpression.h"
#include "model/AccesBase.h"
#include "model/MargesImpression.h"

#include <QTest>

#include <memory>

class tst_CadreImpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // init runs before every data row, so each row starts with its own settings store and its
        // own recording printer.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        // The French texts are loaded after the environment exists, because messageLines compares
        // messages against exact French wording.
        ChargerTextesFrancais();
    }
    void cleanup() { m_env.reset(); }

    void origin_data();
    void origin();
    void lengths_data();
    void lengths();
    void modelKeys_data();
    void modelKeys();
    void emptyModelKeyWritten_data();
    void emptyModelKeyWritten();
    void userModelFromTheStore();
    void missingUserRowStopsTheJob();
    void messageLines_data();
    void messageLines();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_CadreImpression::origin_data()
{
    QTest::addColumn<QString>("margin");
    QTest::addColumn<double>("origin");
    // The rows expect 30 twips plus the margin in millimetres at 1440/25.4 ≈ 56.69 twips each:
    // "+7" gives 30 + 396.85 = 426.85 and "-7" gives 30 − 396.85 = −366.85. Text and missing
    // values fall back to 30. "+12" gives the same result as "+7".
    QTest::newRow("+0") << "+0" << 30.0;
    QTest::newRow("-0") << "-0" << 30.0;
    QTest::newRow("+7") << "+7" << 426.85;
    QTest::newRow("-7") << "-7" << -366.85;
    QTest::newRow("+3") << "+3" << 200.08;
    QTest::newRow("text") << "abc" << 30.0;
    QTest::newRow("beyond the range") << "+12" << 426.85;
    QTest::newRow("missing") << QString() << 30.0;
}

void tst_CadreImpression::origin()
{
    QFETCH(QString, margin);
    QFETCH(double, origin);
    // A null margin leaves both keys unwritten, so the "missing" row reads the default rather than
    // an empty string.
    if (!margin.isNull()) {
        platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeLeft"), margin);
        platform::SaveSetting(QStringLiteral("PrintMarge"), QStringLiteral("MargeTop"), margin);
    }
    const MargesImpression m = LireMargesImpression();
    // The expected origins are rounded to two decimals, so values are compared within 0.01 instead
    // of exactly.
    QVERIFY(qAbs(OrigineDepuisMarge(m.gauche) - origin) < 0.01);
    QVERIFY(qAbs(OrigineDepuisMarge(m.haut) - origin) < 0.01);

    // The frame takes both from that reader.
    CadreImpression cadre(1, 1);
    QVERIFY(qAbs(cadre.OrigineX - origin) < 0.01);
    QVERIFY(qAbs(cadre.OrigineY - origin) < 0.01);
}

void tst_CadreImpression::lengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("twips");
    // Decimal commas are parsed as centimetres: "18,30" is 183 mm × 56.6929 ≈ 10374.79 twips.
    QTest::newRow("18,30") << "18,30" << true << 10374.79;
    QTest::newRow("12,00") << "12,00" << true << 6803.14;
    QTest::newRow("02,45") << "02,45" << true << 1388.98;
    QTest::newRow("15,50") << "15,50" << true << 8787.39;
    // A real "00,00" must give a value of zero, while empty and non-numeric text give no value at
    // all.
    QTest::newRow("a real 00,00") << "00,00" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("not a number") << "douze" << false << 0.0;
}

void tst_CadreImpression::lengths()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, twips);
    // The optional keeps a failed parse apart from a genuine zero length.
    const std::optional<double> t = LongueurEnTwips(text);
    QCOMPARE(t.has_value(), valid);
    if (valid)
        QVERIFY2(qAbs(*t - twips) < 0.01, qPrintable(QString::number(*t)));
}

void tst_CadreImpression::modelKeys_data()
{
    QTest::addColumn<QString>("nModele");  // null: not stored
    QTest::addColumn<QString>("modele");   // null: not stored
    QTest::addColumn<int>("builtIn");      // NbModelesUsine
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("usine");
    QTest::addColumn<int>("lookedUp");     // Num asked of the store, -1 none
    QTest::addColumn<QString>("hauteur");
    // The key number is NModele + 1, padded to two digits: NModele 11 becomes "12-Modele". Because
    // 12 is above the 7 built-in models, the store is asked for number 12.
    QTest::newRow("NModele 0") << "0" << QString() << 7 << "01-Modele" << true << -1 << "19,00";
    QTest::newRow("NModele 11") << "11" << QString() << 7 << "12-Modele" << false << 12 << "21,00";
    QTest::newRow("nothing stored") << QString() << QString() << 7 << "01-Modele" << true << -1 << "19,00";
    // A stored Modele wins over NModele, and its prefix is used as written: "3-Modele" reads
    // "3-Hauteur", not the padded "03-Hauteur".
    QTest::newRow("prefix 3 reads 3-Hauteur") << "2" << "3-Modele" << 7 << "3-Modele" << true << -1 << "20,00";
    // "07-Hauteur" is never stored, so this built-in row falls back to the default length passed
    // to LireModeleCourant, 18,30.
    QTest::newRow("07 is built in") << "6" << "07-Modele" << 7 << "07-Modele" << true << -1 << "18,30";
    QTest::newRow("08 is a user model") << "7" << "08-Modele" << 7 << "08-Modele" << false << 8 << "21,00";
}

void tst_CadreImpression::modelKeys()
{
    QFETCH(QString, nModele);
    QFETCH(QString, modele);
    QFETCH(int, builtIn);
    QFETCH(QString, key);
    QFETCH(bool, usine);
    QFETCH(int, lookedUp);
    QFETCH(QString, hauteur);
    const QString section = QStringLiteral("NomBoiteBoitier Dvd");
    if (!nModele.isNull())
        platform::SaveSetting(section, QStringLiteral("NModele"), nModele);
    if (!modele.isNull())
        platform::SaveSetting(section, QStringLiteral("Modele"), modele);
    platform::SaveSetting(section, QStringLiteral("01-Hauteur"), QStringLiteral("19,00"));
    platform::SaveSetting(section, QStringLiteral("3-Hauteur"), QStringLiteral("20,00"));
    // This padded key is a decoy. Reading 99,00 would mean the "3" prefix had been reformatted.
    platform::SaveSetting(section, QStringLiteral("03-Hauteur"), QStringLiteral("99,00"));
    // NbModelesUsine marks where built-in numbers end: 7 and below are built-in, 8 and above are
    // looked up in the store.
    NbModelesUsine = qint16(builtIn);
    int asked = -1, askedType = -1;
    // The store reader is replaced by a lambda that records the number and kind it is asked for.
    // It returns a height with spaces around it, which the caller is expected to trim to "21,00".
    DefinirLecteurModeles([&](int num, int numType) -> std::optional<LigneModele> {
        asked = num;
        askedType = numType;
        LigneModele l;
        l.nom = QStringLiteral("Mon modèle");
        l.Hauteur = QStringLiteral(" 21,00 ");
        return l;
    });

    const ModeleCourant m = LireModeleCourant(QStringLiteral("Boitier Dvd"), JaquetteDvd, true,
                                              {{QStringLiteral("Hauteur"), QStringLiteral("18,30")}});
    QCOMPARE(m.cle, key);
    QCOMPARE(m.usine, usine);
    QCOMPARE(asked, lookedUp);
    if (lookedUp >= 0)
        QCOMPARE(askedType, int(JaquetteDvd));
    QCOMPARE(m.longueurs.value(QStringLiteral("Hauteur")), hauteur);
}

void tst_CadreImpression::emptyModelKeyWritten_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("empty Modele is replaced") << true;
    QTest::newRow("missing Modele stays missing") << false;
}

void tst_CadreImpression::emptyModelKeyWritten()
{
    QFETCH(bool, stored);
    const QString section = QStringLiteral("NomBoiteBoitier Dvd");
    // An empty Modele with NModele "4" must come back as "01-Modele" and "0": the stored number is
    // reset, not used.
    if (stored) {
        platform::SaveSetting(section, QStringLiteral("Modele"), QString());
        platform::SaveSetting(section, QStringLiteral("NModele"), QStringLiteral("4"));
    }
    DefinirJaquetteCourante(JaquetteDvd);
    // Even when the navigation's Header / SousLigne says another kind.
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("SousLigne"), QStringLiteral("5"));
    bool printed = false;
    // DefinirImpression registers the print procedure for this kind. The flag proves
    // LancerImpression reached it.
    DefinirImpression(JaquetteDvd, [&] { printed = true; });
    LancerImpression();
    QVERIFY(printed);
    QCOMPARE(NomBoiteCourante, QStringLiteral("Boitier Dvd"));
    // Keys are checked case-insensitively, so no other spelling of Modele or NModele counts as
    // absent.
    const QStringList keys = platform::Settings::keys(platform::kAppName, section);
    if (stored) {
        QCOMPARE(platform::GetSetting(section, QStringLiteral("Modele")), QStringLiteral("01-Modele"));
        QCOMPARE(platform::GetSetting(section, QStringLiteral("NModele")), QStringLiteral("0"));
    } else {
        QVERIFY(!keys.contains(QStringLiteral("Modele"), Qt::CaseInsensitive));
        QVERIFY(!keys.contains(QStringLiteral("NModele"), Qt::CaseInsensitive));
    }
    // The kind's built-in models were seeded before its print procedure ran.
    QCOMPARE(NbModelesUsine, qint16(7));
}

void tst_CadreImpression::userModelFromTheStore()
{
    // The model store must be prepared before GererModele can add row 8.
    QVERIFY(AccesBase::PreparerModeles().fait());
    ModelePapier ajout;
    ajout.Nom = QStringLiteral("Coffret maison");
    ajout.Hauteur = QStringLiteral("19,50");
    ajout.Largeur = QStringLiteral("26,00");
    ajout.Tranche = QStringLiteral("01,40");
    QString numType = QStringLiteral("1");
    QVERIFY(GererModele(ajout, 8, AccesBase::CheminModeles(), QStringLiteral("A"), numType).fait());
    platform::SaveSetting(QStringLiteral("NomBoiteBoitier Dvd"), QStringLiteral("Modele"), QStringLiteral("08-Modele"));
    NbModelesUsine = 7;
    const ModeleCourant m = LireModeleCourant(QStringLiteral("Boitier Dvd"), JaquetteDvd, true,
                                              {{QStringLiteral("Hauteur"), QStringLiteral("18,30")},
                                               {QStringLiteral("Tranche"), QStringLiteral("01,00")}});
    QVERIFY(!m.usine);
    QVERIFY(m.trouve);
    QCOMPARE(m.nom, QStringLiteral("Coffret maison"));
    QCOMPARE(m.longueurs.value(QStringLiteral("Hauteur")), QStringLiteral("19,50"));
    // The stored Tranche "01,40" replaces the default "01,00" passed in, so store values win over
    // defaults.
    QCOMPARE(m.longueurs.value(QStringLiteral("Tranche")), QStringLiteral("01,40"));
    // The same number for another kind is no row.
    const ModeleCourant slim = LireModeleCourant(QStringLiteral("Boitier Dvd"), JaquetteSlim, true,
                                                 {{QStringLiteral("Hauteur"), QStringLiteral("18,30")}});
    QVERIFY(!slim.trouve);
}

void tst_CadreImpression::missingUserRowStopsTheJob()
{
    testsupport::QuestionRecorder questions;
    const QString section = QStringLiteral("NomBoiteBoitier Dvd");
    // No store row 9 is added in this test, so the user model "09-Modele" cannot be found.
    platform::SaveSetting(section, QStringLiteral("Modele"), QStringLiteral("09-Modele"));
    DefinirJaquetteCourante(JaquetteDvd);
    DefinirImpression(JaquetteDvd, [] {
        CadreImpression cadre(1, 1);
        const ModeleCourant m = LireModeleCourant(NomBoiteCourante, JaquetteDvd, true,
                                                  {{QStringLiteral("Hauteur"), QStringLiteral("18,30")},
                                                   {QStringLiteral("Largeur"), QStringLiteral("27,30")}});
        const auto lengths = cadre.longueursModele(m, {QStringLiteral("Hauteur"), QStringLiteral("Largeur")});
        // Without lengths the procedure returns before drawing and before terminer, which is why
        // the printer ends the job with no operations and no documents.
        if (!lengths)
            return;
        DessinerCadre(cadre.printer(), 0, 0, lengths->value(QStringLiteral("Largeur")),
                      lengths->value(QStringLiteral("Hauteur")));
        cadre.terminer();
    });
    LancerImpression();
    // Exactly one information question ("I") is expected. It names the missing key, and no
    // completion message follows it.
    QCOMPARE(questions.seen.size(), size_t(1));
    const QString message = questions.seen[0].text;
    QCOMPARE(questions.seen[0].mode, QStringLiteral("I"));
    QVERIFY2(message.contains(QStringLiteral("09-Modele")), qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("terminée")));
    QVERIFY(m_env->printer().operations().empty());
    QVERIFY(m_env->printer().documents().empty());
}

void tst_CadreImpression::messageLines_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("lines");
    // The messages are made of the program's texts, as a start loads them.
    ChargerTextesFrancais();
    // The path, with accents and spaces, must come back whole on its own line.
    const QString pdf = QStringLiteral("/home/léa/Documents/Ambrelo/Noël - Boitier CD.pdf");
    platform::PrintOutcome done;
    done.status = platform::PrintOutcome::Status::Done;
    done.toFile = true;
    done.output = pdf;
    QTest::newRow("PDF: its path on a line of its own")
        << MessageFinImpression(done, QStringLiteral("Noël"))
        << QStringList{QStringLiteral("L 'impression de : Noël est terminée !"), pdf};
    // Printing to a device rather than a file, so the output name must not appear as a second
    // line.
    platform::PrintOutcome printer = done;
    printer.toFile = false;
    printer.output = QStringLiteral("Imprimante du salon");
    QTest::newRow("printer: no path") << MessageFinImpression(printer, QStringLiteral("Noël"))
                                      << QStringList{QStringLiteral("L 'impression de : Noël est terminée !")};
    platform::PrintOutcome failed;
    failed.status = platform::PrintOutcome::Status::Failed;
    failed.reason = QStringLiteral("Plus de papier");
    QTest::newRow("failure: the reason below")
        << MessageFinImpression(failed, QStringLiteral("Noël"))
        << QStringList{QStringLiteral("L 'impression de : Noël n'a pas pu se faire."), QStringLiteral("Plus de papier")};
    // Each unreadable photo path is expected on a line of its own, after the explanation.
    QTest::newRow("photos not read: one a line")
        << MessagePhotosNonLues({QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/b.png")})
        << QStringList{QStringLiteral("Ces photos n'ont pas pu être lues pour l'impression ; la jaquette a été "
                                      "imprimée sans elles :"),
                       QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/b.png")};
}

void tst_CadreImpression::messageLines()
{
    QFETCH(QString, message);
    QFETCH(QStringList, lines);
    // As the question dialog lays the text out, on lines wide enough that
    // only the message's own breaks start a new one.
    QStringList shown;
    // A width of 5000 with the default font is far wider than any line here, so only the message's
    // own breaks split it. Non-breaking spaces are normalised because the expected lines use plain
    // spaces.
    for (const QString &line : couperMessage(message, QFont(), 5000))
        shown << line.trimmed().replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    QCOMPARE(shown, lines);
}

AMBRELO_TEST_CLASS(tst_CadreImpression)
#include "tst_CadreImpression.moc"
