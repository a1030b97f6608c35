/*
 * Declares the Shell that the main window installs. It is bound by reference to one FrmMain, which
 * must therefore outlive it. Each Shell request is overridden here, and the shell also owns the
 * single KeepPainted that painter() hands out.
 */
#pragma once
// The shell the main window installs: what other folders ask of the main
// window (see Shell.h), carried out on FrmMain.

#include "core/KeepPainted.h"
#include "core/Shell.h"

class FrmMain;

class MainShell : public Shell {
public:
    explicit MainShell(FrmMain &main) : m_main(main) {}

    void enableFunction(int element, bool enabled) override;
    bool functionEnabled(int element) const override;
    void setFunctionAction(int element, std::function<void()> action) override;
    void beginProgress(int steps) override;
    void stepProgress(int value) override;
    void endProgress() override;
    void keepPainted() override;
    void applyTexts() override;
    QString entryCaption(int group, int item) const override;
    QImage titleBandPicture() const override;
    void showMain() override;
    void raiseMain() override;
    void freeze(bool frozen) override;
    void setTopmost(bool topmost) override;
    void showPage(const QString &name) override;
    bool openRecord(const QString &name) override;
    void savePlacement() override;
    QObject *window() const override;

    // Hands out the member itself, not a copy, so callers drive the shell's own KeepPainted for as
    // long as the shell lives.
    KeepPainted &painter() { return m_keepPainted; }

private:
    FrmMain &m_main;
    KeepPainted m_keepPainted;
};
