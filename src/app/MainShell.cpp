/*
 * Forwards the shell's requests to the single FrmMain window: function-bar availability and
 * actions, the progress bar BP in its frame CadreBP, texts, captions, page display, raising,
 * freezing and placement saving. Progress runs as beginProgress, then stepProgress calls, then
 * endProgress.
 */
#include "MainShell.h"

#include "FrmMain.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "records/OuvrirFiche.h"
#include "widgets/XP_ProgressBar.h"

void MainShell::enableFunction(int element, bool enabled) { m_main.ActiverFonction(element, enabled); }
bool MainShell::functionEnabled(int element) const { return m_main.fonctionActive(element); }
void MainShell::setFunctionAction(int element, std::function<void()> action)
{
    m_main.setActionFonction(element, std::move(action));
}

// Sets the maximum before resetting to 0, then shows the frame and repaints it at once, so the bar
// appears before control returns to the event loop.
void MainShell::beginProgress(int steps)
{
    m_main.BP->setMax(steps);
    m_main.BP->setValue(0);
    m_main.CadreBP->setVisible(true);
    m_main.CadreBP->repaint();
}

void MainShell::stepProgress(int value)
{
    m_main.BP->setValue(value);
    // Repaints only while the frame is shown; outside a begin/end pair the value is stored but
    // nothing is drawn.
    if (m_main.CadreBP->isVisible())
        m_main.BP->repaint();
}

void MainShell::endProgress() { m_main.CadreBP->setVisible(false); }

void MainShell::keepPainted() { m_keepPainted(); }

void MainShell::applyTexts() { m_main.Traduction(); }

QString MainShell::entryCaption(int group, int item) const { return FrmMain::texteDeLEntree(group, item); }

QImage MainShell::titleBandPicture() const { return m_main.Titre->Picture().toImage(); }

void MainShell::showMain() { m_main.show(); }

void MainShell::raiseMain()
{
    m_main.raise();
    m_main.activateWindow();
}

// While frozen, updates are disabled, so nothing on the window repaints until freeze(false).
void MainShell::freeze(bool frozen) { m_main.setUpdatesEnabled(!frozen); }

void MainShell::setTopmost(bool topmost)
{
    const bool visible = m_main.isVisible();
    // Changing a window flag hides a shown Qt window, so it is shown again only if it was visible
    // before.
    m_main.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible)
        m_main.show();
}

void MainShell::showPage(const QString &name) { m_main.afficherPageNommee(name); }

bool MainShell::openRecord(const QString &name) { return OuvrirFiche(name); }

void MainShell::savePlacement() { m_main.EnregistrerPosition(); }

QObject *MainShell::window() const { return &m_main; }
