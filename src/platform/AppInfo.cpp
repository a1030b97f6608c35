/*
 * Reports the program's display title, the folder of its executable and the primary screen's size
 * converted from pixels to twips.
 */
#include "AppInfo.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QString AppInfo::Title()
{
    return QGuiApplication::applicationDisplayName();
}

void AppInfo::setTitle(const QString &title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

QString AppInfo::Path()
{
    return QCoreApplication::applicationDirPath();
}

QSize AppInfo::screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(0, 0);
    const QSize px = screen->size();
    // Each side is converted separately and then cut to int.
    return QSize(int(twips::fromPixels(px.width())), int(twips::fromPixels(px.height())));
}

} // namespace platform
