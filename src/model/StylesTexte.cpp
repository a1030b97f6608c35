/*
 * Reads each text style from the "Color" settings section through one routine, lireStyle, which
 * builds its keys from the style word of nomStyle and checks every value; a value that does not
 * read keeps the StyleTexteLu default and logs the text replaced. The horizontal and spine
 * readings differ only in how bold and italic are taken.
 */
#include "model/StylesTexte.h"

#include "model/Journal.h"
#include "platform/Settings.h"
#include "platform/ValueRules.h"

namespace {
const QString kSection = QStringLiteral("Color");

QString lire(const QString &key, const QString &defaut) { return platform::GetSetting(kSection, key, defaut); }

StyleTexteLu lireStyle(StyleTexte style, bool moinsUnSeulement)
{
    const QString s = nomStyle(style);
    StyleTexteLu p;

    const auto verite = [&](const QString &key) {
        const QString texte = lire(key, QStringLiteral("0"));
        // A text that reads neither as true nor as false is false; told once.
        if (platform::vb::lireVerite(texte, true) != platform::vb::lireVerite(texte, false))
            signalerValeurRemplacee(kSection, key, texte, QStringLiteral("false"));
        // The spine reading ignores the true/false reading: only a stored number equal to -1
        // counts, so "1" or "True" give false here.
        if (moinsUnSeulement) {
            const std::optional<double> n = platform::vb::lireNombre(texte);
            return n && *n == -1;
        }
        return platform::vb::lireVerite(texte, false);
    };
    p.italique = verite(QStringLiteral("FontI") + s);
    p.gras = verite(QStringLiteral("FontB") + s);

    const QString cleCouleur = QStringLiteral("Color") + s;
    const QString couleur = lire(cleCouleur, QStringLiteral("0"));
    // On failure nothing is assigned, so couleur keeps the struct's 0 (black) and only the log
    // line records the replacement.
    if (const std::optional<quint32> c = platform::vb::lireCouleurStockee(couleur))
        p.couleur = *c;
    else
        signalerValeurRemplacee(kSection, cleCouleur, couleur, QStringLiteral("black"));

    const QString cleTaille = QStringLiteral("Taille") + s;
    const QString taille = lire(cleTaille, QStringLiteral("3"));
    const std::optional<double> n = platform::vb::lireNombre(taille);
    // A text without a number becomes -1, so it fails the range check just as 20 does; either way
    // tailleIndex keeps its default 3.
    const qint64 index = n ? platform::vb::toLong(*n) : -1;
    if (index >= 0 && index <= 8)
        p.tailleIndex = int(index);
    else
        signalerValeurRemplacee(kSection, cleTaille, taille, QStringLiteral("size index 3 (9 points)"));

    // A blank face keeps "verdana" without a log line, unlike the other keys.
    const QString face = lire(QStringLiteral("Font") + s, QStringLiteral("verdana"));
    if (!face.trimmed().isEmpty())
        p.face = face;
    return p;
}
} // namespace

QString nomStyle(StyleTexte style)
{
    switch (style) {
    case StyleTexte::Lib: return QStringLiteral("Lib");
    case StyleTexte::Titre: return QStringLiteral("Titre");
    case StyleTexte::Infos: return QStringLiteral("Infos");
    case StyleTexte::Pistes: return QStringLiteral("Pistes");
    }
    // Reached only for a value outside the four enumerators, which would give keys with no style
    // word.
    return QString();
}

StyleTexteLu LireStyleTexte(StyleTexte style) { return lireStyle(style, false); }

StyleTexteLu LireStyleTranche() { return lireStyle(StyleTexte::Titre, true); }
