/*
 * Serves canned CDDB replies on top of a LoopbackHttpServer, whose handler thread calls answer()
 * for each request. Tests register replies under a command prefix with reply(), and answer() picks
 * the longest prefix that the request's cmd parameter starts with. It then encodes the text by the
 * protocol level and copies the canned HTTP status, headers and fault mode. m_mutex guards the
 * map, because tests write it while the server thread reads it.
 */
#include "LoopbackCddbServer.h"

#include <QUrl>

namespace testsupport {

// Reuses Request::query for the parsing: "cmd=cddb+query+0200ee01" gives "cddb query 0200ee01".
// The plus signs become blanks before percent decoding, so an escaped "%2B" comes out as a real
// "+".
QString cddbCommand(const QByteArray &target)
{
    LoopbackHttpServer::Request request;
    request.target = target;
    QByteArray cmd = request.query("cmd");
    cmd.replace('+', ' ');
    return QUrl::fromPercentEncoding(cmd);
}

// m_http is declared last, so it is built after the map and mutex and destroyed before them; its
// thread is joined while answer() can still use both.
LoopbackCddbServer::LoopbackCddbServer()
    : m_http(std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &r) { return answer(r); }))
{
}

void LoopbackCddbServer::reply(const QString &commandPrefix, const Canned &canned)
{
    std::lock_guard lock(m_mutex);
    // Registering the same prefix again replaces the earlier reply.
    m_replies.insert(commandPrefix, canned);
}

QStringList LoopbackCddbServer::commands() const
{
    QStringList list;
    for (const LoopbackHttpServer::Request &r : m_http->requests())
        list << cddbCommand(r.target);
    return list;
}

QString LoopbackCddbServer::entryReply(const QString &category, const QString &id, const QStringList &lines)
{
    QString text = QStringLiteral("210 %1 %2 CD database entry follows (until terminating `.')\r\n").arg(category, id);
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text + QStringLiteral(".\r\n");
}

LoopbackHttpServer::Reply LoopbackCddbServer::answer(const LoopbackHttpServer::Request &request)
{
    const QString command = cddbCommand(request.target);
    Canned canned;
    bool found = false;
    {
        std::lock_guard lock(m_mutex);
        qsizetype best = -1;
        // For "cddb read rock 0200ee01", both "cddb read" (9 characters) and "cddb read rock" (14
        // characters) match, and the 14-character key wins. Two matching keys of equal length are
        // the same string, so ties cannot occur.
        for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it)
            if (command.startsWith(it.key()) && it.key().size() > best) {
                best = it.key().size();
                canned = it.value();
                found = true;
            }
    }
    LoopbackHttpServer::Reply reply;
    if (!found) {
        // An unknown command gets a CDDB error line as the body; the status stays the Reply
        // default.
        reply.body = "500 Unrecognized command.\r\n";
        return reply;
    }
    QString text = canned.text;
    if (canned.bareLf)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A missing proto parameter reads as 0, so the text is sent as Latin-1.
    const bool utf8 = canned.utf8Always || request.query("proto").toInt() >= 6;
    reply.body = utf8 ? text.toUtf8() : text.toLatin1();
    reply.status = canned.httpStatus;
    reply.reason = canned.httpStatus == 200 ? QByteArray("OK") : QByteArray("Error");
    reply.headers = canned.headers;
    // This is applied after the canned status and headers, so it overrides the status and adds a
    // Location header to any canned headers.
    if (canned.redirectToItself) {
        reply.status = 302;
        reply.reason = "Found";
        reply.headers.append({"Location", request.target});
    }
    reply.mode = canned.mode;
    reply.trickleDelayMs = canned.trickleDelayMs;
    return reply;
}

} // namespace testsupport
