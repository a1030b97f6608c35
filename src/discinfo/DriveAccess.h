#pragma once
// Why a drive's device would not open, told the way the album dialog tells
// it. On Debian a user reaches /dev/srN only as a member of the group that
// owns the node (usually "cdrom"): the message names that group, read from
// the node itself, so the user knows what to ask for.

#include <QString>

namespace discinfo {

// The name of the group that owns a file (a device node); "" when the file
// cannot be examined or its group has no name.
QString OwningGroupName(const QString &path);

// The status text for a drive ("D:") whose device node could not be opened
// with errno `error`; `group` is the node's group ("" when unknown: then
// "cdrom", the usual one).
QString DriveOpenFailureText(const QString &drive, const QString &node, int error, const QString &group);

} // namespace discinfo
