#pragma once
// Mouse pointers beyond the standard shapes: a cursor made from an image with
// its hot spot, and the pointing hand shown over clickable rows and headers
// (32 × 32 pixels, opaque colours on a transparent ground, hot spot at (11, 5)).

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace platform {

class MouseCursors {
public:
    // A cursor showing image, whose point hotSpot marks the pointer position.
    // Pixels with alpha 0 are transparent; a hot spot outside the image is
    // moved to its nearest corner.
    static QCursor fromImage(const QImage &image, QPoint hotSpot);

    // The pointing hand: the tip of the raised index finger is the hot spot.
    static QImage pointingHandImage();
    static constexpr QPoint kPointingHandHotSpot{11, 5};
    static QCursor pointingHand();
};

} // namespace platform
