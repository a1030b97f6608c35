#pragma once
// What the program knows of itself: its title (shown in captions and message
// boxes, and used as its name for start-up with the session), the folder of
// its executable, and the screen's size in twips.

#include <QSize>
#include <QString>

namespace platform {

class AppInfo {
public:
    // The title: the display name when one was set, else the application name.
    static QString Title();
    static void setTitle(const QString &title);

    // Folder holding the running executable, without a trailing separator.
    static QString Path();

    // Size of the primary screen in twips (15 a pixel); 0 × 0 without a screen.
    static QSize screenSizeTwips();
};

} // namespace platform
