// The keyring module: QtKeychain behind the program's small face.
#include "platform/Trousseau.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// How long a keyring may take to answer (it may ask the user to unlock it).
constexpr int kAttenteMs = 3000;

// Implements the platform keyring with QtKeychain jobs, each run to completion synchronously
// through executer.
class TrousseauKeychain final : public platform::Trousseau {
public:
    Reponse lire(const QString &service, const QString &cle, QString &valeur) override
    {
        QKeychain::ReadPasswordJob job(service);
        // Auto-delete is turned off because the job lives on the stack; a job that deleted itself
        // after finishing would free a stack object.
        job.setAutoDelete(false);
        job.setKey(cle);
        const Reponse r = executer(job);
        // valeur is written only on success; on Absente or Panne the caller's string keeps its old
        // content.
        if (r == Reponse::Faite)
            valeur = job.textData();
        return r;
    }

    Reponse ecrire(const QString &service, const QString &cle, const QString &valeur) override
    {
        QKeychain::WritePasswordJob job(service);
        job.setAutoDelete(false);
        job.setKey(cle);
        job.setTextData(valeur);
        return executer(job);
    }

    Reponse effacer(const QString &service, const QString &cle) override
    {
        QKeychain::DeletePasswordJob job(service);
        job.setAutoDelete(false);
        job.setKey(cle);
        return executer(job);
    }

private:
    static Reponse executer(QKeychain::Job &job)
    {
        // Blocks in a local event loop until the job's finished signal or the kAttenteMs timer,
        // whichever comes first; user input is excluded while waiting.
        QEventLoop loop;
        bool fini = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            fini = true;
            loop.quit();
        });
        QTimer::singleShot(kAttenteMs, &loop, &QEventLoop::quit);
        job.start();
        // A job that finishes inside start() has already called quit(); entering exec() afterwards
        // would then wait for the full timeout, so the flag is checked first.
        if (!fini)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Still unfinished means the timer ended the loop, which counts as Panne, like every error
        // other than a missing entry.
        if (!fini)
            return Reponse::Panne;
        switch (job.error()) {
        case QKeychain::NoError:
            return Reponse::Faite;
        case QKeychain::EntryNotFound:
            return Reponse::Absente;
        default:
            return Reponse::Panne;
        }
    }
};

} // namespace

// Exported with C linkage so the module's factory can be looked up by name; the object is
// allocated here and not kept.
extern "C" Q_DECL_EXPORT platform::Trousseau *ambrelo_creer_trousseau() { return new TrousseauKeychain; }
