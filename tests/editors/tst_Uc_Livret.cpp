/*
 * Exercises the booklet page widget Uc_Livret against the global album record. Each test fills
 * FicheAlbum's title and duration fields with "@@"-separated lists, builds a page at the editor
 * size and calls ChargerInfos to lay the tracks out. It then checks the cells, the spread
 * captions, the two navigation buttons and the globals DebutLivret and DebutLivretAffiche. The
 * expected data assume 22 rows a page and 44 a spread, with the left page filled before the right.
 * Each test runs in a fresh TestEnvironment with the French texts loaded.
 */
#include "TestSupport.h"

#include "model/Declarations.h"
#include "model/DessinBoite.h"
#include "core/Traduction.h"
#include "editors/Uc_Livret.h"
#include "platform/Settings.h"
#include "widgets/vaVavode.h"

#include <QTest>

#include <memory>

namespace {
// The page is shown before returning so that its layout uses the real size; the returned pointer
// owns the widget and destroys it when the test ends.
std::unique_ptr<Uc_Livret> newBookletPage()
{
    auto page = std::make_unique<Uc_Livret>();
    page->resize(801, 606); // the main window's editor page
    page->show();
    return page;
}

// n tracks "Titre 1" ... with durations "1:01" ...; durations only for the
// first `durees` tracks when given.
void setTracks(int n, int durees = -1)
{
    QStringList titres, temps;
    for (int i = 1; i <= n; ++i) {
        titres << QStringLiteral("Titre %1").arg(i);
        // A negative durees gives every track a duration: track 1 gets "2:01" (1 % 9 + 1, then 1 %
        // 60 padded), and track 12 gets "4:12".
        if (durees < 0 || i <= durees)
            temps << QStringLiteral("%1:%2").arg(i % 9 + 1).arg(i % 60, 2, 10, QLatin1Char('0'));
    }
    // Index 4 holds the titles and index 5 the durations; each call replaces both, discarding
    // whatever an earlier test or call left there.
    FicheAlbum[4] = titres.join(QStringLiteral("@@"));
    FicheAlbum[5] = temps.join(QStringLiteral("@@"));
}

enum Side { Hidden, Left, Right };

// Any row that is not visible counts as Hidden, whatever its position.
Side side(const Uc_Livret &page, int i)
{
    if (!page.NumPiste[i]->Visible())
        return Hidden;
    // A row is on the left page when its number cell starts left of the centre divider, which
    // designedLayout places at 5505.
    return page.NumPiste[i]->Left() < page.Centre->Left() ? Left : Right;
}

// Tracks first..last (1-based) shown on one side, one row per track, from
// the top down, the three cells of a row side by side.
void checkColumn(const Uc_Livret &page, int first, int last, Side expected)
{
    for (int t = first; t <= last; ++t) {
        const int i = t - 1;
        QCOMPARE(side(page, i), expected);
        // Rows are 275 units apart from the top of their page, so the first track of a column sits
        // at 0 and the fourth at 825.
        QCOMPARE(page.NumPiste[i]->Top(), (t - first) * 275.0);
        QCOMPARE(page.Piste[i]->Top(), page.NumPiste[i]->Top());
        QCOMPARE(page.DureePiste[i]->Top(), page.NumPiste[i]->Top());
        // The title starts 625 units right of the number and the duration 3985 right of the title.
        QCOMPARE(page.Piste[i]->Left(), page.NumPiste[i]->Left() + 625);
        QCOMPARE(page.DureePiste[i]->Left(), page.Piste[i]->Left() + 3985);
        // Numbers are zero-padded to three digits, e.g. track 7 shows "007" and track 45 shows
        // "045".
        QCOMPARE(page.NumPiste[i]->Caption(), QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0')));
        QCOMPARE(page.Piste[i]->Caption(), QStringLiteral("Titre %1").arg(t));
    }
}
} // namespace

class tst_Uc_Livret : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new environment per test, so settings and globals written by one test are not meant to
        // reach the next.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
    }
    // Dropping the environment here ends the isolation that init set up.
    void cleanup() { m_env.reset(); }

    void loadedBeforeFirstShown();
    void unreadableColourIsWhite();
    void designedLayout();
    void firstSpread_data();
    void firstSpread();
    void fortyFiveTracks();
    void threeSpreads();
    void spreadNumbersComparedAsNumbers();
    void missingDurationsShowEmpty();
    void cellClickLeavesItUnpressed();
    void textsFontsAndBackground();
    void albumPicture();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_Uc_Livret::designedLayout()
{
    auto page = newBookletPage();
    QCOMPARE(page->DVD->Left(), 195.0);
    QCOMPARE(page->Centre->Left(), 5505.0);
    QCOMPARE(page->Centre->Top(), 0.0);
    QCOMPARE(page->Centre->Height(), 6135.0);
    // The designed title carries ten trailing spaces after the text.
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Livret") + QString(10, QLatin1Char(' ')));
    QCOMPARE(page->Lib->Caption(), QStringLiteral("Page :"));
    // Before any record: row 0 as designed, both buttons disabled.
    QCOMPARE(page->NumPiste.size(), 1);
    QVERIFY(page->NumPiste[0]->Visible());
    QVERIFY(!page->NaviGauche->isEnabled());
    QVERIFY(!page->NaviDroit->isEnabled());
    // With nothing loaded, both the current and the total spread read "01".
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("01"));
    QCOMPARE(page->Page[1]->Caption(), QStringLiteral("01"));
    QCOMPARE(DebutLivret, qint16(0));
}

void tst_Uc_Livret::firstSpread_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("leftLast");  // last track on the left page
    QTest::addColumn<int>("rightLast"); // last track on the right page (0: none)
    QTest::addColumn<QString>("spreads");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("debut");     // DebutLivret after the layout
    QTest::addColumn<int>("lignes");    // the rows a page holds, whatever the list
    QTest::addColumn<int>("nombre");    // NombrePistes
    // For 45 tracks, rows 1–22 go left and 23–44 go right, track 45 is hidden, and the captions
    // become "01/02" with DebutLivret at 44.
    QTest::newRow("empty") << 0 << 0 << 0 << "01/01" << false << 0 << 22 << 0;
    QTest::newRow("one track") << 1 << 1 << 0 << "01/01" << false << 0 << 22 << 0;
    // The expected NombrePistes is one less than the rows filled on the left page, capped at 21,
    // and is 0 when that page is empty.
    QTest::newRow("20 tracks") << 20 << 20 << 0 << "01/01" << false << 0 << 22 << 19;
    QTest::newRow("22 tracks fill the left page") << 22 << 22 << 0 << "01/01" << false << 0 << 22 << 21;
    QTest::newRow("23 tracks") << 23 << 22 << 23 << "01/01" << false << 0 << 22 << 21;
    QTest::newRow("30 tracks") << 30 << 22 << 30 << "01/01" << false << 0 << 22 << 21;
    QTest::newRow("44 tracks fill the spread") << 44 << 22 << 44 << "01/01" << false << 0 << 22 << 21;
    QTest::newRow("45 tracks") << 45 << 22 << 44 << "01/02" << true << 44 << 22 << 21;
}

void tst_Uc_Livret::firstSpread()
{
    QFETCH(int, tracks);
    QFETCH(int, leftLast);
    QFETCH(int, rightLast);
    QFETCH(QString, spreads);
    QFETCH(bool, next);
    QFETCH(int, debut);
    QFETCH(int, lignes);
    QFETCH(int, nombre);
    setTracks(tracks);
    auto page = newBookletPage();
    page->ChargerInfos();
    // Row 0 exists from the design even without tracks, so a page always has at least one row;
    // with zero tracks that row must be hidden.
    QCOMPARE(page->NumPiste.size(), std::max(tracks, 1));
    QCOMPARE(page->Piste.size(), page->NumPiste.size());
    QCOMPARE(page->DureePiste.size(), page->NumPiste.size());
    if (tracks == 0)
        QCOMPARE(side(*page, 0), Hidden);
    checkColumn(*page, 1, leftLast, Left);
    if (rightLast > 0)
        checkColumn(*page, leftLast + 1, rightLast, Right);
    // Tracks beyond the first spread exist as rows but stay hidden.
    for (int t = std::max(leftLast, rightLast) + 1; t <= tracks; ++t)
        QCOMPARE(side(*page, t - 1), Hidden);
    // The two captions read as "current/total", both two digits here.
    QCOMPARE(page->Page[0]->Caption() + QLatin1Char('/') + page->Page[1]->Caption(), spreads);
    QVERIFY(!page->NaviGauche->isEnabled());
    QCOMPARE(page->NaviDroit->isEnabled(), next);
    QCOMPARE(int(DebutLivret), debut);
    QCOMPARE(page->LignesParPageAffichees(), lignes);
    QCOMPARE(LignesParPageLivret(), lignes);
    QCOMPARE(page->NombrePistes(), nombre);
    QCOMPARE(page->TitresPistes.size(), tracks);
}

void tst_Uc_Livret::fortyFiveTracks()
{
    setTracks(45);
    auto page = newBookletPage();
    page->ChargerInfos();
    QCOMPARE(DebutLivret, qint16(44));

    // Moving right shows the next spread through DebutLivretAffiche, while DebutLivret stays at
    // the start of the last spread.
    page->NaviDroit_Click();
    QCOMPARE(DebutLivretAffiche, qint16(44));
    QCOMPARE(DebutLivret, qint16(44)); // the last spread leaves it
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("02"));
    QCOMPARE(page->Page[1]->Caption(), QStringLiteral("02"));
    QVERIFY(page->NaviGauche->isEnabled());
    QVERIFY(!page->NaviDroit->isEnabled());
    for (int i = 0; i < 44; ++i)
        QCOMPARE(side(*page, i), Hidden);
    checkColumn(*page, 45, 45, Left);
    QCOMPARE(page->NombrePistes(), 0); // row 0 is not shown

    page->NaviGauche_Click();
    QCOMPARE(DebutLivretAffiche, qint16(0));
    QCOMPARE(DebutLivret, qint16(44));
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("01"));
    QVERIFY(!page->NaviGauche->isEnabled());
    QVERIFY(page->NaviDroit->isEnabled());
    checkColumn(*page, 1, 22, Left);
    checkColumn(*page, 23, 44, Right);
    QCOMPARE(side(*page, 44), Hidden);
}

void tst_Uc_Livret::threeSpreads()
{
    // 89 tracks fill 44 + 44 + 1 rows, giving three spreads, so the last starts at 88.
    setTracks(89);
    auto page = newBookletPage();
    page->ChargerInfos();
    QCOMPARE(page->Page[1]->Caption(), QStringLiteral("03"));
    page->NaviDroit_Click();
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("02"));
    QCOMPARE(DebutLivretAffiche, qint16(44));
    QCOMPARE(DebutLivret, qint16(88));
    checkColumn(*page, 45, 66, Left);
    checkColumn(*page, 67, 88, Right);
    QVERIFY(page->NaviGauche->isEnabled() && page->NaviDroit->isEnabled());
    page->NaviDroit_Click();
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("03"));
    checkColumn(*page, 89, 89, Left);
    page->NaviGauche_Click(); // last spread: back by one spread
    QCOMPARE(DebutLivretAffiche, qint16(44));
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("02"));
    page->NaviGauche_Click(); // from the second: 88 - 88
    QCOMPARE(DebutLivretAffiche, qint16(0));
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("01"));
    checkColumn(*page, 1, 22, Left);
}

void tst_Uc_Livret::spreadNumbersComparedAsNumbers()
{
    // 22 rows a page, 44 a spread: 4360 tracks make 100 spreads, the last
    // holding four tracks on its left page.
    setTracks(4360);
    auto page = newBookletPage();
    // DebutLivret is preset to 98 * 44 = 4312 before loading, and the page is expected to open on
    // spread 99 of 100.
    DebutLivret = 98 * 44;
    page->ChargerInfos();
    // As text, "99" sorts after "100", so NaviDroit is enabled here only if the spread numbers are
    // compared as numbers.
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("99"));
    QCOMPARE(page->Page[1]->Caption(), QStringLiteral("100"));
    QVERIFY(page->NaviDroit->isEnabled()); // 99 < 100
    page->NaviDroit_Click();
    QCOMPARE(page->Page[0]->Caption(), QStringLiteral("100"));
    QVERIFY(!page->NaviDroit->isEnabled());
    // The hundredth spread starts after 99 * 44 = 4356 tracks, leaving tracks 4357 to 4360 on its
    // left page.
    checkColumn(*page, 4357, 4360, Left);
}

void tst_Uc_Livret::missingDurationsShowEmpty()
{
    // Thirty titles but only two durations: tracks 1 and 2 get "2:01" and "3:02", and the rest get
    // empty durations.
    setTracks(30, 2);
    auto page = newBookletPage();
    page->ChargerInfos();
    QCOMPARE(page->DureePiste[0]->Caption(), QStringLiteral("2:01"));
    QCOMPARE(page->DureePiste[1]->Caption(), QStringLiteral("3:02"));
    for (int i = 2; i < 30; ++i) {
        QCOMPARE(page->DureePiste[i]->Caption(), QString());
        // Rows without a duration are still laid out, indices 0–21 on the left page and 22–29 on
        // the right.
        QCOMPARE(side(*page, i), i < 22 ? Left : Right);
    }
    // More durations than titles: the extra ones are not shown.
    FicheAlbum[5] += QStringLiteral("@@9:99@@9:98");
    // Resetting to three tracks rewrites both fields, so the list gets three durations before a
    // fourth is appended.
    setTracks(3);
    FicheAlbum[5] += QStringLiteral("@@9:99");
    page->ChargerInfos();
    // The row count follows the titles, and reloading shrinks the page from thirty rows to three.
    QCOMPARE(page->NumPiste.size(), 3);
}

void tst_Uc_Livret::cellClickLeavesItUnpressed()
{
    setTracks(3);
    auto page = newBookletPage();
    page->ChargerInfos();
    // One cell from each column, each on a different row.
    for (SSRibbon *cell : {page->NumPiste[1], page->Piste[2], page->DureePiste[0]}) {
        QTest::mouseClick(cell, Qt::LeftButton);
        // After a click the cell's Value must read false again.
        QVERIFY(!cell->Value());
    }
    QCOMPARE(page->Piste[2]->Caption(), QStringLiteral("Titre 3"));
    QCOMPARE(DebutLivret, qint16(0));
}

void tst_Uc_Livret::textsFontsAndBackground()
{
    // These settings are written before the page is built; MiseEnPageInfos then applies them to
    // every row.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TaillePistes"), QStringLiteral("2"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontBPistes"), QStringLiteral("-1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorPistes"), QString::number(0x800000));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xC0E0F0));
    setTracks(25);
    auto page = newBookletPage();
    page->ChargerInfos();
    page->MiseEnPageInfos();
    for (int i = 0; i < 25; ++i) {
        for (SSRibbon *c : {page->NumPiste[i], page->Piste[i], page->DureePiste[i]}) {
            QCOMPARE(c->font().pointSize(), 8);
            QVERIFY(c->font().bold());
            // ColorPistes 0x800000 becomes QColor(0, 0, 128), so the low byte is taken as red and
            // the high byte as blue; FColor 0xC0E0F0 below likewise gives (0xF0, 0xE0, 0xC0).
            QCOMPARE(c->ForeColor(), QColor(0, 0, 128));
            QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    QCOMPARE(page->DVD->BackColor(), QColor(0xF0, 0xE0, 0xC0));
    // Rows made after the styles were applied take them from row 0.
    setTracks(27);
    page->ChargerInfos();
    // Rows 25 and 26 did not exist when the styles were applied, yet they come out bold.
    QVERIFY(page->Piste[26]->font().bold());
    TabTraduction[53] = QStringLiteral("Booklet");
    TabTraduction[45] = QStringLiteral("Spread:");
    // Showing again reloads the captions from TabTraduction, with entry 53 going to Titre and
    // entry 45 to Lib.
    page->hide();
    page->show();
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Booklet") + QString(10, QLatin1Char(' ')));
    QCOMPARE(page->Lib->Caption(), QStringLiteral("Spread:"));
    // The title keeps its own font and does not take the bold track style.
    QVERIFY(!page->Titre->font().bold());
}

void tst_Uc_Livret::albumPicture()
{
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("ColorPistes"), QString::number(0x402010));
    // Twenty-seven titles fill the left page and five rows of the right one.
    const char *titres[] = {"Ouverture", "La rue des Martyrs", "Sous la pluie de mai", "Quatre heures du matin",
                            "Le dernier tramway", "Valse pour Lucie", "Minuit, place Clichy", "Bleu de Prusse",
                            "L'hiver à Montmartre", "Chanson sans paroles", "Le quai des brumes",
                            "Les lampions", "Rue de la Gaîté", "Un dimanche à Nogent", "Les nuits bleues",
                            "Pont des Arts", "Café de la Paix", "Il pleut sur Nantes", "Les feuilles",
                            "Le port", "Retour", "Berceuse", "Tango d'automne", "La Seine",
                            "Boulevard", "Dernier métro", "Final"};
    QStringList t, d;
    for (int i = 0; i < 27; ++i) {
        // The literals are UTF-8, so fromUtf8 keeps accented titles such as "Gaîté" intact.
        t << QString::fromUtf8(titres[i]);
        // Durations vary per track, e.g. index 1 gives "3:17" (2 + 1 % 5, then 17 % 60).
        d << QStringLiteral("%1:%2").arg(2 + i % 5).arg((i * 17) % 60, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
    FicheAlbum[4] = t.join(QStringLiteral("@@"));
    FicheAlbum[5] = d.join(QStringLiteral("@@"));
    auto page = newBookletPage();
    page->ChargerInfos();
    page->hide();
    page->show();
    // The rendered page is saved as an image file; nothing is compared against it.
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("page-booklet-album.png"));
}

void tst_Uc_Livret::loadedBeforeFirstShown()
{
    // An album loaded while the page has never been shown: placed by the main
    // window, it lays out at its real size, exactly as a page on screen does.
    setTracks(30);
    auto shown = newBookletPage();
    shown->ChargerInfos();
    const QString spreads = shown->Page[1]->Caption();

    Uc_Livret hidden;
    hidden.placerEnPixels(QRect(0, 0, 801, 606));
    QVERIFY(!hidden.isVisible());
    hidden.ChargerInfos();
    QCOMPARE(hidden.Page[1]->Caption(), spreads);
    // The centre divider must span the full height of the DVD area even though the page was never
    // shown.
    QCOMPARE(hidden.Centre->Height(), hidden.DVD->Height());
    QCOMPARE(hidden.NombrePistes(), shown->NombrePistes());
}

void tst_Uc_Livret::unreadableColourIsWhite()
{
    // As the box pages, printing and the preferences read it.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0x3060A0));
    auto page = newBookletPage();
    page->MiseEnPageInfos();
    QCOMPARE(page->DVD->BackColor(), QColor(0xA0, 0x60, 0x30));
    // A value that is not a number makes the background fall back to white.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QStringLiteral("bleu"));
    page->MiseEnPageInfos();
    QCOMPARE(page->DVD->BackColor(), QColor(255, 255, 255));
}

AMBRELO_TEST_CLASS(tst_Uc_Livret)
#include "tst_Uc_Livret.moc"
