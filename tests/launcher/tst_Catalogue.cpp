/*
 * Tests the launcher catalogue and its RTF reader. It checks catalogueRows' fixed fields and the
 * uniqueness of names, and checks that creerDossiersImages makes one picture folder per row only
 * under an existing "logiciels" folder. It checks that lireRtf turns descriptions into paragraphs
 * of runs carrying a point size and a colour, and that it tolerates malformed and randomly cut
 * input. It also checks that remplirDocument copies the parsed result into a QTextDocument. Most
 * checks parse the real catalogue descriptions, so editing a row's RTF text can break them.
 */
#include "TestSupport.h"

#include "launcher/Catalogue.h"
#include "launcher/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace lanceva;

// The catalogue's rows, their picture folders and the reader of their
// rich-text descriptions.
class tst_Catalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows();
    void pictureFolders();
    void ambreloDescription();
    void colouredDescription();
    void everyRowReads();
    void brokenInput_data();
    void brokenInput();
    void randomInputNeverCrashes();
    void documentFilled();
};

void tst_Catalogue::rows()
{
    const Catalogue rows = catalogueRows();
    const CatalogueRow &ambrelo = rows[kAmbreloRow];
    QCOMPARE(ambrelo.DisplayName, QStringLiteral("Ambrelo"));
    QCOMPARE(ambrelo.Executable, QStringLiteral("ambrelo"));
    QCOMPARE(ambrelo.VersionLabel, QStringLiteral("V2.0"));
    QCOMPARE(ambrelo.WebAddress, QStringLiteral("https://example.org/ambrelo/logiciels.php?valeur=1&log=ambrelo"));
    QStringList names;
    for (const CatalogueRow &r : rows) {
        QVERIFY(!r.DisplayName.trimmed().isEmpty());
        QVERIFY(!r.Executable.isEmpty());
        // Every web address is kSiteBase plus the same page and query, with only the final log
        // parameter differing per row.
        QVERIFY(r.WebAddress.startsWith(kSiteBase + QStringLiteral("/logiciels.php?valeur=1&log=")));
        QVERIFY(r.VersionLabel.startsWith(QLatin1Char('V')));
        QVERIFY(!r.ShortDescription.isEmpty());
        QVERIFY(r.RtfDescription.startsWith(QStringLiteral("{\\rtf1\\ansi")));
        QVERIFY(r.RtfDescription.endsWith(QStringLiteral("\\par }")));
        // Stored as Windows-1252 escapes: the source is plain ASCII.
        for (QChar c : r.RtfDescription)
            QVERIFY(c.unicode() < 0x80);
        // Display names must be unique across all rows.
        QVERIFY(!names.contains(r.DisplayName));
        names << r.DisplayName;
    }
}

void tst_Catalogue::pictureFolders()
{
    testsupport::TestEnvironment env;
    const Catalogue rows = catalogueRows();
    const QString home = env.programFolder();

    // Without "logiciels" nothing appears.
    creerDossiersImages(rows, home);
    // creerDossiersImages never creates the "logiciels" root itself; it only fills one that
    // already exists.
    QVERIFY(!QFileInfo::exists(home + QStringLiteral("/logiciels")));

    QVERIFY(QDir(home).mkdir(QStringLiteral("logiciels")));
    QVERIFY(QDir(home).mkpath(QStringLiteral("logiciels/Ambrelo")));
    QFile keep(home + QStringLiteral("/logiciels/Ambrelo/1.jpg"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("jpeg");
    keep.close();
    creerDossiersImages(rows, home);
    // After two runs there is still one folder per row, and 1.jpg keeps its 4 bytes, so existing
    // folders and files are left alone.
    creerDossiersImages(rows, home); // a second start changes nothing
    const QStringList made = QDir(home + QStringLiteral("/logiciels")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(made.size(), kCatalogueRows);
    QCOMPARE(QFileInfo(keep.fileName()).size(), 4);
    // cheminImage resolves to the 1.jpg placed in the Ambrelo folder.
    QCOMPARE(cheminImage(rows[kAmbreloRow], home), keep.fileName());
}

void tst_Catalogue::ambreloDescription()
{
    const RtfDocument doc = lireRtf(catalogueRows()[kAmbreloRow].RtfDescription);
    QCOMPARE(doc.fontName, QStringLiteral("Verdana"));
    QVERIFY(doc.colours.isEmpty());
    QVERIFY(doc.paragraphs.size() >= 4);
    // Before the first \par there are only control words, so the first paragraph is empty.
    QCOMPARE(doc.paragraphs.at(0).text(), QString()); // the opening has no text
    QVERIFY(doc.paragraphs.at(1).text().startsWith(QStringLiteral("Ambrelo crée et imprime les jaquettes")));
    QVERIFY(doc.paragraphs.at(1).text().contains(QStringLiteral("boîtier")));
    QCOMPARE(doc.paragraphs.at(2).text(), QString()); // "\par" alone: an empty line
    for (const RtfParagraph &p : doc.paragraphs)
        for (const RtfRun &run : p.runs) {
            // The description has no colour table, so every run uses the default, invalid colour.
            QCOMPARE(run.points, 8.5);
            QVERIFY(!run.colour.isValid());
        }
}

void tst_Catalogue::colouredDescription()
{
    const QString source = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue128;\\red192\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\cf1\\lang1036\\f0\\fs17 Premi\\'e8re ligne"
        "\\par \\cf2 Rouge :\\cf1  bleu\\cf0  d\\'e9faut"
        "\\par \\cf9 hors table\\par }");
    const RtfDocument doc = lireRtf(source);
    // The table starts with ";", which is an empty entry 0 meaning the default colour, so two RGB
    // entries give a size of 3.
    QCOMPARE(doc.colours.size(), 3);
    QCOMPARE(doc.colours.at(1), QColor(0, 0, 128));
    QCOMPARE(doc.paragraphs.size(), 3);
    QCOMPARE(doc.paragraphs.at(0).text(), QStringLiteral("Première ligne"));
    QCOMPARE(doc.paragraphs.at(0).runs.at(0).colour, QColor(0, 0, 128));
    // \fs counts half-points, so \fs17 gives 8.5 points.
    QCOMPARE(doc.paragraphs.at(0).runs.at(0).points, 8.5);
    const auto &runs = doc.paragraphs.at(1).runs;
    // Each \cf switch opens a new run. In "\cf1  bleu" the first space only ends the control word,
    // so the run text starts with one space.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).text, QStringLiteral("Rouge :"));
    QCOMPARE(runs.at(0).colour, QColor(192, 0, 0));
    QCOMPARE(runs.at(1).text, QStringLiteral(" bleu"));
    QCOMPARE(runs.at(2).text, QStringLiteral(" défaut"));
    // \cf0 selects the empty entry 0, so the run has no explicit colour.
    QVERIFY(!runs.at(2).colour.isValid());
    // A colour past the table is the default colour.
    QVERIFY(!doc.paragraphs.at(2).runs.at(0).colour.isValid());
}

void tst_Catalogue::everyRowReads()
{
    for (const CatalogueRow &r : catalogueRows()) {
        const RtfDocument doc = lireRtf(r.RtfDescription);
        QVERIFY2(!doc.paragraphs.isEmpty(), qPrintable(r.DisplayName));
        QString all;
        for (const RtfParagraph &p : doc.paragraphs)
            all += p.text();
        QVERIFY2(all.contains(r.DisplayName), qPrintable(r.DisplayName));
        // No stray backslash or brace may reach the text, so every control word and group
        // delimiter must be consumed.
        QVERIFY(!all.contains(QLatin1Char('\\')));
        QVERIFY(!all.contains(QLatin1Char('{')));
    }
}

void tst_Catalogue::brokenInput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("firstParagraph");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no closing brace") << "{\\rtf1 abc" << "abc";
    // Surplus closing braces are ignored, and the text after them joins the same paragraph.
    QTest::newRow("extra closing braces") << "{\\rtf1 a}}}b" << "ab";
    QTest::newRow("cut escape") << "{\\rtf1 caf\\'e" << "caf";
    // A \' followed by non-hex characters is dropped, and those characters stay as plain text.
    QTest::newRow("bad escape") << "{\\rtf1 x\\'zzy}" << "xzzy";
    QTest::newRow("backslash at end") << "{\\rtf1 x\\" << "x";
    QTest::newRow("colour past the table") << "{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\\cf7 t}" << "t";
    // An unclosed colour table swallows the rest of the input, so no text comes out.
    QTest::newRow("unterminated colour table") << "{\\rtf1{\\colortbl ;\\red1" << "";
    // An oversized \fs value and a negative \cf value must neither stop the text nor produce an
    // invalid run.
    QTest::newRow("huge parameter") << "{\\rtf1\\fs99999999999999999 t\\cf-5 u}" << "tu";
    QTest::newRow("skipped destination") << "{\\rtf1{\\*\\generator Bidule;}ok}" << "ok";
    QTest::newRow("escaped symbols") << "{\\rtf1 a\\{b\\}c\\\\d}" << "a{b}c\\d";
    QTest::newRow("unicode with replacement") << "{\\rtf1\\uc1 \\u233?t\\u-3913?}" << QStringLiteral("ét") + QChar(char16_t(65536 - 3913));
    // 2000 unclosed groups must not stop the parse or exhaust the reader, so x still comes out.
    QTest::newRow("deep nesting") << QString(2000, QLatin1Char('{')) + QStringLiteral("x") << "x";
}

void tst_Catalogue::brokenInput()
{
    QFETCH(QString, source);
    QFETCH(QString, firstParagraph);
    const RtfDocument doc = lireRtf(source);
    // With no paragraph at all the expected text is empty, which is the case for the "empty" row.
    QCOMPARE(doc.paragraphs.isEmpty() ? QString() : doc.paragraphs.at(0).text(), firstParagraph);
}

void tst_Catalogue::randomInputNeverCrashes()
{
    // Pieces of real descriptions cut and shuffled at random.
    const QString base = catalogueRows()[6].RtfDescription + catalogueRows()[kAmbreloRow].RtfDescription;
    // The fixed seed makes the 2000 random inputs the same on every run.
    QRandomGenerator rng(4242);
    for (int i = 0; i < 2000; ++i) {
        QString s;
        // Each input joins 1 to 5 pieces, each 1 to 39 characters long, taken at random offsets in
        // two real descriptions.
        const int pieces = rng.bounded(1, 6);
        for (int p = 0; p < pieces; ++p) {
            const int from = rng.bounded(int(base.size()));
            s += base.mid(from, rng.bounded(1, 40));
        }
        const RtfDocument doc = lireRtf(s);
        // However a \fs word is cut, every run must keep a positive point size.
        for (const RtfParagraph &para : doc.paragraphs)
            for (const RtfRun &run : para.runs)
                QVERIFY(run.points > 0);
    }
}

void tst_Catalogue::documentFilled()
{
    QTextDocument doc;
    remplirDocument(doc, lireRtf(catalogueRows()[0].RtfDescription), Qt::black);
    QVERIFY(doc.blockCount() >= 3);
    const QTextBlock first = doc.firstBlock();
    QVERIFY(first.text().startsWith(QStringLiteral("Calepin tient votre agenda")));
    const QTextCharFormat format = first.begin().fragment().charFormat();
    QCOMPARE(format.fontPointSize(), 8.5);
    // The first fragment's 8.5 points and navy colour come from row 0's description, so the run
    // size and explicit colour carry over into the character format.
    QCOMPARE(format.foreground().color(), QColor(0, 0, 128));
}

AMBRELO_TEST_CLASS(tst_Catalogue)
#include "tst_Catalogue.moc"
