/*
 * Dialog that sets the layout options of the current jacket kind (DVD, CD or slim) and previews
 * them on panels inside DVD. Charger builds it, and Form_Load reads the options stored for the
 * kind's box name and drives the controls and their handlers in a fixed order. Each handler
 * reshapes the preview and writes its choice at once under the settings section "Dispo" plus the
 * box name. The preview frames are fitted to a sample photo held by the hidden ImgTemp. Closing
 * goes through picClose_Click, and apresFondu then asks the kind's JacketPage to lay itself out
 * again from those keys.
 */
#include "FrmDispo.h"

#include "core/Pictures.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "editors/JacketPage.h"
#include "widgets/SSFrame.h"
#include "widgets/TwipsChoices.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "model/PictureFitting.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"

#include <QFrame>
#include <QPointer>

namespace {

// Window pieces, twips (left, top, width, height).
constexpr platform::TwipsRect kTitreDispo{0, 0, 11040, 405};
constexpr platform::TwipsRect kMonLogoDispo{60, 30, 490, 360};
constexpr platform::TwipsRect kPicCloseDispo{8640, 45, 300, 300};

const QColor kFond(43, 43, 48);
const QColor kTexteClairDispo(224, 224, 224);
const QColor kPanneauDispo(53, 53, 58);

// The sample photo that previews the photo frames.
const QString kPhotoExemple = QStringLiteral(":/bitmaps/ExempleDispo.png");

// Creates a choice control of type C (SSCheck or SSOption here) on parent with its array index,
// twips bounds, 8.25-point Verdana and light text, so every option and check below looks alike.
template <class C>
C *choix(QWidget *parent, int index, double left, double top, double width, double height)
{
    auto *c = new C(parent);
    c->setIndex(index);
    c->setBounds(left, top, width, height);
    c->setFont(policeVerdana(8.25));
    c->setForeColor(kTexteClairDispo);
    return c;
}

// A preview block or frame: a raised panel with its caption centred.
SSPanel *bloc(QWidget *parent, const QRectF &r, const QColor &fond, const QString &caption = QString())
{
    auto *p = new SSPanel(parent);
    p->setBounds(r);
    p->setBackColor(fond);
    p->setForeColor(QColor(40, 48, 72));
    p->setBevel(SSPanel::Bevel::Raised);
    p->setFont(policeVerdana(7, true));
    p->setAlignment(Qt::AlignCenter);
    p->setCaption(caption);
    return p;
}

// The value a control shows for a stored option: the stored one when the
// dialog offers it, else the key's default.
int valeurOfferte(const OptionDispo &o, int defaut)
{
    // A missing value, or one the dialog does not offer, falls back to defaut: with defaut 0, a
    // listed stored 1 gives 1 and an unlisted one gives 0. Form_Load uses the result directly as
    // an array index.
    return o.listee && o.valeur ? int(*o.valeur) : defaut;
}

// Turns a check's state into the stored convention: -1 when checked, 0 when not. Infos_Click and
// Opt_Click receive this number and store it.
int valeurDe(const SSChoice *c) { return c->Value() ? -1 : 0; }

} // namespace

// Resources of a static library are registered by hand.
static QImage photoExemple()
{
    // The registration runs once, on the first call, through the static's initialiser; later calls
    // only load the image.
    static const bool fait = [] {
        Q_INIT_RESOURCE(layout_dialog);
        return true;
    }();
    Q_UNUSED(fait);
    return QImage(kPhotoExemple);
}

// ---- Creation ---------------------------------------------------------------------

FrmDispo::FrmDispo()
    : DialogChrome({.nom = QStringLiteral("FrmDispo"),
                    .taille = QSize(kLargeur, kHauteur),
                    .titre = kTitreDispo,
                    .logo = kMonLogoDispo,
                    .fermer = kPicCloseDispo,
                    .auPremierPlan = true,
                    .echap = Echap::Rien,
                    .systeme = FermetureSysteme::PositionSeule})
{
    // Dark window background and light text, inherited by child widgets that do not set their own.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFond);
    pal.setColor(QPalette::WindowText, kTexteClairDispo);
    setPalette(pal);
    creerControles();
}

FrmDispo *FrmDispo::Charger()
{
    // Only the DVD, CD and slim kinds have this dialog; for any other current kind nothing is
    // created and the caller gets nullptr.
    const int kind = JaquetteCourante();
    if (kind != JaquetteDvd && kind != JaquetteCD && kind != JaquetteSlim)
        return nullptr;
    auto *d = new FrmDispo;
    d->Form_Load();
    return d;
}

void FrmDispo::AfficherModal()
{
    // Held in a QPointer because closing can delete the dialog while exec runs; d is then null and
    // nothing more is touched.
    QPointer<FrmDispo> d = Charger();
    if (!d)
        return;
    d->exec();
    // A close that did not unload it (none is expected) still frees it.
    if (d && !d->enFermeture())
        d->deleteLater();
}

void FrmDispo::creerControles()
{
    // Title band above the preview, its gradient stretched behind the caption that Traduction
    // sets.
    TitrePhoto = new SSPanel(this);
    TitrePhoto->setBounds(240, 555, 8415, 300);
    TitrePhoto->setPicture(ImageRessource(QStringLiteral("degradeTitre")));
    TitrePhoto->setPictureMode(SSPanel::PictureMode::Stretched);
    TitrePhoto->setForeColor(kTexteClairDispo);
    TitrePhoto->setFont(policeVerdana(8.25, true));
    TitrePhoto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // DVD is the preview's surface: every photo frame, block and the full-jacket photo are its
    // children, placed in its twips coordinates.
    DVD = new SSPanel(this);
    DVD->setBounds(240, 840, 8415, 4815);
    DVD->setBackColor(QColor(248, 248, 250));
    DVD->setBevel(SSPanel::Bevel::Inset);
    creerApercu();

    // The left part's options.
    Frame1 = new SSFrame(this);
    Frame1->setBounds(240, 5760, 3975, 2295);
    Frame1->setTransparent(true);
    Frame1->setForeColor(kTexteClairDispo);
    Frame1->setFont(policeVerdana(8.25, true));
    // Makes a transparent row inside Frame1 that groups a check with the options it governs;
    // AfficherCadres enables or disables FR1 and Fr2 as wholes.
    const auto rangee = [this](double l, double t, double w, double h) {
        auto *p = new SSPanel(Frame1);
        p->setBounds(l, t, w, h);
        p->setTransparent(true);
        return p;
    };
    FR1 = rangee(0, 240, 3975, 375);
    Infos[0] = choix<SSCheck>(FR1, 0, 120, 0, 1575, 375);
    Options1[0] = choix<SSOption>(FR1, 0, 1680, 75, 1095, 255);
    Options1[1] = choix<SSOption>(FR1, 1, 2880, 75, 1095, 255);
    Fr2 = rangee(120, 600, 3855, 615);
    Infos[1] = choix<SSCheck>(Fr2, 1, 0, 0, 1455, 615);
    Options2[0] = choix<SSOption>(Fr2, 0, 1560, 120, 1095, 255);
    Options2[1] = choix<SSOption>(Fr2, 1, 2760, 120, 1095, 255);
    FRa = rangee(0, 1320, 3855, 855);
    // Index -1: Opt is a lone check, not part of an array, and its handler takes only the value.
    Opt = choix<SSCheck>(FRa, -1, 120, 0, 2655, 255);
    // Options4 places: index 0 alone on the first line, 1 and 2 stacked in the second column.
    const double gauches4[3] = {120, 2040, 2040}, hauts4[3] = {360, 360, 600};
    const char *colonnes[3] = {"1 colonne", "2 colonnes", "3 colonnes"};
    for (int i = 0; i < 3; ++i) {
        Options4[size_t(i)] = choix<SSOption>(FRa, i, gauches4[i], hauts4[i], 1575, 255);
        Options4[size_t(i)]->setCaption(QString::fromLatin1(colonnes[i]));
    }

    // The right part's options.
    Frame2 = new SSFrame(this);
    Frame2->setBounds(4680, 5760, 3975, 1575);
    Frame2->setTransparent(true);
    Frame2->setForeColor(kTexteClairDispo);
    Frame2->setFont(policeVerdana(8.25, true));
    const double gauches3[4] = {240, 240, 2280, 240}, hauts3[4] = {360, 720, 360, 1080};
    for (int i = 0; i < 4; ++i)
        Options3[size_t(i)] = choix<SSOption>(Frame2, i, gauches3[i], hauts3[i], 1575, 255);
    // Frame3 holds the two choices of which row gets the wide photo; Options3_Click shows it only
    // for arrangement 2.
    Frame3 = new SSPanel(Frame2);
    Frame3->setBounds(2040, 650, 1575, 735);
    Frame3->setTransparent(true);
    Options[0] = choix<SSOption>(Frame3, 0, 240, 120, 1215, 255);
    Options[1] = choix<SSOption>(Frame3, 1, 240, 360, 1215, 255);

    // Infos[2] sits on the form itself, not in Frame1 or Frame2, so it stays usable when its own
    // handler disables both frames.
    Infos[2] = choix<SSCheck>(this, 2, 4680, 7440, 3495, 375);

    auto *ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Line1"));
    placer(ligne, {60, 8190, 8880, 15});
    ligne->setStyleSheet(QStringLiteral("background: #5a5a62;"));

    OK = new vaVavode(this, QStringLiteral("OK"));
    OK->setObjectName(QStringLiteral("OK"));
    placer(OK, {3960, 8340, 855, 615});
    OK->setFont(policeVerdana(8.25, true));
    StylerBouton(OK);
    OK->setIcon(PixmapRessource(QStringLiteral("ok")));
    OK->setIconSize(16);
    OK->setIconAlign(1);
    OK->setCaption(QStringLiteral("OK"));
    connect(OK, &vaVavode::Click, this, &FrmDispo::OK_Click);

    // Hidden holder of the sample photo; every cadrer call fits a preview image against it.
    ImgTemp = new PictureBox(this);
    ImgTemp->setVisible(false);
    ImgTemp->setPicture(photoExemple());

    // At creation the photo counts of the left part and the columns are off.
    for (SSOption *o : Options1)
        o->setEnabled(false);
    for (SSOption *o : Options2)
        o->setEnabled(false);
    for (SSOption *o : Options4)
        o->setEnabled(false);

    // Handlers run on every real change, whether the user or the dialog makes
    // it; an option runs its handler when it becomes the chosen one.
    const auto brancher = [this](auto &groupe, void (FrmDispo::*handler)(int, int)) {
        for (SSOption *o : groupe)
            connect(o, &SSChoice::ValueChanged, this, [this, o, handler](int i) {
                if (o->Value())
                    (this->*handler)(i, -1);
            });
    };
    brancher(Options1, &FrmDispo::Options1_Click);
    brancher(Options2, &FrmDispo::Options2_Click);
    brancher(Options3, &FrmDispo::Options3_Click);
    brancher(Options4, &FrmDispo::Options4_Click);
    brancher(Options, &FrmDispo::Options_Click);
    for (SSCheck *c : Infos)
        connect(c, &SSChoice::ValueChanged, this, [this, c](int i) { Infos_Click(i, valeurDe(c)); });
    connect(Opt, &SSChoice::ValueChanged, this, [this] { Opt_Click(valeurDe(Opt)); });

    encadrer();
}

void FrmDispo::creerApercu()
{
    // Created from the bottom of the stack up: the photo over the whole
    // jacket lies on the preview's surface, under every frame.
    ImgCompet = new ImageControl(DVD);
    ImgCompet->setVisible(false);

    const QColor cadre(226, 228, 234);
    const auto photo = [&](std::array<SSPanel *, 4> &frames, std::array<ImageControl *, 4> &images, int i,
                           const QRectF &r) {
        frames[size_t(i)] = bloc(DVD, r, cadre);
        frames[size_t(i)]->setIndex(i);
        images[size_t(i)] = new ImageControl(frames[size_t(i)]);
        images[size_t(i)]->setBounds(0, 0, 495, 615);
        images[size_t(i)]->setVisible(false);
    };
    const QRectF places3[4] = {{4560, 120, 1695, 2055}, {6480, 120, 1815, 2055}, {4560, 2520, 1815, 2055},
                               {6480, 2520, 1815, 2055}};
    // Created from index 3 down so frame 0 ends on top: when Options3_Click enlarges frame 0 (3750
    // by 4455 for one photo), it covers the others' places instead of lying beneath them. The
    // two-photo frames below follow the same order.
    for (int i = 3; i >= 0; --i)
        photo(Img3, ImgT3, i, places3[i]);
    // Built in local arrays of four to suit the photo lambda; only their first two entries are
    // copied into the two-entry members.
    std::array<SSPanel *, 4> img2{}, img1{};
    std::array<ImageControl *, 4> imgT2{}, imgT1{};
    photo(img2, imgT2, 1, {120, 3120, 3735, 1550});
    photo(img2, imgT2, 0, {120, 1450, 3735, 1550});
    photo(img1, imgT1, 1, {2040, 120, 1815, 1200});
    photo(img1, imgT1, 0, {120, 120, 1815, 1200});
    for (int i = 0; i < 2; ++i) {
        Img1[size_t(i)] = img1[size_t(i)];
        Img2[size_t(i)] = img2[size_t(i)];
        ImgT1[size_t(i)] = imgT1[size_t(i)];
        ImgT2[size_t(i)] = imgT2[size_t(i)];
    }

    // Centre is the strip between the left and right parts (left 3960, full height);
    // MettreAJourApercu hides it with the frames when one photo covers the jacket.
    Centre = bloc(DVD, {3960, 0, 495, 4815}, QColor(96, 102, 118));
    Centre->setBevel(SSPanel::Bevel::None);

    // InfoAct and InfosSynop occupy the left part's photo places; Infos_Click shows either a block
    // or its frames.
    InfoAct = bloc(DVD, {120, 120, 3735, 1200}, QColor(198, 212, 238));
    InfosSynop = bloc(DVD, {120, 1395, 3735, 3300}, QColor(214, 226, 244));
    InfosSynop->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Four track-list columns laid 2 by 2 here; Options4_Click resizes them and places them in a
    // single row.
    const QRectF colonnes[4] = {{120, 120, 975, 1020}, {1200, 120, 975, 1020}, {120, 1320, 975, 1020},
                                {1200, 1320, 975, 1020}};
    for (int i = 0; i < 4; ++i) {
        InfosSynop2[size_t(i)] = bloc(InfosSynop, colonnes[i], QColor(236, 241, 250), QStringLiteral("Liste des pistes"));
        InfosSynop2[size_t(i)]->setIndex(i);
        InfosSynop2[size_t(i)]->setFont(policeVerdana(6));
    }
}

// ---- Loading --------------------------------------------------------------------------

void FrmDispo::Traduction()
{
    InfoAct->setCaption(Texte(4));
    InfosSynop->setCaption(Texte(5));
    Frame1->setCaption(Texte(6));
    Infos[0]->setCaption(Texte(7));
    // Both photo-count groups share texts 8 and 9; Options3 takes texts 8 to 11.
    for (auto *groupe : {&Options1, &Options2}) {
        (*groupe)[0]->setCaption(Texte(8));
        (*groupe)[1]->setCaption(Texte(9));
    }
    for (int i = 0; i < 4; ++i)
        Options3[size_t(i)]->setCaption(Texte(8 + i));
    Infos[1]->setCaption(Texte(12));
    Opt->setCaption(Texte(13));
    TitrePhoto->setCaption(QStringLiteral("  ") + Texte(14));
    Frame2->setCaption(Texte(15));
    Options[0]->setCaption(Texte(16));
    Options[1]->setCaption(Texte(17));
    Infos[2]->setCaption(Texte(18));
}

void FrmDispo::Form_Load()
{
    // The kind, its box name and caption.
    m_kind = JaquetteCourante();
    m_boite = NomBoite(m_kind);
    // Caption text per kind: 63 for DVD, 62 for CD, otherwise 65, the slim kind being the only
    // other one Charger admits.
    const int texteJaquette = m_kind == JaquetteDvd ? 63 : m_kind == JaquetteCD ? 62 : 65;
    m_legende = Texte(texteJaquette);
    // A CD jacket cannot take the one-photo layout: Infos[2] is disabled, though its stored value
    // is still applied below.
    if (m_kind == JaquetteCD)
        Infos[2]->setEnabled(false);

    // Icon and title band, then the controls' captions.
    chargerBandeau(QString(9, QLatin1Char(' ')) + Texte(129) + QStringLiteral(" - ") + m_legende);
    Traduction();
    // Above every window, where it was left.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The window position is kept per box name, like the options.
    placerFenetre(QStringLiteral("Dispo") + m_boite);

    // The stored options are read once here; each handler called below rewrites its key with the
    // value it applies, so an unlisted stored value is replaced by the default.
    const OptionsDispo d = LireDispo(m_boite);
    // Photo counts of the left part.
    int n = valeurOfferte(d.options1, 0);
    // The value selects the option and indexes the array, relying on valeurOfferte giving an
    // offered index. The handler is also called directly so the layout and the key follow even if
    // setValue raised no change.
    Options1[size_t(n)]->setValue(true);
    Options1_Click(n, -1);
    n = valeurOfferte(d.options2, 0);
    Options2[size_t(n)]->setValue(true);
    Options2_Click(n, -1);
    // The two blocks of the left part.
    const std::array<const OptionDispo *, 2> blocs{&d.infos0, &d.infos1};
    for (int i = 0; i < 2; ++i) {
        // Default -1: a block is checked unless the stored value says otherwise; checked means the
        // text block replaces that part's photos.
        Infos[size_t(i)]->setValue(valeurOfferte(*blocs[size_t(i)], -1) == -1);
        Infos_Click(i, valeurDe(Infos[size_t(i)]));
    }
    // The right part.
    n = valeurOfferte(d.options3, 0);
    Options3[size_t(n)]->setValue(true);
    Options3_Click(n, -1);
    // Arrangement 2 only: selecting the stored Options3_Haut choice runs Options_Click through
    // ValueChanged, which rewrites that key and lays arrangement 2 out again.
    if (n == 2)
        Options[size_t(valeurOfferte(d.options3Haut, 0))]->setValue(true);
    // One photo over the whole jacket.
    Infos[2]->setValue(valeurOfferte(d.infos2, 0) == -1);
    Infos_Click(2, valeurDe(Infos[2]));
    // Track columns.
    n = valeurOfferte(d.options4, 0);
    Options4[size_t(n)]->setValue(true);
    Options4_Click(n, -1);
    // The track list alone: its handler runs only when this checks it.
    Opt->setValue(valeurOfferte(d.photoG, 0) == -1);
}

// ---- Handlers ------------------------------------------------------------------------------

void FrmDispo::ecrire(const QString &key, int value) const
{
    // Each choice is saved as soon as it is made, under this kind's box section; there is no
    // cancel, and apresFondu relies on these keys.
    platform::SaveSetting(QStringLiteral("Dispo") + m_boite, key, QString::number(value));
}

void FrmDispo::cadrer(SSPanel *frame, ImageControl *image)
{
    CadrerImage(*frame, *image, *ImgTemp);
}

void FrmDispo::Infos_Click(int Index, int Value)
{
    // Index 0 governs the upper left (InfoAct or Img1), 1 the lower left (InfosSynop or Img2), 2
    // the photo over the whole jacket. MettreAJourApercu(true) first restores the frames, then
    // ActiverControles shows either the frames with their options enabled or the block alone.
    if (Index == 0) {
        MettreAJourApercu(true);
        ActiverControles(!Infos[0]->Value(), Options1, Img1, InfoAct);
    } else if (Index == 1) {
        MettreAJourApercu(true);
        ActiverControles(!Infos[1]->Value(), Options2, Img2, InfosSynop);
    } else if (Index == 2) {
        // While one photo covers everything, neither part's options apply.
        Frame1->setEnabled(!Infos[2]->Value());
        Frame2->setEnabled(!Infos[2]->Value());
        // -1 is checked: frames, Centre and blocks are hidden and ImgCompet is fitted to the whole
        // DVD surface.
        if (Value == -1) {
            MettreAJourApercu(false);
            CadrerImage(*DVD, *ImgCompet, *ImgTemp);
            // Drawn on the preview's surface: under every frame.
            ImgCompet->lower();
        } else {
            MettreAJourApercu(true);
        }
    }
    // Stored as "Infos 0", "Infos 1" or "Infos 2" with -1 or 0.
    ecrire(QStringLiteral("Infos %1").arg(Index), Value);
}

void FrmDispo::Opt_Click(int Value)
{
    // Does nothing, not even storing the value, after setEnabled(false) on Opt itself.
    if (Opt->testAttribute(Qt::WA_ForceDisabled))
        return;
    // Checked: the track list alone fills the left part, 3750 by 4335 from top 200, and the column
    // choices become available.
    if (Opt->Value()) {
        AfficherCadres(false);
        InfosSynop->setVisible(false);
        InfosSynop->setWidth(3750);
        InfosSynop->setHeight(4335);
        InfosSynop->setTop(200);
        InfosSynop->setVisible(true);
        for (SSOption *o : Options4)
            o->setEnabled(true);
    } else {
        // Unchecked: the list returns to 3300 high at 1395, the frames come back and both Infos
        // handlers reapply (and rewrite) the left blocks; the photo count comes from the stored
        // Options1 key rather than from the selected option.
        InfosSynop->setHeight(3300);
        InfosSynop->setTop(1395);
        AfficherCadres(true);
        Infos_Click(0, valeurDe(Infos[0]));
        Infos_Click(1, valeurDe(Infos[1]));
        for (SSOption *o : Options4)
            o->setEnabled(false);
        Options1_Click(valeurOfferte(LireDispo(m_boite).options1, 0), -1);
    }
    ecrire(QStringLiteral("1PhotoG"), Value);
}

void FrmDispo::Options1_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    // Index 0: one photo 3750 wide in frame 0; index 1: frame 0 narrowed to 1815 with frame 1
    // shown beside it. Any other index changes nothing but is still stored.
    if (Index == 0) {
        Img1[1]->setVisible(false);
        Img1[0]->setWidth(3750);
        Img1[0]->setHeight(1200);
        cadrer(Img1[0], ImgT1[0]);
    } else if (Index == 1) {
        Img1[1]->setVisible(true);
        Img1[0]->setWidth(1815);
        Img1[0]->setHeight(1200);
        cadrer(Img1[0], ImgT1[0]);
        cadrer(Img1[1], ImgT1[1]);
    }
    ecrire(QStringLiteral("Options1"), Index);
}

void FrmDispo::Options2_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    // Index 0: the single photo takes InfosSynop's top and height, filling the same place as that
    // block; index 1: two photos 1550 high each.
    if (Index == 0) {
        Img2[1]->setVisible(false);
        Img2[0]->setWidth(3750);
        Img2[0]->setTop(InfosSynop->Top());
        Img2[0]->setHeight(InfosSynop->Height());
        cadrer(Img2[0], ImgT2[0]);
    } else if (Index == 1) {
        Img2[1]->setVisible(true);
        Img2[0]->setWidth(3750);
        Img2[0]->setHeight(1550);
        cadrer(Img2[0], ImgT2[0]);
        cadrer(Img2[1], ImgT2[1]);
    }
    ecrire(QStringLiteral("Options2"), Index);
}

void FrmDispo::Options3_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    // The key is written and Frame3 hidden before the range check, so an index outside 0 to 3 is
    // stored yet leaves the frames as they were.
    ecrire(QStringLiteral("Options3"), Index);
    Frame3->setVisible(false);
    if (Index < 0 || Index > 3)
        return;
    // Only sizes change; each frame keeps its creation place, 0 and 1 on the upper row at lefts
    // 4560 and 6480, 2 and 3 on the lower row at top 2520.
    constexpr double kLarge = 3750, kEtroit = 1815, kHaut = 2055;
    struct Place {
        bool visible;
        double largeur, hauteur;
    };
    std::array<Place, 4> places{};
    switch (Index) {
    case 0:
        places = {{{true, kLarge, 4455}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}}};
        break;
    case 1:
        places = {{{true, kLarge, kHaut}, {false, 0, 0}, {true, kLarge, kHaut}, {false, 0, 0}}};
        break;
    case 2: {
        // Read back from the settings because Options_Click writes the key before calling here. A
        // stored 0 puts the wide photo on top (frame 0 wide, 2 and 3 narrow below); any other or
        // unreadable value puts 0 and 1 narrow on top and 2 wide below.
        const auto haut = platform::vb::lireNombre(
            platform::GetSetting(QStringLiteral("Dispo") + m_boite, QStringLiteral("Options3_Haut"), QStringLiteral("0")));
        if (haut && *haut == 0)
            places = {{{true, kLarge, kHaut}, {false, 0, 0}, {true, kEtroit, kHaut}, {true, kEtroit, kHaut}}};
        else
            places = {{{true, kEtroit, kHaut}, {true, kEtroit, kHaut}, {true, kLarge, kHaut}, {false, 0, 0}}};
        Frame3->setVisible(true);
        break;
    }
    default:
        // Index 3: four narrow photos, two per row.
        places = {{{true, kEtroit, kHaut}, {true, kEtroit, kHaut}, {true, kEtroit, kHaut}, {true, kEtroit, kHaut}}};
        break;
    }
    for (int i = 0; i < 4; ++i) {
        SSPanel *f = Img3[size_t(i)];
        const Place &p = places[size_t(i)];
        if (!p.visible) {
            f->setVisible(false);
            continue;
        }
        f->setWidth(p.largeur);
        f->setHeight(p.hauteur);
        f->setVisible(true);
        cadrer(f, ImgT3[size_t(i)]);
    }
}

void FrmDispo::Options_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    // Written first because Options3_Click(2) reads this key back to choose the rows.
    ecrire(QStringLiteral("Options3_Haut"), Index);
    Options3_Click(2, -1);
}

void FrmDispo::Options4_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    for (SSPanel *c : InfosSynop2)
        c->setVisible(false);
    if (Index >= 1 && Index <= 3) {
        // Index 1 to 3 shows Index+1 equal columns across InfosSynop: width 3750 and index 2 give
        // columns 1250 wide at 0, 1250 and 2500. Index 0 shows none of them.
        const double w = double(platform::vb::intDiv(InfosSynop->Width(), Index + 1));
        for (int i = 0; i <= Index; ++i) {
            SSPanel *c = InfosSynop2[size_t(i)];
            c->setBounds(i * w, 0, w, 4335);
            c->setVisible(true);
        }
    }
    ecrire(QStringLiteral("Options4"), Index);
}

// ---- Preview ---------------------------------------------------------------------------

void FrmDispo::AfficherCadres(bool Afficher)
{
    // Disabled rows and hidden left blocks while the track list alone is shown; on the way back
    // Opt_Click reruns Infos_Click to hide what each check does not use.
    FR1->setEnabled(Afficher);
    Fr2->setEnabled(Afficher);
    for (SSPanel *f : Img1)
        f->setVisible(Afficher);
    InfoAct->setVisible(Afficher);
    for (SSPanel *f : Img2)
        f->setVisible(Afficher);
    InfosSynop->setVisible(Afficher);
}

void FrmDispo::ActiverControles(bool Valeur, std::span<SSOption *const> options, std::span<SSPanel *const> frames,
                                SSPanel *block)
{
    // Valeur true: the part's photos show and their count is selectable, its block hidden; false
    // does the reverse.
    for (SSOption *o : options)
        o->setEnabled(Valeur);
    for (SSPanel *f : frames)
        f->setVisible(Valeur);
    block->setVisible(!Valeur);
}

void FrmDispo::MettreAJourApercu(bool Valeur)
{
    // Valeur false hides every frame and Centre and shows ImgCompet, which also hides both blocks.
    // Valeur true only shows the blocks whose check is set; it never hides one, leaving that to
    // ActiverControles.
    for (SSPanel *f : Img1)
        f->setVisible(Valeur);
    for (SSPanel *f : Img2)
        f->setVisible(Valeur);
    Centre->setVisible(Valeur);
    for (SSPanel *f : Img3)
        f->setVisible(Valeur);
    ImgCompet->setVisible(!Valeur);
    if (ImgCompet->Visible()) {
        InfoAct->setVisible(false);
        InfosSynop->setVisible(false);
    } else {
        if (Infos[0]->Value())
            InfoAct->setVisible(true);
        if (Infos[1]->Value())
            InfosSynop->setVisible(true);
    }
}

// ---- Closing ------------------------------------------------------------------------------

void FrmDispo::OK_Click() { picClose_Click(); }

void FrmDispo::picClose_Click()
{
    // Guarded so a second click while the dialog is already closing does not start another close.
    if (!enFermeture())
        fermer(25);
}

void FrmDispo::apresFondu()
{
    // The page of the kind lays itself out again from the keys just written.
    if (JacketPage *page = JacketPage::page(m_kind)) {
        page->AfficherFormat();
        page->ReafficherPistes(NbPistes);
    }
}
