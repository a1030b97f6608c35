#pragma once
// What the CDDB client derives from a TOC string before any lookup: the CDDB
// (freedb) disc identifier, the playing time, and the length of each track; and
// the m:ss form of a number of seconds. None of these change any state.

#include <QString>
#include <QtGlobal>

namespace discinfo {

// The disc identifier: eight lower-case hexadecimal digits (checksum of the
// track start times, playing time in seconds, track count). Gives "" when the
// trimmed TOC string is empty or holds no blank. A playing time that does not
// fit 16 signed bits is an overflow: the result is "" and *overflow is set.
QString CalMediaID(const QString &toc, bool *overflow = nullptr);

// The lead-out in whole seconds minus the first track's start in whole seconds;
// 0 for an empty TOC string or one without a blank.
qint32 CalAlbumlength(const QString &toc);

// The length of each track in seconds (frame difference divided by 75), as
// decimal numbers separated by single blanks; "" in the same cases as above.
QString CalTracklength(const QString &toc);

// Whole minutes without padding, ":", remaining seconds as two digits
// (185 -> "3:05", 3600 -> "60:00").
QString SecondsToTimeString(qint16 seconds);

} // namespace discinfo
