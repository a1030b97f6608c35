#include "Polices.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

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

// The face a family draws with: itself for a face, the face it stands for
// for a generic name. Asked once per family, with a font as policeInstallee
// makes it at the desktop's default size: the face loaded to answer is then
// the one the windows' text of that size draws with, not one more.
QString faceDessinee(const QString &family)
{
    static QHash<QString, QString> faces;
    const auto it = faces.constFind(family);
    if (it != faces.constEnd())
        return *it;
    const double taille = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(taille > 0 ? taille : 9);
    const QString face = QFontInfo(f).family();
    return *faces.insert(family, face.isEmpty() ? family : face);
}

} // namespace

QString familleDisponible(const QString &face)
{
    static QHash<QString, QString> known;
    const QString key = face.trimmed().toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const QString family = faceDessinee(chercherFamille(face));
    known.insert(key, family);
    return family;
}

namespace {
QFont police(const QString &face, bool bold)
{
    QFont f(familleDisponible(face));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    return f;
}
} // namespace

QFont policeInstallee(const QString &face, double points, bool bold)
{
    QFont f = police(face, bold);
    f.setPointSizeF(points);
    return f;
}

QFont policeInstalleePixels(const QString &face, int pixels, bool bold)
{
    QFont f = police(face, bold);
    f.setPixelSize(pixels);
    return f;
}

QFont policeDessinee(const QFont &font)
{
    QFont f = font;
    f.setFamily(familleDisponible(font.family()));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont policeVerdana(double points, bool bold) { return policeInstallee(QStringLiteral("verdana"), points, bold); }
QFont policeTahoma(double points, bool bold) { return policeInstallee(QStringLiteral("tahoma"), points, bold); }

QFont policeVerdanaPixels(int pixels, bool bold)
{
    return policeInstalleePixels(QStringLiteral("verdana"), pixels, bold);
}
