/*
 * Tests the HTTP client against loopback servers on this machine, each built with a handler that
 * maps a received request to a canned reply. The helpers body() and get() build those replies and
 * short-timeout requests. Each test then calls HttpClient::perform and checks both the response
 * and what the server recorded. The checks cover header order, large bodies, the French failure
 * and status causes, redirects, the poll callback and nested transfers, descriptors left open,
 * proxy credentials, and the secret store's fallback.
 */
#include "LoopbackHttpServer.h"
#include "TestSupport.h"

#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace testsupport;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using Mode = LoopbackHttpServer::Mode;

namespace {

// Every reply gets a trickle pace of 5 ms, so a test that wants another pace overrides
// trickleDelayMs after the call, as pollsWhileWaiting does with 10.
LoopbackHttpServer::Reply body(const QByteArray &bytes, Mode mode = Mode::Normal)
{
    LoopbackHttpServer::Reply r;
    r.body = bytes;
    r.mode = mode;
    r.trickleDelayMs = 5;
    return r;
}

// The URL is the server's host and port plus path, with a 2000 ms deadline and a 1000 ms connect
// timeout, so a hung transfer fails within seconds instead of stalling the run.
HttpRequest get(const LoopbackHttpServer &server, const QString &path = QStringLiteral("/x"))
{
    HttpRequest request;
    request.url = QStringLiteral("http://") + server.hostAndPort() + path;
    request.deadlineMs = 2000;
    request.connectTimeoutMs = 1000;
    request.pollIntervalMs = 10;
    return request;
}

} // namespace

// QTest runs these slots in the order they are declared, so the secret store test runs first and
// reinstalls the memory secrets before the others.
class tst_HttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secretsWithoutTheKeyringModuleLastTheSession();
    void headersInOrderAndNothingOfItsOwn();
    void largeBodyArrivesWhole();
    void failureCauses_data();
    void failureCauses();
    void statusCauses();
    void statusAndStatusLine();
    void redirectsFollowed();
    void pollsWhileWaiting();
    void nothingKeptBetweenTransfers();
    void proxyCredentialsGoToTheProxyOnly();
    void proxyCredentialsFromSettingsAndSecrets();
};

void tst_HttpClient::headersInOrderAndNothingOfItsOwn()
{
    TestEnvironment env;
    LoopbackHttpServer server([](const LoopbackHttpServer::Request &) { return body("ok"); });
    HttpRequest request = get(server, QStringLiteral("/path?a=1&b=2"));
    // The headers are an ordered list, and the server's record must show them in this same order.
    request.headers = {{"User-Agent", "uFreedb"}, {"X-Second", "2"}, {"Cache-Control", "no-cache"}};
    request.http10 = true;
    const HttpResponse response = HttpClient::perform(request);
    QVERIFY2(response.completed(), qPrintable(response.errorText));
    QCOMPARE(response.body, QByteArray("ok"));
    const LoopbackHttpServer::Request seen = server.requests().value(0);
    QCOMPARE(seen.method, QByteArray("GET"));
    QCOMPARE(seen.target, QByteArray("/path?a=1&b=2"));
    QCOMPARE(seen.version, QByteArray("HTTP/1.0"));
    QStringList names;
    // Names are collected in the order the server received them, so the indexOf comparisons check
    // the order on the wire.
    for (const auto &[name, value] : seen.headers)
        names << QString::fromLatin1(name);
    QVERIFY(names.indexOf("User-Agent") < names.indexOf("X-Second"));
    QVERIFY(names.indexOf("X-Second") < names.indexOf("Cache-Control"));
    QCOMPARE(seen.header("User-Agent"), QByteArray("uFreedb"));
    QVERIFY(!names.contains("Pragma"));
    QVERIFY(seen.header("Proxy-Authorization").isEmpty());
    QVERIFY(seen.header("Authorization").isEmpty());
}

void tst_HttpClient::largeBodyArrivesWhole()
{
    TestEnvironment env;
    QByteArray big;
    // The loop stops once the body reaches at least 100 KiB, and each line carries its own number,
    // so a lost or repeated chunk changes the compared bytes.
    for (int i = 0; big.size() < 100 * 1024; ++i)
        big += "line " + QByteArray::number(i) + "\r\n";
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request &) { return body(big); });
    const HttpResponse response = HttpClient::perform(get(server));
    QVERIFY(response.completed());
    QCOMPARE(response.body, big);
}

void tst_HttpClient::failureCauses_data()
{
    // Each failure is a short French cause, whatever libcurl says; a reply
    // the server broke off is incomplete, not silence.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("cause");
    QTest::newRow("closed mid-body") << "close" << "réponse incomplète";
    QTest::newRow("reset mid-body") << "reset" << "réponse incomplète";
    QTest::newRow("broken chunk") << "chunk" << "réponse incomplète";
    QTest::newRow("silent server") << "stall" << "le serveur ne répond pas";
    QTest::newRow("trickling server") << "trickle" << "le serveur ne répond pas";
    // The server sends 50000 bytes while failureCauses caps the request at 10000.
    QTest::newRow("size cap") << "large" << "réponse trop longue";
    // The 302's Location is the request's own target, so the client is sent back to the same URL
    // on every hop.
    QTest::newRow("endless redirects") << "loop" << "trop de redirections";
    QTest::newRow("redirect to ftp") << "ftp" << "protocole non pris en charge";
    // The server is destroyed before the request, so nothing listens on its port.
    QTest::newRow("nobody listening") << "refused" << "connexion impossible";
    QTest::newRow("libcurl missing") << "missing" << "libcurl n'est pas installée";
}

void tst_HttpClient::failureCauses()
{
    QFETCH(QString, scenario);
    QFETCH(QString, cause);
    TestEnvironment env;
    // One handler serves every row; loop and ftp fall through to the 302, and refused never
    // reaches it because the server is gone by then.
    auto server = std::make_unique<LoopbackHttpServer>([&](const LoopbackHttpServer::Request &r) {
        const QByteArray bytes(2000, 'x');
        if (scenario == QLatin1String("close"))
            return body(bytes, Mode::CloseMidBody);
        if (scenario == QLatin1String("reset"))
            return body(bytes, Mode::ResetMidBody);
        if (scenario == QLatin1String("chunk"))
            return body(bytes, Mode::BrokenChunk);
        if (scenario == QLatin1String("stall"))
            return body(bytes, Mode::Stall);
        if (scenario == QLatin1String("trickle"))
            return body(bytes, Mode::Trickle);
        if (scenario == QLatin1String("large"))
            return body(QByteArray(50000, 'x'));
        LoopbackHttpServer::Reply reply;
        reply.status = 302;
        reply.reason = "Found";
        reply.headers = {{"Location", scenario == QLatin1String("ftp") ? QByteArray("ftp://127.0.0.1/x") : r.target}};
        return reply;
    });
    HttpRequest request = get(*server);
    // A 300 ms deadline keeps the stall and trickle rows short, since their replies outlast it.
    request.deadlineMs = 300;
    request.maxBytes = 10000;
    // The host is read before the server may be reset, because the last check needs it to prove
    // that no cause names the host.
    const QString host = server->hostAndPort();
    if (scenario == QLatin1String("refused"))
        server.reset(); // the port is closed again
    // The simulation is on only for the missing row and is turned off before any check can return
    // early, so later rows and tests see the library again.
    HttpClient::simulateMissingLibrary(scenario == QLatin1String("missing"));
    const HttpResponse response = HttpClient::perform(request);
    HttpClient::simulateMissingLibrary(false);
    QVERIFY(!response.completed());
    // Even when part of the body arrived, as in the close and reset rows, a failed transfer hands
    // back no body.
    QVERIFY(response.body.isEmpty());
    QCOMPARE(response.errorText, cause);
    QVERIFY(!response.errorText.contains(host));
}

void tst_HttpClient::statusCauses()
{
    // statusCause needs no network, so this test makes no environment; 404 keeps its code in the
    // text, 407 names the proxy, 500 blames the server and 304 is unexpected.
    QCOMPARE(HttpClient::statusCause(404), QStringLiteral("requête refusée (HTTP 404)"));
    QCOMPARE(HttpClient::statusCause(407), QStringLiteral("identifiant du proxy refusé"));
    QCOMPARE(HttpClient::statusCause(500), QStringLiteral("erreur HTTP 500 du serveur"));
    QCOMPARE(HttpClient::statusCause(304), QStringLiteral("statut HTTP 304 inattendu"));
}

void tst_HttpClient::statusAndStatusLine()
{
    TestEnvironment env;
    LoopbackHttpServer server([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply r = body("missing");
        r.status = 404;
        r.reason = "Not Found";
        return r;
    });
    const HttpResponse response = HttpClient::perform(get(server));
    // A 404 still counts as completed: a whole reply arrived, and its status and raw status line
    // are kept.
    QVERIFY(response.completed());
    QCOMPARE(response.status, 404L);
    QCOMPARE(response.statusLine, QByteArray("HTTP/1.1 404 Not Found"));
}

void tst_HttpClient::redirectsFollowed()
{
    TestEnvironment env;
    // /start is redirected to /final, which answers "there", and /loop is redirected to itself.
    auto server = std::make_unique<LoopbackHttpServer>([&](const LoopbackHttpServer::Request &r) {
        if (r.path() == "/final")
            return body("there");
        LoopbackHttpServer::Reply reply;
        reply.status = 302;
        reply.reason = "Found";
        reply.headers = {{"Location", r.path() == "/loop" ? QByteArray("/loop") : QByteArray("/final")}};
        return reply;
    });
    HttpResponse response = HttpClient::perform(get(*server, QStringLiteral("/start")));
    QVERIFY(response.completed());
    QCOMPARE(response.body, QByteArray("there"));
    // Endless redirects stop after five.
    response = HttpClient::perform(get(*server, QStringLiteral("/loop")));
    QVERIFY(!response.completed());
}

void tst_HttpClient::pollsWhileWaiting()
{
    TestEnvironment env;
    LoopbackHttpServer server([](const LoopbackHttpServer::Request &) {
        // Twenty bytes at a 10 ms pace against a 5 ms poll interval keep the transfer waiting
        // across several intervals, so the poll must run at least once.
        LoopbackHttpServer::Reply r = body(QByteArray(20, 'x'), Mode::Trickle);
        r.trickleDelayMs = 10;
        return r;
    });
    int polls = 0;
    HttpRequest request = get(server);
    request.pollIntervalMs = 5;
    request.poll = [&] { ++polls; };
    QVERIFY(HttpClient::perform(request).completed());
    QVERIFY(polls > 0);

    // A transfer started from the poll (a dialog answering a click while it
    // waits) runs apart from the one waiting: each gets its own body.
    LoopbackHttpServer other([](const LoopbackHttpServer::Request &) { return body("autre"); });
    QByteArray nestedBody;
    // The empty-body guard lets only the first poll start the nested transfer to the other server;
    // the outer one must still end with its own 20 bytes.
    request.poll = [&] {
        if (nestedBody.isEmpty())
            nestedBody = HttpClient::perform(get(other)).body;
    };
    const HttpResponse outer = HttpClient::perform(request);
    QVERIFY(outer.completed());
    QCOMPARE(outer.body, QByteArray(20, 'x'));
    QCOMPARE(nestedBody, QByteArray("autre"));
}

void tst_HttpClient::nothingKeptBetweenTransfers()
{
    // Each transfer closes its connection: however many run, no descriptor
    // stays open for them.
    TestEnvironment env;
    LoopbackHttpServer server([](const LoopbackHttpServer::Request &) { return body("ok"); });
    // Lists /proc/self/fd; QDir::System is needed because socket entries there are links that do
    // not resolve to files.
    const auto descriptors = [] {
        QSet<QString> names;
        for (const QFileInfo &entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::NoDotAndDotDot | QDir::System))
            names << entry.fileName();
        return names;
    };
    // The loopback server closes its end on its own thread, after the
    // client has read the whole reply: the descriptors are counted once it
    // has, so that only the client's are.
    QVERIFY(HttpClient::perform(get(server)).completed());
    // The server closes its end on its own thread, so QTRY_COMPARE waits for that close before
    // counting; 6 below is this first transfer plus the five in the loop.
    QTRY_COMPARE(server.closedConnections(), 1);
    const qsizetype before = descriptors().size();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(HttpClient::perform(get(server)).body, QByteArray("ok"));
    QTRY_COMPARE(server.closedConnections(), 6);
    QCOMPARE(descriptors().size(), before);
    // Six requests reached the server, one for each perform.
    QCOMPARE(server.requests().size(), 6);

    // What a thread keeps between its transfers goes to no program started
    // meanwhile, and is freed when the thread ends.
    const QSet<QString> beforeThread = descriptors();
    QSet<QString> keptByThread;
    bool allClosedOnExec = true, completed = false;
    // Descriptors that are new after the thread's transfer are the ones the thread keeps, and each
    // must carry FD_CLOEXEC.
    std::thread worker([&] {
        completed = HttpClient::perform(get(server)).completed();
        keptByThread = descriptors() - beforeThread;
        for (const QString &fd : keptByThread) {
            const int flags = ::fcntl(fd.toInt(), F_GETFD);
            allClosedOnExec = allClosedOnExec && flags >= 0 && (flags & FD_CLOEXEC);
        }
    });
    worker.join();
    QVERIFY(completed);
    // The thread must keep at least one descriptor, or the FD_CLOEXEC and freeing checks would
    // pass with nothing to check.
    QVERIFY(!keptByThread.isEmpty());
    QVERIFY(allClosedOnExec);
    // The thread has been joined, so its kept descriptors must close, given time.
    QTRY_VERIFY((descriptors() & keptByThread).isEmpty());

    // Even with a server that would keep the connection open, every request
    // goes out on a connection of its own.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(listener, 8) == 0);
    // The address was zeroed, so bind took port 0 and the kernel chose the port; getsockname reads
    // it back.
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    std::atomic<int> accepted{0};
    std::atomic<bool> stop{false};
    std::thread keepAlive([&] {
        // Slot 0 is the listener and each later slot is one accepted connection.
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        while (!stop) {
            // The 20 ms timeout lets the loop see the stop flag soon after it is set.
            if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                fds.push_back({::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), POLLIN, 0});
                ++accepted;
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                char buffer[4096];
                // A closed connection keeps its slot with fd -1, which poll ignores.
                if (fds[i].fd < 0 || !(fds[i].revents & POLLIN))
                    continue;
                // recv returns 0 when the client closes, and the server then closes its side.
                if (::recv(fds[i].fd, buffer, sizeof buffer, 0) <= 0) {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    continue;
                }
                // sizeof reply - 1 leaves out the terminating NUL; MSG_NOSIGNAL keeps a send to a
                // closed client from raising SIGPIPE.
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                ::send(fds[i].fd, reply, sizeof reply - 1, MSG_NOSIGNAL);
            }
        }
        for (const pollfd &p : fds)
            if (p.fd >= 0)
                ::close(p.fd);
    });
    // Built without get(), so the client's default timeouts apply.
    HttpRequest request;
    request.url = QStringLiteral("http://127.0.0.1:%1/x").arg(ntohs(address.sin_port));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(HttpClient::perform(request).body, QByteArray("ok"));
    stop = true;
    keepAlive.join();
    ::close(listener);
    QCOMPARE(accepted.load(), 3);
}

void tst_HttpClient::proxyCredentialsGoToTheProxyOnly()
{
    TestEnvironment env;
    LoopbackHttpServer target([](const LoopbackHttpServer::Request &) { return body("direct"); });
    // A request without Proxy-Authorization gets a 407 with a Basic challenge, so "proxied" comes
    // back only after the client has sent the credentials.
    LoopbackHttpServer proxy([](const LoopbackHttpServer::Request &r) {
        // Ask for credentials first, as a proxy does.
        if (r.header("Proxy-Authorization").isEmpty()) {
            LoopbackHttpServer::Reply reply = body("auth");
            reply.status = 407;
            reply.reason = "Proxy Authentication Required";
            reply.headers = {{"Proxy-Authenticate", "Basic realm=\"proxy\""}};
            return reply;
        }
        return body("proxied");
    });

    HttpRequest request = get(target, QStringLiteral("/~cddb/cddb.cgi"));
    // The host is never resolved by the test; http_proxy sends the request to the loopback proxy,
    // which gets the full URL as its target.
    request.url = QStringLiteral("http://cddb.example.org/~cddb/cddb.cgi");
    request.proxyUser = QStringLiteral("jean");
    // The ':' and '%' in the password must reach the proxy unchanged, so the expected header is
    // the Base64 of "jean:s3cret:%".
    request.proxyPassword = QStringLiteral("s3cret:%");
    qputenv("http_proxy", QByteArray("http://") + proxy.hostAndPort().toLatin1());
    const HttpResponse viaProxy = HttpClient::perform(request);
    QVERIFY2(viaProxy.completed(), qPrintable(viaProxy.errorText));
    QCOMPARE(viaProxy.body, QByteArray("proxied"));
    const LoopbackHttpServer::Request last = proxy.requests().last();
    QCOMPARE(last.target, QByteArray("http://cddb.example.org/~cddb/cddb.cgi"));
    QCOMPARE(last.header("Proxy-Authorization"), "Basic " + QByteArray("jean:s3cret:%").toBase64());
    // No request to the proxy carries credentials inside its URL.
    for (const LoopbackHttpServer::Request &r : proxy.requests())
        QVERIFY(!r.target.contains('@'));

    // Without a proxy the credentials go nowhere.
    qunsetenv("http_proxy");
    // The same credentials stay set while the request goes straight to the target.
    request.url = QStringLiteral("http://") + target.hostAndPort() + QStringLiteral("/~cddb/cddb.cgi");
    QVERIFY(HttpClient::perform(request).completed());
    for (const LoopbackHttpServer::Request &r : target.requests()) {
        QVERIFY(r.header("Proxy-Authorization").isEmpty());
        QVERIFY(r.header("Authorization").isEmpty());
        QVERIFY(!r.target.contains('@'));
    }
}

void tst_HttpClient::proxyCredentialsFromSettingsAndSecrets()
{
    TestEnvironment env;
    using platform::ProxyCredentials;
    using platform::Settings;
    const QString app = QStringLiteral("Ambrelo"), section = QStringLiteral("Proxy");
    QVERIFY(!ProxyCredentials::load().complete());
    // With Util at -1 and a Key of "  jean ", load trims the user to "jean", but it stays
    // incomplete until the secret store holds the password.
    Settings::save(app, section, QStringLiteral("Util"), QStringLiteral("-1"));
    Settings::save(app, section, QStringLiteral("Key"), QStringLiteral("  jean "));
    QVERIFY(!ProxyCredentials::load().complete()); // no password yet
    platform::SecretStore::instance().write(ProxyCredentials::secretKey(), QStringLiteral("pw"));
    const ProxyCredentials c = ProxyCredentials::load();
    QVERIFY(c.complete());
    QCOMPARE(c.user, QStringLiteral("jean"));
    QCOMPARE(c.password, QStringLiteral("pw"));
    // A clear "user" value in the settings file is never taken as the password.
    platform::SecretStore::instance().remove(ProxyCredentials::secretKey());
    Settings::save(app, section, QStringLiteral("user"), QStringLiteral("clair"));
    QVERIFY(!ProxyCredentials::load().complete());
    // Util at 0 keeps the credentials incomplete even once the password is written again.
    Settings::save(app, section, QStringLiteral("Util"), QStringLiteral("0"));
    platform::SecretStore::instance().write(ProxyCredentials::secretKey(), QStringLiteral("pw"));
    QVERIFY(!ProxyCredentials::load().complete());
}

// The keyring lives in a module loaded at the first secret: without it,
// secrets are kept for the session and the caller is told so.
void tst_HttpClient::secretsWithoutTheKeyringModuleLastTheSession()
{
    TestEnvironment env;
    // The keyring module path points at a file that does not exist, so loading it fails.
    qputenv("AMBRELO_KEYRING_MODULE", QByteArrayLiteral("/nonexistent/libambrelo_keyring.so"));
    // The installed store is cleared, so the instance() that follows is the store that must cope
    // without the module.
    platform::SecretStore::setInstance(nullptr);
    platform::SecretStore &store = platform::SecretStore::instance();
    QCOMPARE(store.write(QStringLiteral("k"), QStringLiteral("v")), platform::SecretKept::ThisSessionOnly);
    QCOMPARE(store.read(QStringLiteral("k")).value_or(QString()), QStringLiteral("v"));
    // remove reports false, and the value can no longer be read.
    QVERIFY(!store.remove(QStringLiteral("k")));
    QVERIFY(!store.read(QStringLiteral("k")));
    qunsetenv("AMBRELO_KEYRING_MODULE");
    // Restores the in-memory secrets for the tests that run after this one.
    installMemorySecrets();
}

AMBRELO_TEST_CLASS(tst_HttpClient)
#include "tst_HttpClient.moc"
