#include "RotatedText.h"

#include "model/AlbumRecord.h"
#include "model/DessinBoite.h"
#include "model/LayoutSettings.h"
#include "model/StylesTexte.h"
#include "model/TitreTranche.h"
#include "platform/PictureReader.h"
#include "platform/ProcessState.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/Polices.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

PoliceVerticale CreerPoliceVerticale(bool rotated)
{
    const StyleTexteLu style = LireStyleTranche();
    PoliceVerticale f;
    const QByteArray bytes = style.face.toLatin1();
    f.valide = bytes.size() <= 32;
    f.face = bytes.left(32);
    f.face.append(QByteArray(32 - f.face.size(), '\0'));
    f.height = style.pointSize() + 5;
    f.width = style.pointSize();
    f.weight = style.gras ? 700 : 0;
    f.italic = style.italique;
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

QFontMetricsF SurfaceTexte::metrics() const
{
    return image.isNull() ? QFontMetricsF(font) : QFontMetricsF(font, &image);
}

int DebutTexteVertical(int scaleHeight, int textWidth)
{
    return textWidth + int(platform::vb::intDiv(scaleHeight - textWidth, 2));
}

void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text)
{
    DessinerTexteVertical(target, x, text, CreerPoliceVerticale(true));
}

void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text, const PoliceVerticale &pv)
{
    target.Cls();
    target.texteDessine.clear();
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
    target.texteDessine = text;
}

namespace {
LettresImprimees &lettresImprimees()
{
    static LettresImprimees lecteur;
    return lecteur;
}

// A fresh start knows no print until the start installs it.
AMBRELO_STATE_RESET([] { lettresImprimees() = {}; });

// The spine's rotated font at a smaller cell height, its width in the same
// proportion.
PoliceVerticale reduite(const PoliceVerticale &pv, int hauteur)
{
    PoliceVerticale r = pv;
    r.height = hauteur;
    r.width = std::max(1, int(std::lround(double(pv.width) * hauteur / std::max(1, pv.height))));
    return r;
}

QFontMetricsF mesurePage(const PoliceVerticale &pv)
{
    SurfaceTexte surface(1, 1);
    surface.font = pv.font();
    return surface.metrics();
}
} // namespace

void DefinirLettresImprimees(LettresImprimees lecteur) { lettresImprimees() = std::move(lecteur); }

TitreTranchePage TitreSurTranchePage(int kind, const QString &titre)
{
    TitreTranchePage t;
    const std::optional<DessinBoite> dessin = dessinBoite(kind);
    t.police = CreerPoliceVerticale(true);
    if (!dessin || !t.police.valide)
        return t;
    // The page's spine surface: as high as the box panel, in pixels.
    t.longueur = platform::twips::toPixels(qint64(dessin->boite.height()));
    if (const std::optional<QRectF> photo = CadrePhotoTranche(kind); photo && TrancheAvecPhoto(kind)) {
        // Whole pixels kept from each end, so that the centred title's start,
        // made whole, stays as clear of the photo as the rule keeps it of an end.
        const double reserve = std::ceil(photo->bottom() / double(platform::twips::kPerPixel));
        t.longueur = std::max(0.0, t.longueur - 2 * reserve);
    }
    std::optional<QString> imprimees;
    if (lettresImprimees())
        imprimees = lettresImprimees()(kind, titre);
    if (!imprimees) {
        t.lettres = LettresTranche(titre, mesurePage(t.police), t.longueur);
        return t;
    }
    t.lettres = *imprimees;
    // The rule leaves letters that fit as they are: the first size, from the
    // spine's own down, at which it does holds them all.
    const int plusPetite = std::min(kHauteurMinTranchePage, t.police.height);
    for (int hauteur = t.police.height;; --hauteur) {
        const PoliceVerticale essai = reduite(t.police, hauteur);
        const QString tenues = LettresTranche(t.lettres, mesurePage(essai), t.longueur);
        if (tenues == t.lettres || hauteur <= plusPetite) {
            t.police = essai;
            t.lettres = tenues;
            break;
        }
    }
    return t;
}

bool TrancheAvecPhoto(int kind)
{
    const std::optional<DessinBoite> dessin = dessinBoite(kind);
    if (!dessin || !dessin->photoSurTranche || !LireFond().photoTranche)
        return false;
    const QString photo = FicheAlbum[champ::Photo1];
    return !photo.isEmpty() && QFileInfo(photo).isFile() && lireTailleNaturelle(photo).isValid();
}
