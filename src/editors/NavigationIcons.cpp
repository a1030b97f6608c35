#include "NavigationIcons.h"

#include "core/StylerBouton.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"

#include <QPainter>
#include <QPainterPath>

QPixmap IconeNavigation(bool suivant, bool actif, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPainterPath fleche;
    // A solid triangle pointing left, mirrored for "next".
    fleche.moveTo(s * 0.30, s * 0.50);
    fleche.lineTo(s * 0.68, s * 0.20);
    fleche.lineTo(s * 0.68, s * 0.80);
    fleche.closeSubpath();
    if (suivant) {
        QTransform miroir;
        miroir.translate(s, 0);
        miroir.scale(-1, 1);
        fleche = miroir.map(fleche);
    }
    QColor couleur = platform::vb::toQColor(kStyleTexte);
    if (!actif)
        couleur = QColor(120, 120, 120);
    p.setPen(QPen(couleur.darker(130), 1));
    p.setBrush(couleur);
    p.drawPath(fleche);
    return pm;
}

void ActiverNavigation(vaVavode *bouton, bool suivant, bool actif)
{
    if (!bouton)
        return;
    bouton->setIcon(IconeNavigation(suivant, actif, bouton->IconSize() > 0 ? bouton->IconSize() : 24));
    bouton->setEnabled(actif);
}
