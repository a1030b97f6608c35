#pragma once
// The web engine as the web page sees it once its module is loaded: a view
// and the few operations the page asks of it. The engine (Qt WebEngine, with
// the hundred libraries and the graphics set-up it brings) lives in a module
// of its own, libambrelo_webengine.so beside the program, loaded the first
// time the web page is shown; no executable links it, so the start of the
// program never pays for it.
//
// Only Qt's own types cross between the program and the module: the module
// knows nothing of the program's classes, and hands its notifications back
// through the functions it is given.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

class MoteurWeb {
public:
    struct Rappels {
        std::function<void(const QString &)> statut;     // status text
        std::function<void(const QString &)> navigation; // address shown now
        std::function<void(const QString &)> document;   // page loaded
        std::function<void(const QString &)> panne;      // the engine stopped, why
    };

    virtual ~MoteurWeb() = default;
    // The engine's view, a child of the parent given at creation.
    virtual QWidget *vue() = 0;
    virtual void naviguer(const QUrl &url) = 0;
    virtual void precedent() = 0;
    virtual void suivant() = 0;
    virtual void arreter() = 0;
    virtual QString adresse() const = 0;
};

// The module's one entry: creates the engine's view in parent, its profile
// (cookies, cache) kept in dossierProfil; langues is the list of languages
// the pages are asked in, most wanted first ("fr-FR,fr": the Accept-Language
// of every request).
using CreerMoteurWebFn = MoteurWeb *(*)(QWidget *parent, const QString &dossierProfil, const QString &langues,
                                        MoteurWeb::Rappels rappels);
inline constexpr const char *kEntreeMoteurWeb = "ambrelo_creer_moteur_web";
inline constexpr const char *kModuleMoteurWeb = "libambrelo_webengine.so";
