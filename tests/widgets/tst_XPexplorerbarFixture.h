#pragma once
// Shared fixture of the explorer bar tests: the main window's navigation
// (four groups, eleven entries) with simple drawn icons, mouse events sent in
// twips, and a recorder of the control's events.

#include "widgets/XPexplorerbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace explorerbartest {

using widgets::XPexplorerbar;

// A square icon: a coloured tile with a dark border and a light mark.
inline QPixmap makeIcon(int size, const QColor &colour)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(1, 1, size - 2, size - 2, colour);
    p.setPen(colour.darker(200));
    p.drawRect(1, 1, size - 3, size - 3);
    p.fillRect(size / 4, size / 4, size / 3, size / 3, QColor(255, 255, 255, 200));
    return pm;
}

inline QStringList groupCaptions()
{
    return {QStringLiteral("  Jaquettes"), QStringLiteral("  Recherches de jaquette"), QStringLiteral("  Outils"),
            QStringLiteral("  Options")};
}

inline QList<QPair<int, QString>> navigationEntries()
{
    return {
        {1, QStringLiteral("Boitier DVD")},
        {1, QStringLiteral("Boîtier CD")},
        {1, QStringLiteral("Boîtier Slim")},
        {1, QStringLiteral("Etiquette CD")},
        {1, QStringLiteral("Livret")},
        {2, QStringLiteral("internet")},
        {3, QStringLiteral("Acquisition")},
        {3, QStringLiteral("Marges D 'impression")},
        {4, QStringLiteral("Préférences")},
        {4, QStringLiteral("Aide")},
        {4, QStringLiteral("Visiter le site de l'auteur")},
    };
}

// Fills the bar as the main window does; open[i] is the state of group i + 1.
inline void buildNavigation(XPexplorerbar &bar, const QList<bool> &open = {true, true, true, true})
{
    static const QColor groupColours[4] = {QColor(70, 110, 200), QColor(200, 150, 40), QColor(90, 160, 90),
                                           QColor(150, 90, 170)};
    bar.Cls();
    const QStringList captions = groupCaptions();
    bar.AddSpecialItem(captions[0], open.value(0, true), makeIcon(32, groupColours[0]),
                       makeIcon(64, QColor(230, 230, 250)));
    for (int g = 1; g < 4; ++g)
        bar.AddNormalItem(captions[g], open.value(g, true), makeIcon(32, groupColours[g]));
    int n = 0;
    for (const auto &entry : navigationEntries())
        bar.AddSubItem(entry.first, entry.second, makeIcon(16, QColor::fromHsv((n++ * 33) % 360, 160, 220)));
}

// Mouse events at twip positions, sent straight to the control (through its
// event filter, as the window system would deliver them).
inline QPointF pixelsOf(double xTwips, double yTwips)
{
    return QPointF(xTwips / XPexplorerbar::TwipsPerPixel, yTwips / XPexplorerbar::TwipsPerPixel);
}

inline void sendMouse(QWidget *w, QEvent::Type type, double xTwips, double yTwips, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local = pixelsOf(xTwips, yTwips);
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

inline void moveTo(QWidget *w, double x, double y, Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(w, QEvent::MouseMove, x, y, Qt::NoButton, held);
}

inline void press(QWidget *w, double x, double y, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, x, y, button, button, modifiers);
}

inline void release(QWidget *w, double x, double y, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonRelease, x, y, button, Qt::NoButton, modifiers);
}

// A full click as the pointer makes it: move there, press, release.
inline void click(QWidget *w, double x, double y, Qt::MouseButton button = Qt::LeftButton)
{
    moveTo(w, x, y);
    press(w, x, y, button);
    release(w, x, y, button);
}

inline void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// Records the control's events as text, in the order they arrive.
class EventLog : public QObject {
public:
    explicit EventLog(XPexplorerbar *bar, bool withMoves = true)
    {
        auto mouse = [this](const char *name) {
            return [this, name](int b, int s, int x, int y) {
                entries << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
            };
        };
        if (withMoves)
            connect(bar, &XPexplorerbar::MouseMove, this, mouse("MouseMove"));
        connect(bar, &XPexplorerbar::MouseDown, this, mouse("MouseDown"));
        connect(bar, &XPexplorerbar::MouseUp, this, mouse("MouseUp"));
        connect(bar, &XPexplorerbar::HeaderClick, this,
                [this](int i) { entries << QStringLiteral("HeaderClick(%1)").arg(i); });
        connect(bar, &XPexplorerbar::Collapsed, this,
                [this](int i) { entries << QStringLiteral("Collapse(%1)").arg(i); });
        connect(bar, &XPexplorerbar::Expanded, this,
                [this](int i) { entries << QStringLiteral("Expand(%1)").arg(i); });
        connect(bar, &XPexplorerbar::SubItemClick, this,
                [this](int i, int j) { entries << QStringLiteral("SubItemClick(%1,%2)").arg(i).arg(j); });
    }
    // Event names only, without arguments.
    QStringList names() const
    {
        QStringList out;
        for (const QString &e : entries)
            out << e.left(e.indexOf(QLatin1Char('(')));
        return out;
    }
    QStringList entries;
};

// Centre of a row's or header's hit rectangle, in whole twips.
template <typename Rect>
QPointF centreOf(const Rect &r)
{
    return QPointF(r.Left + r.Width / 2, r.Top + r.Height / 2);
}

} // namespace explorerbartest
