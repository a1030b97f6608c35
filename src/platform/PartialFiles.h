#pragma once
// The record of the writer's partial files in progress (FileWriter.h), so
// that the start after a killed copy removes what that copy left unfinished,
// wherever it lies (a folder the user chose included), and nothing else.
//
// A partial file counts as ours only by this record, never by the shape of
// its name: the user's ".notes.sauver" looks like one and stays. Each
// running copy keeps a journal of its own in the program folder's
// ".partial-files": a line when it makes a partial file (its path and the
// identity of the file, device and inode), a line when the file got its
// name or was removed. The copy holds the kernel's lock on its journal for
// as long as it lives, so a journal whose lock can be taken belongs to a
// copy that is gone; the clean-up then removes the files still in progress
// in it, each only while it is the very file recorded (same device and
// inode), and the journal itself. A running copy's journal is never read.
//
// A journal lives only while partial files are in progress: it is made
// with the first and removed with the last, so a copy at rest, and one that
// ended normally, leaves none. Where the program folder cannot be written,
// partial files go unrecorded (said once in the log) and a killed copy's are
// left where they lie.

#include <QByteArray>
#include <QStringList>

namespace platform {

// Records the partial file just made at path (absolute), open on fd.
// Answers the entry's number, for forgetPartialFile; 0 when it could not be
// recorded.
quint64 notePartialFile(const QByteArray &path, int fd);

// The partial file of that entry got its name or was removed.
void forgetPartialFile(quint64 entry);

// Removes the partial files that copies now gone left in progress, and
// their journals. Answers the paths removed.
QStringList removeAbandonedPartialFiles();

} // namespace platform
