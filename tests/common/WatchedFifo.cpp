#include "WatchedFifo.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

WatchedFifo::WatchedFifo(const QString &path, int budgetMs, mode_t permissions) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    m_made = ::mkfifo(name.constData(), permissions) == 0 && ::chmod(name.constData(), permissions) == 0;
    if (m_made)
        m_watch = std::thread([this, budgetMs] { watch(budgetMs); });
}

WatchedFifo::~WatchedFifo()
{
    {
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_watch.joinable())
        m_watch.join();
}

bool WatchedFifo::stillThere() const
{
    struct stat st {};
    return ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

void WatchedFifo::watch(int budgetMs)
{
    const QByteArray name = QFile::encodeName(m_path);
    std::unique_lock guard(m_lock);
    if (m_wake.wait_for(guard, std::chrono::milliseconds(budgetMs), [this] { return m_stop; }))
        return;
    // Past the budget: a writer's opening that does not wait succeeds only
    // while a reader has the fifo open, and frees one waiting in its opening.
    // A fifo made without the right to write gets it for that writer.
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISFIFO(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR);
    while (!m_wake.wait_for(guard, std::chrono::milliseconds(10), [this] { return m_stop; })) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_waited = true;
            ::close(fd);
        }
    }
}

} // namespace testsupport
