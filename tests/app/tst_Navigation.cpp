/*
 * Checks the main window's navigation column, the explorer bar in PanelGauche, through a
 * MainWindowFixture built anew in each test; f.opened collects the URLs handed out to be opened.
 * Clicks go in either by calling PanelGauche_SubItemClick directly or as real mouse clicks at row
 * or header centres worked out from the bar's twips geometry. Each test then reads back the
 * "Header" settings, the visible page, JaquetteCourante() and the function-bar buttons. The
 * restart tests store settings or click, then call f.restart() and check what the new window
 * brings back. The last test captures every painted frame of the window's surface to check how a
 * page that is made later switches in.
 */
#include "MainWindowFixture.h"

#include "core/Pictures.h"
#include "model/Declarations.h"
#include "model/FichierFiche.h"
#include "model/MainWindowLayout.h"
#include "editors/JacketPage.h"
#include "editors/Uc_JaqSlim.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "records/OuvrirFiche.h"
#include "widgets/XPexplorerbar.h"

#include <QBackingStore>
#include <QTest>

// The navigation column: the groups and entries, the page each entry shows,
// the settings each click writes, the jacket kind and the function bar.
class tst_Navigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuGroupsAndEntries();
    void clicks_data();
    void clicks();
    void realClickOnAnEntry();
    void firstStart();
    void reopensThePageUsedLast_data();
    void reopensThePageUsedLast();
    void groupStateKept();
    void dvdEntryLaysTheDvdPageOut();
    void slimEntryShowsTheSlimPage();
    void pageMadeLaterAppearsInOneStep_data();
    void pageMadeLaterAppearsInOneStep();

private:
    // Every navigation setting read here lives in the "Header" section and comes back as text, so
    // expected values are strings such as "1" or "0".
    static QString header(const char *key)
    {
        return platform::GetSetting(QStringLiteral("Header"), QLatin1String(key));
    }
};

void tst_Navigation::menuGroupsAndEntries()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    widgets::XPexplorerbar *bar = w.PanelGauche;
    // Groups and their entries are counted from 1: four groups answer to indexes 1 to 4, and
    // Groups()[0] is never looked at.
    QCOMPARE(bar->GroupCount(), 4);
    // The header texts carry two leading spaces, and the comparison needs them exactly.
    QCOMPARE(bar->Header(1), QStringLiteral("  Jaquettes"));
    QCOMPARE(bar->Header(2), QStringLiteral("  Recherches de jaquette"));
    QCOMPARE(bar->Header(3), QStringLiteral("  Outils"));
    QCOMPARE(bar->Header(4), QStringLiteral("  Options"));
    // Only "Jaquettes" is the special group; the three others are normal.
    QCOMPARE(bar->Groups()[1].Kind, int(widgets::KindSpecial));
    for (int g = 2; g <= 4; ++g)
        QCOMPARE(bar->Groups()[g].Kind, int(widgets::KindNormal));
    // entries[g - 1][i - 1] maps the 1-based group and entry numbers onto this 0-based list, so
    // entry (1, 3) is "Boîtier Slim".
    const QList<QStringList> entries = {
        {QStringLiteral("Boitier DVD"), QStringLiteral("Boîtier CD"), QStringLiteral("Boîtier Slim"),
         QStringLiteral("Etiquette CD"), QStringLiteral("Livret")},
        {QStringLiteral("internet")},
        {QStringLiteral("Acquisition"), QStringLiteral("Marges D 'impression")},
        {QStringLiteral("Préférences"), QStringLiteral("Aide"), QStringLiteral("Visiter le site de l'auteur")},
    };
    for (int g = 1; g <= 4; ++g) {
        QCOMPARE(bar->Groups()[g].SubItemCount, int(entries[g - 1].size()));
        for (int i = 1; i <= entries[g - 1].size(); ++i) {
            QCOMPARE(bar->SubItem(g, i), entries[g - 1][i - 1]);
            // Each entry, and below it each header, must carry an icon as well as its text.
            QVERIFY(!bar->SubItemIcon(g, i).isNull());
        }
        QVERIFY(!bar->HeaderIcon(g).isNull());
    }
    // A language change rebuilds the column with the new texts.
    TabTraduction[133] = QStringLiteral("Tools");
    w.Traduction();
    QCOMPARE(bar->GroupCount(), 4);
    QCOMPARE(bar->Header(3), QStringLiteral("  Tools"));
    // The French texts are loaded again so that the changed slot does not reach the checks that
    // follow.
    ChargerTextesFrancais();
}

void tst_Navigation::clicks_data()
{
    QTest::addColumn<int>("before");  // the "Jaquettes" entry chosen first
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("sousLigne");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");    // -1: none shown
    QTest::addColumn<bool>("layout"); // function-bar button 1
    QTest::addColumn<bool>("paper");  // function-bar button 6
    QTest::addColumn<bool>("web");    // the maker's page opened

    // Each row first clicks Jaquettes entry "before", then (group, item), and gives the Ligne and
    // SousLigne settings expected after that click. For "DVD box", entry 2 (CD) comes first, then
    // (1, 1) stores "1"/"1", sets kind 1, shows the DVD page and leaves buttons 1 and 6 on.
    QTest::newRow("DVD box") << 2 << 1 << 1 << "1" << "1" << 1 << int(FrmMain::PageJaqDvd) << true << true << false;
    QTest::newRow("CD box") << 5 << 1 << 2 << "1" << "2" << 2 << int(FrmMain::PageJaqCD) << true << true << false;
    QTest::newRow("slim box") << 2 << 1 << 3 << "1" << "3" << 3 << int(FrmMain::PageJaqSlim) << true << true << false;
    // The disc label turns the layout button off but keeps paper. The booklet turns both off,
    // which matches the booklet having no paper editor.
    QTest::newRow("disc label") << 2 << 1 << 4 << "1" << "4" << 4 << int(FrmMain::PageEtiquette) << false << true << false;
    QTest::newRow("booklet") << 2 << 1 << 5 << "1" << "5" << 5 << int(FrmMain::PageLivret) << false << false << false;
    // Entries outside Jaquettes keep the kind chosen before them. Here the booklet's kind 5 stays,
    // so both buttons stay off on the plug-ins page.
    QTest::newRow("web search after booklet")
        << 5 << 2 << 1 << "2" << "1" << 5 << int(FrmMain::PagePlugins) << false << false << false;
    QTest::newRow("scanner after CD") << 2 << 3 << 1 << "3" << "1" << 2 << int(FrmMain::PageScanner) << true << true << false;
    QTest::newRow("margins after label")
        << 4 << 3 << 2 << "3" << "2" << 4 << int(FrmMain::PageImpression) << false << true << false;
    QTest::newRow("preferences after CD: kind stays CD")
        << 2 << 4 << 1 << "4" << "1" << 2 << int(FrmMain::PageOptions) << true << true << false;
    QTest::newRow("help after slim") << 3 << 4 << 2 << "4" << "2" << 3 << int(FrmMain::PageAide) << true << true << false;
    // The maker's page entry writes nothing at all. Ligne and SousLigne stay "1"/"2" from the CD
    // click and the CD page stays shown; the only effect is the one URL opened.
    QTest::newRow("maker's page after CD: nothing changes")
        << 2 << 4 << 3 << "1" << "2" << 2 << int(FrmMain::PageJaqCD) << true << true << true;
    // An entry that does not exist still gets its numbers stored ("5"/"1" or "1"/"9"), but no page
    // is shown (-1) and the kind does not change.
    QTest::newRow("no such entry") << 2 << 5 << 1 << "5" << "1" << 2 << -1 << true << true << false;
    QTest::newRow("no such jacket") << 3 << 1 << 9 << "1" << "9" << 3 << -1 << true << true << false;
}

void tst_Navigation::clicks()
{
    QFETCH(int, before);
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QString, ligne);
    QFETCH(QString, sousLigne);
    QFETCH(int, kind);
    QFETCH(int, page);
    QFETCH(bool, layout);
    QFETCH(bool, paper);
    QFETCH(bool, web);
    MainWindowFixture f;
    FrmMain &w = f.window();
    // A Jaquettes entry sets the current kind to its own number, which is why JaquetteCourante()
    // must equal "before".
    w.PanelGauche_SubItemClick(1, before);
    QCOMPARE(JaquetteCourante(), before);

    w.PanelGauche_SubItemClick(group, item);
    QCOMPARE(header("Ligne"), ligne);
    QCOMPARE(header("SousLigne"), sousLigne);
    QCOMPARE(header("Jaquette"), QString::number(kind));
    QCOMPARE(JaquetteCourante(), kind);
    // pageVisible() is -1 when no page is shown, which is the value the two "no such" rows expect.
    QCOMPARE(w.pageVisible(), page);
    // One page at most is visible.
    int visible = 0;
    // isVisibleTo(&w) works even though the window is never shown, so the count is 0 or 1 for each
    // row whether or not the window is on screen.
    for (int p = 0; p < FrmMain::NombrePages; ++p)
        visible += w.page(FrmMain::Page(p))->isVisibleTo(&w) ? 1 : 0;
    QCOMPARE(visible, page < 0 ? 0 : 1);
    QCOMPARE(w.fonctionActive(1), layout);
    QCOMPARE(w.fonctionActive(6), paper);
    if (web)
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/ambrelo/"))});
    else
        QVERIFY(f.opened.isEmpty());
    // The other buttons keep their state.
    QVERIFY(w.fonctionActive(0) && w.fonctionActive(2));
    QVERIFY(!w.fonctionActive(3) && !w.fonctionActive(4) && !w.fonctionActive(5));
}

// A click on an entry row of the explorer bar reaches the navigation.
void tst_Navigation::realClickOnAnEntry()
{
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Liens"), QStringLiteral("SiteAuteur"),
                          QStringLiteral("https://example.net/maker"));
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Bar geometry is kept in twips, and dividing by 15 gives pixels. For example, a row with Left
    // 300 and Width 2400 has its centre at 1500 twips, which is 100 pixels.
    const auto rowCentre = [&](int g, int i) {
        const auto &row = w.PanelGauche->Groups()[g].SubItems[i];
        return QPoint((row.Left + row.Width / 2) / 15, (row.Top + row.Height / 2) / 15);
    };
    // The booklet comes first, so the CD click that follows has to bring back the layout and paper
    // buttons that the booklet turned off.
    QTest::mouseClick(w.PanelGauche, Qt::LeftButton, {}, rowCentre(1, 5));
    QCOMPARE(w.pageVisible(), int(FrmMain::PageLivret));
    QCOMPARE(JaquetteCourante(), 5);
    QTest::mouseClick(w.PanelGauche, Qt::LeftButton, {}, rowCentre(1, 2));
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqCD));
    QVERIFY(w.fonctionActive(1) && w.fonctionActive(6));
    // The grabbed window is saved as an output image so the CD page can be looked at; nothing is
    // compared against it.
    testsupport::saveOutputImage(testsupport::grabWidget(&w), QStringLiteral("main-window-cd-page.png"));
    QTest::mouseClick(w.PanelGauche, Qt::LeftButton, {}, rowCentre(4, 3));
    QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.net/maker"))});
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqCD));
}

// With no stored state, every group is open, the DVD page shows with kind 1, both jacket buttons
// are on, and Ligne and SousLigne read "1".
void tst_Navigation::firstStart()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    for (int g = 1; g <= 4; ++g)
        QVERIFY(w.PanelGauche->Groups()[g].Expanded);
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqDvd));
    QCOMPARE(JaquetteCourante(), 1);
    QVERIFY(w.fonctionActive(1));
    QVERIFY(w.fonctionActive(6));
    QCOMPARE(header("Ligne"), QStringLiteral("1"));
    QCOMPARE(header("SousLigne"), QStringLiteral("1"));
    // The title band is at the size whose picture the build keeps.
    QCOMPARE(w.Titre->size(), TailleBandeauFenetre());
    QCOMPARE(w.Titre->Picture().size(), TailleBandeauFenetre());
}

void tst_Navigation::reopensThePageUsedLast_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("sousLigne");
    QTest::addColumn<QString>("jaquette");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("layout");
    QTest::addColumn<bool>("paper");
    // Each row gives the stored Ligne, SousLigne and Jaquette values, then the page and kind
    // expected at start. "Margins, kind CD" reopens the print page with kind 2 and both buttons
    // on.
    QTest::newRow("margins, kind CD") << "3" << "2" << "2" << int(FrmMain::PageImpression) << 2 << true << true;
    QTest::newRow("tool page with the booklet as kind")
        << "4" << "1" << "5" << int(FrmMain::PageOptions) << 5 << false << false;
    QTest::newRow("label editor") << "1" << "4" << "4" << int(FrmMain::PageEtiquette) << 4 << false << true;
    // When there is no Jaquette key, an editor entry takes its kind from SousLigne (3 for slim).
    // The print tool page in the next row comes back with kind 2.
    QTest::newRow("older settings without Jaquette, editor")
        << "1" << "3" << "" << int(FrmMain::PageJaqSlim) << 3 << true << true;
    QTest::newRow("older settings without Jaquette, tool page")
        << "3" << "2" << "" << int(FrmMain::PageImpression) << 2 << true << true;
    // Text that is not a number, the maker's page and an unknown entry all fall back to the DVD
    // page with kind 1, even when Jaquette "2" is stored.
    QTest::newRow("not numbers") << "un" << "deux" << "" << int(FrmMain::PageJaqDvd) << 1 << true << true;
    QTest::newRow("maker's page stored by hand") << "4" << "3" << "2" << int(FrmMain::PageJaqDvd) << 1 << true << true;
    QTest::newRow("no such entry") << "9" << "9" << "2" << int(FrmMain::PageJaqDvd) << 1 << true << true;
}

void tst_Navigation::reopensThePageUsedLast()
{
    QFETCH(QString, ligne);
    QFETCH(QString, sousLigne);
    QFETCH(QString, jaquette);
    QFETCH(int, page);
    QFETCH(int, kind);
    QFETCH(bool, layout);
    QFETCH(bool, paper);
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Ligne"), ligne);
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("SousLigne"), sousLigne);
    // An empty value in the row means the Jaquette key is never written, which is how older
    // settings look.
    if (!jaquette.isEmpty())
        platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Jaquette"), jaquette);
    FrmMain &w = f.window();
    QCOMPARE(w.pageVisible(), page);
    QCOMPARE(JaquetteCourante(), kind);
    QCOMPARE(w.fonctionActive(1), layout);
    QCOMPARE(w.fonctionActive(6), paper);
    // Bringing a page back at start never opens the maker's page.
    QVERIFY(f.opened.isEmpty());

    // A click and a restart: the same page again.
    w.PanelGauche_SubItemClick(2, 1);
    f.restart();
    QCOMPARE(f.window().pageVisible(), int(FrmMain::PagePlugins));
    QCOMPARE(JaquetteCourante(), kind);
}

void tst_Navigation::groupStateKept()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The lambda asks FrmMain::instance() instead of capturing w, because after f.restart() the
    // bar belongs to a new window.
    const auto headerCentre = [](int g) {
        const auto &grp = FrmMain::instance().PanelGauche->Groups()[g];
        return QPoint((grp.Left + grp.Width / 2) / 15, (grp.Top + grp.Height / 2) / 15);
    };
    QTest::mouseClick(w.PanelGauche, Qt::LeftButton, {}, headerCentre(3));
    QVERIFY(!w.PanelGauche->Groups()[3].Expanded);
    QCOMPARE(header("Index 3"), QStringLiteral("0"));
    QTest::mouseClick(w.PanelGauche, Qt::LeftButton, {}, headerCentre(2));
    QCOMPARE(header("Index 2"), QStringLiteral("0"));

    // After a language change and after a restart the groups stay closed.
    w.Traduction();
    QVERIFY(!w.PanelGauche->Groups()[3].Expanded);
    QVERIFY(!w.PanelGauche->Groups()[2].Expanded);
    QVERIFY(w.PanelGauche->Groups()[1].Expanded);
    // The new window reads the "Index n" settings back: groups 2 and 3 stay closed and group 4
    // stays open.
    f.restart();
    FrmMain &again = f.window();
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(!again.PanelGauche->Groups()[3].Expanded);
    QVERIFY(!again.PanelGauche->Groups()[2].Expanded);
    QVERIFY(again.PanelGauche->Groups()[4].Expanded);
    testsupport::saveOutputImage(testsupport::grabWidget(&again), QStringLiteral("navigation-groups-closed.png"));

    // Opened again.
    QTest::mouseClick(again.PanelGauche, Qt::LeftButton, {}, headerCentre(3));
    QCOMPARE(header("Index 3"), QStringLiteral("1"));
    // A stored state that is not a number leaves the group open.
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Index 4"), QStringLiteral("fermé"));
    again.Traduction();
    QVERIFY(again.PanelGauche->Groups()[4].Expanded);
}

namespace {
// A DVD page that records what the navigation asks of it.
class RecordingDvdPage : public JacketPage {
public:
    // Built as a DVD-kind JacketPage. AfficherFormat only counts its calls, so the test sees how
    // often the navigation asks for a layout.
    RecordingDvdPage() : JacketPage(JaquetteDvd) {}
    void AfficherFormat() override { ++formats; }
    int formats = 0;
};
} // namespace

void tst_Navigation::dvdEntryLaysTheDvdPageOut()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    auto *dvd = new RecordingDvdPage;
    // remplacerPage puts the recording page in the DVD slot, and Uc_JaqDvd() must then return it.
    w.remplacerPage(FrmMain::PageJaqDvd, dvd);
    QCOMPARE(w.Uc_JaqDvd(), dvd);
    // Choosing CD must not lay out the hidden DVD page. Choosing DVD lays it out exactly once and
    // gives it the CD page's geometry, and a tool page afterwards asks for no new layout.
    w.PanelGauche_SubItemClick(1, 2);
    QCOMPARE(dvd->formats, 0);
    QVERIFY(!dvd->isVisibleTo(&w));
    w.PanelGauche_SubItemClick(1, 1);
    QCOMPARE(dvd->formats, 1);
    QVERIFY(dvd->isVisibleTo(&w));
    QCOMPARE(dvd->geometry(), w.Uc_JaqCD()->geometry());
    w.PanelGauche_SubItemClick(4, 1);
    QCOMPARE(dvd->formats, 1);
}

void tst_Navigation::slimEntryShowsTheSlimPage()
{
    // The slim entry shows the slim box page, its cover laid out with the
    // spine band in the middle.
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.PanelGauche_SubItemClick(1, 3);
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqSlim));
    QCOMPARE(JaquetteCourante(), 3);
    auto *slim = qobject_cast<Uc_JaqSlim *>(w.Uc_JaqSlim());
    QVERIFY(slim);
    QCOMPARE(JacketPage::page(JaquetteSlim), slim);
    QVERIFY(slim->isVisible());
    // The spine band is centred within the DVD cover, to one pixel. For example, with a cover 102
    // wide and a band 11 wide, Left must be 45, since 45 * 2 + 11 = 101.
    QCOMPARE(slim->Centre->Left() * 2 + slim->Centre->Width(), slim->DVD->Width() - 1);
    QVERIFY(slim->Centre->isVisible());
    testsupport::saveOutputImage(testsupport::grabWidget(&w), QStringLiteral("main-window-slim-page.png"));
}

namespace {
// Every picture the window puts on its surface, read from the surface itself
// at the end of each paint pass, whether the pass was asked for at once (a
// repaint) or posted: the window's update request is delivered from here,
// and the surface copied once it is done.
class SurfaceFrames : public QObject {
public:
    // The filter is removed in the destructor. Because the object is declared after the fixture,
    // it goes before the window does.
    explicit SurfaceFrames(QWidget &window) : m_window(window) { window.installEventFilter(this); }
    ~SurfaceFrames() override { m_window.removeEventFilter(this); }

    QList<QImage> frames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // sendEvent passes the event through this filter again, so m_delivering lets that second
        // pass through untouched. Returning true then stops the first delivery, so each request is
        // painted once and the surface is read right after.
        if (watched != &m_window || event->type() != QEvent::UpdateRequest || m_delivering)
            return false;
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        QBackingStore *store = m_window.backingStore();
        // A frame is kept only when the backing store paints into a QImage. Any other surface
        // gives no frames, and the test then fails on the frame count.
        if (store && store->paintDevice() && store->paintDevice()->devType() == QInternal::Image)
            frames << static_cast<const QImage *>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
        return true;
    }

private:
    QWidget &m_window;
    bool m_delivering = false;
};

// The pixels of area that show the window's own dark background.
int pixelsDuFond(const QImage &frame, const QRect &area)
{
    // A pixel counts only on an exact match with the window's background colour. Both edges of the
    // area are included, since the loops run up to bottom() and right().
    const QRgb fond = qRgb(43, 43, 48);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += frame.pixel(x, y) == fond ? 1 : 0;
    return n;
}
} // namespace

void tst_Navigation::pageMadeLaterAppearsInOneStep_data()
{
    // Each row sets the entry shown at start and whether a record is opened before the two
    // switches.
    QTest::addColumn<QString>("ligne"); // the entry shown at start
    QTest::addColumn<QString>("sousLigne");
    QTest::addColumn<bool>("fiche");    // a record opened before the switches
    QTest::newRow("record, from the CD page") << "1" << "2" << true;
    QTest::newRow("record, from the preferences") << "4" << "1" << true;
    QTest::newRow("no record, from the CD page") << "1" << "2" << false;
}

// A page made when first shown goes on screen in one step, in place of the
// page it follows, whatever it takes in when it is made: no picture of the
// window shows the bare background where the pages lie. The DVD and slim
// pages are made after the record was opened and load it as they are made.
void tst_Navigation::pageMadeLaterAppearsInOneStep()
{
    QFETCH(QString, ligne);
    QFETCH(QString, sousLigne);
    QFETCH(bool, fiche);
    MainWindowFixture f;
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Ligne"), ligne);
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("SousLigne"), sousLigne);
    FrmMain &w = f.window();
    w.Timer1->stop();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (fiche) {
        FicheTexte record;
        record[champ::Titre] = QStringLiteral("Nuits");
        record[champ::Annee] = QStringLiteral("1999");
        record[champ::Genre] = QStringLiteral("Jazz");
        // Track titles and durations each hold four values separated by "@@".
        record[champ::Titres] = QStringLiteral("Un@@Deux@@Trois@@Quatre");
        record[champ::Durees] = QStringLiteral("1:00@@2:00@@3:00@@4:00");
        // The record is written to its file, then opened, so the DVD and slim pages, made later,
        // load it as they are created.
        QVERIFY(EcrireFichierFiche(QStringLiteral("Nuits"), record));
        QVERIFY(OuvrirFiche(QStringLiteral("Nuits")));
    }
    QCoreApplication::processEvents();
    // Until their entries are chosen, neither page exists as a child of the window, so both
    // switches below create a page.
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Uc_JaqDvd")));
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Uc_JaqSlim")));

    // Where the jacket pages lie, in the window.
    const QRect zone =
        platform::twips::edgesToPixels(platform::TwipsRect::fromQRect(disposition::PositionnerControles().pageBas))
            .intersected(w.rect());
    QVERIFY(!zone.isEmpty());
    // The pictures are named after the step and the case they show.
    QString cas = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(','));
    cas.replace(QLatin1Char(' '), QLatin1Char('-'));
    SurfaceFrames surface(w);
    const struct {
        int entree;
        FrmMain::Page page;
        const char *nom;
    } etapes[] = {{1, FrmMain::PageJaqDvd, "dvd"}, {3, FrmMain::PageJaqSlim, "slim"}};
    // For each step, the frames are cleared, the entry is clicked, and posted paint requests are
    // allowed to run. At least one frame must arrive, and none may show the background inside the
    // zone; a bad frame is saved before its check fails.
    for (const auto &etape : etapes) {
        surface.frames.clear();
        w.PanelGauche_SubItemClick(1, etape.entree);
        QCoreApplication::processEvents();
        QCOMPARE(w.pageVisible(), int(etape.page));
        QVERIFY2(!surface.frames.isEmpty(), etape.nom);
        for (qsizetype i = 0; i < surface.frames.size(); ++i) {
            const int fond = pixelsDuFond(surface.frames[i], zone);
            if (fond > 0) {
                const QString nom = QStringLiteral("page-switch-bare-%1-%2.png").arg(QLatin1String(etape.nom), cas);
                testsupport::saveOutputImage(surface.frames[i], nom);
            }
            QVERIFY2(fond == 0, qPrintable(QStringLiteral("%1: picture %2 of %3 shows the bare background on %4 pixels")
                                               .arg(QLatin1String(etape.nom))
                                               .arg(i + 1)
                                               .arg(surface.frames.size())
                                               .arg(fond)));
        }
        // The last frame is saved as the picture of the finished switch.
        testsupport::saveOutputImage(surface.frames.last(),
                                     QStringLiteral("page-switch-%1-%2.png").arg(QLatin1String(etape.nom), cas));
    }
}

AMBRELO_TEST_CLASS(tst_Navigation)
#include "tst_Navigation.moc"
