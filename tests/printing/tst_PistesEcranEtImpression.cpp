#include "ImpressionTestSupport.h"
#include "TestSupport.h"

#include "core/Traduction.h"
#include "editors/BoxPage.h"
#include "editors/Uc_Livret.h"
#include "model/Declarations.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionLivret.h"
#include "printing/PistesImpression.h"
#include "printing/ScratchPicture.h"
#include "widgets/vaVavode.h"

#include <QFontMetricsF>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// For the same album and layout settings, a jacket prints in each column of
// its track list the tracks its page shows in that column, in the same rows.
namespace screenprinttest {

using Columns = QList<QStringList>;

void setAlbum(int tracks)
{
    ViderFicheAlbum();
    FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
    QStringList titles, times;
    for (int i = 1; i <= tracks; ++i) {
        titles << QStringLiteral("Piste %1").arg(i);
        times << QStringLiteral("%1:%2").arg(i % 7 + 2).arg(i % 60, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = times.join(QStringLiteral("@@"));
}

// Track numbers by column (left to right), each column top to bottom.
struct Cells {
    QMap<double, QMap<double, QString>> byColumn;
    void add(double x, double y, const QString &number) { byColumn[x][y] = number; }
    Columns columns() const
    {
        Columns out;
        for (const auto &column : byColumn)
            out << column.values();
        return out;
    }
};

// The rows the page shows: visible, and holding a track (a fresh page's row
// 0 stands empty before any track).
Columns shown(const LignesPistes &rows)
{
    Cells cells;
    for (int i = 0; i < rows.nombreLignes(); ++i) {
        const SSRibbon *number = rows.NumPiste[i];
        if (number->Visible() && !number->Caption().isEmpty())
            cells.add(number->Left(), number->Top(), number->Caption());
    }
    return cells.columns();
}

// The track numbers a print picture holds, by the cells they are cut at.
Columns printed(const ScratchPicture &picture)
{
    static const QRegularExpression number(QStringLiteral("^\\d{3,}$"));
    Cells cells;
    for (const EntreeJournal &e : picture.journal())
        if (e.genre == EntreeJournal::Genre::Texte && number.match(e.texte).hasMatch())
            cells.add(e.cellule.x(), e.cellule.y(), e.texte);
    return cells.columns();
}

QString describe(const Columns &columns)
{
    QStringList out;
    for (const QStringList &c : columns)
        out << (c.isEmpty() ? QStringLiteral("()") : c.first() + QLatin1Char('-') + c.last());
    return out.join(QLatin1Char(' '));
}

} // namespace screenprinttest

class tst_PistesEcranEtImpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
    }
    void cleanup() { m_env.reset(); }

    void sameColumns_data();
    void sameColumns();
    void titleCutAlike_data();
    void titleCutAlike();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_PistesEcranEtImpression::sameColumns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("settings"); // "Dispo" + box name
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("firstColumn"); // rows of the first column shown

    struct Layout {
        int kind;
        const char *name;
        QStringList settings;
        int rows;    // a column's worth
        int columns; // columns (booklet: pages of a spread)
    };
    const Layout layouts[] = {
        {JaquetteCD, "CD", {}, 16, 1},
        {JaquetteCD, "CD, list alone in 2 columns", {"1PhotoG=-1", "Options4=1"}, 19, 2},
        {JaquetteCD, "CD, photo above", {"Infos 0=0"}, 11, 1},
        {JaquetteDvd, "DVD", {}, 22, 1},
        {JaquetteDvd, "DVD, list alone in 3 columns", {"1PhotoG=-1", "Options4=2"}, 25, 3},
        {JaquetteSlim, "slim", {}, 16, 1},
        {JaquetteSlim, "slim, list alone in 2 columns", {"1PhotoG=-1", "Options4=1"}, 19, 2},
        {JaquetteLivret, "booklet", {}, 22, 2},
    };
    for (const Layout &l : layouts) {
        const int more = l.rows * l.columns + 3;
        const std::pair<int, const char *> sizes[] = {
            {0, "no track"}, {1, "one track"}, {l.rows, "a column's worth"},
            {l.rows + 1, "a column plus one"}, {more, "more than fits"}};
        for (const auto &[tracks, what] : sizes)
            QTest::addRow("%s: %s", l.name, what) << l.kind << l.settings << tracks << std::min(tracks, l.rows);
    }
}

void tst_PistesEcranEtImpression::sameColumns()
{
    using namespace screenprinttest;
    QFETCH(int, kind);
    QFETCH(QStringList, settings);
    QFETCH(int, tracks);
    QFETCH(int, firstColumn);
    const QString box = NomBoite(kind);
    for (const QString &kv : settings)
        platform::SaveSetting(QStringLiteral("Dispo") + box, kv.section('=', 0, 0), kv.section('=', 1));
    setAlbum(tracks);
    DefinirJaquetteCourante(kind);
    NomBoiteCourante = box;

    // The page as the main window makes it: placed at the page area's size,
    // never shown, the album loaded.
    std::unique_ptr<JacketPage> page;
    LignesPistes *rows = nullptr;
    if (kind == JaquetteLivret) {
        auto livret = std::make_unique<Uc_Livret>();
        rows = &livret->Pistes;
        page = std::move(livret);
        page->placerEnPixels(QRect(0, 0, 801, 606));
    } else {
        std::unique_ptr<BoxPage> boite = impressiontest::pageBoitePlacee(kind);
        rows = &boite->Pistes;
        page = std::move(boite);
    }
    page->ChargerInfos();
    const Columns screen = shown(*rows);
    QCOMPARE(screen.isEmpty() ? 0 : int(screen.first().size()), firstColumn);

    const auto print = [kind] {
        ScratchPicture picture(QStringLiteral("picTemp"));
        Columns out;
        if (kind == JaquetteLivret) {
            // The upper printed page, then the lower one.
            const double side = 12 * 1440 / 2.54;
            for (const char *demi : {"H", "B"}) {
                picture.Cls();
                DessinerPistesLivret(picture, side, side, 30, 30, QString::fromLatin1(demi));
                out << printed(picture);
            }
        } else {
            picture.Cls();
            DessinerPistes(picture, 0, 0, 700 * 15, 400 * 15, 0, 0, QStringLiteral("Classic"));
            out = printed(picture);
        }
        return out;
    };
    Columns onPaper = print();
    QVERIFY2(onPaper == screen, qPrintable(QStringLiteral("screen %1, print %2").arg(describe(screen), describe(onPaper))));

    // The booklet's next spread on screen is the next one printed.
    if (auto *livret = qobject_cast<Uc_Livret *>(page.get()); livret && livret->NaviDroit->isEnabled()) {
        livret->NaviDroit_Click();
        const Columns next = shown(*rows);
        QVERIFY(!next.isEmpty());
        onPaper = print();
        QVERIFY2(onPaper == next, qPrintable(QStringLiteral("screen %1, print %2").arg(describe(next), describe(onPaper))));
    }
}

namespace screenprinttest {
// The title a print picture holds that begins as `title` does, with the font
// and cell it was printed in.
std::optional<ContenuImage::Operation> printedTitle(const ScratchPicture &picture, const QString &title)
{
    for (const ContenuImage::Operation &t : impressiontest::textOperations(*picture.content()))
        if (t.texte.startsWith(title.left(10)))
            return t;
    return std::nullopt;
}
} // namespace screenprinttest

void tst_PistesEcranEtImpression::titleCutAlike_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("CD") << int(JaquetteCD);
    QTest::newRow("DVD") << int(JaquetteDvd);
    QTest::newRow("slim") << int(JaquetteSlim);
    QTest::newRow("booklet") << int(JaquetteLivret);
}

// A track title too long for its cell is cut by one rule on the page and on
// paper. The title is one that Qt's own cut leaves with a blank before the
// "…" ("largement …") on the page as on paper: the print prints
// "largement…", and the page's cell shows, pixel for pixel, what it shows
// for its own letters and "…" typed in ("largement…"), not Qt's cut.
void tst_PistesEcranEtImpression::titleCutAlike()
{
    using namespace screenprinttest;
    QFETCH(int, kind);
    const QString box = NomBoite(kind);
    DefinirJaquetteCourante(kind);
    NomBoiteCourante = box;
    ViderFicheAlbum();
    FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");

    std::unique_ptr<JacketPage> page;
    LignesPistes *rows = nullptr;
    if (kind == JaquetteLivret) {
        auto livret = std::make_unique<Uc_Livret>();
        rows = &livret->Pistes;
        page = std::move(livret);
        page->placerEnPixels(QRect(0, 0, 801, 606));
    } else {
        std::unique_ptr<BoxPage> boite = impressiontest::pageBoitePlacee(kind);
        rows = &boite->Pistes;
        page = std::move(boite);
    }
    const auto print = [kind] {
        auto picture = std::make_unique<ScratchPicture>(QStringLiteral("picTemp"));
        if (kind == JaquetteLivret) {
            const double side = 12 * 1440 / 2.54;
            DessinerPistesLivret(*picture, side, side, 30, 30, QStringLiteral("H"));
        } else {
            DessinerPistes(*picture, 0, 0, 700 * 15, 400 * 15, 0, 0, QStringLiteral("Classic"));
        }
        return picture;
    };
    const auto load = [&](const QString &title) {
        FicheAlbum[4] = title + QStringLiteral("@@Court");
        FicheAlbum[5] = QStringLiteral("6:21@@2:00");
        page->ChargerInfos();
    };

    // The cells and fonts of both, from a first long title.
    const QString words = QStringLiteral("Une chanson qui déborde largement la cellule du titre imprimé ");
    const QString phrase = words + words + words + words;
    load(phrase);
    SSRibbon *cell = rows->Piste[0];
    QVERIFY(cell->isVisibleTo(page.get()));
    // The cell writes its caption one pixel inside each side.
    const QFontMetricsF screen(cell->font());
    const double screenWidth = cell->width() - 2;
    std::optional<ContenuImage::Operation> first = printedTitle(*print(), phrase);
    QVERIFY(first);
    const QFontMetricsF paper(first->police);
    const double paperWidth = first->cellule.width();

    // A title that Qt cuts right after "largement" on the page and on paper:
    // filler letters, " largement ", more filler, " largement ", the rest;
    // the first "largement" where the page cuts, the second where the print
    // cuts (it gives a title more room).
    const QString filler = QStringLiteral("Une chanson qui déborde de la cellule du titre imprimé ").repeated(3);
    const QString word = QStringLiteral(" largement ");
    const QString blank = QStringLiteral("largement \u2026");
    const auto firstLetters = [&filler](qsizetype n) {
        return n > 0 && filler.at(n - 1).isSpace() ? QString() : filler.left(n);
    };
    QString title, screenQt, paperQt;
    for (qsizetype a = 1; a < filler.size() && title.isEmpty(); ++a) {
        const QString head = firstLetters(a) + word;
        if (head == word || !screen.elidedText(head + filler, Qt::ElideRight, screenWidth).endsWith(blank))
            continue;
        for (qsizetype b = 1; b < filler.size() && title.isEmpty(); ++b) {
            const QString middle = firstLetters(b);
            const QString candidate = head + middle + word + filler;
            if (!middle.isEmpty() && paper.elidedText(candidate, Qt::ElideRight, paperWidth).endsWith(blank)) {
                title = candidate;
                screenQt = screen.elidedText(candidate, Qt::ElideRight, screenWidth);
                paperQt = paper.elidedText(candidate, Qt::ElideRight, paperWidth);
            }
        }
    }
    QVERIFY2(!title.isEmpty(), "no title that both cut after \"largement\"");
    // One rule: the letters Qt keeps, "…" right after the last of them.
    const QString screenCut = screenQt.chopped(2) + QChar(0x2026);
    const QString paperCut = paperQt.chopped(2) + QChar(0x2026);
    QCOMPARE(screenCut.right(10), QStringLiteral("largement\u2026"));
    QCOMPARE(paperCut.right(10), QStringLiteral("largement\u2026"));

    // The print.
    load(title);
    const std::optional<ContenuImage::Operation> printed = printedTitle(*print(), title);
    QVERIFY(printed);
    QCOMPARE(printed->texte, paperCut);

    // The page: the cell with the long title, then with its letters and "…"
    // typed in, then with Qt's cut typed in.
    const QRect where(cell->mapTo(page.get(), QPoint(0, 0)), cell->size());
    const auto shown = [&](const QString &t) {
        load(t);
        return page->grab(where).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage cut = shown(title);
    const QImage typed = shown(screenCut);
    const QImage withBlank = shown(screenQt);
    QVERIFY2(typed != withBlank, "the blank before the \"…\" does not show");
    QVERIFY2(cut == typed, qPrintable(QStringLiteral("the page does not show \"%1\" as the print shows \"%2\"")
                                          .arg(screenCut.right(20), paperCut.right(20))));

    load(title);
    const QString name = QStringLiteral("page-cut-track-title-%1").arg(box).replace(QLatin1Char(' '), QLatin1Char('-'));
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), name);
    testsupport::saveOutputImage(cut.scaled(cut.size() * 3), name + QStringLiteral("-cell"));
}

AMBRELO_TEST_CLASS(tst_PistesEcranEtImpression)
#include "tst_PistesEcranEtImpression.moc"
