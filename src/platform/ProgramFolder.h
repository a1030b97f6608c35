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

    // Copies a file shipped with the program (a resource path such as
    // ":/help/index.htm") to relative inside the program folder, creating its
    // folder, unless a file is already there: a user's own copy is never
    // replaced. The copy is left writable by the user. True when the file
    // exists afterwards.
    static bool copyShippedFile(const QString &shipped, const QString &relative);

    // True when name is a plain file name (no folder part, no "..", no control
    // character), so that it can be joined to a folder without leaving it.
    static bool isPlainFileName(const QString &name);
};

} // namespace platform
