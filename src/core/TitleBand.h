#pragma once
// The title band of a borderless window: a picture stretched over the band
// and the window's caption over it, in light bold text. A press with any
// mouse button on the band moves the window (DeplacerFenetre).

#include <QPixmap>
#include <QString>
#include <QWidget>

// The product name that the title bands and window captions show.
inline const QString kProduit = QStringLiteral("Ambrelo");

class QLabel;
class TitleBandDrag;

class TitleBand : public QWidget {
    Q_OBJECT
public:
    explicit TitleBand(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString Caption() const { return m_caption; }

    void setPicture(const QPixmap &picture);
    QPixmap Picture() const { return m_picture; }

    TitleBandDrag *drag() const { return m_drag; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QPixmap m_picture;
    TitleBandDrag *m_drag = nullptr;
};

// A dialog's title band and icon as the main window shows them: the window
// gets the program icon, the band the main window's band picture (a drawn one
// before the main window exists), and logo, placed at logoPos, the icon at
// 24 pixels.
void ReprendreBandeauPrincipal(QWidget *window, TitleBand *band, QLabel *logo, QPoint logoPos);
