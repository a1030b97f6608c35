/*
 * Turns the stored texts of a box's layout section, its stretch key and the jacket background keys
 * into typed values, each falling back to its own default. LireDispo reads nine keys of section
 * "Dispo" + box name through lireOption, and colonnesPermises then derives the track columns from
 * two of them. LireEtirer and LireFond read their keys directly, and nothing here writes a
 * setting.
 */
#include "model/LayoutSettings.h"

#include "platform/Settings.h"
#include "platform/ValueRules.h"
#include "model/Journal.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Keeps the stored text, its number and whether that number is among the choices. For "Options4"
// with choices 0, 1, 2, a stored "2" is listed. A stored "5" gives the number 5 but is not listed.
// A stored "x" gives no number, logs one warning and is not listed.
OptionDispo lireOption(const QString &section, const char *key, const char *defaut,
                       std::initializer_list<int> choix)
{
    OptionDispo o;
    o.texte = platform::GetSetting(section, QString::fromLatin1(key), QString::fromLatin1(defaut));
    o.valeur = platform::vb::lireNombre(o.texte);
    if (!o.valeur)
        qCWarning(lcModel) << "setting" << section << key << "is not a number; the option counts as unset";
    o.listee = o.valeur && std::any_of(choix.begin(), choix.end(), [&](int c) { return *o.valeur == c; });
    return o;
}

} // namespace

OptionsDispo LireDispo(const QString &boxName)
{
    const QString s = QStringLiteral("Dispo") + boxName;
    OptionsDispo d;
    d.infos2 = lireOption(s, "Infos 2", "0", {-1, 0});
    d.photoG = lireOption(s, "1PhotoG", "0", {-1, 0});
    d.infos0 = lireOption(s, "Infos 0", "-1", {-1, 0});
    d.options1 = lireOption(s, "Options1", "0", {0, 1});
    d.infos1 = lireOption(s, "Infos 1", "-1", {-1, 0});
    d.options2 = lireOption(s, "Options2", "0", {0, 1});
    d.options3 = lireOption(s, "Options3", "0", {0, 1, 2, 3});
    d.options3Haut = lireOption(s, "Options3_Haut", "0", {0, 1});
    d.options4 = lireOption(s, "Options4", "0", {0, 1, 2});
    return d;
}

// With "1PhotoG" -1 and "Options4" 2 the result is 2. With "1PhotoG" 0 it is 0, whatever
// "Options4" holds. A very large "Options4" is held to 1000 before the cast to int.
int colonnesPermises(const OptionsDispo &dispo)
{
    if (!dispo.photoG.valeur || *dispo.photoG.valeur == 0)
        return 0;
    if (!dispo.options4.valeur || *dispo.options4.valeur < 0)
        return 0;
    return int(std::min<qint64>(platform::vb::toLong(*dispo.options4.valeur), 1000));
}

bool LireEtirer(const QString &boxName)
{
    const auto v = platform::vb::lireNombre(
        platform::GetSetting(QStringLiteral("Etiquette") + boxName, QStringLiteral("Etirer"), QStringLiteral("0")));
    return v && *v == -1;
}

FondJaquette LireFond()
{
    // Each read falls back on its own. A colour that does not read keeps the struct's white, and a
    // texture mode holding no number leaves texture mode on.
    FondJaquette f;
    const QString couleur =
        platform::GetSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xFFFFFF));
    if (const std::optional<quint32> c = platform::vb::lireCouleurStockee(couleur))
        f.couleur = *c;
    else
        signalerValeurRemplacee(QStringLiteral("Color"), QStringLiteral("FColor"), couleur, QStringLiteral("white"));
    const QString mode = platform::GetSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0"));
    if (const std::optional<double> m = platform::vb::lireNombre(mode))
        f.textureActive = *m == 0;
    else
        signalerValeurRemplacee(QStringLiteral("Options"), QStringLiteral("Texture"), mode,
                                QStringLiteral("0 (texture)"));
    f.fichierTexture = platform::vb::trimBlanks(
        platform::GetSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QString()));
    f.photoTranche = platform::vb::lireVerite(
        platform::GetSetting(QStringLiteral("Options"), QStringLiteral("PhotoTranche"), QStringLiteral("1")), true);
    return f;
}
