#include "LancerImpression.h"

#include "model/Declarations.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionBoitierCd.h"
#include "printing/ImpressionBoitierDvd.h"
#include "printing/ImpressionEtiquette.h"
#include "printing/ImpressionLivret.h"
#include "model/ModelesUsine.h"
#include "platform/ProcessState.h"

#include <QString>

#include <array>

namespace {
using Procedures = std::array<std::function<void()>, 6>;

// The print procedure each kind has of its own.
const Procedures &proceduresPropres()
{
    static const Procedures table = [] {
        Procedures t;
        t[JaquetteDvd] = ImpressionBoitierDvd;
        t[JaquetteCD] = ImpressionBoitierCd;
        t[JaquetteSlim] = ImpressionBoitierDvd;
        t[JaquetteEtiquette] = ImpressionEtiquette;
        t[JaquetteLivret] = ImpressionLivret;
        return t;
    }();
    return table;
}

Procedures &procedures()
{
    static Procedures table = proceduresPropres();
    return table;
}

// A fresh start prints each kind with its own procedure.
AMBRELO_STATE_RESET([] { procedures() = proceduresPropres(); });
} // namespace

void DefinirImpression(int kind, std::function<void()> impression)
{
    if (kind < 1 || kind > 5)
        return;
    procedures()[size_t(kind)] = impression ? std::move(impression) : proceduresPropres()[size_t(kind)];
}

void LancerImpression()
{
    const int kind = JaquetteCourante();
    if (kind < 1 || kind > 5)
        return;
    NomBoiteCourante = NomBoite(kind);
    // The settings a job stores (model defaults, the built-in models) reach
    // the file once, at its end, not once per key.
    platform::SettingsWriteBatch lot;

    // An empty model key is replaced by the first model; a missing one is
    // left to the print procedure's default.
    const QString section = QStringLiteral("NomBoite") + NomBoiteCourante;
    const QString modele = QStringLiteral("Modele");
    if (platform::Settings::keys(platform::kAppName, section).contains(modele, Qt::CaseInsensitive)
        && platform::GetSetting(section, modele, QStringLiteral("01-Modele")).isEmpty()) {
        platform::SaveSetting(section, modele, QStringLiteral("01-Modele"));
        platform::SaveSetting(section, QStringLiteral("NModele"), QStringLiteral("0"));
    }

    // The kind's built-in models (none for the booklet) and NbModelesUsine.
    InitModelesJaquette(kind);
    if (const auto &impression = procedures()[size_t(kind)])
        impression();
}
