#include "ControlCharacters.h"

namespace platform {

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

} // namespace

QString WithoutControlCharacters(const QString &text, ControlsKept kept)
{
    // A copy shares the text's characters: they are copied only when some
    // have to go.
    return WithoutControlCharacters(QString(text), kept);
}

QString WithoutControlCharacters(QString &&text, ControlsKept kept)
{
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    qsizetype first = 0;
    while (first < n && !isControl(in[first].unicode()))
        ++first;
    if (first == n)
        return std::move(text); // the usual case: nothing to change
    // A CDDB entry keeps its line breaks, so this path is the usual one
    // there. Written where it lies: nothing is written ahead of what is read.
    QString out = std::move(text);
    QChar *const start = out.data(); // the text's own, unless it is shared
    QChar *d = start + first;
    for (qsizetype i = first; i < n; ++i) {
        const char16_t c = start[i].unicode();
        if (!isControl(c))
            *d++ = start[i];
        else if (c == u'\t')
            *d++ = kept == ControlsKept::Tabs ? start[i] : QLatin1Char(' ');
        else if (kept == ControlsKept::LineBreaks
                 && (c == u'\n' || (c == u'\r' && i + 1 < n && start[i + 1] == QLatin1Char('\n'))))
            *d++ = start[i];
    }
    out.truncate(d - start);
    return out;
}

} // namespace platform
