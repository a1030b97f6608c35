/*
 * Builds the tray icon's menu and moves the launcher between its window and the notification area.
 * The constructor fills MnuRestaurer in display order, wires each action to its handler and ends
 * with Form_Load, which puts the title in the disabled first item. Form_Resize and Restaurer_Click
 * show or remove the icon and record "IconTray"/"Ico" to match. The start-at-login choice is
 * written to the settings by Demarrer_Click, and Quitter_Click applies it to the system entry
 * again before quitting.
 */
#include "FrmPop.h"

#include "Catalogue.h"
#include "FrmMain.h"
#include "LauncherSeams.h"

#include "platform/AppInstance.h"
#include "platform/Autostart.h"
#include "platform/OuvrirDocument.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QMenu>

namespace lanceva {

// With main as parent, Qt deletes this form along with the window; the tray host exists before the
// body runs.
FrmPop::FrmPop(FrmMain *main) : QObject(main), m_main(main), m_tray(creerTrayHost())
{
    setObjectName(QStringLiteral("FrmPop"));
    // The menu has no parent, so the destructor deletes it by hand.
    MnuRestaurer = new QMenu(QStringLiteral("MnuRestaurer"));
    MnuRestaurer->setObjectName(QStringLiteral("MnuRestaurer"));
    auto item = [this](const char *name, const QString &caption) {
        QAction *a = MnuRestaurer->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [this](const char *name) {
        QAction *a = MnuRestaurer->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Log = item("Log", QStringLiteral("Log"));
    Log->setEnabled(false); // the title only
    Separ4 = separator("Separ4");
    Restaurer = item("Restaurer", QStringLiteral("Réafficher"));
    Separ1 = separator("Separ1");
    AP = item("AP", QStringLiteral("A Propos"));
    Site = item("Site", QStringLiteral("Visiter le site de l'auteur"));
    Separ3 = separator("Separ3");
    Demarrer = item("Demarrer", QStringLiteral("Démarrer automatiquement"));
    Demarrer->setCheckable(true);
    Separ2 = separator("Separ2");
    Quitter = item("Quitter", QStringLiteral("Quitter"));

    connect(Restaurer, &QAction::triggered, this, &FrmPop::Restaurer_Click);
    connect(AP, &QAction::triggered, this, &FrmPop::AP_Click);
    connect(Site, &QAction::triggered, this, &FrmPop::Site_Click);
    // The check mark is set by Demarrer_Click, not by the menu.
    connect(Demarrer, &QAction::triggered, this, [this] {
        // A checkable action has already flipped its mark when triggered fires; flipping it back
        // lets Demarrer_Click read the state from before the click, e.g. unchecked before, so on
        // becomes true.
        Demarrer->setChecked(!Demarrer->isChecked());
        Demarrer_Click();
    });
    connect(Quitter, &QAction::triggered, this, &FrmPop::Quitter_Click);
    // "Réafficher" only means something while the window is hidden.
    connect(MnuRestaurer, &QMenu::aboutToShow, this, [this] { Restaurer->setEnabled(!m_main->isVisible()); });
    // Runs last, once Log exists.
    Form_Load();
}

FrmPop::~FrmPop()
{
    m_tray->remove();
    m_tray.reset(); // before the menu it shows
    delete MnuRestaurer;
}

void FrmPop::Form_Load()
{
    Log->setText(kLanceva);
}

void FrmPop::Form_Resize()
{
    // The choice rests on the window's visibility at the call, so the caller hides or shows the
    // window first.
    if (m_main->isVisible()) {
        m_tray->remove();
        platform::Settings::save(kLanceva, QStringLiteral("IconTray"), QStringLiteral("Ico"), QStringLiteral("0"));
        return;
    }
    m_main->hide();
    // The icon uses the window's icon, the title and the menu.
    m_tray->show(m_main->windowIcon(), kLanceva, MnuRestaurer);
    platform::Settings::save(kLanceva, QStringLiteral("IconTray"), QStringLiteral("Ico"), QStringLiteral("1"));
}

void FrmPop::ouvrirMenuSous(QWidget *widget)
{
    // The menu opens at the widget's bottom-left corner, e.g. a 20-pixel-high widget at screen
    // (100,50) gives (100,70).
    MnuRestaurer->popup(widget->mapToGlobal(QPoint(0, widget->height())));
}

void FrmPop::Restaurer_Click()
{
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    // The icon goes only after the window is back, so the user always has one of the two.
    m_tray->remove();
    platform::Settings::save(kLanceva, QStringLiteral("IconTray"), QStringLiteral("Ico"), QStringLiteral("0"));
}

void FrmPop::AP_Click()
{
    m_main->afficherAPropos(nullptr);
}

void FrmPop::Site_Click()
{
    platform::OuvrirDocument(kSiteBase);
}

bool FrmPop::appliquerDemarrage(bool on, QString *error)
{
    // The entry names the running launcher, whatever its file is called.
    return on ? platform::AddToStartup(kLanceva, QCoreApplication::applicationFilePath(), error)
              : platform::RemoveFromStartup(kLanceva, error);
}

void FrmPop::Demarrer_Click()
{
    // The mark still holds the state before the click, so the new state is its opposite.
    const bool on = !Demarrer->isChecked();
    QString reason;
    const bool done = appliquerDemarrage(on, &reason);
    // The user's choice is kept even when the entry could not follow it;
    // "Quitter" tries again.
    Demarrer->setChecked(on);
    platform::Settings::save(kLanceva, QStringLiteral("Autorun"), QStringLiteral("Auto"),
                             on ? QStringLiteral("True") : QStringLiteral("False"));
    if (!done) {
        QString text = QStringLiteral("Le démarrage automatique n'a pas pu être modifié.");
        if (!reason.isEmpty())
            text += QStringLiteral("\n") + reason;
        // The message is tied to the window only while it is shown; from the tray it has no
        // parent.
        afficherMessage(m_main->isVisible() ? m_main : nullptr, kLanceva, text);
    }
}

void FrmPop::Quitter_Click()
{
    // The result and any reason are ignored here.
    appliquerDemarrage(Demarrer->isChecked(), nullptr); // silently, as at every quit
    // Index 2 is the window's quit button.
    m_main->Btn_Form_Click(2);
}

void FrmPop::Form_Unload()
{
    m_tray->remove();
    // The single-copy lock is released before the end is asked for.
    platform::AppInstance::release();
    terminerProgramme(0);
}

} // namespace lanceva
