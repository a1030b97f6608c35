#include "MainWindowFixture.h"
#include "QuestionOnScreen.h"

#include "core/Pictures.h"
#include "core/TitleBand.h"
#include "editors/BoxPage.h"
#include "editors/JacketPage.h"
#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/MainWindowLayout.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "widgets/XP_ProgressBar.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <optional>

// The main window's load steps, function bar, logo animation and the end of
// the desktop session.
class tst_FrmMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadSteps();
    void positionAtStart_data();
    void positionAtStart();
    void functionBar();
    void logoAnimation();
    void sessionEndSavesAndEnds();
    void readOnlyProgramFolderSaidOnce();
    void readOnlyProgramFolderEveryNoticeShown_data();
    void readOnlyProgramFolderEveryNoticeShown();
    void pagesMadeWhenFirstShown();
    void pageMadeLaterTakesTheOpenRecord();
};

void tst_FrmMain::loadSteps()
{
    MainWindowFixture f;
    FicheAlbum[0] = QStringLiteral("left over");
    NbPistes = 12;
    FrmMain &w = f.window();
    for (const QString &field : FicheAlbum)
        QVERIFY(field.isEmpty());
    QCOMPARE(NbPistes, 0);
    QVERIFY(QDir(f.env.programFolder() + QStringLiteral("/movies")).exists());
    QCOMPARE(w.ImageLogo, 1);
    QCOMPARE(w.picClose->Style(), 5);
    QCOMPARE(w.picMinimize->Style(), 5);
    QVERIFY(w.picMinimize->UseCustomColors());
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 100);
    QVERIFY(w.windowOpacity() == 1.0); // faded in, then opaque
    // The progress bar the editors drive sits in the bottom strip.
    QCOMPARE(w.BP->parentWidget(), w.CadreBP);
    QCOMPARE(w.CadreBP->parentWidget(), w.MenuBas);
}

void tst_FrmMain::positionAtStart_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("stored");
    QTest::newRow("none") << "" << "" << false;
    QTest::newRow("stored") << "300" << "450" << true;
    QTest::newRow("not a number") << "x" << "450" << false;
    QTest::newRow("off every screen") << "-90000" << "450" << false;
}

void tst_FrmMain::positionAtStart()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, stored);
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Windows"), QStringLiteral("Left"), left);
    platform::SaveSetting(QStringLiteral("Windows"), QStringLiteral("Top"), top);
    FrmMain &w = f.window();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    using platform::twips::fromPixels;
    using platform::twips::toPixels;
    const QPoint centre(std::max(0, toPixels((fromPixels(screen.width()) - 15300) / 2)),
                        std::max(0, toPixels((fromPixels(screen.height()) - 11000) / 2)));
    QCOMPARE(w.pos(), stored ? QPoint(20, 30) : centre);
}

void tst_FrmMain::functionBar()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    const QStringList captions = {QStringLiteral("FICHES"), QStringLiteral("DISPOSITION"),
                                  QStringLiteral("OUVRIR"), QStringLiteral("SAUVEGARDER"),
                                  QStringLiteral("IMPRIMER"), QStringLiteral("ENVOYER"),
                                  QStringLiteral("PAPIER")};
    const QList<bool> atStart = {true, true, true, false, false, false, true};
    QList<int> clicked;
    for (int i = 0; i < FrmMain::kNombreFonctions; ++i) {
        QCOMPARE(w.Fonctions[size_t(i)]->Caption(), captions[i]);
        QCOMPARE(w.fonctionActive(i), atStart[i]);
        w.setActionFonction(i, [&clicked, i] { clicked << i; });
    }
    // A click on a disabled button does nothing.
    w.Fonctions_Click(4);
    QVERIFY(clicked.isEmpty());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Fonctions[0], Qt::LeftButton);
    QCOMPARE(clicked, QList<int>{0});
    // Later windows make buttons available.
    w.ActiverFonction(4, true);
    w.Fonctions_Click(4);
    QCOMPARE(clicked, (QList<int>{0, 4}));
    // The captions follow the language.
    TabTraduction[70] = QStringLiteral("Print");
    w.Traduction();
    QCOMPARE(w.Fonctions[4]->Caption(), QStringLiteral("PRINT"));
    ChargerTextesFrancais();
}

void tst_FrmMain::logoAnimation()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.Timer1->stop();
    const auto &images = ImagesAnimation(QStringLiteral("ImLogo"));
    const auto &images2 = ImagesAnimation(QStringLiteral("ImLogo2"));
    QCOMPARE(images.size(), 33);
    QCOMPARE(images2.size(), 31);
    QCOMPARE(images[0].size(), QSize(100, 30));
    QCOMPARE(images2[0].size(), QSize(32, 32));
    const int low = platform::twips::toPixels(disposition::kLogoHaut);
    QCOMPARE(w.Logo->y(), low);

    w.Timer1_Timer();
    QCOMPARE(w.ImageLogo, 2);
    QCOMPARE(w.ImageLogo2, 1);
    QCOMPARE(w.Logo->pixmap().toImage(), images[1].toImage());
    QCOMPARE(w.Logo2->pixmap().toImage(), images2[0].toImage());
    for (int i = 0; i < 31; ++i)
        w.Timer1_Timer();
    QCOMPARE(w.ImageLogo, 33);
    QCOMPARE(w.Logo->y(), low);
    QCOMPARE(w.ImageLogo2, 1); // 32 ticks: 1..31, then 1 again
    // After picture 33 the logo starts again and moves up to Logo2's top.
    w.Timer1_Timer();
    QCOMPARE(w.ImageLogo, 1);
    QCOMPARE(w.Logo->y(), w.Logo2->y());
    for (int i = 0; i < 33; ++i)
        w.Timer1_Timer();
    QCOMPARE(w.ImageLogo, 1);
    QCOMPARE(w.Logo->y(), low);
}

// At the end of the desktop session the program saves its state and ends
// without asking.
void tst_FrmMain::sessionEndSavesAndEnds()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QFile scratch(f.env.programFolder() + QStringLiteral("/temp.bmp"));
    QVERIFY(scratch.open(QIODevice::WriteOnly));
    scratch.close();

    ::raise(SIGTERM);
    QTRY_COMPARE(f.ends, 1);
    QVERIFY(f.seen.empty());
    QCOMPARE(platform::GetSetting(QStringLiteral("Screen"), QStringLiteral("WindowState")), QStringLiteral("0"));
    QVERIFY(!platform::GetSetting(QStringLiteral("Windows"), QStringLiteral("Left")).isEmpty());
    QVERIFY(!QFile::exists(scratch.fileName()));
    // A close request now goes through without a question.
    QVERIFY(w.close());
    QVERIFY(f.seen.empty());
}

void tst_FrmMain::readOnlyProgramFolderSaidOnce()
{
    // Tests run as root, where a folder's permissions stop no write: the
    // writer's seam refuses every write as a read-only folder would.
    MainWindowFixture f;
    {
        platform::ScopedWriteFailure refused(0, EACCES);
        f.window();
    }
    // Said once the window is up, not in the middle of its load.
    QVERIFY(f.seen.empty());
    QTRY_COMPARE(f.seen.size(), size_t(1));
    QCoreApplication::processEvents();
    QCOMPARE(f.seen.size(), size_t(1));
    const QString message = f.seen[0].message;
    QVERIFY2(message.startsWith(QStringLiteral("Le dossier du programme %1 ne peut pas être modifié (accès refusé).")
                                    .arg(platform::ProgramFolder::path())),
             qPrintable(message));
    for (const char *lost : {"fiches", "fichiers de langue", "textures", "photos"})
        QVERIFY2(message.contains(QString::fromUtf8(lost)), lost);
    QCOMPARE(f.seen[0].mode, QStringLiteral("I"));

    // A start with a folder that can be written says nothing.
    f.restart();
    f.window();
    QTest::qWait(20);
    QCOMPARE(f.seen.size(), size_t(1));
}

// A start with a program folder that cannot be written, as a user meets it:
// every notice reaches the screen, one after the other in the order they
// were asked: each file that could not be written, with its true cause, then
// the folder itself. Permissions stop no write of root's: where the tests
// run as root, the read-only folder's row runs as an ordinary user; the
// writer's seam refusing every write (the settings file's too) stands in for
// a read-only disk.
void tst_FrmMain::readOnlyProgramFolderEveryNoticeShown_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    // How each one starts; <programme> and <config> stand for the folders.
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QString>("image");
    const QString langue =
        QStringLiteral("Le fichier <programme>/Langues/french.lng n'a pas pu être enregistré : accès refusé.");
    const QString dossier = QStringLiteral("Le dossier du programme <programme> ne peut pas être modifié (accès refusé).");
    QTest::newRow("read-only disk")
        << false
        << QStringList{langue,
                       QStringLiteral("Le fichier <config>/ambrelo/ambrelo.ini n'a pas pu être enregistré : accès refusé."),
                       dossier}
        << QString();
    QTest::newRow("read-only program folder") << true << QStringList{langue, dossier} << "start-read-only-folder";
}

void tst_FrmMain::readOnlyProgramFolderEveryNoticeShown()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(QStringList, notices);
    QFETCH(QString, image);
    if (readOnlyFolder && testsupport::runsAsRoot()) {
        RERUN_AS_ORDINARY_USER();
        return;
    }
    MainWindowFixture f;
    testsupport::QuestionOnScreen personne(1, image);
    const QString folder = f.env.programFolder();
    struct Restore {
        QString folder;
        QFileDevice::Permissions permissions;
        ~Restore() { QFile::setPermissions(folder, permissions); }
    } restore{folder, QFile::permissions(folder)};
    std::optional<platform::ScopedWriteFailure> refused;
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
        if (QDir(folder).mkdir(QStringLiteral("sonde"))) {
            QDir(folder).rmdir(QStringLiteral("sonde"));
            QSKIP("this user's writes are not stopped by a folder's permissions");
        }
    } else {
        refused.emplace(0, EACCES);
    }
    // The start's steps, as Main takes them.
    platform::setWriteFailureReporter(InformerEchecEcriture);
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    InitialiserLangue();
    FrmMain::instance().show();
    refused.reset();

    QTRY_COMPARE(personne.seen.size(), size_t(notices.size()));
    QCoreApplication::processEvents();
    const QStringList shown = personne.texts();
    QCOMPARE(shown.size(), notices.size());
    for (qsizetype i = 0; i < notices.size(); ++i) {
        const QString expected = QString(notices[i])
                                     .replace(QStringLiteral("<programme>"), folder)
                                     .replace(QStringLiteral("<config>"), f.env.configFolder());
        QVERIFY2(shown[i].startsWith(expected), qPrintable(shown[i] + QStringLiteral(" / ") + expected));
    }
    QVERIFY(!FrmQuestion::estCharge());
}

// The start makes only the page shown first; any other page is made when
// first shown, placed and stacked as the page made at start: under the
// window's frame, the frame under the title band and the logo. What the
// options page would restore at start (keep on top) happens without it.
void tst_FrmMain::pagesMadeWhenFirstShown()
{
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Premier"), QStringLiteral("-1"));
    FrmMain &w = f.window();
    for (const char *page : {"Uc_Options", "Uc_Traductors", "Uc_Plugins", "Uc_Scanner", "Uc_Aide", "Uc_Impression",
                             "Uc_JaqCD", "Uc_JaqSlim", "Uc_Etiquette", "Uc_Livret"})
        QVERIFY2(!w.findChild<QWidget *>(QLatin1String(page)), page);
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Uc_JaqDvd")));
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqDvd));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const auto rang = [&w](QWidget *child) { return w.children().indexOf(child); };
    for (const char *nom : {"Uc_Options", "Uc_JaqCD"}) {
        w.afficherPageNommee(QLatin1String(nom));
        QWidget *page = w.findChild<QWidget *>(QLatin1String(nom));
        QVERIFY2(page && page->isVisibleTo(&w), nom);
        QVERIFY2(rang(page) < rang(w.CadreFenetre), nom);
        QVERIFY2(rang(w.page(FrmMain::PageJaqDvd)) < rang(w.CadreFenetre), nom);
        for (QWidget *dessus : {static_cast<QWidget *>(w.Titre), static_cast<QWidget *>(w.Line1),
                                static_cast<QWidget *>(w.CadreLogo)})
            QVERIFY2(rang(w.CadreFenetre) < rang(dessus), nom);
    }
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqCD));
    QCOMPARE(w.page(FrmMain::PageJaqCD)->geometry(), w.page(FrmMain::PageJaqDvd)->geometry());

    // Made once: showing it again finds the same page, placed as the others.
    QWidget *options = w.page(FrmMain::PageOptions);
    QVERIFY(!options->isVisibleTo(&w));
    w.afficherPageNommee(QStringLiteral("Uc_Options"));
    QCOMPARE(w.findChildren<QWidget *>(QStringLiteral("Uc_Options")).size(), qsizetype(1));
    QCOMPARE(w.page(FrmMain::PageOptions), options);
    QCOMPARE(options->geometry(), w.page(FrmMain::PageTraductors)->geometry());
}

// A jacket page made after a record was opened shows that record, as the
// pages that received it do.
void tst_FrmMain::pageMadeLaterTakesTheOpenRecord()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Uc_JaqSlim")));
    ViderFicheAlbum();
    FicheAlbum[champ::Titre] = QStringLiteral("Nuits");
    FicheAlbum[champ::Annee] = QStringLiteral("1999");
    FicheAlbum[champ::Genre] = QStringLiteral("Jazz");
    FicheAlbum[champ::Titres] = QStringLiteral("Un@@Deux@@Trois");
    FicheAlbum[champ::Durees] = QStringLiteral("1:00@@2:00@@3:00");
    RechargerPages();

    w.afficherPageNommee(QStringLiteral("Uc_JaqSlim"));
    auto *slim = qobject_cast<BoxPage *>(w.page(FrmMain::PageJaqSlim));
    auto *dvd = qobject_cast<BoxPage *>(w.page(FrmMain::PageJaqDvd));
    QVERIFY(slim && dvd);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(slim->Infor[size_t(i)]->Caption(), dvd->Infor[size_t(i)]->Caption());
    QCOMPARE(slim->Infor[0]->Caption(), QStringLiteral("1999"));
    QCOMPARE(slim->Pistes.nombreLignes(), 3);
    QCOMPARE(slim->Pistes.Piste[2]->Caption(), QStringLiteral("Trois"));
}

AMBRELO_TEST_CLASS(tst_FrmMain)
#include "tst_FrmMain.moc"
