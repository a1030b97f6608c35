#pragma once
// The optical drives of this machine, named as the program shows drives: a
// letter and a colon. The drives are taken in device order (/dev/sr0,
// /dev/sr1, /dev/sr2 …, by number) and get the letters "D:", "E:", "F:" …
// in that order, up to "Z:"; further drives get no letter.
//
// Tests replace the list of device nodes with their own (setDeviceLister).

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace platform::optical {

struct Drive {
    QString letter; // "D:"
    QString device; // "/dev/sr0"
    bool operator==(const Drive &other) const = default;
};

// The first letter given to an optical drive.
constexpr char kFirstLetter = 'D';

// Device nodes of the optical drives as found on this machine
// ("/dev/sr0" …), or the list of the installed lister.
QStringList deviceNodes();

// Gives letters to a list of device nodes: only names of the form srN
// (with or without the "/dev/" folder) are kept, each once, ordered by N;
// the first gets "D:", the next "E:" and so on up to "Z:".
QVector<Drive> assignLetters(const QStringList &devices);

// The drives of this machine with their letters.
QVector<Drive> drives();

// The device node of a drive text ("D:", "d:", "D" or "(D:)"); empty when
// no optical drive has that letter.
QString deviceForDrive(const QString &drive);

// Replaces the scan of the machine (tests); an empty function restores it.
using DeviceLister = std::function<QStringList()>;
void setDeviceLister(DeviceLister lister);

} // namespace platform::optical
