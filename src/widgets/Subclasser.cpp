/*
 * Turns the Qt events of attached windows into message numbers and hands them to an owner's
 * callback, before and after the window's own handling. Each window has an entry in m_table with
 * its own before and after tables of wanted messages. eventFilter finds the entry, checks both
 * tables, and calls the callback. It then delivers the event to the window itself and always stops
 * Qt's own delivery.
 */
#include "Subclasser.h"

#include <QEvent>
#include <QMouseEvent>
#include <QEnterEvent>

#include <stdexcept>

namespace widgets {

namespace {

// Middle maps to 0x10, not 4; buttons other than these three add no bit.
qintptr mouseButtonBits(Qt::MouseButtons buttons)
{
    qintptr bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= 0x1;
    if (buttons & Qt::RightButton)
        bits |= 0x2;
    if (buttons & Qt::MiddleButton)
        bits |= 0x10;
    return bits;
}

// Coordinates are truncated and each keeps its low 16 bits; x = -1, y = 5 gives 0x0005FFFF.
qintptr packPosition(const QPointF &p)
{
    const int x = int(p.x());
    const int y = int(p.y());
    return qintptr((quint32(quint16(y)) << 16) | quint32(quint16(x)));
}

} // namespace

Subclasser::Subclasser(SubclassCallback *owner, QObject *parent)
    : QObject(parent), m_owner(owner)
{
}

Subclasser::~Subclasser()
{
    for (const SubclassEntry &entry : std::as_const(m_table)) {
        if (entry.hWnd)
            entry.hWnd->removeEventFilter(this);
    }
}

int Subclasser::SubclassAttach(QWidget *window)
{
    int index;
    if (!m_attachedOnce) {
        m_attachedOnce = true;
        m_table = QVector<SubclassEntry>(1);
        index = 0;
    } else {
        // Only vacant entries are searched, so attaching a window already attached adds a second
        // entry; lookups by window then find the one at the highest index.
        index = SubclassIndex(window, true);
        if (index == -1) {
            m_table.append(SubclassEntry());
            index = int(m_table.size()) - 1;
        }
    }
    SubclassEntry &entry = m_table[index];
    // A fresh entry has both counts at 0, so no message reaches the callback until SubclassAddMsg.
    entry = SubclassEntry();
    entry.hWnd = window;
    // A null window still gets an index, but its entry stays vacant.
    if (window) {
        window->installEventFilter(this);
        // UniqueConnection keeps a window attached twice from being connected twice.
        connect(window, &QObject::destroyed, this, &Subclasser::onWindowDestroyed, Qt::UniqueConnection);
    }
    return index;
}

int Subclasser::SubclassIndex(QWidget *window, bool forAdding) const
{
    for (int i = int(m_table.size()) - 1; i >= 0; --i) {
        if (forAdding) {
            if (m_table[i].hWnd == nullptr)
                return i;
        } else if (m_table[i].hWnd == window) {
            return i;
        }
    }
    return -1;
}

SubclassEntry &Subclasser::entryFor(QWidget *window)
{
    // Vacant entries hold nullptr, so searching for a null window would match one of them; it is
    // refused here instead.
    const int index = window ? SubclassIndex(window, false) : -1;
    if (index < 0)
        throw std::out_of_range("Subclasser: window is not subclassed");
    return m_table[index];
}

void Subclasser::SubclassAddMsg(QWidget *window, int message, int when)
{
    SubclassEntry &entry = entryFor(window);
    if (when & MSG_BEFORE)
        ThunkTableAdd(message, entry.BeforeMessages, entry.BeforeCount);
    if (when & MSG_AFTER)
        ThunkTableAdd(message, entry.AfterMessages, entry.AfterCount);
}

void Subclasser::SubclassDelMsg(QWidget *window, int message, int when)
{
    SubclassEntry &entry = entryFor(window);
    if (when & MSG_BEFORE)
        ThunkTableDel(message, entry.BeforeMessages, entry.BeforeCount);
    if (when & MSG_AFTER)
        ThunkTableDel(message, entry.AfterMessages, entry.AfterCount);
}

void Subclasser::ThunkTableAdd(int message, QVector<int> &table, int &count)
{
    if (message == -1) {
        count = -1;
        return;
    }
    // A count of -1 (every message) keeps its table as it is; the message is
    // placed among the slots that exist.
    const int used = qBound(0, count, int(table.size()) - 1);
    for (int i = 1; i <= used; ++i) {
        if (table[i] == 0) {
            table[i] = message;
            return;
        }
        if (table[i] == message)
            return;
    }
    if (count < 0) {
        // Growing the table from "every message" starts a fresh list.
        count = 0;
    }
    // Otherwise the message is appended. Count 3 becomes 4, the table is resized to 5, and slot 4
    // takes the message. The resize also drops any slots past the count.
    ++count;
    table.resize(count + 1);
    table[count] = message;
}

void Subclasser::ThunkTableDel(int message, QVector<int> &table, int &count)
{
    // The slots are kept, but with count 0 the next add skips them and resizes the table to two
    // slots.
    if (message == -1) {
        count = 0;
        return;
    }
    // Only the first match is cleared; the count is left as it is, so the emptied slot can be
    // reused.
    const int used = qBound(0, count, int(table.size()) - 1);
    for (int i = 1; i <= used; ++i) {
        if (table[i] == message) {
            table[i] = 0;
            return;
        }
    }
}

bool Subclasser::tableWants(int message, const QVector<int> &table, int count)
{
    if (count == 0)
        return false;
    if (count < 0)
        return true;
    const int used = qMin(count, int(table.size()) - 1);
    for (int i = 1; i <= used; ++i) {
        if (table[i] == message)
            return true;
    }
    return false;
}

void Subclasser::SubclassRelease(QWidget *window)
{
    SubclassEntry &entry = entryFor(window);
    // window cannot be null here, since entryFor throws for null.
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &Subclasser::onWindowDestroyed);
    // A pending leave request dies with the hook.
    m_leaveRequested.removeAll(window);
    entry = SubclassEntry();
}

void Subclasser::SubclassDetach()
{
    for (int i = int(m_table.size()) - 1; i >= 0; --i) {
        if (m_table[i].hWnd)
            SubclassRelease(m_table[i].hWnd);
    }
}

void Subclasser::RequestMouseLeave(QWidget *window)
{
    if (window && !m_leaveRequested.contains(window))
        m_leaveRequested.append(window);
}

void Subclasser::onWindowDestroyed(QObject *object)
{
    // Every entry of the window is vacated, duplicates included. No filter is removed because the
    // object is going away.
    for (SubclassEntry &entry : m_table) {
        if (entry.hWnd == object)
            entry = SubclassEntry();
    }
    m_leaveRequested.removeAll(static_cast<QWidget *>(object));
}

int Subclasser::messageForEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return WM_MOUSEMOVE;
    case QEvent::Leave:
        return WM_MOUSELEAVE;
    case QEvent::StyleChange:
    case QEvent::ThemeChange:
        return WM_THEMECHANGED;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        return WM_SYSCOLORCHANGE;
    default:
        // MouseButtonPress (type 2), for instance, becomes 0x10002.
        return QtEventMessageBase + int(event->type());
    }
}

bool Subclasser::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_owner || !watched->isWidgetType())
        return false;
    QWidget *window = static_cast<QWidget *>(watched);
    const int index = SubclassIndex(window, false);
    if (index < 0)
        return false;

    int message = messageForEvent(event);
    // An unrequested leave matches a table only through a count of -1, or by its base-plus-type
    // number.
    if (message == WM_MOUSELEAVE) {
        // One leave per request.
        if (m_leaveRequested.removeAll(window) == 0)
            message = QtEventMessageBase + int(event->type());
    }

    const bool wantsBefore = tableWants(message, m_table[index].BeforeMessages, m_table[index].BeforeCount);
    const bool wantsAfter = tableWants(message, m_table[index].AfterMessages, m_table[index].AfterCount);
    if (!wantsBefore && !wantsAfter)
        return false;

    qintptr wParam = 0;
    qintptr lParam = 0;
    // Only mouse and enter events carry parameters; every other message passes 0 and 0.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<const QMouseEvent *>(event);
        wParam = mouseButtonBits(me->buttons());
        lParam = packPosition(me->position());
        break;
    }
    case QEvent::Enter: {
        const auto *ee = static_cast<const QEnterEvent *>(event);
        lParam = packPosition(ee->position());
        break;
    }
    default:
        break;
    }

    qintptr result = 0;
    bool handled = false;
    // The callback may rewrite hWnd, but the window is still delivered to through window.
    QWidget *hWnd = window;
    // guard becomes null if the callback destroys the window; returning then keeps the event away
    // from a deleted object.
    QPointer<QWidget> guard(window);

    if (wantsBefore) {
        m_owner->zSubclass_Proc(true, handled, result, hWnd, message, wParam, lParam);
        // Returning true from a filter stops Qt's delivery, so the window never sees a swallowed
        // event.
        if (handled)
            return true;
        if (!guard)
            return true;
    }

    // The window's own handling, then the after phase.
    const bool ownResult = static_cast<QObject *>(window)->event(event);
    result = ownResult ? 1 : 0;
    if (!guard)
        return true;

    // The after phase looks at the table as it is now (the before phase may
    // have changed it).
    const int afterIndex = SubclassIndex(window, false);
    if (afterIndex >= 0
        && tableWants(message, m_table[afterIndex].AfterMessages, m_table[afterIndex].AfterCount)) {
        // handled is still false here, and result holds the window's own 1 or 0 for the callback
        // to read or replace.
        m_owner->zSubclass_Proc(false, handled, result, hWnd, message, wParam, lParam);
    }
    return true;
}

} // namespace widgets
