/*
 * Keeps one lazily created instance of the hidden panel form in a function-local static: charger
 * fills it, instance reads it, and decharger deletes and clears it. PreviewBox keeps an RGB canvas
 * the size of its inside and paints it on each repaint; drawing goes to the canvas, and update
 * then shows it. afficherApercu loads a file into the scratch picture, redraws the canvas from it
 * through paintPreview, and sets the size tooltip. chkPreview_Click runs it again for
 * FichierApercu under a wait cursor.
 */
#include "frmControls.h"

#include "modCMDialog.h"
#include "core/Journal.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>

namespace {

frmControls *&loadedForm()
{
    static frmControls *form = nullptr;
    return form;
}

// Shows the hourglass for as long as it lives.
class WaitCursor {
public:
    // The cursor is restored when the object leaves scope, even on an early return.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

QColor previewBackground()
{
    return QColor(255, 255, 255);
}

void paintPreview(QImage &canvas, const QImage &picture, bool stretch)
{
    if (canvas.isNull())
        return;
    canvas.fill(previewBackground());
    if (picture.isNull())
        return;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (stretch)
        painter.drawImage(QRect(QPoint(0, 0), canvas.size()), picture, picture.rect());
    else
        painter.drawImage(QPoint(0, 0), picture);
}

// --- PreviewBox ---------------------------------------------------------------

PreviewBox::PreviewBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setObjectName(QStringLiteral("picPreview"));
    resize(120, 100);
    // Growing to 1 x 1 keeps the canvas from being a null image when the frame leaves no inside.
    m_canvas = QImage(contentsRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(previewBackground());
}

void PreviewBox::Cls()
{
    m_canvas.fill(previewBackground());
    update();
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_canvas);
}

void PreviewBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    // Only a real size change replaces the canvas; the same size keeps the drawing as it is.
    if (inner != m_canvas.size()) {
        // A new canvas starts cleared, with what fits of the old drawing.
        QImage resized(inner, QImage::Format_RGB32);
        resized.fill(previewBackground());
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), m_canvas);
        painter.end();
        m_canvas = resized;
    }
}

// --- frmControls --------------------------------------------------------------

frmControls::frmControls()
{
    setObjectName(QStringLiteral("frmControls"));
    setWindowTitle(QStringLiteral("frmControls"));
    m_picPreview = new PreviewBox(this);
    m_chkPreview = new QCheckBox(QStringLiteral("Stretch"), this);
    m_chkPreview->setObjectName(QStringLiteral("chkPreview"));
    // Starts checked: the whole picture shows, whatever its size.
    m_chkPreview->setChecked(true);
    m_chkPreview->adjustSize();
    m_chkPreview->move(0, m_picPreview->height() + 15);
    // clicked fires only on user clicks, so the setChecked(true) above triggers no preview.
    connect(m_chkPreview, &QCheckBox::clicked, this, [this] { chkPreview_Click(); });
}

frmControls &frmControls::charger()
{
    if (!loadedForm())
        loadedForm() = new frmControls;
    return *loadedForm();
}

frmControls *frmControls::instance()
{
    return loadedForm();
}

void frmControls::decharger()
{
    // The form's child controls are deleted with it, and the QPointers held to them become null.
    delete loadedForm();
    loadedForm() = nullptr;
}

frmControls::Apercu frmControls::afficherApercu(const QString &path)
{
    Apercu result;

    // The scratch picture: a file that does not load leaves the last one.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // The format is read from the file's content rather than its extension.
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            m_picTemp = picture;
            result.charge = true;
        } else {
            qCWarning(lcCore) << "preview of" << path << "cannot be read:" << reader.errorString();
        }
    }

    // The QPointer is null once the box has been destroyed, so the painting is skipped then.
    if (m_picPreview) {
        m_picPreview->Cls();
        // If no picture has ever loaded, picTemp is null and the canvas is only cleared.
        paintPreview(m_picPreview->canvas(), m_picTemp, m_chkPreview && m_chkPreview->isChecked());
        m_picPreview->update();
    }

    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile() && m_picPreview) {
        // The tooltip holds the size in bytes, for example "20480".
        m_picPreview->setToolTip(QString::number(info.size()));
        result.taille = true;
    }
    return result;
}

void frmControls::chkPreview_Click()
{
    WaitCursor wait;
    const Apercu done = afficherApercu(FichierApercu);
    // A file that exists but is not a picture has taille true and charge false, so its tooltip is
    // cleared.
    if ((!done.charge || !done.taille) && m_picPreview)
        m_picPreview->setToolTip(QString());
}
