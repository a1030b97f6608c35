#pragma once
// What the web search page needs of a browser, behind one small interface:
// navigate to a typed address, back, forward, stop, and three notifications
// (status text, navigation complete, document complete), each with the
// address.
//
// Two browsers stand behind it:
//  - Qt WebEngine (its module is built when the CMake option AMBRELO_WEBENGINE
//    is on, the default, and loaded at the page's first show: see
//    MoteurWeb.h), the real browser. Its profile keeps cookies and cache in
//    the program folder's "web". Its sandbox stays on; where the engine cannot
//    start (no module, as root without the sandbox switched off by the
//    environment, or when its process dies), the page falls back to the plain
//    viewer.
//  - the plain viewer, a QTextBrowser that shows local pages (the help) and
//    hands http and https addresses to the desktop's browser through
//    OuvrirDocument, saying in the status text that the page was handed to
//    it, then, when the desktop answers, whether it was opened there or
//    could not be (at once, or whenever the desktop's opener gives up).
//
// A typed address without a scheme is read as QUrl::fromUserInput reads it.

#include "MoteurWeb.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class WebView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Navigate(const QString &address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    // The address shown now (empty before the first navigation).
    virtual QString LocationURL() const = 0;

    // The address a typed text stands for (an empty URL for a blank text).
    static QUrl adresseTapee(const QString &text);

Q_SIGNALS:
    void StatusTextChange(const QString &text);
    void NavigateComplete2(const QString &address);
    void DocumentComplete(const QString &address);
    // The engine stopped working (its process died); the reason in French.
    void EngineFailed(const QString &why);
};

// The plain viewer.
class PlainWebView : public WebView {
    Q_OBJECT
public:
    explicit PlainWebView(QWidget *parent = nullptr);

    void Navigate(const QString &address) override;
    void GoBack() override;
    void GoForward() override;
    void Stop() override {}
    QString LocationURL() const override;

    class QTextBrowser *browser() const { return m_browser; }

private:
    void ouvrir(const QUrl &url);
    class QTextBrowser *m_browser;
};

// Creates the page's browser: the web engine when it is built and can start
// here, otherwise the plain viewer, with the reason in why. Tests install
// their own factory (an empty function puts the default back).
using WebViewFactory = std::function<WebView *(QWidget *parent, QString *why)>;
void setWebViewFactory(WebViewFactory factory);
WebView *creerWebView(QWidget *parent, QString *why);

// Why the web engine cannot start here (empty when it can, or may). The
// variable AMBRELO_NO_WEBENGINE (set by the test environment) switches it off.
QString raisonSansMoteurWeb();

// The web engine's browser, through its module (nullptr when the module is
// absent or cannot be loaded), or through the entry given.
WebView *creerMoteurWeb(QWidget *parent);
WebView *creerMoteurWeb(QWidget *parent, CreerMoteurWebFn creer);
// What the engine is started with: its command-line flags
// (QTWEBENGINE_CHROMIUM_FLAGS) from those already given, no GPU and the
// program's language for the engine's own pages, each unless already given;
// and the languages the pages are asked in.
QByteArray drapeauxMoteurWeb(const QByteArray &donnes);
QString languesMoteurWeb();
// Where the module is looked for: beside the program, or where the variable
// AMBRELO_WEBENGINE_MODULE says.
QString cheminModuleMoteurWeb();
bool moduleMoteurWebPresent();
