#pragma once
// A desktop opener of the test's own: an "xdg-open" script put first on PATH
// while the object lives. It notes the address it was given and its process
// number, says on its error output what xdg-open says when it gives up, and
// ends with the exit code given (-1: it kills itself, as a crash would). No
// browser or other program is ever started. One made to wait answers only
// once the test releases it (or after half a minute, so that a failed test
// leaves none behind for long): the test sees what the program shows while
// the desktop has not answered.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testsupport {

class DesktopOpenerScript {
public:
    DesktopOpenerScript(const QString &folder, int exitCode, bool waits = false)
        : m_folder(folder), m_pathBefore(qgetenv("PATH"))
    {
        QDir().mkpath(folder);
        // What an earlier script of the folder noted is not this one's.
        QFile::remove(folder + QStringLiteral("/argument"));
        QFile::remove(folder + QStringLiteral("/pid"));
        QFile::remove(folder + QStringLiteral("/release"));
        const QByteArray end = exitCode < 0 ? QByteArray("kill -9 $$\n") : "exit " + QByteArray::number(exitCode) + '\n';
        const QByteArray notes = QFile::encodeName(folder);
        QFile script(folder + QStringLiteral("/xdg-open"));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\n"
                         "echo $$ > '" + notes + "/pid'\n"
                         "printf '%s' \"$1\" > '" + notes + "/argument.tmp'\n"
                         "mv '" + notes + "/argument.tmp' '" + notes + "/argument'\n");
            if (waits)
                script.write("i=0\n"
                             "while [ ! -e '" + notes + "/release' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
            if (exitCode != 0)
                script.write("echo \"xdg-open: no method available for opening '$1'\" >&2\n");
            script.write(end);
            script.close();
        }
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder) + ':' + m_pathBefore);
    }
    ~DesktopOpenerScript() { qputenv("PATH", m_pathBefore); }
    DesktopOpenerScript(const DesktopOpenerScript &) = delete;
    DesktopOpenerScript &operator=(const DesktopOpenerScript &) = delete;

    // The address the script was given; empty until it ran.
    QString argument() const
    {
        QFile f(m_folder + QStringLiteral("/argument"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Lets a script made to wait answer.
    void release() const
    {
        QFile f(m_folder + QStringLiteral("/release"));
        f.open(QIODevice::WriteOnly);
    }

    // Whether the script is running, or ran.
    bool started() const { return QFileInfo::exists(m_folder + QStringLiteral("/argument")); }

    // Whether the script ran and its process is gone (its parent took its end).
    bool ended() const
    {
        QFile f(m_folder + QStringLiteral("/pid"));
        if (!QFileInfo::exists(m_folder + QStringLiteral("/argument")) || !f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray pid = f.readAll().trimmed();
        return !pid.isEmpty() && !QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid));
    }

private:
    QString m_folder;
    QByteArray m_pathBefore;
};

} // namespace testsupport
