/*
 * Checks the settings text unit from two sides: reading, where each row's bytes must give one
 * value and come back byte for byte, and editing, where a save, a key removal or a section removal
 * must leave every other key as it read. checkEdit judges each edit: it reads the file before and
 * after the SettingsChange is applied, compares the case-folded key maps that allKeys builds, and
 * returns a message that shows both files through visible. untouchedKeysStay runs each case on the
 * pure unit and then through Settings on a file written to disk. editsOfGeneratedFiles feeds
 * checkEdit twenty thousand random files.
 */
#include "TestSupport.h"

#include "platform/Settings.h"
#include "platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <map>

using platform::Settings;
using platform::SettingsChange;
using platform::SettingsText;

// The text of a settings file: how its lines read, and that an edit changes
// the keys it touches and no other, by the pure unit and through the store.
class tst_SettingsText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reading_data();
    void reading();
    void untouchedKeysStay_data();
    void untouchedKeysStay();
    void editsOfGeneratedFiles();
};

namespace settingstexttest {

// The application name under which Settings keeps the file that untouchedKeysStay writes and then
// reads back.
const QString kApp = QStringLiteral("Ambrelo");

// Every key of a file: case-folded section and key -> value.
using Keys = std::map<std::pair<QString, QString>, QString>;

Keys allKeys(const SettingsText &text)
{
    Keys out;
    for (const QString &section : text.sections())
        for (const QString &key : text.keys(section))
            out[{section.toCaseFolded(), key.toCaseFolded()}] = text.value(section, key).value_or(QStringLiteral("<none>"));
    return out;
}

// A RemoveSection change touches every key of its section; any other kind touches only its own
// key. The change's names are folded here, but name is not, so it must already be folded, as
// allKeys gives it.
bool touches(const SettingsChange &change, const std::pair<QString, QString> &name)
{
    return name.first == change.section.toCaseFolded()
           && (change.kind == SettingsChange::RemoveSection || name.second == change.key.toCaseFolded());
}

// Spells bytes out for failure messages: printable ASCII stays, and any other byte becomes \x and
// two lowercase hex digits, so a CR reads \x0d.
QString visible(const QByteArray &bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x20 && b < 0x7F) ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// Empty when the edit kept every key it did not touch and gave the one it
// touched its new value (or took it away); otherwise what went wrong.
QString checkEdit(const QByteArray &before, const SettingsChange &change)
{
    const SettingsText text(before);
    // When edited yields nothing, the bytes before are taken as the result, and the checks below
    // then apply to the unchanged file.
    const QByteArray after = text.edited(change).value_or(before);
    const SettingsText edited(after);
    const Keys was = allKeys(text);
    const Keys is = allKeys(edited);
    const QString where = QStringLiteral(" (file \"%1\" became \"%2\")").arg(visible(before), visible(after));
    // First pass: each key the change does not touch must still exist and read the same value.
    for (const auto &[name, value] : was) {
        if (touches(change, name))
            continue;
        const auto it = is.find(name);
        if (it == is.end())
            return QStringLiteral("[%1] %2 was lost").arg(name.first, name.second) + where;
        if (it->second != value)
            return QStringLiteral("[%1] %2 read \"%3\", now \"%4\"").arg(name.first, name.second, value, it->second) + where;
    }
    // Second pass: no untouched key may appear that was not there before.
    for (const auto &[name, value] : is)
        if (!touches(change, name) && !was.count(name))
            return QStringLiteral("[%1] %2 appeared").arg(name.first, name.second) + where;
    // Last, the touched key itself: after a Save it must read the saved value, and after either
    // removal it must read nothing.
    const std::optional<QString> now = edited.value(change.section, change.key);
    if (change.kind == SettingsChange::Save && now != change.value)
        return QStringLiteral("the key saved reads \"%1\"").arg(now.value_or(QStringLiteral("<none>"))) + where;
    if (change.kind != SettingsChange::Save && now)
        return QStringLiteral("the key removed still reads \"%1\"").arg(*now) + where;
    return QString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Creates the file's folder first so a fresh test environment can take the file. A failed
    // QVERIFY or QCOMPARE here ends only this helper, but the failure is still recorded for the
    // running test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace settingstexttest

void tst_SettingsText::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<none>": no such key

    QTest::newRow("plain") << QByteArray("[A]\nk=1\n") << "A" << "k" << "1";
    QTest::newRow("names ignore case") << QByteArray("[Header]\r\nSousLigne = 2\r\n") << "HEADER" << "sousligne" << "2";
    // Blanks around the key are dropped, and of the blanks after = only one goes: "  v " reads as
    // " v ".
    QTest::newRow("blanks around the key, one after =")
        << QByteArray("[A]\n  k  =  v \n") << "a" << "k" << " v ";
    QTest::newRow("last line without a line end") << QByteArray("[A]\nk=1") << "A" << "k" << "1";
    // CRs right before the line end are not part of the value, while the CR inside a line two rows
    // down is kept.
    QTest::newRow("CRs before the line end") << QByteArray("[A]\nk=1\r\r\n") << "A" << "k" << "1";
    QTest::newRow("last line ending in CR CR") << QByteArray("[A]\nk=1\r\r") << "A" << "k" << "1";
    QTest::newRow("CR inside a line") << QByteArray("[A]\nk=1\r2\n") << "A" << "k" << "1\r2";
    QTest::newRow("escapes") << QByteArray("[A\\]]\n\\ k\\e = \\ v\\n\\\\\n") << "A]" << " k=" << " v\n\\";
    QTest::newRow("byte order mark of the file")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << "1";
    // A byte order mark at the start of the file is skipped, but one escaped at the start of a key
    // stays part of its name.
    QTest::newRow("escaped byte order mark of a key")
        << QByteArray("[A]\n\\\xEF\xBB\xBFk = 1\n") << "A" << QStringLiteral("\uFEFFk") << "1";
    // The same word written in Windows-1252 and in UTF-8 must read alike.
    QTest::newRow("Windows-1252 line") << QByteArray("[A]\nk=R\xE9seau\n") << "A" << "k" << "Réseau";
    QTest::newRow("UTF-8 line") << QByteArray("[A]\nk=R\xC3\xA9seau\n") << "A" << "k" << "Réseau";
    // A section written twice under names that differ only in case is one section, and its key's
    // last line wins: 3, not 1.
    QTest::newRow("the last line of a key counts")
        << QByteArray("[A]\nk=1\n[B]\nk=2\n[a]\nK=3\n") << "A" << "k" << "3";
    QTest::newRow("comments are no keys") << QByteArray("[A]\n;k=1\n# j=2\n") << "A" << "k" << "<none>";
    QTest::newRow("no key before the first section") << QByteArray("k=1\n[A]\n") << "A" << "k" << "<none>";
}

void tst_SettingsText::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const SettingsText text(bytes);
    QCOMPARE(text.value(section, key).value_or(QStringLiteral("<none>")), value);
    // The unit must also give back exactly the bytes it was built from.
    QCOMPARE(text.bytes(), bytes);
}

void tst_SettingsText::untouchedKeysStay_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Kinds travel as int through the data table and are cast back to SettingsChange::Kind by the
    // test.
    const int save = SettingsChange::Save;
    const int remove = SettingsChange::Remove;
    const int removeSection = SettingsChange::RemoveSection;
    // A file as edited by hand: comments with ; and #, blank lines, CRLF ends, Windows-1252
    // letters and blanks around a key.
    const QByteArray handEdited = "; R\xE9glages\r\n\r\n[Header]\r\nAuteur=Andr\xE9\r\n  Dossier = R\xE9seau\r\n"
                                  "\r\n# fin\r\n[Color]\r\nLib=Arial\r\n";

    QTest::newRow("last line ends in CR CR, a key added after it")
        << QByteArray("[A]\nk=1\r\r") << save << "A" << "j" << "2";
    QTest::newRow("last line ends in CR CR, a section added after it")
        << QByteArray("[A]\r\nk=1\r\r") << save << "B" << "j" << "2";
    QTest::newRow("last line ends in one CR") << QByteArray("[A]\r\nk=1\r") << save << "A" << "j" << "2";
    QTest::newRow("key starting with a byte order mark")
        << QByteArray("[S]\nk=1\n") << save << "S" << QStringLiteral("\uFEFFk") << "v";
    QTest::newRow("section and key starting with a byte order mark")
        << QByteArray() << save << QStringLiteral("\uFEFFS") << QStringLiteral("\uFEFFk") << "v";
    QTest::newRow("file starting with a byte order mark")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << save << "A" << "j" << "2";
    QTest::newRow("hand-edited, change a key") << handEdited << save << "header" << "DOSSIER" << "ici";
    QTest::newRow("hand-edited, new section") << handEdited << save << "Neu" << "k" << "v";
    QTest::newRow("hand-edited, remove a key") << handEdited << remove << "Header" << "Auteur" << QString();
    QTest::newRow("hand-edited, remove a section") << handEdited << removeSection << "Header" << QString() << QString();
    // k and K are one key written twice, so saving j must leave it reading 2.
    QTest::newRow("key written twice") << QByteArray("[A]\nk=1\nj=0\nK=2\n") << save << "A" << "j" << "3";
    // [A] and [a] head one section, so the removed B sits between two parts of it; the last line
    // has no line end.
    QTest::newRow("section with two headers")
        << QByteArray("[A]\nk=1\n[B]\nx=1\n[a]\nj=2") << removeSection << "B" << QString() << QString();
    QTest::newRow("CR inside a line") << QByteArray("[A]\nk=1\r2\nj=3") << save << "A" << "i" << "4";
}

void tst_SettingsText::untouchedKeysStay()
{
    using namespace settingstexttest;
    QFETCH(QByteArray, before);
    QFETCH(int, kind);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const SettingsChange change{SettingsChange::Kind(kind), section, key, value};

    // The pure unit.
    const QString wrong = checkEdit(before, change);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Through the store: the file written, read back by a fresh process's view.
    testsupport::TestEnvironment env;
    const QString path = Settings::filePath(kApp);
    writeBytes(path, before);
    // Dropped before the edit so Settings reads the bytes just written, and again after it so the
    // reads below come from disk, as a new process would.
    Settings::resetCache();
    const Keys was = allKeys(SettingsText(before));
    if (kind == SettingsChange::Save)
        QVERIFY(Settings::save(kApp, section, key, value));
    else if (kind == SettingsChange::Remove)
        QVERIFY(Settings::remove(kApp, section, key));
    else
        QVERIFY(Settings::removeSection(kApp, section));
    Settings::resetCache();
    // Every untouched key must read through Settings as the pure unit read it from the file
    // before.
    for (const auto &[name, old] : was)
        if (!touches(change, name))
            QCOMPARE(Settings::get(kApp, name.first, name.second, QStringLiteral("<none>")), old);
    if (kind == SettingsChange::Save)
        QCOMPARE(Settings::get(kApp, section, key, QStringLiteral("<none>")), value);
    else
        QCOMPARE(Settings::get(kApp, section, key, QStringLiteral("<none>")), QStringLiteral("<none>"));
}

// Files put together from the pieces that make lines awkward (line ends of
// every kind, byte order marks, escapes, Windows-1252 and UTF-8 letters,
// comment and section marks), each edited once: every edit keeps the keys it
// does not touch. The seed is fixed, so a failure comes back on every run.
void tst_SettingsText::editsOfGeneratedFiles()
{
    using namespace settingstexttest;
    // "\r\n" and "\n" are listed twice, so line ends are drawn more often than the other pieces.
    const QList<QByteArray> pieces = {"[A]", "[a]", "[B]", "k", "K", "j", "=", "1", " ", "\t", "\r", "\n", "\r\n",
                                      "\r\n", "\n", ";", "#", "\\", "\xEF\xBB\xBF", "\xE9", "\xC3\xA9", "[", "]",
                                      "\\\xEF\xBB\xBF"};
    const QStringList sections = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("\uFEFFA")};
    // Names and values also carry awkward text: a leading byte order mark or blank, a trailing CR,
    // an empty value.
    const QStringList keys = {QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("j"), QStringLiteral("\uFEFFk"),
                              QStringLiteral(" k"), QStringLiteral("x\r")};
    const QStringList values = {QStringLiteral("1"), QString(), QStringLiteral("\r"), QStringLiteral(" v "),
                                QStringLiteral("\uFEFFv")};
    QRandomGenerator random(20240611);
    for (int round = 0; round < 20000; ++round) {
        QByteArray file;
        // One to fifteen pieces, since bounded excludes its upper end.
        const int count = int(random.bounded(1, 16));
        for (int p = 0; p < count; ++p)
            file += pieces.at(random.bounded(pieces.size()));
        // The kind is drawn from 0, 1 and 2.
        const auto kind = SettingsChange::Kind(random.bounded(3));
        const SettingsChange change{kind, sections.at(random.bounded(sections.size())),
                                    keys.at(random.bounded(keys.size())), values.at(random.bounded(values.size()))};
        const QString wrong = checkEdit(file, change);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("round %1, change %2 [%3] %4: ")
                                                 .arg(round).arg(int(kind)).arg(change.section, change.key) + wrong));
    }
}

AMBRELO_TEST_CLASS(tst_SettingsText)
#include "tst_SettingsText.moc"
