#include "FontSets.h"

#include "platform/Settings.h"
#include "platform/ValueRules.h"

#include <QWidget>

namespace {
const QString kSection = QStringLiteral("Color");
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
