/*
 * Drives the track-list drawing of the print code through a scratch picture and a recording
 * printer, then checks what was drawn. Each test starts from a fresh environment with French texts
 * and a 12-track album, refills the album card through setAlbum, picks a box kind with
 * DefinirJaquetteCourante and NomBoiteCourante, and stores the box's layout options through dispo
 * before drawing. DessinerPistes draws into m_picture, whose journal records each text and its
 * cell; numbers and entry read that journal back. The last two tests run a whole print with
 * LancerImpression and inspect the text operations of the printer's last document.
 */
#include "ImpressionTestSupport.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/LancerImpression.h"
#include "printing/PistesImpression.h"
#include "model/PrintLayout.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include <optional>

namespace {
// Refills the album card: fields 0 to 3 hold fixed album details, field 4 the titles and field 5
// the durations, each list joined by "@@". A negative durations gives one duration per track; a
// smaller count leaves the last tracks without one.
void setAlbum(int tracks, int durations = -1)
{
    ViderFicheAlbum();
    FicheAlbum[0] = QStringLiteral("Chants d'été");
    FicheAlbum[1] = QStringLiteral("1998");
    FicheAlbum[2] = QStringLiteral("63:21");
    FicheAlbum[3] = QStringLiteral("Musique du monde");
    QStringList titles, times;
    // Titles hold no colon and no run of three digits alone, so numbers() never takes a title for
    // a track number and a ':' count finds only durations.
    for (int i = 1; i <= tracks; ++i)
        titles << QStringLiteral("Chanson à l'aube n° %1 — écoutée là-bas, près du lac gelé").arg(i);
    // Each duration is (i mod 9 + 2) minutes and i mod 60 seconds padded to two digits: track 1
    // gets "3:01", track 12 gets "5:12".
    for (int i = 1; i <= (durations < 0 ? tracks : durations); ++i)
        times << QStringLiteral("%1:%2").arg(i % 9 + 2).arg(i % 60, 2, 10, QLatin1Char('0'));
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = times.join(QStringLiteral("@@"));
}

// Writes 1PhotoG and Options4 in the settings section "Dispo" followed by the box name, the two
// options the track-column count is read from.
void dispo(const QString &box, const QString &photoG, const QString &options4)
{
    platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("1PhotoG"), photoG);
    platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("Options4"), options4);
}

// One drawn track number and its cell.
struct Row {
    QString number;
    QRectF cell; // pixels
};

// The track numbers drawn, with their cells in pixels.
std::vector<Row> numbers(const ScratchPicture &picture)
{
    // Only a text made wholly of three or more digits counts, so track numbers must be printed
    // zero-padded ("007") and no title or duration matches.
    static const QRegularExpression number(QStringLiteral("^\\d{3,}$"));
    std::vector<Row> out;
    // Journal cells are divided by 15 because every drawing size in these tests is passed as
    // pixels times 15; the rows come back in pixels.
    for (const EntreeJournal &e : picture.journal())
        if (e.genre == EntreeJournal::Genre::Texte && number.match(e.texte).hasMatch())
            out.push_back({e.texte, QRectF(e.cellule.x() / 15, e.cellule.y() / 15, e.cellule.width() / 15,
                                           e.cellule.height() / 15)});
    return out;
}

// Returns the first journal entry whose text equals text exactly, or nullptr when none does.
const EntreeJournal *entry(const ScratchPicture &picture, const QString &text)
{
    for (const EntreeJournal &e : picture.journal())
        if (e.texte == text)
            return &e;
    return nullptr;
}
} // namespace

class tst_PistesImpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each test gets its own environment; ChargerTextesFrancais makes Texte return the French
        // labels that infoBlock looks up.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        setAlbum(12);
    }
    void cleanup() { m_env.reset(); }

    void infoBlock();
    void topAndRowHeight_data();
    void topAndRowHeight();
    void paging_data();
    void paging();
    void cellEdges();
    void columnsWithoutAnyPage();
    void kindWithoutTrackBlockOneColumn();
    void missingDurationsAndEmptyList();
    void threeColumnsPicture();
    void longTitleEndsBeforeItsDuration_data();
    void longTitleEndsBeforeItsDuration();
    void cutTitleEndsOnItsLastLetter_data();
    void cutTitleEndsOnItsLastLetter();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Shared drawing surface; each test calls Cls before drawing so the journal holds only its own
    // entries.
    ScratchPicture m_picture{QStringLiteral("picTemp")};
};

void tst_PistesImpression::infoBlock()
{
    double top = 30;
    // top is an in-out argument: it goes in at 30 and must come out at 10, the top of the block's
    // first row.
    m_picture.Cls();
    DessinerInfosClassic(m_picture, 400 * 15, 120 * 15, 0, top, QStringLiteral("Classic"));
    QCOMPARE(top, 10.0);
    QCOMPARE(m_picture.ScaleWidth(), 400.0);
    struct Expected {
        QString text;
        QRectF cell;
    };
    // Three label/value pairs 100 pixels apart (x 10, 110, 210), labels at y 10 and values at y
    // 30; every cell ends at x 380, and the duration and genre values reach 150 instead of 120.
    const Expected expected[] = {
        {Texte(31), QRectF(QPointF(10, 10), QPointF(380, 120))},
        {QStringLiteral("1998"), QRectF(QPointF(10, 30), QPointF(380, 120))},
        {Texte(30), QRectF(QPointF(110, 10), QPointF(380, 120))},
        {QStringLiteral("63:21"), QRectF(QPointF(110, 30), QPointF(380, 150))},
        {Texte(27), QRectF(QPointF(210, 10), QPointF(380, 120))},
        {QStringLiteral("Musique du monde"), QRectF(QPointF(210, 30), QPointF(380, 150))},
    };
    // Pins the label text, so a failed lookup below points at the layout and not at the loaded
    // texts.
    QCOMPARE(Texte(31), QStringLiteral("Année"));
    for (const Expected &e : expected) {
        const EntreeJournal *got = entry(m_picture, e.text);
        QVERIFY2(got, qPrintable(e.text));
        const QRectF px(got->cellule.x() / 15, got->cellule.y() / 15, got->cellule.width() / 15,
                        got->cellule.height() / 15);
        QCOMPARE(px, e.cell);
    }
    testsupport::saveOutputImage(m_picture.render(192), QStringLiteral("print-info-block.png"));
}

void tst_PistesImpression::topAndRowHeight_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("rowHeight");
    // A picture 400 pixels high, 10 rows per column.
    QTest::newRow("DVD Classic") << 1 << "Classic" << 10.0 << 40.0;
    QTest::newRow("slim Classic") << 3 << "Classic" << 10.0 << 40.0;
    QTest::newRow("DVD ClassicInfo") << 1 << "ClassicInfo" << 50.0 << 36.0;
    QTest::newRow("slim ClassicInfo") << 3 << "ClassicInfo" << 50.0 << 36.0;
    QTest::newRow("DVD ClassicInfo2") << 1 << "ClassicInfo2" << 250.0 << 16.0;
    QTest::newRow("slim ClassicInfo2") << 3 << "ClassicInfo2" << 180.0 << 23.0;
    QTest::newRow("CD ClassicInfo") << 2 << "ClassicInfo" << 60.0 << 35.0;
    QTest::newRow("CD ClassicInfo2") << 2 << "ClassicInfo2" << 150.0 << 26.0;
    QTest::newRow("CD Classic") << 2 << "Classic" << 50.0 << 36.0;
    QTest::newRow("CD CD") << 2 << "CD" << 50.0 << 36.0;
}

void tst_PistesImpression::topAndRowHeight()
{
    QFETCH(int, kind);
    QFETCH(QString, style);
    QFETCH(double, top);
    QFETCH(double, rowHeight);
    // 10 tracks fit in one column of every box: their 10 rows share the
    // picture's height.
    setAlbum(10);
    DefinirJaquetteCourante(kind);
    NomBoiteCourante = NomBoite(kind);
    m_picture.Cls();
    // Draws into a 500 × 400 pixel area at the origin, sizes passed as pixels × 15, with the style
    // under test.
    DessinerPistes(m_picture, 0, 0, 500 * 15, 400 * 15, 0, 0, style);
    const std::vector<Row> rows = numbers(m_picture);
    QCOMPARE(rows.size(), size_t(10));
    QCOMPARE(rows[0].cell.y(), top);
    QCOMPARE(rows[1].cell.y() - rows[0].cell.y(), rowHeight);
    QCOMPARE(rows[9].cell.y(), top + 9 * rowHeight);
}

void tst_PistesImpression::paging_data()
{
    QTest::addColumn<QString>("photoG");
    QTest::addColumn<QString>("options4");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("columns");
    // Each row gives 1PhotoG, Options4, the track count, how many tracks get a place and the
    // column count expected. With 1PhotoG -1, Options4 "1" means two columns and "2" three;
    // 1PhotoG "0", Options4 "-1" or a non-number all give one column.
    QTest::newRow("two columns, 21-25 absent") << "-1" << "1" << 25 << 20 << 2;
    QTest::newRow("1PhotoG 0: one column whatever Options4") << "0" << "2" << 25 << 10 << 1;
    QTest::newRow("Options4 -1: one column") << "-1" << "-1" << 25 << 10 << 1;
    QTest::newRow("Options4 not a number: one column") << "-1" << "deux" << 25 << 10 << 1;
    QTest::newRow("three columns, short list") << "-1" << "2" << 14 << 14 << 3;
}

void tst_PistesImpression::paging()
{
    QFETCH(QString, photoG);
    QFETCH(QString, options4);
    QFETCH(int, tracks);
    QFETCH(int, printed);
    QFETCH(int, columns);
    setAlbum(tracks);
    DefinirJaquetteCourante(JaquetteDvd);
    NomBoiteCourante = NomBoite(JaquetteDvd);
    dispo(NomBoiteCourante, photoG, options4);
    // The pure paging: 10 rows per column.
    const auto places = EmpilerPistes(tracks, 10, columns).places;
    QCOMPARE(int(places.size()), printed);
    for (const PlacePiste &p : places) {
        QCOMPARE(p.colonne, p.piste / 10);
        QCOMPARE(p.ligne, p.piste % 10);
    }
    // Separately checks that the stored options yield the column count the row expects.
    QCOMPARE(ColonnesPistesImpression(NomBoiteCourante), columns);
}

void tst_PistesImpression::cellEdges()
{
    // One picture 600 pixels wide, from the cell table.
    struct Case {
        int colonne, colonnes;
        double numero[2], titre[2], duree[2];
    };
    // Each case gives the left and right edges of the number, title and duration cells for one
    // column of a 600-wide picture; the comparisons are exact, so any change in
    // CalculerCellulesPiste's rounding shows here.
    const Case cases[] = {
        {0, 1, {5, 590}, {37, 545}, {555, 555 + 705}},
        {0, 2, {5, 295}, {37, 245}, {255, 255 + 352}},
        {1, 2, {307, 590}, {342, 545}, {555, 555 + 370}},
        {0, 3, {5, 196}, {37, 145}, {155, 155 + 235}},
        {1, 3, {208, 392}, {242, 345}, {355, 355 + 246}},
        {2, 3, {407, 588}, {447, 545}, {555, 555 + 258}},
    };
    for (const Case &c : cases) {
        const CellulesPiste r = CalculerCellulesPiste(600, c.colonne, c.colonnes);
        const QString label = QStringLiteral("column %1 of %2").arg(c.colonne).arg(c.colonnes);
        QVERIFY2(r.numeroGauche == c.numero[0] && r.numeroDroite == c.numero[1], qPrintable(label));
        QVERIFY2(r.titreGauche == c.titre[0] && r.titreDroite == c.titre[1], qPrintable(label));
        QVERIFY2(r.dureeGauche == c.duree[0] && r.dureeDroite == c.duree[1], qPrintable(label));
    }
    // Number formats, over the 100 rows of a DVD list alone in four columns.
    setAlbum(120);
    DefinirJaquetteCourante(JaquetteDvd);
    NomBoiteCourante = NomBoite(JaquetteDvd);
    dispo(NomBoiteCourante, QStringLiteral("-1"), QStringLiteral("3"));
    m_picture.Cls();
    DessinerPistes(m_picture, 0, 0, 600 * 15, 6000 * 15, 0, 0, QStringLiteral("Classic"));
    const std::vector<Row> rows = numbers(m_picture);
    QCOMPARE(rows.size(), size_t(100));
    // Zero-padding to three digits: the seventh row prints "007", the hundredth "100".
    QCOMPARE(rows[6].number, QStringLiteral("007"));
    QCOMPARE(rows[99].number, QStringLiteral("100"));
}

void tst_PistesImpression::columnsWithoutAnyPage()
{
    // No page exists: the rows come from the slim box's layout all the same,
    // 19 rows in the 5295 twips of the track list alone, then the second
    // column.
    DefinirJaquetteCourante(JaquetteSlim);
    NomBoiteCourante = NomBoite(JaquetteSlim);
    dispo(NomBoiteCourante, QStringLiteral("-1"), QStringLiteral("2"));
    setAlbum(25);
    m_picture.Cls();
    DessinerPistes(m_picture, 0, 0, 700 * 15, 400 * 15, 0, 0, QStringLiteral("Classic"));
    const std::vector<Row> rows = numbers(m_picture);
    QCOMPARE(rows.size(), size_t(25));
    // Rows 0 to 18 share the first column's x and rows 19 to 24 the second's; row i sits at the
    // height of row i mod 19, so row 20 lines up with row 1.
    for (int i = 0; i < 25; ++i) {
        const Row &r = rows[size_t(i)];
        QCOMPARE(r.cell.x(), rows[i < 19 ? 0 : 19].cell.x());
        QCOMPARE(r.cell.y(), rows[size_t(i % 19)].cell.y());
    }
    QVERIFY(rows[19].cell.x() > rows[0].cell.x());
    // 400 pixels shared by 19 rows from the top of 10.
    QCOMPARE(rows[1].cell.y() - rows[0].cell.y(), 21.0);
}

void tst_PistesImpression::kindWithoutTrackBlockOneColumn()
{
    // A kind that has no box page (the disc label) lists every track in one
    // column, its rows sharing the picture's height.
    DefinirJaquetteCourante(JaquetteEtiquette);
    NomBoiteCourante = NomBoite(JaquetteEtiquette);
    dispo(NomBoiteCourante, QStringLiteral("-1"), QStringLiteral("2"));
    setAlbum(25);
    m_picture.Cls();
    DessinerPistes(m_picture, 0, 0, 700 * 15, 400 * 15, 0, 0, QStringLiteral("Classic"));
    const std::vector<Row> rows = numbers(m_picture);
    QCOMPARE(rows.size(), size_t(25));
    for (const Row &r : rows)
        QCOMPARE(r.cell.x(), rows[0].cell.x());
    // 25 rows share 400 pixels, 400 / 25 = 16 each, though Options4 "2" would give a box three
    // columns.
    QCOMPARE(rows[1].cell.y() - rows[0].cell.y(), 16.0);
}

void tst_PistesImpression::missingDurationsAndEmptyList()
{
    DefinirJaquetteCourante(JaquetteDvd);
    NomBoiteCourante = NomBoite(JaquetteDvd);
    // Five titles but three durations: each track still gets its number, and only three drawn
    // texts contain ':'.
    setAlbum(5, 3);
    m_picture.Cls();
    DessinerPistes(m_picture, 0, 0, 500 * 15, 300 * 15, 0, 0, QStringLiteral("Classic"));
    QCOMPARE(numbers(m_picture).size(), size_t(5));
    int durations = 0;
    // The expected 3 also shows that the album length "63:21" from field 2 is not drawn by
    // DessinerPistes.
    for (const EntreeJournal &e : m_picture.journal())
        if (e.texte.contains(QLatin1Char(':')))
            ++durations;
    QCOMPARE(durations, 3);

    // An album with no tracks leaves the journal empty.
    setAlbum(0);
    m_picture.Cls();
    DessinerPistes(m_picture, 0, 0, 500 * 15, 300 * 15, 0, 0, QStringLiteral("Classic"));
    QVERIFY(m_picture.journal().empty());
}

void tst_PistesImpression::threeColumnsPicture()
{
    // The CD track list alone in three columns: 19 rows, 19 rows, 2 rows.
    DefinirJaquetteCourante(JaquetteCD);
    NomBoiteCourante = NomBoite(JaquetteCD);
    // Options4 "2" gives three columns; counting distinct x values of the number cells checks that
    // all three are used.
    dispo(NomBoiteCourante, QStringLiteral("-1"), QStringLiteral("2"));
    setAlbum(40);
    m_picture.Cls();
    m_picture.setBackColor(QColor(250, 248, 240));
    DessinerPistes(m_picture, 0, 0, 900 * 15, 300 * 15, 0, 0, QStringLiteral("CD"));
    const std::vector<Row> rows = numbers(m_picture);
    QSet<double> columns;
    for (const Row &r : rows)
        columns.insert(r.cell.x());
    QCOMPARE(columns.size(), qsizetype(3));
    testsupport::saveOutputImage(m_picture.render(192), QStringLiteral("print-track-list-3columns.png"));
}

void tst_PistesImpression::longTitleEndsBeforeItsDuration_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("CD") << int(JaquetteCD);
    QTest::newRow("slim") << int(JaquetteSlim);
    QTest::newRow("booklet") << int(JaquetteLivret);
}

void tst_PistesImpression::longTitleEndsBeforeItsDuration()
{
    QFETCH(int, kind);
    // The list in two columns, where a long title has the least room.
    dispo(NomBoite(kind), QStringLiteral("-1"), QStringLiteral("1"));
    const QString title = QStringLiteral("Le long chemin du retour où le texte est coupé proprement là");
    // Pins the title's length, so an edit to the string that changes it fails here first.
    QCOMPARE(title.size(), 60);
    FicheAlbum[4] = title + QStringLiteral("@@Court");
    FicheAlbum[5] = QStringLiteral("6:01@@2:00");
    DefinirJaquetteCourante(kind);
    // Records the questions the print asks; exactly one is expected during LancerImpression.
    testsupport::QuestionRecorder questions;
    LancerImpression();
    QCOMPARE(questions.seen.size(), size_t(1));

    bool found = false;
    // The recording printer's last document is the one just printed.
    const auto &operations = m_env->printer().documents().back().operations;
    for (const auto &op : impressiontest::ofKind(operations, impressiontest::Kind::Picture)) {
        const auto drawn = impressiontest::textOperations(impressiontest::contentOf(op));
        const auto titleOp = std::find_if(drawn.begin(), drawn.end(), [&](const ContenuImage::Operation &t) {
            // The title is matched by its first 14 characters, since the drawn text is cut and
            // ends with "…".
            return t.texte.startsWith(title.left(14));
        });
        const auto duration = std::find_if(drawn.begin(), drawn.end(), [](const ContenuImage::Operation &t) {
            return t.texte == QLatin1String("6:01");
        });
        // Pictures without the title are skipped; found makes sure at least one had it.
        if (titleOp == drawn.end())
            continue;
        QVERIFY(duration != drawn.end());
        found = true;
        // Its letters end before the duration's, cut with "…" at its cell
        // as the page cuts it.
        QCOMPARE(duration->rect.top(), titleOp->rect.top());
        QVERIFY2(titleOp->rect.right() < duration->rect.left(),
                 qPrintable(impressiontest::describe(titleOp->rect) + QStringLiteral(" / ")
                            + impressiontest::describe(duration->rect)));
        // Allows the drawn text half a unit past its cell's right edge.
        QVERIFY2(titleOp->rect.right() <= titleOp->cellule.right() + 0.5,
                 qPrintable(impressiontest::describe(titleOp->rect) + QStringLiteral(" in ")
                            + impressiontest::describe(titleOp->cellule)));
        QVERIFY2(titleOp->texte.endsWith(QChar(0x2026)), qPrintable(titleOp->texte));
        // chopped(1) drops the "…", so the drawn letters must be the title's own first letters
        // with nothing inserted.
        QVERIFY(title.startsWith(titleOp->texte.chopped(1)));
    }
    QVERIFY(found);
    testsupport::saveOutputImage(m_env->printer().render(120),
                                 QStringLiteral("print-long-track-title-%1").arg(NomBoite(kind)).replace(QLatin1Char(' '), QLatin1Char('-')));
}

namespace {
// The printed title of the first track: the text drawn in a track row that
// begins as the title does.
std::optional<ContenuImage::Operation> printedTitle(const platform::RecordingPrinter &printer, const QString &title)
{
    // Returns the first text operation, across all pictures of the last document, that starts with
    // the title's first 10 characters, or nullopt when none does.
    const auto &operations = printer.documents().back().operations;
    for (const auto &op : impressiontest::ofKind(operations, impressiontest::Kind::Picture))
        for (const ContenuImage::Operation &t : impressiontest::textOperations(impressiontest::contentOf(op)))
            if (t.texte.startsWith(title.left(10)))
                return t;
    return std::nullopt;
}
} // namespace

// Every print cuts a title too long for its cell by one rule: its first
// letters that fit, then "…" right after the last of them. The title of each
// row is one that Qt's own cut, at that print's cell and font, ends with a
// blank before the "…".
void tst_PistesImpression::cutTitleEndsOnItsLastLetter_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("DVD") << int(JaquetteDvd);
    QTest::newRow("CD") << int(JaquetteCD);
    QTest::newRow("slim") << int(JaquetteSlim);
    QTest::newRow("booklet") << int(JaquetteLivret);
}

void tst_PistesImpression::cutTitleEndsOnItsLastLetter()
{
    QFETCH(int, kind);
    DefinirJaquetteCourante(kind);
    testsupport::QuestionRecorder questions;
    // words ends with a blank, so phrase is three copies run together with single blanks between
    // them.
    const QString words = QStringLiteral("Une chanson qui déborde largement la cellule du titre imprimé ");
    const QString phrase = words + words + words;
    // A first print tells the cell and the font of the title.
    FicheAlbum[4] = phrase + QStringLiteral("@@Court");
    FicheAlbum[5] = QStringLiteral("6:21@@2:00");
    LancerImpression();
    const std::optional<ContenuImage::Operation> first = printedTitle(m_env->printer(), phrase);
    QVERIFY(first);
    // The first print's font and cell width are what Qt's elision below is measured against.
    const QFontMetricsF fm(first->police);
    const double width = first->cellule.width();
    QVERIFY(fm.horizontalAdvance(phrase) > width);

    // The phrase from one of its letters on (not a blank), where Qt would
    // leave a blank before "…".
    QString title;
    // Tries start offsets within the first copy of words and stops at the first that qualifies:
    // not starting with a blank, and cut by Qt to a text ending in blank plus "…".
    for (qsizetype from = 0; from < words.size() && title.isEmpty(); ++from) {
        const QString candidate = phrase.mid(from);
        if (!candidate.front().isSpace() && fm.elidedText(candidate, Qt::ElideRight, width).endsWith(QStringLiteral(" \u2026")))
            title = candidate;
    }
    QVERIFY(!title.isEmpty());
    QString expected = fm.elidedText(title, Qt::ElideRight, width);
    // Removes the blank just before the final "…": a Qt cut "abc …" of 5 characters loses index 3
    // and becomes "abc…".
    expected.remove(expected.size() - 2, 1);

    // The second print keeps the durations set for the first.
    FicheAlbum[4] = title + QStringLiteral("@@Court");
    LancerImpression();
    const std::optional<ContenuImage::Operation> printed = printedTitle(m_env->printer(), title);
    QVERIFY(printed);
    QCOMPARE(printed->texte, expected);
    QVERIFY(printed->rect.right() <= printed->cellule.right() + 0.5);
    testsupport::saveOutputImage(m_env->printer().render(120),
                                 QStringLiteral("print-cut-track-title-%1").arg(NomBoite(kind)).replace(QLatin1Char(' '), QLatin1Char('-')));
}

AMBRELO_TEST_CLASS(tst_PistesImpression)
#include "tst_PistesImpression.moc"
