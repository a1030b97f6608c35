#pragma once
// A shell for tests of the folders that reach the main window only through
// the shell interface: it records what was asked, in order, and keeps the
// function bar's state so that tests can read it back. Installed for the
// lifetime of the object.

#include "core/Shell.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace testsupport {

class RecordingShell : public Shell {
public:
    RecordingShell() { installShell(this); }
    ~RecordingShell() override
    {
        if (&shell() == this)
            installShell(nullptr);
    }

    // Every request, as "name" or "name:argument" ("enableFunction:3=1",
    // "beginProgress:12", "stepProgress:0", "endProgress", "showPage:Uc_JaqCD").
    QStringList calls;

    void enableFunction(int element, bool enabled) override
    {
        calls << QStringLiteral("enableFunction:%1=%2").arg(element).arg(enabled ? 1 : 0);
        if (element >= 0 && element < int(m_enabled.size()))
            m_enabled[size_t(element)] = enabled;
    }
    bool functionEnabled(int element) const override
    {
        return element >= 0 && element < int(m_enabled.size()) && m_enabled[size_t(element)];
    }
    void setFunctionAction(int element, std::function<void()> action) override
    {
        calls << QStringLiteral("setFunctionAction:%1").arg(element);
        if (element >= 0 && element < int(m_actions.size()))
            m_actions[size_t(element)] = std::move(action);
    }
    // Runs what a click on an available element would.
    void click(int element)
    {
        if (functionEnabled(element) && m_actions[size_t(element)])
            m_actions[size_t(element)]();
    }
    void beginProgress(int steps) override { calls << QStringLiteral("beginProgress:%1").arg(steps); }
    void stepProgress(int value) override { calls << QStringLiteral("stepProgress:%1").arg(value); }
    void endProgress() override { calls << QStringLiteral("endProgress"); }
    void keepPainted() override { calls << QStringLiteral("keepPainted"); }
    void applyTexts() override { calls << QStringLiteral("applyTexts"); }
    void showMain() override { calls << QStringLiteral("showMain"); }
    void raiseMain() override { calls << QStringLiteral("raiseMain"); }
    void freeze(bool frozen) override { calls << QStringLiteral("freeze:%1").arg(frozen ? 1 : 0); }
    void setTopmost(bool topmost) override { calls << QStringLiteral("setTopmost:%1").arg(topmost ? 1 : 0); }
    void showPage(const QString &name) override { calls << QStringLiteral("showPage:") + name; }

    // The calls whose name starts with prefix.
    QStringList callsOf(const QString &prefix) const { return calls.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix))); }

private:
    std::array<bool, 7> m_enabled{};
    std::array<std::function<void()>, 7> m_actions{};
};

} // namespace testsupport
