#pragma once
// An HTTP server on 127.0.0.1 (port 0: the system picks one) for tests and
// benchmarks, on its own thread. It logs every request (line and headers)
// and answers each with what the handler gives. A reply can also stall,
// trickle its body, close or reset the connection in the middle of it, or
// send it chunked with a broken chunk after the first. Requests in absolute form
// ("GET http://host/path", as sent to a proxy) are answered the same way, so
// the server also stands in for a proxy.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // as sent: "/path?query" or "http://host/path?query"
        QByteArray version;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // as much as Content-Length announced
        QByteArray header(const QByteArray &name) const; // first with that name, any case
        QByteArray path() const;                         // target without scheme and host
        QByteArray query(const QByteArray &name) const;  // a query parameter, still encoded
    };
    enum class Mode { Normal, Stall, Trickle, CloseMidBody, ResetMidBody, BrokenChunk };
    struct Reply {
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Mode mode = Mode::Normal;
        int trickleDelayMs = 20; // between bytes in Trickle mode
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    quint16 port() const { return m_port; }
    // "127.0.0.1:port", the host part of a URL.
    QString hostAndPort() const;
    QList<Request> requests() const;
    void clearRequests();
    // Connections the server has answered and closed its end of (it closes
    // on its own thread, after the client may have read the whole reply).
    int closedConnections() const { return m_closed.load(); }

private:
    void run();
    void serve(int fd);
    // Appends what the client sent next; false on end, error, silence or stop.
    bool receive(int fd, QByteArray &into);
    bool waitStop(int ms); // true when asked to stop

    Handler m_handler;
    int m_listen = -1;
    int m_stopPipe[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_closed{0};
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    std::thread m_thread;
};

} // namespace testsupport
