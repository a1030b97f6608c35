/*
 * Exercises SauverJaquette and ChargerJaquette, which write an album's texts and photos to a
 * SQLite jacket file and read them back, with every file dialog and question answered through the
 * dialog seam by DialogAnswers. Each test gets a fresh TestEnvironment and the French texts from
 * init, and the sauver and charger wrappers pass a Valeurs struct's fields in the order the two
 * functions take them. Files built by hand from sqlFile and the shipped schema stand for damaged
 * or foreign jackets. ScopedWriteFailure, ScopedKillDuringWrite and WatchedFifo provoke write
 * errors, a killed save and a fifo in place of a file. The tests check results, messages, the
 * files left in the jaquettes and Temp folders, and that a failed save keeps the old file.
 */
#include "TestSupport.h"
#include "WatchedFifo.h"

#include "core/Traduction.h"
#include "model/FichierFiche.h"
#include "platform/CommonDialog.h"
#include "platform/Database.h"
#include "platform/DialogSeam.h"
#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "records/FichierJaquette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <deque>
#include <optional>

namespace {

// Answers the file dialogs and the question dialog through the seam, in
// order, and keeps every request.
class DialogAnswers {
public:
    // Every request is recorded before it is answered, so tests can inspect the title, filter and
    // folders given to a dialog. A question with no queued answer gets "Non", and a file dialog
    // with none queued gets an empty path, which the code under test treats as a cancel. Any other
    // kind gets no answer from this handler.
    DialogAnswers()
        : m_handler([this](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
              requests.push_back({kind, request});
              if (kind == QLatin1String("question")) {
                  questions << request.value(QStringLiteral("text")).toString();
                  if (yesNo.empty())
                      return QVariant(QStringLiteral("Non"));
                  const QString a = yesNo.front();
                  yesNo.pop_front();
                  return QVariant(a);
              }
              if (kind == QLatin1String("openFile") || kind == QLatin1String("saveFile")) {
                  if (files.empty())
                      return QVariant(QString());
                  const QString a = files.front();
                  files.pop_front();
                  return QVariant(a);
              }
              return std::nullopt;
          })
    {
    }
    std::deque<QString> files;  // chosen paths; "" cancels
    std::deque<QString> yesNo;  // question answers
    // The text of each question asked, in order; overwriteQuestion compares it with the exact
    // overwrite prompt.
    QStringList questions;
    std::vector<std::pair<QString, QVariantMap>> requests;

private:
    // The lambda captures this, so while the handler is installed it reads and fills this object's
    // queues.
    platform::dialogs::ScopedHandler m_handler;
};

// The twelve values and the picture list of one jacket.
struct Valeurs {
    // As the round trip reads them, Ligne1 is the title, ligne2 the year, Ligne8 the track titles
    // and ligne7 the durations, both joined by @@, and ligne9 is kept to 50 characters in the
    // file.
    QString Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8, ligne9, Ligne14, Ligne15;
    // Nine slots: as the tests read them, indexes 0 to 3 go to columns Ligne10 to Ligne13 and 4 to
    // 7 to Ligne16 to Ligne19, while index 8 is not stored.
    QStringList images = QStringList(9);
};

// Each field is passed by reference, so the save can rewrite it: a title holding ':' and '/' comes
// back in v.Ligne1 with '_' in their place.
IssueJaquette sauver(platform::CommonDialog &dlg, Valeurs &v, bool &resultat)
{
    return SauverJaquette(dlg, v.Ligne1, v.ligne2, v.ligne3, v.ligne4, v.ligne5, v.ligne6, v.ligne7, v.Ligne8,
                          v.ligne9, v.images, v.Ligne14, v.Ligne15, resultat);
}

// The fields are overwritten only when a jacket is read; on a cancel or a refused file they keep
// their earlier values, as cancelsChangeNothing and hostileFilesRefused check.
IssueJaquette charger(platform::CommonDialog &dlg, Valeurs &v, bool &resultat)
{
    return ChargerJaquette(dlg, v.Ligne1, v.ligne2, v.ligne3, v.ligne4, v.ligne5, v.ligne6, v.ligne7, v.Ligne8,
                           v.ligne9, v.images, v.Ligne14, v.Ligne15, resultat);
}

// Byte i is seed plus i mod 251, so bytes(3, 'a') gives "abc" and the pattern repeats every 251
// bytes; a byte-for-byte comparison then catches a shifted or truncated copy.
QByteArray bytes(qsizetype n, char seed = 'a')
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(seed + i % 251);
    return b;
}

// The parent folders are made first. The path comes back, or an empty string when the file cannot
// be opened, so callers can check it.
QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(content);
    return path;
}

// An empty array stands for an unreadable file as well as for an empty one.
QByteArray readJacketFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString jaquettesDe(const QString &name = QString())
{
    return platform::ProgramFolder::filePath(QStringLiteral("jaquettes/") + name);
}

// Hidden and system entries are listed too, so a leftover dot-file beside a jacket is counted.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A jacket file built by hand from SQL, for the hostile cases.
QString sqlFile(const QString &name, const QString &script)
{
    const QString path = jaquettesDe(name);
    QDir().mkpath(jaquettesDe());
    platform::Database db;
    // Create mode makes the file when it is absent; a failed open or a failed script gives an
    // empty path.
    if (!db.open(path, platform::Database::OpenMode::Create) || !db.execScript(script))
        return {};
    return path;
}

QString shippedSchema()
{
    // The schema comes from the jacket_files resource that init registers; an empty string means
    // it could not be read, and the tests that use it check for that.
    QFile f(QStringLiteral(":/shipped/Data/Data.sql"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class tst_FichierJaquette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveDialogAndRoundTrip();
    void photoSizes_data();
    void photoSizes();
    void extensionAppendedOnlyWhenMissing_data();
    void extensionAppendedOnlyWhenMissing();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void cancelsChangeNothing();
    void saveDialogWithoutJacketFolder();
    void saveFailuresKeepOldFile_data();
    void saveFailuresKeepOldFile();
    void killedSaveLeavesNothingAfterTheNextStart();
    void killedSaveStandIn();
    void targetFolderIsAFile();
    void hostileFilesRefused_data();
    void hostileFilesRefused();
    void photosNotExtractedStillOpen_data();
    void photosNotExtractedStillOpen();
    void titlesKeepPicturesInTemp_data();
    void titlesKeepPicturesInTemp();
    void linkInTempIsReplaced();
    void twoRowsGiveSmallestTitle();
    void templateIsShippedOnce();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_FichierJaquette::init()
{
    // Registers the resource that holds the shipped schema and template under :/shipped, before
    // any test reads them.
    Q_INIT_RESOURCE(jacket_files);
    // A fresh environment per test, so the program folder, jaquettes and Temp start empty; cleanup
    // destroys it.
    m_env = std::make_unique<testsupport::TestEnvironment>();
    // The messages compared below are French, so the French texts are loaded before each test.
    ChargerTextesFrancais();
}

void tst_FichierJaquette::cleanup() { m_env.reset(); }

void tst_FichierJaquette::saveDialogAndRoundTrip()
{
    DialogAnswers answers;
    platform::CommonDialog dlg;
    Valeurs v;
    // The title carries ':' and '/'; the save replaces them with '_' in the file name and in the
    // stored title alike.
    v.Ligne1 = QStringLiteral("Live: 1999/2000");
    v.ligne2 = QStringLiteral("1999");
    v.ligne3 = QStringLiteral("74:12");
    v.ligne4 = QStringLiteral("Chanson française");
    v.Ligne8 = QStringLiteral("Été indien@@Noël à Québec@@L'œil");
    v.ligne7 = QStringLiteral("3:12@@4:01@@2:59");
    v.Ligne14 = QStringLiteral("Enregistré à l'Olympia\ttab");
    // Quotes, a semicolon and an SQL comment marker check that the text is stored verbatim and not
    // spliced into a statement.
    v.Ligne15 = QStringLiteral("« Merci » ' \" ; -- DROP TABLE Jaquette");
    // 80 characters, of which the file keeps the first 50, as the query below shows.
    v.ligne9 = QString(80, QLatin1Char('z'));
    const QByteArray front = bytes(5000, 'f');
    // Two sizes, the second spanning several of the 16384-byte chunks that photoSizes names, so a
    // multi-chunk photo must also round-trip intact.
    const QByteArray back = bytes(70000, 'b');
    v.images[0] = writeFile(platform::ProgramFolder::filePath(QStringLiteral("Photos/front.png")), front);
    v.images[6] = writeFile(platform::ProgramFolder::filePath(QStringLiteral("Photos/back.jpg")), back);
    v.images[8] = writeFile(platform::ProgramFolder::filePath(QStringLiteral("Photos/ninth.jpg")), "nine");
    QDir().mkpath(jaquettesDe());

    // The dialog answer has no extension; the save appends .audiocd.
    answers.files.push_back(jaquettesDe(QStringLiteral("Live_ 1999_2000")));
    bool resultat = false;
    const IssueJaquette issue = sauver(dlg, v, resultat);
    QVERIFY2(!issue.echec(), qPrintable(issue.erreur));
    QVERIFY(resultat); // a first save reports success too
    const QString file = jaquettesDe(QStringLiteral("Live_ 1999_2000.audiocd"));
    QCOMPARE(dlg.FileName, file);
    QCOMPARE(v.Ligne1, QStringLiteral("Live_ 1999_2000"));

    // What the save dialog was told.
    QCOMPARE(answers.requests.size(), size_t(1));
    const QVariantMap request = answers.requests[0].second;
    QCOMPARE(answers.requests[0].first, QStringLiteral("saveFile"));
    QCOMPARE(request.value(QStringLiteral("title")).toString(), QStringLiteral("Sauvegarder la jaquette"));
    QCOMPARE(request.value(QStringLiteral("filter")).toString(), QStringLiteral("Tous les fichiers Jaquettes Audio CD|*.audiocd"));
    // initialDir is the jaquettes folder without the trailing slash that jaquettesDe() ends with.
    QCOMPARE(request.value(QStringLiteral("initialDir")).toString(), jaquettesDe().chopped(1));
    QCOMPARE(request.value(QStringLiteral("initialFile")).toString(), QStringLiteral("Live_ 1999_2000"));
    QVERIFY(answers.questions.isEmpty());
    // Only the jacket is in the folder, so a successful save leaves no temporary file behind.
    QVERIFY(folderEntries(jaquettesDe()) == QStringList{QStringLiteral("Live_ 1999_2000.audiocd")});

    // The columns as another reader sees them: titles in Ligne8, durations in
    // ligne7, one row, the empty photo slots and the ninth photo not stored.
    {
        platform::Database db;
        QVERIFY(db.open(file, platform::Database::OpenMode::ReadOnly));
        auto s = db.prepare(QStringLiteral("SELECT Ligne1, Ligne8, ligne7, ligne9, Ligne15, length(Ligne10), "
                                           "length(Ligne18), Ligne11 IS NULL AND Ligne12 IS NULL AND Ligne13 IS NULL "
                                           "AND Ligne16 IS NULL AND Ligne17 IS NULL AND Ligne19 IS NULL, "
                                           "(SELECT count(*) FROM Jaquette) FROM Jaquette"));
        QVERIFY(s.step());
        QCOMPARE(s.text(0), QStringLiteral("Live_ 1999_2000"));
        QCOMPARE(s.text(1), v.Ligne8);
        QCOMPARE(s.text(2), v.ligne7);
        QCOMPARE(s.text(3), QString(50, QLatin1Char('z')));
        QCOMPARE(s.text(4), v.Ligne15);
        QCOMPARE(s.integer(5), qint64(front.size()));
        QCOMPARE(s.integer(6), qint64(back.size()));
        // Column 7 is 1 only when all six other photo columns are NULL, and column 8 counts the
        // rows, which must be one.
        QCOMPARE(s.integer(7), qint64(1));
        QCOMPARE(s.integer(8), qint64(1));
    }

    // Reopened: the texts exactly, the two photos byte-identical in Temp.
    answers.files.push_back(file);
    Valeurs back2;
    resultat = true;
    const IssueJaquette lu = charger(dlg, back2, resultat);
    QVERIFY2(!lu.echec(), qPrintable(lu.erreur));
    QVERIFY(resultat);
    QCOMPARE(answers.requests.back().second.value(QStringLiteral("title")).toString(), QStringLiteral("Charger une jaquette"));
    QCOMPARE(dlg.FileName, file);
    QCOMPARE(back2.Ligne1, QStringLiteral("Live_ 1999_2000"));
    for (auto [got, want] : {std::pair{back2.ligne2, v.ligne2}, {back2.ligne3, v.ligne3}, {back2.ligne4, v.ligne4},
                             {back2.ligne7, v.ligne7}, {back2.Ligne8, v.Ligne8}, {back2.Ligne14, v.Ligne14},
                             {back2.Ligne15, v.Ligne15}})
        QCOMPARE(got, want);
    const QString temp = platform::ProgramFolder::filePath(QStringLiteral("Temp/"));
    // Extracted photos go to Temp as title_slot.jpg whatever the source extension, so the .png
    // front also comes back as _0.jpg.
    QCOMPARE(back2.images[0], temp + QStringLiteral("Live_ 1999_2000_0.jpg"));
    QCOMPARE(back2.images[6], temp + QStringLiteral("Live_ 1999_2000_6.jpg"));
    QCOMPARE(readJacketFile(back2.images[0]), front);
    QCOMPARE(readJacketFile(back2.images[6]), back);
    for (int k : {1, 2, 3, 4, 5, 7, 8})
        QVERIFY2(back2.images[k].isEmpty(), qPrintable(QString::number(k)));
    // Only the two stored photos are extracted; empty slots create no file.
    QCOMPARE(folderEntries(temp).size(), 2);
}

void tst_FichierJaquette::photoSizes_data()
{
    QTest::addColumn<int>("size");
    // A zero-byte photo is stored as no value, so it reads back as an empty slot rather than as an
    // empty file.
    QTest::newRow("empty file: no value") << 0;
    QTest::newRow("one short chunk") << 10;
    QTest::newRow("exactly one chunk") << 16384;
    QTest::newRow("one byte past a chunk") << 16385;
}

void tst_FichierJaquette::photoSizes()
{
    // Sizes around 16384 bytes check that a photo is stored and read back whole, including a last
    // piece of a single byte.
    QFETCH(int, size);
    DialogAnswers answers;
    platform::CommonDialog dlg;
    Valeurs v;
    v.Ligne1 = QStringLiteral("Nuits blanches");
    const QByteArray photo = bytes(size, 'p');
    v.images[0] = writeFile(platform::ProgramFolder::filePath(QStringLiteral("Photos/p.jpg")), photo);
    QDir().mkpath(jaquettesDe());
    answers.files.push_back(jaquettesDe(QStringLiteral("Nuits blanches")));
    bool resultat = false;
    QVERIFY(!sauver(dlg, v, resultat).echec());

    // The second answer is the file the save made, given by its full name with the extension.
    answers.files.push_back(jaquettesDe(QStringLiteral("Nuits blanches.audiocd")));
    Valeurs back;
    QVERIFY(!charger(dlg, back, resultat).echec());
    QVERIFY(resultat);
    if (size == 0) {
        QVERIFY(back.images[0].isEmpty());
    } else {
        QCOMPARE(back.images[0], platform::ProgramFolder::filePath(QStringLiteral("Temp/Nuits blanches_0.jpg")));
        QCOMPARE(readJacketFile(back.images[0]), photo);
    }
}

void tst_FichierJaquette::extensionAppendedOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("bare name") << "x";
    QTest::newRow("name with the extension") << "x.audiocd";
}

void tst_FichierJaquette::extensionAppendedOnlyWhenMissing()
{
    QFETCH(QString, chosen);
    DialogAnswers answers;
    platform::CommonDialog dlg;
    Valeurs v;
    v.Ligne1 = QStringLiteral("x");
    QDir().mkpath(jaquettesDe());
    answers.files.push_back(jaquettesDe(chosen));
    bool resultat = false;
    QVERIFY(!sauver(dlg, v, resultat).echec());
    QVERIFY(resultat);
    // In both rows a single x.audiocd exists, so the extension is never doubled.
    QCOMPARE(folderEntries(jaquettesDe()), QStringList{QStringLiteral("x.audiocd")});
}

void tst_FichierJaquette::overwriteQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Non keeps the file") << "Non" << false;
    QTest::newRow("Oui replaces it") << "Oui" << true;
}

void tst_FichierJaquette::overwriteQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    DialogAnswers answers;
    platform::CommonDialog dlg;
    const QByteArray old = "not touched";
    const QString file = writeFile(jaquettesDe(QStringLiteral("x.audiocd")), old);
    Valeurs v;
    v.Ligne1 = QStringLiteral("x");
    answers.files.push_back(jaquettesDe(QStringLiteral("x.audiocd")));
    answers.yesNo.push_back(answer);
    // Starts opposite to the expected outcome, so the check proves the save set it: "Non" must
    // turn true into false and "Oui" false into true.
    bool resultat = !replaced;
    QVERIFY(!sauver(dlg, v, resultat).echec());
    QCOMPARE(answers.questions, QStringList{QStringLiteral("Le fichier existe déjà, voulez vous l'écraser ?")});
    QCOMPARE(resultat, replaced);
    if (replaced)
        QVERIFY(readJacketFile(file).startsWith("SQLite format 3"));
    else
        QCOMPARE(readJacketFile(file), old);
    // In either case no temporary or backup file remains beside it.
    QCOMPARE(folderEntries(jaquettesDe()), QStringList{QStringLiteral("x.audiocd")});
}

void tst_FichierJaquette::cancelsChangeNothing()
{
    DialogAnswers answers;
    platform::CommonDialog dlg;
    // An earlier choice that must survive both cancels.
    dlg.FileName = QStringLiteral("/earlier/choice.audiocd");
    Valeurs v;
    v.Ligne1 = QStringLiteral("Titre");
    bool resultat = true;
    answers.files.push_back(QString());
    QVERIFY(!sauver(dlg, v, resultat).echec());
    QVERIFY(resultat); // no question asked: left as it was
    QCOMPARE(dlg.FileName, QStringLiteral("/earlier/choice.audiocd"));
    // The jaquettes folder may or may not exist yet; either way it holds nothing.
    QVERIFY(!QFileInfo::exists(jaquettesDe()) || folderEntries(jaquettesDe()).isEmpty());

    answers.files.push_back(QString());
    Valeurs open;
    open.ligne2 = QStringLiteral("kept");
    QVERIFY(!charger(dlg, open, resultat).echec());
    // A cancelled open, unlike a cancelled save, reports failure through resultat.
    QVERIFY(!resultat);
    QCOMPARE(open.ligne2, QStringLiteral("kept"));
    QCOMPARE(dlg.FileName, QStringLiteral("/earlier/choice.audiocd"));
}

// Without the folder jaquettes (a program folder that cannot be written) and
// with the folder chosen last gone, the save dialog starts in the documents
// folder, never in the process's current folder.
void tst_FichierJaquette::saveDialogWithoutJacketFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    {
        // The temporary folder is deleted when this block ends, so the folder the seam's last
        // answer lies in no longer exists.
        QTemporaryDir gone;
        platform::dialogs::ScopedHandler remember([&](const QString &, const QVariantMap &) {
            return std::optional<QVariant>(gone.filePath(QStringLiteral("ancienne.audiocd")));
        });
        // One dialog answered with a path in that folder; the save dialog below must not start
        // there.
        QVERIFY(!platform::askFileDialogSeam({})->cancelled());
    }
    // The environment has not made jaquettes, standing for a program folder that cannot be
    // written.
    QVERIFY(!QFileInfo::exists(jaquettesDe()));

    DialogAnswers answers;
    answers.files.push_back(QString());
    platform::CommonDialog dlg;
    Valeurs v;
    v.Ligne1 = QStringLiteral("Titre");
    bool resultat = false;
    QVERIFY(!sauver(dlg, v, resultat).echec());
    QCOMPARE(answers.requests.size(), size_t(1));
    const QVariantMap request = answers.requests[0].second;
    // initialDir still names the absent jaquettes folder, while directory, where the dialog
    // actually starts, is the documents folder.
    QCOMPARE(request.value(QStringLiteral("initialDir")).toString(), jaquettesDe().chopped(1));
    QCOMPARE(request.value(QStringLiteral("directory")).toString(), documents);

    // The dialog itself opens there.
    platform::FileDialogRequest asked;
    asked.save = true;
    asked.initialDir = dlg.InitDir;
    asked.initialFile = v.Ligne1;
    // The real dialog built from the same request also opens in the documents folder.
    QCOMPARE(platform::makeFileDialog(nullptr, asked)->directory().absolutePath(), QDir(documents).absolutePath());
}

void tst_FichierJaquette::saveFailuresKeepOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("cause");
    QTest::newRow("photo gone") << "photo" << "gone.jpg est introuvable";
    QTest::newRow("photo a fifo") << "fifo photo" << "tube.jpg n'est pas un fichier ordinaire";
    QTest::newRow("damaged template") << "template" << "modèle de jaquette est endommagé";
    QTest::newRow("template without the table") << "no table" << "la table Jaquette manque";
    QTest::newRow("disk full on writing") << "disk full" << "le disque est plein";
    QTest::newRow("access refused on writing") << "refused" << "accès refusé";
}

void tst_FichierJaquette::saveFailuresKeepOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, cause);
    DialogAnswers answers;
    platform::CommonDialog dlg;
    const QByteArray old = "the good old jacket";
    const QString file = writeFile(jaquettesDe(QStringLiteral("x.audiocd")), old);
    // Only some rows arm a write failure or make a fifo; the optionals stay empty for the others
    // and release what they hold when the test ends.
    std::optional<platform::ScopedWriteFailure> disk;
    std::optional<testsupport::WatchedFifo> fifo;
    Valeurs v;
    v.Ligne1 = QStringLiteral("x");
    if (failure == QLatin1String("photo")) {
        // Slot 2 names a photo that does not exist.
        v.images[2] = platform::ProgramFolder::filePath(QStringLiteral("Photos/gone.jpg"));
    } else if (failure == QLatin1String("fifo photo")) {
        // A fifo's opening would wait for a writer, for good.
        QVERIFY(platform::ProgramFolder::makeFolder(QStringLiteral("Photos")));
        fifo.emplace(platform::ProgramFolder::filePath(QStringLiteral("Photos/tube.jpg")));
        QVERIFY(fifo->made());
        v.images[2] = fifo->path();
    }
    // Patterned bytes in place of the template Data/Data.Z, which then cannot be read as a
    // database.
    if (failure == QLatin1String("template"))
        writeFile(platform::ProgramFolder::filePath(QStringLiteral("Data/Data.Z")), bytes(8192, 'd'));
    else if (failure == QLatin1String("no table") && platform::ProgramFolder::makeFolder(QStringLiteral("Data")))
        QVERIFY(!sqlFile(QStringLiteral("../Data/Data.Z"), QStringLiteral("CREATE TABLE Autre (a TEXT);")).isEmpty());
    else if (failure == QLatin1String("disk full"))
        disk.emplace(100, ENOSPC);
    else if (failure == QLatin1String("refused"))
        disk.emplace(0, EACCES);
    answers.files.push_back(file);
    // The overwrite is agreed to, so each failure comes after the user said yes.
    answers.yesNo.push_back(QStringLiteral("Oui"));
    bool resultat = true;
    const IssueJaquette issue = sauver(dlg, v, resultat);
    // The fifo must neither have held the save waiting nor have been removed by it.
    if (fifo) {
        QVERIFY2(!fifo->readerWaited(), "the save waited on a fifo");
        QVERIFY(fifo->stillThere());
    }
    QVERIFY(issue.echec());
    QVERIFY2(issue.erreur.contains(cause), qPrintable(issue.erreur));
    // The overwrite was agreed to, but nothing was written: no success.
    QVERIFY(!resultat);
    // The old content is intact and nothing else is left in the folder.
    QCOMPARE(readJacketFile(file), old);
    QCOMPARE(folderEntries(jaquettesDe()), QStringList{QStringLiteral("x.audiocd")});
}

// A copy killed while it saves a jacket in a folder of the user's choosing
// leaves its partial file there, beside the jacket saved before; the next
// start removes it, and only it.
void tst_FichierJaquette::killedSaveLeavesNothingAfterTheNextStart()
{
    // Documents lies in the test's home folder, outside the program folder, as a folder of the
    // user's choosing would.
    const QString documents = m_env->homeFolder() + QStringLiteral("/Documents");
    const QByteArray old = "the jacket saved before";
    const QString file = writeFile(documents + QStringLiteral("/J2.audiocd"), old);
    // The user's own hidden file, which the cleanup must leave alone.
    writeFile(documents + QStringLiteral("/.notes.sauver"), "the user's");
    const QString photo = writeFile(m_env->homeFolder() + QStringLiteral("/Images/plage.jpg"), bytes(300000, 'p'));
    QVERIFY(!file.isEmpty() && !photo.isEmpty());

    // The killed copy: a process of its own, on this test's folders.
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AMBRELO_TEST_KILLED_SAVE"), file);
    env.insert(QStringLiteral("AMBRELO_TEST_KILLED_PHOTO"), photo);
    env.insert(QStringLiteral("AMBRELO_TEST_KILLED_HOME"), m_env->programFolder());
    copy.setProcessEnvironment(env);
    // The same test binary, running only killedSaveStandIn.
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("-class"), QStringLiteral("tst_FichierJaquette"), QStringLiteral("killedSaveStandIn")});
    QVERIFY(copy.waitForFinished(60000));
    // A crash exit shows the copy was killed rather than ending on QFAIL or a skip.
    QCOMPARE(copy.exitStatus(), QProcess::CrashExit);
    // The partial file carries the jacket's name between dots; exactly one is there, at least as
    // large as the point of the kill.
    const QStringList left = folderEntries(documents).filter(QStringLiteral(".J2.audiocd."));
    QCOMPARE(left.size(), 1);
    QVERIFY(QFileInfo(documents + QLatin1Char('/') + left.first()).size() >= 150000);
    QCOMPARE(readJacketFile(file), old);

    // The next start.
    QVERIFY(!platform::removeLeftovers().isEmpty());
    // Only the partial file is gone; the user's hidden file and the old jacket stay.
    QCOMPARE(folderEntries(documents), (QStringList{QStringLiteral(".notes.sauver"), QStringLiteral("J2.audiocd")}));
    QCOMPARE(readJacketFile(file), old);
}

// The copy killedSaveLeavesNothingAfterTheNextStart starts: it saves over
// the jacket named, and is killed in the middle of writing it.
void tst_FichierJaquette::killedSaveStandIn()
{
    const QString file = qEnvironmentVariable("AMBRELO_TEST_KILLED_SAVE");
    // In a normal run, with no variable set, this test skips.
    if (file.isEmpty())
        QSKIP("started by killedSaveLeavesNothingAfterTheNextStart only");
    // Points the copy at the parent test's program folder, so both work in the same one.
    qputenv("AMBRELO_HOME", qgetenv("AMBRELO_TEST_KILLED_HOME"));
    DialogAnswers answers;
    answers.files.push_back(file);
    answers.yesNo.push_back(QStringLiteral("Oui"));
    platform::CommonDialog dlg;
    Valeurs v;
    v.Ligne1 = QStringLiteral("J2");
    v.images[0] = qEnvironmentVariable("AMBRELO_TEST_KILLED_PHOTO");
    bool resultat = false;
    // As its use here shows, the process is killed once the write reaches 150000 bytes, in the
    // middle of sauver.
    const platform::ScopedKillDuringWrite killed(150000);
    sauver(dlg, v, resultat);
    // Reached only when the kill did not happen; the parent then sees no CrashExit and fails too.
    QFAIL("the save was not killed");
}

void tst_FichierJaquette::targetFolderIsAFile()
{
    DialogAnswers answers;
    platform::CommonDialog dlg;
    const QString plain = writeFile(jaquettesDe(QStringLiteral("plain")), "file");
    Valeurs v;
    v.Ligne1 = QStringLiteral("x");
    // A path through a plain file, so its folder cannot exist.
    answers.files.push_back(plain + QStringLiteral("/x"));
    bool resultat = false;
    const IssueJaquette issue = sauver(dlg, v, resultat);
    QVERIFY(issue.echec());
    QVERIFY2(issue.erreur.contains(QStringLiteral("n'existe pas")), qPrintable(issue.erreur));
    QVERIFY(!resultat);
    // The plain file is neither overwritten nor replaced by a folder.
    QCOMPARE(readJacketFile(plain), QByteArray("file"));
}

void tst_FichierJaquette::hostileFilesRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("because");
    QTest::newRow("text file") << "text" << "ce n'est pas une jaquette";
    QTest::newRow("fifo") << "fifo" << "ce n'est pas une jaquette";
    QTest::newRow("folder") << "folder" << "c'est un dossier";
    QTest::newRow("random bytes") << "random" << "ce n'est pas une jaquette";
    QTest::newRow("other engine's database") << "jet" << "ce n'est pas une jaquette";
    QTest::newRow("no Jaquette table") << "no table" << "ce n'est pas une jaquette (la table Jaquette manque)";
    QTest::newRow("a column missing") << "no column" << "la colonne Ligne19 manque";
    QTest::newRow("no row") << "empty" << "aucune fiche";
    QTest::newRow("truncated database") << "truncated" << "fichier endommagé";
    QTest::newRow("damaged page") << "damaged" << "fichier endommagé";
}

void tst_FichierJaquette::hostileFilesRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, because);
    const QString schema = shippedSchema();
    QVERIFY(!schema.isEmpty());
    QString file;
    std::optional<testsupport::WatchedFifo> fifo;
    if (kind == QLatin1String("fifo")) {
        // A fifo's opening would wait for a writer, for good.
        QVERIFY(QDir().mkpath(jaquettesDe()));
        // WatchedFifo tells whether someone opened it for reading and whether it is still there
        // after the load.
        fifo.emplace(jaquettesDe(QStringLiteral("f.audiocd")));
        QVERIFY(fifo->made());
        file = fifo->path();
    } else if (kind == QLatin1String("folder")) {
        // The name is there: a folder, not a missing file.
        file = jaquettesDe(QStringLiteral("J.audiocd"));
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("text")) {
        file = writeFile(jaquettesDe(QStringLiteral("t.audiocd")), "Ligne1=Nuits blanches\r\n");
    } else if (kind == QLatin1String("random")) {
        QByteArray noise(8192, '\0');
        QRandomGenerator rng(42);
        for (char &c : noise)
            c = char(rng.bounded(256));
        file = writeFile(jaquettesDe(QStringLiteral("r.audiocd")), noise);
    } else if (kind == QLatin1String("jet")) {
        // A 4096-byte file with another database engine's signature at offset 4, standing for a
        // foreign database.
        QByteArray jet(4096, '\0');
        jet.replace(4, 15, "Standard Jet DB");
        file = writeFile(jaquettesDe(QStringLiteral("j.audiocd")), jet);
    } else if (kind == QLatin1String("no table")) {
        file = sqlFile(QStringLiteral("n.audiocd"), QStringLiteral("CREATE TABLE Autre (Ligne1 TEXT);"));
    } else if (kind == QLatin1String("no column")) {
        QString cut = schema;
        // Removing this text drops the last column from the schema, so the table lacks Ligne19.
        cut.replace(QStringLiteral(",\n    Ligne19 BLOB"), QString());
        file = sqlFile(QStringLiteral("c.audiocd"), cut);
    } else if (kind == QLatin1String("empty")) {
        // The schema alone: the table exists but holds no row.
        file = sqlFile(QStringLiteral("e.audiocd"), schema);
    } else {
        // A 200000-byte blob makes the database span many pages, so both damaged rows have content
        // to cut.
        const QString full = sqlFile(QStringLiteral("full.audiocd"),
                                     schema + QStringLiteral("INSERT INTO Jaquette (Ligne1, Ligne10) VALUES "
                                                             "('a', randomblob(200000));"));
        QByteArray bytes = readJacketFile(full);
        if (kind == QLatin1String("truncated")) {
            // Only the first 90000 bytes are kept, fewer than the blob alone needs.
            bytes = bytes.left(90000);
        } else {
            // The table's first page scrawled over: the header says SQLite,
            // the content is not.
            QVERIFY(bytes.size() > 3 * 4096);
            // The 4096 bytes at offset 4096 are overwritten, leaving the first page and its header
            // whole.
            bytes.replace(4096, 4096, QByteArray(4096, '\xA5'));
        }
        file = writeFile(jaquettesDe(QStringLiteral("cut.audiocd")), bytes);
    }
    QVERIFY(!file.isEmpty());

    DialogAnswers answers;
    platform::CommonDialog dlg;
    answers.files.push_back(file);
    Valeurs v;
    // The album shown before the load; a refused file must leave it as it is.
    v.Ligne1 = QStringLiteral("current");
    v.images[0] = QStringLiteral("/photos/current.jpg");
    bool resultat = true;
    const IssueJaquette issue = charger(dlg, v, resultat);
    if (fifo) {
        QVERIFY2(!fifo->readerWaited(), "the opening waited on a fifo");
        QVERIFY(fifo->stillThere());
    }
    QVERIFY(issue.echec());
    // One sentence: the file named once, its cause in French after ": ",
    // nothing of SQLite's English.
    const QString expected = QStringLiteral("Le fichier %1 n'a pas pu être ouvert : ").arg(file);
    QVERIFY2(issue.erreur.startsWith(expected), qPrintable(issue.erreur));
    QVERIFY2(issue.erreur.contains(because), qPrintable(issue.erreur));
    QVERIFY2(!issue.erreur.contains(QStringLiteral("introuvable")), qPrintable(issue.erreur));
    // The file is named once, not repeated by a nested message.
    QCOMPARE(issue.erreur.count(file), 1);
    QVERIFY2(!issue.erreur.contains(QLatin1Char('\n')), qPrintable(issue.erreur));
    for (const char *english : {"database", "malformed", "file is"})
        QVERIFY2(!issue.erreur.contains(QLatin1String(english), Qt::CaseInsensitive), qPrintable(issue.erreur));
    // A refusal is an error, never a warning.
    QVERIFY(issue.avertissement.isEmpty());
    QVERIFY(!resultat);
    QCOMPARE(v.Ligne1, QStringLiteral("current"));
    QCOMPARE(v.images[0], QStringLiteral("/photos/current.jpg"));
    const QString temp = platform::ProgramFolder::filePath(QStringLiteral("Temp"));
    // No photo is extracted from a refused file.
    QVERIFY(!QFileInfo::exists(temp) || folderEntries(temp).isEmpty());
}

void tst_FichierJaquette::photosNotExtractedStillOpen_data()
{
    QTest::addColumn<qint64>("bytesBefore");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("cause");
    // A program folder that cannot be written: no photo reaches Temp.
    QTest::newRow("program folder read-only") << qint64(0) << EACCES << "Les photos 1 et 8 " << "accès refusé";
    // The disk fills up: the small photo fits, the large one does not.
    QTest::newRow("disk full on the large photo") << qint64(100) << ENOSPC << "La photo 8 " << "le disque est plein";
}

void tst_FichierJaquette::photosNotExtractedStillOpen()
{
    QFETCH(qint64, bytesBefore);
    QFETCH(int, error);
    QFETCH(QString, missing);
    QFETCH(QString, cause);
    // Two photos: a 2-byte one in slot 1 (Ligne10) and a 5000-byte one in slot 8 (Ligne19), so 100
    // allowed bytes let the first through and stop the second.
    const QString file = sqlFile(QStringLiteral("Nuits blanches.audiocd"),
                                 shippedSchema() + QStringLiteral("INSERT INTO Jaquette (Ligne1, ligne2, Ligne8, Ligne10, "
                                                                  "Ligne19) VALUES ('Nuits blanches', '2004', "
                                                                  "'Minuit@@Aube', x'0102', randomblob(5000));"));
    QVERIFY(!file.isEmpty());
    DialogAnswers answers;
    platform::CommonDialog dlg;
    answers.files.push_back(file);
    Valeurs v;
    // Photos of the album shown before: a photo that did not open must not
    // show the old one in its place.
    v.images[0] = QStringLiteral("/photos/before0.jpg");
    v.images[7] = QStringLiteral("/photos/before7.jpg");
    bool resultat = false;
    IssueJaquette issue;
    {
        // Armed only around the load, so the checks below can still read Temp.
        platform::ScopedWriteFailure disk(bytesBefore, error);
        issue = charger(dlg, v, resultat);
    }
    // Photos that could not be written do not make the opening fail: the texts load and the issue
    // carries a warning.
    QVERIFY2(!issue.echec(), qPrintable(issue.erreur));
    QVERIFY(resultat);
    QCOMPARE(dlg.FileName, file);
    QCOMPARE(v.Ligne1, QStringLiteral("Nuits blanches"));
    QCOMPARE(v.ligne2, QStringLiteral("2004"));
    QCOMPARE(v.Ligne8, QStringLiteral("Minuit@@Aube"));
    // Slot 8's earlier photo is cleared instead of being shown in place of the one that failed.
    QVERIFY(v.images[7].isEmpty());
    const QString temp = platform::ProgramFolder::filePath(QStringLiteral("Temp"));
    if (bytesBefore == 0) {
        QVERIFY(v.images[0].isEmpty());
        QVERIFY(folderEntries(temp).isEmpty());
    } else {
        QCOMPARE(v.images[0], temp + QStringLiteral("/Nuits blanches_0.jpg"));
        // The two bytes x'0102' stored in Ligne10.
        QCOMPARE(readJacketFile(v.images[0]), QByteArray("\x01\x02"));
        QCOMPARE(folderEntries(temp), QStringList{QStringLiteral("Nuits blanches_0.jpg")});
    }
    // One message: which photos, where, why.
    QVERIFY2(issue.avertissement.startsWith(missing), qPrintable(issue.avertissement));
    QVERIFY2(issue.avertissement.contains(QStringLiteral("Nuits blanches.audiocd")), qPrintable(issue.avertissement));
    QVERIFY2(issue.avertissement.contains(temp + QStringLiteral(" : ") + cause + QLatin1Char('.')),
             qPrintable(issue.avertissement));
}

void tst_FichierJaquette::titlesKeepPicturesInTemp_data()
{
    QTest::addColumn<QString>("title");
    // Titles that, used raw in a picture name, would climb out of Temp, exceed a file-name length,
    // or name an absolute path.
    QTest::newRow("climbing out") << "../../x";
    // 300 é characters make 600 bytes when encoded as UTF-8, over the 255-byte name limit checked
    // below.
    QTest::newRow("300 characters") << QString(300, QChar(0xE9));
    QTest::newRow("slash at start") << "/etc/passwd";
}

void tst_FichierJaquette::titlesKeepPicturesInTemp()
{
    QFETCH(QString, title);
    const QString file = sqlFile(QStringLiteral("h.audiocd"),
                                 shippedSchema() + QStringLiteral("INSERT INTO Jaquette (Ligne1, Ligne10, Ligne19) "
                                                                  "VALUES (?1, x'0102', x'0304');"));
    QVERIFY(!file.isEmpty());
    {
        // The title goes in as a bound value.
        platform::Database db;
        QVERIFY(db.open(file));
        auto s = db.prepare(QStringLiteral("UPDATE Jaquette SET Ligne1 = ?"));
        // Bound as a value, so the slashes and dots reach the column unchanged.
        s.bind(1, title);
        QVERIFY(s.run());
    }
    DialogAnswers answers;
    platform::CommonDialog dlg;
    answers.files.push_back(file);
    Valeurs v;
    bool resultat = false;
    const IssueJaquette issue = charger(dlg, v, resultat);
    QVERIFY2(!issue.echec(), qPrintable(issue.erreur));
    QVERIFY(resultat);
    // The title comes back as stored; only the picture names are shaped for Temp.
    QCOMPARE(v.Ligne1, title);
    const QString temp = platform::ProgramFolder::filePath(QStringLiteral("Temp"));
    for (int k : {0, 7}) {
        const QFileInfo picture(v.images[k]);
        // Both pictures land directly in Temp whatever the title.
        QCOMPARE(picture.absolutePath(), temp);
        QVERIFY(picture.fileName().endsWith(QStringLiteral("_%1.jpg").arg(k)));
        // The encoded file name stays within 255 bytes even for the 300-character title.
        QVERIFY(QFile::encodeName(picture.fileName()).size() <= 255);
        QVERIFY(picture.isFile());
    }
    QCOMPARE(folderEntries(temp).size(), 2);
}

void tst_FichierJaquette::linkInTempIsReplaced()
{
    const QString file = sqlFile(QStringLiteral("l.audiocd"),
                                 shippedSchema() + QStringLiteral("INSERT INTO Jaquette (Ligne1, Ligne10) VALUES "
                                                                  "('Nuits blanches', x'414243');"));
    // A file outside Temp that the link below points to.
    const QString victim = writeFile(platform::ProgramFolder::filePath(QStringLiteral("victim.txt")), "victim");
    QVERIFY(platform::ProgramFolder::makeFolder(QStringLiteral("Temp")));
    const QString link = platform::ProgramFolder::filePath(QStringLiteral("Temp/Nuits blanches_0.jpg"));
    // The link takes the exact name the load gives slot 1's photo.
    QVERIFY(QFile::link(victim, link));
    DialogAnswers answers;
    platform::CommonDialog dlg;
    answers.files.push_back(file);
    Valeurs v;
    bool resultat = false;
    QVERIFY(!charger(dlg, v, resultat).echec());
    QVERIFY(resultat);
    // The linked file is untouched, and a regular file with the blob's bytes stands where the link
    // was.
    QCOMPARE(readJacketFile(victim), QByteArray("victim"));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readJacketFile(link), QByteArray("ABC"));
}

void tst_FichierJaquette::twoRowsGiveSmallestTitle()
{
    const QString file = sqlFile(
        QStringLiteral("two.audiocd"),
        shippedSchema() + QStringLiteral("INSERT INTO Jaquette (Ligne1, ligne2) VALUES ('Zèbre', '2001');"
                                         "INSERT INTO Jaquette (Ligne1, ligne2) VALUES ('Abricot', '1999');"));
    DialogAnswers answers;
    platform::CommonDialog dlg;
    answers.files.push_back(file);
    Valeurs v;
    bool resultat = false;
    QVERIFY(!charger(dlg, v, resultat).echec());
    QVERIFY(resultat);
    // With two rows the load takes the one whose Ligne1 sorts first, and its other columns come
    // from that same row.
    QCOMPARE(v.Ligne1, QStringLiteral("Abricot"));
    QCOMPARE(v.ligne2, QStringLiteral("1999"));
}

void tst_FichierJaquette::templateIsShippedOnce()
{
    DialogAnswers answers;
    platform::CommonDialog dlg;
    Valeurs v;
    v.Ligne1 = QStringLiteral("t");
    QDir().mkpath(jaquettesDe());
    answers.files.push_back(jaquettesDe(QStringLiteral("t")));
    bool resultat = false;
    // A first save puts the template in the program folder.
    QVERIFY(!sauver(dlg, v, resultat).echec());
    const QString shipped = platform::ProgramFolder::filePath(QStringLiteral("Data/Data.Z"));
    // The template written there is a byte copy of the resource.
    QCOMPARE(readJacketFile(shipped), readJacketFile(QStringLiteral(":/shipped/Data/Data.Z")));
    platform::Database db;
    QVERIFY(db.open(shipped, platform::Database::OpenMode::ReadOnly));
    // The shipped table has 19 columns, and the one at index 6 is named ligne7 in lower case.
    QCOMPARE(db.columns(QStringLiteral("Jaquette")).size(), 19);
    QCOMPARE(db.columns(QStringLiteral("Jaquette")).value(6), QStringLiteral("ligne7"));
}

AMBRELO_TEST_CLASS(tst_FichierJaquette)
#include "tst_FichierJaquette.moc"
