#include "TestSupport.h"

#include "platform/Settings.h"

#include <QDir>
#include <QWidget>

namespace testsupport {

namespace {
void restoreVar(const char *name, bool had, const QByteArray &value)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}
} // namespace

TestEnvironment::TestEnvironment()
{
    m_hadHome = qEnvironmentVariableIsSet("AMBRELO_HOME");
    m_oldHome = qgetenv("AMBRELO_HOME");
    m_hadLauncherHome = qEnvironmentVariableIsSet("LANCEVA_HOME");
    m_oldLauncherHome = qgetenv("LANCEVA_HOME");
    m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");

    QDir root(m_root.path());
    root.mkpath(QStringLiteral("home"));
    root.mkpath(QStringLiteral("config"));
    qputenv("AMBRELO_HOME", programFolder().toLocal8Bit());
    qputenv("LANCEVA_HOME", programFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    platform::Settings::resetCache();
}

TestEnvironment::~TestEnvironment()
{
    restoreVar("AMBRELO_HOME", m_hadHome, m_oldHome);
    restoreVar("LANCEVA_HOME", m_hadLauncherHome, m_oldLauncherHome);
    restoreVar("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
    platform::Settings::resetCache();
}

QString TestEnvironment::programFolder() const { return m_root.path() + QStringLiteral("/home"); }
QString TestEnvironment::configFolder() const { return m_root.path() + QStringLiteral("/config"); }

QString outputFolder()
{
    const QString dir = QStringLiteral(AMBRELO_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

QString saveOutputImage(const QImage &image, const QString &name)
{
    QString file = name;
    if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    const QString path = outputFolder() + QLatin1Char('/') + file;
    image.save(path, "PNG");
    return path;
}

QImage grabWidget(QWidget *widget)
{
    widget->ensurePolished();
    return widget->grab().toImage();
}

} // namespace testsupport
