/*
 * Finds the per-user program folder and places files in it. path() works out the root again on
 * every call, from the override variable chosen by configure() (by default AMBRELO_HOME) or else
 * the data folder, and creates it. filePath(), makeFolder() and the copying helpers all build on
 * path(). configure() and the process-state reset share the two file-level settings, so a folder
 * name chosen by one program stays until the next configure() or reset. Shipped files reach the
 * folder through copyShippedFile(), which seedFolderOnce() calls for each file of a resource
 * folder.
 */
#include "ProgramFolder.h"

#include "FileWriter.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
// The main program's, until its main() says otherwise.
constexpr char kDefaultFolderName[] = "ambrelo";
constexpr char kDefaultVariable[] = "AMBRELO_HOME";
QString g_folderName = QLatin1String(kDefaultFolderName);
QByteArray g_variable = kDefaultVariable;
} // namespace

void ProgramFolder::configure(const QString &folderName, const char *overrideVariable)
{
    g_folderName = folderName;
    // QByteArray copies the text, so the pointer passed in need not outlive the call.
    g_variable = overrideVariable;
}

// A fresh start is the main program's.
AMBRELO_STATE_RESET([] { ProgramFolder::configure(QLatin1String(kDefaultFolderName), kDefaultVariable); });

QString ProgramFolder::path()
{
    // The override counts only when it is set and absolute; a relative value such as "data" falls
    // back as an unset one would. With no override and XDG_DATA_HOME unset, the root is the home
    // folder followed by "/.local/share/ambrelo".
    QString root = qEnvironmentVariable(g_variable.constData());
    if (root.isEmpty() || !QDir::isAbsolutePath(root)) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty() || !QDir::isAbsolutePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        root = data + QLatin1Char('/') + g_folderName;
    }
    root = QDir::cleanPath(root);
    // Created on each call; a failure here is not reported and only shows when a later write into
    // the folder fails.
    QDir().mkpath(root);
    return root;
}

QString ProgramFolder::filePath(const QString &relative)
{
    // Example: "\Langues\french.lng" becomes "Langues/french.lng" and is joined as root +
    // "/Langues/french.lng"; an empty path, or one made only of separators, gives the root itself.
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return rel.isEmpty() ? path() : path() + QLatin1Char('/') + rel;
}

bool ProgramFolder::makeFolder(const QString &relative)
{
    return QDir().mkpath(filePath(relative));
}

bool ProgramFolder::writable(QString *why)
{
    // why is set only on failure, so a caller's earlier text stays when the probe succeeds.
    const WriteResult written = probeFolder(path());
    if (!written && why)
        *why = written.cause();
    return written.ok();
}

bool ProgramFolder::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        // Both kinds of separator are refused because filePath() turns "\" into "/". Codes below
        // 0x20, and 0x7F, are the control characters.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool ProgramFolder::copyShippedFile(const QString &resource, const QString &relative, QString *error)
{
    const QString target = filePath(relative);
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(target);
    // An existing file counts as success without the resource being read; a folder or any other
    // non-file at that place is an error.
    if (info.exists())
        return info.isFile() || failed(QStringLiteral("%1 n'est pas un fichier").arg(target));
    if (!QDir().mkpath(info.absolutePath()))
        return failed(QStringLiteral("impossible de créer le dossier de %1").arg(target));
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("fichier livré %1 illisible : %2").arg(resource, in.errorString()));
    const QByteArray bytes = in.readAll();

    // Written afresh (so writable, unlike a copied resource), never over a
    // file that appeared meanwhile: that one is kept.
    const WriteResult written = writeUserFile(target, bytes, WriteMode::NeverReplace);
    // An Exists failure means a file appeared between the check above and this write; it still
    // counts as success when what is there is a file.
    if (written || (written.failure == WriteFailure::Exists && QFileInfo(target).isFile()))
        return true;
    return failed(QStringLiteral("impossible d'écrire %1 : %2").arg(target, written.cause()));
}

bool ProgramFolder::seedFolderOnce(const QString &relative, const QString &resourceFolder, QString *error)
{
    const QString folder = filePath(relative);
    // An existing folder is taken as already seeded, and nothing is copied into it.
    if (QFileInfo::exists(folder)) {
        if (QFileInfo(folder).isDir())
            return true;
        if (error)
            *error = QStringLiteral("%1 n'est pas un dossier").arg(folder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("impossible de créer le dossier %1").arg(folder);
        return false;
    }
    const QDir base(resourceFolder);
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool ok = true;
    QDirIterator it(resourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Each file keeps its place under the resource folder: ":/shipped/Langues/fr/a.lng", with
        // resource folder ":/shipped/Langues" and relative "Langues", goes to "Langues/fr/a.lng".
        // A failure does not stop the loop, and error keeps the reason of the last failure.
        if (!copyShippedFile(file, rel + QLatin1Char('/') + base.relativeFilePath(file), error))
            ok = false;
    }
    return ok;
}

} // namespace platform
