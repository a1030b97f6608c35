#pragma once
// A text cut to a width with "…": one rule for the pages' cells, the printed
// cells and the titles that messages show, so that a track title cut on its
// page shows the letters its print shows. Whole when it fits; otherwise the
// most of its first letters that fit with the "…" (as Qt's right elision
// chooses them), the blanks before the "…" dropped, so that it follows the
// last letter shown instead of standing apart from it.

#include <QFontMetricsF>
#include <QString>

// width: in the units `metrics` measures in.
QString elideText(const QString &text, const QFontMetricsF &metrics, double width);
