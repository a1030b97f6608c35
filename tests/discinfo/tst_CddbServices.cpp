/*
 * Tests a uFREEDB client against a loopback CDDB server or a bare loopback HTTP server, checking
 * both what the client returns and the exact request it sent. Each test creates a TestEnvironment,
 * then the server, then the client, and registers replies before the client makes its first call.
 * The site tests feed a canned sites listing and check parsing, the query string and server choice
 * through an injected chooser callback. The submission tests check the POST headers, their order
 * and the body bytes, and that bad input is refused before any request goes out.
 */
#include "CddbClientSetup.h"
#include "LoopbackCddbServer.h"
#include "TestSupport.h"

#include "discinfo/uFREEDB.h"

#include <QSignalSpy>
#include <QTest>

using namespace discinfo;
using namespace testsupport;

namespace {

// Canned reply to the sites command: a 210 status line, four site rows and the terminating dot
// line, all CRLF-ended. One row is cddbp rather than http, so only three rows are expected to be
// kept, in listing order.
const QString kSites = QStringLiteral(
    "210 OK, site information follows (until terminating `.')\r\n"
    "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server\r\n"
    "gnudb.gnudb.org cddbp 8880 - N000.00 W000.00 Random gnudb server\r\n"
    "eu.example.org http 80 /~cddb/cddb.cgi N048.51 E002.21 Paris, France\r\n"
    "us.example.org http 8080 /~cddb/cddb.cgi N037.46 W122.25 San Jose, Californie\r\n"
    ".\r\n");


} // namespace

class tst_CddbServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sites();
    void sitesOtherCode();
    void sitesWithoutAddress();
    void chooseServer();
    void submission_data();
    void submission();
    void submissionRefusesControlCharacters();
};

void tst_CddbServices::sites()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    server.reply(QStringLiteral("sites"), kSites);
    uFREEDB client;
    configureCddbClient(client, server);
    // Four rows with one cddbp row give a count of 3; index 2 of serverSites is then the fourth
    // listed row.
    QCOMPARE(client.GetServerSites(), qint16(3));
    QCOMPARE(client.serverSites().at(0), QStringLiteral("gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server"));
    QCOMPARE(client.serverSites().at(2), QStringLiteral("us.example.org http 8080 /~cddb/cddb.cgi N037.46 W122.25 San Jose, Californie"));
    const LoopbackHttpServer::Request request = server.http().requests().value(0);
    // The target shows how the client builds the query: cmd=sites followed by a '+', a hello field
    // built from the configured user and program, and proto=5.
    QCOMPARE(request.target, QByteArray("/~cddb/cddb.cgi/?cmd=sites+&hello=jean+example.org+Ambrelo+1.2.3&proto=5"));
    // A valid index gives the whole line.
    QCOMPARE(client.GetServer(2), client.serverSites().at(1));
}

// A status other than 210 gives a count of zero and an empty site list.
void tst_CddbServices::sitesOtherCode()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    server.reply(QStringLiteral("sites"), QStringLiteral("401 No site information available.\r\n"));
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.GetServerSites(), qint16(0));
    QVERIFY(client.serverSites().isEmpty());
}

// Only the host is set here, without configureCddbClient, so the call must fail before any network
// access: one ProtocolError with code 8880 and no recorded request.
void tst_CddbServices::sitesWithoutAddress()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    uFREEDB client;
    client.setCDDBServer(server.host());
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    QCOMPARE(client.GetServerSites(), qint16(0));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), 8880);
    QVERIFY(server.http().requests().isEmpty());
}

void tst_CddbServices::chooseServer()
{
    TestEnvironment env;
    LoopbackCddbServer server;
    server.reply(QStringLiteral("sites"), kSites);
    uFREEDB client;
    configureCddbClient(client, server);
    QCOMPARE(client.GetServerSites(), qint16(3));
    QStringList shown;
    // The chooser receives the rows reformatted with tabs between host, latitude, longitude and
    // description, and returns a 1-based pick: 2 selects the second row, and GetServer(0) then
    // returns only its host name.
    client.setServerChooser([&](const QStringList &rows) -> qint16 {
        shown = rows;
        return 2;
    });
    QCOMPARE(client.GetServer(0), QStringLiteral("eu.example.org"));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(1), QStringLiteral("eu.example.org\tN048.51\tE002.21\t Paris, France"));
    // A pick of 7 is outside the three rows, so the chooser path yields an empty string.
    client.setServerChooser([](const QStringList &) -> qint16 { return 7; });
    QCOMPARE(client.GetServer(-1), QString());
}

// Mode 0 maps to Submit-Mode "test" and 1 to "submit". The body always says 200 OK, so in the 500
// row only the HTTP status can make the client refuse.
void tst_CddbServices::submission_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("submitMode");
    QTest::newRow("test mode, 200") << 0 << 200 << true << QByteArray("test");
    QTest::newRow("real submission, 200") << 1 << 200 << true << QByteArray("submit");
    QTest::newRow("server error") << 0 << 500 << false << QByteArray("test");
}

void tst_CddbServices::submission()
{
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, submitMode);
    TestEnvironment env;
    LoopbackHttpServer http([&](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.status = status;
        reply.reason = status == 200 ? "OK" : "Internal Server Error";
        reply.body = "200 OK, submission has been sent.\r\n";
        return reply;
    });
    uFREEDB client;
    client.setCDDBServer(http.hostAndPort());
    client.setEmailAddress(QStringLiteral("jean@example.org"));
    client.setCDDBMode(mode);
    client.setNetworkTimes(2000, 1000, 10);
    // The disc identifier comes from a lookup; an empty TOC keeps it empty here.
    const QString entry = QStringLiteral("# xmcd\r\nDTITLE=Édith / Mélodies\r\nPLAYORDER=\r\n");
    // The accented letters in the entry all fit Latin-1, so it is sent; the body must equal those
    // bytes and Content-Length must equal their count.
    QCOMPARE(client.SubmitEntry(QStringLiteral("rock"), entry), accepted);
    const LoopbackHttpServer::Request request = http.requests().value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/~cddb/submit.cgi"));
    QCOMPARE(request.version, QByteArray("HTTP/1.0"));
    QStringList names;
    for (const auto &[name, value] : request.headers)
        names << QString::fromLatin1(name);
    // These headers must appear in this relative order, with others allowed between them. Because
    // last starts at -1, a missing header (indexOf gives -1) also fails.
    const QStringList order{"Category", "Discid", "User-Email", "Submit-Mode", "X-Cddbd-Note", "Content-Length"};
    int last = -1;
    for (const QString &name : order) {
        const int at = int(names.indexOf(name));
        QVERIFY2(at > last, qPrintable(name));
        last = at;
    }
    QCOMPARE(request.header("Category"), QByteArray("rock"));
    QCOMPARE(request.header("User-Email"), QByteArray("jean@example.org"));
    QCOMPARE(request.header("Submit-Mode"), submitMode);
    // Only the version suffix of the note header is checked.
    QVERIFY(request.header("X-Cddbd-Note").endsWith(" 0.1.0"));
    QCOMPARE(request.header("Content-Length"), QByteArray::number(entry.toLatin1().size()));
    QVERIFY(request.header("Content-Type").isEmpty());
    QCOMPARE(request.body, entry.toLatin1()); // Windows-1252 bytes
}

// A category holding CR/LF could add a header line, so it is refused with one ProtocolError. An
// entry with letters outside the code page is refused with an error whose text ends with those
// letters, separated by spaces. Neither attempt reaches the server.
void tst_CddbServices::submissionRefusesControlCharacters()
{
    TestEnvironment env;
    LoopbackHttpServer http([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply(); });
    uFREEDB client;
    client.setCDDBServer(http.hostAndPort());
    client.setEmailAddress(QStringLiteral("jean@example.org"));
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    QVERIFY(!client.SubmitEntry(QStringLiteral("rock\r\nX-Injected: 1"), QStringLiteral("x")));
    QCOMPARE(errors.count(), 1);
    // Letters the entry's code page cannot hold are named, never sent as '?'.
    QVERIFY(!client.SubmitEntry(QStringLiteral("rock"), QStringLiteral("# xmcd\r\nDTITLE=Łódź / 東京\r\n")));
    QCOMPARE(errors.count(), 2);
    QVERIFY(errors.at(1).at(1).toString().endsWith(QStringLiteral("Ł ź 東 京")));
    QVERIFY(http.requests().isEmpty());
}

AMBRELO_TEST_CLASS(tst_CddbServices)
#include "tst_CddbServices.moc"
