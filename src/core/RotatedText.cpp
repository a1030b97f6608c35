#include "RotatedText.h"

#include "FontSets.h"
#include "platform/Settings.h"
#include "platform/ValueRules.h"
#include "core/Journal.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QString kSectionCouleur = QStringLiteral("Color");

int nombre(const QString &key, int fallback)
{
    const std::optional<double> v = platform::vb::lireNombre(platform::GetSetting(kSectionCouleur, key, QString::number(fallback)));
    if (!v)
        qCWarning(lcCore) << "setting" << kSectionCouleur << key << "is not a number; using" << fallback;
    return v ? platform::vb::toInt(*v) : fallback;
}
} // namespace

PoliceVerticale CreerPoliceVerticale(bool rotated)
{
    PoliceVerticale f;
    const QString face = platform::GetSetting(kSectionCouleur, QStringLiteral("FontTitre"), QStringLiteral("verdana"));
    const QByteArray bytes = face.toLatin1();
    f.valide = bytes.size() <= 32;
    f.face = bytes.left(32);
    f.face.append(QByteArray(32 - f.face.size(), '\0'));
    int taille = nombre(QStringLiteral("TailleTitre"), 3);
    // A hand-edited size far outside the size list would make an unusable
    // font: keep to the list's range.
    if (taille < 0 || taille > 8)
        taille = 3;
    f.height = taille + 6 + 5;
    f.width = taille + 6;
    f.weight = nombre(QStringLiteral("FontBTitre"), 0) == -1 ? 700 : 0;
    f.italic = nombre(QStringLiteral("FontITitre"), 0) == -1;
    f.escapement = rotated ? 900 : 0;
    f.orientation = 0;
    return f;
}

QFont PoliceVerticale::font() const
{
    QFont f(familleDisponible(QString::fromLatin1(face.constData(), int(qstrnlen(face.constData(), 32)))));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(weight >= 700);
    f.setItalic(italic);
    // The record's height is the character cell; Qt's pixel size is the em.
    f.setPixelSize(std::max(1, height));
    const int cell = QFontMetrics(f).height();
    if (cell > 0 && cell != height)
        f.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    // The record's width is the average character width.
    const int average = QFontMetrics(f).averageCharWidth();
    if (average > 0 && width > 0)
        f.setStretch(std::clamp(int(std::lround(100.0 * width / average)), 50, 200));
    return f;
}

SurfaceTexte::SurfaceTexte(int widthPixels, int heightPixels)
    : image(std::max(0, widthPixels), std::max(0, heightPixels), QImage::Format_RGB32)
{
    Cls();
}

void SurfaceTexte::Cls()
{
    if (!image.isNull())
        image.fill(backColor);
}

int SurfaceTexte::TextWidth(const QString &text) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int SurfaceTexte::TextHeight(const QString &) const
{
    return QFontMetrics(font).height();
}

int DebutTexteVertical(int scaleHeight, int textWidth)
{
    return textWidth + int(platform::vb::intDiv(scaleHeight - textWidth, 2));
}

void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text)
{
    target.Cls();
    const PoliceVerticale pv = CreerPoliceVerticale(true);
    if (!pv.valide || target.image.isNull() || text.isEmpty())
        return;
    const int w = target.TextWidth(text);
    const int y = DebutTexteVertical(target.ScaleHeight(), w);
    QPainter p(&target.image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = pv.font();
    p.setFont(f);
    p.setPen(target.foreColor);
    // (x, y) is the top-left corner of the first character cell; the quarter
    // turn makes the text run upward with the cells' tops to the left.
    p.translate(x, y);
    p.rotate(-double(pv.escapement) / 10.0);
    p.drawText(QPointF(0, QFontMetrics(f).ascent()), text);
}

QString TexteVerticalAffiche(const QString &text, int longueur)
{
    return QFontMetrics(CreerPoliceVerticale(true).font()).elidedText(text, Qt::ElideRight, std::max(0, longueur));
}
