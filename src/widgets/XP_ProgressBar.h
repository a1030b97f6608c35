#pragma once
// XP_ProgressBar: a progress bar that paints itself completely, in one of ten
// looks chosen by Scrolling, into a back buffer of its own.
//
// Value model: setting Value to v stores the percentage round(v × 100 / max + Min);
// reading Value gives round((percentage − Min) × max / 100). The sums are done
// in 64 bits and the results clamped to the 32-bit range. With max 0 or below,
// setting Value is ignored. A repaint caps a stored percentage above 100 at 100.
//
// Hosts reach the members by name ("Value", "max"), so they are Qt properties.
// A changed design property is announced through PropertyChanged(name).

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace platform {
class PropertyBag;
}

class XP_ProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ Color WRITE setColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QImage Image READ Image WRITE setImage)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int Scrolling READ Scrolling WRITE setScrolling)
    Q_PROPERTY(bool ShowText READ ShowText WRITE setShowText)
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    // The ten looks of Scrolling; any other value paints as Smooth.
    enum Look {
        Blocks = 0,
        Smooth = 1,
        Searching = 2,
        Flat = 3,
        Etched = 4,
        Gradient = 5,
        Dark = 6,
        Hatched = 7,
        Picture = 8,
        Glass = 9,
    };

    explicit XP_ProgressBar(QWidget *parent = nullptr);
    ~XP_ProgressBar() override;

    // Repaints the whole bar now into the drawing surface and shows it.
    void DrawProgressBar();
    // A one-pixel line in colour from (x1, y1) up to, but not including, (x2, y2).
    void DrawLine(int x1, int y1, int x2, int y2, QPainter &dc, quint32 colour);
    // A colour ramp of n + 1 lines, n = x2 when horizontal is set, else y2:
    // horizontal draws columns x1 + i from y1 towards y2, otherwise rows y1 + i
    // from x1 towards x2. Both colours are written back resolved.
    void DrawGradient(quint32 &colour1, quint32 &colour2, int x1, int y1, int x2, int y2,
                      QPainter &dc, bool &horizontal);
    // Copies a block of the back buffer into dc; a width or height of 0 or
    // less stands for the buffer's own.
    void pDraw(QPainter &dc, int sourceX, int sourceY, int width, int height, int destX, int destY);

    void setBrushStyle(int style);

    quint32 Color() const { return m_colour; }
    void setColor(quint32 colour);

    QFont Font() const { return m_font; }
    void setFont(const QFont &font);

    QWidget *hwnd() const;
    void setHwnd(QWidget *window);

    // The drawing surface: the back buffer, or the control itself without one.
    QPaintDevice *hdc();
    // Re-measures the control (the back buffer grows when needed); the value
    // given is not used.
    void setHdc(QPaintDevice *ignored);

    QImage Image() const { return m_picture; }
    void setImage(const QImage &picture);

    int Min() const { return m_minimum; }
    void setMin(int minimum);

    int max() const { return m_maximum; }
    void setMax(int maximum);

    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    int Scrolling() const { return m_style; }
    void setScrolling(int style);

    bool ShowText() const { return m_showText; }
    void setShowText(bool show);

    int Value() const;
    void setValue(int value);

    // The stored fill, normally 0 to 100.
    int percentage() const { return m_percentage; }
    // Size of the back buffer in pixels; empty without one.
    QSize bufferSize() const { return {m_bufferWidth, m_bufferHeight}; }

    // Design data of the host form.
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

signals:
    // A design property changed (its stored name), so the host saves it.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A drawing surface keeps these between repaints, as a device context does.
    struct SurfaceState {
        bool transparentBackground = false;
        quint32 backgroundColour = 0xFFFFFF;
        quint32 textColour = 0;
    };
    // Rectangles with the right and bottom edges excluded.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    QImage *EnsureBackBuffer(int width, int height);
    bool CreateBackBuffer(int width, int height);
    void ReleaseBackBuffer();

    void paintInto(QPainter &dc, SurfaceState &state);
    void gradient(quint32 colour1, quint32 colour2, int x1, int y1, int x2, int y2, QPainter &dc,
                  bool horizontal);
    void PaintFlat(QPainter &dc);
    void PaintEtched(QPainter &dc);
    void PaintGradient(QPainter &dc);
    void PaintDark(QPainter &dc);
    void PaintHatched(QPainter &dc, SurfaceState &state);
    void PaintPicture(QPainter &dc);
    void PaintGlass(QPainter &dc);
    void LayoutBlocks();
    void PaintBlockBody(QPainter &dc);
    void PaintBlockGaps(QPainter &dc);
    void PaintRoundFrame(QPainter &dc);
    void DrawBarText(QPainter &dc, SurfaceState &state);
    void PlaceBarText(QPainter &dc, const QString &text);
    void DrawBarTextOverFill(QPainter &dc, SurfaceState &state, const QString &text);

    quint32 m_colour = 0;
    QPointer<QWidget> m_window;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_percentage = 0;
    bool m_showText = false;
    int m_style = 0;
    int m_orientation = 0;
    int m_hatchStyle = 0;
    QImage m_picture;
    bool m_buffered = false;
    bool m_drawingOnBuffer = false;
    QImage m_backBuffer;
    SurfaceState m_bufferState;
    SurfaceState m_ownState;
    QFont m_font;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    double m_fillFraction = 0.0;
    Box m_client, m_fill, m_gap, m_text;
    int m_blockWidth = 0;
    int m_gapWidth = 0;

    // The control's own surface while a paint event runs.
    QPainter *m_ownDc = nullptr;
};
