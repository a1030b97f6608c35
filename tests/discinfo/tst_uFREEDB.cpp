/*
 * Exercises the uFREEDB client against simulated drives and hand-built entries: the write rules of
 * its server and e-mail properties, which settings all instances share and how they persist
 * through a property bag, how each reader interface reads a disc's table of contents and CD-Text
 * and which drive commands it sends, how an open failure is kept, the per-track accessors and the
 * string conversions. Client subclasses uFREEDB to plant an entry, a lookup result or a category
 * without any network lookup. After each test, cleanup sets the reader interface back to 0 through
 * a throwaway instance, because sharedProperties shows that a value set on one instance is seen by
 * every other.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/uFREEDB.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

using namespace discinfo;
using namespace testsupport;

namespace {

// Gives the tests the entry state a lookup would leave.
class Client : public uFREEDB {
public:
    // Clears the previous entry and sets the lookup result to 2 before parseEntry reads the reply.
    // The track times are put in after parsing, so the accessors see both the parsed text and
    // these times.
    void setEntry(const QString &reply, const QList<qint32> &times)
    {
        clearEntry();
        m_entry.LookupResult = 2;
        parseEntry(reply);
        m_trackTimes = times;
    }
    // Plants the table of contents and the lookup result that ReviseMediaEntry compares its
    // argument against.
    void setLookup(const QString &toc, qint32 result)
    {
        m_mediaToc = toc;
        m_entry.LookupResult = result;
    }
    void setCategory(const QString &category) { m_albumCategory = category; }
};

// Thirteen frame offsets for a twelve-track disc, with the last one closing track 12. At 75 frames
// per second the first track lasts (18012 - 150) / 75 = 238 s.
const QList<int> kTwelve{150, 18012, 33690, 51337, 66990, 85021, 99801, 117450, 133312, 150001, 167777, 181234, 199999};

// Builds the expected GetMediaTOC string: the offsets in decimal, separated by single spaces. For
// example, {150, 18012} gives "150 18012", and an empty list gives an empty string.
QString joinNumbers(const QList<int> &offsets)
{
    QStringList parts;
    for (int o : offsets)
        parts << QString::number(o);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_uFREEDB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The reader interface is shared by all instances, so setting it through a fresh one resets it
    // and stops a test's choice from leaking into the next test.
    void cleanup() { uFREEDB().setCDDBInterface(0); }

    void serverRule_data();
    void serverRule();
    void emailRule_data();
    void emailRule();
    void changeFlag();
    void sharedProperties();
    void persistence();
    void emptyBagGivesReadDefaults();
    void mediaToc_data();
    void mediaToc();
    void automaticModeFallsThrough();
    void cdTextChangesOnlyOnSuccess();
    void openFailureIsKept_data();
    void openFailureIsKept();
    void drivesAndMediaInfo();
    void accessors_data();
    void accessors();
    void genreFallsBackToCategory();
    void reviseMediaEntry();
    void conversions();
};

void tst_uFREEDB::serverRule_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("kept");
    QTest::newRow("with a dot") << "cddb.example.org" << "cddb.example.org";
    // A host without a dot is not kept, so the fresh client's server stays kDefaultServer.
    QTest::newRow("without a dot") << "localhost" << uFREEDB::kDefaultServer;
    QTest::newRow("empty") << "" << uFREEDB::kDefaultServer;
}

void tst_uFREEDB::serverRule()
{
    QFETCH(QString, host);
    QFETCH(QString, kept);
    uFREEDB client;
    client.setCDDBServer(host);
    QCOMPARE(client.CDDBServer(), kept);
}

void tst_uFREEDB::emailRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "a@b.c" << "a@b.c";
    QTest::newRow("blanks around, stored trimmed") << "  a@b.c  " << "a@b.c";
    QTest::newRow("no @") << "ab.c" << "old@x.y";
    QTest::newRow("dot right after @") << "a@.b" << "old@x.y";
    QTest::newRow("no dot after @") << "a@bc" << "old@x.y";
    // The tested rule asks only for an @ and a later dot that does not come right after it, so
    // other characters such as a comma pass.
    QTest::newRow("comma after @") << "a@,b.c" << "a@,b.c";
}

void tst_uFREEDB::emailRule()
{
    QFETCH(QString, address);
    QFETCH(QString, kept);
    uFREEDB client;
    client.setEmailAddress(QStringLiteral("old@x.y"));
    client.setEmailAddress(address);
    QCOMPARE(client.EmailAddress(), kept);
}

void tst_uFREEDB::changeFlag()
{
    uFREEDB client;
    // A rejected server or e-mail value and the first-match option leave the flag down. A file
    // path or a mode change raises it. clearPropertiesChanged lowers the flag before the mode
    // change, so the mode check is not met by the earlier file path.
    QVERIFY(!client.propertiesChanged());
    client.setCDDBServer(QStringLiteral("nodot"));
    client.setEmailAddress(QStringLiteral("bad"));
    QVERIFY(!client.propertiesChanged());
    client.setUseFirstMatch(false); // not persisted
    QVERIFY(!client.propertiesChanged());
    client.setCDDBFilePath(QStringLiteral("/tmp/cddb"));
    QVERIFY(client.propertiesChanged());
    client.clearPropertiesChanged();
    client.setCDDBMode(1);
    QVERIFY(client.propertiesChanged());
}

void tst_uFREEDB::sharedProperties()
{
    // The interface and the language set through first are read back through second, but the mode
    // is per instance: second still has 0 after first sets 1.
    uFREEDB first, second;
    first.setCDDBInterface(3);
    first.setCDDBLanguage(2);
    first.setCDDBMode(1);
    QCOMPARE(second.CDDBInterface(), 3);
    QCOMPARE(second.CDDBLanguage(), 2);
    QCOMPARE(second.CDDBMode(), 0);
    // GetMediaInfo trims the blanks and drops the trailing backslash before it stores the drive.
    // MediaDrive is static and is read without an instance.
    first.GetMediaInfo(QStringLiteral("  e:\\ "));
    QCOMPARE(uFREEDB::MediaDrive(), QStringLiteral("e:"));
    // The language set through first decides the text second gives for an unknown code.
    QCOMPARE(second.ErrDesc(-123456), QStringLiteral("Erreur Inconnue"));
    // The language is shared, and cleanup resets only the interface, so it is put back to 0 here.
    first.setCDDBLanguage(0);
}

void tst_uFREEDB::persistence()
{
    uFREEDB client;
    // The bag then records a known interface value, whatever an earlier test left in the shared
    // setting.
    client.setCDDBInterface(0);
    platform::PropertyBag bag;
    client.WriteProperties(bag);
    // Interface and mode are always stored, as numbers; the rest only when
    // they differ from their defaults.
    QCOMPARE(bag.values().value(QStringLiteral("CDDBIfc")), QVariant(0));
    QCOMPARE(bag.values().value(QStringLiteral("CDDBMode")), QVariant(0));
    QVERIFY(!bag.contains(QStringLiteral("CDDBServer")));
    QVERIFY(!bag.contains(QStringLiteral("UserEmail")));

    client.setCDDBInterface(2);
    client.setCDDBMode(1);
    client.setCDDBServer(QStringLiteral("cddb.example.org"));
    client.setEmailAddress(QStringLiteral("moi@example.org"));
    client.setCDDBFilePath(QStringLiteral("/srv/cddb"));
    platform::PropertyBag saved;
    client.WriteProperties(saved);
    // The round trip through toText and fromText checks that the values survive the text form, not
    // only the in-memory bag.
    const platform::PropertyBag reloaded = platform::PropertyBag::fromText(saved.toText());

    // Resetting the shared interface before the read proves that other's 2 comes from the bag and
    // not from the value first left behind.
    client.setCDDBInterface(0);
    uFREEDB other;
    other.ReadProperties(reloaded);
    QCOMPARE(other.CDDBInterface(), 2);
    QCOMPARE(other.CDDBMode(), 1);
    QCOMPARE(other.CDDBServer(), QStringLiteral("cddb.example.org"));
    QCOMPARE(other.EmailAddress(), QStringLiteral("moi@example.org"));
    QCOMPARE(other.CDDBFilePath(), QStringLiteral("/srv/cddb"));

    // Values read back are taken as they are, without the write rules.
    platform::PropertyBag edited;
    edited.WriteProperty(QStringLiteral("CDDBServer"), QStringLiteral("nodot"));
    edited.WriteProperty(QStringLiteral("UserEmail"), QStringLiteral("  pas une adresse "));
    other.ReadProperties(edited);
    QCOMPARE(other.CDDBServer(), QStringLiteral("nodot"));
    QCOMPARE(other.EmailAddress(), QStringLiteral("  pas une adresse "));
}

void tst_uFREEDB::emptyBagGivesReadDefaults()
{
    uFREEDB client;
    client.setCDDBInterface(3);
    client.setCDDBServer(QStringLiteral("cddb.example.org"));
    // An empty bag does not keep the current values: every property falls back to its read
    // default, so the interface is 0 even though 3 was set.
    client.ReadProperties(platform::PropertyBag());
    QCOMPARE(client.CDDBInterface(), 0);
    QCOMPARE(client.CDDBMode(), 0);
    QCOMPARE(client.CDDBServer(), uFREEDB::kDefaultServer);
    QCOMPARE(client.EmailAddress(), QString());
    QCOMPARE(client.CDDBFilePath(), QString());
    // The read leaves AppName and AppVersion alone: they match a fresh instance, and the version
    // has three dot-separated parts.
    QCOMPARE(client.AppName(), uFREEDB().AppName());
    QCOMPARE(client.AppVersion(), uFREEDB().AppVersion());
    QCOMPARE(client.AppVersion().count(QLatin1Char('.')), 2);
}

void tst_uFREEDB::mediaToc_data()
{
    QTest::addColumn<int>("readerInterface");
    QTest::addColumn<QString>("toc");
    QTest::addColumn<bool>("cdText");
    QTest::addColumn<QStringList>("commands"); // what the drive received, in order, open/close left out

    const QString twelve = joinNumbers(kTwelve);
    // Interfaces 0 and 1 send these two pass-through commands on the drive's own node.
    const QStringList passThrough{"SCSI 43 format 0 allocation 804", "SCSI 43 format 5 allocation 4612"};
    QTest::newRow("0 automatic") << 0 << twelve << true << passThrough;
    QTest::newRow("1 pass-through") << 1 << twelve << true << passThrough;
    // Interface 2 first tries the header read on /dev/sr0 and then sends both SCSI commands to
    // /dev/sg0, the node the SCSI device list names.
    QTest::newRow("2 device search") << 2 << twelve << true
                                     << QStringList{"/dev/sr0 CDROMREADTOCHDR", "/dev/sg0 SCSI 43 format 0 allocation 804",
                                                    "/dev/sg0 SCSI 43 format 5 allocation 4612"};
    // Interface 3 sends only the header read and gives no CD-Text.
    QTest::newRow("3 player positions") << 3 << twelve << false << QStringList{"CDROMREADTOCHDR"};
    // Interfaces above 3 and negative ones send no command and give an empty table.
    QTest::newRow("4 none") << 4 << "" << false << QStringList{};
    QTest::newRow("-1 none") << -1 << "" << false << QStringList{};
}

void tst_uFREEDB::mediaToc()
{
    QFETCH(int, readerInterface);
    QFETCH(QString, toc);
    QFETCH(bool, cdText);
    QFETCH(QStringList, commands);

    // The same disc sits behind /dev/sr0 and behind /dev/sg0, and the device list names /dev/sg0,
    // so the device search of interface 2 finds the disc.
    TestEnvironment env;
    SimulatedDrives drives;
    DiscFixture disc = audioDisc(kTwelve);
    QStringList titles{QStringLiteral("Album")};
    for (int k = 1; k <= 12; ++k)
        titles << QStringLiteral("Piste %1").arg(k);
    disc.cdTextPacks = buildCdTextPacks({{0x80, titles}, {0x81, {QStringLiteral("Groupe")}}});
    drives.add(QStringLiteral("/dev/sr0"), disc);
    drives.add(QStringLiteral("/dev/sg0"), disc);
    drives.setScsiDevices(QVector<platform::optical::ScsiDeviceEntry>{{1, 0, 0, 0, 5, QStringLiteral("/dev/sg0")}});

    uFREEDB client;
    client.setCDDBInterface(readerInterface);
    QCOMPARE(client.GetMediaTOC(QStringLiteral("D:")), toc);
    // GetCdText joins its fields with '|' and ends each one with '|': the 0x81 text, the first
    // 0x80 title, three empty fields, then each track title, for example "Groupe|Album||||Piste
    // 1|...|Piste 12|".
    const QString expectedText = QStringLiteral("Groupe|Album||||") + titles.mid(1).join(QLatin1Char('|')) + QLatin1Char('|');
    QCOMPARE(client.GetCdText(), cdText ? expectedText : QString());
    // The drive is recorded as given even for the interfaces that read nothing.
    QCOMPARE(uFREEDB::MediaDrive(), QStringLiteral("D:"));

    // The commands, without opens and closes and the reference's track reads.
    QStringList seen;
    for (const QString &entry : drives.log()) {
        if (entry.endsWith(QLatin1String(" open")) || entry.endsWith(QLatin1String(" close"))
            || entry.contains(QLatin1String("CDROMREADTOCENTRY")))
            continue;
        seen << entry;
    }
    // Only interface 2 uses two nodes. The other rows are compared without the /dev/sr0 prefix,
    // while interface 2 keeps it to show which node each command went to.
    if (readerInterface != 2)
        for (QString &entry : seen)
            entry.remove(QStringLiteral("/dev/sr0 "));
    QCOMPARE(seen, commands);
}

void tst_uFREEDB::automaticModeFallsThrough()
{
    TestEnvironment env;
    SimulatedDrives drives;
    DiscFixture disc = audioDisc(kTwelve);
    // "Album 12345" fills the first pack, so track 1's title starts a pack.
    disc.cdTextPacks = buildCdTextPacks({{0x80, {QStringLiteral("Album 12345"), QStringLiteral("Un")}}});
    // The pass-through command is refused on the drive's node; the device
    // search reaches the same drive through its generic node.
    drives.add(QStringLiteral("/dev/sr0"), disc).refusePassThrough = true;
    drives.add(QStringLiteral("/dev/sg0"), disc);
    drives.setScsiDevices(QVector<platform::optical::ScsiDeviceEntry>{{0, 0, 0, 0, 5, QStringLiteral("/dev/sg0")}});

    uFREEDB client;
    // In automatic mode the pass-through is tried first. When /dev/sr0 refuses it, the same steps
    // as interface 2 follow, and /dev/sg0 answers both SCSI commands with the table and the
    // CD-Text.
    client.setCDDBInterface(0);
    QCOMPARE(client.GetMediaTOC(QStringLiteral("D:")), joinNumbers(kTwelve));
    // The expected text has an empty first field and "Un" as track 1, which shows that a track
    // title starting a new pack is still read.
    QCOMPARE(client.GetCdText(), QStringLiteral("|Album 12345||||Un|"));
    const QStringList log = drives.log().filter(QRegularExpression(QStringLiteral("SCSI|CDROMREADTOCHDR")));
    QCOMPARE(log, (QStringList{"/dev/sr0 SCSI 43 format 0 allocation 804", "/dev/sr0 CDROMREADTOCHDR",
                               "/dev/sg0 SCSI 43 format 0 allocation 804", "/dev/sg0 SCSI 43 format 5 allocation 4612"}));

    // No SCSI device either: the player positions answer last, without CD-Text.
    drives.setScsiDevices(QVector<platform::optical::ScsiDeviceEntry>{});
    drives.clearLogs();
    QCOMPARE(client.GetMediaTOC(QStringLiteral("D:")), joinNumbers(kTwelve));
    QCOMPARE(client.GetCdText(), QString());
    // Only the refused pass-through on /dev/sr0 remains. The header read then gives the table, as
    // with interface 3, but no CD-Text.
    QCOMPARE(drives.log().filter(QStringLiteral("SCSI")).size(), 1);
}

void tst_uFREEDB::cdTextChangesOnlyOnSuccess()
{
    TestEnvironment env;
    SimulatedDrives drives;
    DiscFixture disc = audioDisc(kTwelve);
    disc.cdTextPacks = buildCdTextPacks({{0x80, {QStringLiteral("Album"), QStringLiteral("Un")}}});
    SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"), disc);
    uFREEDB client;
    client.setCDDBInterface(1);
    QVERIFY(!client.GetMediaTOC(QStringLiteral("D:")).isEmpty());
    const QString text = client.GetCdText();
    QVERIFY(!text.isEmpty());
    // After the disc is removed, the table comes back empty while GetCdText keeps the text of the
    // last successful read.
    drive.disc.reset();
    QCOMPARE(client.GetMediaTOC(QStringLiteral("D:")), QString());
    QCOMPARE(client.GetCdText(), text);
}

void tst_uFREEDB::openFailureIsKept_data()
{
    QTest::addColumn<int>("readerInterface");
    QTest::addColumn<bool>("failOpen");
    QTest::addColumn<bool>("disc");
    QTest::addColumn<int>("error"); // what mediaOpenError() gives
    // Each of interfaces 0 to 3 is checked with a refused open, which must leave EACCES. The two
    // rows where the open succeeds leave 0, with or without a disc.
    for (int reader = 0; reader <= 3; ++reader)
        QTest::addRow("interface %d, access refused", reader) << reader << true << true << int(EACCES);
    QTest::newRow("opened, no disc") << 0 << false << false << 0;
    QTest::newRow("opened, disc read") << 0 << false << true << 0;
}

void tst_uFREEDB::openFailureIsKept()
{
    // A reading that gives nothing keeps why the drive's device would not
    // open, so the dialog can tell that apart from an empty drive.
    QFETCH(int, readerInterface);
    QFETCH(bool, failOpen);
    QFETCH(bool, disc);
    QFETCH(int, error);
    TestEnvironment env;
    SimulatedDrives drives;
    SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"));
    if (disc)
        drive.disc = audioDisc(kTwelve);
    drive.failOpen = failOpen;
    uFREEDB client;
    client.setCDDBInterface(readerInterface);
    // The table is empty when there is no disc or the open fails. mediaDevice names /dev/sr0 in
    // every row, even when the open was refused.
    QCOMPARE(client.GetMediaTOC(QStringLiteral("D:")).isEmpty(), !disc || failOpen);
    QCOMPARE(client.mediaOpenError(), error);
    QCOMPARE(client.mediaDevice(), QStringLiteral("/dev/sr0"));
    // The next reading starts afresh.
    drive.failOpen = false;
    client.GetMediaTOC(QStringLiteral("D:"));
    QCOMPARE(client.mediaOpenError(), 0);
}

void tst_uFREEDB::drivesAndMediaInfo()
{
    TestEnvironment env;
    uFREEDB client;
    // With no simulated drive there is no letter. Below, three nodes give two letters, each
    // followed by '|'.
    QCOMPARE(client.GetCdRoms(), QString());
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr1"));
    drives.add(QStringLiteral("/dev/sr0"));
    drives.add(QStringLiteral("/dev/sg4"));
    QCOMPARE(client.GetCdRoms(), QStringLiteral("d|e|"));
    // GetMediaInfo gives nothing here but still stores the trimmed drive, as MediaDrive shows.
    QCOMPARE(client.GetMediaInfo(QStringLiteral(" f: ")), QString());
    QCOMPARE(uFREEDB::MediaDrive(), QStringLiteral("f:"));
}

void tst_uFREEDB::accessors_data()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("notes");
    QTest::newRow("first") << 1 << "Un" << 238 << "note un";
    QTest::newRow("last") << 3 << "Trois" << 61 << "";
    // Tracks count from 1. Zero, negative numbers and anything past the last entry, up to 32767
    // (the largest qint16), give an empty name and notes and a time of 0.
    QTest::newRow("zero") << 0 << "" << 0 << "";
    QTest::newRow("negative") << -1 << "" << 0 << "";
    QTest::newRow("one past the end") << 4 << "" << 0 << "";
    QTest::newRow("far past the end") << 32767 << "" << 0 << "";
}

void tst_uFREEDB::accessors()
{
    QFETCH(int, track);
    QFETCH(QString, name);
    QFETCH(int, time);
    QFETCH(QString, notes);
    Client client;
    // DTITLE "A / B" splits into artist and album at " / ". TTITLEn and EXTTn count from 0, so
    // track 1 reads TTITLE0 and EXTT0, and its time is the first entry of the list, 238.
    client.setEntry(QStringLiteral("210 rock 1 e\r\nDTITLE=A / B\r\nTTITLE0=Un\r\nTTITLE1=Deux\r\nTTITLE2=Trois\r\n"
                                   "EXTT0=note un\r\nEXTT1=\r\nEXTT2=\r\n.\r\n"),
                    {238, 120, 61});
    QCOMPARE(client.GetTrackName(qint16(track)), name);
    QCOMPARE(int(client.GetTrackTime(qint16(track))), time);
    QCOMPARE(client.GetTrackNotes(qint16(track)), notes);
    QCOMPARE(client.GetArtistName(), QStringLiteral("A"));
    QCOMPARE(client.GetAlbumName(), QStringLiteral("B"));
    // The entry has no revision line, and the revision reads "0".
    QCOMPARE(client.GetAlbumRevision(), QStringLiteral("0"));
}

void tst_uFREEDB::genreFallsBackToCategory()
{
    Client client;
    client.setEntry(QStringLiteral("210 jazz 1 e\r\nDGENRE=\r\n.\r\n"), {});
    client.setCategory(QStringLiteral("jazz"));
    // DGENRE is empty, so GetAlbumGenre falls back to the category planted by setCategory.
    QCOMPARE(client.GetAlbumGenre(), QStringLiteral("jazz"));
    client.setEntry(QStringLiteral("210 jazz 1 e\r\nDGENRE=Bebop\r\n.\r\n"), {});
    // Once DGENRE has a value, that value is returned instead of the category.
    QCOMPARE(client.GetAlbumGenre(), QStringLiteral("Bebop"));
}

void tst_uFREEDB::reviseMediaEntry()
{
    Client client;
    client.setLookup(QStringLiteral("150 14262"), 2);
    // The argument is trimmed before it is compared, and with the planted result 2 the call
    // returns 2. A different table, submission turned off, or a lookup result of 0 each give 0.
    QCOMPARE(client.ReviseMediaEntry(QStringLiteral("  150 14262 ")), 2);
    QCOMPARE(client.ReviseMediaEntry(QStringLiteral("150 14263")), 0);
    client.setAllowSubmission(false);
    QCOMPARE(client.ReviseMediaEntry(QStringLiteral("150 14262")), 0);
    client.setAllowSubmission(true);
    client.setLookup(QStringLiteral("150 14262"), 0);
    QCOMPARE(client.ReviseMediaEntry(QStringLiteral("150 14262")), 0);
}

void tst_uFREEDB::conversions()
{
    uFREEDB client;
    // Seconds become minutes and zero-padded seconds: 185 gives 3 and 05.
    QCOMPARE(client.SecondsToTimeString(59), QStringLiteral("0:59"));
    QCOMPARE(client.SecondsToTimeString(185), QStringLiteral("3:05"));
    QCOMPARE(client.CalMediaID(QStringLiteral("150 18000")), QStringLiteral("0200ee01"));
    // For "150 18000" the album length is (18000 - 150) / 75 = 238 s. CalTracklength gives the
    // same value as text for the single track.
    QCOMPARE(client.CalAlbumlength(QStringLiteral("150 18000")), 238);
    QCOMPARE(client.CalTracklength(QStringLiteral("150 18000")), QStringLiteral("238"));
    // Only checks that a spy can attach to ProtocolError; no protocol error is provoked.
    QSignalSpy spy(&client, &uFREEDB::ProtocolError);
    QVERIFY(spy.isValid());
}

AMBRELO_TEST_CLASS(tst_uFREEDB)
#include "tst_uFREEDB.moc"
