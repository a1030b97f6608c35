#pragma once
// Moving a borderless window by its title band. A mouse-down with any button
// on the band hands the move to the window system, which then follows the
// mouse until the button is released. Where the window system cannot move
// the window itself (no window manager, or a platform without the request),
// the window follows the mouse the same way by its own means.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Starts moving the top-level window of the given widget: releases the mouse
// capture and asks the window system to move the window with the mouse.
// Answers true when the window system took the move over.
bool DeplacerFenetre(QWidget *window);

// Makes a widget the title band of its window: a press with any mouse button
// on it starts the move (DeplacerFenetre), with the window's own follow-up
// when the window system declines.
class TitleBandDrag : public QObject {
    Q_OBJECT
public:
    // Installs itself on band; it belongs to band.
    static TitleBandDrag *install(QWidget *band);

    // True while the window follows the mouse by its own means.
    bool following() const { return m_following; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TitleBandDrag(QWidget *band);

    QPointer<QWidget> m_band;
    bool m_following = false;
    QPoint m_grabOffset; // pointer position minus window position at the press
};
