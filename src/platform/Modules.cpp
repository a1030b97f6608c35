/*
 * Finds module files and hands out their entry points, loading each path's library at most once
 * into a process-wide table that a mutex guards, so threads asking for the same module at once
 * share one QLibrary.
 */
#include "Modules.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace platform {

QString cheminModule(const char *fichier, const char *variable)
{
    const QString ailleurs = qEnvironmentVariable(variable);
    if (!ailleurs.isEmpty())
        return ailleurs;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fichier);
}

QFunctionPointer entreeModule(const QString &chemin, const char *entree)
{
    static QMutex verrou;
    // Never unloaded: a module's threads and objects may outlive any caller.
    static auto *const charges = new QHash<QString, QLibrary *>;
    QMutexLocker lock(&verrou);
    // operator[] adds a null entry for a new path; a library that fails to load stays in the
    // table, so later calls return nullptr without trying the load again.
    QLibrary *&module = (*charges)[chemin];
    if (!module) {
        module = new QLibrary(chemin);
        module->load();
    }
    return module->isLoaded() ? module->resolve(entree) : nullptr;
}

} // namespace platform
