#pragma once
// One blocking HTTP exchange over libcurl, for the CDDB client, the server
// list, the submission and the web page. The caller gives everything the
// request carries (method, URL, headers in order, body); the client adds no
// agent or cache headers of its own.
//
// Limits: a connect time-out, a deadline for the whole exchange, a cap on the
// body's size. While it waits, the client blocks in libcurl's own wait and
// wakes up only for libcurl's sockets and timers and to call `poll` about
// every pollIntervalMs, so the window can keep painting; nothing else of
// ours runs between libcurl's calls. The proxy is the system's, as libcurl
// reads it from http_proxy / https_proxy / no_proxy; proxy credentials go to
// the proxy only, and never into a URL, a message or a log.
//
// A transfer that does not complete (time-out, reset, body shorter than
// announced, size cap) gives no body: a cut reply is never handed on.
//
// Failures are said in French, each as a short cause that can follow a
// colon in a status line ("le serveur ne répond pas", "réponse incomplète"):
// errorText for a transfer that failed, statusCause() for an HTTP error
// status.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace platform {

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers; // sent in this order, empty values included
    QList<QByteArray> withoutHeaders;             // headers libcurl would add that are not sent
    QByteArray body;
    bool http10 = false;
    qint64 maxBytes = 16 * 1024 * 1024;
    int connectTimeoutMs = 5000;
    qint64 deadlineMs = 10000; // the whole exchange; ≤ 0 fails at once
    int maxRedirects = 5;      // followed over http and https only; 0: none
    QString proxyUser;
    QString proxyPassword;
    std::function<void()> poll;
    int pollIntervalMs = 100;
};

struct HttpResponse {
    int curlCode = 0;   // 0 when the exchange completed
    QString errorText;  // the cause of the failure, in French; never the URL
    long status = 0;    // HTTP status of the last response
    QByteArray statusLine; // its status line ("HTTP/1.1 404 Not Found"), without the line end
    QByteArray body;    // empty unless the exchange completed

    bool completed() const { return curlCode == 0; }
};

class HttpClient {
public:
    static HttpResponse perform(const HttpRequest &request);

    // The cause of an HTTP error status, in French ("requête refusée
    // (HTTP 404)", "erreur HTTP 500 du serveur").
    static QString statusCause(long status);

    // Tests: every request fails as it does where libcurl is not installed.
    static void simulateMissingLibrary(bool missing);
};

} // namespace platform
