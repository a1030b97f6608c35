#include "WebView.h"

#include "platform/OuvrirDocument.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <unistd.h>

QUrl WebView::adresseTapee(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QUrl();
    // A path of this system is a local file, whatever QUrl would guess.
    if (QDir::isAbsolutePath(t))
        return QUrl::fromLocalFile(t);
    return QUrl::fromUserInput(t);
}

PlainWebView::PlainWebView(QWidget *parent) : WebView(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &link) { ouvrir(m_browser->source().resolved(link)); });
    connect(m_browser, &QTextBrowser::highlighted, this,
            [this](const QUrl &link) { emit StatusTextChange(link.toString()); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        emit NavigateComplete2(url.toString());
        emit DocumentComplete(url.toString());
    });
}

void PlainWebView::Navigate(const QString &address) { ouvrir(adresseTapee(address)); }

void PlainWebView::ouvrir(const QUrl &url)
{
    if (url.isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // The status says what is known: the page handed to the desktop's
        // browser until the desktop answers, then open or not. A failure
        // says so as soon as the user is told why, late as it may come; a
        // page gone by then hears nothing.
        const QString adresse = url.toString();
        const QString ouverte = QStringLiteral("Page ouverte dans le navigateur du bureau : %1").arg(adresse);
        const QString nonOuverte = QStringLiteral("Impossible d'ouvrir la page dans le navigateur du bureau : %1").arg(adresse);
        QPointer<PlainWebView> self(this);
        const int code = platform::OuvrirDocument(adresse, [self, ouverte, nonOuverte](bool opened, const QString &) {
            if (self)
                emit self->StatusTextChange(opened ? ouverte : nonOuverte);
        });
        emit StatusTextChange(code == platform::kOuvertureAcceptee
                                  ? QStringLiteral("Page confiée au navigateur du bureau : %1").arg(adresse)
                                  : nonOuverte);
        return;
    }
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
        emit StatusTextChange(QStringLiteral("Page introuvable : %1").arg(url.toDisplayString()));
        return;
    }
    m_browser->setSource(url);
}

void PlainWebView::GoBack() { m_browser->backward(); }

void PlainWebView::GoForward() { m_browser->forward(); }

QString PlainWebView::LocationURL() const { return m_browser->source().toString(); }

namespace {
WebViewFactory &factory()
{
    static WebViewFactory f;
    return f;
}
} // namespace

void setWebViewFactory(WebViewFactory f) { factory() = std::move(f); }

// A fresh start makes the engine's view, or the plain viewer without it.
AMBRELO_STATE_RESET([] { factory() = {}; });

QString raisonSansMoteurWeb()
{
#ifndef AMBRELO_WEBENGINE
    return QStringLiteral("Navigateur intégré absent de cette version : les pages web s'ouvrent dans le navigateur du bureau.");
#else
    // Test executables switch the engine off, so that only its own test
    // starts it.
    if (qEnvironmentVariableIsSet("AMBRELO_NO_WEBENGINE"))
        return QStringLiteral("Navigateur intégré désactivé : les pages web s'ouvrent dans le navigateur du bureau.");
    if (!moduleMoteurWebPresent())
        return QStringLiteral("Navigateur intégré absent de cette installation : les pages web s'ouvrent dans le "
                              "navigateur du bureau.");
    // The engine's sandbox refuses the root account; the program never turns
    // it off by itself.
    if (::geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1")
        return QStringLiteral("Le navigateur intégré ne démarre pas sous le compte root : les pages web "
                              "s'ouvrent dans le navigateur du bureau.");
    return QString();
#endif
}

WebView *creerWebView(QWidget *parent, QString *why)
{
    if (factory())
        return factory()(parent, why);
    QString reason = raisonSansMoteurWeb();
    if (reason.isEmpty()) {
        if (WebView *engine = creerMoteurWeb(parent))
            return engine;
        reason = QStringLiteral("Le navigateur intégré n'a pas pu démarrer.");
    }
    if (why)
        *why = reason;
    return new PlainWebView(parent);
}
