#include "widgets/ElideText.h"

#include <algorithm>

QString elideText(const QString &text, const QFontMetricsF &metrics, double width)
{
    QString cut = metrics.elidedText(text, Qt::ElideRight, std::max(0.0, width));
    // Qt cuts after the last letters that fit, a blank among them.
    const QChar points(0x2026);
    if (cut == text || !cut.endsWith(points))
        return cut;
    qsizetype fin = cut.size() - 1;
    while (fin > 0 && cut.at(fin - 1).isSpace())
        --fin;
    cut.remove(fin, cut.size() - 1 - fin);
    return cut;
}
