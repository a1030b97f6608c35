#include "KeepPainted.h"

#include <QCoreApplication>
#include <QEvent>

bool KeepPainted::operator()()
{
    if (m_running)
        return false;
    if (m_last.isValid() && m_last.elapsed() < m_intervalMs)
        return false;
    m_running = true;
    // Widgets ask for a repaint with an update request posted to their
    // window; delivering only those paints without running anything else.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    m_running = false;
    m_last.restart();
    ++m_deliveries;
    return true;
}
