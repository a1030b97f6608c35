#pragma once
// A CDDB server on loopback for tests and benchmarks: canned replies by
// command ("cddb query", "cddb read rock 0200ee01" …, matched by prefix, the
// longest first), in ISO-8859-1 at proto=5 and UTF-8 at proto=6, or UTF-8
// whatever the level. A reply can also stall, trickle, close or reset the
// connection mid-body, break its chunked body, carry an HTTP error status or
// headers of its own (a redirect), redirect to its own address, or use bare
// LF lines.

#include "LoopbackHttpServer.h"

#include <QMap>
#include <QString>

#include <memory>
#include <mutex>

namespace testsupport {

class LoopbackCddbServer {
public:
    struct Canned {
        QString text;       // the reply, lines ending with "\r\n"
        bool utf8Always = false;
        bool bareLf = false;
        int httpStatus = 200;
        QList<QPair<QByteArray, QByteArray>> headers = {}; // "Location" with a 3xx status
        bool redirectToItself = false;                // a 302 to the request's own target
        LoopbackHttpServer::Mode mode = LoopbackHttpServer::Mode::Normal;
        int trickleDelayMs = 20;
    };

    LoopbackCddbServer();

    void reply(const QString &commandPrefix, const Canned &canned);
    void reply(const QString &commandPrefix, const QString &text) { reply(commandPrefix, Canned{text}); }

    // "127.0.0.1:port", for the client's CDDBServer.
    QString host() const { return m_http->hostAndPort(); }
    quint16 port() const { return m_http->port(); }
    LoopbackHttpServer &http() { return *m_http; }
    // The commands received, decoded ("cddb query 0200ee01 1 150 240").
    QStringList commands() const;

    // A whole entry reply ("210 cat id …", the lines, ".").
    static QString entryReply(const QString &category, const QString &id, const QStringList &lines);

private:
    LoopbackHttpServer::Reply answer(const LoopbackHttpServer::Request &request);

    mutable std::mutex m_mutex;
    QMap<QString, Canned> m_replies;
    std::unique_ptr<LoopbackHttpServer> m_http;
};

// The command of a request target: its cmd parameter, "+" read as a blank
// and percent escapes decoded.
QString cddbCommand(const QByteArray &target);

} // namespace testsupport
