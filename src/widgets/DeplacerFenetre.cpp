/*
 * Moves a widget's top-level window with the mouse. DeplacerFenetre asks the window system for the
 * move. TitleBandDrag filters a band's events and calls it on each press; when it answers false,
 * the filter moves the window on each mouse move by the offset recorded at the press.
 */
#include "widgets/DeplacerFenetre.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool DeplacerFenetre(QWidget *window)
{
    if (!window)
        return false;
    QWidget *top = window->window();
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWindow *handle = top->windowHandle();
    return handle && handle->startSystemMove();
}

TitleBandDrag *TitleBandDrag::install(QWidget *band)
{
    return new TitleBandDrag(band);
}

TitleBandDrag::TitleBandDrag(QWidget *band) : QObject(band), m_band(band)
{
    band->installEventFilter(this);
}

bool TitleBandDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_band)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Any button starts the move.
        m_following = false;
        if (!DeplacerFenetre(m_band)) {
            m_following = true;
            // A press at (500, 300) on a window at (400, 280) gives the offset (100, 20); the
            // pointer at (600, 310) then puts the window at (500, 290).
            m_grabOffset = me->globalPosition().toPoint() - m_band->window()->pos();
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_following) {
            auto *me = static_cast<QMouseEvent *>(event);
            m_band->window()->move(me->globalPosition().toPoint() - m_grabOffset);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_following) {
            auto *me = static_cast<QMouseEvent *>(event);
            // buttons() lists those still held, so following ends only with the last release.
            if (me->buttons() == Qt::NoButton)
                m_following = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}
