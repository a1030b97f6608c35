#pragma once
// The record of what the program has in the making: the writer's partial
// files (FileWriter.h) and the scratch folders (Leftovers.h), so that the
// start after a killed copy removes what that copy left unfinished,
// wherever it lies (a folder the user chose included), and nothing else.
//
// A partial file counts as ours only by this record, never by the shape of
// its name: the user's ".notes.sauver" looks like one and stays. Each
// running copy keeps a journal of its own in the program folder's
// ".partial-files". The record comes before what it records: a line names
// the path and the time before the file or folder is made there (a name
// chosen by the caller, made so that an existing one is never taken over),
// a line gives its identity (device and inode) once it is made, a line says
// when it got its name or was removed. The copy holds the kernel's lock on
// its journal for as long as it lives, so a journal whose lock can be taken
// belongs to a copy that is gone; the clean-up then removes what is still in
// progress in it, and the journal itself:
// - a file or folder with its identity, only while it is the very one
//   recorded (same device and inode);
// - one that was never given its identity (the copy was killed right after
//   making it), only when it is empty and was made after its record, so
//   that a file the user made at that name before is never touched. "After"
//   by the time its file system gives it, at that file system's step: FAT
//   keeps even seconds only, so a file made in the odd second of its record
//   bears the second before; one made a whole step or more before stays.
// A running copy's journal is never read. A journal whose copy was killed
// before its first line was whole holds nothing: it goes too.
//
// A journal lives only while something is in progress: it is made with the
// first entry and removed with the last, so a copy at rest, and one that
// ended normally, leaves none. Where the program folder cannot be written,
// nothing is recorded (said once in the log) and a killed copy's partial
// files are left where they lie.

#include <QByteArray>
#include <QStringList>

namespace platform {

// Makes a new file (mode 0600, open for writing) at pathTemplate, whose last
// six letters "XXXXXX" are replaced as mkostemp does, recorded before it is
// made. Answers the open descriptor and, in entry, the record's number for
// forgetPartialFile (0 when it could not be recorded: the file is made all
// the same); -1 with errno when no file could be made.
int makeRecordedFile(QByteArray &pathTemplate, quint64 &entry);

// The same at the very name path, where nothing may lie yet (EEXIST): an
// empty file that holds a name until a finished one is renamed over it. Its
// identity is not recorded: the finished file takes that name, and a file
// system that numbers its files anew at each mount (FAT through FUSE) could
// give it the number the empty one had; so a start after a kill removes what
// lies there only while it is empty and was made after its record.
int makeRecordedFileNamed(const QByteArray &path, quint64 &entry);

// The same for a folder (mode 0700); false with errno when none was made.
bool makeRecordedFolder(QByteArray &pathTemplate, quint64 &entry);

// The entry's file got its name, or its file or folder was removed.
void forgetPartialFile(quint64 entry);

// Removes what copies now gone left in progress, and their journals. Only
// regular files are read in the journals' folder: anything else there (a
// fifo, whose opening would wait for a writer for good) stays as it is.
// Answers the paths removed.
QStringList removeAbandonedPartialFiles();

// How coarse the times a file system gives its files are, in seconds, by
// its type (statfs): 2 for FAT, and for FUSE, which may be FAT without
// saying so; 1 for the others. fileTimeStep: that of the file system that
// holds path (1 when it cannot be known).
int fileTimeStepOfType(qint64 fileSystemType);
int fileTimeStep(const QByteArray &path);

// Whether a file or folder that a file system says was made at madeSeconds
// (its birth or, where it keeps none, its last change of state) was made when
// its record, written at recorded (nanoseconds), was already there: at the
// record's step or later, steps of stepSeconds counted as that file system
// counts them.
bool madeAfterRecord(qint64 madeSeconds, qint64 recorded, int stepSeconds);

// Tests: while alive, every file system answers as one whose times go by
// steps of `seconds` (2: FAT), which the tests cannot mount.
class ScopedFileTimeStep {
public:
    explicit ScopedFileTimeStep(int seconds);
    ~ScopedFileTimeStep();
    ScopedFileTimeStep(const ScopedFileTimeStep &) = delete;
    ScopedFileTimeStep &operator=(const ScopedFileTimeStep &) = delete;
};

// Tests: the moments a kill can leave something half made, and a seam that
// kills the process (SIGKILL) when one is reached.
enum class KillPoint {
    None,
    JournalMade,     // a journal made and locked, its first line not written
    Recorded,        // a file's or folder's path recorded, nothing made there
    Made,            // the file or folder made, its identity not recorded
    FolderUnmarked,  // a scratch folder made and recorded, its mark not there yet
    FolderEmptied,   // a scratch folder's contents removed, its mark left
    FolderMarkGone,  // its mark removed, the empty folder left
    NameRecorded,    // a name to hold (no hard links) recorded, nothing made there
    NameMade,        // the empty file holding it just made
    NameHeld,        // the name held and checked, the finished file not renamed over it yet
    NameGiven,       // the finished file renamed over it, the records not ended
};
void reachKillPoint(KillPoint point);

class ScopedKillAt {
public:
    explicit ScopedKillAt(KillPoint point);
    ~ScopedKillAt();
    ScopedKillAt(const ScopedKillAt &) = delete;
    ScopedKillAt &operator=(const ScopedKillAt &) = delete;
};

} // namespace platform
