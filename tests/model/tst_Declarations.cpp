/*
 * Checks how the current jacket kind is chosen from the "Header" settings and set again, and which
 * box name each number gives. Each jacketKind row makes its own TestEnvironment, since this class
 * has no init, so stored values don't carry over between rows.
 */
#include "TestSupport.h"

#include "model/Declarations.h"
#include "platform/Settings.h"

#include <QTest>

class tst_Declarations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jacketKind_data();
    void jacketKind();
    void boxNames();
};

// A readable stored kind in range wins, as 3 does and 9 doesn't; otherwise Ligne 1 makes SousLigne
// the kind, as 5 and 4 do and 7 doesn't; every other case gives 2.
void tst_Declarations::jacketKind_data()
{
    QTest::addColumn<QString>("jaquette");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("sousLigne");
    QTest::addColumn<int>("expected");
    QTest::newRow("stored kind wins") << "3" << "4" << "1" << 3;
    QTest::newRow("missing, jackets group") << "" << "1" << "5" << 5;
    QTest::newRow("missing, other group") << "" << "4" << "1" << 2;
    QTest::newRow("nothing stored") << "" << "" << "" << 2;
    QTest::newRow("garbage kind") << "x" << "1" << "4" << 4;
    QTest::newRow("out of range kind") << "9" << "2" << "1" << 2;
    QTest::newRow("out of range item") << "" << "1" << "7" << 2;
}

void tst_Declarations::jacketKind()
{
    QFETCH(QString, jaquette);
    QFETCH(QString, ligne);
    QFETCH(QString, sousLigne);
    QFETCH(int, expected);
    testsupport::TestEnvironment env;
    if (!jaquette.isEmpty())
        platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Jaquette"), jaquette);
    if (!ligne.isEmpty())
        platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Ligne"), ligne);
    if (!sousLigne.isEmpty())
        platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("SousLigne"), sousLigne);
    QCOMPARE(JaquetteCourante(), expected);

    DefinirJaquetteCourante(1);
    QCOMPARE(JaquetteCourante(), 1);
    DefinirJaquetteCourante(0); // ignored
    QCOMPARE(JaquetteCourante(), 1);
}

void tst_Declarations::boxNames()
{
    QCOMPARE(NomBoite(1), QStringLiteral("Boitier Dvd"));
    QCOMPARE(NomBoite(2), QStringLiteral("Boitier CD"));
    QCOMPARE(NomBoite(3), QStringLiteral("Boitier CD Slim"));
    QCOMPARE(NomBoite(4), QStringLiteral("Etiquette CD"));
    QCOMPARE(NomBoite(5), QStringLiteral("Livret"));
    // Number 0 names no box and gives a null QString.
    QCOMPARE(NomBoite(0), QString());
}

AMBRELO_TEST_CLASS(tst_Declarations)
#include "tst_Declarations.moc"
