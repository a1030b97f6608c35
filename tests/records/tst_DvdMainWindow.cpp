// The DVD page inside the main window: chosen in the navigation, filled by
// the record loader, given a photo through the chooser.
#include "TestSupport.h"

#include "../app/MainWindowFixture.h"

#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "model/FichierFiche.h"
#include "platform/DialogSeam.h"
#include "records/OuvrirFiche.h"

#include <QTest>

// Drives the real main window through its DVD editor page, with a record and a photo.
class tst_DvdMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordAndPhotoOnTheDvdPage();
};

void tst_DvdMainWindow::recordAndPhotoOnTheDvdPage()
{
    // The fixture builds the main window and owns it for this test only.
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Entry 1 of group 1 selects the DVD page, the same entry the other jacket tests use for it.
    w.PanelGauche_SubItemClick(1, 1);
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqDvd));
    auto *dvd = qobject_cast<Uc_JaqDvd *>(w.Uc_JaqDvd());
    QVERIFY(dvd);
    // The box is centred in the editor page.
    QCOMPARE(dvd->DVD->Left(), 315.0);
    QCOMPARE(dvd->Titre->Caption().trimmed(), QStringLiteral("Boitier DVD"));

    FicheTexte fiche{};
    fiche[0] = QStringLiteral("Les Nuits Bleues");
    fiche[1] = QStringLiteral("1998");
    fiche[2] = QStringLiteral("41:05");
    fiche[3] = QStringLiteral("Jazz");
    fiche[4] = QStringLiteral("Ouverture@@La rue des Martyrs@@Final");
    fiche[5] = QStringLiteral("3:10@@4:02@@5:55");
    QVERIFY(EcrireFichierFiche(QStringLiteral("Nuits"), fiche));
    // Opening the record fills the DVD page already shown.
    QVERIFY(OuvrirFiche(QStringLiteral("Nuits")));
    QCOMPARE(dvd->Infor[2]->Caption(), QStringLiteral("Jazz"));
    // Three lines, one for each title separated by @@.
    QCOMPARE(dvd->nombreLignes(), 3);
    QVERIFY(dvd->Piste[2]->Visible());
    // The centre picture is set even though the record holds no photo.
    QVERIFY(!dvd->Centre->Picture().isNull());

    const QString photo = testsupport::writeSamplePhoto(3, QSize(600, 400), QStringLiteral("nuit.jpg"));
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
            // Every other dialog gets an empty answer.
            return kind == QLatin1String("openFile") ? QVariant(photo) : QVariant();
        });
    // The click on the frame opens the chooser; the chosen path goes to field 9 and to both the
    // large and the small photo.
    QTest::mouseClick(dvd->CadrePhoto1D[0], Qt::LeftButton);
    QCOMPARE(FicheAlbum[9], photo);
    QVERIFY(!dvd->Photo1D[0]->Picture().isNull());
    QVERIFY(!dvd->PetitPhoto[0]->Picture().isNull());
    // No photo is left waiting to be loaded.
    QVERIFY(!dvd->PhotosEnRetard());
    testsupport::saveOutputImage(testsupport::grabWidget(&w), QStringLiteral("main-window-dvd-page.png"));
}

AMBRELO_TEST_CLASS(tst_DvdMainWindow)
#include "tst_DvdMainWindow.moc"
