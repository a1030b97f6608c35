#include "PagePlaceholder.h"

#include "Pictures.h"
#include "Traduction.h"
#include "widgets/Polices.h"

#include <QLinearGradient>
#include <QPainter>

PagePlaceholder::PagePlaceholder(const QString &name, int titleEntry, QWidget *parent)
    : QWidget(parent), m_titleEntry(titleEntry)
{
    setObjectName(name);
}

void PagePlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(58, 58, 64));
    back.setColorAt(1, QColor(34, 34, 38));
    p.fillRect(rect(), back);

    // Title band: 600 twips high, as the pages' own.
    const QRect band(0, 0, width(), 40);
    // "bandeau" is drawn to scale, so it fills the band at any width.
    p.drawPixmap(band, PixmapRessource(QStringLiteral("bandeau"), band.size()));
    // A negative entry, or an empty text, leaves the band without a title.
    const QString title = m_titleEntry >= 0 ? Texte(m_titleEntry) : QString();
    if (!title.isEmpty()) {
        p.setFont(policeVerdanaPixels(19, true));
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QColor(232, 232, 232));
        // Right-aligned, the title keeps 16 pixels plus three spaces from the band's right edge.
        p.drawText(band.adjusted(0, 0, -16, 0), Qt::AlignRight | Qt::AlignVCenter, title + QStringLiteral("   "));
    }
}
