#include "Polices.h"

#include <QFontDatabase>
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
} // namespace

QString familleDisponible(const QString &face)
{
    static QHash<QString, QString> known;
    const QString key = face.trimmed().toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const QString family = chercherFamille(face);
    known.insert(key, family);
    return family;
}

QFont policeInstallee(const QString &face, double points, bool bold)
{
    QFont f(familleDisponible(face));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont policeVerdana(double points, bool bold) { return policeInstallee(QStringLiteral("verdana"), points, bold); }
QFont policeTahoma(double points, bool bold) { return policeInstallee(QStringLiteral("tahoma"), points, bold); }

QFont policeVerdanaPixels(int pixels, bool bold)
{
    QFont f = policeVerdana(8, bold);
    f.setPixelSize(pixels);
    return f;
}
