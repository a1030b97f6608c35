// The installed families as the font lists show them: a family that several
// foundries make, which Qt names once per foundry, shows once under its own
// name.
#include "TestSupport.h"

#include "widgets/Polices.h"

#include <QtTest>

// Each test gets a fresh TestEnvironment from init and drops it in cleanup, so no state carries
// over from one row to the next.
class tst_Polices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Each row gives the names Qt reports and the list expected on screen: "C059 [UKWN]" and "C059
    // [urw]" both become "C059", the bracketed tag is dropped even with a trailing blank as in
    // "[URW ]", and a bare "P052" merges with "P052 [urw]".
    void familiesOnce_data()
    {
        QTest::addColumn<QStringList>("qt");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one foundry each") << QStringList{"DejaVu Sans", "DejaVu Serif"}
                                          << QStringList{"DejaVu Sans", "DejaVu Serif"};
        QTest::newRow("a desktop's fonts of two foundries")
            << QStringList{"C059 [UKWN]", "C059 [urw]", "D050000L [URW ]", "D050000L [UKWN]",
                           "DejaVu Sans", "Nimbus Mono PS [UKWN]", "Nimbus Mono PS [urw]"}
            << QStringList{"C059", "D050000L", "DejaVu Sans", "Nimbus Mono PS"};
        QTest::newRow("one foundry without a name")
            << QStringList{"P052", "P052 [urw]"} << QStringList{"P052"};
    }
    void familiesOnce()
    {
        QFETCH(QStringList, qt);
        QFETCH(QStringList, shown);
        // The global-scope qualifier reaches the free function, which the slot of the same name
        // would otherwise hide.
        QCOMPARE(::familiesOnce(qt), shown);
        // No family is lost in the merge: each name Qt gives, stripped of its foundry, is among
        // the shown ones.
        for (const QString &name : qt)
            QVERIFY2(shown.contains(familyWithoutFoundry(name)), qPrintable(name));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_Polices)
#include "tst_Polices.moc"
