// The per-window message hook: tables, counts, phases and leave requests.
#include "TestSupport.h"

#include "widgets/Subclasser.h"

#include <QEnterEvent>
#include <QtTest>

#include <stdexcept>

using namespace widgets;

namespace {

// One callback invocation as the Recorder sees it: the phase and the message number.
struct Call {
    bool before;
    int message;
};

// A callback that logs every call; handleBefore makes the before phase claim the message with
// result 42, and writeResult, when not negative, overwrites the result in the after phase.
class Recorder : public SubclassCallback {
public:
    QList<Call> calls;
    bool handleBefore = false;
    qintptr writeResult = -1;

    void zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *&, int &uMsg, qintptr &,
                        qintptr &) override
    {
        calls.append({bBefore, uMsg});
        if (bBefore && handleBefore) {
            bHandled = true;
            lReturn = 42;
        }
        if (!bBefore && writeResult >= 0)
            lReturn = writeResult;
    }
};

// Counts the events that reach the window's own handling.
class Window : public QWidget {
public:
    int enters = 0;
    int leaves = 0;

protected:
    void enterEvent(QEnterEvent *) override { ++enters; }
    void leaveEvent(QEvent *) override { ++leaves; }
};

// sendEvent delivers synchronously, so the callback log and the window's counters are already
// updated when this returns; no real pointer is needed.
void sendEnter(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &e);
}

void sendLeave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class tst_Subclasser : public QObject {
    Q_OBJECT
private slots:
    void tableOperations();
    void countsDecideDelivery();
    void phasesAndHandledFlag();
    void leaveNeedsRequest();
    void messagesForQtEvents_data();
    void messagesForQtEvents();
    void unknownWindowRaises();
    void releaseAndReuse();
};

// Message lists keep index 0 as 0 and fill from index 1, so two after messages give {0, move,
// leave} with count 2.
void tst_Subclasser::tableOperations()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window w;
    // Attach returns the window's index in the table; the first window gets 0.
    QCOMPARE(sub.SubclassAttach(&w), 0);
    sub.SubclassAddMsg(&w, WM_MOUSEMOVE, MSG_AFTER);
    sub.SubclassAddMsg(&w, WM_MOUSELEAVE, MSG_AFTER);
    sub.SubclassAddMsg(&w, WM_MOUSEMOVE, MSG_AFTER); // already there: nothing changes
    // The entry pointer is taken again after each change instead of being kept across it.
    const SubclassEntry *e = &sub.SubclassTable().at(0);
    QCOMPARE(e->AfterCount, 2);
    QCOMPARE(e->AfterMessages, (QVector<int>{0, WM_MOUSEMOVE, WM_MOUSELEAVE}));
    QCOMPARE(e->BeforeCount, 0);

    // Removal empties the slot; the next add reuses it, the count stays.
    sub.SubclassDelMsg(&w, WM_MOUSEMOVE, MSG_AFTER);
    e = &sub.SubclassTable().at(0);
    QCOMPARE(e->AfterMessages, (QVector<int>{0, 0, WM_MOUSELEAVE}));
    QCOMPARE(e->AfterCount, 2);
    // MSG_BEFORE_AND_AFTER adds to both lists: it fills the emptied after slot 1 and starts the
    // before list, which becomes {0, themechanged} with count 1.
    sub.SubclassAddMsg(&w, WM_THEMECHANGED, MSG_BEFORE_AND_AFTER);
    e = &sub.SubclassTable().at(0);
    QCOMPARE(e->AfterMessages, (QVector<int>{0, WM_THEMECHANGED, WM_MOUSELEAVE}));
    QCOMPARE(e->BeforeMessages, (QVector<int>{0, WM_THEMECHANGED}));
    QCOMPARE(e->BeforeCount, 1);

    // -1 means every message; removing -1 sets the count to 0.
    sub.SubclassAddMsg(&w, -1, MSG_BEFORE);
    QCOMPARE(sub.SubclassTable().at(0).BeforeCount, -1);
    sub.SubclassDelMsg(&w, -1, MSG_BEFORE);
    QCOMPARE(sub.SubclassTable().at(0).BeforeCount, 0);
}

// Enter maps to WM_MOUSEMOVE, so the enter events here test whether that message is delivered.
void tst_Subclasser::countsDecideDelivery()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window w;
    sub.SubclassAttach(&w);
    // Count 0: nothing reaches the callback, the window still gets its events.
    sendEnter(&w);
    QVERIFY(rec.calls.isEmpty());
    QCOMPARE(w.enters, 1);

    // A removed message (slot 0) no longer matches.
    sub.SubclassAddMsg(&w, WM_MOUSEMOVE, MSG_AFTER);
    sub.SubclassDelMsg(&w, WM_MOUSEMOVE, MSG_AFTER);
    sendEnter(&w);
    QVERIFY(rec.calls.isEmpty());

    // Count -1: every message, whatever the table holds.
    sub.SubclassAddMsg(&w, -1, MSG_AFTER);
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&w, &styleChange);
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&w, &polish);
    QCOMPARE(rec.calls.size(), 2);
    QCOMPARE(rec.calls[0].message, int(WM_THEMECHANGED));
    QCOMPARE(rec.calls[1].message, QtEventMessageBase + int(QEvent::Polish));
    QVERIFY(!rec.calls[0].before);
}

void tst_Subclasser::phasesAndHandledFlag()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window w;
    sub.SubclassAttach(&w);
    sub.SubclassAddMsg(&w, WM_MOUSEMOVE, MSG_BEFORE_AND_AFTER);

    // With both phases registered, one enter gives a before call then an after call, and the
    // window still counts it once.
    sendEnter(&w);
    QCOMPARE(rec.calls.size(), 2);
    QVERIFY(rec.calls[0].before);
    QVERIFY(!rec.calls[1].before);
    QCOMPARE(w.enters, 1);

    // A before-phase callback that sets the handled flag keeps the event
    // from the window and from the after phase.
    rec.calls.clear();
    rec.handleBefore = true;
    sendEnter(&w);
    QCOMPARE(rec.calls.size(), 1);
    QVERIFY(rec.calls[0].before);
    QCOMPARE(w.enters, 1);
}

// A Leave becomes WM_MOUSELEAVE only after RequestMouseLeave; two requests still give one message,
// and the second leave finds the request spent. The window counts all three leaves whatever the
// callback sees.
void tst_Subclasser::leaveNeedsRequest()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window w;
    sub.SubclassAttach(&w);
    sub.SubclassAddMsg(&w, WM_MOUSELEAVE, MSG_AFTER);

    sendLeave(&w);
    QVERIFY(rec.calls.isEmpty()); // no request, no WM_MOUSELEAVE
    QCOMPARE(w.leaves, 1);

    sub.RequestMouseLeave(&w);
    sub.RequestMouseLeave(&w); // still one leave
    sendLeave(&w);
    sendLeave(&w);
    QCOMPARE(rec.calls.size(), 1);
    QCOMPARE(rec.calls[0].message, int(WM_MOUSELEAVE));
    QCOMPARE(w.leaves, 3);
}

// Several Qt events share one message: Enter and MouseMove give WM_MOUSEMOVE, style and theme
// changes give WM_THEMECHANGED, and both palette changes give WM_SYSCOLORCHANGE. Any other event,
// such as Show, is offset by QtEventMessageBase.
void tst_Subclasser::messagesForQtEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("message");
    QTest::newRow("enter") << int(QEvent::Enter) << int(WM_MOUSEMOVE);
    QTest::newRow("mouse move") << int(QEvent::MouseMove) << int(WM_MOUSEMOVE);
    QTest::newRow("leave") << int(QEvent::Leave) << int(WM_MOUSELEAVE);
    QTest::newRow("style change") << int(QEvent::StyleChange) << int(WM_THEMECHANGED);
    QTest::newRow("theme change") << int(QEvent::ThemeChange) << int(WM_THEMECHANGED);
    QTest::newRow("palette change") << int(QEvent::PaletteChange) << int(WM_SYSCOLORCHANGE);
    QTest::newRow("application palette") << int(QEvent::ApplicationPaletteChange) << int(WM_SYSCOLORCHANGE);
    QTest::newRow("other") << int(QEvent::Show) << QtEventMessageBase + int(QEvent::Show);
}

void tst_Subclasser::messagesForQtEvents()
{
    QFETCH(int, type);
    QFETCH(int, message);
    QEvent e{QEvent::Type(type)};
    // messageForEvent is static, so the mapping is checked without any Subclasser or window.
    QCOMPARE(Subclasser::messageForEvent(&e), message);
}

// Adding, removing or releasing on a window that was never attached throws std::out_of_range,
// while detaching with nothing attached does nothing.
void tst_Subclasser::unknownWindowRaises()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window w;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sub.SubclassAddMsg(&w, WM_MOUSEMOVE, MSG_AFTER));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sub.SubclassDelMsg(&w, WM_MOUSEMOVE, MSG_AFTER));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sub.SubclassRelease(&w));
    sub.SubclassDetach(); // nothing attached: nothing to do
    QCOMPARE(sub.SubclassIndex(&w, false), -1);
}

void tst_Subclasser::releaseAndReuse()
{
    Recorder rec;
    Subclasser sub(&rec);
    Window a, b, c;
    QCOMPARE(sub.SubclassAttach(&a), 0);
    QCOMPARE(sub.SubclassAttach(&b), 1);
    sub.SubclassAddMsg(&a, WM_MOUSEMOVE, MSG_AFTER);
    // Release empties entry 0, clearing its window and counts, so later events from a reach no
    // callback.
    sub.SubclassRelease(&a);
    QCOMPARE(sub.SubclassTable().at(0).hWnd, nullptr);
    QCOMPARE(sub.SubclassTable().at(0).AfterCount, 0);
    sendEnter(&a);
    QVERIFY(rec.calls.isEmpty());
    // The vacant entry is reused.
    QCOMPARE(sub.SubclassAttach(&c), 0);
    QCOMPARE(sub.SubclassTable().size(), 2);

    // A window destroyed while attached leaves a vacant entry.
    {
        Window d;
        // Entries 0 and 1 are taken, so d gets index 2; when d is destroyed at the end of the
        // block, that entry's window is cleared.
        QCOMPARE(sub.SubclassAttach(&d), 2);
    }
    QCOMPARE(sub.SubclassTable().at(2).hWnd, nullptr);

    // Detach releases everything.
    sub.SubclassDetach();
    for (const SubclassEntry &e : sub.SubclassTable())
        QCOMPARE(e.hWnd, nullptr);

}

AMBRELO_TEST_CLASS(tst_Subclasser)
#include "tst_Subclasser.moc"
