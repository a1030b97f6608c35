#include "FontSets.h"

#include "platform/Settings.h"
#include "platform/ValueRules.h"

#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace {
const QString kSection = QStringLiteral("Color");
QString chercherFamille(const QString &face);
} // namespace

QString nomStyle(StyleTexte style)
{
    switch (style) {
    case StyleTexte::Lib: return QStringLiteral("Lib");
    case StyleTexte::Titre: return QStringLiteral("Titre");
    case StyleTexte::Infos: return QStringLiteral("Infos");
    case StyleTexte::Pistes: return QStringLiteral("Pistes");
    }
    return QString();
}

PoliceStyle LirePoliceStyle(StyleTexte style)
{
    const QString s = nomStyle(style);
    PoliceStyle p;
    p.italique = platform::vb::lireVerite(platform::GetSetting(kSection, QStringLiteral("FontI") + s, QStringLiteral("0")), false);
    p.gras = platform::vb::lireVerite(platform::GetSetting(kSection, QStringLiteral("FontB") + s, QStringLiteral("0")), false);
    p.couleur = platform::vb::lireCouleur(platform::GetSetting(kSection, QStringLiteral("Color") + s, QStringLiteral("0")), 0);
    const std::optional<double> taille =
        platform::vb::lireNombre(platform::GetSetting(kSection, QStringLiteral("Taille") + s, QStringLiteral("3")));
    const qint64 index = taille ? platform::vb::toLong(*taille) : 3;
    p.tailleIndex = (index >= 0 && index <= 8) ? int(index) : 3;
    const QString face = platform::GetSetting(kSection, QStringLiteral("Font") + s, QStringLiteral("verdana"));
    p.face = face.trimmed().isEmpty() ? QStringLiteral("verdana") : face;
    return p;
}

QString familleDisponible(const QString &face)
{
    // The font list does not change while the program runs: look each face
    // up once.
    static QHash<QString, QString> known;
    const QString key = face.trimmed().toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const QString family = chercherFamille(face);
    known.insert(key, family);
    return family;
}

namespace {
QString chercherFamille(const QString &face)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &f : families) {
        if (f.compare(face.trimmed(), Qt::CaseInsensitive) == 0)
            return f;
    }
    QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (general.isEmpty())
        general = QStringLiteral("Sans Serif");
    return general;
}
} // namespace

QColor PoliceStyle::color() const { return platform::vb::toQColor(couleur); }

QFont PoliceStyle::font() const
{
    QFont f(familleDisponible(face));
    f.setStyleHint(QFont::SansSerif);
    f.setItalic(italique);
    f.setBold(gras);
    f.setPointSize(pointSize());
    return f;
}

void AppliquerPolice(QWidget *target, const PoliceStyle &style)
{
    if (!target)
        return;
    target->setFont(style.font());
    QPalette pal = target->palette();
    const QColor c = style.color();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    target->setPalette(pal);
}

void AppliquerPoliceLib(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Lib)); }
void AppliquerPoliceTitre(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Titre)); }
void AppliquerPoliceInfos(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Infos)); }
void AppliquerPolicePistes(QWidget *target) { AppliquerPolice(target, LirePoliceStyle(StyleTexte::Pistes)); }

void AppliquerPolice(QFont &font, QColor &colour, StyleTexte style)
{
    const PoliceStyle p = LirePoliceStyle(style);
    font = p.font();
    colour = p.color();
}
