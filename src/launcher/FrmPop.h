#pragma once
// FrmPop: the launcher's hidden form that owns its notification-area icon
// and the icon's menu. The main window sends the launcher into the tray with
// Form_Resize; the menu shows the title, brings the window back, opens the
// about window and the site, switches the start at login, and quits.
//
// Where the desktop has no notification area, hiding the window would leave
// no way back: the window stays and its "." button opens the same menu under
// itself instead (FrmMain asks tray() at each use).
//
// Settings (application "Lanceva"): "IconTray"/"Ico" "1" while in the tray,
// "0" once back; "Autorun"/"Auto" "True"/"False", the check mark of Demarrer.

#include "TrayHost.h"

#include <QObject>

#include <memory>

class QAction;
class QMenu;

namespace lanceva {

class FrmMain;

class FrmPop : public QObject {
    Q_OBJECT
public:
    explicit FrmPop(FrmMain *main);
    ~FrmPop() override;

    void Form_Load();
    // Into the tray when the main window is hidden; out of it when shown.
    void Form_Resize();
    // Removes the icon, gives the single-copy lock back and ends the program.
    void Form_Unload();

    void Restaurer_Click();
    void AP_Click();
    void Site_Click();
    void Demarrer_Click();
    void Quitter_Click();

    TrayHost &tray() { return *m_tray; }
    // Opens the menu under a widget (no notification area).
    void ouvrirMenuSous(QWidget *widget);

    QMenu *MnuRestaurer = nullptr;
    QAction *Log = nullptr;
    QAction *Separ4 = nullptr;
    QAction *Restaurer = nullptr;
    QAction *Separ1 = nullptr;
    QAction *AP = nullptr;
    QAction *Site = nullptr;
    QAction *Separ3 = nullptr;
    QAction *Demarrer = nullptr;
    QAction *Separ2 = nullptr;
    QAction *Quitter = nullptr;

private:
    // Brings the start-at-login entry in line with on; the reason of a failure
    // in error.
    bool appliquerDemarrage(bool on, QString *error);

    FrmMain *m_main;
    std::unique_ptr<TrayHost> m_tray;
};

} // namespace lanceva
