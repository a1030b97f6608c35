#include "LancerImpression.h"

#include "core/Declarations.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/ImpressionLivret.h"

#include <QString>

#include <array>

namespace {
struct ProcedureKind {
    std::function<void()> impression;
    std::function<void(const QString &)> seeding;
};

std::array<ProcedureKind, 6> &procedures()
{
    static std::array<ProcedureKind, 6> table = [] {
        std::array<ProcedureKind, 6> t;
        t[JaquetteLivret].impression = ImpressionLivret;
        return t;
    }();
    return table;
}
} // namespace

void DefinirImpression(int kind, std::function<void()> impression, std::function<void(const QString &)> seeding)
{
    if (kind < 1 || kind > 5)
        return;
    procedures()[size_t(kind)] = {std::move(impression), std::move(seeding)};
}

void LancerImpression()
{
    const int kind = JaquetteCourante();
    if (kind < 1 || kind > 5)
        return;
    NomBoiteCourante = NomBoite(kind);

    // An empty model key is replaced by the first model; a missing one is
    // left to the print procedure's default.
    const QString section = QStringLiteral("NomBoite") + NomBoiteCourante;
    const QString modele = QStringLiteral("Modele");
    if (platform::Settings::keys(platform::kAppName, section).contains(modele, Qt::CaseInsensitive)
        && platform::GetSetting(section, modele, QStringLiteral("01-Modele")).isEmpty()) {
        platform::SaveSetting(section, modele, QStringLiteral("01-Modele"));
        platform::SaveSetting(section, QStringLiteral("NModele"), QStringLiteral("0"));
    }

    const ProcedureKind &p = procedures()[size_t(kind)];
    if (p.seeding)
        p.seeding(NomBoiteCourante);
    if (p.impression)
        p.impression();
}
