// The web engine behind WebView (built with AMBRELO_WEBENGINE).
#include "WebView.h"

#ifdef AMBRELO_WEBENGINE

#include "platform/ProgramFolder.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// One profile for the program's life, kept in the program folder.
QWebEngineProfile *profil()
{
    static QWebEngineProfile *p = [] {
        auto *profile = new QWebEngineProfile(QStringLiteral("Ambrelo"));
        platform::ProgramFolder::makeFolder(QStringLiteral("web/cache"));
        profile->setPersistentStoragePath(platform::ProgramFolder::filePath(QStringLiteral("web")));
        profile->setCachePath(platform::ProgramFolder::filePath(QStringLiteral("web/cache")));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        return profile;
    }();
    return p;
}

class EngineWebView : public WebView {
public:
    explicit EngineWebView(QWidget *parent) : WebView(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new QWebEngineView(this);
        m_view->setPage(new QWebEnginePage(profil(), m_view));
        layout->addWidget(m_view);
        QWebEnginePage *page = m_view->page();
        connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &url) { emit StatusTextChange(url); });
        connect(page, &QWebEnginePage::loadStarted, this,
                [this] { emit StatusTextChange(QStringLiteral("Chargement de la page…")); });
        connect(page, &QWebEnginePage::urlChanged, this,
                [this](const QUrl &url) { emit NavigateComplete2(url.toString()); });
        connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            emit StatusTextChange(ok ? QStringLiteral("Terminé") : QStringLiteral("La page n'a pas pu être chargée."));
            emit DocumentComplete(m_view->url().toString());
        });
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        emit EngineFailed(QStringLiteral("Le navigateur intégré s'est arrêté : les pages web "
                                                         "s'ouvrent dans le navigateur du bureau."));
                });
    }

    void Navigate(const QString &address) override
    {
        const QUrl url = adresseTapee(address);
        if (!url.isEmpty())
            m_view->setUrl(url);
    }
    void GoBack() override { m_view->back(); }
    void GoForward() override { m_view->forward(); }
    void Stop() override { m_view->stop(); }
    QString LocationURL() const override { return m_view->url().toString(); }

private:
    QWebEngineView *m_view;
};

} // namespace

WebView *creerMoteurWeb(QWidget *parent) { return new EngineWebView(parent); }

#else

WebView *creerMoteurWeb(QWidget *) { return nullptr; }

#endif
