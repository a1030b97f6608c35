/*
 * Checks the two table-of-contents readers, cSPTI and cMCI, against simulated optical drives. Each
 * data row keeps its setup lambda in a static table under the row name and passes only that name
 * through the test column. fixtureDiscs fetches the lambda by name, fills a fresh SimulatedDrives
 * with it and has both readers read the same drive letter. Rows give each reader's success flag
 * and TOC string, plus cSPTI's CD-Text string; where both readers succeed with a TOC, their
 * results are compared with each other and the disc identifier with libdiscid's when that library
 * is built in. Further tests check that each reading closes what it opens, that CD-Text running
 * across packs is put back together, and that a truncated answer fails; a real drive is read only
 * on request.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/DiscIdentifier.h"
#include "discinfo/cMCI.h"
#include "discinfo/cSPTI.h"
#include "platform/OpticalDevice.h"
#include "platform/OpticalDrives.h"

#include <QTest>

#include <functional>
#include <map>

#ifdef AMBRELO_HAVE_LIBDISCID
#include <discid/discid.h>
#endif

using namespace discinfo;
using namespace testsupport;

namespace {

// Evenly spaced tracks from 0:02:00, each `spacing` frames long.
QList<int> evenDisc(int tracks, int spacing)
{
    // Returns tracks + 1 offsets, the last being the lead-out: evenDisc(2, 100) gives 150, 250,
    // 350.
    QList<int> offsets;
    for (int i = 0; i <= tracks; ++i)
        offsets << 150 + i * spacing;
    return offsets;
}

// Formats offsets as the space-separated string the readers' GetTOC returns, e.g. {150, 14262}
// gives "150 14262".
QString join(const QList<int> &offsets)
{
    QStringList parts;
    for (int o : offsets)
        parts << QString::number(o);
    return parts.join(QLatin1Char(' '));
}

QStringList trackTitles(int count)
{
    // Element 0 is the album title and 1..count the track titles, the layout cdTextString and
    // albumCdText take; trackTitles(2) gives Album, Titre 1, Titre 2.
    QStringList titles{QStringLiteral("Album")};
    for (int k = 1; k <= count; ++k)
        titles << QStringLiteral("Titre %1").arg(k);
    return titles;
}

// The CD-Text string for a performer, an album and titles 1..n.
QString cdTextString(const QString &performer, const QStringList &titles)
{
    // Performer, album, then four empty fields before the track titles, each title followed by a
    // bar: performer P with titles {Album, T1} gives "P|Album||||T1|".
    QString text = performer + QLatin1Char('|') + titles.value(0) + QStringLiteral("||||");
    for (int k = 1; k < titles.size(); ++k)
        text += titles[k] + QLatin1Char('|');
    return text;
}

QByteArray albumCdText(const QStringList &titles, const QString &performer = QStringLiteral("Interprète"))
{
    // Titles go under pack type 0x80 and the performer alone under 0x81.
    return buildCdTextPacks({{0x80, titles}, {0x81, {performer}}});
}

using Setup = std::function<void(SimulatedDrives &)>;

std::map<QString, Setup> &setups()
{
    // Function-local static, so rows added by fixtureDiscs_data are still there when fixtureDiscs
    // looks them up by name; a name added twice keeps only the last setup.
    static std::map<QString, Setup> table;
    return table;
}

QString freedbId(const QString &toc)
{
#ifdef AMBRELO_HAVE_LIBDISCID
    const QStringList parts = toc.split(QLatin1Char(' '));
    const int tracks = int(parts.size()) - 1;
    // Room for the lead-out at index 0 plus up to 99 track starts.
    int offsets[100] = {};
    // libdiscid wants the lead-out first and track starts from index 1, while the TOC string lists
    // the starts first and the lead-out last: "150 14262" gives offsets {14262, 150}.
    offsets[0] = parts.last().toInt();
    for (int t = 0; t < tracks; ++t)
        offsets[t + 1] = parts[t].toInt();
    DiscId *disc = discid_new();
    QString id;
    // If discid_put rejects the TOC the id stays empty, so the comparison in fixtureDiscs fails.
    if (discid_put(disc, 1, tracks, offsets))
        id = QString::fromLatin1(discid_get_freedb_id(disc));
    discid_free(disc);
    return id;
#else
    // Without libdiscid the reference value comes from CalMediaID itself.
    return CalMediaID(toc);
#endif
}

} // namespace

class tst_TocReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtureDiscs_data();
    void fixtureDiscs();
    void readerLeavesNothingOpen();
    void cdTextPacksRunAcrossPacks();
    void answerShorterThanAnnounced();
    void realDrive();
};

void tst_TocReaders::fixtureDiscs_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("sptiOk");
    QTest::addColumn<QString>("sptiToc");
    QTest::addColumn<QString>("sptiText");
    QTest::addColumn<bool>("mciOk");
    QTest::addColumn<QString>("mciToc");

    auto row = [](const char *name, Setup setup, const QString &drive, bool sptiOk, const QString &sptiToc,
                  const QString &sptiText, bool mciOk, const QString &mciToc) {
        // Stores the lambda under the row name; the name is the only thing the data column
        // carries.
        setups()[QString::fromLatin1(name)] = std::move(setup);
        QTest::newRow(name) << QString::fromLatin1(name) << drive << sptiOk << sptiToc << sptiText << mciOk << mciToc;
    };

    // The first added drive answers to D:; the row "second drive" shows the next one answering to
    // E:.
    row("one track", [](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc({150, 14262})); }, "D:", true,
        "150 14262", "", true, "150 14262");

    const QList<int> twelve{150, 18012, 33690, 51337, 66990, 85021, 99801, 117450, 133312, 150001, 167777, 181234, 199999};
    const QStringList twelveTitles = trackTitles(12);
    // The lower-case "d:" below shows letters are accepted in either case.
    row("12 tracks with CD-Text",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(twelve);
            disc.cdTextPacks = albumCdText(twelveTitles);
            d.add("/dev/sr0", disc);
        },
        "d:", true, join(twelve), cdTextString(QStringLiteral("Interprète"), twelveTitles), true, join(twelve));

    const QList<int> ninetyNine = evenDisc(99, 3000);
    row("99 tracks", [=](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc(ninetyNine)); }, "D:", true,
        join(ninetyNine), "", true, join(ninetyNine));

    const QList<int> mixed{150, 20000, 40000, 90000};
    row("data track",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(mixed);
            // Marks the third track (start 40000) as data; both readers still report every start.
            disc.tracks[2].adrControl = 0x14;
            d.add("/dev/sr0", disc);
        },
        "D:", true, join(mixed), "", true, join(mixed));

    row("no position-data flag",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(mixed);
            // With every ADR/control byte zero, cSPTI succeeds but returns an empty TOC, while
            // cMCI still reads the full one.
            for (SimTrack &t : disc.tracks)
                t.adrControl = 0x00;
            disc.leadOutAdrControl = 0x00;
            d.add("/dev/sr0", disc);
        },
        "D:", true, "", "", true, join(mixed));

    const QStringList fewTitles = trackTitles(3);
    row("CD-Text for fewer tracks",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(twelve);
            // CD-Text names only 3 of the 12 tracks: the text holds just those titles while the
            // TOC keeps all 12.
            disc.cdTextPacks = albumCdText(fewTitles, QStringLiteral("Groupe"));
            d.add("/dev/sr0", disc);
        },
        "D:", true, join(twelve), cdTextString(QStringLiteral("Groupe"), fewTitles), true, join(twelve));

    row("no CD-Text, header alone",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(mixed);
            // A CD-Text answer with only its header reads as no CD-Text rather than as a failure.
            disc.cdTextHeaderOnly = true;
            d.add("/dev/sr0", disc);
        },
        "D:", true, join(mixed), "", true, join(mixed));

    row("CD-Text naming track 120",
        [=](SimulatedDrives &d) {
            DiscFixture disc = audioDisc(twelve);
            // Titles for 120 tracks on a 12-track disc make the whole cSPTI reading fail, TOC
            // included; cMCI still reads the TOC.
            disc.cdTextPacks = buildCdTextPacks({{0x80, trackTitles(120)}});
            d.add("/dev/sr0", disc);
        },
        "D:", false, "", "", true, join(twelve));

    // Last track at 40:00:00, lead-out at 43:01:00.
    const QList<int> leadOutRule{150, 180000, 193575};
    // At 75 frames a second, 40:00:00 is 40 × 60 × 75 = 180000 and 43:01:00 is (43 × 60 + 1) × 75
    // = 193575, exactly the offsets expected back.
    row("lead-out rule", [=](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc(leadOutRule)); }, "D:", true,
        "150 180000 193575", "", true, "150 180000 193575");

    row("second drive",
        [=](SimulatedDrives &d) {
            d.add("/dev/sr0", audioDisc(mixed));
            // The twelve-track disc is on /dev/sr1 and is read through E:.
            d.add("/dev/sr1", audioDisc(twelve));
        },
        "E:", true, join(twelve), "", true, join(twelve));

    // A drive with no disc makes both readers fail.
    row("no disc", [](SimulatedDrives &d) { d.add("/dev/sr0"); }, "D:", false, "", "", false, "");
    row("device cannot be opened", [=](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc(mixed)).failOpen = true; },
        "D:", false, "", "", false, "");
    // Only /dev/sr0 exists, so E: names no drive and both readers fail.
    row("letter with no drive", [=](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc(mixed)); }, "E:", false, "",
        "", false, "");
    // Timed-out commands fail only the pass-through reader; cMCI still returns the TOC.
    row("command times out", [=](SimulatedDrives &d) { d.add("/dev/sr0", audioDisc(mixed)).timeOutCommands = true; },
        "D:", false, "", "", true, join(mixed));
}

void tst_TocReaders::fixtureDiscs()
{
    QFETCH(QString, setup);
    QFETCH(QString, drive);
    QFETCH(bool, sptiOk);
    QFETCH(QString, sptiToc);
    QFETCH(QString, sptiText);
    QFETCH(bool, mciOk);
    QFETCH(QString, mciToc);

    TestEnvironment env;
    SimulatedDrives drives;
    // at() throws for a name that no data row registered.
    setups().at(setup)(drives);

    cSPTI spti;
    QCOMPARE(spti.InitMediaToc(drive), sptiOk);
    QCOMPARE(spti.GetTOC(), sptiToc);
    QCOMPARE(spti.GetTEXT(), sptiText);
    // No row, failing or not, leaves cSPTI reporting write access.
    QVERIFY(!spti.writeAccess());

    cMCI mci;
    QCOMPARE(mci.InitMediaToc(drive), mciOk);
    QCOMPARE(mci.GetTOC(), mciToc);

    // Both readers agree wherever both read a full table of contents, and the
    // disc identifier is the one libdiscid computes.
    if (sptiOk && mciOk && !sptiToc.isEmpty()) {
        // Compares the two readers directly, beyond each one's match with the expected TOC.
        QCOMPARE(spti.GetTOC(), mci.GetTOC());
        QCOMPARE(CalMediaID(sptiToc), freedbId(sptiToc));
    }

    // The pass-through reader sent exactly the two commands of its reading.
    if (sptiOk) {
        const QString node = platform::optical::deviceForDrive(drive);
        // Only SCSI entries are kept, so open and close entries don't shift the indices; value()
        // gives an empty string when fewer than two commands were sent, so the comparison fails
        // instead of indexing past the end.
        const QStringList sent = drives.drive(node).log.filter(QStringLiteral("SCSI"));
        // Opcode 43 is READ TOC/PMA/ATIP: format 0 asks for the track table and format 5 for the
        // CD-Text packs, in that order.
        QCOMPARE(sent.value(0), QStringLiteral("SCSI 43 format 0 allocation 804"));
        QCOMPARE(sent.value(1), QStringLiteral("SCSI 43 format 5 allocation 4612"));
    }
}

void tst_TocReaders::readerLeavesNothingOpen()
{
    TestEnvironment env;
    SimulatedDrives drives;
    SimulatedDrive &drive = drives.add("/dev/sr0", audioDisc({150, 20000, 40000}));
    // Pass 0 reads a disc and pass 1 the emptied drive, so the balance of opens and closes is
    // checked on both the success and the failure path.
    for (int pass = 0; pass < 2; ++pass) {
        drive.log.clear();
        cSPTI spti;
        spti.InitMediaToc(QStringLiteral("D:"));
        cMCI mci;
        mci.InitMediaToc(QStringLiteral("D:"));
        // The drive's log counts the opens and closes of both readers together.
        QCOMPARE(drive.log.count(QStringLiteral("open")), drive.log.count(QStringLiteral("close")));
        // The last entry must be a close: neither reader leaves the device open after finishing.
        QCOMPARE(drive.log.last(), QStringLiteral("close"));
        drive.disc.reset(); // the second pass reads an empty drive and fails
    }
}

void tst_TocReaders::cdTextPacksRunAcrossPacks()
{
    // Long texts run across packs; a second block (another language) follows.
    const QStringList titles{QStringLiteral("Un titre d'album bien plus long qu'un paquet"), QStringLiteral("É"),
                             QStringLiteral("Deuxième titre, long lui aussi")};
    // Titles (0x80) and the performer (0x81) make up block 0; the 0x8F entry carries a block
    // number of 1.
    const QByteArray packs =
        buildCdTextPacks({{0x80, titles}, {0x81, {QStringLiteral("Artiste")}}, {0x8F, {QStringLiteral("x")}, 1}});
    // Each pack is 18 bytes, so the total is a multiple of 18.
    QCOMPARE(packs.size() % 18, 0);
    // Byte 2 of each pack is its sequence number, counting 0, 1, 2… across the packs of both
    // blocks.
    for (int i = 0; i < packs.size() / 18; ++i)
        QCOMPARE(quint8(packs[i * 18 + 2]), quint8(i));
    // Album title: bytes 0-44, track 1: 45-46, track 2 from 47. The fifth
    // pack starts at byte 48, one character into track 2's title.
    QCOMPARE(int(packs[4 * 18 + 1]), 2);
    // Byte 1 of the fifth pack holds the track its first character belongs to, and the low nibble
    // of byte 3 how many of that track's characters came in earlier packs.
    QCOMPARE(int(packs[4 * 18 + 3]) & 0x0F, 1);

    TestEnvironment env;
    SimulatedDrives drives;
    DiscFixture disc = audioDisc({150, 20000, 40000, 60000});
    disc.cdTextPacks = packs;
    drives.add("/dev/sr0", disc);
    cSPTI spti;
    QVERIFY(spti.InitMediaToc(QStringLiteral("D:")));
    // The block-1 text "x" doesn't reach GetTEXT; the result is built from block 0.
    QCOMPARE(spti.GetTEXT(), cdTextString(QStringLiteral("Artiste"), titles));
}

void tst_TocReaders::answerShorterThanAnnounced()
{
    // A header announcing 12 tracks over an answer that holds 3 descriptors:
    // the reading fails rather than reading zeros as track starts.
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add("/dev/sr0"); // gives the letter; the device below answers
    class Truncating final : public FailingOpticalDevice {
    public:
        platform::optical::ScsiResult sendCommandIn(const platform::optical::ScsiCommand &cmd) override
        {
            platform::optical::ScsiResult r;
            r.ioctlOk = true;
            // Byte 2 of the command block carries the READ TOC format; any nonzero format gets a
            // successful but empty answer.
            if (cmd.cdb[2] != 0)
                return r; // no CD-Text: an empty answer
            // Each descriptor below is 2 + 1 + 5 = 8 bytes, so the whole answer is 4 + 3 × 8 = 28
            // bytes, much shorter than the header announces.
            QByteArray answer("\x00\x62\x01\x0C", 4);
            for (int t = 0; t < 3; ++t)
                answer += QByteArray("\x00\x10", 2) + char(t + 1) + QByteArray("\x00\x00\x00\x02\x00", 5);
            r.data = answer;
            r.transferred = int(answer.size());
            return r;
        }
    };
    // Every open, whatever the node, returns a Truncating device.
    platform::optical::setDeviceOpener([](const QString &, int *) { return std::make_unique<Truncating>(); });
    cSPTI spti;
    QVERIFY(!spti.InitMediaToc(QStringLiteral("D:")));
    // The failed reading leaves no partial TOC behind.
    QCOMPARE(spti.GetTOC(), QString());
}

void tst_TocReaders::realDrive()
{
    // Reads /dev/sr0 only when asked to: AMBRELO_REAL_DRIVE=1.
    if (!qEnvironmentVariableIsSet("AMBRELO_REAL_DRIVE"))
        QSKIP("set AMBRELO_REAL_DRIVE=1 to read the audio disc in /dev/sr0");
    TestEnvironment env;
    // Clearing the lister and opener lets deviceForDrive and the readers reach the machine's real
    // devices, as the /dev/sr0 check below relies on.
    platform::optical::setDeviceLister({});
    platform::optical::setDeviceOpener({});
    const QString drive = QStringLiteral("D:");
    if (platform::optical::deviceForDrive(drive) != QStringLiteral("/dev/sr0"))
        QSKIP("no /dev/sr0 on this machine");
    cSPTI spti;
    cMCI mci;
    // An empty TOC counts as no audio disc, as with a disc whose position-data flags are missing.
    if (!spti.InitMediaToc(drive) || spti.GetTOC().isEmpty())
        QSKIP("no audio disc in /dev/sr0");
    QVERIFY(mci.InitMediaToc(drive));
    qInfo("TOC %s, CD-Text \"%s\"", qPrintable(spti.GetTOC()), qPrintable(spti.GetTEXT()));
    // On a real disc both readers must report the same TOC.
    QCOMPARE(mci.GetTOC(), spti.GetTOC());
}

AMBRELO_TEST_CLASS(tst_TocReaders)
#include "tst_TocReaders.moc"
