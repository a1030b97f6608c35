#pragma once
// What the CDDB client derives from a TOC string before any lookup: the CDDB
// (freedb) disc identifier, the playing time, and the length of each track; and
// the m:ss form of a number of seconds. None of these change any state.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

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

// The frame offsets of a TOC string written the way a drive's TOC is: two to
// 100 pieces of one to nine digits, one blank between each, none around.
// Empty for any other string, which the functions above read by their general
// rules; for these strings the rules give the same offsets.
std::vector<qint32> PlainTocFrames(QStringView toc);

// CalMediaID of the TOC string whose offsets these are.
QString MediaIdOfFrames(const std::vector<qint32> &frames, bool *overflow = nullptr);

// Whole minutes without padding, ":", remaining seconds as two digits
// (185 -> "3:05", 3600 -> "60:00").
QString SecondsToTimeString(qint16 seconds);

} // namespace discinfo
