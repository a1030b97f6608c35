#include "TestSupport.h"

#include "core/DessinsPrets.h"
#include "core/Pictures.h"

#include <QTest>

// The pictures the program keeps from its build are those its code draws.
class tst_DessinsGardes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptPicturesAreTheDrawnOnes();
};

extern const unsigned char kDessinsPrets[];
extern const long kTailleDessinsPrets;

void tst_DessinsGardes::keptPicturesAreTheDrawnOnes()
{
    testsupport::TestEnvironment env;
    const auto gardes = deballerDessins(QByteArrayView(kDessinsPrets, qsizetype(kTailleDessinsPrets)));
    const auto dessines = DessinerDessinsGardes();
    QVERIFY(!gardes.isEmpty());
    QCOMPARE(gardes.size(), dessines.size());
    for (int i = 0; i < gardes.size(); ++i) {
        QCOMPARE(gardes[i].first, dessines[i].first);
        QVERIFY2(gardes[i].second == dessines[i].second, qPrintable(gardes[i].first));
    }
    // Among them, what the start shows first: the icon, the bands, the logos.
    QStringList cles;
    for (const auto &[cle, image] : gardes)
        cles << cle;
    for (const char *cle : {"programme@32x32", "programme@24x24", "PicPlus@949x43", "titre@949x43",
                            "FondCentre@157x53", "logoDvd@64x64", "ImLogo#0", "ImLogo#32", "ImLogo2#30"})
        QVERIFY2(cles.contains(QLatin1String(cle)), cle);
}

AMBRELO_TEST_CLASS(tst_DessinsGardes)
#include "tst_DessinsGardes.moc"
