#include "TrayHost.h"
#include "platform/ProcessState.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace lanceva {

namespace {

TrayHostFactory g_factory;

class SystemTrayHost : public TrayHost {
public:
    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void show(const QIcon &icon, const QString &tip, QMenu *menu) override
    {
        if (!m_icon)
            m_icon = std::make_unique<QSystemTrayIcon>();
        m_icon->setIcon(icon);
        // The tip field of the notification record holds 63 characters.
        m_icon->setToolTip(tip.left(63));
        m_icon->setContextMenu(menu);
        m_icon->show();
    }

    void remove() override
    {
        if (m_icon)
            m_icon->hide();
    }

    // isVisible() answers true even without a notification area.
    bool present() const override { return m_icon && m_icon->isVisible() && available(); }

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace

std::unique_ptr<TrayHost> creerTrayHost()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<SystemTrayHost>();
}

void setTrayHostFactory(TrayHostFactory factory) { g_factory = std::move(factory); }

// A fresh start shows its icon in the system tray.
AMBRELO_STATE_RESET([] { g_factory = {}; });

} // namespace lanceva
