#include "TestSupport.h"

#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <optional>

using namespace platform;

// Whether the program folder can be written, as the start of the program
// asks it. Tests run as root, where a folder's permissions do not stop a
// write: the writer's failure seam stands in for a read-only folder or a full
// disk.
class tst_ProgramFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void writable_data();
    void writable();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_ProgramFolder::writable_data()
{
    QTest::addColumn<int>("error"); // 0: nothing fails
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("why");
    QTest::newRow("writable") << 0 << true << "";
    QTest::newRow("read-only") << int(EACCES) << false << "accès refusé";
    QTest::newRow("disk full") << int(ENOSPC) << false << "le disque est plein";
}

void tst_ProgramFolder::writable()
{
    QFETCH(int, error);
    QFETCH(bool, expected);
    QFETCH(QString, why);
    const QStringList before = QDir(ProgramFolder::path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString told = QStringLiteral("untouched");
    bool answer = false;
    {
        std::optional<ScopedWriteFailure> failure;
        if (error != 0)
            failure.emplace(0, error);
        answer = ProgramFolder::writable(&told);
    }
    QCOMPARE(answer, expected);
    if (!expected)
        QCOMPARE(told, why);
    // The check leaves nothing behind, whatever its answer.
    QCOMPARE(QDir(ProgramFolder::path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

AMBRELO_TEST_CLASS(tst_ProgramFolder)
#include "tst_ProgramFolder.moc"
