/*
 * Tests loading and opening album records kept as CRLF text files under the program folder's
 * movies directory, with the .audio extension. Helpers write raw record files. The tests then call
 * ChargerFiche or OuvrirFiche and inspect the global FicheAlbum fields, the booklet position
 * globals and which main-window functions are enabled. The pure helpers EstLigneImage and
 * NomCouverture are checked from data tables. FakeRecordPage logs each page reload as text, so the
 * order in which OuvrirFiche reloads pages, and the booklet values each page sees, can be
 * compared.
 */
#include "RecordingShell.h"
#include "TestSupport.h"

#include "../app/MainWindowFixture.h"

#include "model/Declarations.h"
#include "model/FichierFiche.h"
#include "editors/JacketPage.h"
#include "platform/ProgramFolder.h"
#include "records/OuvrirFiche.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// A page that records the order of the reloads and the booklet position it
// finds.
class FakeRecordPage : public JacketPage {
public:
    // Holds a reference to the caller's list, so the list must outlive the page; opensOnEveryPage
    // declares log before pages, so the pages are destroyed first.
    FakeRecordPage(int kind, QStringList &log) : JacketPage(kind), m_log(log) {}
    void ChargerInfos() override
    {
        // Each entry reads box name, DebutLivret/DebutLivretAffiche and the title field, e.g.
        // "Livret 0/0 Blue", capturing the globals as they stand when this page reloads.
        m_log << QStringLiteral("%1 %2/%3 %4").arg(NomBoite(kind())).arg(DebutLivret).arg(DebutLivretAffiche)
                     .arg(FicheAlbum[0]);
    }

private:
    QStringList &m_log;
};

void writeRaw(const QString &name, const QByteArray &bytes)
{
    platform::ProgramFolder::makeFolder(QStringLiteral("movies"));
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("movies/") + name + QStringLiteral(".audio")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file of 21 numbered lines "L1" … "L21", with some lines replaced.
QByteArray numberedLines(const QMap<int, QByteArray> &replaced, int count = 21)
{
    QByteArray out;
    // Lines not in replaced become "Ln", and every line, the last included, ends in CRLF: count 3
    // with {{2, "x"}} gives "L1\r\nx\r\nL3\r\n".
    for (int n = 1; n <= count; ++n)
        out += replaced.value(n, "L" + QByteArray::number(n)) + "\r\n";
    return out;
}

} // namespace

class tst_OuvrirFiche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test function runs under its own TestEnvironment, created here and destroyed in
    // cleanup.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void pictureFilter_data();
    void pictureFilter();
    void coverName_data();
    void coverName();
    void linesToFields();
    void shortAndEmptyFiles();
    void coverFallback();
    void nothingLoadedKeepsRecord_data();
    void nothingLoadedKeepsRecord();
    void roundTripWithAccents();
    void opensOnEveryPage();
    void enablesSaveAndPrint();
    void enablesThroughTheShell();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_OuvrirFiche::pictureFilter_data()
{
    // Only jpeg, jpg, bmp and gif endings count, in any letter case; the line is not trimmed, so a
    // trailing space rejects it, while a bare ".jpg" with no base name is accepted.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("kept");
    QTest::newRow("jpeg") << "C:\\Photos\\a.jpeg" << true;
    QTest::newRow("JPG") << "/p/a.JPG" << true;
    QTest::newRow("bmp mixed case") << "/p/a.bMp" << true;
    QTest::newRow("gif") << "a.gif" << true;
    QTest::newRow("png") << "C:\\Photos\\a.png" << false;
    QTest::newRow("ico") << "/p/a.ico" << false;
    QTest::newRow("blank after") << "C:\\Photos\\a.jpg " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("extension only") << ".jpg" << true;
}

void tst_OuvrirFiche::pictureFilter()
{
    QFETCH(QString, line);
    QFETCH(bool, kept);
    QCOMPARE(EstLigneImage(line), kept);
}

void tst_OuvrirFiche::coverName_data()
{
    // An upper-case article in parentheses moves to the front, "Nomades (THE)" giving "THE
    // Nomades", and "L'" joins the word with no space. Text after the tag is dropped, a lower-case
    // tag or one at the start leaves the name alone, LA wins over an earlier THE, and "%252b" is
    // decoded only once, to "%2b".
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("cover");
    QTest::newRow("THE") << "Nomades (THE)" << "THE Nomades";
    QTest::newRow("no space before") << "Nomades(THE)" << "THE Nomade";
    QTest::newRow("L' without space") << "Amour (L')" << "L'Amour";
    QTest::newRow("lower case tag") << "Live (the)" << "Live (the)";
    QTest::newRow("text after the tag dropped") << "Les Ballets (LES) Russes" << "LES Les Ballets";
    QTest::newRow("LES before LE") << "Rois (LES)" << "LES Rois";
    QTest::newRow("first tag in the order wins") << "A (THE) B (LA)" << "LA A (THE) B";
    QTest::newRow("escapes") << "A%2bB %252b" << "A+B %2b";
    QTest::newRow("tag at the start") << "(THE) Band" << "(THE) Band";
    QTest::newRow("plain") << "Kind of Blue" << "Kind of Blue";
}

void tst_OuvrirFiche::coverName()
{
    QFETCH(QString, record);
    QFETCH(QString, cover);
    QCOMPARE(NomCouverture(record), cover);
}

void tst_OuvrirFiche::linesToFields()
{
    // Line n of the file lands in FicheAlbum[n-1]. Fields 9 to 13 keep only lines EstLigneImage
    // accepts, so "/p/deux.png" and "L12" are cleared, while field 14 takes "L15" as read.
    writeRaw(QStringLiteral("Disque"), numberedLines({{10, "/p/un.jpg"},
                                                      {11, "/p/deux.png"},
                                                      {13, "/p/quatre.JPEG"},
                                                      {14, "x.bmp"},
                                                      {16, "/p/cinq.gif"},
                                                      {20, "/p/label.bmp"}},
                                                     23));
    FicheAlbum[7] = QStringLiteral("ancien");
    QVERIFY(ChargerFiche(QStringLiteral("Disque")));
    for (int f = 0; f <= 5; ++f)
        QCOMPARE(FicheAlbum[size_t(f)], QStringLiteral("L%1").arg(f + 1));
    // Fields 6 to 8 and 20 stay empty although the file holds L7 to L9 and L21, and the earlier
    // "ancien" in field 7 is cleared, so a load resets the fields it does not fill.
    for (int f : {6, 7, 8, 20})
        QVERIFY2(FicheAlbum[size_t(f)].isEmpty(), qPrintable(QString::number(f)));
    QCOMPARE(FicheAlbum[9], QStringLiteral("/p/un.jpg"));
    QVERIFY(FicheAlbum[10].isEmpty());
    QVERIFY(FicheAlbum[11].isEmpty()); // "L12": not a picture
    QCOMPARE(FicheAlbum[12], QStringLiteral("/p/quatre.JPEG"));
    QCOMPARE(FicheAlbum[13], QStringLiteral("x.bmp"));
    QCOMPARE(FicheAlbum[14], QStringLiteral("L15"));
    QCOMPARE(FicheAlbum[15], QStringLiteral("/p/cinq.gif"));
    QCOMPARE(FicheAlbum[19], QStringLiteral("/p/label.bmp"));
}

void tst_OuvrirFiche::shortAndEmptyFiles()
{
    // Two lines with no final CRLF still load: the last line is read without a terminator, and
    // field 3, set beforehand, comes back empty.
    writeRaw(QStringLiteral("Court"), "Titre\r\n2001");
    FicheAlbum[3] = QStringLiteral("avant");
    QVERIFY(ChargerFiche(QStringLiteral("Court")));
    QCOMPARE(FicheAlbum[0], QStringLiteral("Titre"));
    QCOMPARE(FicheAlbum[1], QStringLiteral("2001"));
    QVERIFY(FicheAlbum[3].isEmpty());

    // An empty file is a successful load that leaves every field empty.
    writeRaw(QStringLiteral("Vide"), "");
    QVERIFY(ChargerFiche(QStringLiteral("Vide")));
    for (const QString &f : FicheAlbum)
        QVERIFY(f.isEmpty());
}

void tst_OuvrirFiche::coverFallback()
{
    platform::ProgramFolder::makeFolder(QStringLiteral("covers"));
    const QString cover = platform::ProgramFolder::filePath(QStringLiteral("covers/THE Nomades.JPG"));
    // An empty file is enough, since only its path is compared with field 9.
    QFile(cover).open(QIODevice::WriteOnly);

    // Line 10 holds no picture: the cover takes photo 1.
    writeRaw(QStringLiteral("Nomades (THE)"), numberedLines({{10, "   "}}));
    QVERIFY(ChargerFiche(QStringLiteral("Nomades (THE)")));
    QCOMPARE(FicheAlbum[9], cover);

    // A photo 1 of the record is kept.
    writeRaw(QStringLiteral("Nomades (THE)"), numberedLines({{10, "/p/face.jpg"}}));
    QVERIFY(ChargerFiche(QStringLiteral("Nomades (THE)")));
    QCOMPARE(FicheAlbum[9], QStringLiteral("/p/face.jpg"));

    // The extension is written exactly ".JPG".
    writeRaw(QStringLiteral("Autre"), numberedLines({}));
    QFile(platform::ProgramFolder::filePath(QStringLiteral("covers/Autre.jpg"))).open(QIODevice::WriteOnly);
    QVERIFY(ChargerFiche(QStringLiteral("Autre")));
    QVERIFY(FicheAlbum[9].isEmpty());
}

void tst_OuvrirFiche::nothingLoadedKeepsRecord_data()
{
    // Each name fails for its own reason: blank, absent from movies, or reaching through ".." the
    // real Langues/french.audio written below, which ChargerFiche still refuses.
    QTest::addColumn<QString>("name");
    QTest::newRow("blank") << "   ";
    QTest::newRow("missing file") << "Inconnu";
    QTest::newRow("outside movies") << "../Langues/french";
}

void tst_OuvrirFiche::nothingLoadedKeepsRecord()
{
    QFETCH(QString, name);
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("Langues/french.audio")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("piège\r\n");
    f.close();
    // Both fields are set before the load and must come through it unchanged, so a failed load
    // keeps the current record.
    FicheAlbum[0] = QStringLiteral("Actuel");
    FicheAlbum[9] = QStringLiteral("/p/a.jpg");
    QVERIFY(!ChargerFiche(name));
    QCOMPARE(FicheAlbum[0], QStringLiteral("Actuel"));
    QCOMPARE(FicheAlbum[9], QStringLiteral("/p/a.jpg"));
}

void tst_OuvrirFiche::roundTripWithAccents()
{
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Chansons d'été – Noël à Montréal");
    fiche[1] = QStringLiteral("1999");
    fiche[2] = QStringLiteral("52:10");
    fiche[3] = QStringLiteral("Variété française");
    fiche[4] = QStringLiteral("Çà et là@@L'œuvre@@Déjà vu");
    fiche[5] = QStringLiteral("3:01@@4:12@@2:59");
    fiche[9] = QStringLiteral("/home/u/Photos/pochette été.jpg");
    fiche[13] = QStringLiteral("Ÿ € ‰");
    fiche[18] = QStringLiteral("/home/u/Photos/dos.GIF");
    // The name comes from the accented title, so NomFichierFiche, EcrireFichierFiche and
    // ChargerFiche must agree on it; the loop then compares all kNombreChampsFiche fields, the
    // empty ones and the "@@" lists included.
    const QString name = NomFichierFiche(fiche[0]);
    QVERIFY(EcrireFichierFiche(name, fiche));
    QVERIFY(ChargerFiche(name));
    for (int i = 0; i < kNombreChampsFiche; ++i)
        QCOMPARE(FicheAlbum[size_t(i)], fiche[size_t(i)]);
}

void tst_OuvrirFiche::opensOnEveryPage()
{
    QStringList log;
    // Registered in another order than the loader calls them.
    std::vector<std::unique_ptr<FakeRecordPage>> pages;
    for (int kind : {5, 2, 4, 1, 3})
        pages.push_back(std::make_unique<FakeRecordPage>(kind, log));
    writeRaw(QStringLiteral("Blue"), "Blue\r\n");
    DebutLivret = 12;
    DebutLivretAffiche = 24;
    // Photo choices are settled before opening, so the PhotosEnRetard checks below show the state
    // that OuvrirFiche leaves behind.
    JacketPage::PhotosChoisies();
    QVERIFY(OuvrirFiche(QStringLiteral("Blue")));
    // The booklet reloads last and sees 0/0 while the other pages saw 12/24, so OuvrirFiche resets
    // both booklet values after those pages and before the booklet.
    QCOMPARE(log, (QStringList{"Boitier Dvd 12/24 Blue", "Boitier CD Slim 12/24 Blue", "Boitier CD 12/24 Blue",
                               "Etiquette CD 12/24 Blue", "Livret 0/0 Blue"}));
    // Which photos are stale is the caller's business.
    for (const auto &page : pages)
        QVERIFY(page->PhotosEnRetard());

    // A blank name or a record that cannot be read opens nothing: no page
    // reloads and the booklet keeps its spread.
    DebutLivret = 12;
    for (const QString &name : {QStringLiteral(" "), QStringLiteral("Inconnu")}) {
        log.clear();
        QVERIFY(!OuvrirFiche(name));
        QVERIFY2(log.isEmpty(), qPrintable(name));
        QCOMPARE(FicheAlbum[0], QStringLiteral("Blue"));
        QCOMPARE(DebutLivret, qint16(12));
    }
}

void tst_OuvrirFiche::enablesSaveAndPrint()
{
    MainWindowFixture fixture;
    FrmMain &w = fixture.window();
    // Functions 3 and 4 start disabled in a new main window; function 5 is only recorded, because
    // opening must leave it as it was.
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));
    const bool emailBefore = w.fonctionActive(5);
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Fiche");
    QVERIFY(EcrireFichierFiche(QStringLiteral("Fiche"), fiche));
    // A record that cannot be read enables nothing.
    QVERIFY(!OuvrirFiche(QStringLiteral("Inconnu")));
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));
    QVERIFY(OuvrirFiche(QStringLiteral("Fiche")));
    QVERIFY(w.fonctionActive(3));
    QVERIFY(w.fonctionActive(4));
    QCOMPARE(w.fonctionActive(5), emailBefore);
    QCOMPARE(FicheAlbum[0], QStringLiteral("Fiche"));
}

void tst_OuvrirFiche::enablesThroughTheShell()
{
    // Without a main window: the request reaches whatever shell is installed.
    testsupport::RecordingShell recorder;
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Fiche");
    QVERIFY(EcrireFichierFiche(QStringLiteral("Fiche"), fiche));
    OuvrirFiche(QStringLiteral("Fiche"));
    // The shell must see exactly two enableFunction calls, 3 then 4, each with value 1; the result
    // of OuvrirFiche is not checked here.
    QCOMPARE(recorder.callsOf(QStringLiteral("enableFunction")),
             (QStringList{QStringLiteral("enableFunction:3=1"), QStringLiteral("enableFunction:4=1")}));
    QVERIFY(recorder.functionEnabled(kFonctionEnregistrer));
    QVERIFY(recorder.functionEnabled(kFonctionImprimer));
}

// The .moc include that follows is needed because tst_OuvrirFiche declares Q_OBJECT inside this
// .cpp file.
AMBRELO_TEST_CLASS(tst_OuvrirFiche)
#include "tst_OuvrirFiche.moc"
