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

void DessinerTexteVertical(SurfaceTexte &target, int x, const QString &text, const PoliceVerticale &pv,
                           double echelleLong, double echelleTravers)
{
    target.Cls();
    target.texteDessine.clear();
    if (!pv.valide || target.image.isNull() || text.isEmpty() || !(echelleLong > 0) || !(echelleTravers > 0))
        return;
    const bool reduit = echelleLong != 1 || echelleTravers != 1;
    QPainter p(&target.image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = pv.font();
    p.setFont(f);
    p.setPen(target.foreColor);
    // (x, y) is the top-left corner of the first character cell; the quarter
    // turn makes the text run upward with the cells' tops to the left. A
    // text drawn smaller starts where its scaled advance, centred, starts.
    double y = DebutTexteVertical(target.ScaleHeight(), target.TextWidth(text));
    if (reduit)
        y = (target.ScaleHeight() + echelleLong * QFontMetricsF(f, &target.image).horizontalAdvance(text)) / 2;
    p.translate(x, y);
    p.rotate(-double(pv.escapement) / 10.0);
    p.scale(echelleLong, echelleTravers);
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

// The spine band's raised edge (BoxPage), in pixels.
constexpr int kBordTranchePage = 1;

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
    // The page's spine surface: as high as the box panel, in pixels. The
    // band's raised edge takes a pixel at each end: the title, drawn as large
    // as the band holds it, stays as clear of that edge as the rule keeps it
    // of an end.
    const double surface = platform::twips::toPixels(qint64(dessin->boite.height()));
    double reserve = kBordTranchePage;
    if (const std::optional<QRectF> photo = CadrePhotoTranche(kind); photo && TrancheAvecPhoto(kind)) {
        // Whole pixels kept from each end, so that the centred title's start,
        // made whole, stays as clear of the photo as the rule keeps it of an
        // end. The photo lies within the band's edge.
        reserve = std::max(reserve, std::ceil(photo->bottom() / double(platform::twips::kPerPixel)));
    }
    t.longueur = std::max(0.0, surface - 2 * reserve);
    std::optional<QString> imprimees;
    if (lettresImprimees())
        imprimees = lettresImprimees()(kind, titre);
    if (!imprimees) {
        t.lettres = LettresTranche(titre, mesurePage(t.police), t.longueur);
        return t;
    }
    t.lettres = *imprimees;
    // Every printed letter shows: where the band cannot hold them at the
    // spine's size, they are drawn just as much smaller along it as they
    // must, and across it as much, down to the smallest cell.
    const QFontMetricsF mesure = mesurePage(t.police);
    const double echelle = EchelleTranche(t.lettres, mesure, t.longueur);
    if (echelle <= 0) {
        t.lettres.clear();
        return t;
    }
    const double plancher = mesure.height() > 0 ? std::min(1.0, kHauteurMinTranchePage / mesure.height()) : 1.0;
    t.echelleLong = echelle;
    t.echelleTravers = std::max(echelle, plancher);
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
