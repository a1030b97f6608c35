/*
 * Holds the explorer bar's groups and link rows, and lets callers add, read, change and clear
 * them. Each change ends in ReDraw, so the surface and the hit rectangles stay in step with the
 * model. Groups live in m_groups, with slot 0 reserved and m_groupCount as the highest used slot;
 * each group's SubItems and SubItemCount follow the same scheme. The constructor sets up the
 * scroll bar, font and message hooks, and the destructor waits for any picture drawn ahead before
 * it releases the hooks.
 */
#include "XPexplorerbar.h"
#include "widgets/Journal.h"

#include <QScrollBar>

namespace widgets {

XPexplorerbar::XPexplorerbar(QWidget *parent)
    : QWidget(parent), m_subclass(this)
{
    // paintEvent covers the whole widget with the surface image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves then arrive without a button held, which drives the hot look of headers and rows.
    setMouseTracking(true);
    m_scroller = new QScrollBar(Qt::Vertical, this);
    m_scroller->setObjectName(QStringLiteral("Scoller"));
    // The range stays 0..0 until redrawOnce finds the content too tall: 3000 twips of content in a
    // 2000-twip control gives a maximum of 100 steps.
    m_scroller->setRange(0, 0);
    m_scroller->setSingleStep(20);
    m_scroller->setPageStep(100);
    m_scroller->hide();
    // While hidden, the bar sits just past the right edge; qMax keeps its height at least one
    // pixel.
    m_scroller->setGeometry(width(), 0, ScrollerWidth, qMax(1, height()));
    // The value changes while the thumb is dragged too, so both move the content.
    connect(m_scroller, &QScrollBar::valueChanged, this, [this] { ReDraw(); });

    // The texts are set in "Tahoma"; the size is the control's font size.
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    // Pointer leave, theme change and colour change reach the control through
    // its own subclassing.
    m_trackLeave = true;
    // The control is attached before any message is registered on it.
    m_subclass.SubclassAttach(this);
    m_subclass.SubclassAddMsg(this, WM_MOUSEMOVE, MSG_AFTER);
    m_subclass.SubclassAddMsg(this, WM_MOUSELEAVE, MSG_AFTER);
    m_subclass.SubclassAddMsg(this, WM_THEMECHANGED, MSG_AFTER);
    m_subclass.SubclassAddMsg(this, WM_SYSCOLORCHANGE, MSG_AFTER);
    m_subclass.SubclassAddMsg(this, WM_CTLCOLORSCROLLBAR, MSG_AFTER);
}

// The wait comes first, so a queued paint never outlives the state it was started from.
XPexplorerbar::~XPexplorerbar()
{
    // A picture still being drawn ahead is let finish: it uses only its copy.
    if (m_avance.valid())
        m_avance.wait();
    // A failure to detach is logged rather than let out of the destructor.
    try {
        m_subclass.SubclassDetach();
    } catch (...) {
        qCWarning(lcWidgets) << "explorer bar" << objectName() << "could not release its message hooks";
    }
}

void XPexplorerbar::Cls()
{
    m_groupCount = 0;
    // Only the reserved slot remains, so the next added group is number 1 again.
    m_groups = QVector<ExplorerGroup>(1);
    ReDraw();
}

void XPexplorerbar::About()
{
}

int XPexplorerbar::addGroup(int kind, const QString &title, bool expanded, const QPixmap &bigIcon,
                            const QPixmap &backGround)
{
    // Answering 0 tells the Add callers that nothing was added, and they then skip the repaint.
    if (m_groupCount >= MaxGroups)
        return 0;
    ++m_groupCount;
    // Slot 0 is reserved, so the array holds one more slot than the count: adding a third group
    // gives size 4 and number 3.
    m_groups.resize(m_groupCount + 1);
    ExplorerGroup &g = m_groups[m_groupCount];
    // Every field not set below keeps its default, including a fresh SubItems holding only its
    // reserved slot.
    g = ExplorerGroup();
    g.Title = title;
    g.BigIcon = bigIcon.toImage();
    g.BackGround = backGround.toImage();
    g.Expanded = expanded;
    g.Kind = kind;
    g.HeaderState = StateNormal;
    return m_groupCount;
}

int XPexplorerbar::AddNormalItem(const QString &Title, bool CollapsedOrNot, const QPixmap &BigIcon,
                                 const QPixmap &BackGround)
{
    const int index = addGroup(KindNormal, Title, CollapsedOrNot, BigIcon, BackGround);
    if (index)
        ReDraw();
    return index;
}

int XPexplorerbar::AddSpecialItem(const QString &Title, bool CollapsedOrNot, const QPixmap &BigIcon,
                                  const QPixmap &BackGround)
{
    const int index = addGroup(KindSpecial, Title, CollapsedOrNot, BigIcon, BackGround);
    if (index)
        ReDraw();
    return index;
}

int XPexplorerbar::AddDetailItem(const QString &Title, const QString &DetailTitle, const QString &Details,
                                 const QPixmap &DetailPicture, bool CollapsedOrNot, const QPixmap &BigIcon,
                                 const QPixmap &BackGround)
{
    // Details groups take no rows (hasRows rejects them); their body is this title, text and
    // picture.
    const int index = addGroup(KindDetails, Title, CollapsedOrNot, BigIcon, BackGround);
    if (!index)
        return 0;
    ExplorerGroup &g = m_groups[index];
    g.DetailTitle = DetailTitle;
    g.Details = Details;
    g.DetailPicture = DetailPicture.toImage();
    ReDraw();
    return index;
}

bool XPexplorerbar::hasRows(int index) const
{
    if (!validGroup(index))
        return false;
    // The reserved slot has Kind 0, so hasRows answers false for number 0.
    const int kind = m_groups[index].Kind;
    return kind == KindNormal || kind == KindSpecial;
}

int XPexplorerbar::AddSubItem(int Index, const QString &Caption, const QPixmap &SmallIcon)
{
    if (!hasRows(Index))
        return 0;
    ExplorerGroup &g = m_groups[Index];
    // A row number must stay reportable: a full group takes no further row.
    if (g.SubItemCount >= MaxSubItems)
        return 0;
    ++g.SubItemCount;
    // The same reserved-slot sizing as for groups: the first row sits at index 1 in an array of
    // size 2.
    g.SubItems.resize(g.SubItemCount + 1);
    ExplorerSubItem &row = g.SubItems[g.SubItemCount];
    row = ExplorerSubItem();
    row.Caption = Caption;
    row.SmallIcon = SmallIcon.toImage();
    row.State = StateNormal;
    // The number is read before ReDraw, because painting replaces m_groups and leaves g dangling.
    const int result = g.SubItemCount;
    ReDraw();
    return result;
}

QString XPexplorerbar::Header(int Index) const
{
    return validGroup(Index) ? m_groups[Index].Title : QString();
}

QPixmap XPexplorerbar::HeaderIcon(int Index) const
{
    return validGroup(Index) ? QPixmap::fromImage(m_groups[Index].BigIcon) : QPixmap();
}

QPixmap XPexplorerbar::BackGround(int Index) const
{
    return validGroup(Index) ? QPixmap::fromImage(m_groups[Index].BackGround) : QPixmap();
}

QPixmap XPexplorerbar::SubItemIcon(int Index, int SubItemIndex) const
{
    if (!hasRows(Index))
        return QPixmap();
    const ExplorerGroup &g = m_groups[Index];
    // Row 0 passes this test and answers the reserved row's empty icon.
    if (SubItemIndex < 0 || SubItemIndex > g.SubItemCount)
        return QPixmap();
    return QPixmap::fromImage(g.SubItems[SubItemIndex].SmallIcon);
}

QString XPexplorerbar::SubItem(int Index, int SubItemIndex) const
{
    if (!hasRows(Index))
        return QString();
    const ExplorerGroup &g = m_groups[Index];
    if (SubItemIndex < 0 || SubItemIndex > g.SubItemCount)
        return QString();
    return g.SubItems[SubItemIndex].Caption;
}

void XPexplorerbar::ClsSubItems(int Index)
{
    if (!hasRows(Index))
        return;
    ExplorerGroup &g = m_groups[Index];
    // The row array goes back to its reserved slot alone, so numbering restarts at 1.
    g.SubItems = QVector<ExplorerSubItem>(1);
    g.SubItemCount = 0;
    ReDraw();
}

void XPexplorerbar::SetBackGround(int Index, const QPixmap &NewBack)
{
    if (!validGroup(Index))
        return;
    m_groups[Index].BackGround = NewBack.toImage();
    ReDraw();
}

void XPexplorerbar::SetBigIcon(int Index, const QPixmap &NewIcon)
{
    if (!validGroup(Index))
        return;
    m_groups[Index].BigIcon = NewIcon.toImage();
    ReDraw();
}

void XPexplorerbar::SetDetailsPicture(int Index, const QPixmap &NewPic)
{
    // Detail fields are changed only on details groups; other kinds ignore the call.
    if (!validGroup(Index) || m_groups[Index].Kind != KindDetails)
        return;
    m_groups[Index].DetailPicture = NewPic.toImage();
    ReDraw();
}

void XPexplorerbar::SetDetailsTitle(int Index, const QString &NewTitle)
{
    if (!validGroup(Index) || m_groups[Index].Kind != KindDetails)
        return;
    m_groups[Index].DetailTitle = NewTitle;
    ReDraw();
}

void XPexplorerbar::SetDetails(int Index, const QString &NewDetails)
{
    if (!validGroup(Index) || m_groups[Index].Kind != KindDetails)
        return;
    m_groups[Index].Details = NewDetails;
    ReDraw();
}

void XPexplorerbar::Collapse(int Item)
{
    if (!validGroup(Item))
        return;
    // Unlike a header click, this raises neither Collapsed nor HeaderClick.
    m_groups[Item].Expanded = false;
    ReDraw();
}

void XPexplorerbar::Expand(int Item)
{
    if (!validGroup(Item))
        return;
    m_groups[Item].Expanded = true;
    ReDraw();
}

} // namespace widgets
