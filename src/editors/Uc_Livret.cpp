#include "Uc_Livret.h"

#include "AlbumDisplay.h"
#include "NavigationIcons.h"
#include "PageBitmaps.h"
#include "core/Declarations.h"
#include "core/FontSets.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"

#include <QFileInfo>
#include <QImageReader>
#include <QResizeEvent>
#include <QShowEvent>

#include <cmath>

namespace {
using platform::vb::intDiv;

// Rows of a page lie this far apart.
constexpr double kEcartLignes = 20;

int px(double twips) { return int(std::lround(twips / platform::twips::kPerPixel)); }

void placer(QWidget *w, double left, double top, double width, double height)
{
    const int l = px(left), t = px(top);
    w->setGeometry(l, t, px(left + width) - l, px(top + height) - t);
}

QString deuxChiffres(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

int LignesParPageLivret(double h, double H)
{
    // y(j) = j (h + 20); the first j whose row would reach the page's foot.
    if (h + kEcartLignes <= 0)
        return 1;
    const double j = std::ceil((H - h) / (h + kEcartLignes));
    return j < 1 ? 1 : int(std::min(j, 32767.0));
}

Uc_Livret::Uc_Livret(QWidget *parent) : JacketPage(JaquetteLivret, parent)
{
    const CadrePage cadre = ConstruireCadrePage(this, QStringLiteral("Livret   "), 11220);
    FondCentre = cadre.FondCentre;
    Titre = cadre.Titre;
    Image1[0] = cadre.Logo;

    DVD = new SSPanel(FondCentre);
    DVD->setBounds(480, 1500, 11625, 6135);
    DVD->setBevel(SSPanel::Bevel::Inset);
    DVD->setPictureMode(SSPanel::PictureMode::Tiled);

    Centre = new SSPanel(DVD);
    Centre->setBounds(5040, 0, 615, 1695);
    Centre->setPictureMode(SSPanel::PictureMode::Stretched);
    Centre->setBevel(SSPanel::Bevel::Raised);

    auto *num = new SSRibbon(DVD);
    num->setBounds(0, 240, 615, 255);
    num->setFont(policeVerdana(8.25));
    auto *titre = new SSRibbon(DVD);
    titre->setBounds(720, 240, 3975, 255);
    titre->setFont(policeVerdana(8.25));
    auto *duree = new SSRibbon(DVD);
    duree->setBounds(4800, 240, 735, 255);
    duree->setFont(policeVerdana(8.25));
    duree->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    NumPiste = {num};
    Piste = {titre};
    DureePiste = {duree};
    for (int c = 0; c < 3; ++c) {
        SSRibbon *cell = c == 0 ? num : (c == 1 ? titre : duree);
        cell->setIndex(0);
        connecterCellule(cell, c);
    }

    NaviGauche = new vaVavode(FondCentre, QStringLiteral("NaviGauche"));
    NaviDroit = new vaVavode(FondCentre, QStringLiteral("NaviDroit"));
    for (vaVavode *b : {NaviGauche, NaviDroit}) {
        b->setCaption(QString());
        StylerBouton(b);
        b->setIconSize(24);
        b->setIconAlign(0);
    }
    placer(NaviGauche, 2640, 750, 855, 615);
    placer(NaviDroit, 3720, 750, 855, 615);
    connect(NaviGauche, &vaVavode::Click, this, &Uc_Livret::NaviGauche_Click);
    connect(NaviDroit, &vaVavode::Click, this, &Uc_Livret::NaviDroit_Click);

    Lib = new LabelControl(FondCentre);
    Lib->setBounds(240, 960, 705, 240);
    Lib->setFont(policeVerdana(8.25, true));
    Lib->setCaption(QStringLiteral("PAGE :"));
    for (int i = 0; i < 2; ++i) {
        Page[i] = new LabelControl(FondCentre);
        Page[i]->setBounds(i == 0 ? 1080 : 1800, 960, 270, 240);
        Page[i]->setFont(policeVerdana(8.25, true));
        Page[i]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        Page[i]->setCaption(QStringLiteral("01"));
        Page[i]->setIndex(i);
    }
    Label1 = new LabelControl(FondCentre);
    Label1->setBounds(1560, 960, 135, 240);
    Label1->setFont(policeVerdana(8.25, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1->setCaption(QStringLiteral("/"));

    UserControl_Initialize();
}

Uc_Livret::~Uc_Livret() = default;

void Uc_Livret::connecterCellule(SSRibbon *cell, int colonne)
{
    switch (colonne) {
    case 0: connect(cell, &SSRibbon::Click, this, &Uc_Livret::NumPiste_Click); break;
    case 1: connect(cell, &SSRibbon::Click, this, &Uc_Livret::Piste_Click); break;
    default: connect(cell, &SSRibbon::Click, this, &Uc_Livret::DureePiste_Click); break;
    }
}

// ------------------------------------------------------------------ events

void Uc_Livret::UserControl_Initialize()
{
    Titre->setWidth(12100);
    Image1[0]->setLeft(Titre->Width() - Image1[0]->Width() - 400);
    const int petit = platform::twips::toPixelsRounded(100);
    resize(petit, petit);
    ChargerImagesFond();
    EffacerFondBoitier();
    DebutLivret = 0;
    ActiverNavigation(NaviDroit, true, false);
    ActiverNavigation(NaviGauche, false, false);
}

void Uc_Livret::resizeEvent(QResizeEvent *event)
{
    JacketPage::resizeEvent(event);
    UserControl_Resize();
}

void Uc_Livret::UserControl_Resize()
{
    FondCentre->setWidth(double(platform::twips::fromPixels(width())));
    FondCentre->setHeight(double(platform::twips::fromPixels(height())));
    Centre->setHeight(DVD->Height());
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
    Centre->setLeft(double(intDiv(DVD->Width() - Centre->Width(), 2)));
    Centre->setTop(0);
}

void Uc_Livret::showEvent(QShowEvent *event)
{
    JacketPage::showEvent(event);
    if (!event->spontaneous())
        UserControl_Show();
}

void Uc_Livret::UserControl_Show()
{
    Traduction();
    // From here on every step runs on its own.
    const QString texture = platform::GetSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QString());
    if (!texture.isEmpty()) {
        const QImage img = chargerImage(texture);
        if (!img.isNull())
            DVD->setPicture(img);
    }
    MiseEnPageToutesInfos();
}

// ------------------------------------------------------- public operations

int Uc_Livret::LignesParPageAffichees() const
{
    const double h = NumPiste.value(0) ? NumPiste[0]->Height() : 0;
    return LignesParPageLivret(h, Centre ? Centre->Height() : 0);
}

bool Uc_Livret::CompterPages(int &n, int &m)
{
    TitresPistes = separerListe(FicheAlbum[4]);
    n = int(std::min<qsizetype>(TitresPistes.size(), 32767)) - 1;
    DureesPistes = separerListe(FicheAlbum[5]);
    const int k = LignesParPageAffichees();
    if (k <= n) {
        m = 2 * k;
        LignesParPage = qint16(k);
        return false;
    }
    m = n; // the whole list fits on the left page
    return true;
}

void Uc_Livret::ChargerInfos()
{
    int n = -1, m = 0;
    const bool surUnePage = CompterPages(n, m);

    // Only row 0 is kept, hidden.
    for (QVector<SSRibbon *> *colonne : {&NumPiste, &Piste, &DureePiste}) {
        colonne->first()->setVisible(false);
        for (qsizetype i = colonne->size() - 1; i >= 1; --i)
            delete colonne->takeAt(i);
    }

    // A start left behind by another list begins again at the first spread.
    if (DebutLivret < 0 || DebutLivret > n || (surUnePage && DebutLivret != 0))
        DebutLivret = 0;

    int affichee = 1, nombre = 1;
    if (!surUnePage) {
        affichee = int(intDiv(DebutLivret, m)) + 1;
        nombre = (n + 1 + m - 1) / m;
    }
    Page[0]->setCaption(deuxChiffres(affichee));
    Page[1]->setCaption(deuxChiffres(nombre));
    // Spread numbers compared as numbers ("100" comes after "99").
    ActiverNavigation(NaviGauche, false, affichee > 1);
    ActiverNavigation(NaviDroit, true, affichee < nombre);

    // The rows, made like row 0 and hidden until placed.
    for (SSRibbon *cell : {NumPiste[0], Piste[0], DureePiste[0]})
        cell->setTop(0);
    for (int i = 1; i <= n; ++i) {
        NumPiste.append(nouvelleCellule(NumPiste[0], i));
        Piste.append(nouvelleCellule(Piste[0], i));
        DureePiste.append(nouvelleCellule(DureePiste[0], i));
        connecterCellule(NumPiste[i], 0);
        connecterCellule(Piste[i], 1);
        connecterCellule(DureePiste[i], 2);
    }

    const double H = Centre->Height();
    int pageCourante = 0; // 0 left page, 1 right page
    for (int i = DebutLivret; i <= n; ++i) {
        SSRibbon *num = NumPiste[i], *titre = Piste[i], *duree = DureePiste[i];
        bool premiereDeLaPage = i == DebutLivret;
        double top = 0;
        if (!premiereDeLaPage)
            top = NumPiste[i - 1]->Top() + NumPiste[i - 1]->Height() + kEcartLignes;
        for (SSRibbon *cell : {num, titre, duree})
            cell->setTop(top);
        // A row that would reach the page's foot goes to the next page; the
        // first row of a page stays on it however small the page is.
        if (!premiereDeLaPage && num->Top() + num->Height() >= H) {
            ++pageCourante;
            if (pageCourante > 1) {
                DebutLivret = qint16(i);
                break;
            }
            for (SSRibbon *cell : {num, titre, duree})
                cell->setTop(0);
        }
        num->setVisible(true);
        titre->setVisible(true);
        duree->setVisible(true);
        num->setCaption(platform::vb::format(i + 1, QStringLiteral("000")));
        titre->setCaption(TitresPistes.value(i));
        duree->setCaption(DureesPistes.value(i)); // a missing duration shows empty
        num->setLeft(pageCourante == 0 ? 10 : Centre->Left() + 10 + Centre->Width());
        titre->setLeft(num->Left() + num->Width() + 10);
        duree->setLeft(titre->Left() + titre->Width() + 10);
    }
}

SSRibbon *Uc_Livret::nouvelleCellule(SSRibbon *modele, int index)
{
    auto *cell = new SSRibbon(DVD);
    cell->copyLookFrom(*modele);
    cell->setCaption(QString());
    cell->setIndex(index);
    cell->setVisible(false);
    return cell;
}

void Uc_Livret::MiseEnPageInfos()
{
    // The rows share one style: read it once.
    const PoliceStyle pistes = LirePoliceStyle(StyleTexte::Pistes);
    for (int i = 0; i < NumPiste.size(); ++i) {
        for (SSRibbon *cell : {NumPiste.value(i), Piste.value(i), DureePiste.value(i)}) {
            if (!cell)
                continue;
            cell->setCursor(Qt::PointingHandCursor);
            AppliquerPolice(cell, pistes);
        }
    }
    AppliquerCouleurs();
}

int Uc_Livret::NombrePistes()
{
    int resultat = 0;
    for (int i = 0; i < Piste.size(); ++i) {
        if (!Piste[i]->Visible())
            break;
        if (i > 0 && Piste[i]->Top() == Piste[0]->Top())
            break;
        resultat = i;
    }
    return resultat;
}

void Uc_Livret::Traduction()
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(Texte(53) + QString(10, QLatin1Char(' ')));
    Lib->setCaption(Texte(45));
}

void Uc_Livret::NaviDroit_Click()
{
    DebutLivretAffiche = DebutLivret;
    ChargerInfos();
}

void Uc_Livret::NaviGauche_Click()
{
    int n = -1, m = 0;
    CompterPages(n, m);
    if (Page[0]->Caption().toInt() != Page[1]->Caption().toInt())
        DebutLivret = qint16(DebutLivret - 2 * m);
    else
        DebutLivret = qint16(DebutLivret - m);
    if (DebutLivret < 0)
        DebutLivret = 0;
    DebutLivretAffiche = DebutLivret;
    ChargerInfos();
}

void Uc_Livret::NumPiste_Click(int Index)
{
    if (SSRibbon *cell = NumPiste.value(Index))
        cell->setValue(false);
}

void Uc_Livret::Piste_Click(int Index)
{
    if (SSRibbon *cell = Piste.value(Index))
        cell->setValue(false);
}

void Uc_Livret::DureePiste_Click(int Index)
{
    if (SSRibbon *cell = DureePiste.value(Index))
        cell->setValue(false);
}

// ------------------------------------------------------------ private steps

void Uc_Livret::ChargerImagesFond()
{
    const QImage fond = ImageRessource(QStringLiteral("FondCentre"));
    FondCentre->setPicture(fond);
    Centre->setPicture(fond);
    Titre->setPicture(ImageRessource(QStringLiteral("titre")));
}

void Uc_Livret::EffacerFondBoitier()
{
    DVD->setPicture(QImage());
}

void Uc_Livret::AppliquerCouleurs()
{
    DVD->setBackColor(platform::vb::toQColor(
        lireCouleur(platform::GetSetting(QStringLiteral("Color"), QStringLiteral("FColor"),
                                         QString::number(0xFFFFFF)),
                    0xFFFFFF)));
    DVD->setPicture(QImage());
    const std::optional<double> mode =
        lireNombre(platform::GetSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0")));
    const QString texture = platform::GetSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), QString());
    if (mode && *mode == 0 && !texture.isEmpty()) {
        // An unreadable texture leaves the plain colour.
        const QImage img = chargerImage(texture);
        if (!img.isNull())
            DVD->setPicture(img);
    }
}
