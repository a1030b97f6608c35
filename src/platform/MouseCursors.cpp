#include "MouseCursors.h"

#include <QPixmap>
#include <QRect>

#include <algorithm>
#include <initializer_list>

namespace platform {

QCursor MouseCursors::fromImage(const QImage &image, QPoint hotSpot)
{
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const int x = std::clamp(hotSpot.x(), 0, image.width() - 1);
    const int y = std::clamp(hotSpot.y(), 0, image.height() - 1);
    return QCursor(QPixmap::fromImage(image), x, y);
}

QImage MouseCursors::pointingHandImage()
{
    // The hand is the union of a few boxes (fingers, palm, wrist, thumb),
    // filled white; every pixel touching it from outside is the black outline,
    // which also draws the lines between the fingers.
    const std::initializer_list<QRect> hand = {
        QRect(11, 6, 2, 13),  // index finger, raised
        QRect(14, 10, 2, 9),  // middle finger
        QRect(17, 11, 2, 8),  // ring finger
        QRect(20, 12, 2, 7),  // little finger
        QRect(11, 15, 11, 8), // palm
        QRect(12, 23, 9, 3),  // wrist
        QRect(7, 15, 2, 2),   // thumb, bent towards the palm
        QRect(8, 17, 2, 2),
        QRect(9, 19, 2, 2),
    };
    auto inHand = [&hand](int x, int y) {
        return std::any_of(hand.begin(), hand.end(), [x, y](const QRect &r) { return r.contains(x, y); });
    };

    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (inHand(x, y)) {
                image.setPixel(x, y, qRgb(255, 255, 255));
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches = inHand(x + dx, y + dy);
            if (touches)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return image;
}

QCursor MouseCursors::pointingHand()
{
    return fromImage(pointingHandImage(), kPointingHandHotSpot);
}

} // namespace platform
