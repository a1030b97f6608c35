/*
 * Checks the Settings store through its public calls: values written with save come back from get,
 * names match without regard to case, booleans map to and from text, keys and sections can be
 * removed, and each application name gets its own file. Every test first builds a
 * testsupport::TestEnvironment, and file paths are checked against its configFolder(). Where a
 * value must come from the file rather than from what Settings holds in memory, the test calls
 * Settings::resetCache() before reading.
 */
#include "TestSupport.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using platform::Settings;

class tst_Settings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesComeBackUnchanged_data();
    void valuesComeBackUnchanged();
    void namesIgnoreCase();
    void missingKeyGivesDefault();
    void booleans_data();
    void booleans();
    void writtenAtOnce();
    void applicationsAreSeparate();
    void removeKeyAndSection();
    void handEditedFileIsRead();
};

// Each row is a value holding characters an INI line could misread: '=', a section bracket,
// comment marks, line breaks, backslashes, blanks at the ends, and an empty value.
void tst_Settings::valuesComeBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("Arial");
    QTest::newRow("comma") << QStringLiteral("18,30");
    QTest::newRow("equals") << QStringLiteral("a=b==c");
    QTest::newRow("blanks around") << QStringLiteral("  padded value  ");
    QTest::newRow("non-ascii") << QStringLiteral("Boîtier CD – « déjà » €");
    QTest::newRow("newlines") << QStringLiteral("one\r\ntwo\nthree\r");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Musique\\n\\");
    QTest::newRow("looks like section") << QStringLiteral("[Header]");
    QTest::newRow("looks like comment") << QStringLiteral("; not a comment");
    QTest::newRow("hash") << QStringLiteral("#1");
    QTest::newRow("tab") << QStringLiteral("\tx\t");
    // A null QString compares equal to an empty one, so this row passes only if a stored empty
    // value is returned instead of the "default" given to get.
    QTest::newRow("empty") << QString();
}

void tst_Settings::valuesComeBackUnchanged()
{
    QFETCH(QString, value);
    testsupport::TestEnvironment env;
    // The section and key names themselves hold '=' and blanks, so the names must survive the file
    // as well as the value.
    QVERIFY(Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("Sec tion=1"), QStringLiteral("Key = x"), value));
    // A second key after the tested one shows that a value with line breaks does not swallow or
    // corrupt the line that follows it.
    QVERIFY(Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("Sec tion=1"), QStringLiteral("Other"), QStringLiteral("o")));
    Settings::resetCache(); // read back from the file, not from memory
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Sec tion=1"), QStringLiteral("Key = x"), QStringLiteral("default")), value);
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Sec tion=1"), QStringLiteral("Other")), QStringLiteral("o"));
}

void tst_Settings::namesIgnoreCase()
{
    testsupport::TestEnvironment env;
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("Header"), QStringLiteral("SousLigne"), QStringLiteral("2"));
    // Application, section and key all differ in case from how they were saved, yet the value is
    // found.
    QCOMPARE(Settings::get(QStringLiteral("ambrelo"), QStringLiteral("HEADER"), QStringLiteral("sousligne")), QStringLiteral("2"));
    // Saving under another spelling replaces the existing key instead of adding a second one,
    // which keys() confirms below with a count of 1.
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("header"), QStringLiteral("SOUSLIGNE"), QStringLiteral("3"));
    Settings::resetCache();
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Header"), QStringLiteral("SousLigne")), QStringLiteral("3"));
    QCOMPARE(Settings::keys(QStringLiteral("Ambrelo"), QStringLiteral("HEADER")).size(), 1);
}

void tst_Settings::missingKeyGivesDefault()
{
    testsupport::TestEnvironment env;
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Nope"), QStringLiteral("Key"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // The two-argument free function returns an empty string, not a default, when the key is
    // missing.
    QCOMPARE(platform::GetSetting(QStringLiteral("Nope"), QStringLiteral("Key")), QString());
}

// Text accepted as true is "-1", "1" and "True"; "0" and "False" read as false; anything else
// leaves the given default, which each row sets opposite to the expected result where that
// matters.
void tst_Settings::booleans_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("-1") << QStringLiteral("-1") << false << true;
    QTest::newRow("0") << QStringLiteral("0") << true << false;
    QTest::newRow("1") << QStringLiteral("1") << false << true;
    QTest::newRow("True") << QStringLiteral("True") << false << true;
    QTest::newRow("False") << QStringLiteral("False") << true << false;
    QTest::newRow("garbage keeps default") << QStringLiteral("oui?") << true << true;
}

void tst_Settings::booleans()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    testsupport::TestEnvironment env;
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("B"), stored);
    QCOMPARE(Settings::getBool(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("B"), defaultValue), expected);
    // saveBool writes true as "-1" and false as "0", read back with plain get.
    Settings::saveBool(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("C"), true);
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("C")), QStringLiteral("-1"));
    Settings::saveBool(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("C"), false);
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("C")), QStringLiteral("0"));
}

// No resetCache here: the file must already hold the section header and the key line, written with
// a blank on each side of '=', right after save returns.
void tst_Settings::writtenAtOnce()
{
    testsupport::TestEnvironment env;
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("Windows"), QStringLiteral("Left"), QStringLiteral("1200"));
    QFile file(Settings::filePath(QStringLiteral("Ambrelo")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.contains("[Windows]"));
    QVERIFY(data.contains("Left = 1200"));
    QVERIFY(file.fileName().startsWith(env.configFolder()));
}

void tst_Settings::applicationsAreSeparate()
{
    testsupport::TestEnvironment env;
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("main"));
    Settings::save(QStringLiteral("Lanceva"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("launcher"));
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("main"));
    QCOMPARE(Settings::get(QStringLiteral("Lanceva"), QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("launcher"));
    // Path characters in an application name are replaced, so "../evil" maps to a folder under
    // configFolder() instead of leaving it.
    QVERIFY(Settings::filePath(QStringLiteral("../evil")).startsWith(env.configFolder() + QStringLiteral("/___evil/")));

    // The file follows the folder variables as they change, read after read.
    const QString app = QStringLiteral("Ambrelo");
    // The folder and file names are the application name in lower case.
    QCOMPARE(Settings::filePath(app), env.configFolder() + QStringLiteral("/ambrelo/ambrelo.ini"));
    qputenv("XDG_CONFIG_HOME", "/tmp/ailleurs");
    QCOMPARE(Settings::filePath(app), QStringLiteral("/tmp/ailleurs/ambrelo/ambrelo.ini"));
    // With XDG_CONFIG_HOME unset, the path falls back to HOME followed by "/.config", and a later
    // change of HOME is seen on the next call.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/tmp/maison");
    QCOMPARE(Settings::filePath(app), QStringLiteral("/tmp/maison/.config/ambrelo/ambrelo.ini"));
    qputenv("HOME", "/tmp/autre");
    QCOMPARE(Settings::filePath(app), QStringLiteral("/tmp/autre/.config/ambrelo/ambrelo.ini"));
    QCOMPARE(Settings::filePath(QStringLiteral("Lanceva")), QStringLiteral("/tmp/autre/.config/lanceva/lanceva.ini"));
}

void tst_Settings::removeKeyAndSection()
{
    testsupport::TestEnvironment env;
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    Settings::save(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2"));
    // Section and key match without regard to case here as well, and only key A goes; B in the
    // same section stays.
    Settings::remove(QStringLiteral("Ambrelo"), QStringLiteral("s"), QStringLiteral("a"));
    Settings::resetCache();
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("B")), QStringLiteral("2"));
    // No resetCache before this get: removeSection also drops the section from what is held in
    // memory.
    Settings::removeSection(QStringLiteral("Ambrelo"), QStringLiteral("S"));
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("y")), QStringLiteral("y"));
}

void tst_Settings::handEditedFileIsRead()
{
    testsupport::TestEnvironment env;
    const QString path = Settings::filePath(QStringLiteral("Ambrelo"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds a comment, a key line before any section, a key with leading blanks, a line
    // with no '=' and a value containing '=', all with CRLF endings.
    file.write("; a comment\r\nstray=line\r\n[Traduction]\r\n  Langue=english.lng\r\nbroken line\r\n[Color]\r\nLib=Arial = 12\r\n");
    file.close();
    Settings::resetCache();
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Traduction"), QStringLiteral("Langue")), QStringLiteral("english.lng"));
    // The line splits at its first '=' only, so "Lib=Arial = 12" gives "Arial = 12"; the blanks
    // around "Langue" above are trimmed from the key.
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Color"), QStringLiteral("Lib")), QStringLiteral("Arial = 12"));
}

AMBRELO_TEST_CLASS(tst_Settings)
#include "tst_Settings.moc"
