#include "Polices.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>

namespace {

// The installed family of that face (compared without regard to case), or
// nothing. A face named without the foundry that Qt's list adds to its family
// is that family: the font list shows it so, and a font of that name draws
// with one of its foundries.
std::optional<QString> familleInstallee(const QString &face)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &f : families) {
        if (f.compare(face.trimmed(), Qt::CaseInsensitive) == 0)
            return f;
    }
    for (const QString &f : families) {
        const QString famille = familyWithoutFoundry(f);
        if (famille.compare(face.trimmed(), Qt::CaseInsensitive) == 0)
            return famille;
    }
    return std::nullopt;
}

// The desktop's sans-serif family, as a name (maybe a generic one).
QString familleGenerale()
{
    QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (general.isEmpty())
        general = QStringLiteral("Sans Serif");
    return general;
}

// The face a family draws with: itself for a face, the face it stands for
// for a generic name. Asked once per family, with the first font made of it
// (its size and weight), or at the desktop's default size when the family is
// asked for alone: the face loaded to answer is then one the windows draw
// with, not one more.
QString faceDessinee(const QString &family, const QFont *modele)
{
    static QHash<QString, QString> faces;
    const auto it = faces.constFind(family);
    if (it != faces.constEnd())
        return *it;
    QFont f(family);
    if (modele) {
        f = *modele;
        f.setFamily(family);
    } else {
        const double taille = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
        f.setPointSizeF(taille > 0 ? taille : 9);
    }
    f.setStyleHint(QFont::SansSerif);
    const QString face = QFontInfo(f).family();
    return *faces.insert(family, face.isEmpty() ? family : face);
}

QString familleDe(const QString &face, const QFont *modele)
{
    static QHash<QString, QString> known;
    const QString key = face.trimmed().toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    // An installed face draws as itself; a face that is not installed draws
    // with the face the desktop's family stands for.
    const std::optional<QString> installee = familleInstallee(face);
    const QString dessinee = installee ? *installee : faceDessinee(familleGenerale(), modele);
    known.insert(key, dessinee);
    return dessinee;
}

// A font of the face at a size (pixels when given, else points).
QFont police(const QString &face, bool bold, double points, int pixels)
{
    const auto mesurer = [&](QFont &f) {
        f.setStyleHint(QFont::SansSerif);
        f.setBold(bold);
        if (pixels > 0)
            f.setPixelSize(pixels);
        else
            f.setPointSizeF(points);
    };
    QFont modele;
    mesurer(modele);
    QFont f(familleDe(face, &modele));
    mesurer(f);
    return f;
}

} // namespace

QString familyWithoutFoundry(const QString &name)
{
    // Qt adds " [" foundry "]" to a family only where several foundries make it.
    const qsizetype debut = name.lastIndexOf(QLatin1String(" ["));
    if (debut <= 0 || !name.endsWith(QLatin1Char(']')))
        return name;
    return name.left(debut);
}

QStringList familiesOnce(const QStringList &qtFamilies)
{
    QStringList out;
    QSet<QString> vues;
    for (const QString &f : qtFamilies) {
        const QString famille = familyWithoutFoundry(f);
        if (!vues.contains(famille)) {
            vues.insert(famille);
            out << famille;
        }
    }
    return out;
}

QStringList installedFamilies() { return familiesOnce(QFontDatabase::families()); }

QString familleDisponible(const QString &face) { return familleDe(face, nullptr); }

QFont policeInstallee(const QString &face, double points, bool bold) { return police(face, bold, points, 0); }

QFont policeInstalleePixels(const QString &face, int pixels, bool bold) { return police(face, bold, 0, pixels); }

QFont policeDessinee(const QFont &font)
{
    QFont f = font;
    f.setFamily(familleDe(font.family(), &font));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont policeVerdana(double points, bool bold) { return policeInstallee(QStringLiteral("verdana"), points, bold); }
QFont policeTahoma(double points, bool bold) { return policeInstallee(QStringLiteral("tahoma"), points, bold); }

QFont policeVerdanaPixels(int pixels, bool bold)
{
    return policeInstalleePixels(QStringLiteral("verdana"), pixels, bold);
}
