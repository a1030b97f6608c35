#pragma once
// Subclasser: per-window message hooks for a control that needs notifications
// its container does not give it (pointer enter/leave, theme change, system
// colour change).
//
// How it works
// - The owner (the control) implements SubclassCallback::zSubclass_Proc and
//   keeps one Subclasser. SubclassAttach(window) installs the Subclasser as an
//   event filter on the window and gives it an entry in SubclassTable.
// - Qt events reaching an attached window are turned into window-message
//   numbers (messageForEvent): pointer enter and pointer moves give
//   WM_MOUSEMOVE, pointer leave gives WM_MOUSELEAVE (only after
//   RequestMouseLeave, one leave per request), style/theme change gives
//   WM_THEMECHANGED, palette change gives WM_SYSCOLORCHANGE. Any other event
//   gets the number QtEventMessageBase + its QEvent::Type.
// - For each event of an attached window, result starts at 0 and handled at
//   false. The before phase runs first, so that the owner can see and swallow
//   the event: when BeforeCount is -1, or the message is one of
//   BeforeMessages[1..BeforeCount], zSubclass_Proc(true, ...) runs. If
//   handled is then true the event stops there: neither the window's own
//   event handling nor the after phase runs. Otherwise the window's own
//   event handling runs (the "previous window procedure") and result is what
//   it returned (1 when it handled the event, else 0). The after phase comes
//   last, so that the owner reacts to what the window did: the same test on
//   AfterCount / AfterMessages calls zSubclass_Proc(false, ...), which may
//   change result.
//   Events whose message is in neither table pass through untouched.
//   The callback may change message, wParam and lParam; the window still
//   receives the original Qt event.
// - Counts: 0 = no message of that table reaches the callback, -1 = every
//   message does (the table is not consulted), n > 0 = entries 1..n are
//   searched. A removed message leaves 0 in its slot; slots are never
//   compacted, and a later add reuses the first emptied slot.
// - The `when` argument is a bit set: 1 = after table, 2 = before table,
//   3 = both. The message number -1 stands for every message.
// - SubclassAddMsg / SubclassDelMsg / SubclassRelease on a window that has no
//   entry throw std::out_of_range (the owner's destructor logs an error of
//   SubclassDetach and goes on).
// - A window destroyed while attached has its entry vacated.
//
// Typical use in a control's constructor / property reading:
//     m_subclass.SubclassAttach(this);
//     m_subclass.SubclassAddMsg(this, WM_MOUSEMOVE, 1);
//     m_subclass.SubclassAddMsg(this, WM_MOUSELEAVE, 1);
//     ...
// and in its destructor:
//     try { m_subclass.SubclassDetach(); } catch (...) { qCWarning(lcWidgets) << ...; }
// In the WM_MOUSEMOVE reaction call RequestMouseLeave(window) to get the next
// WM_MOUSELEAVE.

#include <QObject>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace widgets {

// Window-message numbers the controls listen for.
enum WindowMessage : int {
    WM_SYSCOLORCHANGE = 0x15,
    WM_CTLCOLORSCROLLBAR = 0x137,
    WM_MOUSEMOVE = 0x200,
    WM_MOUSELEAVE = 0x2A3,
    WM_THEMECHANGED = 0x31A,
};
// Events with no window-message counterpart get this base + QEvent::Type.
constexpr int QtEventMessageBase = 0x10000;

// Bits of the `when` argument.
enum SubclassWhen : int {
    MSG_AFTER = 1,
    MSG_BEFORE = 2,
    MSG_BEFORE_AND_AFTER = 3,
};

// Implemented by the owner of a Subclasser.
class SubclassCallback {
public:
    virtual ~SubclassCallback() = default;
    // bBefore: true in the before phase. bHandled / lReturn: the hook's copies
    // of the handled flag and the result. lng_hWnd: the window. uMsg, wParam,
    // lParam: the message (for mouse messages wParam holds the button bits
    // MK_LBUTTON 1, MK_RBUTTON 2, MK_MBUTTON 0x10 and lParam the position as
    // (y << 16) | (x & 0xFFFF)).
    virtual void zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *&lng_hWnd,
                                int &uMsg, qintptr &wParam, qintptr &lParam) = 0;
};

// One subclassed window. Tables are indexed from 1 (element 0 unused).
struct SubclassEntry {
    QWidget *hWnd = nullptr; // nullptr = vacant entry
    int AfterCount = 0;
    int BeforeCount = 0;
    QVector<int> AfterMessages{0};
    QVector<int> BeforeMessages{0};
};

class Subclasser : public QObject {
    Q_OBJECT
public:
    explicit Subclasser(SubclassCallback *owner, QObject *parent = nullptr);
    ~Subclasser() override;

    // Subclasses the window; returns the index of its entry. The first attach
    // makes a table of exactly one entry; later ones reuse a vacant entry
    // (searched from the highest index down) or append one.
    int SubclassAttach(QWidget *window);
    // Adds the message (or -1 = every message) to the before table (when bit
    // 2) and then to the after table (when bit 1).
    void SubclassAddMsg(QWidget *window, int message, int when);
    // Removes the message from the chosen tables; -1 sets the count to 0.
    void SubclassDelMsg(QWidget *window, int message, int when);
    // Gives the window its own event handling back and vacates its entry.
    void SubclassRelease(QWidget *window);
    // Releases every window in the table, from the highest index down to 0.
    void SubclassDetach();
    // Index of the window's entry (forAdding = false) or of a vacant entry
    // (forAdding = true), walking from the highest index down; -1 if none.
    int SubclassIndex(QWidget *window, bool forAdding) const;

    // Asks for one WM_MOUSELEAVE for the window: the next pointer leave is
    // delivered, further leaves are not until the next request.
    void RequestMouseLeave(QWidget *window);

    // The table, for inspection.
    const QVector<SubclassEntry> &SubclassTable() const { return m_table; }

    // Message number that a Qt event stands for (see header comment). A Leave
    // event gives WM_MOUSELEAVE here; the filter delivers it as such only
    // when a leave was requested, otherwise as QtEventMessageBase + Leave.
    static int messageForEvent(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void ThunkTableAdd(int message, QVector<int> &table, int &count);
    static void ThunkTableDel(int message, QVector<int> &table, int &count);
    static bool tableWants(int message, const QVector<int> &table, int count);
    SubclassEntry &entryFor(QWidget *window);
    void onWindowDestroyed(QObject *object);

    SubclassCallback *m_owner;
    QVector<SubclassEntry> m_table;
    QVector<QWidget *> m_leaveRequested;
    bool m_attachedOnce = false;
};

} // namespace widgets
