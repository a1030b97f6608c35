// What the start does for the pages, which are made when first shown: every
// effect a page's creation had for the rest of the program happens at start,
// whichever pages are shown, and showing a page for the first time changes no
// setting and no file.

#include "MainWindowFixture.h"

#include "model/LayoutSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "tools/Uc_Plugins.h"
#include "tools/WebView.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QTextBrowser>

namespace {

const QString kTextures = QStringLiteral("Textures");
const QString kTexture = QStringLiteral("Texture");

// Every setting of the program but the navigation's own choices (the
// "Header" section: the entry chosen, the jacket kind, the groups opened).
QMap<QString, QString> reglages()
{
    QMap<QString, QString> out;
    for (const QString &section : platform::Settings::sections(platform::kAppName)) {
        if (section.compare(QLatin1String("Header"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString &key : platform::Settings::keys(platform::kAppName, section))
            out.insert(section + QLatin1Char('/') + key, platform::GetSetting(section, key));
    }
    return out;
}

// Every file and folder of the program folder, with the size of each file.
QStringList fichiers()
{
    QStringList out;
    const QDir root(platform::ProgramFolder::path());
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        out << root.relativeFilePath(fi.filePath()) + (fi.isDir() ? QStringLiteral("/") : QStringLiteral(" %1").arg(fi.size()));
    }
    out.sort();
    return out;
}

QStringList texturesDuDossier()
{
    QStringList out;
    const QDir dir(platform::ProgramFolder::filePath(QStringLiteral("textures")));
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name))
        out << fi.absoluteFilePath();
    return out;
}

// Counts the show events of the widgets of one name.
class CompteurAffichages : public QObject {
public:
    explicit CompteurAffichages(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_name)
            ++count;
        return false;
    }

private:
    QString m_name;
};

const char *const kPagesOutils[] = {"Uc_Options", "Uc_Traductors", "Uc_Plugins", "Uc_Scanner",
                                    "Uc_Aide",    "Uc_Impression", "Uc_JaqCD",   "Uc_JaqSlim",
                                    "Uc_Etiquette", "Uc_Livret",   "Uc_JaqDvd"};

} // namespace

class tst_StartDuties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The web page shows local pages itself: the test environment keeps the
    // engine off.
    void freshStartDoesWhatThePagesDid();
    void textureChosenAtStart_data();
    void textureChosenAtStart();
    void showingEveryPageChangesNothing();
    void webPageShownFirstOpensItsStartPage();
    void clearPasswordMovedAtStart();
    void firstChoiceShowsAPageOnce();
};

void tst_StartDuties::freshStartDoesWhatThePagesDid()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Uc_Options")));
    // The shipped textures, the first one chosen: the jackets are textured
    // from the first start.
    const QStringList textures = texturesDuDossier();
    QVERIFY(!textures.isEmpty());
    QCOMPARE(platform::GetSetting(kTextures, kTexture), textures.first());
    QCOMPARE(LireFond().texture(), textures.first());
    // The help the help and web pages open, and the web page's picture folder.
    QVERIFY(QFileInfo(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"))).isFile());
    QVERIFY(QFileInfo(platform::ProgramFolder::filePath(QStringLiteral("Photos"))).isDir());
}

void tst_StartDuties::textureChosenAtStart_data()
{
    QTest::addColumn<QString>("mode");     // "Options" / "Texture"; empty: none stored
    QTest::addColumn<int>("stored");       // row of the texture stored before; -1 none, -2 a deleted one
    QTest::addColumn<int>("expected");     // row of the texture stored after; -1 none
    QTest::newRow("fresh: the first") << QString() << -1 << 0;
    QTest::newRow("kept choice") << QStringLiteral("0") << 1 << 1;
    QTest::newRow("deleted: the first") << QStringLiteral("0") << -2 << 0;
    QTest::newRow("colour mode: none chosen") << QStringLiteral("1") << -1 << -1;
}

void tst_StartDuties::textureChosenAtStart()
{
    QFETCH(QString, mode);
    QFETCH(int, stored);
    QFETCH(int, expected);
    MainWindowFixture f;
    f.window(); // a first start seeds the folder
    const QStringList textures = texturesDuDossier();
    QVERIFY(textures.size() >= 2);
    platform::Settings::removeSection(platform::kAppName, kTextures);
    platform::Settings::remove(platform::kAppName, QStringLiteral("Options"), kTexture);
    if (!mode.isEmpty())
        platform::SaveSetting(QStringLiteral("Options"), kTexture, mode);
    if (stored >= 0)
        platform::SaveSetting(kTextures, kTexture, textures[stored]);
    if (stored == -2) {
        const QString gone = platform::ProgramFolder::filePath(QStringLiteral("textures/disparue.jpg"));
        platform::SaveSetting(kTextures, kTexture, gone);
    }

    f.restart();
    f.window();
    QCOMPARE(platform::GetSetting(kTextures, kTexture), expected >= 0 ? textures[expected] : QString());
    // A texture the user deleted stays deleted.
    QCOMPARE(texturesDuDossier(), textures);
}

void tst_StartDuties::showingEveryPageChangesNothing()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(20);
    const QMap<QString, QString> avant = reglages();
    const QStringList fichiersAvant = fichiers();

    for (const char *nom : kPagesOutils) {
        w.afficherPageNommee(QLatin1String(nom));
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(nom))->isVisible(), nom);
        QTest::qWait(20);
    }
    QCOMPARE(reglages(), avant);
    QCOMPARE(fichiers(), fichiersAvant);
}

void tst_StartDuties::webPageShownFirstOpensItsStartPage()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.afficherPageNommee(QStringLiteral("Uc_Plugins"));
    auto *page = qobject_cast<Uc_Plugins *>(w.page(FrmMain::PagePlugins));
    QVERIFY(page);
    auto *plain = qobject_cast<PlainWebView *>(page->navigateur());
    QVERIFY(plain);
    const QString shown = plain->browser()->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("Aide d'Ambrelo")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("introuvable")));
}

void tst_StartDuties::clearPasswordMovedAtStart()
{
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
    platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Key"), QStringLiteral("moi"));
    platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("user"), QStringLiteral("s3cret"));
    FrmMain &w = f.window();
    // Once the window is up, before any page is shown.
    QTRY_VERIFY(platform::GetSetting(QStringLiteral("Proxy"), QStringLiteral("user")).isEmpty());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Uc_Options")));
    QCOMPARE(platform::SecretStore::instance().read(platform::ProxyCredentials::secretKey()),
             std::optional<QString>(QStringLiteral("s3cret")));
    QCOMPARE(platform::ProxyCredentials::load().password, QStringLiteral("s3cret"));
}

void tst_StartDuties::firstChoiceShowsAPageOnce()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *nom : {"Uc_JaqCD", "Uc_Options", "Uc_Aide"}) {
        CompteurAffichages compteur{QLatin1String(nom)};
        w.afficherPageNommee(QLatin1String(nom));
        QCOMPARE(compteur.count, 1);
    }
}

AMBRELO_TEST_CLASS(tst_StartDuties)
#include "tst_StartDuties.moc"
