/*
 * Tests the signals of the SSCheck and SSOption choice widgets, using QSignalSpy and connected
 * lambdas. A check box raises ValueChanged with its index only on a real change, and raises Click
 * only for a mouse click. An option being selected clears a selected sibling before announcing its
 * own change.
 */
#include "TestSupport.h"

#include "widgets/TwipsChoices.h"

#include <QSignalSpy>
#include <QTest>

// The value-change signal of the option buttons and check boxes: raised on every
// real change, from code or by a click, never when the value stays.
class tst_TwipsChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkBoxRaisesOnRealChangesOnly()
    {
        QWidget parent;
        SSCheck box(&parent);
        box.setIndex(4);
        box.setBounds(0, 0, 1500, 300);
        QSignalSpy changes(&box, &SSChoice::ValueChanged);
        QSignalSpy clicks(&box, &SSChoice::Click);
        // The box starts unticked, so setting false raises nothing, and the repeated
        // setValue(true) adds nothing after the first.
        box.setValue(false);
        QCOMPARE(changes.count(), 0);
        box.setValue(true);
        box.setValue(true);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), 4);
        QCOMPARE(clicks.count(), 0); // Click stays the user's
        // A click inside the 1500 by 300 twip bounds turns the ticked box off and raises one of
        // each signal.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(!box.Value());
        QCOMPARE(changes.count(), 2);
        QCOMPARE(clicks.count(), 1);
    }

    void optionGroupClearsTheOthersFirst()
    {
        QWidget parent;
        SSOption a(&parent), b(&parent);
        a.setIndex(0);
        b.setIndex(1);
        a.setValue(true);
        QStringList order;
        const auto record = [&order](SSOption *o) {
            return [&order, o](int i) { order << QStringLiteral("%1=%2").arg(i).arg(o->Value()); };
        };
        connect(&a, &SSChoice::ValueChanged, this, record(&a));
        connect(&b, &SSChoice::ValueChanged, this, record(&b));
        bool aClearedWhenBRan = false;
        // Connected after b's recorder, this lambda reads a's value at the moment b announces,
        // showing that a was already cleared.
        connect(&b, &SSChoice::ValueChanged, this, [&] { aClearedWhenBRan = !a.Value(); });
        b.setValue(true);
        QCOMPARE(order, QStringList({"0=0", "1=1"}));
        QVERIFY(aClearedWhenBRan);
        b.setValue(true);
        QCOMPARE(order.size(), 2);
    }
};

AMBRELO_TEST_CLASS(tst_TwipsChoices)
#include "tst_TwipsChoices.moc"
