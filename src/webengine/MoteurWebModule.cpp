// The web engine's module: Qt WebEngine behind the small face of
// tools/MoteurWeb.h, loaded by the web page at its first show.
#include "tools/MoteurWeb.h"

#include <QDir>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

namespace {

QWebEngineProfile *profil(const QString &dossier, const QString &langues)
{
    static QWebEngineProfile *p = [&dossier, &langues] {
        auto *profile = new QWebEngineProfile(QStringLiteral("Ambrelo"));
        QDir().mkpath(dossier + QStringLiteral("/cache"));
        profile->setPersistentStoragePath(dossier);
        profile->setCachePath(dossier + QStringLiteral("/cache"));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        // Sites answer in the program's language, not in the system's.
        profile->setHttpAcceptLanguage(langues);
        return profile;
    }();
    return p;
}

class MoteurWebEngine : public MoteurWeb {
public:
    MoteurWebEngine(QWidget *parent, const QString &dossier, const QString &langues, Rappels rappels)
        : m_rappels(std::move(rappels))
    {
        m_vue = new QWebEngineView(parent);
        m_vue->setPage(new QWebEnginePage(profil(dossier, langues), m_vue));
        QWebEnginePage *page = m_vue->page();
        QObject::connect(page, &QWebEnginePage::linkHovered, m_vue, [this](const QString &url) { dire(m_rappels.statut, url); });
        QObject::connect(page, &QWebEnginePage::loadStarted, m_vue,
                         [this] { dire(m_rappels.statut, QStringLiteral("Chargement de la page…")); });
        QObject::connect(page, &QWebEnginePage::urlChanged, m_vue,
                         [this](const QUrl &url) { dire(m_rappels.navigation, url.toString()); });
        QObject::connect(page, &QWebEnginePage::loadFinished, m_vue, [this](bool ok) {
            dire(m_rappels.statut, ok ? QStringLiteral("Terminé") : QStringLiteral("La page n'a pas pu être chargée."));
            dire(m_rappels.document, m_vue->url().toString());
        });
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, m_vue,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             if (status != QWebEnginePage::NormalTerminationStatus)
                                 dire(m_rappels.panne, QStringLiteral("Le navigateur intégré s'est arrêté : les pages "
                                                                      "web s'ouvrent dans le navigateur du bureau."));
                         });
    }

    // The view goes first: its signals reach this object's functions.
    ~MoteurWebEngine() override { delete m_vue; }

    QWidget *vue() override { return m_vue; }
    void naviguer(const QUrl &url) override { m_vue->setUrl(url); }
    void precedent() override { m_vue->back(); }
    void suivant() override { m_vue->forward(); }
    void arreter() override { m_vue->stop(); }
    QString adresse() const override { return m_vue->url().toString(); }

private:
    static void dire(const std::function<void(const QString &)> &rappel, const QString &texte)
    {
        if (rappel)
            rappel(texte);
    }

    Rappels m_rappels;
    QWebEngineView *m_vue;
};

} // namespace

extern "C" Q_DECL_EXPORT MoteurWeb *ambrelo_creer_moteur_web(QWidget *parent, const QString &dossierProfil,
                                                             const QString &langues, MoteurWeb::Rappels rappels)
{
    // Started after the application, the engine has no shared graphics
    // context (it draws in software, see the loader); its start-up report of
    // that context's format would read through a null one.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    return new MoteurWebEngine(parent, dossierProfil, langues, std::move(rappels));
}
