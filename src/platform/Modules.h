#pragma once
// Modules: parts of the program that bring large libraries (the web engine,
// the keyring) are shared libraries of their own beside the executables,
// loaded at their first use and kept loaded until the end.

#include <QString>
#include <QtGlobal>

namespace platform {

// Where a module is: the file given in the environment variable when it is
// set (tests, packages that install modules elsewhere), else beside the
// program.
QString cheminModule(const char *fichier, const char *variable);

// The module's entry of that name; nullptr when the module is absent, cannot
// be loaded or has no such entry. Each module is loaded once.
QFunctionPointer entreeModule(const QString &chemin, const char *entree);

} // namespace platform
