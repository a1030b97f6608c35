#pragma once
// One READ TOC/PMA/ATIP command (format 0 or 5, addresses in minute-second-
// frame form, a 5-second time-out) sent to a device node, as both SCSI
// readers send it. The device is open only for the command.

#include <QString>

namespace discinfo {

// Zeroes buffer, sends the command with size as its allocation length and, on
// success (ioctl, SCSI, host and driver status all good), copies what the
// device returned; length is the number of bytes it returned (never more
// than size). An answer shorter than the allocation length is normal.
// When the device does not open, *openError (when given) gets the errno of
// the open; it is 0 otherwise.
bool sendReadToc(const QString &node, int format, char *buffer, int size, int &length, int *openError = nullptr);

} // namespace discinfo
