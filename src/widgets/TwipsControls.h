#pragma once
// The small controls the editor pages are built from. Each keeps its place and
// size in twips, exactly as the page's layout computes them, and converts to
// pixels only when it places itself in its container (15 twips per pixel).
//
//  - TwipsControl: the common base (Left/Top/Width/Height in twips, its own
//    visibility flag, caption, text colour, back colour).
//  - SSPanel: a 3D panel: a container with a back colour, a caption and a
//    background picture, optionally transparent.
//  - SSRibbon: a clickable cell or photo frame with a Boolean Value that a
//    click sets.
//  - ImageControl: shows a picture, stretched to its own size; clicks pass
//    through to what lies under it.
//  - LabelControl: static text.
//  - PictureBox: a hidden picture holder whose size follows the picture it
//    holds (its natural size in twips).

#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class TwipsControl : public QWidget {
    Q_OBJECT
public:
    explicit TwipsControl(QWidget *parent = nullptr);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setBounds(double left, double top, double width, double height);
    void setBounds(const platform::TwipsRect &bounds);
    // A rectangle from the layout functions, which keep fractions of a twip.
    void setBounds(const QRectF &bounds);

    // The control's own visibility flag (not its ancestors').
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);

    // Caption alignment inside the control.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

    // Index of the control inside its control array (-1 when alone).
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Copies geometry, caption, colours, font, cursor and alignment of other.
    void copyLookFrom(const TwipsControl &other);

protected:
    void changeEvent(QEvent *event) override;
    // Places the widget in pixels from the twips values.
    void placeInPixels();
    // The caption in the control's text colour, or in colour when given.
    void drawCaption(class QPainter &painter, const QRect &area, const QColor &colour = QColor()) const;
    // Called when the back colour changes.
    virtual void backColorChanged() {}

private:
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    QString m_caption;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_index = -1;
};

class SSPanel : public TwipsControl {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Inset };
    enum class PictureMode { Once, Tiled, Stretched };

    explicit SSPanel(QWidget *parent = nullptr);

    // Background picture (empty: none).
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setPictureMode(PictureMode mode);

    // Transparent panels paint neither back colour nor bevel.
    void setTransparent(bool transparent);
    bool transparent() const { return m_transparent; }
    void setBevel(Bevel bevel);
    // Draws the bevel over the panel's children too, so that a child laid
    // against the edge never hides the panel's outline.
    void setBevelOverChildren(bool over);

Q_SIGNALS:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void backColorChanged() override;

private:
    friend class BevelOverlay;
    void drawBevel(QPainter &painter) const;

    QImage m_picture;
    PictureMode m_mode = PictureMode::Once;
    bool m_transparent = false;
    Bevel m_bevel = Bevel::None;
    QWidget *m_overlay = nullptr;
};

class SSRibbon : public TwipsControl {
    Q_OBJECT
public:
    enum class Look { TextCell, PhotoFrame };

    explicit SSRibbon(QWidget *parent = nullptr, Look look = Look::TextCell);

    bool Value() const { return m_value; }
    void setValue(bool value);
    Look look() const { return m_look; }

Q_SIGNALS:
    // Raised after a click has set Value to True; carries the array index.
    void Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;
    void enterEvent(class QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Look m_look;
    bool m_value = false;
    bool m_hot = false;
};

class ImageControl : public TwipsControl {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};

class LabelControl : public TwipsControl {
    Q_OBJECT
public:
    explicit LabelControl(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PictureBox : public TwipsControl {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    QImage Picture() const { return m_picture; }
    // Holds picture; a picture that is not empty gives the box its natural
    // size (15 twips per pixel). An empty picture keeps the size.
    void setPicture(const QImage &picture);
    // Empties the picture, then loads the file at path: an empty path loads
    // nothing; a file that is missing or not a picture leaves the box empty
    // and returns false.
    bool LoadPicture(const QString &path);

    // Screen pictures: with a bound set (device pixels), LoadPicture reads
    // the file at most at that size through the shared display cache
    // (DisplayPictureCache.h), while Width and Height still give the
    // picture's natural size, so that a fitting computes the same rectangles
    // as with the full picture. An empty bound (the default) reads files
    // whole.
    void setBorneAffichage(const QSize &pixels) { m_borne = pixels; }
    QSize borneAffichage() const { return m_borne; }

private:
    QImage m_picture;
    QSize m_borne;
};

// Places any widget in its container from a rectangle in twips, rounding the
// edges as the twips controls do, so that it lines up with them.
void placer(QWidget *widget, const platform::TwipsRect &bounds);

// Places a widget (pixels, in its parent) and delivers its resize event at
// once, even while it is hidden (Qt would otherwise wait for the first show),
// so that a page lays itself out at the size it is given from the start.
void placerEtDisposer(QWidget *widget, const QRect &geometry);
