/*
 * Builds the booklet page: the textured panel DVD, the fold band Centre in its middle, row 0 of
 * the track cells, two step buttons and the "PAGE : nn / nn" captions. ChargerInfos splits the
 * track fields through CompterPages and stacks the tracks of the spread that starts at DebutLivret
 * into two columns. It numbers that spread against the spread count, then moves DebutLivret on to
 * the next spread's first track. The step buttons copy or move that start into DebutLivretAffiche
 * and call ChargerInfos again. Showing the page translates the captions, textures the panel and
 * lays out the information.
 */
#include "Uc_Livret.h"

#include "editors/JacketPage.h"

#include "AlbumDisplay.h"
#include "model/AlbumRecord.h"
#include "NavigationIcons.h"
#include "core/Pictures.h"
#include "model/Declarations.h"
#include "model/DessinBoite.h"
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

namespace {
using platform::vb::intDiv;

// Zero-padded to two digits: 3 gives "03", while 100 stays "100".
QString deuxChiffres(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

Uc_Livret::Uc_Livret(QWidget *parent) : JacketPage(JaquetteLivret, parent)
{
    ConstruireCadre(QStringLiteral("Livret   "));

    DVD = new SSPanel(FondCentre);
    DVD->setBounds(kGaucheLivret, kHautLivret, kLargeurLivret, kHauteurBlocLivret);
    DVD->setBevel(SSPanel::Bevel::Inset);
    DVD->setPictureMode(SSPanel::PictureMode::Tiled);

    Centre = new SSPanel(DVD);
    Centre->setBounds(5040, 0, 615, 1695);
    Centre->setPictureMode(SSPanel::PictureMode::Stretched);
    Centre->setBevel(SSPanel::Bevel::Raised);

    // Each cell the model makes goes through connecterCellule, so its clicks reach the matching
    // column handler.
    Pistes.creerModele(DVD, 240, [this](SSRibbon *cell) { connecterCellule(cell); });

    NaviGauche = new vaVavode(FondCentre, QStringLiteral("NaviGauche"));
    NaviDroit = new vaVavode(FondCentre, QStringLiteral("NaviDroit"));
    for (vaVavode *b : {NaviGauche, NaviDroit}) {
        b->setCaption(QString());
        StylerBouton(b);
        b->setIconSize(24);
        b->setIconAlign(0);
    }
    placer(NaviGauche, {2640, 750, 855, 615});
    placer(NaviDroit, {3720, 750, 855, 615});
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

void Uc_Livret::connecterCellule(SSRibbon *cell)
{
    // The cell's column is known from the cell itself when it is clicked:
    // rows made later are copies of row 0, in the same column arrays.
    connect(cell, &SSRibbon::Click, this, [this, cell](int index) {
        // QVector::value returns null past the end, so an index outside a column matches no cell
        // there.
        if (NumPiste.value(index) == cell)
            NumPiste_Click(index);
        else if (Piste.value(index) == cell)
            Piste_Click(index);
        else if (DureePiste.value(index) == cell)
            DureePiste_Click(index);
    });
}

// ------------------------------------------------------------------ events

void Uc_Livret::UserControl_Initialize()
{
    Centre->setPicture(ImageRessource(QStringLiteral("FondCentre")));
    EffacerFondBoitier();
    // Before any list is loaded the start is the first track, and both buttons get false as their
    // third argument, so neither is active until ChargerInfos decides.
    DebutLivret = 0;
    ActiverNavigation(NaviDroit, true, false);
    ActiverNavigation(NaviGauche, false, false);
}

void Uc_Livret::UserControl_Resize()
{
    Centre->setHeight(DVD->Height());
    // Centres the panel in FondCentre, then the fold band in the panel. FondCentre 12000 and DVD
    // 9000 give a left of 1500; Centre 615 in 9000 gives (9000 − 615) / 2 = 4192.
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
    Centre->setLeft(double(intDiv(DVD->Width() - Centre->Width(), 2)));
    Centre->setTop(0);
}

void Uc_Livret::UserControl_Show()
{
    // The captions are set first, then the texture and the layout each run independently.
    Traduction();
    // From here on every step runs on its own.
    AfficherTexture(DVD);
    MiseEnPageToutesInfos();
}

// ------------------------------------------------------- public operations

int Uc_Livret::LignesParPageAffichees() const { return LignesParPageLivret(); }

bool Uc_Livret::CompterPages(int &n, int &m)
{
    // n is the last track index, clamped so it fits the qint16 DebutLivret: a 25-title list gives
    // n = 24.
    TitresPistes = separerListe(FicheAlbum[champ::Titres]);
    n = int(std::min<qsizetype>(TitresPistes.size(), 32767)) - 1;
    DureesPistes = separerListe(FicheAlbum[champ::Durees]);
    const int k = LignesParPageAffichees();
    // Example with 10 rows a page: 25 tracks give n = 24, so m = 20 and the result is false. 8
    // tracks give n = 7, so m = 7 and the result is true. Exactly 10 tracks give n = 9, which
    // still fits the left page.
    if (k <= n) {
        m = 2 * k;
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
    Pistes.Vider();
    Pistes.montrerLigne(0, false);

    // A start left behind by another list begins again at the first spread.
    if (DebutLivret < 0 || DebutLivret > n || (surUnePage && DebutLivret != 0))
        DebutLivret = 0;

    int affichee = 1, nombre = 1;
    if (!surUnePage) {
        // Worked case with n = 24 and m = 20: a start of 20 shows spread 2, and the spread count
        // is (25 + 19) / 20 = 2.
        affichee = int(intDiv(DebutLivret, m)) + 1;
        nombre = (n + 1 + m - 1) / m;
    }
    Page[0]->setCaption(deuxChiffres(affichee));
    Page[1]->setCaption(deuxChiffres(nombre));
    // Spread numbers compared as numbers ("100" comes after "99").
    ActiverNavigation(NaviGauche, false, affichee > 1);
    ActiverNavigation(NaviDroit, true, affichee < nombre);

    // The rows, made like row 0 and hidden until placed.
    Pistes.placerHaut(0, 0);
    Pistes.AssurerLigne(n);

    // The spread's two pages are the two columns of its stacking; the track
    // after the right page's last opens the next spread.
    const EmpilementPistes spread = EmpilerPistes(n + 1, LignesParPageAffichees(), 2, DebutLivret);
    // After this DebutLivret already points at the next spread: a start of 0 with 10 rows a column
    // gives 20. It is kept only when track 20 exists, so the last spread leaves DebutLivret where
    // it was.
    const int suivante = DebutLivret + 2 * spread.lignesParColonne;
    if (suivante <= n)
        DebutLivret = qint16(suivante);
    // One row height, shared by every placed row, turns each stacked line number into a top.
    const double h = Pistes.hauteurLigne();
    for (const PlacePiste &p : spread.places) {
        const int i = p.piste;
        Pistes.placerHaut(i, HautLignePiste(p.ligne, h));
        Pistes.montrerLigne(i, true);
        // Three digits: track index 4 shows "005".
        NumPiste[i]->setCaption(platform::vb::format(i + 1, QStringLiteral("000")));
        Piste[i]->setCaption(TitresPistes.value(i));
        DureePiste[i]->setCaption(DureesPistes.value(i)); // a missing duration shows empty
        // The left column sits 10 twips in from the panel. The right column starts 10 twips past
        // the fold band: with Centre at 4192 and 615 wide, that is 4817.
        Pistes.placerGauche(i, p.colonne == 0 ? 10 : Centre->Left() + 10 + Centre->Width());
    }
}

void Uc_Livret::MiseEnPageInfos()
{
    // The rows share one style: read it once.
    Pistes.appliquerStyle(LirePoliceStyle(StyleTexte::Pistes), Qt::PointingHandCursor);
    AppliquerCouleurs();
}

int Uc_Livret::NombrePistes()
{
    return Pistes.DerniereLignePremiereColonne();
}

void Uc_Livret::Traduction()
{
    // The title is shown unbolded, followed by ten spaces.
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(Texte(53) + QString(10, QLatin1Char(' ')));
    Lib->setCaption(Texte(45));
}

void Uc_Livret::NaviDroit_Click()
{
    // DebutLivret was already moved to the next spread by the previous ChargerInfos, so stepping
    // forward only records and reloads it.
    DebutLivretAffiche = DebutLivret;
    ChargerInfos();
}

void Uc_Livret::NaviGauche_Click()
{
    int n = -1, m = 0;
    CompterPages(n, m);
    // DebutLivret points one spread past the one shown unless the last spread is shown. Before the
    // last spread, with m = 20, a start of 40 (spread 2 of 3) goes back by 40 to 0. On the last
    // spread (captions equal), a start of 20 goes back by 20 to 0.
    if (Page[0]->Caption().toInt() != Page[1]->Caption().toInt())
        DebutLivret = qint16(DebutLivret - 2 * m);
    else
        DebutLivret = qint16(DebutLivret - m);
    // A single-page list has m = n, so the subtraction can go negative; it is held at 0.
    if (DebutLivret < 0)
        DebutLivret = 0;
    DebutLivretAffiche = DebutLivret;
    ChargerInfos();
}

void Uc_Livret::NumPiste_Click(int Index)
{
    // Setting the value back to false at once leaves the cell unpressed after a click.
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

void Uc_Livret::EffacerFondBoitier()
{
    // Empties the panel's picture; AppliquerFond later paints the background.
    DVD->setPicture(QImage());
}

void Uc_Livret::AppliquerCouleurs()
{
    AppliquerFond(DVD);
}
