/*
 * Lets the user choose, add, rename or delete the paper model of the current jacket kind and
 * previews its measures on a sheet. Form_Load reads the kind once, fills the kind's value lists,
 * then puts the built-in models in ListeP followed by the user's models from the store, and
 * selects the saved one. A model choice (ListeP_Click) sets the value lists from the settings for
 * a built-in model, or loads a user model through ActionModele("L"), and writes the choice back.
 * Each value choice updates its tag, redraws the preview through the apercu functions and ends in
 * ModeSaisie, which sets the frames shown and the enabled state of the three model buttons. Add,
 * modify and delete go through GererModele, which changes the store first and then the list
 * without firing a choice. Several steps keep the keyboard off OK, which a space would press.
 */
#include "FrmPapier.h"

#include "widgets/Polices.h"

#include "model/AccesBase.h"
#include "model/ApercuPapier.h"
#include "ListeDeroulante.h"

#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Pictures.h"
#include "core/Shell.h"
#include "core/StylerBouton.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "widgets/TwipsControls.h"
#include "widgets/TwipsShapes.h"
#include "model/ModelesUsine.h"

#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"
#include "records/Journal.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

// ---- The model list kept in step with the store ---------------------------------

ResultatModele GererModele(ModelePapier &modele, int num, const QString &chemin, const QString &action,
                           QString &numType, ListeDeroulante *liste)
{
    // The store is changed first; the list follows only when the store reports the action done, so
    // the two stay in step.
    const ResultatModele r = GererModele(modele, num, chemin, action, numType);
    if (!r.fait() || !liste)
        return r;
    // The code is trimmed and upper-cased, so " a " acts as "A".
    const QString code = action.trimmed().toUpper();
    // An added name is appended without being chosen; ActionModele selects it afterwards. "M"
    // renames and "D" removes the current row, and only when a row is current. "L" and any other
    // code leave the list as it is.
    if (code == QLatin1String("A"))
        liste->ajouterSansChoix(modele.Nom);
    else if (code == QLatin1String("M") && liste->currentIndex() >= 0)
        liste->renommerSansChoix(liste->currentIndex(), modele.Nom);
    else if (code == QLatin1String("D") && liste->currentIndex() >= 0)
        liste->retirerSansChoix(liste->currentIndex());
    return r;
}

// The user's models of the kind are appended after the rows already in the list (the built-in
// models). The index ModeleEnregistre gives for the box is then chosen. The names listed are added
// whatever the result says, and a null list only skips the filling.
ResultatModele RemplirListeModeles(const QString &chemin, ListeDeroulante *liste, const QString &numType,
                                   const QString &boxName)
{
    QStringList noms;
    const ResultatModele r = ListerModeles(chemin, numType, noms);
    if (!liste)
        return r;
    for (const QString &nom : noms)
        liste->ajouterSansChoix(nom);
    if (const std::optional<int> index = ModeleEnregistre(boxName))
        liste->choisir(*index);
    return r;
}

using platform::TwipsRect;

namespace {

// The one window loaded now. It is cleared by dechargement and by the destructor, only while it
// still points at that window.
FrmPapier *g_fenetre = nullptr;


// Window and control places, twips (left, top, width, height).
constexpr int kLargeur = 9000;
constexpr int kHauteur = 9090;
constexpr TwipsRect kTitrePapier{0, 0, 11040, 405};
constexpr TwipsRect kMonLogoPapier{60, 30, 490, 360};
constexpr TwipsRect kPicClosePapier{8640, 52, 300, 300};
constexpr TwipsRect kOKPapier{7800, 8320, 855, 615};
constexpr TwipsRect kTitrePhotoPapier{240, 555, 8415, 300};
constexpr TwipsRect kDVD{240, 840, 8415, 6135};
constexpr TwipsRect kFormatA4{45, 45, 2500, 200};
constexpr TwipsRect kFrame1{240, 7080, 3255, 975};
constexpr TwipsRect kFramePlace{3600, 7080, 5055, 975};
constexpr TwipsRect kFrame3{5880, 8280, 1635, 615};
constexpr TwipsRect kListeP{240, 360, 2775, 315};
constexpr TwipsRect kPanModif{120, 8160, 5655, 975};
constexpr TwipsRect kTxtSaisie{150, 180, 3165, 615};
// The three buttons stand 750 twips apart in the editing panel.
constexpr int kBoutonsGauche[3] = {3435, 4185, 4935}; // add, modify, delete
constexpr QSize kBouton{705, 615};
// Value boxes LCercle 0 to 3 under the preview surface, in DVD.
constexpr TwipsRect kLCercle[4] = {
    {600, 5460, 1455, 540}, {2520, 5460, 1455, 540}, {4440, 5460, 1455, 540}, {6360, 5460, 1455, 540}};
// Design places of the preview pieces, in Pan_DVD.
constexpr QRectF kShapeDessin{360, 300, 6855, 4335};
constexpr QRectF kCentreDessin{3540, 300, 375, 4335};

// Colours (numbers 0x00BBGGRR where the design gives them).
const QColor kFondPapier(43, 43, 48);
const QColor kTexteClairPapier(224, 224, 224);
const QColor kSurface(226, 228, 232);
const QColor kTag = platform::vb::toQColor(0xC0FFFF);
const QColor kRouge(255, 0, 0);
const QColor kGrisClair = platform::vb::toQColor(0xC0C0C0);
const QColor kBleuFonce = platform::vb::toQColor(0xAD0000);
const QColor kBleuEtiquette(123, 165, 214);
// One border colour for each of the seven preview lines Line2, by index.
const std::array<QColor, 7> kCouleursLignes = {
    platform::vb::toQColor(0xFF8080), platform::vb::toQColor(0x0000FF), platform::vb::toQColor(0xFF8080),
    platform::vb::toQColor(0xFF0000), platform::vb::toQColor(0xFF0000), platform::vb::toQColor(0xFF8080),
    platform::vb::toQColor(0xFF8080)};

// Jacket kinds' captions in the text table, used when the navigation gives none.
int texteJaquette(int kind)
{
    switch (kind) {
    case JaquetteDvd: return 63;
    case JaquetteCD: return 62;
    case JaquetteSlim: return 65;
    case JaquetteEtiquette: return 54;
    case JaquetteLivret: return 53;
    default: return -1;
    }
}

QString styleListe()
{
    return QStringLiteral(
        "QComboBox { background: #f2f2f2; color: #101010; border: 1px solid #6a6a72; padding: 0 3px; }"
        "QComboBox:disabled { color: #808088; }"
        "QComboBox QAbstractItemView { background: #f2f2f2; color: #101010; selection-background-color: #46824a; }");
}

} // namespace

// Upper-cases the first character of each word and lower-cases the rest, words being split at
// whitespace, then trims the ends. Inner spacing is kept: "  mon MODELE  a4" gives "Mon Modele
// A4".
QString NomModeleStocke(const QString &saisi)
{
    QString nom = saisi;
    bool debutMot = true;
    for (QChar &c : nom) {
        if (c.isSpace()) {
            debutMot = true;
            continue;
        }
        c = debutMot ? c.toUpper() : c.toLower();
        debutMot = false;
    }
    return nom.trimmed();
}

// ---- Creation ---------------------------------------------------------------------

FrmPapier::FrmPapier()
    : DialogChrome({.nom = QStringLiteral("FrmPapier"),
                    .taille = QSize(kLargeur, kHauteur),
                    .titre = kTitrePapier,
                    .logo = kMonLogoPapier,
                    .fermer = kPicClosePapier,
                    .auPremierPlan = true})
{
    // Closing does not delete the object; the registry is cleared by dechargement and by the
    // destructor.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFondPapier);
    pal.setColor(QPalette::WindowText, kTexteClairPapier);
    setPalette(pal);
    creerControles();
}

FrmPapier::~FrmPapier()
{
    if (g_fenetre == this)
        g_fenetre = nullptr;
}

FrmPapier *FrmPapier::courant() { return g_fenetre; }

FrmPapier *FrmPapier::Charger() { return chargerUnique(g_fenetre); }

void FrmPapier::AfficherModal() { afficherUnique(g_fenetre); }

// Empty when the title control does not exist.
QString FrmPapier::titre() const { return Titre ? Titre->Caption() : QString(); }

void FrmPapier::creerControles()
{
    const QFont police = policeVerdana(8);
    const QFont policeGras = policeVerdana(8, true);

    // Decoration: the band behind the bottom of the window.
    auto *shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    // From 7020 twips down to the bottom of the client area, a band 2070 twips tall.
    placer(shape1, {0, 7020, kLargeur, kHauteur - 7020});
    shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: #35353a; border-top: 1px solid #505058; }"));

    TitrePhoto = new SSPanel(this);
    TitrePhoto->setObjectName(QStringLiteral("TitrePhoto"));
    TitrePhoto->setBounds(kTitrePhotoPapier);
    TitrePhoto->setBackColor(QColor(60, 60, 66));
    TitrePhoto->setForeColor(kTexteClairPapier);
    TitrePhoto->setFont(policeGras);
    TitrePhoto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    DVD = new SSPanel(this);
    DVD->setObjectName(QStringLiteral("DVD"));
    DVD->setBounds(kDVD);
    DVD->setBackColor(QColor(52, 52, 58));
    DVD->setBevel(SSPanel::Bevel::Inset);

    FormatA4 = new LabelControl(DVD);
    FormatA4->setObjectName(QStringLiteral("FormatA4"));
    FormatA4->setBounds(kFormatA4);
    FormatA4->setCaption(QStringLiteral("Format A4 : 210 * 297 mm"));
    FormatA4->setForeColor(kTexteClairPapier);
    FormatA4->setFont(police);

    Pan_DVD = new SSPanel(DVD);
    Pan_DVD->setObjectName(QStringLiteral("Pan_DVD"));
    Pan_DVD->setBounds(apercu::kPanDvd);
    Pan_DVD->setBackColor(kSurface);
    // Kept hidden until Form_Load has placed it.
    Pan_DVD->setVisible(false);

    Shape = new ShapeControl(Pan_DVD);
    Shape->setObjectName(QStringLiteral("Shape"));
    Shape->setBounds(kShapeDessin);
    Shape->setBorderColor(kBleuFonce);
    Shape->setFillColor(Qt::white);
    CentreDVD = new ShapeControl(Pan_DVD);
    CentreDVD->setObjectName(QStringLiteral("CentreDVD"));
    CentreDVD->setBounds(kCentreDessin);
    CentreDVD->setBorderColor(kBleuFonce);
    CentreDVD->setFillColor(QColor(214, 222, 240));
    CentreDVD->setVisible(false);
    // Two of each piece (index 0 and 1). Their places are only starting values that the preview
    // functions replace. CadreCd are the CD cards, CadreCD_Bis the spine strips and Cercle the
    // discs of the label kind.
    for (int i = 0; i < 2; ++i) {
        CadreCd[size_t(i)] = new ShapeControl(Pan_DVD);
        CadreCd[size_t(i)]->setObjectName(QStringLiteral("CadreCd%1").arg(i));
        CadreCd[size_t(i)]->setIndex(i);
        CadreCd[size_t(i)]->setBorderColor(QColor(90, 90, 96));
        CadreCd[size_t(i)]->setFillColor(Qt::white);
        CadreCd[size_t(i)]->setBounds(600 + 3000 * i, 600, 2500, 2500);
        CadreCd[size_t(i)]->setVisible(false);
        CadreCD_Bis[size_t(i)] = new ShapeControl(Pan_DVD);
        CadreCD_Bis[size_t(i)]->setObjectName(QStringLiteral("CadreCD_Bis%1").arg(i));
        CadreCD_Bis[size_t(i)]->setIndex(i);
        CadreCD_Bis[size_t(i)]->setBorderColor(QColor(90, 90, 96));
        CadreCD_Bis[size_t(i)]->setFillColor(QColor(200, 208, 224));
        CadreCD_Bis[size_t(i)]->setBounds(3600, 600 + 2400 * i, 2500, 100);
        CadreCD_Bis[size_t(i)]->setVisible(false);
        Cercle[size_t(i)] = new ShapeControl(Pan_DVD, ShapeControl::Form::Ellipse);
        Cercle[size_t(i)]->setObjectName(QStringLiteral("Cercle%1").arg(i));
        Cercle[size_t(i)]->setIndex(i);
        Cercle[size_t(i)]->setBorderColor(Qt::transparent);
        Cercle[size_t(i)]->setPicture(ImageRessource(QStringLiteral("disque")));
        Cercle[size_t(i)]->setToolTip(QStringLiteral("11,60 cm"));
        Cercle[size_t(i)]->setBounds(600 + 3000 * i, 600, 2600, 2600);
        Cercle[size_t(i)]->setVisible(false);
    }

    // Seven preview lines. Line2[0] starts hidden: relierValeur later draws it in red from a piece
    // to the value box of the list just chosen.
    for (int i = 0; i < 7; ++i) {
        Line2[size_t(i)] = new LineControl(DVD);
        Line2[size_t(i)]->setObjectName(QStringLiteral("Line2_%1").arg(i));
        Line2[size_t(i)]->setIndex(i);
        Line2[size_t(i)]->setLine(apercu::kLignesDessin[size_t(i)]);
        Line2[size_t(i)]->setBorderColor(kCouleursLignes[size_t(i)]);
    }
    Line2[0]->setVisible(false);
    // Measure tags of the box preview: L[2] shows the height, L[0] the width and L[1] the spine
    // (see dimensionChoisie).
    for (int i = 0; i < 3; ++i) {
        L[size_t(i)] = new BorderedLabel(DVD);
        L[size_t(i)]->setObjectName(QStringLiteral("L%1").arg(i));
        L[size_t(i)]->setIndex(i);
        L[size_t(i)]->setBounds(apercu::kTagsDessin[size_t(i)]);
        L[size_t(i)]->setBackColor(kTag);
        L[size_t(i)]->setFont(police);
    }
    for (int i = 0; i < 4; ++i) {
        const platform::TwipsRect &r = kLCercle[i];
        LCercle[size_t(i)] = new SSPanel(DVD);
        LCercle[size_t(i)]->setObjectName(QStringLiteral("LCercle%1").arg(i));
        LCercle[size_t(i)]->setIndex(i);
        LCercle[size_t(i)]->setBounds(r);
        LCercle[size_t(i)]->setBackColor(QColor(70, 70, 78));
        LCercle[size_t(i)]->setBevel(SSPanel::Bevel::Raised);
        LCC[size_t(i)] = new BorderedLabel(LCercle[size_t(i)]);
        LCC[size_t(i)]->setObjectName(QStringLiteral("LCC%1").arg(i));
        LCC[size_t(i)]->setIndex(i);
        // Text set 120 twips inside each box: 1455 by 540 gives 1215 by 300.
        LCC[size_t(i)]->setBounds(120, 120, r.width - 240, r.height - 240);
        LCC[size_t(i)]->setBackColor(kTag);
        LCC[size_t(i)]->setFont(police);
        LCercle[size_t(i)]->setVisible(false);
    }

    // Frames and value lists.
    const QString styleCadre = QStringLiteral(
        "QGroupBox { color: #e0e0e0; border: 1px solid #5a5a62; border-radius: 4px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }");
    // SSFrame[0] (dimensions) and SSFrame[2] (positions) share one place; only their visibility
    // tells them apart.
    auto cadre = [&](int i, const TwipsRect &r) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QStringLiteral("SSFrame%1").arg(i));
        placer(g, r);
        g->setFont(policeGras);
        g->setStyleSheet(styleCadre);
        SSFrame[size_t(i)] = g;
    };
    cadre(0, kFramePlace);
    cadre(1, kFrame1);
    cadre(2, kFramePlace);
    cadre(3, kFrame3);
    // The CD spine frame uses the normal font and stays hidden until a kind needs it.
    SSFrame[3]->setFont(police);
    SSFrame[3]->setVisible(false);

    auto liste = [&](QWidget *parent, const QString &nom, const TwipsRect &r) {
        auto *l = new ListeDeroulante(parent);
        l->setObjectName(nom);
        placer(l, r);
        l->setFont(police);
        l->setStyleSheet(styleListe());
        return l;
    };
    auto legende = [&](int i, QWidget *parent, const TwipsRect &r) {
        auto *l = new QLabel(parent);
        l->setObjectName(QStringLiteral("LL%1").arg(i));
        placer(l, r);
        l->setFont(police);
        l->setStyleSheet(QStringLiteral("color: #d0d0d0; background: transparent;"));
        LL[size_t(i)] = l;
    };
    ListeP = liste(SSFrame[1], QStringLiteral("ListeP"), kListeP);

    // Positions, left to right: Haut 1, Gauche 1, Haut 2, Gauche 2.
    ListeY1 = liste(SSFrame[2], QStringLiteral("ListeY1"), {165, 540, 1095, 315});
    ListeX1 = liste(SSFrame[2], QStringLiteral("ListeX1"), {1395, 540, 1095, 315});
    ListeY2 = liste(SSFrame[2], QStringLiteral("ListeY2"), {2625, 540, 1095, 315});
    ListeX2 = liste(SSFrame[2], QStringLiteral("ListeX2"), {3855, 540, 1095, 315});
    // Legends over the lists: LL1 over ListeY1, LL2 over ListeX1, LL3 over ListeY2, LL0 over
    // ListeX2. Their texts come from textesLL in Form_Load.
    legende(1, SSFrame[2], {165, 270, 1095, 240});
    legende(2, SSFrame[2], {1395, 270, 1095, 240});
    legende(3, SSFrame[2], {2625, 270, 1095, 240});
    legende(0, SSFrame[2], {3855, 270, 1095, 240});
    // Dimensions: height, width, spine.
    LstH = liste(SSFrame[0], QStringLiteral("LstH"), {165, 540, 1455, 315});
    LstL = liste(SSFrame[0], QStringLiteral("LstL"), {1800, 540, 1455, 315});
    LstLT = liste(SSFrame[0], QStringLiteral("LstLT"), {3435, 540, 1455, 315});
    legende(4, SSFrame[0], {165, 270, 1455, 240});
    legende(5, SSFrame[0], {1800, 270, 1455, 240});
    legende(6, SSFrame[0], {3435, 270, 1455, 240});
    LstTrancheCD = liste(SSFrame[3], QStringLiteral("LstTrancheCD"), {120, 240, 1395, 315});

    // The editing panel.
    PanModif = new QFrame(this);
    PanModif->setObjectName(QStringLiteral("PanModif"));
    placer(PanModif, kPanModif);
    PanModif->setStyleSheet(QStringLiteral("QFrame#PanModif { background: transparent; }"));
    auto *shape2 = new QFrame(PanModif);
    shape2->setObjectName(QStringLiteral("Shape2"));
    placer(shape2, {90, 135, 3270, 705});
    shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { background: #c8c8c8; border-radius: 9px; }"));
    Txt_Saisie = new QLineEdit(PanModif);
    Txt_Saisie->setObjectName(QStringLiteral("Txt_Saisie"));
    // The box inside the grey shape shrinks by 60 twips on the left and right and 120 at the top
    // and bottom: a 3045 by 375 box at 210, 300.
    placer(Txt_Saisie, kTxtSaisie.adjusted(60, 120, -60, -120));
    Txt_Saisie->setFont(policeVerdana(10, true));
    Txt_Saisie->setFrame(false);
    auto bouton = [&](const QString &nom, int gauche, const QString &icone) {
        auto *b = new vaVavode(PanModif, nom);
        b->setObjectName(nom);
        placer(b, {gauche, 180, kBouton.width(), kBouton.height()});
        b->setCaption(QString());
        StylerBouton(b);
        // The picture's name; a disabled button takes its grey form.
        b->setProperty("icone", icone);
        b->setIcon(PixmapRessource(icone));
        b->setIconSize(24);
        b->setIconAlign(2);
        return b;
    };
    BtnAjout = bouton(QStringLiteral("BtnAjout"), kBoutonsGauche[0], QStringLiteral("plus"));
    BtnModif = bouton(QStringLiteral("BtnModif"), kBoutonsGauche[1], QStringLiteral("crayon"));
    BtnSuppr = bouton(QStringLiteral("BtnSuppr"), kBoutonsGauche[2], QStringLiteral("croix"));
    // The filter swaps a button's picture for its grey form whenever its enabled state changes.
    for (vaVavode *b : {BtnAjout, BtnModif, BtnSuppr})
        b->installEventFilter(this);

    OK = new vaVavode(this, QStringLiteral("OK"));
    OK->setObjectName(QStringLiteral("OK"));
    placer(OK, kOKPapier);
    OK->setCaption(QStringLiteral("OK"));
    OK->setFont(policeVerdana(9, true));
    StylerBouton(OK);
    connect(OK, &vaVavode::Click, this, &FrmPapier::OK_Click);

    // The border of the window.
    auto *bord = new QFrame(this);
    bord->setObjectName(QStringLiteral("Cadre"));
    // Covers the whole client area, lets every click through and is raised above the controls made
    // before it.
    bord->setGeometry(rect());
    bord->setAttribute(Qt::WA_TransparentForMouseEvents);
    bord->setStyleSheet(QStringLiteral("QFrame#Cadre { border: 1px solid #606068; background: transparent; }"));
    bord->raise();

    // Handlers: every choice, by the user or from code.
    connect(ListeP, &ListeDeroulante::choix, this, &FrmPapier::ListeP_Click);
    for (ListeDeroulante *l : {ListeX1, ListeY1, ListeX2, ListeY2})
        connect(l, &ListeDeroulante::choix, this, [this, l] { positionChoisie(l); });
    for (ListeDeroulante *l : {LstH, LstL, LstLT})
        connect(l, &ListeDeroulante::choix, this, [this, l] { dimensionChoisie(l); });
    connect(LstTrancheCD, &ListeDeroulante::choix, this, &FrmPapier::trancheCdChoisie);
    connect(Txt_Saisie, &QLineEdit::textChanged, this, &FrmPapier::Txt_Saisie_Change);
    // Watched for focus loss; eventFilter then runs ModeSaisie.
    Txt_Saisie->installEventFilter(this);
    connect(BtnAjout, &vaVavode::Click, this, [this] { ActionModele(QStringLiteral("A")); });
    connect(BtnModif, &vaVavode::Click, this, [this] { ActionModele(QStringLiteral("M")); });
    connect(BtnSuppr, &vaVavode::Click, this, [this] { ActionModele(QStringLiteral("D")); });
}

// ---- Loading ----------------------------------------------------------------------

void FrmPapier::RemplirListeValeurs(ListeDeroulante *liste, double last, double first)
{
    // Adds every value from int(first) to last in steps of 0,05, two digits on each side of the
    // comma. For example, (29.7, 5) gives i from 5 to 29, 25 × 20 = 500 entries from "05,00" to
    // "29,95". (1.1, 0) gives "00,00" to "01,95".
    for (int i = int(first); i <= last; ++i) {
        for (int j = 0; j <= 19; ++j)
            liste->ajouterSansChoix(QStringLiteral("%1,%2").arg(i, 2, 10, QLatin1Char('0')).arg(5 * j, 2, 10, QLatin1Char('0')));
    }
}

void FrmPapier::Form_Load()
{
    // Tooltips of the model buttons.
    BtnAjout->setToolTipText(Texte(140));
    BtnModif->setToolTipText(Texte(135));
    BtnSuppr->setToolTipText(Texte(136));

    // The jacket kind, read once, and the title.
    m_kind = JaquetteCourante();
    m_boite = NomBoite(m_kind);
    // The shell's caption for the kind comes first, and the text table is used only when it gives
    // none.
    QString legendeJaquette = shell().entryCaption(1, m_kind);
    if (legendeJaquette.isEmpty() && texteJaquette(m_kind) >= 0)
        legendeJaquette = Texte(texteJaquette(m_kind));
    const QString titreFenetre = QStringLiteral("         Papier pour ") + legendeJaquette;

    // The preview surface.
    Pan_DVD->setLeft(apercu::kPanDvd.left());
    Pan_DVD->setTop(apercu::kPanDvd.top());
    Pan_DVD->setVisible(true);

    // Dimensions and positions share one place; the kind decides.
    for (int i : {0, 2})
        placer(SSFrame[size_t(i)], kFramePlace);

    // Layout of the kind.
    switch (m_kind) {
    case JaquetteDvd:
        // DVD: heights 14 to 21,95, widths 5 to 29,95, spine 0 to 4,95.
        RemplirListeValeurs(LstH, 21, 14);
        RemplirListeValeurs(LstL, 29.7, 5);
        RemplirListeValeurs(LstLT, 4, 0);
        InitModelesDvd(m_boite);
        Shape->setBorderColor(kGrisClair);
        // The spine piece is 375 twips wide at 3520 for a DVD box, and 600 wide at 3420 for a slim
        // box.
        CentreDVD->setBounds(3520, CentreDVD->Top(), 375, CentreDVD->Height());
        CentreDVD->setVisible(true);
        SSFrame[0]->setVisible(true);
        SSFrame[2]->setVisible(false);
        break;
    case JaquetteCD:
        RemplirListeValeurs(ListeX1, 8, 0);
        RemplirListeValeurs(ListeY1, 17, 0);
        RemplirListeValeurs(ListeX2, 5, 0);
        RemplirListeValeurs(ListeY2, 17, 0);
        RemplirListeValeurs(LstTrancheCD, 1.1, 0);
        InitModelesCd(m_boite);
        for (LineControl *l : Line2)
            l->setVisible(false);
        for (BorderedLabel *l : L)
            l->setVisible(false);
        CentreDVD->setVisible(false);
        for (SSPanel *c : LCercle)
            c->setVisible(true);
        SSFrame[0]->setVisible(false);
        SSFrame[2]->setVisible(true);
        SSFrame[3]->setVisible(true);
        break;
    case JaquetteSlim:
        RemplirListeValeurs(LstH, 21, 12);
        RemplirListeValeurs(LstL, 29.7, 4);
        RemplirListeValeurs(LstLT, 3, 0);
        InitModelesSlim(m_boite);
        Shape->setBorderColor(kBleuFonce);
        CentreDVD->setBounds(3420, CentreDVD->Top(), 600, CentreDVD->Height());
        CentreDVD->setVisible(true);
        SSFrame[0]->setVisible(true);
        SSFrame[2]->setVisible(false);
        break;
    case JaquetteEtiquette:
        RemplirListeValeurs(ListeX1, 10, 0);
        RemplirListeValeurs(ListeY1, 18, 0);
        RemplirListeValeurs(ListeX2, 10, 0);
        RemplirListeValeurs(ListeY2, 18, 0);
        InitModelesEtiquette(m_boite);
        for (LineControl *l : Line2)
            l->setVisible(false);
        for (BorderedLabel *l : L)
            l->setVisible(false);
        CentreDVD->setVisible(false);
        for (ShapeControl *c : Cercle)
            c->setVisible(true);
        for (SSPanel *c : LCercle)
            c->setVisible(true);
        Shape->setBorderColor(kBleuEtiquette);
        SSFrame[0]->setVisible(false);
        SSFrame[2]->setVisible(true);
        break;
    // Any other kind gets no value lists and no kind layout.
    default:
        break;
    }
    // Built-in models count only for the kinds that have them.
    m_nbUsine = (m_kind >= JaquetteDvd && m_kind <= JaquetteEtiquette) ? NbModelesUsine : 0;

    // Built-in models, then the user's; each selects the saved model.
    ListerModelesBoite();
    // Both results are kept and reported only at the end, once the window is laid out. A failure
    // to prepare hides a failure to list.
    ResultatModele prepare = AccesBase::PreparerModeles();
    ResultatModele rempli =
        RemplirListeModeles(AccesBase::CheminModeles(), ListeP, QString::number(m_kind), m_boite);

    // Icon, title band, captions.
    chargerBandeau(titreFenetre);

    // Above every window, where it was left.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Each box kind keeps its own position, in the section "Papier" plus the box name.
    placerFenetre(QStringLiteral("Papier") + m_boite);

    // Captions.
    TitrePhoto->setCaption(QStringLiteral("  ") + Texte(14));
    SSFrame[1]->setTitle(Texte(34));
    SSFrame[0]->setTitle(Texte(37));
    SSFrame[2]->setTitle(Texte(35));
    SSFrame[3]->setTitle(Texte(36));
    // LL0 to LL6 get texts 43, 40, 42, 41, 38, 39 and 36.
    const int textesLL[7] = {43, 40, 42, 41, 38, 39, 36};
    for (int i = 0; i < 7; ++i)
        LL[size_t(i)]->setText(Texte(textesLL[i]));

    // The panel starts disabled with a white name, except when the
    // saved model is a user model: its choice has just enabled the panel and
    // its modify and delete buttons, which must stay usable.
    if (ListeP->currentIndex() < m_nbUsine) {
        PanModif->setEnabled(false);
        couleurNom(false);
    }
    // The keyboard starts where the user can type: the name box when it can
    // be used, else the model list. Never on OK, which a space would press.
    if (PanModif->isEnabled())
        Txt_Saisie->setFocus();
    else
        ListeP->setFocus();

    // Only one message is shown, the first failure.
    if (!prepare.fait())
        signalerEchec(prepare);
    else if (!rempli.fait())
        signalerEchec(rempli);
}

void FrmPapier::ListerModelesBoite()
{
    // Built-in rows first. The saved index chosen here is handled by ListeP_Click, which ignores a
    // position past the rows listed so far; a saved user model is chosen later by
    // RemplirListeModeles.
    for (const QString &nom : NomsModelesUsine(m_boite))
        ListeP->ajouterSansChoix(nom);
    bool ok = false;
    const int index =
        platform::GetSetting(SectionModeles(m_boite), QStringLiteral("NModele"), QStringLiteral("0")).trimmed().toInt(&ok);
    // Choosing a row runs ListeP_Click, as a click would.
    if (ok)
        ListeP->choisir(index);
    else
        qCWarning(lcRecords) << "setting" << SectionModeles(m_boite)
                             << "NModele is not a whole number; no model chosen";
}

void FrmPapier::signalerEchec(const ResultatModele &r)
{
    Informer(QStringLiteral("Les modèles de papier personnels n'ont pas pu être lus : %1").arg(r.erreur));
}

void FrmPapier::couleurNom(bool rouge)
{
    // Same grey background either way; only the text colour says red or white. The property
    // records the state as well.
    Txt_Saisie->setStyleSheet(QStringLiteral("QLineEdit { background: #c8c8c8; color: %1; border: none; }")
                                  .arg(rouge ? QStringLiteral("#ff0000") : QStringLiteral("#ffffff")));
    Txt_Saisie->setProperty("nomRouge", rouge);
}

// ---- Model choice and values ---------------------------------------------------------

void FrmPapier::ListeP_Click(int position)
{
    // A position outside the rows (-1 after a clear, or past the end) changes nothing.
    if (position < 0 || position >= ListeP->count())
        return;
    const QString section = SectionModeles(m_boite);
    // Model numbers in the keys start at 1: row 0 reads the keys of model 1.
    const int numero = position + 1;
    auto lire = [&](const char *suffixe, const char *defaut) {
        return platform::GetSetting(section, CleModele(numero, QString::fromLatin1(suffixe)), QString::fromLatin1(defaut));
    };
    if (position < m_nbUsine) {
        if (m_kind == JaquetteCD) {
            // The built-in keys carry other letters than the lists.
            ListeX1->choisirTexte(lire("-Y1", "06,00"));
            ListeY1->choisirTexte(lire("-Y2", "02,45"));
            ListeX2->choisirTexte(lire("-X1", "02,95"));
            ListeY2->choisirTexte(lire("-X2", "15,50"));
            LstTrancheCD->choisirTexte(lire("-Tranche", "00,70"));
        } else if (m_kind == JaquetteEtiquette) {
            ListeX1->choisirTexte(lire("-Y1", "04,90"));
            ListeY1->choisirTexte(lire("-X1", "02,10"));
            ListeX2->choisirTexte(lire("-Y2", "04,90"));
            ListeY2->choisirTexte(lire("-X2", "16,10"));
        } else {
            // The tags are set before the lists. Each list choice then runs dimensionChoisie,
            // which sets its tag again from the list and redraws the box.
            L[2]->setCaption(lire("-Hauteur", "18,30"));
            LstH->choisirTexte(L[2]->Caption());
            L[0]->setCaption(lire("-Largeur", "27,30"));
            LstL->choisirTexte(L[0]->Caption());
            L[1]->setCaption(lire("-Tranche", "01,00"));
            LstLT->choisirTexte(L[1]->Caption());
        }
        // Runs after the value choices, whose redraws enabled the panel through ModeSaisie; a
        // built-in model ends with the panel disabled.
        PanModif->setEnabled(false);
        BtnSuppr->setEnabled(false);
        couleurNom(false);
    } else {
        // A user model's values come from the store through chargerValeurs.
        ActionModele(QStringLiteral("L"));
        PanModif->setEnabled(true);
        BtnSuppr->setEnabled(true);
        couleurNom(true);
    }
    // The name shown runs the name handling, changed or not.
    {
        QSignalBlocker block(Txt_Saisie);
        Txt_Saisie->setText(ListeP->itemText(position));
    }
    Txt_Saisie_Change();
    // NModele keeps the 0-based row; Modele keeps the key of the 1-based model number.
    platform::SaveSetting(section, QStringLiteral("NModele"), QString::number(position));
    platform::SaveSetting(section, QStringLiteral("Modele"), CleModele(numero, QStringLiteral("-Modele")));
}

void FrmPapier::chargerValeurs(const ModelePapier &m)
{
    // An empty stored value leaves its list as it was.
    auto mettre = [](ListeDeroulante *liste, const QString &valeur) {
        if (!valeur.isEmpty())
            liste->choisirTexte(valeur);
    };
    mettre(ListeX1, m.x1);
    mettre(ListeY1, m.y1);
    mettre(ListeX2, m.X2);
    mettre(ListeY2, m.Y2);
    // The CD spine is taken only when all four positions and the spine are present. LstLT takes
    // the spine whenever it is present.
    if (!m.x1.isEmpty() && !m.y1.isEmpty() && !m.X2.isEmpty() && !m.Y2.isEmpty() && !m.Tranche.isEmpty())
        LstTrancheCD->choisirTexte(m.Tranche);
    mettre(LstLT, m.Tranche);
    mettre(LstH, m.Hauteur);
    mettre(LstL, m.Largeur);
}

void FrmPapier::positionChoisie(ListeDeroulante *liste)
{
    // Left to right the lists are ListeY1, ListeX1, ListeY2, ListeX2, matching boxes 0 to 3. Any
    // list that is not one of the first three gives box 2.
    const int boite = liste == ListeX1 ? 1 : liste == ListeY1 ? 0 : liste == ListeX2 ? 3 : 2;
    LCC[size_t(boite)]->setCaption(liste->currentText());
    // A CD draws its two cards and a label its two discs, each from all four current values.
    if (m_kind == JaquetteCD)
        DessinerCadreCd(ListeX1->currentText(), ListeY1->currentText(), ListeX2->currentText(), ListeY2->currentText());
    else
        DessinerCercle(ListeX1->currentText(), ListeY1->currentText(), ListeX2->currentText(), ListeY2->currentText());
    relierValeur(liste);
}

void FrmPapier::relierValeur(ListeDeroulante *liste)
{
    // X1 and Y1 belong to the first piece; the X lists start their line at the bottom of the
    // piece, the Y lists at its left edge.
    const bool premier = liste == ListeX1 || liste == ListeY1;
    const bool gauche = liste == ListeX1 || liste == ListeX2;
    const int boite = liste == ListeX1 ? 1 : liste == ListeY1 ? 0 : liste == ListeX2 ? 3 : 2;
    const ShapeControl *piece = m_kind == JaquetteCD ? CadreCd[premier ? 0 : 1] : Cercle[premier ? 0 : 1];
    const double px0 = Pan_DVD->Left() + piece->Left();
    const double py0 = Pan_DVD->Top() + piece->Top();
    // "Gauche" lists start at the bottom of the piece, "Haut" lists at the
    // middle of its left edge.
    const QPointF debut = gauche ? QPointF(px0 + piece->Height() / 2, py0 + piece->Height())
                                 : QPointF(px0, py0 + piece->Height() / 2);
    const SSPanel *valeur = LCercle[size_t(boite)];
    // The line ends at the top middle of the value box. For box 1 at {2520, 5460, 1455, 540} that
    // is (3247.5, 5460).
    const QPointF fin(valeur->Left() + valeur->Width() / 2, valeur->Top());
    Line2[0]->setBorderColor(kRouge);
    Line2[0]->setLine(QLineF(debut, fin));
    // Raised so that the line lies over the preview surface and the other lines.
    Line2[0]->raise();
    Line2[0]->setVisible(true);
}

void FrmPapier::dimensionChoisie(ListeDeroulante *liste)
{
    // LstH sets L[2], LstL sets L[0], and the spine list sets L[1].
    BorderedLabel *tag = liste == LstH ? L[2] : liste == LstL ? L[0] : L[1];
    tag->setCaption(liste->currentText());
    // The box is redrawn from all three tags, so every redraw uses the current height, width and
    // spine together.
    DessinerBoitier(L[2]->Caption(), L[0]->Caption(), L[1]->Caption());
}

void FrmPapier::trancheCdChoisie()
{
    // The comma is dropped before the scale is applied: "00,70" becomes "0070".
    QString t = LstTrancheCD->currentText();
    t.remove(QLatin1Char(','));
    AjusterApercu(t);
    DessinerCadreCd(ListeX1->currentText(), ListeY1->currentText(), ListeX2->currentText(), ListeY2->currentText());
}

// ---- Previews -----------------------------------------------------------------------

void FrmPapier::DessinerBoitier(const QString &hauteur, const QString &largeur, const QString &tranche)
{
    const auto b = apercu::DessinerBoitier(hauteur, largeur, tranche);
    // An empty result leaves the preview as drawn and skips ModeSaisie.
    if (!b)
        return;
    Pan_DVD->setVisible(false);
    Shape->setBounds(b->couverture);
    CentreDVD->setBounds(b->tranche);
    L[1]->setLeft(b->gaucheTag1);
    Line2[1]->setLine(b->ligne1);
    Line2[2]->setLine(b->ligne2);
    Line2[6]->setLine(b->ligne6);
    Line2[4]->setLine(b->ligne4);
    Pan_DVD->setVisible(true);
    ModeSaisie();
}

void FrmPapier::DessinerCercle(const QString &g1, const QString &h1, const QString &g2, const QString &h2)
{
    const auto c = apercu::DessinerCercle(g1, h1, g2, h2);
    if (!c)
        return;
    for (ShapeControl *d : Cercle)
        d->setVisible(false);
    Shape->setBounds(c->feuille);
    Cercle[0]->setBounds(c->disque[0]);
    Cercle[1]->setBounds(c->disque[1]);
    for (ShapeControl *d : Cercle)
        d->setVisible(true);
    ModeSaisie();
}

void FrmPapier::DessinerCadreCd(const QString &g1, const QString &h1, const QString &g2, const QString &h2)
{
    const auto c = apercu::DessinerCadreCd(g1, h1, g2, h2, m_hauteurTranche);
    if (!c)
        return;
    for (ShapeControl *p : CadreCd)
        p->setVisible(false);
    for (ShapeControl *p : CadreCD_Bis)
        p->setVisible(false);
    Shape->setBounds(c->feuille);
    CadreCd[0]->setBounds(c->face);
    CadreCd[1]->setBounds(c->dos);
    CadreCD_Bis[0]->setBounds(c->tranche[0]);
    CadreCD_Bis[1]->setBounds(c->tranche[1]);
    // The back card's drawn height is kept as the scale for AjusterApercu.
    m_hauteurDos = c->dos.height();
    for (ShapeControl *p : CadreCd)
        p->setVisible(true);
    for (ShapeControl *p : CadreCD_Bis)
        p->setVisible(true);
    // The strips lie over the back card.
    CadreCD_Bis[0]->raise();
    CadreCD_Bis[1]->raise();
    ModeSaisie();
}

void FrmPapier::AjusterApercu(const QString &tranche)
{
    // The back card drawn last gives the scale; before any, its drawn size.
    const double dos = m_hauteurDos > 0 ? m_hauteurDos : apercu::hauteurDos();
    // With no height from the spine value, the strips and the stored height stay as they were.
    if (const auto h = apercu::AjusterApercu(tranche, dos)) {
        m_hauteurTranche = *h;
        for (ShapeControl *p : CadreCD_Bis)
            p->setHeight(*h);
    }
}

// ---- Actions and edit state ----------------------------------------------------------

void FrmPapier::ActionModele(const QString &code)
{
    // The control that has the keyboard as the action starts: the button
    // clicked, as a rule.
    QWidget *const clavier = focusWidget();
    // The kind's values and the selection.
    ModelePapier m;
    // Only the kind's own values are filled; the other fields stay empty.
    if (m_kind == JaquetteCD || m_kind == JaquetteEtiquette) {
        m.x1 = ListeX1->currentText();
        m.y1 = ListeY1->currentText();
        m.X2 = ListeX2->currentText();
        m.Y2 = ListeY2->currentText();
        if (m_kind == JaquetteCD)
            m.Tranche = LstTrancheCD->currentText();
    } else {
        m.Hauteur = LstH->currentText();
        m.Largeur = LstL->currentText();
        m.Tranche = LstLT->currentText();
    }
    const int index = ListeP->currentIndex();
    // The model number: a new model goes at the end of the list.
    const int num = code == QLatin1String("A") ? ListeP->count() + 1 : index + 1;
    const QString saisi = Txt_Saisie->text().trimmed();

    // A delete is asked first.
    if (code == QLatin1String("D")) {
        // Declining the question ends the action with nothing changed.
        if (!PoserQuestion(Texte(106) + QLatin1Char(' ') + saisi + QStringLiteral(" ?")))
            return;
    }
    // The name as stored, then the change in the store and in the list.
    m.Nom = NomModeleStocke(Txt_Saisie->text());
    QString type = QString::number(m_kind);
    const ResultatModele r = GererModele(m, num, AccesBase::CheminModeles(), code, type, ListeP);

    // What was done is said, by code. A failure or a vanished row is said,
    // and nothing is announced as done that was not.
    if (r.issue == ResultatModele::Echec) {
        Informer(QStringLiteral("Le modèle %1 n'a pas pu être enregistré : %2").arg(saisi, r.erreur));
    } else if (r.issue == ResultatModele::Introuvable) {
        // A user model missing from the store is said only for a change; a load ("L") stays
        // silent.
        if (code != QLatin1String("L"))
            Informer(QStringLiteral("Le modèle %1 n'existe plus dans le fichier des modèles.").arg(saisi));
    } else if (code == QLatin1String("L")) {
        chargerValeurs(m);
    } else if (code == QLatin1String("A")) {
        Informer(TexteAvecDonnee(121, saisi));
        // Choosing the new row runs ListeP_Click, which loads the model back through
        // ActionModele("L").
        ListeP->choisir(ListeP->count() - 1);
    } else if (code == QLatin1String("M")) {
        Informer(TexteAvecDonnee(122, saisi));
    } else if (code == QLatin1String("D")) {
        Informer(TexteAvecDonnee(123, saisi));
        // The same row is chosen again if it still exists, else the last one. Deleting row 4 of 5
        // leaves 4 rows, and row 3 is chosen.
        ListeP->choisir(index > ListeP->count() - 1 ? ListeP->count() - 1 : index);
    }
    // The buttons follow the name typed against the model now chosen.
    ModeSaisie();
    // An action that disables the control with the keyboard (the add button
    // once its model is stored, the delete button once a built-in model takes
    // the deleted one's place) leaves Qt to hand the keyboard on to the next
    // control that can take it, OK, and the next space typed would close the
    // window. The keyboard goes to the model list, where the user goes on.
    if (clavier && focusWidget() != clavier)
        ListeP->setFocus();
}

void FrmPapier::ModeSaisie()
{
    ++m_modeSaisieAppels;
    // The frames of the kind: the description always, then the kind's values.
    std::array<bool, 4> montre{false, true, false, false};
    switch (m_kind) {
    case JaquetteDvd:
    case JaquetteSlim: montre[0] = true; break;
    case JaquetteCD: montre[2] = montre[3] = true; break;
    case JaquetteEtiquette: montre[2] = true; break;
    default: break;
    }
    // Each frame takes its visibility at once and a frame that stays is never
    // hidden on the way: the list the user has just chosen in would lose the
    // keyboard to the next control, the OK button, and the next space typed
    // would close the window.
    for (size_t i = 0; i < SSFrame.size(); ++i)
        SSFrame[i]->setVisible(montre[i]);
    // Every redraw and every action enables the editing panel, built-in model or not.
    PanModif->setEnabled(true);
    const int index = ListeP->currentIndex();
    const QString choisi = index >= 0 ? ListeP->itemText(index) : QString();
    // Add is possible only when the typed name differs from the chosen row, ignoring case and the
    // spaces at the ends: " mon a4 " against "Mon A4" leaves it disabled.
    BtnAjout->setEnabled(choisi.trimmed().toLower() != Txt_Saisie->text().trimmed().toLower());
    colorerNom();
    // Modify and delete are only for user rows; with no row chosen (-1) both are disabled.
    const bool utilisateur = index >= m_nbUsine;
    BtnModif->setEnabled(utilisateur);
    BtnSuppr->setEnabled(utilisateur);
}

void FrmPapier::Txt_Saisie_Change()
{
    // Compares against every row, not only the chosen one. Add is disabled on any match. With an
    // empty list the loop never runs and the button keeps its state.
    const QString saisi = Txt_Saisie->text().trimmed().toLower();
    for (int i = 0; i < ListeP->count(); ++i) {
        if (ListeP->itemText(i).trimmed().toLower() == saisi) {
            BtnAjout->setEnabled(false);
            break;
        }
        BtnAjout->setEnabled(true);
    }
    colorerNom();
}

// The name is red when it can be added or a user model is chosen, white otherwise.
void FrmPapier::colorerNom() { couleurNom(BtnAjout->Enabled() || ListeP->currentIndex() >= m_nbUsine); }

bool FrmPapier::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the name box while add is possible re-runs ModeSaisie, which compares against the
    // chosen row only.
    if (watched == Txt_Saisie && event->type() == QEvent::FocusOut && BtnAjout->Enabled())
        ModeSaisie();
    // A model button that cannot be used (itself or through the panel)
    // shows its picture grey.
    if (event->type() == QEvent::EnabledChange) {
        auto *b = qobject_cast<vaVavode *>(watched);
        // Only the three model buttons carry the picture name; OK has none and is left as it is.
        if (b && b->property("icone").isValid())
            b->setIcon(PixmapRessource(b->property("icone").toString()
                                       + (b->isEnabled() ? QString() : QStringLiteral("Grise"))));
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Closing ------------------------------------------------------------------------

void FrmPapier::OK_Click() { picClose_Click(); }

// Only the first call starts the fade; clicks during it do nothing.
void FrmPapier::picClose_Click()
{
    if (!enFermeture())
        fermer(25);
}

// Unloading clears the registry, so courant() gives nullptr afterwards.
void FrmPapier::dechargement()
{
    if (g_fenetre == this)
        g_fenetre = nullptr;
}
