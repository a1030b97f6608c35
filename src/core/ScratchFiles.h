#pragma once
// The scratch files the program leaves in its folder while it runs, deleted
// when it ends: "temp.txt", "temp.bmp", "test.txt", "fond.bmp", "movies.zip",
// and the files inside "Temp" (the folder itself stays).
//
// Only regular files are deleted. A link is never followed nor removed, a
// "Temp" that is a link is not entered, and nothing outside the program
// folder is touched. A file that is missing or cannot be deleted is skipped.

#include <QStringList>

// Names of the scratch files, relative to the program folder.
QStringList nomsFichiersTemporaires();

// Deletes the scratch files; answers the paths deleted.
QStringList SupprimerFichiersTemporaires();
