#pragma once
// A launcher window on private folders, with every way out recorded:
// programs started, documents opened, dialogs asked, the end of the program.

#include "TestSupport.h"

#include "launcher/FrmMain.h"
#include "launcher/LauncherSeams.h"
#include "launcher/TrayHost.h"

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

// What the recording notification area saw.
struct TrayState {
    bool available = true;
    bool present = false;
    int shows = 0;
    int removes = 0;
    QString tip;
    QIcon icon;
    QMenu *menu = nullptr;
};

class FakeTray : public lanceva::TrayHost {
public:
    explicit FakeTray(std::shared_ptr<TrayState> state) : m_state(std::move(state)) {}
    bool available() const override { return m_state->available; }
    void show(const QIcon &icon, const QString &tip, QMenu *menu) override
    {
        ++m_state->shows;
        m_state->present = m_state->available;
        m_state->icon = icon;
        m_state->tip = tip;
        m_state->menu = menu;
    }
    void remove() override
    {
        ++m_state->removes;
        m_state->present = false;
    }
    bool present() const override { return m_state->present; }

private:
    std::shared_ptr<TrayState> m_state;
};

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
    // The notification area: a recording one, present unless a test says not.
    std::shared_ptr<TrayState> tray = std::make_shared<TrayState>();

    LauncherFixture()
    {
        lanceva::setTrayHostFactory([this] { return std::make_unique<FakeTray>(tray); });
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
