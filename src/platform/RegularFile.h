#pragma once
// Opening for reading a file the program did not just make: a gone copy's
// journal, the settings, a language file, an album record, a photo. Whatever
// lies at that name is read only when it is a regular file. A fifo (named
// pipe) there would make a plain open wait for a writer, for good; a device
// may wait too, or act on being opened. So the name is looked at first (a
// device is never opened), the file is then opened without waiting and
// looked at again once open (one put there meanwhile is not read either),
// and anything else is left where it is, untouched.

#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

enum class FollowLinks { Yes, No };

// The descriptor of the regular file at path, open for reading and closed on
// exec (its reads wait as a plain open's would), or -1 with errno: the
// system's own, EISDIR for a folder, EINVAL for anything else that is no
// regular file (a fifo, a device, a socket). With FollowLinks::No a link at
// path is not followed (ELOOP).
int openRegularFile(const QByteArray &path, FollowLinks links = FollowLinks::Yes);

// The same into file, open for reading (the descriptor closes with it);
// false, with errno, when path is no regular file or cannot be opened. A
// path of the program's own resources (":/...") is opened as Qt opens it.
bool openRegularFile(QFile &file, const QString &path);

} // namespace platform
