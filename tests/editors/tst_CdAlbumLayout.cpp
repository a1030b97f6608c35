/*
 * Exercises the CD jacket page Uc_JaqCD. Each test writes layout pairs into the "Boitier CD"
 * settings section and album fields into the shared FicheAlbum record, then calls ChargerInfos,
 * AfficherFormatCd or ReafficherPistes. It then compares the twips geometry, visibility, captions,
 * tooltips and pictures of the page's controls against worked values. Each test function gets a
 * fresh PageEnvironment in init, which cleanup drops again. Settings are always saved before the
 * call that lays the page out. A few slots only grab the loaded page into PNG files for visual
 * inspection and assert nothing.
 */
#include "RecordingShell.h"
#include "BoxPageFixtures.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "editors/AlbumDisplay.h"
#include "editors/Uc_JaqCD.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "widgets/XP_ProgressBar.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTest>

#include <memory>

namespace {
using namespace boxtest;

// Callers pass pairs such as "Options3=1"; they are stored under the section the CD page reads
// when it lays itself out.
void saveCdSettings(const QStringList &pairs) { saveLayoutSettings(QStringLiteral("Boitier CD"), pairs); }

// Builds a CD page at 877 x 643 pixels and shows it. Being on screen matters: progressFrame shows
// that the visible CD page decides which box's track build reports progress, and
// loadedBeforeFirstShown compares against a hidden page of the same size.
std::unique_ptr<Uc_JaqCD> newCdLayoutPage()
{
    auto page = std::make_unique<Uc_JaqCD>();
    page->resize(877, 643);
    page->show();
    return page;
}

// Fields 0 to 3 get single values. Field 4 gets twelve titles joined with "@@", the separator the
// page splits on, and field 5 gets twelve matching durations.
void sampleCdAlbum()
{
    FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
    FicheAlbum[1] = QStringLiteral("1998");
    FicheAlbum[2] = QStringLiteral("52:17");
    FicheAlbum[3] = QStringLiteral("Jazz vocal");
    const QStringList titles = {
        "Ouverture", "La rue des Martyrs", "Sous la pluie de mai", "Quatre heures du matin",
        "Le dernier tramway", "Valse pour Lucie", "Minuit, place Clichy", "Bleu de Prusse",
        "L'hiver à Montmartre", "Chanson sans paroles", "Le quai des brumes", "Final"};
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations(12);
}
} // namespace

// QtTest runs these slots; each *_data slot supplies the rows for the slot of the same name
// without the suffix.
class tst_CdAlbumLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function and, for data-driven tests, before every data
    // row.
    void init() { m_env = std::make_unique<boxtest::PageEnvironment>(); }
    // Resetting here ends one test's environment before the next init builds another.
    void cleanup() { m_env.reset(); }

    void layoutSettings_data();
    void layoutSettings();
    void unknownFrontChoiceKeepsFrames();

    void trackRows_data();
    void trackRows();
    void trackRowsInColumns();
    void mismatchedLists_data();
    void mismatchedLists();
    void noTitlesKeepRowZero();
    void progressFrame();

    void restackRows();
    void loadedBeforeFirstShown();

    void photosFromRecord();
    void unreadablePhotosLeaveSlotsEmpty();
    void chargerUnePhoto();
    void photosReloadOnShowOnlyWhenFlagged();

    void albumPicture();
    void layoutPictures_data();
    void layoutPictures();

private:
    // Owned per test; it is null between cleanup and the next init.
    std::unique_ptr<boxtest::PageEnvironment> m_env;
};

// Each row names one control and gives the twips rectangle and visibility expected after loading
// with the listed settings; an empty list keeps the defaults. Rows with visible false pin down a
// hidden control's geometry too.
void tst_CdAlbumLayout::layoutSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<bool>("visible");

    const QStringList none;
    QTest::newRow("defaults: one front photo") << none << "CadrePhoto1D0" << QRectF(6250, 50, 5085, 5435) << true;
    QTest::newRow("defaults: frame 1 hidden") << none << "CadrePhoto1D1" << QRectF(6250, 50, 5085, 5435) << false;
    QTest::newRow("defaults: information block") << none << "Info1" << QRectF(450, 120, 5280, 700) << true;
    QTest::newRow("defaults: track block") << none << "Info2" << QRectF(450, 940, 5300, 4495) << true;
    QTest::newRow("defaults: back photo hidden") << none << "Img1_0" << QRectF(360, 120, 1935, 2055) << false;
    QTest::newRow("defaults: one column") << none << "Piste0" << QRectF(635, 0, 3920, 255) << true;

    // Options3 counts front photos from zero: 1 gives two frames, 2 three, 3 four. Worked: the
    // lower frame's top 2817 is 100 + 2617 + a 100-twip gap.
    const QStringList two{"Options3=1"};
    QTest::newRow("2 photos: top") << two << "CadrePhoto1D0" << QRectF(6250, 100, 5085, 2617) << true;
    QTest::newRow("2 photos: bottom") << two << "CadrePhoto1D1" << QRectF(6250, 2817, 5085, 2617) << true;
    QTest::newRow("2 photos: 3 hidden") << two << "CadrePhoto1D2" << QRectF(6250, 0, 5085, 2617) << false;

    const QStringList three{"Options3=2"};
    QTest::newRow("3 photos: wide on top") << three << "CadrePhoto1D0" << QRectF(6250, 100, 5085, 2617) << true;
    QTest::newRow("3 photos: left") << three << "CadrePhoto1D1" << QRectF(6300, 2817, 2492, 2617) << true;
    QTest::newRow("3 photos: right") << three << "CadrePhoto1D2" << QRectF(8792, 2817, 2492, 2617) << true;
    QTest::newRow("3 photos: 4th hidden") << three << "CadrePhoto1D3" << QRectF(9840, 0, 1335, 1695) << false;

    // A nonzero Options3_Haut moves the wide frame below the two narrow ones; both 1 and 5 put it
    // at top 2817.
    const QStringList threeLow{"Options3=2", "Options3_Haut=1"};
    QTest::newRow("3 photos low: left") << threeLow << "CadrePhoto1D0" << QRectF(6300, 100, 2492, 2617) << true;
    QTest::newRow("3 photos low: right") << threeLow << "CadrePhoto1D1" << QRectF(8792, 100, 2492, 2617) << true;
    QTest::newRow("3 photos low: wide") << threeLow << "CadrePhoto1D2" << QRectF(6250, 2817, 5085, 2617) << true;
    QTest::newRow("3 photos, Haut 5 is low") << QStringList{"Options3=2", "Options3_Haut=5"} << "CadrePhoto1D2"
                                             << QRectF(6250, 2817, 5085, 2617) << true;

    const QStringList four{"Options3=3"};
    QTest::newRow("4 photos: 0") << four << "CadrePhoto1D0" << QRectF(6300, 100, 2492, 2617) << true;
    QTest::newRow("4 photos: 1") << four << "CadrePhoto1D1" << QRectF(8792, 100, 2492, 2617) << true;
    QTest::newRow("4 photos: 2") << four << "CadrePhoto1D2" << QRectF(6300, 2817, 2492, 2617) << true;
    QTest::newRow("4 photos: 3") << four << "CadrePhoto1D3" << QRectF(8792, 2817, 2492, 2617) << true;

    // Infos 2=-1 stretches frame 0 over the whole jacket, from 50,50 to 11335,5485. It hides the
    // spine, the track block and the other front frames.
    const QStringList whole{"Infos 2=-1", "Options3=3"};
    QTest::newRow("whole picture: frame") << whole << "CadrePhoto1D0" << QRectF(50, 50, 11285, 5435) << true;
    QTest::newRow("whole picture: no spine") << whole << "Centre" << QRectF(5850, 0, 350, 5535) << false;
    QTest::newRow("whole picture: no track block") << whole << "Info2" << QRectF(450, 2400, 5300, 1455) << false;
    QTest::newRow("whole picture: other frames") << whole << "CadrePhoto1D3" << QRectF(9840, 0, 1335, 1695) << false;

    // Infos 0=0 replaces the information block with images. Options1=1 splits that area into two
    // side-by-side images, and the track block then starts lower, at 2295.
    const QStringList info2photos{"Infos 0=0", "Options1=1"};
    QTest::newRow("two photos for the info block: 0") << info2photos << "Img1_0" << QRectF(450, 120, 2415, 2055) << true;
    QTest::newRow("two photos for the info block: 1") << info2photos << "Img1_1" << QRectF(3315, 120, 2415, 2055) << true;
    QTest::newRow("two photos for the info block: tracks") << info2photos << "Info2" << QRectF(450, 2295, 5300, 3140) << true;
    QTest::newRow("two photos for the info block: no info") << info2photos << "Info1" << QRectF(450, 120, 5280, 700) << false;
    QTest::newRow("one photo for the info block") << QStringList{"Infos 0=0"} << "Img1_0" << QRectF(450, 120, 5280, 2055) << true;
    QTest::newRow("one photo for the info block: 1 hidden") << QStringList{"Infos 0=0"} << "Img1_1" << QRectF(2520, 120, 1935, 2055) << false;

    // Infos 1=0 does the same for the track block, and Options2=1 stacks two images of height
    // 2147.
    QTest::newRow("one photo for the tracks") << QStringList{"Infos 1=0"} << "Img2_0" << QRectF(360, 890, 5460, 4495) << true;
    QTest::newRow("one photo for the tracks: no block") << QStringList{"Infos 1=0"} << "Info2" << QRectF(450, 940, 5300, 4495) << false;
    QTest::newRow("two photos for the tracks: 0") << QStringList{"Infos 1=0", "Options2=1"} << "Img2_0" << QRectF(360, 940, 5460, 2147) << true;
    QTest::newRow("two photos for the tracks: 1") << QStringList{"Infos 1=0", "Options2=1"} << "Img2_1" << QRectF(360, 3187, 5460, 2147) << true;

    // 1PhotoG=-1 gives the track list the full height from 120 and hides the information block.
    // Options4 column counts apply only with it, as the "ignored without 1PhotoG" row shows.
    QTest::newRow("track list alone") << QStringList{"1PhotoG=-1"} << "Info2" << QRectF(450, 120, 5300, 5295) << true;
    QTest::newRow("track list alone: no info") << QStringList{"1PhotoG=-1"} << "Info1" << QRectF(450, 120, 5280, 700) << false;
    QTest::newRow("2 columns") << QStringList{"1PhotoG=-1", "Options4=1"} << "Piste0" << QRectF(635, 0, 1270, 255) << true;
    QTest::newRow("3 columns") << QStringList{"1PhotoG=-1", "Options4=2"} << "Piste0" << QRectF(635, 0, 386, 255) << true;
    QTest::newRow("3 columns ignored without 1PhotoG") << QStringList{"Options4=2"} << "Piste0" << QRectF(635, 0, 3920, 255) << true;
    // A quarter of the block leaves no room for the title: the width is refused.
    QTest::newRow("4 columns, no room") << QStringList{"1PhotoG=-1", "Options4=3"} << "Piste0" << QRectF(635, 0, 3975, 255) << true;
    QTest::newRow("unreadable options act as no choice") << QStringList{"Options3=deux", "Infos 2=oui"} << "CadrePhoto1D0" << QRectF(6120, 0, 1335, 1695) << true;
}

// A single title means the track block holds exactly one row.
void tst_CdAlbumLayout::layoutSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, name);
    QFETCH(QRectF, expected);
    QFETCH(bool, visible);
    saveCdSettings(settings);
    FicheAlbum[4] = QStringLiteral("Seule");
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    // control() looks the control up by name; a null result means the data row's name matches
    // nothing on the page.
    TwipsControl *c = control(page.get(), name);
    QVERIFY(c);
    QCOMPARE(geometry(c), expected);
    QCOMPARE(c->Visible(), visible);
}

// Changes the front choice twice on one page through AfficherFormatCd. An Options3 value outside 0
// to 3 leaves frame 3 in its four-photo geometry and visible.
void tst_CdAlbumLayout::unknownFrontChoiceKeepsFrames()
{
    auto page = newCdLayoutPage();
    saveCdSettings({"Options3=3"});
    page->AfficherFormatCd();
    const QRectF before = geometry(page->CadrePhoto1D[3]);
    saveCdSettings({"Options3=7"});
    page->AfficherFormatCd();
    QCOMPARE(geometry(page->CadrePhoto1D[3]), before);
    QVERIFY(page->CadrePhoto1D[3]->Visible());
    // Leaving whole-picture mode with such a value leaves every front frame hidden.
    saveCdSettings({"Infos 2=-1"});
    page->AfficherFormatCd();
    saveCdSettings({"Infos 2=0"});
    page->AfficherFormatCd();
    for (int i = 1; i < 4; ++i)
        QVERIFY(!page->CadrePhoto1D[i]->Visible());
    // The spine returns when whole-picture mode is left, even though the front frames stay hidden.
    QVERIFY(page->Centre->Visible());
}

// count is the number of titles loaded, visibleRows how many fit in the default single column, and
// lastOfFirstColumn what NombrePistes reports. Worked: rows sit 275 twips apart and are 255 high.
// In the 4495-twip block, row 15 ends at 15*275+255 = 4380 and row 16 would end at 4655, so 99
// tracks show 16 rows with index 15 last.
void tst_CdAlbumLayout::trackRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("lastOfFirstColumn");
    QTest::newRow("1 track") << 1 << 1 << 0;
    QTest::newRow("12 tracks") << 12 << 12 << 11;
    QTest::newRow("99 tracks, one column") << 99 << 16 << 15;
}

void tst_CdAlbumLayout::trackRows()
{
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(int, lastOfFirstColumn);
    auto page = newCdLayoutPage();
    FicheAlbum[4] = tracks(count);
    FicheAlbum[5] = durations(count);
    page->ChargerInfos();
    // NbPistes is a global holding the last track index, one below the row count.
    QCOMPARE(NbPistes, count - 1);
    QCOMPARE(page->nombreLignes(), count);
    QCOMPARE(page->Piste.size(), count);
    QCOMPARE(page->DureePiste.size(), count);
    int shown = 0;
    // Every row gets its number, title, tooltip and duration whether shown or not; only the
    // visible rows are checked for position.
    for (int i = 0; i < count; ++i) {
        // Numbers are padded to three digits, so row 0 shows "001".
        QCOMPARE(page->NumPiste[i]->Caption(), QString::number(i + 1).rightJustified(3, QLatin1Char('0')));
        QCOMPARE(page->Piste[i]->Caption(), QStringLiteral("Piste %1").arg(i + 1));
        QCOMPARE(page->Piste[i]->toolTip(), QStringLiteral("Piste %1").arg(i + 1));
        QCOMPARE(page->DureePiste[i]->Caption(), durations(count).split("@@").at(i));
        QCOMPARE(page->Piste[i]->Width(), 3920.0); // widths follow the layout
        if (page->Piste[i]->Visible()) {
            ++shown;
            QCOMPARE(page->NumPiste[i]->Top(), i * 275.0);
            QCOMPARE(page->NumPiste[i]->Left(), 10.0);
            QCOMPARE(page->Piste[i]->Left(), 635.0);
            QCOMPARE(page->DureePiste[i]->Left(), 4565.0);
        }
    }
    QCOMPARE(shown, visibleRows);
    QCOMPARE(page->NombrePistes(), lastOfFirstColumn);
    // Loading a shorter record unloads the extra rows.
    FicheAlbum[4] = tracks(2);
    page->ChargerInfos();
    QCOMPARE(page->nombreLignes(), 2);
}

// With 1PhotoG=-1 and Options4=2 the block is 5295 twips high. Row 18 ends at 18*275+255 = 5205
// and row 19 would end at 5480, so each column holds 19 rows. Three columns give 57 visible rows,
// starting at lefts 10, 1776 and 3542, a step of 1766.
void tst_CdAlbumLayout::trackRowsInColumns()
{
    saveCdSettings({"1PhotoG=-1", "Options4=2"});
    auto page = newCdLayoutPage();
    FicheAlbum[4] = tracks(99);
    FicheAlbum[5] = durations(99);
    page->ChargerInfos();
    // 19 rows fit in a column of 5295 twips; three columns are allowed.
    int shown = 0;
    for (SSRibbon *cell : page->Piste)
        shown += cell->Visible() ? 1 : 0;
    QCOMPARE(shown, 57);
    QCOMPARE(page->NumPiste[19]->Top(), 0.0);
    QCOMPARE(page->NumPiste[19]->Left(), 1776.0);
    QCOMPARE(page->NumPiste[38]->Left(), 3542.0);
    QVERIFY(!page->NumPiste[57]->Visible());
    // NombrePistes still reports the last row of the first column.
    QCOMPARE(page->NombrePistes(), 18);
    // Tracks beyond 999 get four digits.
    FicheAlbum[4] = tracks(1000, QStringLiteral("T"));
    // With field 5 empty, every duration caption comes out empty.
    FicheAlbum[5].clear();
    page->ChargerInfos();
    QCOMPARE(page->NumPiste[999]->Caption(), QStringLiteral("1000"));
    QCOMPARE(page->DureePiste[999]->Caption(), QString());
}

// In every row here the row count follows the titles: durations are padded with empty captions or
// cut to fit. Empty entries between separators count as rows, so "A@@@@" gives three titles A, ""
// and "".
void tst_CdAlbumLayout::mismatchedLists_data()
{
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("durations");
    QTest::addColumn<QStringList>("expectedTitles");
    QTest::addColumn<QStringList>("expectedDurations");
    QTest::newRow("fewer durations") << "A@@B@@C" << "1:00" << QStringList{"A", "B", "C"}
                                     << QStringList{"1:00", "", ""};
    QTest::newRow("no durations") << "A@@B" << "" << QStringList{"A", "B"} << QStringList{"", ""};
    QTest::newRow("more durations") << "A" << "1:00@@2:00@@3:00" << QStringList{"A"} << QStringList{"1:00"};
    QTest::newRow("empty entries") << "A@@@@" << "@@1:00" << QStringList{"A", "", ""}
                                   << QStringList{"", "1:00", ""};
}

void tst_CdAlbumLayout::mismatchedLists()
{
    QFETCH(QString, titles);
    QFETCH(QString, durations);
    QFETCH(QStringList, expectedTitles);
    QFETCH(QStringList, expectedDurations);
    auto page = newCdLayoutPage();
    FicheAlbum[4] = titles;
    FicheAlbum[5] = durations;
    page->ChargerInfos();
    QCOMPARE(page->nombreLignes(), int(expectedTitles.size()));
    QCOMPARE(NbPistes, int(expectedTitles.size()) - 1);
    for (int i = 0; i < expectedTitles.size(); ++i) {
        QCOMPARE(page->Piste[i]->Caption(), expectedTitles[i]);
        QCOMPARE(page->DureePiste[i]->Caption(), expectedDurations[i]);
    }
}

// Loads five titles first so that row 0 already has captions when the empty list arrives.
void tst_CdAlbumLayout::noTitlesKeepRowZero()
{
    auto page = newCdLayoutPage();
    FicheAlbum[4] = tracks(5);
    page->ChargerInfos();
    FicheAlbum[4].clear();
    FicheAlbum[1] = QStringLiteral("2001");
    page->ChargerInfos();
    // With no titles NbPistes becomes -1, yet one row remains.
    QCOMPARE(NbPistes, -1);
    QCOMPARE(page->nombreLignes(), 1);
    QCOMPARE(page->Piste[0]->Caption(), QStringLiteral("Piste 1")); // row 0 left as it was
    QCOMPARE(page->Infor[0]->Caption(), QStringLiteral("2001"));
}

// Drives LignesPistes directly, then through the CD page, while RecordingShell captures progress
// calls as "name:value" strings.
void tst_CdAlbumLayout::progressFrame()
{
    testsupport::RecordingShell recorder;
    {
        // No box page visible: the progress runs during the build, ended after.
        SSPanel block;
        block.setBounds(0, 0, 5000, 3000);
        LignesPistes lignes;
        auto *num = new SSRibbon(&block), *titre = new SSRibbon(&block), *duree = new SSRibbon(&block);
        for (SSRibbon *c : {num, titre, duree})
            c->setBounds(0, 0, 500, 255);
        bool seen = false;
        // The callback given to setModele receives an SSRibbon during the build. seen turns true
        // only if beginProgress was already recorded when it ran, so progress starts before rows
        // are made.
        lignes.setModele(num, titre, duree, [&](SSRibbon *) {
            seen = seen || recorder.callsOf(QStringLiteral("beginProgress")).size() == 1;
        });
        recorder.calls.clear();
        seen = false;
        // 3 is the last index of the four titles. The progress uses it as its range and then steps
        // 0 through 3, one step per row.
        lignes.RemplirPistes(3, {"a", "b", "c", "d"}, {"1"}, block, 0,
                             progressionPistesVisible(NomBoite(JaquetteDvd)));
        QVERIFY(seen);
        QCOMPARE(recorder.calls, (QStringList{"beginProgress:3", "stepProgress:0", "stepProgress:1",
                                              "stepProgress:2", "stepProgress:3", "endProgress"}));
        QCOMPARE(lignes.nombreLignes(), 4);
    }
    {
        // The CD page on screen: building another box's rows shows no progress.
        auto page = newCdLayoutPage();
        // With the CD page shown, only the CD box's builds report progress.
        QVERIFY(!progressionPistesVisible(NomBoite(JaquetteDvd)));
        QVERIFY(progressionPistesVisible(NomBoite(JaquetteCD)));
        recorder.calls.clear();
        FicheAlbum[4] = tracks(3);
        page->ChargerInfos();
        // Three titles give range 2, the same value as NbPistes.
        QCOMPARE(recorder.callsOf(QStringLiteral("beginProgress")), QStringList{"beginProgress:2"});
        QCOMPARE(recorder.calls.last(), QStringLiteral("endProgress"));
    }
}

// Re-stacks the existing rows with ReafficherPistes after a settings change, without reloading the
// record. Forty titles in the default single column show rows 0 to 15.
void tst_CdAlbumLayout::restackRows()
{
    auto page = newCdLayoutPage();
    FicheAlbum[4] = tracks(40);
    page->ChargerInfos();
    QCOMPARE(page->NombrePistes(), 15);

    // Two columns allowed: the first row that does not fit opens the second.
    saveCdSettings({"1PhotoG=-1", "Options4=1"});
    page->AfficherFormatCd();
    page->ReafficherPistes(NbPistes);
    QCOMPARE(page->NumPiste[19]->Top(), 0.0);
    QVERIFY(page->NumPiste[19]->Visible());
    QVERIFY(page->NumPiste[37]->Visible());
    // Two columns of 19 hold rows 0 to 37, so row 38 stays hidden.
    QVERIFY(!page->NumPiste[38]->Visible());
    QCOMPARE(page->NombrePistes(), 18);

    // Beyond the rows that exist: clamped, no failure.
    page->ReafficherPistes(500);
    QVERIFY(page->NumPiste[37]->Visible());

    // n = 0: rows 1 and up hidden, row 0 untouched.
    page->NumPiste[0]->setLeft(777);
    // Row 0 keeps the moved left of 777, which shows it is not repositioned when n is 0.
    page->ReafficherPistes(0);
    QCOMPARE(page->NumPiste[0]->Left(), 777.0);
    QVERIFY(page->NumPiste[0]->Visible());
    for (int i = 1; i < page->nombreLignes(); ++i)
        QVERIFY(!page->Piste[i]->Visible());
    // n = -1: nothing placed.
    page->ReafficherPistes(-1);
    QCOMPARE(page->NumPiste[0]->Left(), 777.0);
    // NombrePistes reports 0 when no row is placed.
    QCOMPARE(page->NombrePistes(), 0);
}

// Pictures are written into fields 9, 13 and 19. Only field 9 reaches an image: front slot 0, with
// its path also set as the tooltip of the image and of its frame.
void tst_CdAlbumLayout::photosFromRecord()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(600, 400));
    FicheAlbum[13] = testsupport::writeSamplePhoto(5);
    FicheAlbum[19] = testsupport::writeSamplePhoto(6);
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
    QCOMPARE(page->Photo1D[0]->toolTip(), FicheAlbum[9]);
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), FicheAlbum[9]);
    // 600 x 400 in the 5085 x 5435 frame: width limits, centred on the frame.
    QCOMPARE(page->Photo1D[0]->Left(), 6300.0);
    QCOMPARE(page->Photo1D[0]->Top(), 1106.0);
    QCOMPARE(page->Photo1D[0]->Width(), 4985.0);
    QVERIFY(qAbs(page->Photo1D[0]->Height() - 3323.33) < 0.01);
    // The spines show no photo: the CD print has none there.
    for (ImageControl *spine : page->PetitPhoto)
        QVERIFY(spine->Picture().isNull());
    for (ImageControl *img : {page->ImgT1[0], page->ImgT1[1], page->ImgT2[0], page->ImgT2[1], page->Photo1D[1],
                              page->Photo1D[2], page->Photo1D[3]}) {
        QVERIFY(img->Picture().isNull());
        QVERIFY(img->toolTip().isEmpty());
    }
    // Running it twice gives the same.
    const QRectF before = geometry(page->Photo1D[0]);
    page->ChargerInfos();
    QCOMPARE(geometry(page->Photo1D[0]), before);
}

// Uses the four-photo layout with fields 9, 16, 17 and 18 feeding front slots 0 to 3. A missing
// file and a file of non-image bytes each leave their slot empty but keep the path as tooltip,
// while the readable slots around them load.
void tst_CdAlbumLayout::unreadablePhotosLeaveSlotsEmpty()
{
    saveCdSettings({"Options3=3"});
    const QString missing = platform::ProgramFolder::filePath(QStringLiteral("Photos/parti.jpg"));
    const QString broken = platform::ProgramFolder::filePath(QStringLiteral("Photos/casse.jpg"));
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A few bytes no image reader accepts, so the file exists but cannot be decoded.
    f.write("JFIF? no");
    f.close();
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    FicheAlbum[16] = missing;
    FicheAlbum[17] = broken;
    FicheAlbum[18] = testsupport::writeSamplePhoto(4);
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
    QVERIFY(page->Photo1D[1]->Picture().isNull());
    QVERIFY(page->Photo1D[2]->Picture().isNull());
    QVERIFY(!page->Photo1D[3]->Picture().isNull());
    QCOMPARE(page->CadrePhoto1D[1]->toolTip(), missing);
    QCOMPARE(page->Photo1D[2]->toolTip(), broken);
    // The broken slot never shows the picture loaded before it.
    QVERIFY(page->Photo1D[2]->Picture() != page->Photo1D[0]->Picture());
    // A path that later disappears empties its slot on the next load.
    QFile::remove(FicheAlbum[18]);
    page->ChargerInfos();
    QVERIFY(page->Photo1D[3]->Picture().isNull());
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
}

// ChargerUnePhoto reloads one slot by record field number; in the two-photo layout, field 16 feeds
// front slot 1.
void tst_CdAlbumLayout::chargerUnePhoto()
{
    saveCdSettings({"Options3=1"});
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    QVERIFY(page->Photo1D[1]->Picture().isNull());
    // The chooser has written the new path into the slot and the record.
    FicheAlbum[16] = testsupport::writeSamplePhoto(2);
    page->CadrePhoto1D[1]->setToolTip(FicheAlbum[16]);
    page->Photo1D[1]->setToolTip(FicheAlbum[16]);
    page->ChargerUnePhoto(16);
    QVERIFY(!page->Photo1D[1]->Picture().isNull());
    // A field number out of range still lays the page out.
    page->CadrePhoto1D[1]->setToolTip(QString());
    page->ChargerUnePhoto(25);
    QVERIFY(page->Photo1D[1]->Picture().isNull());
    // The string overload with a non-numeric argument is expected to leave the temporary image
    // empty.
    page->ChargerUnePhoto(QStringLiteral("abc"));
    QVERIFY(page->ImgTemp->Picture().isNull());
}

// Showing the page reloads pictures only after the static PhotosChoisies has raised a pending
// flag. Once shown, the CD page clears its own flag, while a DVD page still reports photos
// pending, so each box keeps its own flag.
void tst_CdAlbumLayout::photosReloadOnShowOnlyWhenFlagged()
{
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    auto page = newCdLayoutPage();
    page->hide();
    page->show();
    QVERIFY(page->Photo1D[0]->Picture().isNull()); // flag clear: nothing reloaded
    JacketPage::PhotosChoisies();
    page->hide();
    page->show();
    QVERIFY(!page->Photo1D[0]->Picture().isNull());
    QVERIFY(!page->PhotosEnRetard());
    QVERIFY(JacketPage(JaquetteDvd).PhotosEnRetard());
}

// Saves colour and font settings and a full album, then writes a screenshot of the loaded page to
// page-cd-album.png for visual inspection; nothing is asserted.
void tst_CdAlbumLayout::albumPicture()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xF4F0EC));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorTitre"), QString::number(0x6A240A));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontBLib"), QStringLiteral("-1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorLib"), QString::number(0x6A240A));
    sampleCdAlbum();
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(500, 500));
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("page-cd-album.png"));
}

// Each row pairs a set of layout settings with the PNG the loaded page is grabbed into.
void tst_CdAlbumLayout::layoutPictures_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("file");
    QTest::newRow("1 photo") << QStringList{"Options3=0"} << "page-cd-layout-1photo.png";
    QTest::newRow("2 photos") << QStringList{"Options3=1"} << "page-cd-layout-2photos.png";
    QTest::newRow("3 photos") << QStringList{"Options3=2"} << "page-cd-layout-3photos.png";
    QTest::newRow("3 photos, wide below") << QStringList{"Options3=2", "Options3_Haut=-1"}
                                          << "page-cd-layout-3photos-bas.png";
    QTest::newRow("4 photos") << QStringList{"Options3=3"} << "page-cd-layout-4photos.png";
    QTest::newRow("whole picture") << QStringList{"Infos 2=-1"} << "page-cd-layout-pleine.png";
    QTest::newRow("back photos") << QStringList{"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"}
                                 << "page-cd-layout-dos-photos.png";
    QTest::newRow("tracks alone, 3 columns") << QStringList{"1PhotoG=-1", "Options4=2", "Options3=1"}
                                             << "page-cd-layout-3colonnes.png";
}

// Eight pictures of square, portrait and landscape shapes go into fields 9 to 12 and 15 to 18, so
// the front and back image slots have varied content to fit.
void tst_CdAlbumLayout::layoutPictures()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, file);
    saveCdSettings(settings);
    sampleCdAlbum();
    // The three-column picture needs 45 titles to run past two 19-row columns (38 < 45 <= 57).
    if (file.contains(QLatin1String("3colonnes"))) {
        FicheAlbum[4] = tracks(45, QStringLiteral("Titre"));
        FicheAlbum[5] = durations(45);
    }
    FicheAlbum[9] = testsupport::writeSamplePhoto(1, QSize(640, 480));
    FicheAlbum[10] = testsupport::writeSamplePhoto(2, QSize(600, 400));
    FicheAlbum[11] = testsupport::writeSamplePhoto(3, QSize(400, 600));
    FicheAlbum[12] = testsupport::writeSamplePhoto(4, QSize(800, 300));
    FicheAlbum[15] = testsupport::writeSamplePhoto(5, QSize(500, 500));
    FicheAlbum[16] = testsupport::writeSamplePhoto(6, QSize(480, 640));
    FicheAlbum[17] = testsupport::writeSamplePhoto(7, QSize(500, 500));
    FicheAlbum[18] = testsupport::writeSamplePhoto(8, QSize(700, 400));
    auto page = newCdLayoutPage();
    page->ChargerInfos();
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), file);
}

void tst_CdAlbumLayout::loadedBeforeFirstShown()
{
    // Placed by the main window but never shown: an album loaded now lays
    // out exactly as on a page on screen.
    FicheAlbum[4] = tracks(40);
    auto shown = newCdLayoutPage();
    shown->ChargerInfos();
    Uc_JaqCD hidden;
    // placerEnPixels gives the hidden page the same 877 x 643 size as the shown one without
    // showing it.
    hidden.placerEnPixels(QRect(0, 0, 877, 643));
    QVERIFY(!hidden.isVisible());
    hidden.ChargerInfos();
    QCOMPARE(geometry(hidden.DVD), geometry(shown->DVD));
    QCOMPARE(geometry(hidden.Info2), geometry(shown->Info2));
    QCOMPARE(hidden.NombrePistes(), shown->NombrePistes());
    QCOMPARE(geometry(hidden.Piste[0]), geometry(shown->Piste[0]));
}

AMBRELO_TEST_CLASS(tst_CdAlbumLayout)
#include "tst_CdAlbumLayout.moc"
