#pragma once
// The notification-area icon, behind an interface: the desktop's own
// (QSystemTrayIcon) in the program, a recording one in tests (an offscreen
// session has no notification area).
//
// The menu is the icon's context menu, so the desktop opens it on a right
// press wherever it draws the icon; left clicks and double clicks do nothing.
// Whether a notification area exists is asked at each use, so one that
// appears later is used.

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class QMenu;

namespace lanceva {

class TrayHost {
public:
    virtual ~TrayHost() = default;
    // A notification area exists now.
    virtual bool available() const = 0;
    // Shows the icon with its tip and menu (again: nothing changes).
    virtual void show(const QIcon &icon, const QString &tip, QMenu *menu) = 0;
    // Removes the icon; without one nothing happens.
    virtual void remove() = 0;
    // The icon is shown.
    virtual bool present() const = 0;
};

// The desktop's notification area.
std::unique_ptr<TrayHost> creerTrayHost();

// Tests install a factory of their own; an empty one gives the desktop's back.
using TrayHostFactory = std::function<std::unique_ptr<TrayHost>()>;
void setTrayHostFactory(TrayHostFactory factory);

} // namespace lanceva
