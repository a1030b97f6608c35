#pragma once
// Modules: parts of the program that bring large libraries (the web engine,
// the keyring) are shared libraries of their own beside the executables,
// loaded at their first use and kept loaded until the end. System libraries
// loaded at their first use resolve their functions with resoudre.

#include <QLibrary>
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

// A function of a library loaded at its first use (libcurl, SANE) into its
// typed pointer; false when the library has no function of that name.
template <typename F> bool resoudre(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

} // namespace platform
