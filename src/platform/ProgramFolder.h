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

    // True when files can be written into the program folder: a small file
    // is written there (through the writer of user files) and removed again.
    // Otherwise false, with the cause in French ("accès refusé", "le disque
    // est plein") in why.
    static bool writable(QString *why = nullptr);

    // True when name is a plain file name (no folder part, no "..", no control
    // character), so that it can be joined to a folder without leaving it.
    static bool isPlainFileName(const QString &name);

    // Shipped files (Qt resources such as ":/shipped/Data/Modeles.Z", or any
    // readable path) are copied into the program folder on first use, never
    // over a file that is already there, whatever it holds: the user's copy
    // wins. Copies the file to relative (its folder created as needed); true
    // when the file exists there afterwards, otherwise false with the reason
    // in error. The copy is writable, and is written under a temporary name
    // and then renamed, so a failed copy leaves no half file.
    static bool copyShippedFile(const QString &resource, const QString &relative, QString *error = nullptr);

    // Seeds a folder once: when the folder relative does not exist yet,
    // creates it and copies every file of the resource folder into it
    // (sub-folders included). A folder that already exists is left alone, so
    // a file the user deleted from it stays deleted. True when the folder
    // exists afterwards and every copy succeeded.
    static bool seedFolderOnce(const QString &relative, const QString &resourceFolder, QString *error = nullptr);
};

} // namespace platform
