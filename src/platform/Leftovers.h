#pragma once
// What a copy of the program killed in the middle of its work leaves behind,
// and the start that clears it.
//
// A copy killed while writing a file leaves the writer's partial file beside
// it (FileWriter.h: ".NAME.XXXXXX"); one killed while saving a jacket leaves
// its scratch folder in the temporary folder. Nothing else would ever remove
// them, so the start does, once this copy holds the single-copy lock
// (AppInstance): no other copy then writes in its folders.
//
// Scratch folders are made by ScratchFolder: "<program>-<purpose>-XXXXXX" in
// the temporary folder, with a lock file inside that the copy holds for as
// long as the folder lives, taken before anything is put in it. A folder is a
// leftover when no running process holds its lock, or, made before folders
// had one, when it holds files but no lock. Folders of other users, links and
// anything else in the temporary folder are left alone.

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;
class QTemporaryDir;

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
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_owner;
};

// Removes the writer's partial files (only regular files whose name is one
// the writer gives them, isPartialFileName) from the folders this copy
// writes: the program folder and its subfolders (not "web", the web engine's
// own, and no deeper), the settings folder this copy holds the lock of, and
// the documents folder's PDF folder; and the scratch folders of this program
// that no running copy owns. Links are never followed. Answers the paths
// removed. Call it only while holding the single-copy lock.
QStringList removeLeftovers();

} // namespace platform
