// Shared main of every test executable: runs each registered Qt Test class in turn.
#include "TestSupport.h"

#include "platform/QtTranslations.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace testsupport {

namespace {
struct Entry {
    const char *name;
    TestFactory factory;
};
std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

int registerTestClass(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return static_cast<int>(registry().size());
}

} // namespace testsupport

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test ever starts a browser or mail client, inside an environment or not.
    testsupport::installSilentDocumentOpener();
    // As the programs do at start: Qt's own texts in French.
    platform::installQtFrenchTranslations();

    // "-class Name" runs one class only; the remaining arguments go to Qt Test.
    QStringList args = app.arguments();
    QString only;
    const int pos = args.indexOf(QStringLiteral("-class"));
    if (pos >= 0 && pos + 1 < args.size()) {
        only = args.at(pos + 1);
        args.remove(pos, 2);
    }

    int failures = 0;
    int ran = 0;
    for (auto &entry : testsupport::registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        auto object = entry.factory();
        failures += QTest::qExec(object.get(), args);
        ++ran;
    }
    if (ran == 0) {
        fprintf(stderr, "no test class ran\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
