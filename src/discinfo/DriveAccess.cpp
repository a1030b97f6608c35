#include "discinfo/DriveAccess.h"

#include <QFile>

#include <cerrno>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace discinfo {

QString OwningGroupName(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // getgrgid_r with a buffer that grows: the group database may hold long
    // member lists, and nothing here may share the static answer of getgrgid.
    long hint = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size_t(hint > 0 ? hint : 1024));
    for (int attempt = 0; attempt < 8; ++attempt) {
        group entry {};
        group *found = nullptr;
        const int rc = ::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->gr_name)
            return {};
        return QString::fromLocal8Bit(found->gr_name);
    }
    return {};
}

QString DriveOpenFailureText(const QString &drive, const QString &node, int error, const QString &group)
{
    // The dialog's status line holds one short line: the cause and what to
    // do come first, in few words.
    const QString start = QStringLiteral("Lecteur %1 ").arg(drive);
    switch (error) {
    case EACCES:
    case EPERM:
        // Where the node cannot be examined, the group Debian gives optical
        // drives.
        return start + QStringLiteral("accès refusé, il faut être du groupe « %1 »")
                           .arg(group.isEmpty() ? QStringLiteral("cdrom") : group);
    case EBUSY:
        return start + QStringLiteral("occupé par un autre programme");
    case ENOENT:
        return start + QStringLiteral("introuvable : %1 n'existe pas").arg(node);
    case ENXIO:
    case ENODEV:
        return start + QStringLiteral("introuvable : %1 ne répond pas").arg(node);
    default:
        return start + QStringLiteral("impossible à ouvrir (%1 : erreur système %2)").arg(node).arg(error);
    }
}

} // namespace discinfo
