// The web engine behind WebView: its module, loaded at the first need.
#include "MoteurWeb.h"
#include "WebView.h"

#include "platform/Modules.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Qt WebEngine shares its graphics contexts with the application's, which
// must be set up before the application object exists; an engine started
// later, from a module, has none to share and crashes in its renderer.
// Drawing the pages in software needs no shared context. The engine's own
// pages (a site that cannot be reached, its prompts) follow its language,
// which it takes from the system unless told: it is told the program's. The
// engine reads all this when it starts, so it is set before the module is
// loaded and again before each view is made (setting it twice changes
// nothing).
void preparerMoteur()
{
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", drapeauxMoteurWeb(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

// The module's entry, or nullptr when the module is absent or unusable. It
// is loaded once and stays loaded: the engine's threads live on in the
// process once started.
CreerMoteurWebFn entreeModule()
{
    static CreerMoteurWebFn entree = [] {
        preparerMoteur();
        return reinterpret_cast<CreerMoteurWebFn>(platform::entreeModule(cheminModuleMoteurWeb(), kEntreeMoteurWeb));
    }();
    return entree;
}

class EngineWebView : public WebView {
public:
    EngineWebView(QWidget *parent, CreerMoteurWebFn creer) : WebView(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        MoteurWeb::Rappels rappels;
        rappels.statut = [this](const QString &t) { emit StatusTextChange(t); };
        rappels.navigation = [this](const QString &t) { emit NavigateComplete2(t); };
        rappels.document = [this](const QString &t) { emit DocumentComplete(t); };
        rappels.panne = [this](const QString &t) { emit EngineFailed(t); };
        platform::ProgramFolder::makeFolder(QStringLiteral("web"));
        m_moteur.reset(creer(this, platform::ProgramFolder::filePath(QStringLiteral("web")), languesMoteurWeb(),
                             std::move(rappels)));
        if (m_moteur)
            layout->addWidget(m_moteur->vue());
    }

    bool valide() const { return m_moteur != nullptr; }

    void Navigate(const QString &address) override
    {
        const QUrl url = adresseTapee(address);
        if (!url.isEmpty())
            m_moteur->naviguer(url);
    }
    void GoBack() override { m_moteur->precedent(); }
    void GoForward() override { m_moteur->suivant(); }
    void Stop() override { m_moteur->arreter(); }
    QString LocationURL() const override { return m_moteur->adresse(); }

private:
    std::unique_ptr<MoteurWeb> m_moteur;
};

} // namespace

QString cheminModuleMoteurWeb() { return platform::cheminModule(kModuleMoteurWeb, "AMBRELO_WEBENGINE_MODULE"); }

bool moduleMoteurWebPresent() { return QFileInfo(cheminModuleMoteurWeb()).isFile(); }

QByteArray drapeauxMoteurWeb(const QByteArray &donnes)
{
    QByteArrayList drapeaux = donnes.simplified().split(' ');
    drapeaux.removeAll(QByteArray());
    const auto donne = [&drapeaux](const QByteArray &nom) {
        return std::any_of(drapeaux.cbegin(), drapeaux.cend(),
                           [&nom](const QByteArray &d) { return d == nom || d.startsWith(nom + '='); });
    };
    if (!donne("--disable-gpu"))
        drapeaux << "--disable-gpu";
    if (!donne("--lang"))
        drapeaux << "--lang=" + platform::langueProgramme().bcp47Name().toLatin1();
    return drapeaux.join(' ');
}

QString languesMoteurWeb()
{
    const QLocale langue = platform::langueProgramme();
    return langue.name().replace(QLatin1Char('_'), QLatin1Char('-')) + QLatin1Char(',')
           + QLocale::languageToCode(langue.language());
}

WebView *creerMoteurWeb(QWidget *parent) { return creerMoteurWeb(parent, entreeModule()); }

WebView *creerMoteurWeb(QWidget *parent, CreerMoteurWebFn creer)
{
    if (!creer)
        return nullptr;
    preparerMoteur();
    auto *view = new EngineWebView(parent, creer);
    if (view->valide())
        return view;
    delete view;
    return nullptr;
}
