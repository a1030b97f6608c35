#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

// Header names compare case-insensitively; the first match wins, and an absent header gives an
// empty array.
QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray LoopbackHttpServer::Request::path() const
{
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return target;
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArray("/") : target.mid(slash);
}

// For "/cddb.cgi?cmd=a&proto=6", query("proto") gives "6". A bare "name" with no "=" has eq = -1,
// and left(-1) returns the whole pair, so it matches and gives an empty value.
QByteArray LoopbackHttpServer::Request::query(const QByteArray &name) const
{
    const QByteArray p = path();
    const qsizetype q = p.indexOf('?');
    if (q < 0)
        return {};
    for (const QByteArray &pair : p.mid(q + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (pair.left(eq) == name)
            return eq < 0 ? QByteArray() : pair.mid(eq + 1);
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
{
    // On any setup failure the constructor returns before the thread starts, and nothing is
    // served.
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        return;
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return;
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back into m_port.
    address.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listen, 16) != 0)
        return;
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread is started only after the socket is listening and m_port is set.
    m_thread = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The flag covers loops that check it between polls. The byte wakes a poll already blocked in
    // run(), receive() or waitStop(), and since it is never read, every later poll sees it too.
    m_stopping = true;
    if (m_stopPipe[1] >= 0) {
        const char c = 'x';
        [[maybe_unused]] const ssize_t n = ::write(m_stopPipe[1], &c, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    // The descriptors are closed only after the join, so the thread never polls a closed
    // descriptor.
    for (int fd : {m_listen, m_stopPipe[0], m_stopPipe[1]})
        if (fd >= 0)
            ::close(fd);
}

QString LoopbackHttpServer::hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

bool LoopbackHttpServer::waitStop(int ms)
{
    pollfd p{m_stopPipe[0], POLLIN, 0};
    // Used both as a sleep and as a stop check: it returns true once stopping has begun, and false
    // after ms milliseconds otherwise.
    return ::poll(&p, 1, ms) > 0 || m_stopping;
}

void LoopbackHttpServer::run()
{
    // Connections are served one after another, so a stalled reply holds back the next client
    // until it times out or the server stops.
    while (!m_stopping) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (m_stopping || (fds[1].revents & POLLIN))
            return;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                serve(fd);
                ::close(fd);
                ++m_closed;
            }
        }
    }
}

namespace {

bool writeAll(int fd, const char *data, qsizetype length)
{
    while (length > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into a failed send instead of a SIGPIPE that
        // would end the test process.
        const ssize_t n = ::send(fd, data, size_t(length), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

} // namespace

bool LoopbackHttpServer::receive(int fd, QByteArray &into)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    // Gives up after 5 s without data, on a stop request, or when the peer has closed.
    if (::poll(fds, 2, 5000) <= 0 || (fds[1].revents & POLLIN))
        return false;
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    into.append(buffer, n);
    return true;
}

void LoopbackHttpServer::serve(int fd)
{
    // The request head, up to the blank line (bodies are read as announced).
    QByteArray raw;
    // A head that grows past 1 MiB without its blank line ends the connection unanswered.
    while (!raw.contains("\r\n\r\n"))
        if (!receive(fd, raw) || raw.size() > 1024 * 1024)
            return;
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    request.version = first.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // The body, as long as announced (a client that sent a body must see it
    // read before the connection closes).
    const qsizetype length = qMin<qsizetype>(request.header("Content-Length").toLongLong(), 16 * 1024 * 1024);
    // Bytes read past the blank line already belong to the body. A missing Content-Length parses
    // as 0, and the length is capped at 16 MiB.
    request.body = raw.mid(headEnd + 4);
    while (request.body.size() < length)
        if (!receive(fd, request.body))
            break;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
    }

    // The request is recorded before the handler runs, so requests() shows it even when the reply
    // stalls or fails.
    const Reply reply = m_handler(request);
    if (reply.mode == Mode::Stall) {
        // A stalled reply sends nothing and holds the connection for up to 60 s, or until the
        // server stops.
        waitStop(60000);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    bool typed = false;
    for (const auto &[name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!typed)
        head += "Content-Type: text/plain\r\n";
    // A broken chunked body carries no Content-Length, so the client has to decode the chunks to
    // find the body's end.
    if (reply.mode == Mode::BrokenChunk)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!writeAll(fd, head.constData(), head.size()))
        return;
    // Odd lengths round down: a 5-byte body is cut after 2 bytes.
    const qsizetype half = reply.body.size() / 2;
    switch (reply.mode) {
    case Mode::Normal:
        writeAll(fd, reply.body.constData(), reply.body.size());
        break;
    case Mode::CloseMidBody:
        writeAll(fd, reply.body.constData(), half);
        break;
    case Mode::ResetMidBody: {
        writeAll(fd, reply.body.constData(), half);
        // A close with lingering off sends a reset instead of the end of
        // the stream.
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // Returning here skips the shutdown, so the close in run() sends the reset.
        return;
    }
    case Mode::BrokenChunk: {
        // A 10-byte body gives "5\r\n", five bytes and "\r\n", then "zz", which is not a hex chunk
        // size.
        const QByteArray chunk = QByteArray::number(half, 16) + "\r\n" + reply.body.left(half) + "\r\n";
        const QByteArray broken = "zz\r\n" + reply.body.mid(half);
        writeAll(fd, chunk.constData(), chunk.size());
        writeAll(fd, broken.constData(), broken.size());
        break;
    }
    case Mode::Trickle:
        // Sends one byte per delay, so 20 bytes at 20 ms take about 400 ms; it stops early when
        // the server stops or the client goes away.
        for (qsizetype i = 0; i < reply.body.size(); ++i) {
            if (!writeAll(fd, reply.body.constData() + i, 1) || waitStop(reply.trickleDelayMs))
                return;
        }
        break;
    case Mode::Stall:
        break;
    }
    ::shutdown(fd, SHUT_WR);
}

} // namespace testsupport
