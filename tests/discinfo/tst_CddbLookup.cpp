/*
 * Runs uFREEDB lookups against a loopback CDDB server that answers each command with a canned
 * reply and records the HTTP requests it receives. The tests follow the request built from a TOC
 * and the client's greeting, and the result codes and ProtocolError numbers for each kind of query
 * and read reply. They also cover transfers that stall or break, control characters in replies,
 * and proxy credentials. Each test builds its own TestEnvironment, server and client, and
 * configureCddbClient points the client at the server before the first lookup.
 */
#include "CddbClientSetup.h"
#include "LoopbackCddbServer.h"
#include "NetworkDefaults.h"
#include "TestSupport.h"

#include "discinfo/uFREEDB.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace discinfo;
using namespace testsupport;
using Canned = LoopbackCddbServer::Canned;
using Mode = LoopbackHttpServer::Mode;

namespace {

// One track starting at frame 150 with the lead-out at 18000. At 75 frames per second, the disc is
// 240 seconds long and the track 238.
const QString kOneTrack = QStringLiteral("150 18000");
// By the usual CDDB disc ID rule, 02 is the digit sum of the track's 2-second start, 00ee is 238 =
// 240 - 2 seconds, and 01 is the track count.
const QString kOneTrackId = QStringLiteral("0200ee01");
// The query carries the ID, the track count, each track offset in frames and the disc length in
// seconds.
const QString kQuery = QStringLiteral("cddb query 0200ee01 1 150 240");

// Accented text in the title, genre and track name makes any decoding mistake show in the fields.
QStringList accentedEntry()
{
    return {QStringLiteral("# xmcd"), QStringLiteral("# Revision: 4"), QStringLiteral("DISCID=0200ee01"),
            QStringLiteral("DTITLE=Céline / Étoiles filantes"), QStringLiteral("DYEAR=1998"),
            QStringLiteral("DGENRE=Variété"), QStringLiteral("TTITLE0=Étoiles filantes")};
}


} // namespace

class tst_CddbLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests();
    void greetingFields_data();
    void greetingFields();
    void replies_data();
    void replies();
    void accentsWhateverTheEncoding_data();
    void accentsWhateverTheEncoding();
    void transferProblems_data();
    void transferProblems();
    void controlCharactersNeverKept();
    void noEmailNoRequest();
    void emptyTocKeepsPreviousId();
    void credentialsNeverInTheRequest();
    void credentialsReadOncePerLookup();
};

void tst_CddbLookup::requests()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    server.reply(QStringLiteral("cddb query"), QStringLiteral("200 rock 0200ee01 Céline / Étoiles filantes\r\n"));
    server.reply(QStringLiteral("cddb read rock 0200ee01"), LoopbackCddbServer::entryReply("rock", kOneTrackId, accentedEntry()));
    uFREEDB client;
    configureCddbClient(client, server);
    // Blanks around the TOC are dropped, and 2 means the exact match was read.
    QCOMPARE(client.LookupMediaByToc(QStringLiteral("  150 18000 ")), 2);
    QCOMPARE(client.queryArgs(), QStringLiteral("0200ee01+1+150+240"));
    QCOMPARE(server.commands(), (QStringList{kQuery, QStringLiteral("cddb read rock 0200ee01")}));
    const LoopbackHttpServer::Request query = server.http().requests().first();
    // The query goes out as one GET in which blanks in the command become +. The greeting sends
    // the e-mail address split at @, followed by the application name and version.
    QCOMPARE(query.target, QByteArray("/~cddb/cddb.cgi/?cmd=cddb+query+0200ee01+1+150+240"
                                      "&hello=jean+example.org+Ambrelo+1.2.3&proto=5"));
    QCOMPARE(query.header("User-Agent"), QByteArray("uFreedb"));
    QCOMPARE(query.header("Cache-Control"), QByteArray("no-cache"));
    QCOMPARE(query.header("Pragma"), QByteArray("no-cache"));
    QCOMPARE(client.GetMediaID(), kOneTrackId);
    QCOMPARE(client.GetAlbumCategory(), QStringLiteral("rock"));
    QCOMPARE(client.GetAlbumTracks(), qint16(1));
    QCOMPARE(client.GetAlbumLength(), qint16(240));
    // 238 seconds = (18000 - 150) / 75.
    QCOMPARE(client.GetTrackTime(1), qint16(238));
    QCOMPARE(client.GetTrackName(1), QStringLiteral("Étoiles filantes"));

    // Spelt otherwise, the TOC is read by the general rules to the same disc;
    // its offsets go to the server as they were written.
    server.http().clearRequests();
    // Leading zeros read as the same numbers, so the ID and lengths match. queryArgs, however,
    // keeps 0150 as written, while the length 240 is computed.
    QCOMPARE(client.LookupMediaByToc(QStringLiteral("0150 018000")), 2);
    QCOMPARE(client.queryArgs(), QStringLiteral("0200ee01+1+0150+240"));
    QCOMPARE(client.GetTrackTime(1), qint16(238));
    QCOMPARE(client.GetAlbumLength(), qint16(240));
}

void tst_CddbLookup::greetingFields_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QByteArray>("hello");
    // The greeting is the address's user and host, then the application name and version, joined
    // by +.
    QTest::newRow("plain") << "Ambrelo" << "1.2.3" << "jean@example.org" << QByteArray("jean+example.org+Ambrelo+1.2.3");
    // Blanks around the name are trimmed and inner ones become underscores. The accented capital É
    // comes out as a lowercase e.
    QTest::newRow("accents and blanks") << " Été 2 " << "1 beta" << "a@b.c" << QByteArray("a+b.c+ete_2+1_beta");
    // Unaccented capitals keep their case, while È and é both become e.
    QTest::newRow("grave and capital") << "Très Èlégant" << "1" << "a@b.c" << QByteArray("a+b.c+Tres_elegant+1");
    // &, %, # and + would split or end the query, so they are percent-encoded: & as %26, % as %25,
    // # as %23, + as %2B.
    QTest::newRow("characters that would change the request")
        << "A&B%C#D" << "1+2" << "a&b@c#d.org" << QByteArray("a%26b+c%23d.org+A%26B%25C%23D+1%2B2");
}

void tst_CddbLookup::greetingFields()
{
    QFETCH(QString, appName);
    QFETCH(QString, version);
    QFETCH(QString, email);
    QFETCH(QByteArray, hello);
    TestEnvironment env;
    LoopbackCddbServer server;
    // A 202 reply keeps the lookup to one request, enough to read its query string.
    server.reply(QStringLiteral("cddb query"), QStringLiteral("202 No match for disc ID 0200ee01.\r\n"));
    uFREEDB client;
    configureCddbClient(client, server);
    client.setAppName(appName);
    client.setAppVersion(version);
    client.setEmailAddress(email);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    const LoopbackHttpServer::Request query = server.http().requests().value(0);
    QCOMPARE(query.query("hello"), hello);
    QCOMPARE(query.query("proto"), QByteArray("5"));
}

void tst_CddbLookup::replies_data()
{
    QTest::addColumn<QString>("queryReply");
    QTest::addColumn<int>("queryStatus");
    QTest::addColumn<QString>("readReply");
    QTest::addColumn<QVariant>("choice"); // null: first match taken without asking
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("event"); // 0: none
    QTest::addColumn<bool>("bareLf");

    // The accented entry wrapped as a complete read reply for category rock.
    const QString entry = LoopbackCddbServer::entryReply("rock", kOneTrackId, accentedEntry());
    const QString three = QStringLiteral("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                         "rock 0200ee01 Premier / Un\r\n"
                                         "jazz 0200ee02 Second / Deux\r\n"
                                         "blues 0200ee03 Troisième / Trois\r\n.\r\n");
    const QVariant none;
    // An exact 200 match is read at once and gives 2.
    QTest::newRow("200 exact") << "200 rock 0200ee01 A / B\r\n" << 200 << entry << none << 2 << "rock" << kOneTrackId << 0 << false;
    QTest::newRow("202 no match") << "202 No match\r\n" << 200 << entry << none << 0 << "" << kOneTrackId << 0 << false;
    // A 210 list is taken at its first row without asking, although that row's ID differs from the
    // computed one. Category and media ID then follow the row.
    QTest::newRow("210 with another ID")
        << "210 Found exact matches\r\nmisc 0a0b0c0d A / B\r\nrock 0200ee01 C / D\r\n.\r\n" << 200 << entry << none << 1
        << "misc" << "0a0b0c0d" << 0 << false;
    QTest::newRow("211, third row chosen") << three << 200 << entry << QVariant(3) << 1 << "blues" << "0200ee03" << 0 << false;
    // For this row the chooser returns 1, which picks the first match.
    QTest::newRow("211, dialog closed") << three << 200 << entry << QVariant("Fermer") << 1 << "rock" << kOneTrackId << 0
                                        << false;
    // A choice of 0 reads nothing: the result is 0 and the category stays empty.
    QTest::newRow("211, nothing chosen") << three << 200 << entry << QVariant(0) << 0 << "" << kOneTrackId << 0 << false;
    QTest::newRow("211 with bare LF lines") << three << 200 << entry << QVariant(2) << 1 << "jazz" << "0200ee02" << 0 << true;
    // A 401 read counts as no match rather than an error, with no ProtocolError. 402 and 403 are
    // reported with their status as the number.
    QTest::newRow("read 401") << "200 rock 0200ee01 A / B\r\n" << 200 << "401 rock 0200ee01 No such CD entry.\r\n" << none
                              << 0 << "rock" << kOneTrackId << 0 << false;
    QTest::newRow("read 402") << "200 rock 0200ee01 A / B\r\n" << 200 << "402 Server error.\r\n" << none << 0 << "rock"
                              << kOneTrackId << 402 << false;
    QTest::newRow("read 403") << "200 rock 0200ee01 A / B\r\n" << 200 << "403 Database entry is corrupt.\r\n" << none << 0
                              << "rock" << kOneTrackId << 403 << false;
    // Query statuses outside those handled are reported with their own number, as 409, 500 and 100
    // are here.
    QTest::newRow("query 409") << "409 No handshake\r\n" << 200 << entry << none << 0 << "" << kOneTrackId << 409 << false;
    QTest::newRow("query 500") << "500 Command syntax error\r\n" << 200 << entry << none << 0 << "" << kOneTrackId << 500
                               << false;
    // The HTTP status decides here: 404 is reported even though the body holds a good 200.
    QTest::newRow("HTTP 404") << "200 rock 0200ee01 A / B\r\n" << 404 << entry << none << 0 << "" << kOneTrackId << 404
                              << false;
    // Replies that are no CDDB, or not all of one.
    const QString found = QStringLiteral("200 rock 0200ee01 A / B\r\n");
    const QString garbage = QStringLiteral("<html><body>Bienvenue</body></html>\r\n");
    // Chopping three characters removes the final ".\r\n", leaving an entry with no terminating
    // line.
    QString unended = entry;
    unended.chop(3);
    // Where the failure happened shows in the category. Failed queries leave it empty, while
    // failed reads keep rock from the query.
    QTest::newRow("empty body") << "" << 200 << entry << none << 0 << "" << kOneTrackId << 8888 << false;
    QTest::newRow("garbage query") << garbage << 200 << entry << none << 0 << "" << kOneTrackId << 8888 << false;
    QTest::newRow("unknown status") << "100 Hello\r\n" << 200 << entry << none << 0 << "" << kOneTrackId << 100 << false;
    QTest::newRow("read answered by a query status") << found << 200 << "211 close matches\r\n.\r\n" << none << 0
                                                     << "rock" << kOneTrackId << 211 << false;
    QTest::newRow("empty read") << found << 200 << "" << none << 0 << "rock" << kOneTrackId << 8888 << false;
    QTest::newRow("garbage read") << found << 200 << garbage << none << 0 << "rock" << kOneTrackId << 8888 << false;
    QTest::newRow("read without its end line") << found << 200 << unended << none << 0 << "rock" << kOneTrackId << 8889
                                               << false;
    QTest::newRow("match list without its end line")
        << "211 Found inexact matches\r\nrock 0200ee01 A / B\r\n" << 200 << entry << none << 0 << "" << kOneTrackId
        << 8889 << false;
    // A category with path characters, or an ID containing & and =, is refused as 8886, and no
    // category is kept.
    QTest::newRow("bad category") << "200 ../etc 0200ee01 A / B\r\n" << 200 << entry << none << 0 << "" << kOneTrackId
                                  << 8886 << false;
    QTest::newRow("bad ID") << "211 inexact\r\nrock 0200ee0&x=1 A / B\r\n.\r\n" << 200 << entry << none << 0 << ""
                            << kOneTrackId << 8886 << false;
}

void tst_CddbLookup::replies()
{
    QFETCH(QString, queryReply);
    QFETCH(int, queryStatus);
    QFETCH(QString, readReply);
    QFETCH(QVariant, choice);
    QFETCH(int, result);
    QFETCH(QString, category);
    QFETCH(QString, id);
    QFETCH(int, event);
    QFETCH(bool, bareLf);

    TestEnvironment env;
    LoopbackCddbServer server;
    // Canned carries the body together with the HTTP status and the line-ending style.
    Canned query{queryReply};
    query.httpStatus = queryStatus;
    query.bareLf = bareLf;
    server.reply(QStringLiteral("cddb query"), query);
    server.reply(QStringLiteral("cddb read"), readReply);

    uFREEDB client;
    configureCddbClient(client, server);
    QStringList shownRows;
    // Only rows with a choice turn off first-match mode and install a chooser; the rest let the
    // client take the first row itself.
    if (choice.isValid()) {
        client.setUseFirstMatch(false);
        client.setMatchChooser([&](const QStringList &rows, bool) -> qint16 {
            shownRows = rows;
            // The chooser returns a 1-based row number, or 0 for none: 3 picks blues and 2 picks
            // jazz.
            return choice.toString() == QLatin1String("Fermer") ? 1 : qint16(choice.toInt());
        });
    }
    // Each ProtocolError carries the error number, then its text.
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), result);
    QCOMPARE(client.GetAlbumCategory(), category);
    QCOMPARE(client.GetMediaID(), id);
    if (event == 0) {
        QCOMPARE(errors.count(), 0);
    } else {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toInt(), event);
        // The error text must not carry the server's host name.
        QVERIFY(!errors.first().at(1).toString().contains(server.host()));
    }
    if (choice.isValid() && queryReply.startsWith(QLatin1String("211 Found")))
        QCOMPARE(shownRows, (QStringList{"Premier / Un", "Second / Deux", QStringLiteral("Troisième / Trois")}));
    if (result > 0) {
        // A successful lookup ends by reading the entry named by the chosen category and ID.
        QCOMPARE(server.commands().last(), QStringLiteral("cddb read ") + category + QLatin1Char(' ') + id);
        QCOMPARE(client.GetArtistName(), QStringLiteral("Céline"));
    } else {
        QVERIFY(client.GetArtistName().isEmpty());
    }
}

void tst_CddbLookup::accentsWhateverTheEncoding_data()
{
    QTest::addColumn<bool>("utf8Always");
    QTest::newRow("ISO-8859-1 at level 5") << false;
    QTest::newRow("UTF-8 whatever the level") << true;
}

void tst_CddbLookup::accentsWhateverTheEncoding()
{
    QFETCH(bool, utf8Always);
    TestEnvironment env;
    LoopbackCddbServer server;
    // The second Canned field makes the server send UTF-8 whatever the protocol level; both rows
    // expect the same accented fields.
    server.reply(QStringLiteral("cddb query"), Canned{QStringLiteral("200 rock 0200ee01 x\r\n"), utf8Always});
    server.reply(QStringLiteral("cddb read"),
                 Canned{LoopbackCddbServer::entryReply("rock", kOneTrackId, accentedEntry()), utf8Always});
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 2);
    QCOMPARE(client.GetAlbumName(), QStringLiteral("Étoiles filantes"));
    QCOMPARE(client.GetAlbumGenre(), QStringLiteral("Variété"));
}

void tst_CddbLookup::transferProblems_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onRead");
    QTest::addColumn<int>("number"); // of the error reported
    // No answer in time is libcurl's time-out; a body cut short is a reply
    // the server did start, reported as incomplete.
    QTest::newRow("silent server") << int(Mode::Stall) << false << 28;
    QTest::newRow("trickling server") << int(Mode::Trickle) << false << 28;
    QTest::newRow("cut body") << int(Mode::CloseMidBody) << false << 8889;
    QTest::newRow("read cut") << int(Mode::CloseMidBody) << true << 8889;
    QTest::newRow("connection reset") << int(Mode::ResetMidBody) << false << 8889;
    QTest::newRow("read with a broken chunk") << int(Mode::BrokenChunk) << true << 8889;
    QTest::newRow("read stalls") << int(Mode::Stall) << true << 28;
}

void tst_CddbLookup::transferProblems()
{
    QFETCH(int, mode);
    QFETCH(bool, onRead);
    QFETCH(int, number);
    TestEnvironment env;
    LoopbackCddbServer server;
    // The 3000 extra characters make the body long enough to be cut or stalled part way through.
    Canned bad{QStringLiteral("200 rock 0200ee01 A / B\r\n") + QString(3000, QLatin1Char('x'))};
    bad.mode = Mode(mode);
    bad.trickleDelayMs = 50;
    Canned good{QStringLiteral("200 rock 0200ee01 A / B\r\n")};
    // Only one of the two requests misbehaves: the query when onRead is false, otherwise the read
    // that follows a good query.
    server.reply(QStringLiteral("cddb query"), onRead ? good : bad);
    Canned entry{LoopbackCddbServer::entryReply("rock", kOneTrackId, accentedEntry()) + QString(3000, QLatin1Char('#'))};
    entry.mode = Mode(mode);
    server.reply(QStringLiteral("cddb read"), onRead ? entry : good);
    uFREEDB client;
    configureCddbClient(client, server);
    // Short network times let stalled and trickling transfers fail within the test's run.
    client.setNetworkTimes(400, 200, 10);
    int polls = 0;
    // Counts the calls the client makes to this callback while the transfer runs.
    client.setKeepPainted([&] { ++polls; });
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    // Every failure ends the lookup with 0 and exactly one ProtocolError, leaving no artist or
    // track name.
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), number);
    QVERIFY(client.GetArtistName().isEmpty());
    QVERIFY(client.GetTrackName(1).isEmpty());
    // A lookup that waits keeps the window painted meanwhile.
    if (number == 28)
        QVERIFY(polls > 0);
}

void tst_CddbLookup::controlCharactersNeverKept()
{
    // Bytes a broken or hostile server may send: a NUL, escapes, a bell, a
    // lone CR, a C1 control. No field, no row of the match list keeps one; a
    // tab becomes a blank; the entry's own "\n" escapes still make lines.
    TestEnvironment env;
    LoopbackCddbServer server;
    const QString nul(QChar(0));
    server.reply(QStringLiteral("cddb query"),
                 QStringLiteral("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                "rock 0200ee01 Pre\x1b[2Jmier / U\tn\r\n"
                                "jazz 0200ee02 Second / Deux\r\n.\r\n"));
    // Each value carries a different control: BEL in the artist, a lone CR in the album, NUL in
    // the year and track name, U+0081 in the genre, DEL before an escaped \n in the notes, and a
    // tab in the track note.
    const QStringList lines{QStringLiteral("DTITLE=C\x07\u00e9line / \u00c9toiles\rfilantes"),
                            QStringLiteral("DYEAR=19") + nul + QStringLiteral("98"), QStringLiteral("DGENRE=Vari\u00e9t\u00e9\u0081"),
                            QStringLiteral("TTITLE0=\u00ff\u00fe") + nul + QStringLiteral("nul"),
                            QStringLiteral("EXTD=Une\x7f\\nDeux"), QStringLiteral("EXTT0=Note\tun")};
    server.reply(QStringLiteral("cddb read"), LoopbackCddbServer::entryReply("rock", kOneTrackId, lines));
    uFREEDB client;
    configureCddbClient(client, server);
    client.setUseFirstMatch(false);
    QStringList rows;
    client.setMatchChooser([&](const QStringList &shown, bool) -> qint16 {
        rows = shown;
        return 1;
    });
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 1);
    // The ESC is dropped but the [2J after it stays. A lone CR is removed without a blank, as in
    // Étoilesfilantes, while tabs become blanks. ÿ and þ are printable and kept.
    QCOMPARE(rows, (QStringList{QStringLiteral("Pre[2Jmier / U n"), QStringLiteral("Second / Deux")}));
    QCOMPARE(client.GetArtistName(), QStringLiteral("Céline"));
    QCOMPARE(client.GetAlbumName(), QStringLiteral("Étoilesfilantes"));
    QCOMPARE(client.GetAlbumYear(), QStringLiteral("1998"));
    QCOMPARE(client.GetAlbumGenre(), QStringLiteral("Variété"));
    QCOMPARE(client.GetTrackName(1), QStringLiteral("ÿþnul"));
    QCOMPARE(client.GetAlbumNotes(), QStringLiteral("Une\r\nDeux"));
    QCOMPARE(client.GetTrackNotes(1), QStringLiteral("Note un"));
}

void tst_CddbLookup::noEmailNoRequest()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    uFREEDB client;
    configureCddbClient(client, server);
    // The empty property bag leaves no e-mail address, and setCDDBServer points the client back at
    // the loopback host.
    client.ReadProperties(platform::PropertyBag()); // no address
    client.setCDDBServer(server.host());
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), 8880);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("E-Mail-Adresse absente ou incorrecte"));
    // No command reaches the server: the missing address stops the lookup before any request.
    QVERIFY(server.commands().isEmpty());
}

void tst_CddbLookup::emptyTocKeepsPreviousId()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    server.reply(QStringLiteral("cddb query"), QStringLiteral("202 No match\r\n"));
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    QCOMPARE(client.GetMediaID(), kOneTrackId);
    // An empty, blank or single-number TOC has no track-and-lead-out pair. Each returns 0 without
    // a request and keeps the ID and query arguments of the last good TOC.
    for (const QString &toc : {QString(), QStringLiteral("  "), QStringLiteral("150")}) {
        QCOMPARE(client.LookupMediaByToc(toc), 0);
        QCOMPARE(client.GetMediaID(), kOneTrackId);
        QCOMPARE(client.queryArgs(), QStringLiteral("0200ee01+1+150+240"));
    }
    // Only the first lookup sent a command.
    QCOMPARE(server.commands().size(), 1);
}

void tst_CddbLookup::credentialsNeverInTheRequest()
{
    TestEnvironment env;
    const QString app = QStringLiteral("Ambrelo"), section = QStringLiteral("Proxy");
    // The proxy user name is saved in settings, and the password only in the secret store.
    platform::Settings::save(app, section, QStringLiteral("Util"), QStringLiteral("-1"));
    platform::Settings::save(app, section, QStringLiteral("Key"), QStringLiteral("jean"));
    platform::SecretStore::instance().write(platform::ProxyCredentials::secretKey(), QStringLiteral("motdepasse"));
    LoopbackCddbServer server;
    server.reply(QStringLiteral("cddb query"), QStringLiteral("202 No match\r\n"));

    // Direct: nothing of the credentials reaches the CDDB host.
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    // A direct lookup must not put user or password in the URL, nor send proxy credentials to the
    // CDDB host.
    for (const LoopbackHttpServer::Request &r : server.http().requests()) {
        QVERIFY(!r.target.contains('@'));
        QVERIFY(!r.target.contains("motdepasse"));
        QVERIFY(r.header("Proxy-Authorization").isEmpty());
    }

    // Through a proxy, which asks for them: they go in Proxy-Authorization.
    LoopbackHttpServer proxy([](const LoopbackHttpServer::Request &r) {
        LoopbackHttpServer::Reply reply;
        // This proxy answers 407 with a Basic challenge until a request carries
        // Proxy-Authorization, then replies 202.
        if (r.header("Proxy-Authorization").isEmpty()) {
            reply.status = 407;
            reply.reason = "Proxy Authentication Required";
            reply.headers = {{"Proxy-Authenticate", "Basic realm=\"p\""}};
            return reply;
        }
        reply.body = "202 No match\r\n";
        return reply;
    });
    // http_proxy routes the next lookup through the loopback proxy; it is removed right after, so
    // later code goes direct.
    qputenv("http_proxy", "http://" + proxy.hostAndPort().toLatin1());
    client.setCDDBServer(QStringLiteral("cddb.example.org"));
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 0);
    qunsetenv("http_proxy");
    const LoopbackHttpServer::Request last = proxy.requests().last();
    // The retry after the 407 carries Basic credentials, the base64 of user:password.
    QCOMPARE(last.header("Proxy-Authorization"), "Basic " + QByteArray("jean:motdepasse").toBase64());
    // Through a proxy, the request target is the full URL of the CDDB host, still with no
    // credentials in it.
    QVERIFY(last.target.startsWith("http://cddb.example.org/~cddb/cddb.cgi/?cmd=cddb+query"));
    QVERIFY(!last.target.contains('@'));
}


void tst_CddbLookup::credentialsReadOncePerLookup()
{
    // The password may come from the desktop's keyring: a lookup asks for it
    // once, not once per request.
    struct CountingSecrets : platform::SecretStore {
        // Holds the values in memory and counts every read.
        platform::MemorySecretStore values;
        int reads = 0;
        std::optional<QString> read(const QString &key) override
        {
            ++reads;
            return values.read(key);
        }
        platform::SecretKept write(const QString &key, const QString &value) override { return values.write(key, value); }
        bool remove(const QString &key) override { return values.remove(key); }
    };
    TestEnvironment env;
    auto owned = std::make_unique<CountingSecrets>();
    // The reference stays valid after ownership moves into SecretStore, so the test can write the
    // password and count reads through it.
    CountingSecrets &secrets = *owned;
    platform::SecretStore::setInstance(std::move(owned));
    const QString app = QStringLiteral("Ambrelo"), section = QStringLiteral("Proxy");
    platform::Settings::save(app, section, QStringLiteral("Util"), QStringLiteral("-1"));
    platform::Settings::save(app, section, QStringLiteral("Key"), QStringLiteral("jean"));
    secrets.write(platform::ProxyCredentials::secretKey(), QStringLiteral("motdepasse"));
    LoopbackCddbServer server;
    server.reply(QStringLiteral("cddb query"), QStringLiteral("200 rock 0200ee01 A / B\r\n"));
    server.reply(QStringLiteral("cddb read"), LoopbackCddbServer::entryReply("rock", kOneTrackId, accentedEntry()));
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 2);
    // A query and a read make two requests, yet the password is read once.
    QCOMPARE(server.commands().size(), 2);
    QCOMPARE(secrets.reads, 1);
    QCOMPARE(client.LookupMediaByToc(kOneTrack), 2);
    // The next lookup reads it once more, so the password is not kept from one lookup to the next.
    QCOMPARE(secrets.reads, 2);
    installMemorySecrets();
}

AMBRELO_TEST_CLASS(tst_CddbLookup)
#include "tst_CddbLookup.moc"
