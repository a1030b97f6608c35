// The explorer bar's data model and public operations: numbering of groups
// and rows, what each kind of group accepts, pictures, forced states, and
// indexes outside the existing slots.

#include "TestSupport.h"
#include "tst_XPexplorerbarFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace explorerbartest;

class TestXPexplorerbarModel : public QObject {
    Q_OBJECT
private slots:
    void batchPaintsOnceAtItsEnd();
    void newControlIsEmpty();
    void addReturnsNumbers();
    void clsStartsNumberingAgain();
    void clsSubItems();
    void kindsAndTheirOperations();
    void picturesAreShared();
    void forcedStatesRaiseNoEvent();
    void indexesOutsideTheSlots_data();
    void indexesOutsideTheSlots();
};

// Each test builds its own XPexplorerbar on the stack, so no state passes from one slot to the
// next.
void TestXPexplorerbarModel::newControlIsEmpty()
{
    XPexplorerbar bar;
    QCOMPARE(bar.GroupCount(), 0);
    // Groups() keeps slot 0 even when GroupCount() is 0, so Groups()[n] is group n and group
    // numbers start at 1.
    QCOMPARE(bar.Groups().size(), 1); // the reserved slot
    QCOMPARE(bar.Header(0), QString());
    QVERIFY(bar.HeaderIcon(0).isNull());
    QCOMPARE(bar.AddSubItem(0, QStringLiteral("x")), 0);
    QCOMPARE(bar.Groups()[0].SubItems.size(), 1);
    QCOMPARE(bar.Groups()[0].Kind, 0);
}

void TestXPexplorerbarModel::addReturnsNumbers()
{
    XPexplorerbar bar;
    // The first group added gets number 1 because slot 0 is already taken.
    QCOMPARE(bar.AddNormalItem(QStringLiteral("Premier")), 1);
    const auto &g1 = bar.Groups()[1];
    QCOMPARE(g1.Kind, int(widgets::KindNormal));
    QVERIFY(g1.Expanded);
    QVERIFY(g1.BigIcon.isNull());
    QVERIFY(g1.BackGround.isNull());
    QCOMPARE(g1.HeaderState, int(widgets::StateNormal));

    QCOMPARE(bar.AddSpecialItem(QStringLiteral("Second"), false), 2);
    QCOMPARE(bar.Groups()[2].Kind, int(widgets::KindSpecial));
    QVERIFY(!bar.Groups()[2].Expanded);
    QCOMPARE(bar.AddDetailItem(QStringLiteral("Trois"), QStringLiteral("Titre"), QStringLiteral("Texte")), 3);
    QCOMPARE(bar.GroupCount(), 3);

    // Rows count from 1 within their own group.
    QCOMPARE(bar.AddSubItem(2, QStringLiteral("a")), 1);
    // Group 1 gets row 1 even though group 2 already has a row, because each group counts its own
    // rows.
    QCOMPARE(bar.AddSubItem(1, QStringLiteral("b")), 1);
    QCOMPARE(bar.AddSubItem(2, QStringLiteral("c")), 2);
    QCOMPARE(bar.SubItem(2, 1), QStringLiteral("a"));
    QCOMPARE(bar.SubItem(2, 2), QStringLiteral("c"));
    QCOMPARE(bar.SubItem(1, 1), QStringLiteral("b"));
    // Row 0 is the reserved slot of every group, so reading it answers an empty string.
    QCOMPARE(bar.SubItem(1, 0), QString());
    QCOMPARE(bar.Groups()[2].SubItems[2].State, int(widgets::StateNormal));
    QCOMPARE(bar.Header(2), QStringLiteral("Second"));
}

void TestXPexplorerbarModel::clsStartsNumberingAgain()
{
    XPexplorerbar bar;
    // buildNavigation calls Cls first, then adds four groups and eleven rows.
    buildNavigation(bar);
    QCOMPARE(bar.GroupCount(), 4);
    bar.Cls();
    QCOMPARE(bar.GroupCount(), 0);
    // A group number that existed before Cls answers empty rather than its old caption.
    QCOMPARE(bar.Header(2), QString());
    QCOMPARE(bar.AddNormalItem(QStringLiteral("Nouveau")), 1);
    QCOMPARE(bar.Header(1), QStringLiteral("Nouveau"));
    QCOMPARE(bar.Groups()[1].SubItemCount, 0);
}

void TestXPexplorerbarModel::clsSubItems()
{
    XPexplorerbar bar;
    buildNavigation(bar);
    bar.ClsSubItems(1);
    QCOMPARE(bar.Groups()[1].SubItemCount, 0);
    // ClsSubItems leaves the reserved row slot 0, so the size is 1 while the count is 0.
    QCOMPARE(bar.Groups()[1].SubItems.size(), 1);
    QCOMPARE(bar.SubItem(1, 1), QString());
    // After clearing, the next row is numbered 1 again.
    QCOMPARE(bar.AddSubItem(1, QStringLiteral("Encore")), 1);
    // The other groups keep their rows.
    QCOMPARE(bar.SubItem(4, 3), QStringLiteral("Visiter le site de l'auteur"));
}

void TestXPexplorerbarModel::kindsAndTheirOperations()
{
    XPexplorerbar bar;
    bar.AddNormalItem(QStringLiteral("Normal"));
    bar.AddDetailItem(QStringLiteral("Détails"), QStringLiteral("Titre"), QStringLiteral("Texte"));
    // The baseline is taken before any details edit so that later heights can be compared with it.
    const qint64 before = bar.ContentHeight();

    // A details group takes no rows and answers empty rows whatever the number.
    QCOMPARE(bar.AddSubItem(2, QStringLiteral("x")), 0);
    // The refused row added nothing beyond slot 0.
    QCOMPARE(bar.Groups()[2].SubItems.size(), 1);
    QCOMPARE(bar.SubItem(2, 0), QString());
    QCOMPARE(bar.SubItem(2, 55), QString());
    QVERIFY(bar.SubItemIcon(2, 55).isNull());

    // The details setters act on details groups only.
    bar.SetDetails(1, QStringLiteral("ignoré"));
    bar.SetDetailsTitle(1, QStringLiteral("ignoré"));
    bar.SetDetailsPicture(1, makeIcon(16, Qt::red));
    QCOMPARE(bar.Groups()[1].Details, QString());
    QCOMPARE(bar.Groups()[1].DetailTitle, QString());
    QVERIFY(bar.Groups()[1].DetailPicture.isNull());

    bar.SetDetails(2, QStringLiteral("Nouveau texte"));
    bar.SetDetailsTitle(2, QStringLiteral("Nouveau titre"));
    QCOMPARE(bar.Groups()[2].Details, QStringLiteral("Nouveau texte"));
    QCOMPARE(bar.Groups()[2].DetailTitle, QStringLiteral("Nouveau titre"));
    // New text and a new title leave the content height unchanged in this test.
    QCOMPARE(bar.ContentHeight(), before);
    // A picture makes the body 1200 + 120 twips taller.
    bar.SetDetailsPicture(2, makeIcon(80, Qt::blue));
    QCOMPARE(bar.ContentHeight(), before + 1320);
    // Called without a picture, SetDetailsPicture removes it and the height returns to the
    // baseline.
    bar.SetDetailsPicture(2);
    QCOMPARE(bar.ContentHeight(), before);
    // ClsSubItems does nothing to a details group.
    bar.ClsSubItems(2);
    QCOMPARE(bar.Groups()[2].Details, QStringLiteral("Nouveau texte"));
}

void TestXPexplorerbarModel::picturesAreShared()
{
    XPexplorerbar bar;
    const QPixmap icon = makeIcon(16, Qt::green);
    const QPixmap big = makeIcon(32, Qt::blue);
    bar.AddNormalItem(QStringLiteral("Un"), true, big);
    bar.AddNormalItem(QStringLiteral("Deux"), true, big, makeIcon(40, Qt::yellow));
    bar.AddSubItem(1, QStringLiteral("a"), icon);
    bar.AddSubItem(2, QStringLiteral("b"), icon);
    bar.AddSubItem(2, QStringLiteral("c"));
    // The rows hold the very picture given (its pixels are not copied),
    // one picture for both.
    QCOMPARE(bar.Groups()[1].SubItems[1].SmallIcon.cacheKey(), icon.toImage().cacheKey());
    QCOMPARE(bar.Groups()[2].SubItems[1].SmallIcon.cacheKey(), icon.toImage().cacheKey());
    QCOMPARE(bar.SubItemIcon(1, 1).toImage(), icon.toImage());
    QCOMPARE(bar.SubItemIcon(2, 1).toImage(), icon.toImage());
    // Row "c" was added without an icon, so its icon stays null.
    QVERIFY(bar.SubItemIcon(2, 2).isNull());

    // Clearing one group's icon leaves the other's.
    bar.SetBigIcon(1);
    QVERIFY(bar.HeaderIcon(1).isNull());
    QCOMPARE(bar.Groups()[2].BigIcon.cacheKey(), big.toImage().cacheKey());
    QCOMPARE(bar.HeaderIcon(2).toImage(), big.toImage());
    QVERIFY(!bar.BackGround(2).isNull());
    bar.SetBackGround(2);
    QVERIFY(bar.BackGround(2).isNull());
}

void TestXPexplorerbarModel::forcedStatesRaiseNoEvent()
{
    XPexplorerbar bar;
    buildNavigation(bar);
    // The log is connected after buildNavigation, so it records only what Collapse and Expand
    // raise.
    EventLog log(&bar);
    bar.Collapse(2);
    QVERIFY(!bar.Groups()[2].Expanded);
    // Collapsing a group that is already closed keeps it closed.
    bar.Collapse(2);
    QVERIFY(!bar.Groups()[2].Expanded);
    bar.Expand(2);
    QVERIFY(bar.Groups()[2].Expanded);
    // Collapse and Expand called from code raise no event at all, not even Collapsed or Expanded.
    QCOMPARE(log.entries, QStringList());
}

void TestXPexplorerbarModel::indexesOutsideTheSlots_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    // The navigation has groups 1 to 4 and group 2 has one row, so group 5 and row 2 lie just past
    // the existing slots.
    QTest::newRow("group above the count") << 5 << 1;
    QTest::newRow("negative group") << -1 << 1;
    QTest::newRow("row above the count") << 2 << 2;
    QTest::newRow("negative row") << 2 << -3;
}

// A number outside the existing slots changes nothing and answers the empty value.
void TestXPexplorerbarModel::indexesOutsideTheSlots()
{
    QFETCH(int, group);
    QFETCH(int, row);

    XPexplorerbar bar;
    bar.resize(217, 600);
    buildNavigation(bar);
    // The copy keeps the snapshot fixed while the bar goes on painting.
    const QImage before = bar.Surface().copy();

    QCOMPARE(bar.SubItem(group, row), QString());
    QVERIFY(bar.SubItemIcon(group, row).isNull());
    // Only rows whose group number is out of range run the group-level calls; rows using group 2
    // test the row number alone.
    if (group < 0 || group > 4) {
        QCOMPARE(bar.Header(group), QString());
        QVERIFY(bar.HeaderIcon(group).isNull());
        QVERIFY(bar.BackGround(group).isNull());
        QCOMPARE(bar.AddSubItem(group, QStringLiteral("x")), 0);
        bar.Collapse(group);
        bar.Expand(group);
        bar.ClsSubItems(group);
        bar.SetBigIcon(group);
        bar.SetBackGround(group);
        bar.SetDetails(group, QStringLiteral("x"));
    }
    QCOMPARE(bar.GroupCount(), 4);
    QCOMPARE(bar.Groups()[2].SubItemCount, 1);
    // An unchanged surface shows that none of the calls above changed or repainted the content.
    QCOMPARE(bar.Surface(), before);
}

// A whole menu built inside a batch paints once, when the batch closes, and
// looks as the same menu built without one.
void TestXPexplorerbarModel::batchPaintsOnceAtItsEnd()
{
    XPexplorerbar plain;
    plain.resize(217, 600);
    buildNavigation(plain);

    XPexplorerbar bar;
    bar.resize(217, 600);
    // Snapshot of the bar before anything is added, used to show that no paint happened while the
    // batch was open.
    const QImage empty = bar.Surface().copy();
    {
        XPexplorerbar::Lot outer(bar);
        {
            // When this inner Lot goes out of scope it does not paint, because the outer one is
            // still open.
            XPexplorerbar::Lot inner(bar); // batches nest: the outer one paints
            buildNavigation(bar);
        }
        // The groups already exist while the surface is still empty, so the paint waits for the
        // outer Lot to close.
        QCOMPARE(bar.Surface(), empty);
        QCOMPARE(bar.GroupCount(), 4);
    }
    QVERIFY(bar.Surface() != empty);
    QCOMPARE(bar.Surface(), plain.Surface());
}

AMBRELO_TEST_CLASS(TestXPexplorerbarModel)
#include "tst_XPexplorerbar.moc"
