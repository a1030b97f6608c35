#pragma once
// A small HTTP server on the loopback interface for tests: it listens on
// 127.0.0.1 at a port the system chooses, serves fixed replies by path on a
// thread of its own (so blocking clients on the test's thread reach it), and
// answers 404 for any other path. It stops when destroyed.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    bool listening() const { return m_socket >= 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    QString url(const QString &path) const;
    void setReply(const QString &path, const Reply &reply);
    // Paths asked so far, in order.
    QStringList requests() const;

private:
    void run();
    void serve(int client);

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    QMap<QString, Reply> m_replies;
    QStringList m_requests;
    std::thread m_thread;
};

} // namespace testsupport
