#pragma once
// XPexplorerbar: the collapsible task pane (the main window's navigation).
//
// A column of groups, each a header band (caption, optional icon,
// collapse/expand button) followed, while the group is expanded, by its body:
// a list of link rows for normal and special groups, or a picture, a title and
// a wrapped text for a details group. A left click on a header toggles the
// group; a left click on a row raises SubItemClick. A vertical scroll bar
// (Scoller) appears while the groups are taller than the control.
//
// Everything is laid out in twips (15 per pixel). The control keeps its own
// drawing surface: every operation that changes the look repaints it at once
// (ReDraw) and writes the hit rectangles of headers and rows, which the mouse
// handling then tests. Without a visual theme every element is drawn in the
// plain look (white bar, flat header bands, outlined bodies, drawn chevrons).
//
// Group and row numbers count from 1 in the order the Add operations made
// them; slot 0 of each array is reserved and never shown. A number outside
// the existing slots changes nothing: setters ignore it and getters answer
// the empty value.

#include "Subclasser.h"

#include "platform/WorkQueue.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <future>

class QPainter;
class QScrollBar;

namespace widgets {

// Kinds of group.
enum ExplorerKind : int {
    KindNormal = 1,
    KindSpecial = 2,
    KindDetails = 3,
};

// Look of a header or row.
enum ExplorerState : int {
    StateNormal = 1,
    StateHot = 2,
    StatePressed = 3,
};

// One link row. Left/Top/Height/Width: its hit rectangle in twips, written
// when the row is painted (all zero until then).
struct ExplorerSubItem {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    QString Caption;
    // Pictures are kept as images, made on the control's thread: the bar's
    // picture may be drawn on another thread (dessinerEnAvance), where no
    // pixmap may be used.
    QImage SmallIcon; // null: no icon
    int State = StateNormal;
};

// One group. Left/Top/Height/Width: the header band's hit rectangle in twips,
// written when the header is painted.
struct ExplorerGroup {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    int Kind = 0; // 0 in the reserved slot
    QString Title;
    QImage BigIcon;
    QImage BackGround;
    QImage DetailPicture;
    QString DetailTitle;
    QString Details;
    bool Expanded = false;
    QVector<ExplorerSubItem> SubItems{ExplorerSubItem()}; // slot 0 reserved
    int HeaderState = StateNormal;
    int SubItemCount = 0;
};

class XPexplorerbar : public QWidget, public SubclassCallback {
    Q_OBJECT
public:
    // Highest group number, and highest row number within one group.
    static constexpr int MaxGroups = 32767;
    static constexpr int MaxSubItems = 32767;
    // Fixed layout values, twips.
    static constexpr int HeaderGap = 240;
    static constexpr int HeaderHeight = 375;
    static constexpr int TwipsPerPixel = 15;
    // Width of the scroll bar, pixels.
    static constexpr int ScrollerWidth = 17;

    explicit XPexplorerbar(QWidget *parent = nullptr);
    ~XPexplorerbar() override;

    // Window-message callback of the control's own subclassing.
    void zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *&lng_hWnd, int &uMsg,
                        qintptr &wParam, qintptr &lParam) override;
    // Repaints the whole control and brings the scroll bar in step.
    void ReDraw();
    // The picture a hidden bar owes is drawn now, on another thread, from a
    // copy of its state, while its window gets ready to show: the bar takes
    // it when it first needs it (its first paint, or a reading of what a
    // paint writes). Should the state have changed meanwhile, the picture is
    // dropped and drawn again as usual. The picture is drawn on queue, after
    // what was asked of it before.
    void dessinerEnAvance(platform::WorkQueue &queue);
    // While a batch is open, the changes made repaint once, when it closes
    // (a whole menu built at once instead of one repaint per row).
    class Lot {
    public:
        explicit Lot(XPexplorerbar &bar) : m_bar(bar) { ++m_bar.m_lots; }
        ~Lot()
        {
            if (--m_bar.m_lots == 0 && m_bar.m_redrawPending)
                m_bar.ReDraw();
        }
        Lot(const Lot &) = delete;
        Lot &operator=(const Lot &) = delete;

    private:
        XPexplorerbar &m_bar;
    };
    // Removes every group.
    void Cls();
    // Does nothing.
    void About();
    // Append a group and answer its number (0 when no further group fits).
    int AddNormalItem(const QString &Title, bool CollapsedOrNot = true, const QPixmap &BigIcon = QPixmap(),
                      const QPixmap &BackGround = QPixmap());
    int AddSpecialItem(const QString &Title, bool CollapsedOrNot = true, const QPixmap &BigIcon = QPixmap(),
                       const QPixmap &BackGround = QPixmap());
    int AddDetailItem(const QString &Title, const QString &DetailTitle, const QString &Details,
                      const QPixmap &DetailPicture = QPixmap(), bool CollapsedOrNot = true,
                      const QPixmap &BigIcon = QPixmap(), const QPixmap &BackGround = QPixmap());
    // Append a row to a normal or special group; answers its number, or 0
    // when nothing was added.
    int AddSubItem(int Index, const QString &Caption, const QPixmap &SmallIcon = QPixmap());
    QString Header(int Index) const;
    QPixmap HeaderIcon(int Index) const;
    QPixmap BackGround(int Index) const;
    QPixmap SubItemIcon(int Index, int SubItemIndex) const;
    QString SubItem(int Index, int SubItemIndex) const;
    void ClsSubItems(int Index);
    void SetBackGround(int Index, const QPixmap &NewBack = QPixmap());
    void SetBigIcon(int Index, const QPixmap &NewIcon = QPixmap());
    void SetDetailsPicture(int Index, const QPixmap &NewPic = QPixmap());
    void SetDetailsTitle(int Index, const QString &NewTitle);
    void SetDetails(int Index, const QString &NewDetails);
    // Force a group's state; raises no event.
    void Collapse(int Item);
    void Expand(int Item);

    // Inspection of the current state (layout of the last paint, surface).
    // A hidden bar puts its paints off until it is shown; what a paint
    // writes is brought up to date before it is read here.
    int GroupCount() const { return m_groupCount; }
    const QVector<ExplorerGroup> &Groups() const;
    QScrollBar *Scoller() const;
    // Height of the content found by the last paint, twips (independent of
    // the scroll position).
    qint64 ContentHeight() const;
    const QImage &Surface() const;
    // The pointing-hand pointer shown over headers and rows.
    static QCursor HandCursor();
    // Breaks text into lines (CR LF) no wider than maxWidth twips in font.
    static QString WrapText(const QString &text, qint64 maxWidth, const QFont &font);

signals:
    // Left button released over a header band, after Collapsed/Expanded.
    void HeaderClick(int Index);
    // Left button released over a row of an expanded normal or special group.
    void SubItemClick(int Index, int SubItemIndex);
    // A header click has just collapsed (Collapsed) or expanded (Expanded)
    // group Index.
    void Collapsed(int Index);
    void Expanded(int Index);
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt;
    // X and Y in twips.
    void MouseMove(int Button, int Shift, int X, int Y);
    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Input and scrolling.
    void HitTestGroups(int button, int shift, double x, double y);
    void UserControl_MouseUp(int button, int shift, double x, double y);
    void placeScroller();
    bool scrollerShown() const;
    void redrawOnce();
    void finirDessinEnAttente() const;
    qint64 paintAll();
    void setItemPointer(bool overItem);

    // What one picture of the bar is drawn from: a copy of the control's
    // state, so that the picture can be drawn away from the control.
    struct Etat {
        QVector<ExplorerGroup> groups; // the paint writes the hit rectangles here
        QSize size;                    // pixels, at least 1 x 1
        bool scroller = false;
        int scrollerWidth = 0;
        int scrollValue = 0;
        QFont police;       // the control's font
        QFont texte[2][2];  // the texts' fonts: [bold][underline]
    };
    // A picture drawn ahead, with what its paint wrote.
    struct DessinFait {
        QImage surface;
        QVector<ExplorerGroup> groups;
        qint64 contentHeight = 0;
    };
    // Painting (all on the drawing surface, twips unless said otherwise).
    class Peintre;
    Etat etat() const;
    static qint64 peindre(Etat &e, QImage &surface);
    bool prendreDessinEnAvance();

    bool validGroup(int index) const { return index >= 0 && index <= m_groupCount; }
    bool hasRows(int index) const;
    int addGroup(int kind, const QString &title, bool expanded, const QPixmap &bigIcon,
                 const QPixmap &backGround);

    QVector<ExplorerGroup> m_groups{ExplorerGroup()}; // slot 0 reserved
    int m_groupCount = 0;
    bool m_trackLeave = false;
    bool m_mouseInside = false;
    Subclasser m_subclass;

    QScrollBar *m_scroller = nullptr;
    QImage m_surface;
    qint64 m_contentHeight = HeaderGap;
    bool m_redrawing = false;
    bool m_redrawAgain = false;
    int m_lots = 0;
    bool m_redrawPending = false;
    bool m_customPointer = false;
    // The picture drawn ahead (dessinerEnAvance) and what it was drawn from.
    std::future<DessinFait> m_avance;
    Etat m_etatAvance;
};

} // namespace widgets
