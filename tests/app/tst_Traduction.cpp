/*
 * Tests the language-file reader, writer and start-up language loading around the global
 * TabTraduction table. Each case gets a fresh test environment and the built-in French texts, then
 * writes a language file or points the "Traduction/Langue" setting at one. It then checks what
 * LireFichierLangue, EcrireFichierLangue, FichierLangueChoisi and InitialiserLangue leave in the
 * table, on disk and in the navigation's group headers. Write failures are forced with
 * ScopedWriteFailure or a fifo, and captured through the write-failure reporter and the log.
 */
#include "../platform/LogCapture.h"
#include "TestSupport.h"
#include "WatchedFifo.h"

#include "app/FrmMain.h"
#include "core/Traduction.h"
#include "widgets/XPexplorerbar.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <memory>

class tst_Traduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }
    void referenceFileByteForByte();
    void writerStopsAtFirstEmptyEntry();
    void referenceFileWrittenOnlyWhenItDiffers();
    void readerRules_data();
    void readerRules();
    void chosenFileName_data();
    void chosenFileName();
    void startupReadsChosenLanguage();
    void badLineStillAppliesTexts();
    void referenceNameThatHoldsNoFile_data();
    void referenceNameThatHoldsNoFile();
    void controlCharactersNotDrawn();
    void placeholderReplacement();

private:
    // Owned per case: cleanup resets it so the folders and settings of one case are gone before
    // the next init makes new ones.
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// Each case starts with the built-in texts loaded, as at start.
void tst_Traduction::init()
{
    // The environment comes first so that settings and the program folder point into it.
    // ChargerTextesFrancais then reloads the table, which earlier cases overwrite (entries 3 and
    // 200 below, or texts read from files).
    m_env = std::make_unique<testsupport::TestEnvironment>();
    ChargerTextesFrancais();
}

void tst_Traduction::referenceFileByteForByte()
{
    const testsupport::TestEnvironment &env = *m_env;
    const QString path = env.programFolder() + QStringLiteral("/french.lng");
    QVERIFY(EcrireFichierLangue(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // The reference file uses CRLF line ends with no empty lines, so a doubled LF or CR would mean
    // a blank or broken line.
    QVERIFY(data.endsWith("\r\n"));
    QVERIFY(!data.contains("\n\n") && !data.contains("\r\r"));
    QList<QByteArray> lines = data.split('\n');
    // Splitting on LF leaves one empty piece after the final CRLF; removing it leaves the 145 text
    // lines, each still ending in CR.
    QCOMPARE(lines.takeLast(), QByteArray()); // after the final line end
    QCOMPARE(lines.size(), 145);
    for (const QByteArray &line : lines)
        QVERIFY2(line.endsWith('\r'), line.constData());
    // Lines hold single windows-1252 bytes, and the line number is the table index plus one,
    // padded to three digits and followed by a tab. The literal is split after a hex escape so
    // that the escape does not swallow the next letter.
    QCOMPARE(lines.first(), QByteArray("001:\tDerni\xE8re modification le\r"));
    QCOMPARE(lines.last(), QByteArray("145:\tTraducteur\r"));
    QCOMPARE(lines.at(52), QByteArray("053:\tL 'impression de : &&data&& est termin\xE9""e !\r"));
    QCOMPARE(lines.at(67), QByteArray("068:\tVoulez-vous quitter &&data&& ?\r"));
    QVERIFY(lines.at(61).startsWith("062:\tLe param\xE9trage des marges (en mm) d\xE9""cale  l'impression"));
    QCOMPARE(lines.at(77), QByteArray("078:\tLe ficher &&data&& exist d\xE9j\xE0\r"));
    QCOMPARE(lines.at(113), QByteArray("114:\tPivoter 90\xB0 \xE0 gauche\r"));
    // Every built-in entry is present and the table keeps its placeholders.
    for (int i : {52, 67, 77, 121, 122, 123, 125, 138})
        QVERIFY2(TabTraduction[size_t(i)].contains(QStringLiteral("&&data&&")), qPrintable(QString::number(i)));
    // The built-in texts fill indices 0 to 144, and indices 145 to 250 stay empty, so the table
    // holds at least 251 entries.
    for (int i = 0; i < 145; ++i)
        QVERIFY(!TabTraduction[size_t(i)].isEmpty());
    for (int i = 145; i < 251; ++i)
        QVERIFY(TabTraduction[size_t(i)].isEmpty());
}

void tst_Traduction::writerStopsAtFirstEmptyEntry()
{
    const testsupport::TestEnvironment &env = *m_env;
    // Clearing index 3 makes the writer stop after three lines, so index 200 is never written
    // although it is not empty.
    TabTraduction[3].clear();
    TabTraduction[200] = QStringLiteral("never written");
    const QString path = env.programFolder() + QStringLiteral("/short.lng");
    QVERIFY(EcrireFichierLangue(path));
    const auto lines = platform::TextFile::readLines(path);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 3);
    // A folder that does not exist makes the writer return false instead of creating it.
    QVERIFY(!EcrireFichierLangue(env.programFolder() + QStringLiteral("/missing/dir/x.lng")));
}

// The reference file is written at every start: one that already holds the
// texts is not written again (a write would fail here), one that differs is.
void tst_Traduction::referenceFileWrittenOnlyWhenItDiffers()
{
    const testsupport::TestEnvironment &env = *m_env;
    const QString path = env.programFolder() + QStringLiteral("/french.lng");
    QVERIFY(EcrireFichierLangue(path));
    const QByteArray written = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // Within this scope a write would fail, so zero failures with a true result show that the
        // matching file was left untouched.
        platform::ScopedWriteFailure disk(0);
        QVERIFY(EcrireFichierLangue(path));
        QCOMPARE(disk.failures(), 0);
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // One extra line makes the file differ from the table, so the next call must write.
        f.write("146:\tajout\r\n");
    }
    {
        platform::ScopedWriteFailure disk(0);
        QVERIFY(!EcrireFichierLangue(path));
        // The forced failure is counted once and makes the writer return false.
        QCOMPARE(disk.failures(), 1);
    }
    QVERIFY(EcrireFichierLangue(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // With writes allowed again the file is rewritten to exactly the first bytes, and the appended
    // line is dropped.
    QCOMPARE(f.readAll(), written);
}

void tst_Traduction::readerRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");

    // The result column holds ResultatLecture as an int; "<built-in>" means the entry must keep
    // the text init loaded.
    const int ok = int(ResultatLecture::Complet), bad = int(ResultatLecture::LigneInvalide);
    const QString keep = QStringLiteral("<built-in>");
    QTest::newRow("tab separator") << QByteArray("001:\tBonjour\r\n") << ok << 0 << "Bonjour";
    QTest::newRow("blank instead of tab") << QByteArray("001: Bonjour\r\n") << ok << 0 << "Bonjour";
    // With neither tab nor blank after the colon, one character is still skipped: "Bonjour"
    // becomes "onjour".
    QTest::newRow("no separator loses a character") << QByteArray("001:Bonjour\r\n") << ok << 0 << "onjour";
    QTest::newRow("only the first colon separates") << QByteArray("001:\tA: B:C\r\n") << ok << 0 << "A: B:C";
    QTest::newRow("blanks trimmed, tabs kept") << QByteArray("001:\t  \tA\t  \r\n") << ok << 0 << "\tA\t";
    // " 0007 " reads as number 7, which lands in index 6.
    QTest::newRow("number with blanks and zeros") << QByteArray(" 0007 :\tSept\r\n") << ok << 6 << "Sept";
    QTest::newRow("empty text keeps the entry") << QByteArray("005:\t\r\n") << ok << 4 << keep;
    QTest::newRow("lone CR ends a line") << QByteArray("001:\tA\r003:\tC\r") << ok << 2 << "C";
    QTest::newRow("entry 1 untouched") << QByteArray("001:\tA\r\n003:\tC\r\n") << ok << 1 << keep;
    QTest::newRow("windows-1252 text") << QByteArray("001:\tPremi\xE8re \x80\r\n") << ok << 0 << QStringLiteral("Première €");
    // A line without a colon, or an empty line, ends reading with Complet, and the line after it
    // is not applied.
    QTest::newRow("line without colon ends reading") << QByteArray("001:\tA\r\nfin\r\n003:\tC\r\n") << ok << 2 << keep;
    QTest::newRow("empty line ends reading") << QByteArray("001:\tA\r\n\r\n003:\tC\r\n") << ok << 2 << keep;
    QTest::newRow("last entry 251") << QByteArray("251:\tZ\r\n") << ok << 250 << "Z";
    // These two rows use the same file: "000" stops with LigneInvalide, the line before it is
    // applied (index 0 "A"), and the line after it is not (index 2 kept).
    QTest::newRow("000 stops") << QByteArray("001:\tA\r\n000:\tX\r\n003:\tC\r\n") << bad << 0 << "A";
    QTest::newRow("000 stops, later lines unread") << QByteArray("001:\tA\r\n000:\tX\r\n003:\tC\r\n") << bad << 2 << keep;
    QTest::newRow("252 stops") << QByteArray("252:\tX\r\n") << bad << 0 << keep;
    QTest::newRow("letters stop") << QByteArray("abc:\tX\r\n") << bad << 0 << keep;
    QTest::newRow("empty number stops") << QByteArray(":\tX\r\n") << bad << 0 << keep;
    // A number too large for any entry stops reading like 252 does, so index 2 keeps its built-in
    // text.
    QTest::newRow("number beyond any entry stops") << QByteArray("001:\tA\r\n9999999999:\tX\r\n003:\tC\r\n") << bad << 2
                                                   << keep;
    // A text keeps no control character, as no text from outside does; its
    // tabs stay, as the format keeps them.
    QTest::newRow("control characters dropped") << QByteArrayLiteral("133:\tGroupe \x01\x02 ctl \x00 nul\r\n") << ok << 132
                                                << "Groupe  ctl  nul";
    // DEL and bytes with no windows-1252 character are dropped like control characters.
    QTest::newRow("DEL and undefined bytes dropped") << QByteArray("001:\tA\x7F" "B\x81" "C\x9D" "D\r\n") << ok << 0 << "ABCD";
    // The result shows control characters are removed before blanks are trimmed, since trimming
    // alone would leave the outer characters and the blanks inside them.
    QTest::newRow("control characters at the ends") << QByteArray("001:\t\x02 Bonjour \x1B\r\n") << ok << 0 << "Bonjour";
    QTest::newRow("tabs stay among control characters") << QByteArray("001:\tA\t\x01" "B\r\n") << ok << 0 << "A\tB";
    // Once its control characters are removed the text is empty, so the entry keeps its built-in
    // text, as for "005:\t".
    QTest::newRow("only control characters keep the entry") << QByteArray("005:\t\x01\x1B\r\n") << ok << 4 << keep;
}

void tst_Traduction::readerRules()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    QFETCH(int, entry);
    QFETCH(QString, text);
    const testsupport::TestEnvironment &env = *m_env;
    const QString path = env.programFolder() + QStringLiteral("/t.lng");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    // Taken before reading, so "<built-in>" rows compare against what init loaded.
    const QString before = TabTraduction[size_t(entry)];
    QCOMPARE(int(LireFichierLangue(path)), result);
    QCOMPARE(TabTraduction[size_t(entry)], text == QLatin1String("<built-in>") ? before : text);
}

void tst_Traduction::chosenFileName_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain name") << "english.lng" << true;
    QTest::newRow("blanks around") << "   english.lng  " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("missing file") << "klingon.lng" << false;
    QTest::newRow("parent folder") << "../english.lng" << false;
    QTest::newRow("absolute path") << "/tmp/english.lng" << false;
    QTest::newRow("sub folder") << "x/english.lng" << false;
}

void tst_Traduction::chosenFileName()
{
    QFETCH(QString, setting);
    QFETCH(bool, found);
    const testsupport::TestEnvironment &env = *m_env;
    QDir(env.programFolder()).mkpath(QStringLiteral("Langues/x"));
    // Copies of english.lng sit in Langues, in the program folder and in Langues/x. Only the
    // Langues copy may be chosen, so relative names that climb up or go down a folder, and
    // absolute paths, yield nothing.
    for (const QString &p : {QStringLiteral("/Langues/english.lng"), QStringLiteral("/english.lng"), QStringLiteral("/Langues/x/english.lng")}) {
        QFile f(env.programFolder() + p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("001:\tLast modified\r\n");
    }
    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), setting);
    // An empty path means no file was found for the setting.
    const QString path = FichierLangueChoisi();
    QCOMPARE(!path.isEmpty(), found);
    if (found)
        QCOMPARE(path, env.programFolder() + QStringLiteral("/Langues/english.lng"));
}

void tst_Traduction::startupReadsChosenLanguage()
{
    const testsupport::TestEnvironment &env = *m_env;
    QDir(env.programFolder()).mkpath(QStringLiteral("Langues"));
    QFile f(env.programFolder() + QStringLiteral("/Langues/english.lng"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only indices 0 and 131 come from the file; every other entry must keep its built-in text.
    f.write("001:\tLast modified on\r\n132:\tJackets\r\n");
    f.close();
    // The blanks around the name are trimmed, as in chosenFileName.
    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral(" english.lng "));

    QVERIFY(InitialiserLangue());
    QCOMPARE(TabTraduction[0], QStringLiteral("Last modified on"));
    QCOMPARE(TabTraduction[131], QStringLiteral("Jackets"));
    QCOMPARE(TabTraduction[132], QStringLiteral("Recherches de jaquette")); // not in the file
    // The reference file always holds the built-in texts.
    const auto french = platform::TextFile::readLines(env.programFolder() + QStringLiteral("/Langues/french.lng"));
    QVERIFY(french);
    // The reference french.lng is written from the built-in texts, not from the chosen english
    // file.
    QCOMPARE(french->first(), QStringLiteral("001:\tDernière modification le"));
    // The navigation's first group shows the text read from the file.
    QCOMPARE(FrmMain::instance().PanelGauche->Header(1), QStringLiteral("  Jackets"));
}

void tst_Traduction::badLineStillAppliesTexts()
{
    const testsupport::TestEnvironment &env = *m_env;
    QDir(env.programFolder()).mkpath(QStringLiteral("Langues"));
    QFile f(env.programFolder() + QStringLiteral("/Langues/broken.lng"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Entry 999 is beyond the table, so reading stops there: "Discs" is applied and "never" is
    // not.
    f.write("132:\tDiscs\r\n999:\tboom\r\n133:\tnever\r\n");
    f.close();
    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("broken.lng"));

    // InitialiserLangue reports the bad line with false, yet the texts read before it stay applied
    // and reach the navigation.
    QVERIFY(!InitialiserLangue());
    QCOMPARE(TabTraduction[131], QStringLiteral("Discs"));
    QCOMPARE(TabTraduction[132], QStringLiteral("Recherches de jaquette"));
    QCOMPARE(FrmMain::instance().PanelGauche->Header(1), QStringLiteral("  Discs"));
}

// The reference file's name holding a fifo, or a link to one: the start
// neither waits on it nor puts a file in its place; the failure is logged
// and told with its cause, and the start goes on with the built-in texts.
void tst_Traduction::referenceNameThatHoldsNoFile_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("fifo") << false;
    QTest::newRow("link to a fifo") << true;
}

void tst_Traduction::referenceNameThatHoldsNoFile()
{
    QFETCH(bool, throughLink);
    const testsupport::TestEnvironment &env = *m_env;
    QVERIFY(QDir(env.programFolder()).mkpath(QStringLiteral("Langues")));
    const QString reference = env.programFolder() + QStringLiteral("/Langues/french.lng");
    // In the link case the fifo lives in the home folder and the reference name is a symbolic link
    // to it.
    const QString fifoPath = throughLink ? env.homeFolder() + QStringLiteral("/tube") : reference;
    testsupport::WatchedFifo fifo(fifoPath);
    QVERIFY(fifo.made());
    if (throughLink)
        QVERIFY(QFile::link(fifoPath, reference));
    QList<platform::WriteResult> told;
    // Captures each reported write failure. It is reset right after the call because told is local
    // and later writes must not reach it.
    platform::setWriteFailureReporter([&told](const platform::WriteResult &r) { told << r; });
    logcapture::LogCapture log;

    QVERIFY(!InitialiserLangue());
    platform::setWriteFailureReporter({});

    QVERIFY2(!fifo.readerWaited(), "the start waited on a fifo");
    QVERIFY(fifo.stillThere());
    QCOMPARE(QFileInfo(reference).isSymLink(), throughLink);
    // Only the reference name is left in Langues: no scratch or replacement file was put beside
    // it.
    QCOMPARE(QDir(env.programFolder() + QStringLiteral("/Langues")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("french.lng")});
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.front().message(), QStringLiteral("Le fichier %1 n'a pas pu être enregistré : "
                                                    "ce n'est pas un fichier ordinaire mais un tube nommé.").arg(reference));
    const QStringList logged = log.warnings("ambrelo.platform");
    QVERIFY2(logged.size() == 1 && logged.front().contains(reference), qPrintable(logged.join(QLatin1Char('\n'))));
    // Reading the chosen language file is skipped, or fails, without touching the table, so index
    // 0 keeps its built-in text.
    QCOMPARE(TabTraduction[0], QStringLiteral("Dernière modification le"));
    // The header shows the built-in text of index 131 after two leading blanks.
    QCOMPARE(FrmMain::instance().PanelGauche->Header(1), QStringLiteral("  ") + TabTraduction[131]);
}

// A language file with control characters in a group's title: the
// navigation draws the title as it draws the same text without them (no box
// for a character that has no picture).
void tst_Traduction::controlCharactersNotDrawn()
{
    const testsupport::TestEnvironment &env = *m_env;
    QDir(env.programFolder()).mkpath(QStringLiteral("Langues"));
    const auto ecrire = [&env](const char *name, const QByteArray &bytes) {
        QFile f(env.programFolder() + QStringLiteral("/Langues/") + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // Both files give entry 133 (index 132, shown as Header(2)): one with control characters and a
    // NUL, the other with the same text with them removed.
    QVERIFY(ecrire("ctl.lng", QByteArrayLiteral("133:\tGroupe \x01\x02 ctl \x00 nul\r\n")));
    QVERIFY(ecrire("net.lng", QByteArrayLiteral("133:\tGroupe  ctl  nul\r\n")));

    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("ctl.lng"));
    QVERIFY(InitialiserLangue());
    widgets::XPexplorerbar *navigation = FrmMain::instance().PanelGauche;
    const QImage lue = testsupport::grabWidget(navigation);
    testsupport::saveOutputImage(lue, QStringLiteral("navigation-language-control-characters"));

    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("net.lng"));
    // Reloads the table from the new setting, so the same navigation is drawn again with the clean
    // text.
    QCOMPARE(ChargerFichierLangue(), ResultatLecture::Complet);
    const QImage attendue = testsupport::grabWidget(navigation);
    testsupport::saveOutputImage(attendue, QStringLiteral("navigation-language-without-control-characters"));
    QCOMPARE(navigation->Header(2), QStringLiteral("  Groupe  ctl  nul"));
    // Both grabs are saved as output images, and they must match pixel for pixel.
    QVERIFY(lue == attendue);
}

void tst_Traduction::placeholderReplacement()
{
    // TexteAvecDonnee fills in &&data&& in a returned copy; the next line shows the table entry
    // keeps its placeholder.
    QCOMPARE(TexteAvecDonnee(67, QStringLiteral("Ambrelo")), QStringLiteral("Voulez-vous quitter Ambrelo ?"));
    QCOMPARE(TabTraduction[67], QStringLiteral("Voulez-vous quitter &&data&& ?"));
    // Texte returns an empty string below 0, at 251 (past the last index), and for index 171,
    // which is empty among the built-in texts.
    QCOMPARE(Texte(-1), QString());
    QCOMPARE(Texte(251), QString());
    QCOMPARE(Texte(171), QString());
}

AMBRELO_TEST_CLASS(tst_Traduction)
#include "tst_Traduction.moc"
