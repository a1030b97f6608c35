#pragma once
// The desktop's keyring as the secret store sees it once its module is
// loaded. QtKeychain (and D-Bus behind it) lives in a module of its own,
// libambrelo_keyring.so beside the program, loaded at the first secret read
// or written; no executable links it, so the start of the program never
// pays for it. Only Qt's own types cross between the program and the module.

#include <QString>

namespace platform {

class Trousseau {
public:
    enum class Reponse {
        Faite,   // done
        Absente, // no such entry
        Panne    // no keyring, a locked one refused, or no answer in time
    };

    virtual ~Trousseau() = default;
    virtual Reponse lire(const QString &service, const QString &cle, QString &valeur) = 0;
    virtual Reponse ecrire(const QString &service, const QString &cle, const QString &valeur) = 0;
    virtual Reponse effacer(const QString &service, const QString &cle) = 0;
};

// The module's one entry: the keyring, or nullptr when none can be used.
using CreerTrousseauFn = Trousseau *(*)();
inline constexpr const char *kEntreeTrousseau = "ambrelo_creer_trousseau";
inline constexpr const char *kModuleTrousseau = "libambrelo_keyring.so";

} // namespace platform
