/*
 * Implements the twips-placed page controls. Each control keeps its rectangle in twips, and every
 * setter of Left, Top, Width, Height or the bounds stores the new values and then re-places the
 * widget in pixels through placeInPixels, so the twips values are the source and the pixel
 * geometry follows from them. Caption, colours and alignment live in the base, and each subclass's
 * paintEvent draws the caption through drawCaption. SSPanel can hand its bevel to a BevelOverlay
 * child, which its event handler keeps sized and on top. PictureBox sizes itself from the picture
 * it holds.
 */
#include "widgets/TwipsControls.h"

#include "widgets/DessinEnBandes.h"
#include "widgets/DisplayPictureCache.h"
#include "widgets/ElideText.h"

#include "platform/PictureReader.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QResizeEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// ---------------------------------------------------------------- TwipsControl

TwipsControl::TwipsControl(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the widget before paintEvent, so whatever a control leaves unpainted shows
    // its container behind it.
    setAttribute(Qt::WA_NoSystemBackground);
}

namespace {

void placerEnTwips(QWidget *widget, double left, double top, double width, double height)
{
    // All twips placement goes through edgesToPixels with these four values, so the twips controls
    // and plain widgets placed with placer get their pixel edges by the same rule.
    widget->setGeometry(platform::twips::edgesToPixels(left, top, width, height));
}

} // namespace

void placer(QWidget *widget, const platform::TwipsRect &bounds)
{
    placerEnTwips(widget, bounds.left, bounds.top, bounds.width, bounds.height);
}

void placerEtDisposer(QWidget *widget, const QRect &geometry)
{
    // The old size is taken first because setGeometry has already changed size() by the time the
    // QResizeEvent is built.
    const QSize avant = widget->size();
    widget->setGeometry(geometry);
    // On a hidden widget setGeometry only marks the resize as pending. Clearing the flag before
    // sending the event stops Qt from delivering a second resize at the first show.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(widget->size(), avant);
        QCoreApplication::sendEvent(widget, &e);
    }
}

// Works from the stored fields, so each single setter re-places the widget. Setting all four one
// by one places it four times, while setBounds places it once.
void TwipsControl::placeInPixels() { placerEnTwips(this, m_left, m_top, m_width, m_height); }

void TwipsControl::setLeft(double v) { m_left = v; placeInPixels(); }
void TwipsControl::setTop(double v) { m_top = v; placeInPixels(); }
void TwipsControl::setWidth(double v) { m_width = v; placeInPixels(); }
void TwipsControl::setHeight(double v) { m_height = v; placeInPixels(); }

// All four values are stored before the one placement, so the widget never passes through a
// geometry with a new left and an old width.
void TwipsControl::setBounds(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    placeInPixels();
}

void TwipsControl::setBounds(const platform::TwipsRect &bounds)
{
    setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

void TwipsControl::setBounds(const QRectF &bounds)
{
    // Fractions of a twip are passed on unrounded; rounding happens only in the pixel conversion.
    setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

void TwipsControl::setVisible(bool visible)
{
    m_visible = visible;
    QWidget::setVisible(visible);
}

void TwipsControl::setCaption(const QString &caption)
{
    // An unchanged caption returns here without a repaint.
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void TwipsControl::setForeColor(const QColor &colour)
{
    // The colour goes into three palette roles so that style-drawn parts that read WindowText,
    // ButtonText or Text follow it too. setPalette raises a PaletteChange that changeEvent reads
    // back from WindowText, and the assignment after it leaves m_foreColor equal to colour either
    // way.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
    m_foreColor = colour;
    update();
}

void TwipsControl::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    // The hook runs before the repaint so that SSPanel can settle whether it paints opaquely.
    backColorChanged();
    update();
}

void TwipsControl::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TwipsControl::changeEvent(QEvent *event)
{
    // The text colour can also come from a palette set from outside (the
    // font sets apply a palette to any widget).
    if (event->type() == QEvent::PaletteChange)
        m_foreColor = palette().color(QPalette::WindowText);
    QWidget::changeEvent(event);
}

void TwipsControl::copyLookFrom(const TwipsControl &other)
{
    setFont(other.font());
    setForeColor(other.ForeColor());
    // The field is set directly, so the hook is called by hand. setBounds re-places the widget,
    // and setCaption does nothing when the caption is already equal.
    m_backColor = other.m_backColor;
    backColorChanged();
    m_alignment = other.m_alignment;
    setCursor(other.cursor());
    setBounds(other.m_left, other.m_top, other.m_width, other.m_height);
    setCaption(other.m_caption);
}

void TwipsControl::drawCaption(QPainter &painter, const QRect &area, const QColor &colour) const
{
    // An empty caption leaves the painter's font and pen untouched.
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    // An invalid colour, which is the default argument, means the control's own text colour.
    painter.setPen(colour.isValid() ? colour : m_foreColor);
    const QFontMetrics fm(font());
    // A caption wider than its cell ends with an ellipsis instead of being cut
    // in the middle of a letter, by the rule the print cuts its cells by.
    QString text = m_caption;
    // Centred captions are never elided. With AlignLeft, a caption 120 pixels wide in an 80-pixel
    // area is shortened by elideText to 80 pixels.
    if (!(m_alignment & Qt::AlignHCenter) && fm.horizontalAdvance(text) > area.width())
        text = elideText(text, QFontMetricsF(font()), area.width());
    // TextSingleLine draws any line break in the caption as a space, so the caption keeps to one
    // line.
    painter.drawText(area, int(m_alignment) | Qt::TextSingleLine, text);
}

// --------------------------------------------------------------------- SSPanel

// A child over the whole panel that paints only the panel's bevel, kept above
// the other children and out of the mouse's way.
class BevelOverlay : public QWidget {
public:
    // Covers the panel's rect only at creation; SSPanel::event keeps its geometry in step on later
    // resizes.
    explicit BevelOverlay(SSPanel *panel) : QWidget(panel), m_panel(panel)
    {
        // Clicks go through the overlay to the children or the panel beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(panel->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // drawBevel is private to SSPanel; the friend declaration lets the overlay call it.
        m_panel->drawBevel(p);
    }

private:
    SSPanel *m_panel;
};

// Called in the body of SSPanel's constructor, this reaches SSPanel's override, which the base
// constructor cannot do. It sets the opaque flag for the default white back colour.
SSPanel::SSPanel(QWidget *parent) : TwipsControl(parent) { backColorChanged(); }

// A panel filled with an opaque colour hides all that lies under it: Qt then
// leaves it out when painting what is under it.
void SSPanel::backColorChanged()
{
    // A non-transparent panel with alpha 255 is marked opaque. With alpha 128, or when
    // transparent, it is not, so Qt paints what lies under it first.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent && BackColor().alpha() == 255);
}

void SSPanel::setBevelOverChildren(bool over)
{
    // Asking for the state it already has does nothing, so repeated calls never create a second
    // overlay.
    if (over == (m_overlay != nullptr))
        return;
    if (over) {
        m_overlay = new BevelOverlay(this);
        // raise puts the overlay above the existing children. show is needed because a child
        // created after its parent is shown stays hidden until shown.
        m_overlay->raise();
        m_overlay->show();
    } else {
        // The pointer is reset so that event() stops tending the overlay and paintEvent draws the
        // bevel itself again.
        delete m_overlay;
        m_overlay = nullptr;
    }
    update();
}

bool SSPanel::event(QEvent *e)
{
    if (m_overlay) {
        switch (e->type()) {
        case QEvent::Resize: m_overlay->setGeometry(rect()); break;
        // A child added or raised later still lies under the outline.
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ZOrderChange: m_overlay->raise(); break;
        default: break;
        }
    }
    // Every event still reaches the base; the cases above only add the overlay's upkeep.
    return TwipsControl::event(e);
}

void SSPanel::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void SSPanel::setPictureMode(PictureMode mode)
{
    m_mode = mode;
    update();
}

void SSPanel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    backColorChanged();
    update();
}

void SSPanel::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void SSPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // An opaque picture tiled or stretched over the whole panel hides the
    // back colour: it is not filled first.
    const bool pictureCovers = !m_picture.isNull() && !m_picture.hasAlphaChannel() && m_mode != PictureMode::Once;
    // A transparent panel is never filled, whatever its picture.
    if (!m_transparent && !pictureCovers)
        p.fillRect(r, BackColor());
    if (!m_picture.isNull()) {
        switch (m_mode) {
        // Once draws the picture at its natural size from the top-left, and the back colour shows
        // around it.
        case PictureMode::Once: p.drawImage(QPoint(0, 0), m_picture); break;
        case PictureMode::Tiled: widgets::imageEnMosaique(p, r, m_picture); break;
        case PictureMode::Stretched:
            // Smooth transformation is asked for only here, where the picture is scaled.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            widgets::imageEtiree(p, r, m_picture);
            break;
        }
    }
    // With an overlay, the bevel is painted above the children there, so only one of the two draws
    // it.
    if (!m_overlay)
        drawBevel(p);
    // The caption is inset 4 pixels from each side edge.
    drawCaption(p, r.adjusted(4, 0, -4, 0));
}

void SSPanel::drawBevel(QPainter &p) const
{
    const QRect r = rect();
    // Transparent panels get no bevel even through the overlay. A panel one pixel wide or high
    // draws none.
    if (!m_transparent && m_bevel != Bevel::None && r.width() > 1 && r.height() > 1) {
        // Raised draws the translucent white on the top and left and the dark on the bottom and
        // right; Inset swaps the two pens.
        const QColor light(255, 255, 255, 200), dark(0, 0, 0, 90);
        const bool raised = m_bevel == Bevel::Raised;
        p.setPen(raised ? light : dark);
        widgets::traitFin(p, r.topLeft(), r.topRight());
        widgets::traitFin(p, r.topLeft(), r.bottomLeft());
        p.setPen(raised ? dark : light);
        widgets::traitFin(p, r.bottomLeft(), r.bottomRight());
        widgets::traitFin(p, r.topRight(), r.bottomRight());
    }
}

void SSPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the panel after dragging away raises no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    TwipsControl::mouseReleaseEvent(event);
}

// -------------------------------------------------------------------- SSRibbon

SSRibbon::SSRibbon(QWidget *parent, Look look) : TwipsControl(parent), m_look(look)
{
    setAttribute(Qt::WA_Hover);
}

void SSRibbon::setValue(bool value)
{
    // setValue raises no signal; only a mouse release emits Click.
    if (m_value == value)
        return;
    m_value = value;
    update();
}

void SSRibbon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The press is what sets Value, and a click never sets it back to false. The release then
        // emits Click whenever Value is true, with no check of where the pointer is.
        m_value = true;
        update();
    }
    TwipsControl::mousePressEvent(event);
}

void SSRibbon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_value)
        emit Click(Index());
    TwipsControl::mouseReleaseEvent(event);
}

void SSRibbon::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    TwipsControl::enterEvent(event);
}

void SSRibbon::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    TwipsControl::leaveEvent(event);
}

void SSRibbon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Shrunk by one so that lines drawn on r's right and bottom fall on the widget's last pixel
    // column and row.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_look == Look::PhotoFrame) {
        // A light mat with a thin bevel: the photo lies over it, 50 twips
        // inside each edge, so the mat shows as the photo's border. The mat
        // hides what lies under the frame, as a button does.
        p.fillRect(rect(), m_hot ? QColor(255, 255, 255) : QColor(250, 250, 248));
        p.setPen(QColor(0, 0, 0, 40));
        widgets::traitFin(p, r.topLeft(), r.topRight());
        widgets::traitFin(p, r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0, 0, 0, 110));
        widgets::traitFin(p, r.bottomLeft(), r.bottomRight());
        widgets::traitFin(p, r.topRight(), r.bottomRight());
        if (m_value) {
            p.setPen(QColor(10, 36, 106));
            widgets::cadreFin(p, r);
        }
        return;
    }
    if (m_hot || m_value) {
        // A hovered cell gets white at alpha 70 and a chosen cell at alpha 110. A cell that is
        // neither fills nothing and shows its container.
        p.fillRect(rect(), QColor(255, 255, 255, m_value ? 110 : 70));
        p.setPen(QColor(10, 36, 106, 140));
        widgets::cadreFin(p, r);
    }
    // Only a TextCell reaches here; a PhotoFrame returned above without a caption.
    drawCaption(p, rect().adjusted(1, 0, -1, 0));
}

// ---------------------------------------------------------------- ImageControl

ImageControl::ImageControl(QWidget *parent) : TwipsControl(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    // A null picture paints nothing, so the container shows through.
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        widgets::imageEtiree(p, rect(), m_picture);
    } else {
        // Unstretched pictures keep their pixel size from the top-left and are cut at the widget's
        // edges.
        p.drawImage(QPoint(0, 0), m_picture);
    }
}

// ---------------------------------------------------------------- LabelControl

LabelControl::LabelControl(QWidget *parent) : TwipsControl(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawCaption(p, rect());
}

// ------------------------------------------------------------------ PictureBox

PictureBox::PictureBox(QWidget *parent) : TwipsControl(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // For example, a 200×100-pixel picture gives the box 3000×1500 twips at 15 twips per pixel,
    // and Left and Top are kept.
    if (!picture.isNull())
        setBounds(Left(), Top(), double(platform::twips::fromPixels(picture.width())),
                  double(platform::twips::fromPixels(picture.height())));
}

bool PictureBox::LoadPicture(const QString &path)
{
    // The picture is emptied first, so every failing return leaves the box without one.
    m_picture = QImage();
    if (path.isEmpty())
        return true;
    // The default QSize() is invalid, so with no bound set the file is read whole below.
    if (m_borne.isValid() && !m_borne.isEmpty()) {
        const ImageReduite lue = chargerImageReduite(path, m_borne);
        if (lue.isNull())
            return false;
        m_picture = lue.image;
        // The size comes from the natural size, not from the reduced image. A 4000×3000 file read
        // under an 800×600 bound still gives 60000×45000 twips.
        setBounds(Left(), Top(), double(platform::twips::fromPixels(lue.tailleNaturelle.width())),
                  double(platform::twips::fromPixels(lue.tailleNaturelle.height())));
        return true;
    }
    const QImage image = chargerImage(path);
    if (image.isNull())
        return false;
    setPicture(image);
    return true;
}
