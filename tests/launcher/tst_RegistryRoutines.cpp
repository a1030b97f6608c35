/*
 * Exercises RegistryRoutines on top of platform::Settings inside a TestEnvironment. Values of each
 * type are written with SetRegistryValue, read back after Settings::resetCache forces a fresh
 * read, and listed with EnumRegistryValues. Keys are created, checked and deleted, with the result
 * code each case returns. App Paths lookups are answered from PATH unless the store holds an
 * entry. Key-relative calls need the target set first with setHKey, setKeyRoot and setSubkey,
 * while the Enum calls take a root and path directly. describe turns each RegValue alternative
 * into one string, so one comparison checks both type and content.
 */
#include "LauncherFixture.h"

#include "launcher/RegistryRoutines.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lanceva;
using namespace platform::registry;

// Registered so RegValue can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(lanceva::RegValue)

namespace {

const QString kApp = QStringLiteral("Lanceva");
// The trailing backslash lets a program name be appended directly.
const QString kAppPathsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");

// Checks monostate, QString and qint32 in turn and treats anything else as QByteArray; NUL
// characters become "<NUL>" so multi-string separators stay visible in failure output.
QString describe(const RegValue &v)
{
    if (std::holds_alternative<std::monostate>(v))
        return QStringLiteral("Empty");
    if (const auto *t = std::get_if<QString>(&v))
        return QStringLiteral("Text(%1)").arg(QString(*t).replace(QChar(0), QStringLiteral("<NUL>")));
    if (const auto *n = std::get_if<qint32>(&v))
        return QStringLiteral("Int32(%1)").arg(*n);
    return QStringLiteral("Bytes(%1)").arg(QString::fromLatin1(std::get<QByteArray>(v).toHex(' ')));
}

} // namespace

// The registry class over the settings-store stand-in: every value type
// written, read and listed; keys made, deleted and listed; the App Paths
// answer from the file system.
class tst_RegistryRoutines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueTypes_data();
    void valueTypes();
    void valueWrittenByHand();
    void missingKey();
    void emptyKeyNameAndKeyRoot();
    void keysMadeAndDeleted();
    void namesOfAnyLength();
    void remoteRegistry();
    void enumRegistryKeysMatchesExactly();
    void trimNull();
    void environmentExpansion_data();
    void environmentExpansion();
    void appPaths();
};

// read is what GetRegistryValue returns with default "défaut", listed what EnumRegistryValues
// returns for the same value.
void tst_RegistryRoutines::valueTypes_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<RegValue>("written");
    QTest::addColumn<RegValue>("read");   // GetRegistryValue, default "défaut"
    QTest::addColumn<RegValue>("listed"); // EnumRegistryValues

    const RegValue def = QStringLiteral("défaut");
    const QString home = qEnvironmentVariable("HOME");
    QTest::newRow("REG_SZ with accents") << REG_SZ << RegValue(QStringLiteral("Éphémère à Noël, œuvre"))
                                         << RegValue(QStringLiteral("Éphémère à Noël, œuvre"))
                                         << RegValue(QStringLiteral("Éphémère à Noël, œuvre"));
    QTest::newRow("REG_SZ kept whole") << REG_SZ << RegValue(QStringLiteral("abc"))
                                       << RegValue(QStringLiteral("abc")) << RegValue(QStringLiteral("abc"));
    // An empty string reads as the default but is still listed as an empty text.
    QTest::newRow("REG_SZ empty") << REG_SZ << RegValue(QString()) << def << RegValue(QString());
    QTest::newRow("REG_EXPAND_SZ longer when expanded")
        << REG_EXPAND_SZ << RegValue(QStringLiteral("%LANCEVA_TEST_LONG%\\bin"))
        << RegValue(QStringLiteral("un-chemin-bien-plus-long-que-son-nom\\bin"))
        << RegValue(QStringLiteral("un-chemin-bien-plus-long-que-son-nom\\bin"));
    QTest::newRow("REG_EXPAND_SZ unknown stays") << REG_EXPAND_SZ << RegValue(QStringLiteral("%PAS_DE_TELLE_VAR%\\x"))
                                                 << RegValue(QStringLiteral("%PAS_DE_TELLE_VAR%\\x"))
                                                 << RegValue(QStringLiteral("%PAS_DE_TELLE_VAR%\\x"));
    QTest::newRow("REG_BINARY") << REG_BINARY << RegValue(QByteArray("\x0A\xFF\x00", 3))
                                << RegValue(QByteArray("\x0A\xFF\x00", 3)) << RegValue(QStringLiteral("0A FF 00"));
    QTest::newRow("REG_BINARY empty") << REG_BINARY << RegValue(QByteArray()) << RegValue(QByteArray())
                                      << RegValue(QString());
    QTest::newRow("REG_DWORD") << REG_DWORD << RegValue(qint32(-2)) << RegValue(qint32(-2)) << RegValue(qint32(-2));
    // Text written as REG_DWORD is stored as the number it parses to, here 70000.
    QTest::newRow("REG_DWORD from text") << REG_DWORD << RegValue(QStringLiteral("70000"))
                                         << RegValue(qint32(70000)) << RegValue(qint32(70000));
    // A multi-string reads back with its NUL separators but is listed joined with commas.
    QTest::newRow("REG_MULTI_SZ a, b") << REG_MULTI_SZ << RegValue(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                       << RegValue(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                       << RegValue(QStringLiteral("a,b"));
    // A multi-string whose first item is empty reads as the default, though it lists as ",b".
    QTest::newRow("REG_MULTI_SZ empty first") << REG_MULTI_SZ << RegValue(QChar(0) + QStringLiteral("b")) << def
                                              << RegValue(QStringLiteral(",b"));
    // Type 5 stores nothing, so it reads as the default and the listing is empty.
    QTest::newRow("type 5 writes nothing") << quint32(5) << RegValue(qint32(1)) << def << RegValue();
    Q_UNUSED(home);
}

void tst_RegistryRoutines::valueTypes()
{
    QFETCH(quint32, type);
    QFETCH(RegValue, written);
    QFETCH(RegValue, read);
    QFETCH(RegValue, listed);
    testsupport::TestEnvironment env;
    // Set before writing so the REG_EXPAND_SZ rows expand; removed at the end so it does not reach
    // other rows.
    qputenv("LANCEVA_TEST_LONG", "un-chemin-bien-plus-long-que-son-nom");

    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_CURRENT_USER);
    reg.setKeyRoot(QStringLiteral("Software\\Essai"));
    reg.setSubkey(QStringLiteral("Valeurs"));
    // CreateKey reports success as the text "0".
    QCOMPARE(reg.CreateKey(), QStringLiteral("0"));
    QVERIFY(reg.SetRegistryValue(QStringLiteral("Valeur"), written, type));

    // Read back through a fresh store, as the next start would.
    platform::Settings::resetCache();
    const RegValue got = reg.GetRegistryValue(QStringLiteral("Valeur"), QStringLiteral("défaut"));
    QCOMPARE(describe(got), describe(read));

    // The path is given in lower case: key paths match regardless of case.
    const auto all = reg.EnumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("software\\essai\\valeurs"));
    if (type == 5) {
        QCOMPARE(all.count(), 0);
    } else {
        QCOMPARE(all.count(), 1);
        QCOMPARE(all.at(0).Name, QStringLiteral("Valeur"));
        QCOMPARE(describe(all.at(0).Value), describe(listed));
        // Looking up the listed values by name ignores case as well.
        QVERIFY(all.contains(QStringLiteral("VALEUR")));
    }
    qunsetenv("LANCEVA_TEST_LONG");
}

void tst_RegistryRoutines::valueWrittenByHand()
{
    testsupport::TestEnvironment env;
    const QString section = QStringLiteral("HKEY_CURRENT_USER\\Software\\Essai");
    // Sections carry the full root name, names are quoted and "@" is the default value; "hex(0):"
    // and a REG_BINARY with bad hex are both listed as Empty.
    platform::Settings::save(kApp, section, QStringLiteral("\"Ancien\""), QStringLiteral("hex(0):01 02"));
    platform::Settings::save(kApp, section, QStringLiteral("\"Abîmé\""), QStringLiteral("REG_BINARY:zz"));
    platform::Settings::save(kApp, section, QStringLiteral("@"), QStringLiteral("REG_SZ:défaut"));

    RegistryRoutines reg(kApp);
    const auto all = reg.EnumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("Software\\Essai"));
    QCOMPARE(all.count(), 3);
    QCOMPARE(all.at(0).Name, QStringLiteral("Ancien"));
    QCOMPARE(describe(all.at(0).Value), QStringLiteral("Empty"));
    QCOMPARE(describe(all.at(1).Value), QStringLiteral("Empty"));
    // Listing keeps the order of writing and shows the default value with an empty name.
    QCOMPARE(all.at(2).Name, QString()); // the default value
    QCOMPARE(describe(all.at(2).Value), QStringLiteral("Text(défaut)"));

    reg.setHKey(HKEY_CURRENT_USER);
    reg.setKeyRoot(QStringLiteral("Software"));
    reg.setSubkey(QStringLiteral("Essai"));
    // An Empty value gives way to the caller's default, here 7.
    QCOMPARE(describe(reg.GetRegistryValue(QStringLiteral("Ancien"), qint32(7))), QStringLiteral("Int32(7)"));
    // An empty name reads the "@" default value.
    QCOMPARE(describe(reg.GetRegistryValue(QString())), QStringLiteral("Text(défaut)"));
}

void tst_RegistryRoutines::missingKey()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_LOCAL_MACHINE);
    reg.setKeyRoot(QStringLiteral("Software\\Absent"));
    reg.setSubkey(QStringLiteral("Rien"));
    // With nothing stored, reads return the caller's default or Empty, writes fail, deletes report
    // kFileNotFound and no settings file is created.
    QVERIFY(!reg.KeyExists());
    QCOMPARE(reg.EnumRegistryValues(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Absent")).count(), 0);
    QCOMPARE(describe(reg.GetRegistryValue(QStringLiteral("x"), qint32(3))), QStringLiteral("Int32(3)"));
    QCOMPARE(describe(reg.GetRegistryValue(QStringLiteral("x"))), QStringLiteral("Empty"));
    QVERIFY(!reg.SetRegistryValue(QStringLiteral("x"), QStringLiteral("y"), REG_SZ));
    QCOMPARE(reg.DeleteValue(QStringLiteral("x")), kFileNotFound);
    QCOMPARE(reg.DeleteKey(QStringLiteral("Rien")), kFileNotFound);
    QVERIFY(!QFile::exists(platform::Settings::filePath(kApp))); // nothing written
}

void tst_RegistryRoutines::emptyKeyNameAndKeyRoot()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_CURRENT_USER);
    reg.setSubkey(QStringLiteral("Seul"));
    // With no key root the path is just a backslash and the subkey.
    QCOMPARE(reg.instancePath(), QStringLiteral("\\Seul"));
    QCOMPARE(reg.CreateKey(), QStringLiteral("0"));
    QVERIFY(reg.KeyExists());
    QVERIFY(reg.SetRegistryValue(QStringLiteral("v"), QStringLiteral("1"), REG_SZ));
    QCOMPARE(reg.EnumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("Seul")).count(), 1);

    // An empty KeyName lists the root itself.
    reg.setSubkey(QString());
    QVERIFY(reg.KeyExists());
    QVERIFY(reg.SetRegistryValue(QStringLiteral("racine"), qint32(1), REG_DWORD));
    const auto root = reg.EnumRegistryValues(HKEY_CURRENT_USER, QString());
    QCOMPARE(root.count(), 1);
    QCOMPARE(root.at(0).Name, QStringLiteral("racine"));

    // A handle that is no root.
    reg.setHKey(0x1234);
    QVERIFY(!reg.KeyExists());
    QCOMPARE(reg.CreateKey(QStringLiteral("x")), QString());
    QCOMPARE(reg.DeleteKey(QStringLiteral("x")), kInvalidHandle);
    QCOMPARE(reg.DeleteValue(QStringLiteral("x")), kInvalidHandle);
    QCOMPARE(reg.EnumRegistryValues(0x1234, QStringLiteral("x")).count(), 0);
}

void tst_RegistryRoutines::keysMadeAndDeleted()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_CURRENT_USER);
    reg.setKeyRoot(QStringLiteral("Software\\Lanceva"));
    QCOMPARE(reg.CreateKey(QStringLiteral("Vide")), QStringLiteral("0"));
    // Key names ignore case, so the second create finds the same key and still returns "0".
    QCOMPARE(reg.CreateKey(QStringLiteral("vide")), QStringLiteral("0")); // twice: still "0"
    QCOMPARE(reg.CreateKey(QStringLiteral("Parent\\Enfant")), QStringLiteral("0"));

    // An empty key outlives a fresh read of the store.
    platform::Settings::resetCache();
    reg.setSubkey(QStringLiteral("Vide"));
    QVERIFY(reg.KeyExists());
    QCOMPARE(reg.EnumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("Software\\Lanceva\\Vide")).count(), 0);
    reg.setSubkey(QStringLiteral("Parent"));
    // A key with no values of its own still exists through its subkey.
    QVERIFY(reg.KeyExists()); // through its subkey

    // The last value deleted: the key stays.
    reg.setSubkey(QStringLiteral("Vide"));
    QVERIFY(reg.SetRegistryValue(QStringLiteral("n"), QStringLiteral("1"), REG_SZ));
    // Deleting a value ignores case; deleting it a second time reports kFileNotFound, and the
    // emptied key remains.
    QCOMPARE(reg.DeleteValue(QStringLiteral("N")), kSuccess);
    QCOMPARE(reg.DeleteValue(QStringLiteral("n")), kFileNotFound);
    QVERIFY(reg.KeyExists());

    // A key with a subkey cannot be deleted until the subkey is gone.
    QCOMPARE(reg.DeleteKey(QStringLiteral("Parent")), kAccessDenied); // it has a subkey
    QCOMPARE(reg.DeleteKey(QStringLiteral("Parent\\Enfant")), kSuccess);
    QCOMPARE(reg.DeleteKey(QStringLiteral("Parent\\Enfant")), kFileNotFound);
    QCOMPARE(reg.DeleteKey(QStringLiteral("Vide")), kSuccess);
    QVERIFY(!reg.KeyExists());
}

void tst_RegistryRoutines::namesOfAnyLength()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_CURRENT_USER);
    reg.setKeyRoot(QStringLiteral("Software"));
    reg.setSubkey(QStringLiteral("Longs"));
    QVERIFY(!reg.CreateKey().isEmpty());
    // A 300-character name and a 5000-character value round-trip, and the value written after them
    // stays second.
    const QString longName = QString(300, QLatin1Char('n'));
    const QString bigText = QString(5000, QChar(0x00E9));
    QVERIFY(reg.SetRegistryValue(longName, bigText, REG_SZ));
    QVERIFY(reg.SetRegistryValue(QStringLiteral("après"), QStringLiteral("x"), REG_SZ));
    const auto all = reg.EnumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("Software\\Longs"));
    QCOMPARE(all.count(), 2);
    QCOMPARE(all.at(0).Name, longName);
    QCOMPARE(std::get<QString>(all.at(0).Value), bigText);
    QCOMPARE(all.at(1).Name, QStringLiteral("après"));
}

void tst_RegistryRoutines::remoteRegistry()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    // Remote calls are not supported: a read returns the text "Error!" and a write fails.
    QCOMPARE(describe(reg.ReadRemoteRegistryValue(QStringLiteral("\\\\poste"), HKEY_LOCAL_MACHINE,
                                                  QStringLiteral("x"), QStringLiteral("Software"))),
             QStringLiteral("Text(Error!)"));
    QVERIFY(!reg.WriteRemoteRegistryValue(QStringLiteral("\\\\poste"), HKEY_LOCAL_MACHINE, QStringLiteral("x"),
                                          QStringLiteral("y"), REG_SZ));
}

void tst_RegistryRoutines::enumRegistryKeysMatchesExactly()
{
    testsupport::TestEnvironment env;
    RegistryRoutines reg(kApp);
    reg.setHKey(HKEY_CURRENT_USER);
    reg.setKeyRoot(QStringLiteral("Software"));
    reg.CreateKey(QStringLiteral("Ambrelo"));
    reg.CreateKey(QStringLiteral("Autre\\Sous"));
    // Child names match exactly and case-sensitively, only direct children count, and an absent
    // parent lists nothing.
    QCOMPARE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("Ambrelo")).count(), 1);
    QCOMPARE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("ambrelo")).count(), 0);
    QCOMPARE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("Sous")).count(), 0);
    QCOMPARE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("Absent"), QStringLiteral("Ambrelo")).count(), 0);
}

void tst_RegistryRoutines::trimNull()
{
    QString cut = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // TrimNull cuts at the first NUL and also shortens its argument in place.
    QCOMPARE(RegistryRoutines::TrimNull(cut), QStringLiteral("ab"));
    QCOMPARE(cut, QStringLiteral("ab"));
    QString plain = QStringLiteral("sans");
    QCOMPARE(RegistryRoutines::TrimNull(plain), QStringLiteral("sans"));
}

void tst_RegistryRoutines::environmentExpansion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    // Variable names ignore case; unknown names, a lone percent sign and "%%" are left as they
    // are.
    QTest::newRow("known") << "%LV_A%\\x" << "alpha\\x";
    QTest::newRow("two") << "%LV_A%%LV_B%" << "alphabeta";
    QTest::newRow("case differs") << "%lv_a%" << "alpha";
    QTest::newRow("unknown stays") << "%LV_NONE%" << "%LV_NONE%";
    // Traced: "%LV_NONE%" is unknown, so "%LV_NONE" is kept and its closing percent starts
    // "%LV_A%", which expands, giving "%LV_NONEalpha".
    QTest::newRow("unknown then known") << "%LV_NONE%LV_A%" << "%LV_NONEalpha";
    QTest::newRow("lone percent") << "100%" << "100%";
    QTest::newRow("empty name") << "%%" << "%%";
}

void tst_RegistryRoutines::environmentExpansion()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    qputenv("LV_A", "alpha");
    qputenv("LV_B", "beta");
    QCOMPARE(expandEnvironment(text), expanded);
    qunsetenv("LV_A");
    qunsetenv("LV_B");
}

void tst_RegistryRoutines::appPaths()
{
    testsupport::TestEnvironment env;
    QTemporaryDir bin;
    const QString script = writeScript(bin.path() + QStringLiteral("/lv-essai-prog"), "exit 0");
    QVERIFY(!script.isEmpty());
    // PathGuard puts the temporary folder where the PATH lookups below find the script.
    PathGuard path(bin.path());
    RegistryRoutines reg(kApp);

    // Found on PATH, with and without ".exe".
    for (const QString &name : {QStringLiteral("lv-essai-prog.exe"), QStringLiteral("lv-essai-prog")}) {
        const auto found = reg.EnumRegistryValues(HKEY_LOCAL_MACHINE, kAppPathsKey + name);
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.at(0).Name, QString());
        QCOMPARE(std::get<QString>(found.at(0).Value), script);
    }
    // Not a plain file name, or not there at all: the key is missing.
    QCOMPARE(reg.EnumRegistryValues(HKEY_LOCAL_MACHINE, kAppPathsKey + QStringLiteral("lv-absent.exe")).count(), 0);
    // "..", a missing program and a lookup under HKEY_CURRENT_USER all count as a missing key.
    QCOMPARE(reg.EnumRegistryValues(HKEY_LOCAL_MACHINE, kAppPathsKey + QStringLiteral("..")).count(), 0);
    QCOMPARE(reg.EnumRegistryValues(HKEY_CURRENT_USER, kAppPathsKey + QStringLiteral("lv-essai-prog")).count(), 0);

    // An entry of the store wins.
    reg.setHKey(HKEY_LOCAL_MACHINE);
    reg.setKeyRoot(kAppPathsKey);
    reg.setSubkey(QStringLiteral("lv-essai-prog.exe"));
    QCOMPARE(reg.CreateKey(), QStringLiteral("0"));
    QVERIFY(reg.SetRegistryValue(QString(), QStringLiteral("/opt/ailleurs/prog"), REG_SZ));
    const auto stored = reg.EnumRegistryValues(HKEY_LOCAL_MACHINE, kAppPathsKey + QStringLiteral("LV-ESSAI-PROG.EXE"));
    QCOMPARE(stored.count(), 1);
    QCOMPARE(std::get<QString>(stored.at(0).Value), QStringLiteral("/opt/ailleurs/prog"));
}

AMBRELO_TEST_CLASS(tst_RegistryRoutines)
#include "tst_RegistryRoutines.moc"
