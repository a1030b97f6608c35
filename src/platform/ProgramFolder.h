#pragma once
// The program folder: one per-user data root holding Langues, movies, covers,
// Temp, jaquettes, Data, textures, Photos and scratch files. An environment
// variable (AMBRELO_HOME for the main program, LANCEVA_HOME for the launcher)
// overrides it; otherwise it is the per-user data folder. Nothing here ever
// relies on the current directory.

#include <QString>


namespace platform {

class ProgramFolder {
public:
    // Chooses the program: its folder name under the data folder and the
    // variable that overrides it. Default: "ambrelo" and AMBRELO_HOME.
    static void configure(const QString &folderName, const char *overrideVariable);

    // Absolute path of the program folder, without a trailing separator.
    // Created on first use.
    static QString path();

    // The program folder followed by a relative path. The path may be written
    // with "\" or "/" and with or without a leading separator
    // ("\Langues\french.lng" and "Langues/french.lng" are the same file).
    static QString filePath(const QString &relative);

    // Creates a folder under the program folder; true when it exists afterwards.
    static bool makeFolder(const QString &relative);

    // True when name is a plain file name (no folder part, no "..", no control
    // character), so that it can be joined to a folder without leaving it.
    static bool isPlainFileName(const QString &name);

    // Copies a file that ships with the program (a resource such as
    // ":/shipped/Data/Modeles.Z", or any readable path) to the relative place
    // in the program folder, creating its folder. A file already there is
    // never replaced, whatever it holds: it may be the user's. The copy is
    // written beside the target under a temporary name and then renamed, so a
    // failed copy leaves no half file.
    enum class CopyResult { Copied, AlreadyThere, Failed };
    static CopyResult copyShippedFile(const QString &source, const QString &relative,
                                      QString *error = nullptr);

    // Seeds a folder of the program folder once: when the folder does not
    // exist yet, it is created and every file of sourceFolder (a resource
    // folder or a path; sub-folders included) is copied into it. An existing
    // folder is left as the user keeps it: a file deleted from it stays gone.
    // True when the folder exists afterwards.
    static bool seedFolderOnce(const QString &sourceFolder, const QString &relative,
                               QString *error = nullptr);
};

} // namespace platform
