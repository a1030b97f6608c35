/*
 * Builds the CD label page. A square disc area holds one frame painted with the disc picture and
 * one photo cut to that disc shape. Below it are the position options, the previous and next
 * buttons, a stretch check box and a photo counter. Navigation, the stretch box and the options
 * save their choice to the label settings at once. SelectionnerPhoto reads the photo field through
 * the saved index, loads it into the hidden buffer ImgTemp at no more than the frame's pixel size,
 * and fits Photo1D in the frame from that buffer. A fingerprint of the photo fields, file sizes
 * and file times lets the page reload the photo on show only when one of them changed.
 */
#include "Uc_Etiquette.h"

#include "editors/JacketPage.h"

#include "model/EtiquetteOptions.h"
#include "NavigationIcons.h"
#include "core/Pictures.h"
#include "model/Declarations.h"
#include "core/FontSets.h"
#include "model/PictureFitting.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QtMath>

#include <cmath>

namespace {
using platform::vb::intDiv;

// Designed places of the two navigation buttons inside CadreBoutons.
constexpr platform::TwipsRect kNavigation[2] = {{120, 120, 735, 615}, {960, 120, 735, 615}};
} // namespace

// ------------------------------------------------------------ PhotoEtiquette

PhotoEtiquette::PhotoEtiquette(QWidget *parent, const SSPanel *cadre) : ImageControl(parent), m_cadre(cadre) {}

void PhotoEtiquette::paintEvent(QPaintEvent *event)
{
    // Without a frame, a photo or a disc picture, or when frame and photo have different parents,
    // the plain image painting is used.
    const QImage cercle = m_cadre ? m_cadre->Picture() : QImage();
    if (Picture().isNull() || cercle.isNull() || m_cadre->parentWidget() != parentWidget()) {
        ImageControl::paintEvent(event);
        return;
    }
    // The frame's rectangle seen from this image (both lie in the disc area).
    const QRect cadre = m_cadre->geometry().translated(-geometry().topLeft());
    if (cadre.width() <= 0 || cadre.height() <= 0)
        return;
    // The mask key mixes the disc picture's cache key with the frame size, so a new disc picture
    // or a resize rebuilds the mask.
    const qint64 cle = cercle.cacheKey() ^ (qint64(cadre.width()) << 40) ^ (qint64(cadre.height()) << 20);
    if (m_masque.isNull() || cle != m_cleMasque) {
        // Dark pixels of the disc picture keep the photo, light ones hide it.
        const QImage gris = cercle.scaled(cadre.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        m_masque = QImage(gris.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < gris.height(); ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(gris.constScanLine(y));
            QRgb *dst = reinterpret_cast<QRgb *>(m_masque.scanLine(y));
            for (int x = 0; x < gris.width(); ++x)
                dst[x] = qRgba(0, 0, 0, 255 - qGray(src[x]));
        }
        m_cleMasque = cle;
    }
    // The photo is drawn on a transparent layer first, so the mask cuts only the photo and not
    // what lies under this control.
    QImage calque(size(), QImage::Format_ARGB32_Premultiplied);
    calque.fill(Qt::transparent);
    {
        QPainter c(&calque);
        c.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched, the photo fills the control; otherwise it keeps its natural size from the
        // top-left corner.
        if (Stretch())
            c.drawImage(calque.rect(), Picture());
        else
            c.drawImage(QPoint(0, 0), Picture());
        // Outside the frame nothing of the photo shows.
        QImage masque(size(), QImage::Format_ARGB32_Premultiplied);
        masque.fill(Qt::transparent);
        // The cached mask is placed at the frame's offset; everything outside it stays
        // transparent.
        QPainter(&masque).drawImage(cadre.topLeft(), m_masque);
        // DestinationIn keeps the layer only where the mask is opaque, scaling the photo's alpha
        // by the mask's alpha.
        c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        c.drawImage(QPoint(0, 0), masque);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), calque);
}

// --------------------------------------------------------------- the page

Uc_Etiquette::Uc_Etiquette(QWidget *parent) : JacketPage(JaquetteEtiquette, parent)
{
    ConstruireCadre(QStringLiteral("Etiquette CD    "));

    DVD = new SSPanel(FondCentre);
    // Bounds are in twips; UserControl_Resize later squares this area and centres it.
    DVD->setBounds(240, 840, 11385, 7335);
    DVD->setBevel(SSPanel::Bevel::Inset);

    CadrePhoto1D[0] = new SSPanel(DVD);
    // The frame sits 50 twips inside the disc area on each side and shows the disc picture
    // stretched.
    CadrePhoto1D[0]->setBounds(50, 50, 11285, 7235);
    CadrePhoto1D[0]->setPictureMode(SSPanel::PictureMode::Stretched);
    CadrePhoto1D[0]->setIndex(0);

    // The photo shares its frame's parent, which PhotoEtiquette's painting requires before it
    // masks.
    Photo1D[0] = new PhotoEtiquette(DVD, CadrePhoto1D[0]);
    Photo1D[0]->setBounds(120, 120, 615, 495);
    Photo1D[0]->setIndex(0);

    // Hidden buffer that photos are loaded into before Photo1D takes the picture.
    ImgTemp = new PictureBox(FondCentre);
    ImgTemp->setBounds(240, 6720, 495, 495);
    ImgTemp->setVisible(false);

    Panel = new SSPanel(FondCentre);
    Panel->setBounds(240, 8280, 1575, 615);
    Panel->setTransparent(true);
    for (int i = 0; i < 2; ++i) {
        SPosition[i] = new SSOption(Panel);
        // The two options are stacked 350 twips apart.
        SPosition[i]->setBounds(0, i == 0 ? 0 : 350, 1335, 255);
        SPosition[i]->setFont(policeVerdana(8.25));
        SPosition[i]->setIndex(i);
        connect(SPosition[i], &SSOption::Click, this, &Uc_Etiquette::SPosition_Click);
    }
    SPosition[0]->setCaption(QStringLiteral("Haut"));
    SPosition[1]->setCaption(QStringLiteral("Bas"));

    CadreBoutons = new SSPanel(FondCentre);
    CadreBoutons->setBounds(3000, 8200, 1815, 855);
    CadreBoutons->setBackColor(QColor(206, 213, 226));
    CadreBoutons->setBevel(SSPanel::Bevel::Raised);
    for (int i = 0; i < 2; ++i) {
        Navigation[i] = new vaVavode(CadreBoutons, QStringLiteral("Navigation"));
        Navigation[i]->setCaption(QString());
        StylerBouton(Navigation[i]);
        Navigation[i]->setIconSize(24);
        Navigation[i]->setIconAlign(0);
        Navigation[i]->setIcon(PixmapRessource(i == 1 ? QStringLiteral("suivant") : QStringLiteral("precedent"), 24));
        // Button 0 is previous and button 1 is next, each at its designed place in kNavigation.
        placer(Navigation[i], kNavigation[i]);
        // i is captured by value, so each button reports its own index.
        connect(Navigation[i], &vaVavode::Click, this, [this, i] { Navigation_Click(i); });
    }

    Etirer = new SSCheck(FondCentre);
    Etirer->setBounds(5040, 8520, 1575, 255);
    Etirer->setFont(policeVerdana(8.25));
    Etirer->setCaption(QStringLiteral("Etiré"));
    // The check state carried by the click is ignored; Etirer_Click reads Value.
    connect(Etirer, &SSCheck::Click, this, [this](int) { Etirer_Click(); });

    Nb = new LabelControl(FondCentre);
    Nb->setFont(policeVerdana(8.25));
    // Zero size until AfficherNb sizes it to its text.
    Nb->setBounds(6000, 8520, 0, 0);

    UserControl_Initialize();
}

Uc_Etiquette::~Uc_Etiquette() = default;

// ------------------------------------------------------------------ events

void Uc_Etiquette::UserControl_Initialize()
{
    DVD->setPicture(QImage());
    ChargerCercle();
    // The previous button is enabled only past photo 0, and the next button only before
    // kIndexEtiquetteDernier.
    const OptionsEtiquette options = LireOptionsEtiquette();
    Etirer->setValue(options.etirer);
    IndexPhoto = options.index;
    AfficherNb();
    ActiverNavigation(Navigation[0], false, IndexPhoto != 0);
    ActiverNavigation(Navigation[1], true, IndexPhoto < kIndexEtiquetteDernier);
}

void Uc_Etiquette::UserControl_Resize()
{
    // The background is made square to its width, and the disc area square to its height.
    FondCentre->setHeight(FondCentre->Width());
    DVD->setWidth(DVD->Height());
    // intDiv centres in whole twips: a width of 12000 and an area of 7335 give left 2332.
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
    CadreBoutons->setLeft(double(intDiv(FondCentre->Width() - CadreBoutons->Width(), 2)));
    Etirer->setTop(CadreBoutons->Top() + double(intDiv(CadreBoutons->Height() - Etirer->Height(), 2)));
    // The stretch box sits 250 twips right of the buttons, centred on their height; the counter
    // sits 100 twips after it.
    Etirer->setLeft(CadreBoutons->Left() + CadreBoutons->Width() + 250);
    Nb->setTop(Etirer->Top());
    Nb->setLeft(Etirer->Left() + Etirer->Width() + 100);
    Panel->setTop(CadreBoutons->Top() + kNavigation[0].top);
    Panel->setLeft(DVD->Left());
    // The saved position option is checked again on each resize.
    SPosition[LireOptionsEtiquette().position]->setValue(true);
    // The frame is placed again only once the disc area is wider than 250 twips.
    if (DVD->Width() > 250)
        AfficherFormatEtiquette();
}

void Uc_Etiquette::UserControl_Show()
{
    Traduction();
    // A photo chosen in a box editor since the label last loaded its photo
    // has changed a photo field (or the file it names): load the photo again.
    if (empreintePhotos() != m_empreinte)
        SelectionnerPhoto();
    MiseEnPageToutesInfos();
}

// ------------------------------------------------------- public operations

void Uc_Etiquette::AfficherFormatEtiquette()
{
    Titre->setCaption(QStringLiteral("Etiquette CD    "));
    PlacerCadrePhoto();
}

void Uc_Etiquette::ChargerInfos()
{
    // Loads the photo, then places the frame, which reloads the buffer from the frame's tooltip,
    // then applies stretching again.
    SelectionnerPhoto();
    PlacerCadrePhoto();
    DVD->update();
    AppliquerEtirer();
}

void Uc_Etiquette::ChargerUnePhoto(const QVariant &NumChamp, QWidget *, int, QWidget *)
{
    ImgTemp->setPicture(QImage());
    bool ok = false;
    // NumChamp must be a whole number from 0 to kNombreChampsFiche − 1 for its photo to be loaded.
    const int champ = NumChamp.toInt(&ok);
    if (ok && champ >= 0 && champ < kNombreChampsFiche)
        chargerTampon(FicheAlbum[size_t(champ)]);
    PlacerCadrePhoto();
}

void Uc_Etiquette::Traduction()
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    // Texts 54 to 57 are the captions of the title, the two options and the check box.
    Titre->setCaption(Texte(54) + QString(10, QLatin1Char(' ')));
    SPosition[0]->setCaption(Texte(55));
    SPosition[1]->setCaption(Texte(56));
    Etirer->setCaption(Texte(57));
}

void Uc_Etiquette::Navigation_Click(int Index)
{
    // Previous does nothing at photo 0; otherwise the index drops, and previous stays enabled only
    // while the index is above 0.
    if (Index == 0) {
        if (IndexPhoto <= 0)
            return; // already the first photo
        --IndexPhoto;
        ActiverNavigation(Navigation[0], false, IndexPhoto > 0);
        ActiverNavigation(Navigation[1], true, true);
    } else if (Index == 1) {
        // Next does nothing at the last index; otherwise it enables previous, and next turns off
        // on reaching kIndexEtiquetteDernier.
        if (IndexPhoto >= kIndexEtiquetteDernier)
            return; // already the last photo
        ActiverNavigation(Navigation[0], false, true);
        ++IndexPhoto;
        ActiverNavigation(Navigation[1], true, IndexPhoto < kIndexEtiquetteDernier);
    } else {
        return;
    }
    // The index is saved before SelectionnerPhoto, because that method reads it back from the
    // settings.
    platform::SaveSetting(kSectionEtiquette, kCleIndex, QString::number(IndexPhoto));
    AfficherNb();
    SelectionnerPhoto();
}

void Uc_Etiquette::Etirer_Click()
{
    SelectionnerPhoto();
    // Stored as −1 when checked and 0 when not.
    platform::SaveSetting(kSectionEtiquette, kCleEtirer, Etirer->Value() ? QStringLiteral("-1") : QStringLiteral("0"));
}

void Uc_Etiquette::SPosition_Click(int Index)
{
    // Indexes outside PositionHaut..PositionBas are ignored and nothing is saved.
    if (Index < PositionHaut || Index > PositionBas)
        return;
    platform::SaveSetting(kSectionEtiquette, kClePosition, QString::number(Index));
}

// ------------------------------------------------------------ private steps

void Uc_Etiquette::ChargerCercle()
{
    // The disc picture painted in the frame also gives PhotoEtiquette its mask.
    CadrePhoto1D[0]->setPicture(ImageRessource(QStringLiteral("Cercle")));
}

void Uc_Etiquette::AfficherNb()
{
    // "Photo " and the number written with a blank in the place of its sign.
    Nb->setCaption(QStringLiteral("Photo ") + QLatin1Char(' ') + QString::number(IndexPhoto + 1) +
                   QStringLiteral("/8"));
    // The label takes the size of its text.
    const QFontMetrics fm(Nb->font());
    // Two pixels are added to the text width before it is converted to twips.
    Nb->setWidth(double(platform::twips::fromPixels(fm.horizontalAdvance(Nb->Caption()) + 2)));
    Nb->setHeight(double(platform::twips::fromPixels(fm.height())));
}

void Uc_Etiquette::SelectionnerPhoto()
{
    // Uses the saved index, not IndexPhoto, so the setting must already be current.
    AfficherPhotoEtiquette(ChampPhotoEtiquette(LireOptionsEtiquette().index));
    AppliquerEtirer();
}

void Uc_Etiquette::AfficherPhotoEtiquette(int champ)
{
    const QString path = (champ >= 0 && champ < kNombreChampsFiche) ? FicheAlbum[size_t(champ)] : QString();
    // The fingerprint is taken at load, so that UserControl_Show can tell later whether the fields
    // or their files changed.
    m_empreinte = empreintePhotos();
    Photo1D[0]->setToolTip(path);
    chargerTampon(path);
    CadrePhoto1D[0]->setToolTip(path);
    // The loaded buffer picture is copied to the photo before it is fitted in the frame.
    Photo1D[0]->setPicture(ImgTemp->Picture());
    Photo1D[0]->setVisible(true);
    CadrerImageDecalee(*CadrePhoto1D[0], *Photo1D[0], *ImgTemp, CadrePhoto1D[0]->Left(), CadrePhoto1D[0]->Top());
}

void Uc_Etiquette::PlacerCadrePhoto()
{
    // Every frame and photo is hidden first; only frame 0 is shown again.
    for (size_t i = 0; i < CadrePhoto1D.size(); ++i) {
        CadrePhoto1D[i]->setVisible(false);
        Photo1D[i]->setVisible(false);
    }
    SSPanel *cadre = CadrePhoto1D[0];
    // The frame keeps a 50-twip margin inside the disc area: a height of 7335 gives 7235.
    cadre->setWidth(DVD->Width() - 100);
    cadre->setTop(50);
    cadre->setLeft(50);
    cadre->setHeight(DVD->Height() - 100);
    cadre->setVisible(true);
    const QString path = cadre->toolTip();
    // A path whose file no longer exists is dropped from the tooltip, so the buffer loads nothing
    // for it.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        cadre->setToolTip(QString());
    chargerTampon(cadre->toolTip());
    CadrerImageDecalee(*cadre, *Photo1D[0], *ImgTemp, cadre->Left(), cadre->Top());
}

void Uc_Etiquette::chargerTampon(const QString &path)
{
    // The photo never shows larger than the frame, fitted or stretched over
    // it: it is read at most at the frame's size in device pixels, through
    // the display cache, so that a camera photo is neither decoded nor kept
    // whole. The buffer still takes the photo's natural size, which is all
    // the fitting needs.
    const SSPanel *cadre = CadrePhoto1D[0];
    const qreal ratio = devicePixelRatioF();
    // The bound is in device pixels: the frame's twips converted to pixels, multiplied by the
    // screen ratio and rounded up.
    ImgTemp->setBorneAffichage(QSize(qCeil(platform::twips::toPixels(qint64(cadre->Width())) * ratio),
                                     qCeil(platform::twips::toPixels(qint64(cadre->Height())) * ratio)));
    ImgTemp->setPicture(QImage());
    ImgTemp->LoadPicture(path);
}

void Uc_Etiquette::AppliquerEtirer()
{
    // The page does not paint while the photo changes.
    const bool peint = FondCentre->updatesEnabled();
    FondCentre->setUpdatesEnabled(false);
    // Only a checked box resizes the photo to the frame; an unchecked box leaves it where the
    // fitting placed it.
    if (Etirer->Value()) {
        const SSPanel *cadre = CadrePhoto1D[0];
        Photo1D[0]->setBounds(cadre->Left(), cadre->Top(), cadre->Width(), cadre->Height());
    }
    // The earlier update state is restored rather than switched on, so a caller that had painting
    // off keeps it off.
    FondCentre->setUpdatesEnabled(peint);
}

QByteArray Uc_Etiquette::empreintePhotos()
{
    QByteArray e;
    // Covers label indexes 0 to kIndexEtiquetteMax. Each entry holds the path, then the size and
    // modification time when the file exists, so replacing a file under the same name also changes
    // the fingerprint.
    for (int index = 0; index <= kIndexEtiquetteMax; ++index) {
        const QString path = FicheAlbum[size_t(ChampPhotoEtiquette(index))];
        e += path.toUtf8();
        const QFileInfo info(path);
        if (!path.isEmpty() && info.exists()) {
            e += '|';
            e += QByteArray::number(info.size());
            e += '|';
            e += QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        }
        // The newline keeps entries apart, so an empty path still adds its own entry.
        e += '\n';
    }
    return e;
}
