#pragma once
// A launcher window on private folders, with every way out recorded:
// programs started, documents opened, dialogs asked, the end of the program.

#include "TestSupport.h"

#include "launcher/FrmMain.h"
#include "launcher/LauncherSeams.h"

#include "platform/AppInstance.h"
#include "platform/DialogSeam.h"
#include "platform/OuvrirDocument.h"
#include "platform/Settings.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

struct LauncherFixture {
    struct Dialog {
        QString kind;
        QVariantMap request;
    };

    testsupport::TestEnvironment env;
    QStringList started;
    QList<QUrl> opened;
    QList<Dialog> dialogs;
    QList<int> ends;
    // What the "openFile" dialog answers (an empty text is a cancel).
    QString fileAnswer;
    bool realStarter = false;
    std::unique_ptr<platform::dialogs::ScopedHandler> handler;
    std::unique_ptr<lanceva::FrmMain> window;

    LauncherFixture()
    {
        platform::AppInstance::release();
        lanceva::setProgramStarter([this](const QString &path) {
            started << path;
            return true;
        });
        lanceva::setProgramEnder([this](int code) { ends << code; });
        platform::setDocumentOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        handler = std::make_unique<platform::dialogs::ScopedHandler>(
            [this](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
                dialogs.append({kind, request});
                if (kind == QLatin1String("openFile"))
                    return QVariant(fileAnswer);
                return QVariant(true);
            });
    }
    ~LauncherFixture()
    {
        window.reset();
        lanceva::setProgramStarter({});
        lanceva::setProgramEnder({});
        platform::setDocumentOpener({});
        platform::AppInstance::release();
    }

    // Lets programs really start (QProcess), still without a shell.
    void useRealStarter() { lanceva::setProgramStarter({}); }

    lanceva::FrmMain *load()
    {
        window = std::make_unique<lanceva::FrmMain>();
        window->Form_Load();
        return window.get();
    }

    QString setting(const QString &section, const QString &key) const
    {
        platform::Settings::resetCache();
        return platform::Settings::get(lanceva::kLanceva, section, key, QStringLiteral("<absent>"));
    }
    void store(const QString &section, const QString &key, const QString &value) const
    {
        platform::Settings::save(lanceva::kLanceva, section, key, value);
    }
};

// Writes an executable shell script; its body is given.
inline QString writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// Puts a folder in front of PATH for the lifetime of the object.
class PathGuard {
public:
    explicit PathGuard(const QString &folder) : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", (folder + QLatin1Char(':')).toLocal8Bit() + m_old);
    }
    ~PathGuard() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};
