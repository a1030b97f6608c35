#pragma once
// vaVavode: the themed command button of every window. A push or toggle
// button painted in one of eleven styles (0..10) with an optional icon,
// optional custom colours, hot tracking and a tooltip window of its own.
//
// Life of a button
// - The constructor initialises a new instance (Style 0, caption = the given
//   name, system colours) and loads it as a running form does: ButtonState 1,
//   the hook that drives hot tracking attached (unless AmbientUserMode is
//   false). ReadProperties / WriteProperties keep the design properties in a
//   platform::PropertyBag under their stored keys.
// - Every set operation stores the value, announces its change name through
//   PropertyChanged and repaints; layout properties also rerun the resize
//   routine (rectangles, caption flags, window region).
// - Refresh paints the whole face into the control's surface (a QImage, its
//   "device context"), then the caption and the icon; the widget shows that
//   surface, masked by the window region of its Style.
//
// Painters: Styles 0 to 4 and 6 are drawn in vaVavode.cpp. The other styles
// are member painters in their own files (vaVavodeStyle5.cpp,
// vaVavodeStyle7.cpp, vaVavodeStyle89.cpp, vaVavodeStyle10.cpp with the
// constant images of vaVavodeGlossyImage.h); they draw with the surface
// helpers below and the toolkit of ButtonDrawing.h.

#include "ButtonDrawing.h"
#include "Subclasser.h"
#include "vaVavodeAbout.h"
#include "vaVavodeToolTip.h"

#include "platform/PropertyBag.h"
#include "platform/WorkQueue.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class vaVavode : public QWidget, public widgets::SubclassCallback {
    Q_OBJECT
public:
    // Look states (ButtonState).
    enum State : int { StateNormal = 1, StateHot = 2, StatePressed = 3, StateDisabled = 4 };

    // name: the control's name as the host knows it; a new instance takes it
    // as its caption.
    explicit vaVavode(QWidget *parent = nullptr, const QString &name = QString());
    ~vaVavode() override;

    // --- Public members, in interface order ---------------------------------

    // Reaction to the messages of the control's window (see Subclasser.h):
    // WM_MOUSEMOVE while the pointer is not inside: mark inside, ask for the
    // next leave, hot state, Refresh, MouseEnter, new tooltip window.
    // WM_MOUSELEAVE: mark outside, normal state, Refresh, MouseLeave.
    // WM_THEMECHANGED and WM_SYSCOLORCHANGE: Refresh.
    void zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *&lng_hWnd, int &uMsg,
                        qintptr &wParam, qintptr &lParam) override;
    // Shows the about panel as a floating window of its own.
    void About();
    // The control's own window.
    QWidget *hwnd() { return this; }
    // Repaints the control now.
    void Refresh();
    // The face the next paint shows is rendered now and its caption drawn
    // on queue, after what was asked of it before, while the window gets
    // ready to show: the paint takes that picture when it renders the same
    // face and lays the same caption, and draws its own otherwise. A face
    // with an icon, or without a caption, is left to the paint.
    void dessinerEnAvance(platform::WorkQueue &queue);
    // "3.0".
    static QString version();
    // Hands sLink to the desktop's default program through the document
    // opener; answers its code: above 32 when it was opened, 32 or less when
    // not (an empty text opens nothing). Part of the launcher's interface of
    // the control; the main program does not call it.
    int OpenLink(const QString &sLink);

    // Properties (set, then get). Colours are 0x00BBGGRR numbers.
    using QWidget::setStyle; // QWidget's own QStyle setter stays reachable
    void setStyle(int NewStyle);
    int Style() const { return m_Style; }
    void setCaption(const QString &NewCaption);
    QString Caption() const { return m_Caption; }
    void setIcon(const QPixmap &NewIcon);
    QPixmap Icon() const { return m_Icon; }
    void setIconAlign(int NewIconAlign);
    int IconAlign() const { return m_IconAlign; }
    void setIconSize(int NewIconSize);
    short IconSize() const { return short(m_IconSize); }
    void setCaptionAlign(int NewCaptionAlign);
    int CaptionAlign() const { return m_CaptionAlign; }
    void setNonThemeStyle(int NewNonThemeStyle);
    int NonThemeStyle() const { return m_NonThemeStyle; }
    // Stores the value, normal state, repaints, announces "Enabled", then
    // lets the window take input or not. (QWidget::setEnabled on the control
    // is followed the same way.)
    void setEnabled(bool bEnabled);
    // The stored value; repaints the control.
    bool Enabled();
    void setShowFocus(bool bShowFocus);
    bool ShowFocus() const { return m_ShowFocus; }
    void setUseCustomColors(bool bUseCustomColors);
    bool UseCustomColors() const { return m_UseCustomColors; }
    void setBackColor(quint32 lBackColor);
    quint32 BackColor() const { return m_BackColor; }
    void setHighlightColor(quint32 lHighlightColor);
    quint32 HighlightColor() const { return m_HighlightColor; }
    void setFontColor(quint32 lFontColor);
    quint32 FontColor() const { return m_FontColor; }
    void setFontHighlightColor(quint32 lFontHighlightColor);
    quint32 FontHighlightColor() const { return m_FontHighlightColor; }
    // The control's own tooltip text (QWidget::toolTip() is the host's,
    // which the control takes over when it is shown).
    void setToolTipText(const QString &sToolTipText);
    QString ToolTip() const { return m_ToolTip; }
    void setToolTipTitle(const QString &sTooltipTitle);
    QString ToolTipTitle() const { return m_ToolTipTitle; }
    // 0 none, 1 information, 2 warning, 3 error.
    void setToolTipIcon(int lTooltipIcon);
    int ToolTipIcon() const { return m_ToolTipIcon; }
    // 1 balloon, anything else plain.
    void setToolTipType(int lToolTipType);
    int ToolTipType() const { return m_ToolTipType; }
    // 0 leaves the tooltip's own colour.
    void setToolTipBackColor(quint32 lToolTipBackColor);
    quint32 ToolTipBackColor() const { return m_ToolTipBackColor; }
    void setToolTipForeColor(quint32 lToolTipForeColor);
    quint32 ToolTipForeColor() const { return m_ToolTipForeColor; }
    void setFont(const QFont &newfont);
    QFont Font() const { return font(); }
    // 0 push button, 1 toggle button.
    void setButtonType(int newType);
    int ButtonType() const { return m_ButtonType; }
    void setValue(bool NewValue);
    bool Value() const { return m_Value; }

    // --- Persistence -------------------------------------------------------

    // A new instance as a designer places it.
    void InitProperties();
    // Loads saved properties (missing keys give their read defaults) and, in
    // user mode, attaches the hot-tracking hook.
    void ReadProperties(const platform::PropertyBag &bag);
    // Saves the properties; values equal to their defaults are not stored.
    void WriteProperties(platform::PropertyBag &bag) const;

    // Run mode of the host (true: running; false: being designed, every
    // style but 5 paints hot and no hook is attached).
    void setAmbientUserMode(bool userMode) { m_UserMode = userMode; }
    bool AmbientUserMode() const { return m_UserMode; }

    // --- State, for hosts and tests ------------------------------------------

    int ButtonState() const { return m_ButtonState; }
    bool HasFocus() const { return m_HasFocus; }
    bool MouseInside() const { return m_MouseInside; }
    bool TrackLeave() const { return m_TrackLeave; }
    widgets::WinRect ClientRect() const { return m_ClientRect; }
    widgets::WinRect CaptionRect() const { return m_CaptionRect; }
    int CaptionFormat() const { return m_CaptionFormat; }
    int IconMargin() const { return m_IconMargin; }
    int LastButton() const { return m_LastButton; }
    // The window region last applied (also the widget's mask).
    QRegion RegionHandle() const { return m_RegionHandle; }
    // What the control shows: the painted surface, caption and icon laid.
    const QImage &surface() const
    {
        const_cast<vaVavode *>(this)->peindreSurfaceEnAttente();
        poserLegende();
        return m_Surface;
    }
    // The surface's back colour (clears the surface when set).
    quint32 SurfaceBackColor() const { return m_SurfaceBackColor; }
    // The current tooltip window (nullptr before the first pointer entry).
    vaVavodeToolTip *TipWindow() const { return m_TipWindow; }
    // The about panel.
    vaVavodeAbout *AboutPanel() const { return m_About; }
    const widgets::Subclasser &SubclassTable() const { return m_Subclass; }

    // Builds the window region of the current Style and applies it as mask.
    void ApplyButtonRegion();

    // Paints only the face of the current Style, as Refresh paints it for
    // the given state (with the current focus flag, ShowFocus and colours),
    // onto image instead of the control's surface: W and H are the image's
    // size, and what the painter leaves alone keeps the image's pixels.
    // Nothing of the control changes (state, surface, back colour, margin).
    // An image of another depth is first converted to Format_RGB32. Used to
    // draw button faces into pictures of any size.
    void PaintFace(QImage &image, int state);

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();
    void KeyPress(short &KeyAscii);
    void KeyDown(short &KeyCode);
    // Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    // A property was changed (its change name), marking the host's design
    // data as changed.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // --- Surface helpers for the painters ----------------------------------

    // The device context: the control's surface, W x H pixels.
    QImage &hdc() { return m_Surface; }
    // W and H: the width and height in pixels of the surface being painted
    // (the control's client size, except inside PaintFace).
    int ScaleWidth() const { return m_Surface.width(); }
    int ScaleHeight() const { return m_Surface.height(); }
    // Sets the surface's back colour and clears the surface to it.
    void setSurfaceBackColor(quint32 colour);
    void SetPixel(int x, int y, quint32 colour) { widgets::SetPixel(m_Surface, x, y, colour); }
    void DrawLineColor(int x1, int y1, int x2, int y2, quint32 colour)
    {
        widgets::DrawLineDC(m_Surface, x1, y1, x2, y2, colour);
    }
    void DrawGradientFill(quint32 colour1, quint32 colour2, int x1, int y1, int x2, int n)
    {
        widgets::DrawGradientFill(m_Surface, colour1, colour2, x1, y1, x2, n);
    }
    void DrawGradientFill3(quint32 colour1, quint32 colour2, int x1, int y1, int x2, int y2)
    {
        widgets::DrawGradientFill3(m_Surface, colour1, colour2, x1, y1, x2, y2);
    }
    void DrawRoundCorners(int x, int y, int w, int h, quint32 a, quint32 b, quint32 c)
    {
        widgets::DrawRoundCorners(m_Surface, x, y, w, h, a, b, c);
    }
    // What a render lays over its face, as the render found it: the caption
    // (text, rectangle, flags, font, colour) and the icon (picture, size,
    // margin, alignment), with the state and style they are drawn for.
    struct Legende {
        QString caption;
        widgets::WinRect captionRect;
        int captionFormat = 0;
        QFont font;
        quint32 fontColour = 0;
        QPixmap icon;
        int iconSize = 0;
        int iconMargin = 0;
        int iconAlign = 0;
        int state = 0;
        int style = 0;
    };
    // The caption and icon of the current state, to be laid at the next look.
    Legende legendeCourante() const;
    // Lays the last render's caption and icon, if not laid yet.
    void poserLegende() const;
    void DrawCaptionText(const Legende &legende) const;
    void drawIcon(const Legende &legende) const;
    // No visual theme is available: reports "not drawn".
    bool DrawThemeButton(const QString &themeClass, int part, int state);
    QRegion MakePolygonRegion() const { return widgets::MakePolygonRegion(width(), height()); }
    QRegion MakePolygonRegion2() const { return widgets::MakePolygonRegion2(width(), height()); }
    QRegion MakeRoundRegion() const { return widgets::MakeRoundRegion(width(), height()); }

    // --- Painters --------------------------------------------------------------
    // Styles 0 to 4 and 6 (vaVavode.cpp).
    void PaintClassicStyle(int state);
    // Style 5 (vaVavodeStyle5.cpp).
    void PaintStyleSystem(int state);
    void PaintStyleCustom(int state);
    // Style 7 (vaVavodeStyle7.cpp).
    void PaintStyle7(int state);
    // Styles 8 and 9 (vaVavodeStyle89.cpp).
    void PaintStyle8(int state);
    void PaintStyle9(int state);
    // Style 10 (vaVavodeStyle10.cpp): PaintStyleGlossy chooses one of the
    // three images.
    void PaintStyleGlossy();
    void PaintGlossyNormal();
    void PaintGlossyHot();
    void PaintGlossyDown();
    // IconMargin 4, then the face of the current Style in ButtonState.
    void paintFace();

    // --- Internals -------------------------------------------------------------
    // A render: the surface cleared, the state settled, the face painted and
    // the caption and icon kept to be laid. Without pixels, only what the
    // render changes in the control (back colour, state, style, flags, kept
    // caption) is done, on a one-pixel surface: every face paints over the
    // whole surface, so the pixels of a render are lost at the next one, and
    // only those of the last render before the surface is shown or read
    // count. Refresh renders without pixels; the paint renders with them,
    // and reading the surface paints the last render still owed.
    void renderSurface(bool pixels = true);
    void peindreSurfaceEnAttente();
    // The picture drawn ahead, taken by the render just made when it painted
    // the face the picture was drawn on and owes the caption it bears.
    void prendreDessinEnAvance();
    // Same text, rectangle, flags, font and colour, and no icon.
    static bool memeLegende(const Legende &a, const Legende &b);
    // The render itself, on the surface as it is.
    void rendre();
    void ResizeRoutine();
    static int captionFlagsFor(int captionAlign, int previous);
    void announce(const QString &name) { emit PropertyChanged(name); }
    void layoutChanged(const QString &name);
    void repaintChanged(const QString &name);
    void StartHotTracking();
    void RequestMouseLeave(QWidget *window);
    void CreateToolTipWindow();
    void pressHandling();
    void releaseHandling(short button, short shift, float x, float y);
    void clickHandling();

    // Members, in the control's order.
    bool m_HasFocus = false;
    int m_ButtonState = StateNormal;
    int m_Style = 0;
    int m_NonThemeStyle = 0;
    widgets::WinRect m_ClientRect;
    widgets::WinRect m_CaptionRect;
    QRegion m_RegionHandle;
    QString m_Caption;
    int m_CaptionAlign = 0;
    int m_IconAlign = 0;
    QPixmap m_Icon;
    int m_IconSize = 16;
    bool m_Enabled = true;
    bool m_ShowFocus = false;
    bool m_UseCustomColors = false;
    quint32 m_BackColor = 0;
    quint32 m_HighlightColor = 0;
    quint32 m_FontColor = 0;
    quint32 m_FontHighlightColor = 0;
    QString m_ToolTip;
    QString m_ToolTipTitle;
    int m_ToolTipIcon = 0;
    int m_ToolTipType = 0;
    quint32 m_ToolTipBackColor = 0;
    quint32 m_ToolTipForeColor = 0;
    QPointer<vaVavodeToolTip> m_TipWindow;
    int m_ButtonType = 0;
    bool m_Value = false;
    widgets::Subclasser m_Subclass;
    bool m_TrackLeave = false;
    bool m_TrackLeaveUser32 = false;
    bool m_MouseInside = false;
    int m_CaptionFormat = 17;
    int m_LastButton = 0;

    QPointer<vaVavodeAbout> m_About;
    int m_IconMargin = 4;
    bool m_UserMode = true;
    // Laid when the surface is next painted or read (see renderSurface).
    mutable QImage m_Surface;
    mutable std::optional<Legende> m_Legende;
    // What a render changes in the control, as the last render without
    // pixels found it, while its pixels are still owed.
    struct EtatRendu {
        quint32 surfaceBackColor = 0;
        int buttonState = 0;
        int style = 0;
        int captionFormat = 0;
        int iconMargin = 0;
    };
    EtatRendu etatRendu() const;
    void retablir(const EtatRendu &etat);
    std::optional<EtatRendu> m_renduDu;
    // The picture drawn ahead (dessinerEnAvance), and the face and caption
    // it was drawn from.
    std::future<QImage> m_avance;
    QImage m_faceAvance;
    std::optional<Legende> m_legendeAvance;
    quint32 m_SurfaceBackColor = 0xFFFFFF;
    bool m_secondClickPending = false;
    bool m_syncingEnabled = false;
};
