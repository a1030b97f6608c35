// Input, scrolling and the redraw cycle of the explorer bar.

#include "XPexplorerbar.h"
#include "InputMasks.h"

#include "platform/MouseCursors.h"
#include "platform/ValueRules.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <system_error>
#include <utility>

namespace widgets {

namespace {

double toTwips(double pixels)
{
    return pixels * XPexplorerbar::TwipsPerPixel;
}

int wholeTwips(double twips)
{
    return platform::vb::toInt(twips);
}

// Strict test: a point on an edge is outside.
template <typename Rect>
bool inside(const Rect &r, double x, double y)
{
    return double(r.Left) < x && x < double(r.Left) + double(r.Width) && double(r.Top) < y
        && y < double(r.Top) + double(r.Height);
}

} // namespace

QCursor XPexplorerbar::HandCursor()
{
    return platform::MouseCursors::pointingHand();
}

void XPexplorerbar::zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *&lng_hWnd,
                                   int &uMsg, qintptr &wParam, qintptr &lParam)
{
    Q_UNUSED(lReturn);
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
    if (bBefore)
        return;
    switch (uMsg) {
    case WM_MOUSEMOVE:
        if (!m_mouseInside) {
            m_mouseInside = true;
            if (m_trackLeave)
                m_subclass.RequestMouseLeave(lng_hWnd);
        }
        break;
    case WM_MOUSELEAVE:
        m_mouseInside = false;
        HitTestGroups(0, 0, -1, -1);
        break;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ReDraw();
        break;
    case WM_CTLCOLORSCROLLBAR:
        bHandled = true;
        break;
    default:
        break;
    }
}

bool XPexplorerbar::scrollerShown() const
{
    return !m_scroller->isHidden();
}

void XPexplorerbar::placeScroller()
{
    m_scroller->move(scrollerShown() ? width() - m_scroller->width() : width(), 0);
}

void XPexplorerbar::ReDraw()
{
    // A redraw asked for while one runs (the scroll bar's value changing as
    // its range is set) is folded into the running one: it paints once more.
    if (m_redrawing) {
        m_redrawAgain = true;
        return;
    }
    // A batch paints once at its end; a hidden bar paints when shown.
    if (m_lots > 0 || !isVisible()) {
        m_redrawPending = true;
        return;
    }
    m_redrawPending = true;
    finirDessinEnAttente();
    // The screen shows the surface at the next paint; pending events are
    // left for the event loop.
    update();
}

void XPexplorerbar::finirDessinEnAttente() const
{
    if (!m_redrawPending || m_lots > 0 || m_redrawing)
        return;
    auto *self = const_cast<XPexplorerbar *>(this);
    // The picture drawn ahead, when it still shows the bar, is all there is
    // to do.
    if (self->prendreDessinEnAvance())
        return;
    self->m_redrawPending = false;
    self->m_redrawing = true;
    int passes = 0;
    do {
        self->m_redrawAgain = false;
        self->redrawOnce();
    } while (m_redrawAgain && ++passes < 4);
    self->m_redrawing = false;
}

const QVector<ExplorerGroup> &XPexplorerbar::Groups() const
{
    finirDessinEnAttente();
    return m_groups;
}

QScrollBar *XPexplorerbar::Scoller() const
{
    finirDessinEnAttente();
    return m_scroller;
}

qint64 XPexplorerbar::ContentHeight() const
{
    finirDessinEnAttente();
    return m_contentHeight;
}

const QImage &XPexplorerbar::Surface() const
{
    finirDessinEnAttente();
    return m_surface;
}

qint64 XPexplorerbar::paintAll()
{
    Etat e = etat();
    const qint64 contentHeight = peindre(e, m_surface);
    m_groups = std::move(e.groups);
    return contentHeight;
}

void XPexplorerbar::dessinerEnAvance(platform::WorkQueue &queue)
{
    // Only a picture owed, by a bar out of a batch, and one at a time.
    if (!m_redrawPending || m_lots > 0 || m_redrawing || m_avance.valid())
        return;
    m_etatAvance = etat();
    m_avance = queue.submit([e = m_etatAvance]() mutable {
        DessinFait fait;
        fait.contentHeight = peindre(e, fait.surface);
        fait.groups = std::move(e.groups);
        return fait;
    });
    // No thread to be had: the picture is drawn here when needed.
    if (!m_avance.valid())
        m_etatAvance = Etat();
}

bool XPexplorerbar::prendreDessinEnAvance()
{
    if (!m_avance.valid())
        return false;
    DessinFait fait = m_avance.get();
    const Etat pris = std::exchange(m_etatAvance, Etat());
    // Taken only when the bar is still as it was drawn (groups not written
    // since: the copy taken still shares them; same size, font and scroll
    // bar), and when the groups need no scroll bar, which only the control
    // can show.
    const bool inchange = m_groups.constData() == pris.groups.constData() && m_groups.size() == pris.groups.size()
        && QSize(std::max(1, width()), std::max(1, height())) == pris.size && font() == pris.police
        && scrollerShown() == pris.scroller && m_scroller->width() == pris.scrollerWidth
        && m_scroller->value() == pris.scrollValue;
    if (!inchange || pris.scroller || qint64(height()) * TwipsPerPixel < fait.contentHeight)
        return false;
    placeScroller();
    m_surface = std::move(fait.surface);
    m_groups = std::move(fait.groups);
    m_contentHeight = fait.contentHeight;
    m_redrawPending = false;
    return true;
}

void XPexplorerbar::redrawOnce()
{
    // A hidden control gets no resize notification: keep the bar in place here.
    placeScroller();
    qint64 content = paintAll();
    const qint64 innerHeight = qint64(height()) * TwipsPerPixel;
    if (innerHeight < content) {
        if (!scrollerShown()) {
            m_scroller->setGeometry(width() - m_scroller->width(), 0, m_scroller->width(), height());
            m_scroller->show();
            // The groups now leave room for the bar.
            content = paintAll();
        } else if (m_scroller->height() != height()) {
            m_scroller->resize(m_scroller->width(), height());
        }
        // One step of the bar moves the content by 10 twips.
        const double steps = platform::vb::roundHalfEven(double(content - innerHeight) / 10.0);
        const int maximum = int(std::clamp(steps, 0.0, double(INT_MAX)));
        if (m_scroller->maximum() != maximum)
            m_scroller->setMaximum(maximum);
    } else if (scrollerShown()) {
        m_scroller->hide();
        m_scroller->move(width(), 0);
        content = paintAll();
    }
    m_contentHeight = content;
}

void XPexplorerbar::setItemPointer(bool overItem)
{
    if (overItem) {
        if (!m_customPointer) {
            setCursor(HandCursor());
            m_customPointer = true;
        }
    } else {
        unsetCursor();
        m_customPointer = false;
    }
}

void XPexplorerbar::HitTestGroups(int button, int shift, double x, double y)
{
    finirDessinEnAttente();
    emit MouseMove(button, shift, wholeTwips(x), wholeTwips(y));

    bool changed = false;
    bool overItem = false;
    // A handler of MouseMove may have changed the groups; only slots that
    // exist are looked at.
    const int upper = int(m_groups.size()) - 1;
    for (int i = 1; i <= upper && i < m_groups.size(); ++i) {
        ExplorerGroup &g = m_groups[i];
        if (inside(g, x, y)) {
            int wanted = g.HeaderState;
            if (button == 0)
                wanted = StateHot;
            else if (button == 1)
                wanted = StatePressed;
            if (wanted != g.HeaderState) {
                g.HeaderState = wanted;
                changed = true;
            }
            setItemPointer(true);
            overItem = true;
        } else if (g.HeaderState != StateNormal) {
            g.HeaderState = StateNormal;
            changed = true;
        }
        if (g.Kind != KindDetails && g.Expanded) {
            for (int j = 1; j < g.SubItems.size(); ++j) {
                ExplorerSubItem &row = g.SubItems[j];
                if (inside(row, x, y)) {
                    if (row.State != StateHot) {
                        row.State = StateHot;
                        changed = true;
                    }
                    setItemPointer(true);
                    overItem = true;
                } else if (row.State != StateNormal) {
                    row.State = StateNormal;
                    changed = true;
                }
            }
        }
    }
    if (!overItem)
        setItemPointer(false);
    if (changed)
        ReDraw();
}

void XPexplorerbar::UserControl_MouseUp(int button, int shift, double x, double y)
{
    finirDessinEnAttente();
    emit MouseUp(button, shift, wholeTwips(x), wholeTwips(y));

    // The host's handlers run inside this loop and may empty or refill the
    // bar: every group is looked up again after an event.
    const int upper = int(m_groups.size()) - 1;
    for (int i = 1; i <= upper && i < m_groups.size(); ++i) {
        m_groups[i].HeaderState = StateNormal;
        if (inside(m_groups[i], x, y)) {
            if (button != 1)
                break;
            const bool nowExpanded = !m_groups[i].Expanded;
            m_groups[i].Expanded = nowExpanded;
            if (nowExpanded)
                emit Expanded(i);
            else
                emit Collapsed(i);
            emit HeaderClick(i);
            HitTestGroups(0, 0, x, y);
            break;
        }
        const ExplorerGroup &g = m_groups[i];
        if (g.Kind == KindDetails || !g.Expanded)
            continue;
        for (int j = 1; j < g.SubItems.size(); ++j) {
            if (inside(g.SubItems[j], x, y)) {
                if (button == 1) {
                    emit SubItemClick(i, j);
                    HitTestGroups(0, 0, x, y);
                }
                break;
            }
        }
    }
    ReDraw();
}

void XPexplorerbar::paintEvent(QPaintEvent *)
{
    // Painted while hidden too (a grab): the surface is brought up to date.
    if (m_surface.size() != size())
        m_redrawPending = true;
    finirDessinEnAttente();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void XPexplorerbar::resizeEvent(QResizeEvent *)
{
    placeScroller();
    ReDraw();
}

void XPexplorerbar::showEvent(QShowEvent *)
{
    // A picture being drawn ahead is taken at the first paint, not waited
    // for here: the window goes on getting ready meanwhile.
    if (m_avance.valid()) {
        update();
        return;
    }
    ReDraw();
}

void XPexplorerbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ReDraw();
}

void XPexplorerbar::mousePressEvent(QMouseEvent *event)
{
    const int button = buttonMask(event->button());
    const int shift = shiftMask(event->modifiers());
    const double x = toTwips(event->position().x());
    const double y = toTwips(event->position().y());
    emit MouseDown(button, shift, wholeTwips(x), wholeTwips(y));
    HitTestGroups(button, shift, x, y);
}

void XPexplorerbar::mouseMoveEvent(QMouseEvent *event)
{
    HitTestGroups(buttonMask(event->buttons()), shiftMask(event->modifiers()), toTwips(event->position().x()),
                  toTwips(event->position().y()));
}

void XPexplorerbar::mouseReleaseEvent(QMouseEvent *event)
{
    UserControl_MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()),
                        toTwips(event->position().x()), toTwips(event->position().y()));
}

} // namespace widgets
