#pragma once
// HTTP over libcurl, blocking, with a connect time-out, a total deadline and
// a cap on the size of the reply. Only http and https addresses are
// followed (redirects included, at most 5). Nothing of a request is logged.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace platform {

struct HttpRequest {
    QString method = QStringLiteral("GET");
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers; // sent in this order
    QByteArray body;
    bool http10 = false;
    qint64 maxBytes = 16 * 1024 * 1024;
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
    // Called while the transfer runs (about every 100 ms); false stops it.
    std::function<bool()> progress;
};

struct HttpResponse {
    int status = 0;           // HTTP status; 0 when no reply came
    QByteArray contentType;
    QByteArray body;
    QString error;            // empty when a reply came in full
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    static HttpResponse perform(const HttpRequest &request);
};

} // namespace platform
