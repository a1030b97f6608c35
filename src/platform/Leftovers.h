#pragma once
// What a copy of the program killed in the middle of its work leaves behind,
// and the start that clears it.
//
// A copy killed while writing a file leaves the writer's partial file beside
// it (FileWriter.h), wherever that lies; one killed while saving a jacket
// leaves its scratch folder in the temporary folder. Nothing else would ever
// remove them, so the start does. What counts as such a leftover is only
// what a copy of this program marked as its own while it worked, and that
// copy is gone: a file or folder of the user's is never taken for one by the
// shape of its name.
//
// Partial files are known by the record each copy keeps of those it has in
// progress (PartialFiles.h). Scratch folders are made by ScratchFolder:
// "<program>-<purpose>-XXXXXX" in the temporary folder, recorded there too
// before they are made and until they are gone, with a lock file inside that
// the copy holds for as long as the folder lives, taken before anything is
// put in it and given back only once the rest is gone. A folder is a
// leftover when its gone copy's record names it, or when that lock is there
// and no running process holds it (a copy that could not keep a record).
// Folders of neither kind, of other users, links and anything else in the
// temporary folder are left alone.

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace platform {

// A scratch folder in the temporary folder, removed with its content when
// the object ends, and marked as this running copy's own.
class ScratchFolder {
public:
    // purpose: a word in the folder's name ("jaquette").
    explicit ScratchFolder(const QString &purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // False when the folder or its mark could not be made.
    bool isValid() const;
    QString path() const;
    QString filePath(const QString &name) const;

    // The name of the mark inside the folder.
    static QString ownerLockName();

private:
    QString m_path;      // empty when no folder was made
    quint64 m_entry = 0; // its record
    std::unique_ptr<QLockFile> m_owner;
};

// Removes the partial files that copies now gone left in progress, wherever
// they lie, and the scratch folders of this program that no running copy
// owns. Links are never followed. Answers the paths removed.
QStringList removeLeftovers();

} // namespace platform
