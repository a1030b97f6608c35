/*
 * Deletes the program's scratch files: first a fixed list of names directly in the program folder,
 * then each entry of its Temp subfolder. Both passes go through one helper that refuses links and
 * anything but a regular file, and records only the paths it removed, so the answer lists just
 * what was deleted.
 */
#include "ScratchFiles.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool supprimerFichierOrdinaire(const QString &path, QStringList &deleted)
{
    const QFileInfo info(path);
    // isFile follows links, so the link test must come first or a link to a file would pass.
    if (info.isSymLink() || !info.isFile())
        return false;
    if (!QFile::remove(path))
        return false;
    deleted << path;
    return true;
}

} // namespace

QStringList nomsFichiersTemporaires()
{
    return {QStringLiteral("temp.txt"), QStringLiteral("temp.bmp"), QStringLiteral("test.txt"),
            QStringLiteral("fond.bmp"), QStringLiteral("movies.zip")};
}

QStringList SupprimerFichiersTemporaires()
{
    QStringList deleted;
    const QString folder = platform::ProgramFolder::path();
    for (const QString &name : nomsFichiersTemporaires())
        supprimerFichierOrdinaire(folder + QLatin1Char('/') + name, deleted);

    const QString temp = folder + QStringLiteral("/Temp");
    const QFileInfo tempInfo(temp);
    if (tempInfo.isSymLink() || !tempInfo.isDir())
        return deleted;
    const QDir dir(temp);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : entries)
        supprimerFichierOrdinaire(dir.filePath(name), deleted);
    return deleted;
}
