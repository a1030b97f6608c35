// The explorer bar's input: events raised on clicks, collapsing and
// expanding, hover looks and pointer, pointer leave, hosts that rebuild the
// bar from an event, and the scroll bar.

#include "TestSupport.h"
#include "tst_XPexplorerbarFixture.h"

#include <QScrollBar>
#include <QTest>

using namespace explorerbartest;
using widgets::StateHot;
using widgets::StateNormal;
using widgets::StatePressed;

namespace {

constexpr int kNavWidth = 217;

QString argsOf(int x, int y, int button = 1, int shift = 0)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(button).arg(shift).arg(x).arg(y);
}

} // namespace

class TestXPexplorerbarInput : public QObject {
    Q_OBJECT
private slots:
    void clickOnEntry_data();
    void clickOnEntry();
    void headerClickCollapsesAndExpands();
    void otherButtonsChangeOnlyTheLook();
    void headerEdgesAreOutside_data();
    void headerEdgesAreOutside();
    void rowsOfClosedOrDetailsGroupsAreNotTested();
    void hoverPointerAndLeave();
    void positionsRoundHalfToEven();
    void hostRebuildsDuringEvents();
    void scrollRange_data();
    void scrollRange();
    void scrollingMovesContentAndHits();
    void largeContentScrolls();
    void emptyBarScrolls();
};

void TestXPexplorerbarInput::clickOnEntry_data()
{
    QTest::addColumn<QList<bool>>("open");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");

    const QList<bool> allOpen{true, true, true, true};
    const QList<int> counts{5, 1, 2, 3};
    for (int g = 1; g <= 4; ++g)
        for (int e = 1; e <= counts[g - 1]; ++e)
            QTest::addRow("group %d entry %d", g, e) << allOpen << g << e;
    // With groups above closed, the entries below move up and keep their numbers.
    QTest::newRow("group 4 entry 3, 1 to 3 closed") << QList<bool>{false, false, false, true} << 4 << 3;
    QTest::newRow("group 3 entry 1, 2 closed") << QList<bool>{true, false, true, true} << 3 << 1;
}

void TestXPexplorerbarInput::clickOnEntry()
{
    QFETCH(QList<bool>, open);
    QFETCH(int, group);
    QFETCH(int, entry);

    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar, open);
    const QPointF at = centreOf(bar.Groups()[group].SubItems[entry]);
    moveTo(&bar, at.x(), at.y());
    QCOMPARE(bar.Groups()[group].SubItems[entry].State, int(StateHot));

    EventLog log(&bar);
    press(&bar, at.x(), at.y());
    release(&bar, at.x(), at.y());
    const QString pos = argsOf(int(at.x()), int(at.y()));
    QCOMPARE(log.entries, (QStringList{QStringLiteral("MouseDown") + pos, QStringLiteral("MouseMove") + pos,
                                       QStringLiteral("MouseUp") + pos,
                                       QStringLiteral("SubItemClick(%1,%2)").arg(group).arg(entry),
                                       QStringLiteral("MouseMove") + argsOf(int(at.x()), int(at.y()), 0)}));
    // A click changes no group.
    for (int g = 1; g <= 4; ++g)
        QCOMPARE(bar.Groups()[g].Expanded, open[g - 1]);
}

void TestXPexplorerbarInput::headerClickCollapsesAndExpands()
{
    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar);
    const int group3Top = bar.Groups()[3].Top;
    const QPointF at = centreOf(bar.Groups()[2]);

    EventLog log(&bar);
    click(&bar, at.x(), at.y());
    QCOMPARE(log.names(), (QStringList{"MouseMove", "MouseDown", "MouseMove", "MouseUp", "Collapse", "HeaderClick",
                                       "MouseMove"}));
    QCOMPARE(log.entries[4], QStringLiteral("Collapse(2)"));
    QCOMPARE(log.entries[5], QStringLiteral("HeaderClick(2)"));
    QVERIFY(log.entries[6].startsWith(QStringLiteral("MouseMove(0,0,")));
    QVERIFY(!bar.Groups()[2].Expanded);
    // The body (one row, 400 twips) is gone; the header shows hot again.
    QCOMPARE(bar.Groups()[3].Top, group3Top - 400);
    QCOMPARE(bar.Groups()[2].HeaderState, int(StateHot));

    log.entries.clear();
    click(&bar, at.x(), at.y());
    QCOMPARE(log.names(), (QStringList{"MouseMove", "MouseDown", "MouseMove", "MouseUp", "Expand", "HeaderClick",
                                       "MouseMove"}));
    QCOMPARE(log.entries[4], QStringLiteral("Expand(2)"));
    QVERIFY(bar.Groups()[2].Expanded);
    QCOMPARE(bar.Groups()[3].Top, group3Top);

    // The special group toggles the same way.
    log.entries.clear();
    const QPointF first = centreOf(bar.Groups()[1]);
    click(&bar, first.x(), first.y());
    QVERIFY(log.entries.contains(QStringLiteral("Collapse(1)")));
    QVERIFY(!bar.Groups()[1].Expanded);
}

void TestXPexplorerbarInput::otherButtonsChangeOnlyTheLook()
{
    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar);
    const QPointF at = centreOf(bar.Groups()[2]);
    moveTo(&bar, at.x(), at.y());
    QCOMPARE(bar.Groups()[2].HeaderState, int(StateHot));

    // The left button shows the pressed look at once.
    press(&bar, at.x(), at.y());
    QCOMPARE(bar.Groups()[2].HeaderState, int(StatePressed));
    release(&bar, at.x(), at.y());
    moveTo(&bar, at.x(), at.y());

    // The right button keeps the hot look; its release raises MouseUp only and
    // shows the normal look until the pointer moves.
    EventLog log(&bar);
    press(&bar, at.x(), at.y(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(bar.Groups()[2].HeaderState, int(StateHot));
    release(&bar, at.x(), at.y(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    const QString pos = argsOf(int(at.x()), int(at.y()), 2, 3);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("MouseDown") + pos, QStringLiteral("MouseMove") + pos,
                                       QStringLiteral("MouseUp") + pos}));
    QVERIFY(!bar.Groups()[2].Expanded);
    QCOMPARE(bar.Groups()[2].HeaderState, int(StateNormal));

    // The same on a row: no SubItemClick.
    log.entries.clear();
    const QPointF row = centreOf(bar.Groups()[1].SubItems[2]);
    click(&bar, row.x(), row.y(), Qt::MiddleButton);
    QCOMPARE(log.names(), (QStringList{"MouseMove", "MouseDown", "MouseMove", "MouseUp"}));
}

void TestXPexplorerbarInput::headerEdgesAreOutside_data()
{
    // Group 1's band: Left 120, Top 240, Width S - 240 = 3015, Height 375.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("hit");
    QTest::newRow("left edge") << 120.0 << 400.0 << false;
    QTest::newRow("right edge") << 3135.0 << 400.0 << false;
    QTest::newRow("top edge") << 1500.0 << 240.0 << false;
    QTest::newRow("bottom edge") << 1500.0 << 615.0 << false;
    QTest::newRow("just inside left") << 127.5 << 400.0 << true;
    QTest::newRow("just inside bottom") << 1500.0 << 607.5 << true;
}

void TestXPexplorerbarInput::headerEdgesAreOutside()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, hit);

    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar, {true, false, false, false});
    QCOMPARE(bar.Groups()[1].Top, 240);
    QCOMPARE(bar.Groups()[1].Width, 3015);

    moveTo(&bar, x, y);
    QCOMPARE(bar.Groups()[1].HeaderState, hit ? int(StateHot) : int(StateNormal));
    QCOMPARE(bar.cursor().shape(), hit ? Qt::BitmapCursor : Qt::ArrowCursor);
    EventLog log(&bar);
    press(&bar, x, y);
    release(&bar, x, y);
    QCOMPARE(log.entries.contains(QStringLiteral("HeaderClick(1)")), hit);
    QCOMPARE(bar.Groups()[1].Expanded, !hit);
}

void TestXPexplorerbarInput::rowsOfClosedOrDetailsGroupsAreNotTested()
{
    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    bar.AddNormalItem(QStringLiteral("Groupe"));
    bar.AddSubItem(1, QStringLiteral("Ligne"));
    const QPointF row = centreOf(bar.Groups()[1].SubItems[1]);
    bar.Collapse(1);
    // The closed group's row keeps the rectangle of its last paint.
    QCOMPARE(centreOf(bar.Groups()[1].SubItems[1]), row);

    EventLog log(&bar, false);
    click(&bar, row.x(), row.y());
    QCOMPARE(log.names(), (QStringList{"MouseDown", "MouseUp"}));
    QCOMPARE(bar.Groups()[1].SubItems[1].State, int(StateNormal));
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);

    // A details group's body holds no rows.
    bar.Cls();
    bar.AddDetailItem(QStringLiteral("Infos"), QStringLiteral("Titre"), QStringLiteral("Un texte de détail."));
    log.entries.clear();
    click(&bar, 1500, bar.Groups()[1].Top + 375 + 200);
    QCOMPARE(log.names(), (QStringList{"MouseDown", "MouseUp"}));
}

void TestXPexplorerbarInput::hoverPointerAndLeave()
{
    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar);
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);

    const QPointF row = centreOf(bar.Groups()[3].SubItems[2]);
    moveTo(&bar, row.x(), row.y());
    QCOMPARE(bar.Groups()[3].SubItems[2].State, int(StateHot));
    QCOMPARE(bar.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(bar.cursor().hotSpot(), QPoint(11, 5));
    QCOMPARE(bar.cursor().pixmap().size(), QSize(32, 32));

    // Moving on to a header: the row turns normal, the header hot.
    const QPointF header = centreOf(bar.Groups()[4]);
    moveTo(&bar, header.x(), header.y());
    QCOMPARE(bar.Groups()[3].SubItems[2].State, int(StateNormal));
    QCOMPARE(bar.Groups()[4].HeaderState, int(StateHot));
    press(&bar, header.x(), header.y());
    QCOMPARE(bar.Groups()[4].HeaderState, int(StatePressed));

    // The pointer leaves the control (button still down): every look returns
    // to normal and the host sees a move to (-1, -1).
    EventLog log(&bar);
    leave(&bar);
    QCOMPARE(log.entries, QStringList{QStringLiteral("MouseMove(0,0,-1,-1)")});
    for (int g = 1; g <= 4; ++g) {
        QCOMPARE(bar.Groups()[g].HeaderState, int(StateNormal));
        for (int j = 1; j <= bar.Groups()[g].SubItemCount; ++j)
            QCOMPARE(bar.Groups()[g].SubItems[j].State, int(StateNormal));
    }
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);

    // One leave per entry: a second leave without a move in between says nothing.
    log.entries.clear();
    leave(&bar);
    QCOMPARE(log.entries, QStringList());
    moveTo(&bar, 30, 30);
    leave(&bar);
    QCOMPARE(log.entries.last(), QStringLiteral("MouseMove(0,0,-1,-1)"));
}

void TestXPexplorerbarInput::positionsRoundHalfToEven()
{
    XPexplorerbar bar;
    bar.resize(100, 100);
    EventLog log(&bar);
    moveTo(&bar, 7.5, 22.5);
    press(&bar, 37.5, 52.5);
    QCOMPARE(log.entries[0], QStringLiteral("MouseMove(0,0,8,22)"));
    QCOMPARE(log.entries[1], QStringLiteral("MouseDown(1,0,38,52)"));
}

void TestXPexplorerbarInput::hostRebuildsDuringEvents()
{
    // The main window empties and refills the bar from its handlers; the
    // click handling goes on with the bar as it is after the handler.
    XPexplorerbar bar;
    bar.resize(kNavWidth, 681);
    buildNavigation(bar);
    int rebuilds = 0;
    QObject::connect(&bar, &XPexplorerbar::SubItemClick, &bar, [&] {
        ++rebuilds;
        buildNavigation(bar, {true, true, true, false});
    });
    QObject::connect(&bar, &XPexplorerbar::Collapsed, &bar, [&] {
        ++rebuilds;
        bar.Cls();
    });

    EventLog log(&bar, false);
    const QPointF row = centreOf(bar.Groups()[4].SubItems[3]);
    click(&bar, row.x(), row.y());
    QCOMPARE(rebuilds, 1);
    QCOMPARE(log.entries.last(), QStringLiteral("SubItemClick(4,3)"));
    QCOMPARE(bar.GroupCount(), 4);
    QVERIFY(!bar.Groups()[4].Expanded);

    log.entries.clear();
    const QPointF header = centreOf(bar.Groups()[2]);
    click(&bar, header.x(), header.y());
    QCOMPARE(rebuilds, 2);
    QCOMPARE(log.names(), (QStringList{"MouseDown", "MouseUp", "Collapse", "HeaderClick"}));
    QCOMPARE(bar.GroupCount(), 0);
    QCOMPARE(bar.ContentHeight(), qint64(240));
}

void TestXPexplorerbarInput::scrollRange_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maximum");
    // 20 closed groups: content 240 + 20 x 615 = 12540 twips.
    QTest::newRow("301 px: 802.5 rounds to 802") << 301 << 802;
    QTest::newRow("303 px: 799.5 rounds to 800") << 303 << 800;
    QTest::newRow("400 px") << 400 << 654;
    QTest::newRow("836 px: fits exactly") << 836 << -1;
}

void TestXPexplorerbarInput::scrollRange()
{
    QFETCH(int, height);
    QFETCH(int, maximum);

    XPexplorerbar bar;
    bar.resize(200, height);
    for (int i = 1; i <= 20; ++i)
        bar.AddNormalItem(QStringLiteral("Groupe %1").arg(i), false);
    QCOMPARE(bar.ContentHeight(), qint64(12540));
    QScrollBar *s = bar.Scoller();

    if (maximum < 0) {
        QVERIFY(s->isHidden());
        QCOMPARE(bar.Groups()[1].Width, 200 * 15 - 240);
        return;
    }
    QVERIFY(!s->isHidden());
    QCOMPARE(s->maximum(), maximum);
    QCOMPARE(s->geometry(), QRect(200 - s->width(), 0, s->width(), height));
    // The groups leave room for the bar.
    QCOMPARE(bar.Groups()[1].Width, (200 - s->width()) * 15 - 240);

    // At the maximum the end of the content lies within 5 twips of the bottom.
    s->setValue(s->maximum());
    const int end = bar.Groups()[20].Top + 375 + 240;
    QVERIFY2(qAbs(end - height * 15) <= 5, qPrintable(QString::number(end)));
    QCOMPARE(bar.ContentHeight(), qint64(12540));

    // Emptied, the bar fits again and the groups take the full width.
    bar.Cls();
    QVERIFY(bar.Scoller()->isHidden());
    bar.AddNormalItem(QStringLiteral("Seul"));
    QCOMPARE(bar.Groups()[1].Width, 200 * 15 - 240);
    QCOMPARE(bar.Groups()[1].Top, 240);
}

void TestXPexplorerbarInput::scrollingMovesContentAndHits()
{
    XPexplorerbar bar;
    bar.resize(kNavWidth, 200); // 3000 twips for 6400 of content
    buildNavigation(bar);
    QScrollBar *s = bar.Scoller();
    QVERIFY(!s->isHidden());
    QCOMPARE(s->maximum(), 340);

    s->setValue(100);
    QCOMPARE(bar.Groups()[1].Top, 240 - 1000);
    QCOMPARE(bar.Groups()[4].Top, 4785 - 1000);
    QCOMPARE(bar.ContentHeight(), qint64(6400));

    // Clicks follow the scrolled positions.
    s->setValue(s->maximum());
    EventLog log(&bar, false);
    const QPointF row = centreOf(bar.Groups()[4].SubItems[3]);
    QVERIFY(row.y() > 0 && row.y() < 3000);
    click(&bar, row.x(), row.y());
    QCOMPARE(log.entries.last(), QStringLiteral("SubItemClick(4,3)"));

    // Closing groups until the content fits hides the bar; its value is kept
    // for when it shows again.
    s->setValue(50);
    for (int g = 1; g <= 4; ++g)
        bar.Collapse(g);
    QVERIFY(bar.Scoller()->isHidden());
    QCOMPARE(bar.Groups()[1].Top, 240);
    QCOMPARE(s->value(), 50);
    for (int g = 1; g <= 4; ++g)
        bar.Expand(g);
    QVERIFY(!bar.Scoller()->isHidden());
    QCOMPARE(bar.Groups()[1].Top, 240 - 500);

    // Making the shown control taller hides the bar too, shorter shows it.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.resize(kNavWidth, 681);
    QVERIFY(s->isHidden());
    QCOMPARE(bar.Groups()[1].Width, kNavWidth * 15 - 240);
    QCOMPARE(s->x(), kNavWidth);
    bar.resize(kNavWidth, 300);
    QVERIFY(s->isVisible());
    QCOMPARE(s->geometry(), QRect(kNavWidth - s->width(), 0, s->width(), 300));
    QCOMPARE(s->maximum(), 190);
}

void TestXPexplorerbarInput::largeContentScrolls()
{
    // Far more than 32,760 twips of content: the offset does not wrap.
    XPexplorerbar bar;
    bar.resize(150, 200);
    bar.AddNormalItem(QStringLiteral("Longue liste"));
    for (int i = 1; i <= 200; ++i)
        bar.AddSubItem(1, QStringLiteral("Ligne %1").arg(i));
    const qint64 content = 240 + 375 + 100 + 300 * 200 + 240;
    QCOMPARE(bar.ContentHeight(), content);
    QScrollBar *s = bar.Scoller();
    QCOMPARE(s->maximum(), 5796); // (60955 - 3000) / 10 = 5795.5, halves to even
    QVERIFY(s->maximum() > 3276);

    s->setValue(s->maximum());
    const auto &last = bar.Groups()[1].SubItems[200];
    QCOMPARE(last.Top, 715 + 300 * 199 - 10 * s->maximum());
    QVERIFY(last.Top > 0 && last.Top + 240 < 3000);
    EventLog log(&bar, false);
    const QPointF at(last.Left + 30, last.Top + 120);
    click(&bar, at.x(), at.y());
    QCOMPARE(log.entries.last(), QStringLiteral("SubItemClick(1,200)"));
}

void TestXPexplorerbarInput::emptyBarScrolls()
{
    // 150 twips high with 240 of content: even an empty bar scrolls.
    XPexplorerbar bar;
    bar.resize(100, 10);
    bar.ReDraw();
    QCOMPARE(bar.ContentHeight(), qint64(240));
    QVERIFY(!bar.Scoller()->isHidden());
    QCOMPARE(bar.Scoller()->maximum(), 9);
    bar.Scoller()->setValue(9);
    bar.AddNormalItem(QStringLiteral("Vide"));
    QCOMPARE(bar.Groups()[1].Top, 240 - 90);
    QCOMPARE(bar.ContentHeight(), qint64(240 + 375 + 100 + 240));
    EventLog log(&bar, false);
    click(&bar, 750, 75);
    QCOMPARE(log.names(), (QStringList{"MouseDown", "MouseUp"}));
}

AMBRELO_TEST_CLASS(TestXPexplorerbarInput)
#include "tst_XPexplorerbarInput.moc"
