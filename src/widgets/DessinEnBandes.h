#pragma once
// Drawing that stays on the painting thread.
//
// Qt hands a fill of 96 spans or more to its thread pool and waits for it. A
// span is one run of pixels on a row: a row of a rectangle or a picture (or
// several, when the paint is clipped around opaque children), or one pixel
// of a thin line. For the edges and pictures of a control that hand-off costs
// more than the drawing itself: the painting thread sleeps and has to be
// woken again, dozens of times in a window's first paint. These draw the same
// pixels as the QPainter call each names, with fewer spans per fill: thin
// lines as rectangles, a column a band of rows at a time, a picture a band of
// rows of each rectangle that the paint may change at a time.
//
// A painter that scales, rotates or smooths its edges, that a caller has
// clipped, or that draws for a printer or a file rather than in pixels, draws
// through the QPainter call itself.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace widgets {

// QPainter::drawLine(a, b) with the painter's pen, for a line along one row
// or one column, both ends included.
void traitFin(QPainter &p, QPoint a, QPoint b);

// QPainter::drawRect(r) with the painter's pen and no brush: the outline of r,
// its right and bottom edges one pixel beyond r.
void cadreFin(QPainter &p, const QRect &r);

// QPainter::drawImage(r, image): the image stretched to r, with the
// painter's smoothing.
void imageEtiree(QPainter &p, const QRect &r, const QImage &image);

// QPainter::drawTiledPixmap(r, QPixmap::fromImage(image)): the image repeated
// over r from its top left corner.
void imageEnMosaique(QPainter &p, const QRect &r, const QImage &image);

} // namespace widgets
