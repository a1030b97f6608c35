#pragma once
// The panel form of the picture-open dialog: a form that is loaded for each
// dialog and never shown. It holds the controls the dialog borrows: the
// preview box picPreview, the scratch picture picTemp and the check box
// "Stretch" chkPreview. While the dialog runs, the preview box and the check
// box live inside the dialog; they come back here before it closes.

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QWidget>

// Paints a preview: clears canvas to its background colour, then draws picture
// from (0, 0), either stretched to the whole canvas (proportions not kept) or
// at its natural size, cut off at the right and bottom. A null picture leaves
// the canvas cleared.
void paintPreview(QImage &canvas, const QImage &picture, bool stretch);

// Background colour of the preview box.
QColor previewBackground();

// A picture box that keeps what is painted on it until it is cleared: its
// canvas has the size of the box's inside.
class PreviewBox : public QFrame {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget *parent = nullptr);

    QImage &canvas() { return m_canvas; }
    const QImage &canvas() const { return m_canvas; }
    // Clears the canvas to the background colour.
    void Cls();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_canvas;
};

class frmControls : public QWidget {
    Q_OBJECT
public:
    // The loaded form, loading it when it is not loaded yet.
    static frmControls &charger();
    // The loaded form, or nullptr.
    static frmControls *instance();
    // Unloads the form (its controls go with it).
    static void decharger();

    PreviewBox *picPreview() const { return m_picPreview; }
    QCheckBox *chkPreview() const { return m_chkPreview; }
    // The scratch picture: the picture loaded last, at its natural size.
    const QImage &picTemp() const { return m_picTemp; }

    // What a preview of one path managed to do.
    struct Apercu {
        bool charge = false;  // the file loaded as a picture into picTemp
        bool taille = false;  // its size was read and became the tooltip
    };
    // Loads path into picTemp (a file that does not load leaves picTemp as it
    // was), clears the preview box and paints picTemp into it as "Stretch"
    // says, then sets the preview's tooltip to the file's size in bytes
    // (kept as it was when the size cannot be read: a folder, a missing file).
    Apercu afficherApercu(const QString &path);

    // Click on "Stretch": the preview of FichierApercu again with the new
    // state; the tooltip becomes empty when any step failed.
    void chkPreview_Click();

private:
    frmControls();

    QPointer<PreviewBox> m_picPreview;
    QPointer<QCheckBox> m_chkPreview;
    QImage m_picTemp;
};
