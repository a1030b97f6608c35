#include "Uc_Scanner.h"

#include "widgets/Polices.h"

#include "ToolDialogs.h"
#include "model/ScannerLayout.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "core/Pictures.h"
#include "platform/PictureReader.h"
#include "platform/ProgramFolder.h"
#include "platform/Scanner.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTransform>

#include <algorithm>

namespace {

using platform::twips::fromPixels;
using platform::twips::toPixels;

// The pictures of the seven buttons, by button index.
constexpr std::array<const char *, 7> kIconesBoutons{
    "scanner", "ouvrir", "enregistrer", "tournerGauche", "tournerDroite", "miroirGaucheDroite", "miroirHautBas"};

// A rectangle of the page's layout, which keeps fractions of a twip.
QRectF rectangleScanner(const scanner::Rect &r) { return QRectF(r.Left, r.Top, r.Width, r.Height); }

QColor couleurFenetre() { return QApplication::palette().color(QPalette::Base); }

// Captions of the buttons: blanks before the text leave room for the icon.
struct Legende {
    int blancs;
    int texte;
};
constexpr std::array<Legende, 7> kLegendes{{{2, 110}, {0, 111}, {6, 112}, {6, 113}, {6, 114}, {6, 115}, {4, 116}}};

// The caption's font: the page's bold Verdana of 8.25 points, made smaller a
// quarter point at a time (down to 6) until the caption, centred as the
// button lays it, clears the icon on its left by two pixels and stays inside
// the button. The blanks before each caption leave room for the icon in
// Verdana; the face that stands in for it where Verdana is not installed is
// wider.
QFont policeLegende(const vaVavode &bouton, const QString &caption)
{
    const QString texte = caption.trimmed();
    const QString devant = caption.left(std::max<qsizetype>(0, caption.indexOf(texte)));
    // The button lays its caption in its face less 4 pixels on each side.
    const double place = bouton.width() - 8;
    const double finIcone = bouton.IconMargin() + bouton.IconSize() + 2;
    QFont police;
    for (double points = 8.25; points >= 6.0; points -= 0.25) {
        police = policeVerdana(points, true);
        const QFontMetricsF fm(police);
        const double largeur = fm.horizontalAdvance(caption);
        const double debutTexte = 4 + (place - largeur) / 2 + fm.horizontalAdvance(devant);
        if (largeur <= place && debutTexte >= finIcone)
            break;
    }
    return police;
}

class Sablier {
public:
    explicit Sablier(QWidget *w) : m_w(w) { w->setCursor(Qt::WaitCursor); }
    ~Sablier() { m_w->unsetCursor(); }

private:
    QWidget *m_w;
};

// The extension of the file type chosen in a "|" filter (FilterIndex counts
// the pairs from 1): that of its first pattern, with its dot; empty when the
// pattern names none.
QString extensionChoisie(const QString &filter, int filterIndex)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    const qsizetype motifs = 2 * qsizetype(std::max(1, filterIndex)) - 1;
    const QString premier = parts.value(motifs < parts.size() ? motifs : 1).section(QLatin1Char(';'), 0, 0).trimmed();
    const qsizetype point = premier.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return QString();
    const QString extension = premier.mid(point);
    return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) || extension.size() < 2
               ? QString()
               : extension;
}

// A name typed without an extension gets that of the chosen type, so that the
// file opens afterwards as the picture it is.
QString avecExtension(const QString &path, const QString &extension)
{
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString nom = path;
    while (nom.endsWith(QLatin1Char('.')))
        nom.chop(1);
    return nom + extension;
}

} // namespace

Uc_Scanner::Uc_Scanner(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Scanner"));
    Image1[0]->setBounds(0, -45, 720, 720);
    Image1[0]->setPicture(ImageRessource(QStringLiteral("scanner"), 48));

    PhotoScan1 = new PictureBox(this);
    PhotoScan1->setVisible(false);
    PhotoScan2 = new PictureBox(this);
    PhotoScan2->setVisible(false);
    PhotoScan2->setBounds(0, 0, fromPixels(375), fromPixels(375));

    L = new LabelControl(FondCentre);
    L->setBackColor(couleurFenetre());
    L->setBounds(700, 720, 0, 0);
    P[2] = new LabelControl(FondCentre);
    P[2]->setIndex(2);
    P[2]->setBackColor(couleurFenetre());
    P[2]->setBounds(480, 720, 0, 0);
    P[2]->lower();
    SS = new ImageControl(FondCentre);
    CadreListe[2] = new ImageControl(FondCentre);
    CadreListe[2]->setIndex(2);
    // The frame outline: a one-pixel border, nothing inside, clicks pass through.
    Cadre = new ShapeControl(FondCentre);
    Cadre->setBorderColor(QColor(120, 130, 150));
    Cadre->setAttribute(Qt::WA_TransparentForMouseEvents);
    PbCadre = new LabelControl(FondCentre);
    PbCadre->setBackColor(couleurFenetre());
    PbCadre->setBounds(720, 0, 0, 55);
    Pb = new LabelControl(FondCentre);
    Pb->setBackColor(platform::vb::toQColor(0x00C56A31));
    Pb->setBounds(720, 0, 2535, 55);

    PhotoScan = new ImageControl(FondCentre);
    PhotoScan->setStretch(true);

    for (int i = 0; i < 7; ++i) {
        auto *b = new vaVavode(FondCentre, QStringLiteral("Boutons"));
        b->setObjectName(QStringLiteral("Boutons%1").arg(i));
        StylerBouton(b);
        b->setIconSize(32);
        b->setIconAlign(1);
        b->setCaptionAlign(0);
        b->setFont(policeVerdana(8.25, true));
        b->setIcon(PixmapRessource(QLatin1String(kIconesBoutons[size_t(i)]), 32));
        b->setEnabled(i <= 1);
        connect(b, &vaVavode::Click, this, [this, i] { Boutons_Click(i); });
        Boutons[size_t(i)] = b;
    }
    // Before the first layout, both rows sit under the title band.
    for (int i = 0; i < 7; ++i)
        placer(Boutons[size_t(i)], {720 + 3200 * (i % 4), 840 + 700 * (i / 4),
                                    platform::Twips(scanner::kLargeursBoutons[size_t(i)]),
                                    platform::Twips(scanner::kHauteurBouton)});

    CommonDialog1.FilterIndex = 1;

    UserControl_Initialize();
    Traduction();
}

Uc_Scanner::~Uc_Scanner() = default;

void Uc_Scanner::UserControl_Initialize()
{
    TerminerCadre();
    PhotoScan1->setPicture(ImageRessource(QStringLiteral("attente")));
    PhotoScan2->setPicture(PhotoScan1->Picture());
}

void Uc_Scanner::Traduction()
{
    poserLegende(TabTraduction[109], 12);
    for (int i = 0; i < 7; ++i) {
        const Legende &l = kLegendes[size_t(i)];
        const QString caption = QString(l.blancs, QLatin1Char(' ')) + TabTraduction[size_t(l.texte)];
        Boutons[size_t(i)]->setFont(policeLegende(*Boutons[size_t(i)], caption));
        Boutons[size_t(i)]->setCaption(caption);
    }
}

void Uc_Scanner::UserControl_Resize()
{
    L->setLeft(700);
    const std::optional<scanner::Disposition> d = scanner::DisposerPage(FondCentre->Width(), FondCentre->Height());
    if (!d)
        return;
    L->setBounds(rectangleScanner(d->L));
    P[2]->setBounds(rectangleScanner(d->P));
    SS->setBounds(rectangleScanner(d->SS));
    CadreListe[2]->setBounds(rectangleScanner(d->L));
    Cadre->setBounds(rectangleScanner(d->L));
    Pb->setTop(d->PbTop);
    PbCadre->setTop(d->PbTop);
    PbCadre->setWidth(d->PbCadreWidth);
    for (int i = 0; i < 7; ++i) {
        // The buttons sit on whole pixels, their edges rounded as every control's.
        const scanner::Rect &r = d->Boutons[size_t(i)];
        Boutons[size_t(i)]->setGeometry(platform::twips::edgesToPixels(r.Left, r.Top, r.Width, r.Height));
    }
    Pb->raise();
    Cadre->raise();
    PhotoScan->raise();
    ReafficherPhoto();
}

void Uc_Scanner::afficherAjustee(bool acquisition)
{
    const QImage image = PhotoScan1->Picture();
    const scanner::Rect cadre{Cadre->Left(), Cadre->Top(), Cadre->Width(), Cadre->Height()};
    PhotoScan->setStretch(true);
    PhotoScan->setPicture(image);
    const auto r = scanner::AjusterPhoto(cadre, fromPixels(image.width()), fromPixels(image.height()), acquisition);
    if (!r || image.isNull()) {
        PhotoScan->setVisible(false);
        return;
    }
    PhotoScan->setBounds(r->Left, r->Top, r->Width, r->Height);
    PhotoScan->setVisible(true);
}

void Uc_Scanner::ReafficherPhoto() { afficherAjustee(false); }

void Uc_Scanner::activerBoutons(int first, int last, bool enabled)
{
    for (int i = first; i <= last; ++i)
        Boutons[size_t(i)]->setEnabled(enabled);
}

void Uc_Scanner::Boutons_Click(int Index)
{
    if (Index < 0 || Index > 6 || !Boutons[size_t(Index)]->Enabled())
        return;
    switch (Index) {
    case 0:
        AcquerirImage();
        break;
    case 1:
        if (OuvrirFichier())
            activerBoutons(1, 6, true);
        break;
    case 2:
        if (SauvegarderFichier()) {
            activerBoutons(2, 6, false);
            activerBoutons(0, 1, true);
        }
        break;
    case 3:
        Blt(0);
        break;
    case 4:
        Blt(2);
        break;
    case 5:
        Blt(4);
        break;
    case 6:
        Blt(3);
        break;
    default:
        break;
    }
}

void Uc_Scanner::AcquerirImage()
{
    QWidget *owner = FenetreDialogues(this);
    if (platform::TWAIN_SelectImageSource(owner) != 1)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    platform::ScanProgress progress;
    progress.begin = [](int steps) { shell().beginProgress(steps); };
    progress.step = [](int n) { shell().stepProgress(n); };
    progress.end = [] { shell().endProgress(); };
    if (platform::TWAIN_AcquireToClipboard(owner, 0, progress) == 0)
        return;
    const QImage image = clipboard->image();
    if (image.isNull())
        return;
    activerBoutons(0, 6, true);
    PhotoScan1->setPicture(image);
    PhotoScan2->setPicture(image);
    PhotoScan->setVisible(false);
    afficherAjustee(true);
}

bool Uc_Scanner::OuvrirFichier()
{
    CommonDialog1.FileName.clear();
    CommonDialog1.InitDir = m_tag;
    CommonDialog1.Filter = TabTraduction[75] + QStringLiteral(" (*.bmp;*.jpg;*.wmf;*.ico)|*.bmp;*.jpg;*.jpeg;*.wmf;*.ico");
    CommonDialog1.DialogTitle.clear();
    if (!CommonDialog1.ShowOpen(FenetreDialogues(this)))
        return false;
    const QString path = CommonDialog1.FileName;
    QImage image;
    {
        Sablier sablier(this);
        image = chargerImage(path);
    }
    if (image.isNull()) {
        // The page stays as it was: picture, tag and buttons.
        Informer(QStringLiteral("Le fichier « %1 » ne peut pas être lu comme une image.")
                     .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_tag = path;
    PhotoScan->setVisible(false);
    PhotoScan1->setPicture(image);
    PhotoScan2->setPicture(image);
    ReafficherPhoto();
    return true;
}

bool Uc_Scanner::SauvegarderFichier()
{
    const QImage image = PhotoScan->Picture();
    if (image.isNull())
        return false;
    // Beside the file opened last, else in the program folder's Photos: never
    // in whatever folder the program was started from.
    if (!m_tag.isEmpty() && QFileInfo(QFileInfo(m_tag).absolutePath()).isDir()) {
        CommonDialog1.InitDir = m_tag;
    } else {
        platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
        CommonDialog1.InitDir = platform::ProgramFolder::filePath(QStringLiteral("Photos"));
    }
    if (CommonDialog1.FileName.right(3) == QLatin1String("jpg"))
        CommonDialog1.Filter = TabTraduction[76] + QStringLiteral(" (*.jpg;*.bmp)|*.jpg;*.bmp");
    else
        CommonDialog1.Filter = TabTraduction[75] + QStringLiteral(" (*.bmp;*.wmf;*.ico)|*.bmp;*.wmf;*.ico");
    if (!CommonDialog1.ShowSave(FenetreDialogues(this)))
        return false;
    CommonDialog1.FileName =
        avecExtension(CommonDialog1.FileName, extensionChoisie(CommonDialog1.Filter, CommonDialog1.FilterIndex));
    const QString path = CommonDialog1.FileName;
    PhotoScan2->setPicture(image);
    // The dialog proposes the file opened last: it is replaced only when the
    // user says so.
    if (!EnregistrerImageBmp(PhotoScan2->Picture(), path))
        return false;
    PhotoScan->setPicture(QImage());
    PhotoScan->setVisible(false);
    return true;
}

void Uc_Scanner::Blt(int mode)
{
    const QImage source = PhotoScan1->Picture();
    const int W = source.width();
    const int H = source.height();
    QTransform turn;
    bool mirrorH = false, mirrorV = false;
    switch (mode) {
    case 0:
        PointsBlt = {QPoint(0, W), QPoint(0, 0), QPoint(H, W)};
        turn.rotate(-90);
        break;
    case 1:
        PointsBlt = {QPoint(W, H), QPoint(0, H), QPoint(W, 0)};
        turn.rotate(180);
        break;
    case 2:
        PointsBlt = {QPoint(H, 0), QPoint(H, W), QPoint(0, 0)};
        turn.rotate(90);
        break;
    case 3:
        PointsBlt = {QPoint(0, H), QPoint(W, H), QPoint(0, 0)};
        mirrorV = true;
        break;
    case 4:
        PointsBlt = {QPoint(W, 0), QPoint(0, 0), QPoint(W, H)};
        mirrorH = true;
        break;
    default:
        return;
    }
    QImage result;
    if (!source.isNull())
        result = (mirrorH || mirrorV) ? source.mirrored(mirrorH, mirrorV) : source.transformed(turn);
    if (result.isNull()) {
        // The picture stays as it was; the reason is the page's only message.
        Informer(source.isNull() ? QStringLiteral("Il n'y a aucune image à faire pivoter.")
                                 : QStringLiteral("Mémoire insuffisante pour faire pivoter l'image (%1 × %2 pixels).")
                                       .arg(W)
                                       .arg(H));
        return;
    }
    // The picture keeps its resolution; a quarter turn swaps its directions.
    const bool quart = mode == 0 || mode == 2;
    result.setDotsPerMeterX(quart ? source.dotsPerMeterY() : source.dotsPerMeterX());
    result.setDotsPerMeterY(quart ? source.dotsPerMeterX() : source.dotsPerMeterY());
    PhotoScan2->setPicture(result);
    PhotoScan1->setPicture(result);
    PhotoScan->setPicture(result);
    ReafficherPhoto();
}
