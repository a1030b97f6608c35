/*
 * Turns a drive letter into a Volume. A test volume set for the letter wins. "C" maps to the root
 * folder. Any other letter is looked up as an optical drive, and its device node is searched for
 * in /proc/self/mounts. Space figures come from statvfs, and the label and file system come from
 * QStorageInfo.
 */
#include "platform/DriveVolumes.h"

#include "platform/OpticalDrives.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <sys/statvfs.h>

namespace platform::volumes {

namespace {

QHash<QChar, Volume> &testVolumes()
{
    static QHash<QChar, Volume> volumes;
    return volumes;
}

// The mount table escapes blanks, tabs, new lines and backslashes as octal.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape takes four bytes, so i + 3 must still be inside the field; "a\040b" becomes "a
        // b" (octal 040 is 32). A backslash near the end, digits that are not octal, or a code of
        // 256 or more stay as written.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QFile::decodeName(out);
}

void fillSpace(Volume &v)
{
    struct statvfs s {};
    if (v.folder.isEmpty() || ::statvfs(QFile::encodeName(v.folder).constData(), &s) != 0)
        return;
    // The block counts are in units of f_frsize, and f_bsize stands in when that reads 0; 1000
    // blocks of 4096 bytes give 4096000 bytes.
    const quint64 unit = s.f_frsize ? s.f_frsize : s.f_bsize;
    v.total = quint64(s.f_blocks) * unit;
    v.free = quint64(s.f_bfree) * unit;
    v.available = quint64(s.f_bavail) * unit;
}

} // namespace

QString mountFolderOfDevice(const QString &deviceNode)
{
    if (deviceNode.isEmpty())
        return {};
    const QString wanted = QFileInfo(deviceNode).canonicalFilePath();
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "mount table" << table.fileName() << "cannot be read:" << table.errorString();
        return {};
    }
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        const QString source = unescapeMountField(fields[0]);
        // Sources that are no path, such as "proc" or "tmpfs", name no device node and are
        // skipped.
        if (!source.startsWith(QLatin1Char('/')))
            continue;
        const QString canonical = QFileInfo(source).canonicalFilePath();
        // A source matches by its text or by resolving to the same canonical path, so a link to
        // the node also counts; an empty canonical path matches nothing.
        if (source == deviceNode || (!wanted.isEmpty() && canonical == wanted))
            return unescapeMountField(fields[1]);
    }
    return {};
}

Volume volumeForLetter(const QString &drive)
{
    Volume v;
    const QString text = drive.trimmed();
    if (text.isEmpty())
        return v;
    const QChar letter = text.at(0).toUpper();
    // A test volume is returned as set, and the machine is not asked.
    if (testVolumes().contains(letter))
        return testVolumes().value(letter);

    if (letter == QLatin1Char('C')) {
        v.type = kTypeFixed;
        v.folder = QStringLiteral("/");
    } else {
        const QString device = optical::deviceForDrive(QString(letter) + QLatin1Char(':'));
        if (device.isEmpty())
            return v;
        v.type = kTypeOptical;
        v.folder = mountFolderOfDevice(device);
        if (v.folder.isEmpty())
            return v; // a drive without a medium: no figures
    }
    fillSpace(v);
    const QStorageInfo storage(v.folder);
    if (storage.isValid()) {
        v.label = storage.name();
        v.fileSystem = QString::fromLatin1(storage.fileSystemType());
    }
    return v;
}

QString mountFolder(const QString &drive) { return volumeForLetter(drive).folder; }

void setTestVolume(QChar letter, const Volume &volume) { testVolumes().insert(letter.toUpper(), volume); }

void clearTestVolumes() { testVolumes().clear(); }

// A fresh start knows only the machine's mounted volumes.
AMBRELO_STATE_RESET([] { clearTestVolumes(); });

} // namespace platform::volumes
