/*
 * Tests the booklet print path by setting up a 15-track album with the booklet as the current
 * jacket, calling LancerImpression, and reading back what the recording printer captured. Each
 * document's operations are filtered by kind. Each Picture operation's drawing is read as a
 * ContenuImage, whose journal gives the text and twip cell of every track cell. The tests check
 * page placement, backgrounds, paging from DebutLivretAffiche, columns, the completion message,
 * and a real PDF rasterised with pdftoppm. init builds a fresh environment and question recorder
 * for each test; cleanup releases them in reverse order.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "editors/Uc_Livret.h"
#include "model/DessinBoite.h"
#include "platform/DialogSeam.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "platform/SystemPrinter.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionLivret.h"
#include "printing/LancerImpression.h"
#include "model/PrintLayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;

namespace {
// Fills title slot 0, titles slot 4 and durations slot 5, joined with "@@". Durations are made
// from the track index: track 1 gives "2:01" and track 9 gives "1:09".
void setAlbum(const QString &title, int tracks)
{
    ViderFicheAlbum();
    FicheAlbum[0] = title;
    QStringList titles, durations;
    for (int i = 1; i <= tracks; ++i) {
        titles << QStringLiteral("Piste %1").arg(i);
        durations << QStringLiteral("%1:%2").arg(i % 9 + 1).arg(i % 60, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations.join(QStringLiteral("@@"));
}

// Assumes the operation's drawing is a ContenuImage; in this file it is only called on Picture
// operations.
const ContenuImage &contentOfBooklet(const RecordingPrinter::Operation &op)
{
    return *static_cast<const ContenuImage *>(op.drawing.get());
}

// Track numbers drawn on a placed page, in drawing order.
QStringList numbers(const RecordingPrinter::Operation &op)
{
    // Needs at least three digits, so titles such as "Piste 1" and durations such as "2:01" never
    // match; only the zero-padded track numbers do.
    static const QRegularExpression number(QStringLiteral("^\\d{3,}$"));
    QStringList out;
    for (const EntreeJournal &e : contentOfBooklet(op).journal)
        if (e.genre == EntreeJournal::Genre::Texte && number.match(e.texte).hasMatch())
            out << e.texte;
    return out;
}

// Builds the expected track numbers, zero-padded to three digits (7 gives "007"). It returns an
// empty list when first is greater than last, which the tests use for pages that should stay
// empty.
QStringList range(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

// Keeps the original order, so an index into the result counts only operations of that kind.
std::vector<RecordingPrinter::Operation> ofKindBooklet(const std::vector<RecordingPrinter::Operation> &ops, Kind kind)
{
    std::vector<RecordingPrinter::Operation> out;
    for (const auto &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}
} // namespace

class tst_ImpressionLivret : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A fresh environment each time means settings, the printer's documents and the album
        // never carry over between tests.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        DefinirJaquetteCourante(JaquetteLivret);
        m_questions = std::make_unique<testsupport::QuestionRecorder>();
        setAlbum(QStringLiteral("Nuits blanches"), 15);
    }
    void cleanup()
    {
        m_questions.reset();
        m_env.reset();
    }

    void pagesAndOutlines();
    void backgrounds_data();
    void backgrounds();
    void paging_data();
    void paging();
    void rowsAndCells();
    void severalColumns();
    void rowsPerPageFromTheDesign_data();
    void rowsPerPageFromTheDesign();
    void missingDurationPrintsEmpty();
    void messages_data();
    void messages();
    void pdfMessageAndPicture();

private:
    RecordingPrinter &printer() { return m_env->printer(); }
    // back() needs at least one document; every caller prints first.
    const RecordingPrinter::Document &lastDocument()
    {
        return printer().documents().back();
    }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    // The texts the question dialog showed, each as an information.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto &q : m_questions->seen)
            out << (q.mode == QLatin1String("I") ? q.text : QStringLiteral("(%1) %2").arg(q.mode, q.text));
        return out;
    }
};

void tst_ImpressionLivret::pagesAndOutlines()
{
    LancerImpression();
    QCOMPARE(printer().documents().size(), size_t(1));
    const auto &doc = lastDocument();
    QCOMPARE(doc.orientation, 1);
    QCOMPARE(doc.quality, -4);
    QCOMPARE(doc.name, QStringLiteral("Nuits blanches - Livret"));
    const auto pictures = ofKindBooklet(doc.operations, Kind::Picture);
    const auto lines = ofKindBooklet(doc.operations, Kind::Line);
    QCOMPARE(pictures.size(), size_t(2));
    // The lines form two groups: lines[0] starts at the upper picture's corner and lines[4] starts
    // 10 twips above the lower picture's top.
    QCOMPARE(lines.size(), size_t(8));
    // X is 24.5 mm plus 30 twips: 24.5 / 25.4 × 1440 = 1388.98, plus 30 gives 1418.98. P matches
    // the 12 cm side, 12 × 1440 / 2.54.
    const double P = 6803.14, X = 1418.98;
    auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    QVERIFY(near(pictures[0].rect.x(), X) && near(pictures[0].rect.y(), 1418.98));
    QVERIFY(near(pictures[0].rect.width(), P) && near(pictures[0].rect.height(), P));
    QVERIFY(near(pictures[1].rect.x(), X) && near(pictures[1].rect.y(), 8827.39));
    QVERIFY(near(lines[0].line.x1(), X) && near(lines[0].line.y1(), 1418.98));
    QVERIFY(near(lines[0].line.length(), P));
    QVERIFY(near(lines[4].line.x1(), X) && near(lines[4].line.y1(), 8817.39));
    for (const auto &l : lines)
        QCOMPARE(l.colour, QColor(255, 0, 0));
    // The scratch pictures are released when the job ends.
    QCOMPARE(frmJaquette().PicTempGauche.Width(), 0.0);
    QVERIFY(!frmJaquette().imageSauvee());
}

void tst_ImpressionLivret::backgrounds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("filled");
    QTest::newRow("plain colour") << "1" << true;
    QTest::newRow("texture") << "0" << false;
}

void tst_ImpressionLivret::backgrounds()
{
    QFETCH(QString, mode);
    QFETCH(bool, filled);
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), mode);
    // The setting is stored with red in the low byte: 0xE0C0A0 must come out as red A0, green C0,
    // blue E0, the fill compared below.
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE0C0A0));
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(QColor(90, 140, 200));
    const QString texture = m_env->programFolder() + QStringLiteral("/bleu.png");
    tile.save(texture);
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), texture);

    // Something of an earlier job must not show.
    frmJaquette().PicTempDroit.setSize(9000, 9000);
    frmJaquette().PicTempDroit.FillBox(QRectF(0, 0, 9000, 9000), Qt::green);

    LancerImpression();
    const auto &ops = lastDocument().operations;
    const QColor fill(0xA0, 0xC0, 0xE0);
    if (filled) {
        QCOMPARE(ops[0].kind, Kind::Box);
        QCOMPARE(ops[0].colour, fill);
        QCOMPARE(ops[1].kind, Kind::Picture);
        // With a plain colour each page starts with a Box; the lower page's Box sits at index 6,
        // after the upper page's box, picture and outline.
        QCOMPARE(ops[6].kind, Kind::Box);
        QCOMPARE(ops[7].kind, Kind::Picture);
    } else {
        QVERIFY(ofKindBooklet(ops, Kind::Box).empty());
    }
    // Both pages carry the piece's background, nothing older.
    const QColor expected = filled ? fill : QColor(90, 140, 200);
    for (const auto &op : ofKindBooklet(ops, Kind::Picture)) {
        QCOMPARE(contentOfBooklet(op).fond.couleur.isValid(), true);
        const QImage img = renderContent(contentOfBooklet(op));
        // The pixel three in from the bottom-right corner lies inside the background and away from
        // any track text.
        QCOMPARE(img.pixelColor(img.width() - 3, img.height() - 3), expected);
    }
    testsupport::saveOutputImage(printer().render(72), filled ? QStringLiteral("print-booklet-plain")
                                                            : QStringLiteral("print-booklet-texture"));
}

void tst_ImpressionLivret::paging_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("upper");
    QTest::addColumn<QStringList>("lower");
    // 22 rows a booklet page.
    QTest::newRow("50 tracks from 0") << 50 << 0 << range(1, 22) << range(23, 44);
    QTest::newRow("50 tracks from 22") << 50 << 22 << range(23, 44) << range(45, 50);
    QTest::newRow("30 tracks from 0") << 30 << 0 << range(1, 22) << range(23, 30);
    QTest::newRow("fits one page") << 5 << 0 << range(1, 5) << QStringList();
    QTest::newRow("no tracks") << 0 << 0 << QStringList() << QStringList();
    // A start index past the last track still yields two pictures, both without numbers.
    QTest::newRow("first beyond the list") << 5 << 9 << QStringList() << QStringList();
}

void tst_ImpressionLivret::paging()
{
    QFETCH(int, tracks);
    QFETCH(int, first);
    QFETCH(QStringList, upper);
    QFETCH(QStringList, lower);
    setAlbum(QStringLiteral("Nuits blanches"), tracks);
    DebutLivretAffiche = qint16(first);
    LancerImpression();
    const auto pictures = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(pictures.size(), size_t(2));
    QCOMPARE(numbers(pictures[0]), upper);
    QCOMPARE(numbers(pictures[1]), lower);
}

void tst_ImpressionLivret::rowsAndCells()
{
    LancerImpression();
    const auto pictures = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(pictures[0].pixelSize, QSize(454, 454));
    const auto &journal = contentOfBooklet(pictures[0]).journal;
    // Each of the 15 tracks logs three cells in order: number, title, duration.
    QCOMPARE(journal.size(), size_t(15 * 3));
    for (int row = 0; row < 15; ++row) {
        const QRectF number = journal[size_t(3 * row)].cellule;
        const QRectF title = journal[size_t(3 * row + 1)].cellule;
        const QRectF duration = journal[size_t(3 * row + 2)].cellule;
        // Pixels of the 454-pixel page (the log keeps twips).
        QCOMPARE(number.top() / 15, 10.0 + 20 * row); // 454 / 22 rows
        QCOMPARE(number.left() / 15, 5.0);
        QCOMPARE(number.right() / 15, 444.0);
        QCOMPARE(title.left() / 15, 37.0);
        QCOMPARE(title.right() / 15, 399.0);
        QCOMPARE(duration.left() / 15, 409.0);
        QCOMPARE(number.bottom() / 15, 454.0);
        QCOMPARE(journal[size_t(3 * row + 1)].texte, QStringLiteral("Piste %1").arg(row + 1));
    }
    // The rows reach the paper as text in the track font.
    const auto &texts = pictures[0].report.texts;
    QCOMPARE(texts.size(), size_t(45));
    QCOMPARE(texts[1].text, QStringLiteral("Piste 1"));
    // texts[1] is the first row's title cell, printed at 9 points.
    QCOMPARE(texts[1].points, 9.0);
}

void tst_ImpressionLivret::severalColumns()
{
    // These two settings give a list on its own in two columns, so each page holds 2 × 22 = 44
    // tracks.
    platform::SaveSetting(QStringLiteral("DispoLivret"), QStringLiteral("1PhotoG"), QStringLiteral("-1"));
    platform::SaveSetting(QStringLiteral("DispoLivret"), QStringLiteral("Options4"), QStringLiteral("1"));
    setAlbum(QStringLiteral("Nuits blanches"), 100);
    LancerImpression();
    const auto pictures = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(numbers(pictures[0]), range(1, 44));
    QCOMPARE(numbers(pictures[1]), range(45, 88));
    // Track 23 opens the second column at the first row.
    const auto &journal = contentOfBooklet(pictures[0]).journal;
    // Index 22 × 3 = 66 is the number cell of track 23, the first cell after the 22 rows of the
    // first column.
    const EntreeJournal &second = journal[22 * 3];
    QCOMPARE(second.texte, QStringLiteral("023"));
    QCOMPARE(second.cellule.top() / 15, 10.0);
    // The expected left edge is computed by CalculerCellulesPiste for the same 454-pixel page, so
    // the test follows the layout rule instead of a fixed number.
    QCOMPARE(second.cellule.left() / 15, double(CalculerCellulesPiste(454, 1, 2).numeroGauche));

    // "Options4" that is not a number gives one column, never a division by 0.
    platform::SaveSetting(QStringLiteral("DispoLivret"), QStringLiteral("Options4"), QStringLiteral("x"));
    LancerImpression();
    QCOMPARE(numbers(ofKindBooklet(lastDocument().operations, Kind::Picture)[0]), range(1, 22));
}

void tst_ImpressionLivret::rowsPerPageFromTheDesign_data()
{
    QTest::addColumn<int>("tracks");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("a page's worth") << 22;
    QTest::newRow("one more") << 23;
    QTest::newRow("more than a spread") << 50;
}

// The rows a booklet page holds come from the booklet's design: a booklet
// printed before its page was ever made prints what it prints once the page
// is made and laid out, and each page holds what the screen's page holds.
void tst_ImpressionLivret::rowsPerPageFromTheDesign()
{
    QFETCH(int, tracks);
    setAlbum(QStringLiteral("Nuits blanches"), tracks);
    LancerImpression();
    const auto sansPage = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(sansPage.size(), size_t(2));
    const int rows = LignesParPageLivret();
    // Without any page widget, the row count still comes out as 22.
    QCOMPARE(rows, 22);
    QCOMPARE(numbers(sansPage[0]), range(1, std::min(tracks, rows)));
    // With few tracks the lower range is empty: 1 track gives range(23, 1).
    QCOMPARE(numbers(sansPage[1]), range(rows + 1, std::min(tracks, 2 * rows)));

    auto page = std::make_unique<Uc_Livret>();
    // 801 × 606 is the page area size the screen-versus-print tests also use for the booklet.
    page->resize(801, 606);
    page->show();
    page->ChargerInfos();
    QCOMPARE(page->LignesParPageAffichees(), rows);
    LancerImpression();
    const auto avecPage = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(numbers(avecPage[0]), numbers(sansPage[0]));
    QCOMPARE(numbers(avecPage[1]), numbers(sansPage[1]));
    // Only the 50-track row has a third page's worth of tracks to navigate to.
    if (tracks <= 2 * rows)
        return;
    // The next spread on screen prints next.
    page->NaviDroit_Click();
    LancerImpression();
    const auto suivante = ofKindBooklet(lastDocument().operations, Kind::Picture);
    QCOMPARE(numbers(suivante[0]), range(2 * rows + 1, std::min(tracks, 3 * rows)));
}

void tst_ImpressionLivret::missingDurationPrintsEmpty()
{
    // Only the first two of the 15 tracks get a duration; the others lose their duration cell
    // instead of printing an empty one.
    FicheAlbum[5] = QStringLiteral("1:00@@2:00");
    LancerImpression();
    const auto pictures = ofKindBooklet(lastDocument().operations, Kind::Picture);
    const auto &journal = contentOfBooklet(pictures[0]).journal;
    // Rows 1 and 2 have three cells, the 13 others of the 15 tracks two.
    QCOMPARE(journal.size(), size_t(2 * 3 + 13 * 2));
    QCOMPARE(journal[5].texte, QStringLiteral("2:00"));
    // Rows 1 and 2 take six entries, so index 6 is track 3's number cell.
    QCOMPARE(journal[6].texte, QStringLiteral("003"));
}

void tst_ImpressionLivret::messages_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("title") << "Nuits blanches" << QString()
                           << "L 'impression de : Nuits blanches est terminée !";
    // The title is inserted between two blanks, so an empty title leaves both blanks next to each
    // other.
    QTest::newRow("empty title keeps two blanks") << "" << QString() << "L 'impression de :  est terminée !";
    QTest::newRow("failure") << "Nuits blanches" << "Plus de papier"
                             << "L 'impression de : Nuits blanches n'a pas pu se faire.\nPlus de papier";
}

void tst_ImpressionLivret::messages()
{
    QFETCH(QString, title);
    QFETCH(QString, failure);
    QFETCH(QString, message);
    FicheAlbum[0] = title;
    // Only the failure row makes the next document fail; its reason is appended after a line
    // break.
    if (!failure.isEmpty())
        printer().failNextDocument(failure);
    LancerImpression();
    QCOMPARE(shownTexts(), QStringList{message});
}

void tst_ImpressionLivret::pdfMessageAndPicture()
{
    QTemporaryDir dir;
    platform::SystemPrinter pdf(dir.path());
    pdf.chooseFile();
    // pdf is a local object, so the recording printer is restored right after printing, before any
    // check can leave the function with a dangling current printer.
    platform::setCurrentPrinter(&pdf);
    setAlbum(QStringLiteral("Nuits blanches"), 50);
    LancerImpression();
    platform::setCurrentPrinter(&printer());

    // The PDF is named after the document name with ".pdf" added, in the folder given to
    // SystemPrinter.
    const QString path = dir.path() + QStringLiteral("/Nuits blanches - Livret.pdf");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("L 'impression de : Nuits blanches est terminée !\n") + path});
    QVERIFY(QFile::exists(path));
    const QString out = testsupport::outputFolder() + QStringLiteral("/print-booklet.pdf");
    QFile::remove(out);
    // The PDF is copied to the output folder before the skip, so it is kept even when pdftoppm is
    // missing.
    QVERIFY(QFile::copy(path, out));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    // -singlefile renders only the first page to print-booklet.png at 100 dpi.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), out,
                                testsupport::outputFolder() + QStringLiteral("/print-booklet")}),
             0);
    const QImage page(testsupport::outputFolder() + QStringLiteral("/print-booklet.png"));
    QVERIFY(!page.isNull());
    // The upper square's outline: 24.5 mm + 30 twips from the sheet's corner.
    bool outline = false;
    // At 100 dpi, 1418.98 twips is 98.5 pixels, so columns 97 to 100 allow for rounding. Row 300
    // (4320 twips) lies between the upper square's top and bottom edges.
    for (int x = 97; x <= 100; ++x) {
        const QColor c = page.pixelColor(x, 300);
        outline = outline || (c.red() > 150 && c.green() < 120 && c.blue() < 120);
    }
    QVERIFY(outline);
}

AMBRELO_TEST_CLASS(tst_ImpressionLivret)
#include "tst_ImpressionLivret.moc"
