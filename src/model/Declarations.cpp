/*
 * Holds the shared album record and booklet counters, reads and stores the jacket kind in the
 * Header settings section, and maps a kind to its box name. ReinitialiserEtatDessin puts that
 * state back to its start, and the state-reset hook runs it too.
 */
#include "model/Declarations.h"

#include "platform/Settings.h"
#include "model/Journal.h"
#include "platform/ProcessState.h"

std::array<QString, kNombreChampsFiche> FicheAlbum;
int NbPistes = 0;
qint16 DebutLivret = 0;
qint16 DebutLivretAffiche = 0;

namespace {
// This is the range 1 to 5 of the TypeJaquette enum.
bool isKind(int k) { return k >= JaquetteDvd && k <= JaquetteLivret; }

// A whole number stored as text, or fallback when it is not one.
int storedNumber(const QString &key, int fallback)
{
    bool ok = false;
    const QString text = platform::GetSetting(QStringLiteral("Header"), key).trimmed();
    const int v = text.toInt(&ok);
    // Only a non-empty text that is no number is reported; an empty text falls back without a
    // warning.
    if (!ok && !text.isEmpty())
        qCWarning(lcModel) << "setting Header" << key << "is not a whole number; using" << fallback;
    return ok ? v : fallback;
}
} // namespace

int JaquetteCourante()
{
    // The fallback 0 is no kind, so a missing key goes on to the Ligne check. For example, Ligne 1
    // with SousLigne 3 gives 3, and SousLigne 7 gives 2.
    const int stored = storedNumber(QStringLiteral("Jaquette"), 0);
    if (isKind(stored))
        return stored;
    if (storedNumber(QStringLiteral("Ligne"), 0) == 1) {
        const int item = storedNumber(QStringLiteral("SousLigne"), 0);
        if (isKind(item))
            return item;
    }
    return JaquetteCD;
}

void DefinirJaquetteCourante(int kind)
{
    // Any other value leaves the setting untouched.
    if (isKind(kind))
        platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("Jaquette"), QString::number(kind));
}

QString NomBoite(int kind)
{
    switch (kind) {
    case JaquetteDvd: return QStringLiteral("Boitier Dvd");
    case JaquetteCD: return QStringLiteral("Boitier CD");
    case JaquetteSlim: return QStringLiteral("Boitier CD Slim");
    case JaquetteEtiquette: return QStringLiteral("Etiquette CD");
    case JaquetteLivret: return QStringLiteral("Livret");
    default: return QString();
    }
}

void ViderFicheAlbum()
{
    for (auto &f : FicheAlbum)
        f.clear();
    NbPistes = 0;
}

void ReinitialiserEtatDessin()
{
    ViderFicheAlbum();
    // Unlike ViderFicheAlbum, this also puts both booklet counters back to 0.
    DebutLivret = 0;
    DebutLivretAffiche = 0;
}

// A fresh start has no record on the pages and the booklet at its first page.
AMBRELO_STATE_RESET([] { ReinitialiserEtatDessin(); });

QString AdresseSiteAuteur()
{
    return platform::GetSetting(QStringLiteral("Liens"), QStringLiteral("SiteAuteur"),
                                QStringLiteral("https://example.org/ambrelo/"));
}
