/*
 * Paints a borderless window's title band and lets dialogs copy the main window's band and icon.
 * The band keeps a caption and a picture, and each setter stores its value and schedules a
 * repaint. paintEvent draws the picture or a dark fill, then draws the caption twice to give it a
 * shadow.
 */
#include "TitleBand.h"

#include "Pictures.h"
#include "widgets/DeplacerFenetre.h"
#include "Shell.h"
#include "widgets/Polices.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>

TitleBand::TitleBand(QWidget *parent) : QWidget(parent)
{
    setFont(policeVerdanaPixels(13, true));
    m_drag = TitleBandDrag::install(this);
}

void TitleBand::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TitleBand::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void TitleBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor(44, 44, 50));
    else
        p.drawPixmap(rect(), m_picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QRect textRect = rect().adjusted(6, 0, -6, 0);
    // A soft shadow under the caption.
    p.setPen(QColor(0, 0, 0, 160));
    // Drawn one pixel down and right first, so the light caption painted next sits over it.
    p.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    p.setPen(QColor(232, 232, 232));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

void ReprendreBandeauPrincipal(QWidget *window, TitleBand *band, QLabel *logo, QPoint logoPos)
{
    QPixmap icone = PixmapRessource(QStringLiteral("programme"), 32);
    const auto *main = qobject_cast<QWidget *>(shell().window());
    const QImage bandeau = shell().titleBandPicture();
    if (main) {
        if (!main->windowIcon().isNull())
            icone = main->windowIcon().pixmap(32, 32);
        // The main window's band picture is stretched to this band's size, ignoring aspect ratio;
        // without a main window a bundled picture is used.
        band->setPicture(QPixmap::fromImage(bandeau).scaled(band->size()));
    } else {
        band->setPicture(PixmapRessource(QStringLiteral("bandeau"), band->size()));
    }
    window->setWindowIcon(QIcon(icone));
    logo->move(logoPos);
    logo->setPixmap(icone.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
