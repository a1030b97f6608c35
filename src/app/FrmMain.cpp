#include "FrmMain.h"

#include "editors/ChoisirPhoto.h"
#include "editors/frmModif.h"
#include "records/FrmFiches.h"

#include "core/DessinsPrets.h"
#include "core/Pictures.h"
#include "Journal.h"
#include "MainShell.h"
#include "core/Shell.h"
#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "model/MainWindowLayout.h"
#include "core/StylerBouton.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "model/WindowPlacement.h"
#include "platform/OuvrirDocument.h"
#include "core/modLayeredWindows.h"

#include "editors/JacketPage.h"
#include "editors/Uc_Etiquette.h"
#include "editors/Uc_JaqCD.h"
#include "editors/Uc_JaqDvd.h"
#include "editors/Uc_JaqSlim.h"
#include "editors/Uc_Livret.h"
#include "printing/LancerImpression.h"
#include "printing/LettresTrancheImprimees.h"
#include "records/BarreJaquettes.h"
#include "tools/Uc_Options.h"
#include "tools/Uc_Traductors.h"
#include "tools/frmEmail.h"
#include "records/FrmDispo.h"
#include "records/FrmPapier.h"
#include "records/Uc_Impression.h"
#include "tools/Uc_Aide.h"
#include "tools/Uc_Plugins.h"
#include "tools/Uc_Scanner.h"
#include "platform/AppInstance.h"
#include "platform/Leftovers.h"
#include "platform/Memoire.h"
#include "platform/ProgramFolder.h"
#include "platform/SessionEnd.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/WorkQueue.h"
#include "widgets/TwipsControls.h"
#include "widgets/XP_ProgressBar.h"
#include "widgets/XPexplorerbar.h"
#include "widgets/vaVavode.h"
#include "widgets/Polices.h"
#include "platform/ProcessState.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

FrmMain *g_instance = nullptr;

const QString kHeader = QStringLiteral("Header");

using platform::TwipsRect;
using platform::twips::edgesToPixels;
using platform::twips::toPixels;

// The navigation: groups and their entries.
struct Groupe {
    int texte;
    bool special;
    const char *image;
    const char *image2;
};
constexpr Groupe kGroupes[] = {
    {131, true, "imgImages", "imgBack"},
    {132, false, "imgFind", nullptr},
    {133, false, "ImgOutils", nullptr},
    {134, false, "ImgOptions", nullptr},
};

// Where a page lies: a jacket page above the function bar, a tool page
// reaching down to the bottom strip.
enum class Zone { Jaquette, Outil };

template <class T>
QWidget *fabriquer(QWidget *parent)
{
    return new T(parent);
}

// The pages of the window and the navigation's entries, one row each: the
// page (FrmMain::Page; -1 for the web-page entry, which shows no page), its
// name, its place, the group and entry that show it (0 for a page no entry
// shows), the jacket kind the entry chooses (0 for none), the caption (an
// entry of the text table) and the picture of the entry, and how the page is
// made. Every loop over the pages and every accessor reads this table; the
// page rows come first, in the order of FrmMain::Page, and the entries of a
// group in the order they are listed.
struct LignePage {
    int page;
    const char *nom;
    Zone zone;
    int groupe;
    int entree;
    int jaquette;
    int texte;
    const char *image;
    QWidget *(*fabrique)(QWidget *parent);
};
constexpr LignePage kLignes[] = {
    {FrmMain::PageJaqDvd, "Uc_JaqDvd", Zone::Jaquette, 1, 1, JaquetteDvd, 63, "ImgDvd", fabriquer<::Uc_JaqDvd>},
    {FrmMain::PageJaqCD, "Uc_JaqCD", Zone::Jaquette, 1, 2, JaquetteCD, 62, "ImgCd", fabriquer<::Uc_JaqCD>},
    {FrmMain::PageJaqSlim, "Uc_JaqSlim", Zone::Jaquette, 1, 3, JaquetteSlim, 65, "ImgSlim", fabriquer<::Uc_JaqSlim>},
    {FrmMain::PageEtiquette, "Uc_Etiquette", Zone::Jaquette, 1, 4, JaquetteEtiquette, 54, "ImgEtiq",
     fabriquer<::Uc_Etiquette>},
    {FrmMain::PageLivret, "Uc_Livret", Zone::Jaquette, 1, 5, JaquetteLivret, 53, "ImgLivret", fabriquer<::Uc_Livret>},
    {FrmMain::PagePlugins, "Uc_Plugins", Zone::Outil, 2, 1, 0, 26, "imgOrder", fabriquer<::Uc_Plugins>},
    {FrmMain::PageScanner, "Uc_Scanner", Zone::Outil, 3, 1, 0, 109, "ImgScan", fabriquer<::Uc_Scanner>},
    {FrmMain::PageImpression, "Uc_Impression", Zone::Outil, 3, 2, 0, 58, "ImgFormatImp", fabriquer<::Uc_Impression>},
    {FrmMain::PageOptions, "Uc_Options", Zone::Outil, 4, 1, 0, 80, "imgConfig", fabriquer<::Uc_Options>},
    {FrmMain::PageAide, "Uc_Aide", Zone::Outil, 4, 2, 0, 49, "ImgHelp", fabriquer<::Uc_Aide>},
    {FrmMain::PageTraductors, "Uc_Traductors", Zone::Outil, 0, 0, 0, 0, nullptr, fabriquer<::Uc_Traductors>},
    // The web-page entry only opens the maker's page.
    {-1, nullptr, Zone::Outil, 4, 3, 0, 117, "ImgAuteur", nullptr},
};

constexpr bool lignesDansLOrdreDesPages()
{
    for (int i = 0; i < FrmMain::NombrePages; ++i)
        if (kLignes[i].page != i)
            return false;
    for (size_t i = FrmMain::NombrePages; i < std::size(kLignes); ++i)
        if (kLignes[i].page >= 0)
            return false;
    return true;
}
static_assert(lignesDansLOrdreDesPages(), "the page rows come first, in the order of FrmMain::Page");

const LignePage &lignePage(FrmMain::Page page) { return kLignes[page]; }

// The row of a navigation entry, or nullptr for one that does not exist.
const LignePage *ligneDeLEntree(int group, int item)
{
    for (const LignePage &l : kLignes)
        if (l.groupe > 0 && l.groupe == group && l.entree == item)
            return &l;
    return nullptr;
}

// Function bar: captions (entries of TabTraduction, upper-cased) and
// availability at start.
constexpr int kTextesFonctions[FrmMain::kNombreFonctions] = {24, 68, 111, 112, 70, 23, 69};
constexpr bool kFonctionsAuDepart[FrmMain::kNombreFonctions] = {true, true, true, false, false, false, true};

// A whole number stored under Header, or nothing when the text is not one.
std::optional<int> nombreStocke(const QString &key)
{
    const QString text = platform::GetSetting(kHeader, key).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        return v;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 32768.0)
        return int(std::nearbyint(d));
    return std::nullopt;
}

QString cleEtatGroupe(int group) { return QStringLiteral("Index %1").arg(group); }

// The stored open state of a group: "0" closed, any other number open; a
// text that is not a number leaves the group open.
bool groupeOuvert(int group)
{
    const QString text = platform::GetSetting(kHeader, cleEtatGroupe(group), QStringLiteral("1")).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return !ok || v != 0.0;
}

// The design look of the buttons of the function bar.
void styleFonction(vaVavode *b)
{
    b->setBackColor(0x3A3A3A);
    b->setFontColor(kStyleTexte);
    b->setFontHighlightColor(kStyleTexteSurvol);
    b->setHighlightColor(0x5A5A5A);
    b->setNonThemeStyle(4);
    b->setStyle(5);
    b->setUseCustomColors(true);
}

// The rectangle laid over the whole window: a thin frame on top of every
// control, which lets the mouse through.
class CadreFenetreOverlay : public QWidget {
public:
    explicit CadreFenetreOverlay(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor(96, 96, 104));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A panel of a given background colour.
QFrame *panneau(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}

// The pages are made when first shown. What their creation did for the rest
// of the program is done here, at every start, whichever pages are shown, so
// that a start leaves the same files and settings whether a page is opened or
// not, and opening a page changes nothing the user did not choose.
void TachesDeDemarrage()
{
    // The preferences: the shipped textures, the jackets' texture chosen, a
    // clear proxy password moved into the keyring, keep on top and start at
    // login applied.
    Uc_Options::AppliquerAuDemarrage();
    // The local help, which the help page and the web page open first: the
    // shipped pages copied into the program folder (a page already there,
    // maybe edited, is kept).
    Uc_Aide::installerAide();
    // The folder the web page saves its pictures into.
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
}

} // namespace

// ---- Creation and loading ------------------------------------------------------

FrmMain &FrmMain::instance()
{
    if (!g_instance) {
        g_instance = new FrmMain;
        g_instance->Form_Load();
        g_instance->Traduction();
    }
    return *g_instance;
}

bool FrmMain::exists() { return g_instance != nullptr; }

void FrmMain::destroyInstance()
{
    FrmMain *w = g_instance;
    g_instance = nullptr;
    delete w;
}

// A fresh start has no main window, and so none of what its load installs.
AMBRELO_STATE_RESET([] { FrmMain::destroyInstance(); });

FrmMain::FrmMain()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_drawingQueue(std::make_unique<platform::WorkQueue>())
{
    setObjectName(QStringLiteral("FrmMain"));
    setAttribute(Qt::WA_QuitOnClose, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(43, 43, 48));
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    setPalette(pal);
    setWindowIcon(QIcon(PixmapRessource(QStringLiteral("programme"), 32)));
    creerControles();
    // Installed before the pages are made: a page reaches the window through it.
    m_shell = new MainShell(*this);
    installShell(m_shell);
    installerFonctions();
}

FrmMain::~FrmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (&shell() == m_shell)
        installShell(nullptr);
    delete m_shell;
    platform::SessionEnd::uninstall();
}

void FrmMain::creerControles()
{
    const auto d = disposition::PositionnerControles();

    PicPlus = new QLabel(this);
    PicPlus->setObjectName(QStringLiteral("PicPlus"));
    PicPlus->setPixmap(PixmapRessource(QStringLiteral("PicPlus")));
    placer(PicPlus, TwipsRect::fromQRect(d.PicPlus));

    Titre = new TitleBand(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    placer(Titre, TwipsRect::fromQRect(d.Titre));
    poserBandeau();

    MonLogo = new QLabel(Titre);
    MonLogo->setObjectName(QStringLiteral("MonLogo"));
    placer(MonLogo, TwipsRect::fromQRect(d.MonLogo));
    MonLogo->setAlignment(Qt::AlignCenter);
    MonLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    picMinimize = new vaVavode(this, QStringLiteral("picMinimize"));
    picMinimize->setObjectName(QStringLiteral("picMinimize"));
    picMinimize->setCaption(QString(QChar(0x2013)));
    picClose = new vaVavode(this, QStringLiteral("picClose"));
    picClose->setObjectName(QStringLiteral("picClose"));
    picClose->setCaption(QStringLiteral("X"));
    connect(picMinimize, &vaVavode::Click, this, &FrmMain::picMinimize_Click);
    connect(picClose, &vaVavode::Click, this, &FrmMain::picClose_Click);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::NoFrame);
    Line1->setAutoFillBackground(true);
    QPalette lp = Line1->palette();
    lp.setColor(QPalette::Window, QColor(110, 110, 118));
    Line1->setPalette(lp);

    PanelGauche = new widgets::XPexplorerbar(this);
    PanelGauche->setObjectName(QStringLiteral("PanelGauche"));
    connect(PanelGauche, &widgets::XPexplorerbar::SubItemClick, this, &FrmMain::PanelGauche_SubItemClick);
    connect(PanelGauche, &widgets::XPexplorerbar::Collapsed, this, &FrmMain::PanelGauche_Collapsed);
    connect(PanelGauche, &widgets::XPexplorerbar::Expanded, this, &FrmMain::PanelGauche_Expanded);

    CadreLogo = panneau(this, QStringLiteral("CadreLogo"), QColor(36, 36, 40));
    Logo2 = new QLabel(CadreLogo);
    Logo2->setObjectName(QStringLiteral("Logo2"));
    placer(Logo2, TwipsRect::fromQRect(d.Logo2));
    Logo2->setPixmap(ImageAnimation(QStringLiteral("ImLogo2"), 0));
    Logo = new QLabel(CadreLogo);
    Logo->setObjectName(QStringLiteral("Logo"));
    placer(Logo, TwipsRect::fromQRect(d.Logo));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
    Timer1->start();

    Bas = panneau(this, QStringLiteral("Bas"), QColor(36, 36, 40));
    placer(Bas, TwipsRect::fromQRect(d.Bas));
    const QFont ff = policeVerdanaPixels(11, true);
    // Seven buttons spread over the bar.
    const int marge = 105, ecart = 90, hauteur = 735;
    const int largeur = (disposition::kLargeurBas - 2 * marge - (kNombreFonctions - 1) * ecart) / kNombreFonctions;
    for (int i = 0; i < kNombreFonctions; ++i) {
        auto *b = new vaVavode(Bas, QStringLiteral("Fonctions"));
        b->setObjectName(QStringLiteral("Fonctions%1").arg(i));
        placer(b, {marge + i * (largeur + ecart), (disposition::kHauteurBas - hauteur) / 2, largeur, hauteur});
        b->setFont(ff);
        styleFonction(b);
        b->setEnabled(kFonctionsAuDepart[i]);
        connect(b, &vaVavode::Click, this, [this, i] { Fonctions_Click(i); });
        Fonctions[size_t(i)] = b;
    }

    MenuBas = panneau(this, QStringLiteral("MenuBas"), QColor(32, 32, 36));
    CadreBP = new QWidget(MenuBas);
    CadreBP->setObjectName(QStringLiteral("CadreBP"));
    BP = new XP_ProgressBar(CadreBP);
    BP->setObjectName(QStringLiteral("BP"));
    placer(BP, {disposition::kGaucheBP, disposition::kHautBP, 3000, disposition::kHauteurBP});
    BP->setScrolling(XP_ProgressBar::Dark);
    BP->setColor(0x40C060);
    // The progress frame shows only while track rows are being built.
    CadreBP->hide();

    PhotoTemp = new QLabel(this);
    PhotoTemp->setObjectName(QStringLiteral("PhotoTemp"));
    PhotoTemp->hide();
    PhotoTemp_Bis = new QLabel(this);
    PhotoTemp_Bis->setObjectName(QStringLiteral("PhotoTemp_Bis"));
    PhotoTemp_Bis->hide();

    CadreFenetre = new CadreFenetreOverlay(this);
    CadreFenetre->setObjectName(QStringLiteral("CadreFenetre"));
    // Just under the frame lie the bottom band and, under it, the navigation
    // pane; the pages go under the pane. The pages touch neither, so this
    // order changes no pixel, but the pane is painted after the page: the
    // picture it has drawn on another core meanwhile is then ready.
    PanelGauche->stackUnder(CadreFenetre);
    MenuBas->stackUnder(CadreFenetre);
}

void FrmMain::installerFonctions()
{
    setActionFonction(kFonctionFiches, [] { FrmFiches::AfficherModal(); });
    // The e-mail dialog mails the jacket file opened or written last.
    InstallerActionEnvoi([] { frmEmail::EnvoyerFichierJaquette(PieceJointe().chemin); });
    // An open enables printing and e-mail, never saving; a save enables
    // e-mail. E-mail only once the e-mail dialog has installed its action.
    setActionFonction(kFonctionFichiersJaquette, [this] {
        if (!OuvrirJaquette(Cdlg))
            return;
        ActiverFonction(kFonctionImprimer, true);
        if (ActionEnvoiInstallee())
            ActiverFonction(kFonctionMail, true);
    });
    setActionFonction(kFonctionEnregistrer, [this] {
        if (SauvegarderJaquette(Cdlg) && ActionEnvoiInstallee())
            ActiverFonction(kFonctionMail, true);
    });
    setActionFonction(kFonctionMail, [] { Envoyer(); });
    // The spines show the letters the chosen paper model prints.
    setActionFonction(kFonctionPapier, [] {
        FrmPapier::AfficherModal();
        RedessinerTitresTranche();
    });
    setActionFonction(kFonctionDisposition, [] { FrmDispo::AfficherModal(); });
    setActionFonction(kFonctionImprimer, LancerImpression);
}

QWidget *FrmMain::page(Page which) const
{
    QWidget *&p = m_pages[size_t(which)];
    if (!p)
        p = const_cast<FrmMain *>(this)->creerPage(which);
    return p;
}

QWidget *FrmMain::creerPage(Page which)
{
    if (which < 0 || which >= NombrePages)
        return nullptr;
    QWidget *p = lignePage(which).fabrique(this);
    // Hidden until the navigation shows it (a page made before the window is
    // shown would otherwise show with it), placed and laid out at its size,
    // under the navigation pane as every page (the pane, the bottom band, the
    // frame, the title band and the logo stay over it).
    p->setVisible(false);
    p->setObjectName(QString::fromLatin1(lignePage(which).nom));
    PlacerPage(which, p);
    p->stackUnder(PanelGauche);
    // A jacket page made after a record was opened takes it in now.
    if (auto *jaquette = qobject_cast<JacketPage *>(p))
        jaquette->PrendreFicheOuverte();
    return p;
}

void FrmMain::remplacerPage(Page which, QWidget *newPage)
{
    if (which < 0 || which >= NombrePages || !newPage)
        return;
    QWidget *old = m_pages[size_t(which)];
    const bool visible = old && old->isVisibleTo(this);
    newPage->setParent(this);
    newPage->setObjectName(QString::fromLatin1(lignePage(which).nom));
    m_pages[size_t(which)] = newPage;
    PlacerPage(which, newPage);
    newPage->setVisible(visible);
    delete old;
    newPage->stackUnder(PanelGauche);
}

void FrmMain::Form_Load()
{
    // A second copy of the program ends here, before any window shows.
    if (platform::AppInstance::PrevInstance()) {
        endProgram();
        std::fflush(nullptr);
        std::exit(0);
    }
    // What a copy killed in its work left behind goes once the window is on
    // screen (TachesApresAffichage): nothing the start reads or writes is
    // among it, and this copy holds the lock from now on. Should the window
    // not be painted soon (started hidden), it goes all the same.
    QTimer::singleShot(kDelaiTachesApresAffichageMs, this, &FrmMain::TachesApresAffichage);
    // The end of the desktop session cannot wait for the quit question.
    platform::SessionEnd::install([] {
        if (g_instance)
            g_instance->FinDeSession();
    });
    // A click on a photo frame of the box pages opens the photo chooser.
    installPhotoChooser();
    installAlbumDialog();
    // The box pages' spines show the letters their print prints.
    installerLettresTrancheImprimees();
    TachesDeDemarrage();

    // No album yet: no tracks, 21 empty fields. The window fades in as it
    // first shows.
    NbPistes = 0;
    modLayeredWindows::FadeInForm(this, 5);
    ViderFicheAlbum();
    // The window's icon in the title band.
    MonLogo->move(edgesToPixels(TwipsRect::fromQRect(disposition::kMonLogo)).topLeft());
    MonLogo->setPixmap(PixmapRessource(QStringLiteral("programme"), 24));
    // The product's name in the task bar and, indented past the icon, in the
    // title band.
    setWindowTitle(kProduit);
    Titre->setCaption(QStringLiteral("         ") + kProduit);
    // The logo animation starts on its first picture.
    ImageLogo = 1;
    PositionnerControles();
    CadreFenetre->move(0, 0);
    // The position of the last run, or the centre of the screen.
    move(placement::positionFenetre(QStringLiteral("Windows"),
                                    QSize(disposition::kLargeurFenetre, disposition::kHauteurFenetre),
                                    disposition::kHauteurTitre));
    // The page shown last. A stored value that is not a number, or a
    // choice that names no page, gives the first entry.
    int ligne = nombreStocke(QStringLiteral("Ligne")).value_or(1);
    int sousLigne = nombreStocke(QStringLiteral("SousLigne")).value_or(1);
    if (pageDeLEntree(ligne, sousLigne) < 0) {
        ligne = 1;
        sousLigne = 1;
    }
    PanelGauche_SubItemClick(ligne, sousLigne);
    // The corner picture tucks under the title band, behind the pages.
    PicPlus->move(platform::twips::toPixelsRounded(10), Titre->y() + Titre->height());
    PicPlus->lower();
    // The folder of the album records; a failure to make it is skipped.
    platform::ProgramFolder::makeFolder(QStringLiteral("movies"));
    // The title band's buttons take the program's button look.
    StylerBouton(picClose);
    StylerBouton(picMinimize);

    // A program folder that cannot be written makes records, jacket photos,
    // language files and textures fail one by one: said once, up front, when
    // the window is on screen.
    QString pourquoi;
    if (!platform::ProgramFolder::writable(&pourquoi)) {
        const QString texte =
            QStringLiteral("Le dossier du programme %1 ne peut pas être modifié (%2). Les fiches, les fichiers "
                           "de langue et les textures ne pourront pas être enregistrés, et les jaquettes "
                           "s'ouvriront sans leurs photos.")
                .arg(QDir::toNativeSeparators(platform::ProgramFolder::path()), pourquoi);
        QTimer::singleShot(0, this, [texte] { Informer(texte); });
    }
}

// ---- Layout -------------------------------------------------------------------------

// The title band's picture is drawn at the band's size, again only when that
// size changes (the layout places the band at every start and resize).
void FrmMain::poserBandeau()
{
    if (Titre->Picture().size() != Titre->size())
        Titre->setPicture(PixmapRessource(QStringLiteral("bandeau"), Titre->size()));
}

void FrmMain::PositionnerControles()
{
    const auto d = disposition::PositionnerControles();
    setFixedSize(edgesToPixels(TwipsRect::fromQRect(d.fenetre)).size());
    placer(Titre, TwipsRect::fromQRect(d.Titre));
    poserBandeau();
    placer(picClose, TwipsRect::fromQRect(d.picClose));
    placer(picMinimize, TwipsRect::fromQRect(d.picMinimize));
    {
        const QPoint a = edgesToPixels({d.Line1.x1(), d.Line1.y1(), 0, 0}).topLeft();
        const QPoint b = edgesToPixels({d.Line1.x2(), d.Line1.y2(), 0, 0}).topLeft();
        Line1->setGeometry(a.x(), a.y(), std::max(1, b.x() - a.x()), 1);
    }
    picClose->Refresh();
    picMinimize->Refresh();
    placer(MenuBas, TwipsRect::fromQRect(d.MenuBas));
    placer(PanelGauche, TwipsRect::fromQRect(d.PanelGauche));
    placer(CadreLogo, TwipsRect::fromQRect(d.CadreLogo));
    if (ImageLogo >= 1 && ImageLogo <= NombreImagesAnimation(QStringLiteral("ImLogo")))
        Logo->setPixmap(ImageAnimation(QStringLiteral("ImLogo"), ImageLogo - 1));
    // Logo keeps its top (the animation moves it); only its left is set.
    const QRect logo = edgesToPixels(TwipsRect::fromQRect(d.Logo));
    Logo->setGeometry(logo.x(), Logo->y(), logo.width(), logo.height());
    for (int p = 0; p < NombrePages; ++p)
        if (m_pages[size_t(p)])
            PlacerPage(Page(p), m_pages[size_t(p)]);
    placer(CadreFenetre, TwipsRect::fromQRect(d.CadreFenetre));
    CadreFenetre->raise();
    Titre->raise();
    picMinimize->raise();
    picClose->raise();
    Line1->raise();
    CadreLogo->raise();
}

namespace {
// Places a page; a jacket page and the margin page lay themselves out at
// that size at once, shown or not.
void placerPage(QWidget *p, const QRect &geometry)
{
    if (qobject_cast<JacketPage *>(p) || qobject_cast<::Uc_Impression *>(p))
        placerEtDisposer(p, geometry);
    else
        p->setGeometry(geometry);
}
} // namespace

void FrmMain::PlacerPage(Page which, QWidget *p)
{
    const auto d = disposition::PositionnerControles();
    placerPage(p, edgesToPixels(TwipsRect::fromQRect(lignePage(which).zone == Zone::Jaquette ? d.pageBas : d.pageHaut)));
}

void FrmMain::Form_Resize()
{
    const auto d = disposition::PositionnerControles();
    placer(Bas, TwipsRect::fromQRect(d.Bas));
    for (vaVavode *b : Fonctions)
        b->Refresh();
    placer(CadreBP, TwipsRect::fromQRect(d.CadreBP));
    placer(BP, TwipsRect::fromQRect(d.BP));
}

void FrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmMain::setVisible(bool visible)
{
    // The buttons' faces and the navigation pane's picture are drawn on
    // another core while the rest of the window is shown, on one thread in
    // that order: the fonts loaded for the captions serve the pane. Each
    // takes its picture at its first paint.
    if (visible && !isVisible()) {
        for (vaVavode *b : Fonctions)
            if (b)
                b->dessinerEnAvance(*m_drawingQueue);
        for (vaVavode *b : {picMinimize, picClose})
            if (b)
                b->dessinerEnAvance(*m_drawingQueue);
        if (PanelGauche)
            PanelGauche->dessinerEnAvance(*m_drawingQueue);
    }
    QWidget::setVisible(visible);
}

void FrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Resize();
    // The first paint writes the whole window: its surface's pages are asked
    // for at once, which costs a fraction of their coming one by one.
    if (!m_surfacePreparee)
        m_surfacePreparee = platform::preparerSurface(this);
}

void FrmMain::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Queued from a paint, so run once that paint is on screen.
    if (!m_tachesApresAffichageFaites)
        QTimer::singleShot(0, this, &FrmMain::TachesApresAffichage);
}

void FrmMain::TachesApresAffichage()
{
    if (m_tachesApresAffichageFaites)
        return;
    m_tachesApresAffichageFaites = true;
    platform::removeLeftovers();
}

void FrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// ---- Title band, close request, logo ---------------------------------------------

void FrmMain::picMinimize_Click() { showMinimized(); }

void FrmMain::picClose_Click() { close(); }

void FrmMain::closeEvent(QCloseEvent *event)
{
    if (programmeTermine() || platform::SessionEnd::ending()) {
        event->accept();
        return;
    }
    // The window never closes itself: the quit question decides.
    event->ignore();
    // A question already on screen is answered first.
    if (m_questionOuverte || FrmQuestion::estCharge())
        return;
    m_questionOuverte = true;
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(TexteAvecDonnee(67, kProduit));
    ModeQuestion = QStringLiteral("Q");
    q.PreparerQuestion();
    q.AfficherModal();
    m_questionOuverte = false;
}

void FrmMain::FinDeSession()
{
    SequenceQuitter();
}

void FrmMain::Timer1_Timer()
{
    const QString logo = QStringLiteral("ImLogo"), logo2 = QStringLiteral("ImLogo2");
    const int hautLogo = toPixels(QRect(0, disposition::kLogoHaut, 0, 0)).y();
    const int hautLogo2 = Logo2->y();
    if (ImageLogo > NombreImagesAnimation(logo) - 1) {
        ImageLogo = 1;
        Logo->move(Logo->x(), Logo->y() == hautLogo ? hautLogo2 : hautLogo);
    } else {
        ++ImageLogo;
    }
    Logo->setPixmap(ImageAnimation(logo, ImageLogo - 1));
    if (ImageLogo2 > NombreImagesAnimation(logo2) - 1)
        ImageLogo2 = 1;
    else
        ++ImageLogo2;
    Logo2->setPixmap(ImageAnimation(logo2, ImageLogo2 - 1));
}

// ---- Texts ----------------------------------------------------------------------------

void FrmMain::Traduction()
{
    for (int i = 0; i < kNombreFonctions; ++i)
        Fonctions[size_t(i)]->setCaption(Texte(kTextesFonctions[i]).toUpper());
    setWindowTitle(kProduit);
    Titre->setCaption(QStringLiteral("         ") + kProduit);
    {
        widgets::XPexplorerbar::Lot lot(*PanelGauche);
        PanelGauche->Cls();
        ConstruireMenu();
    }
}

void FrmMain::EnregistrerPosition()
{
    using platform::twips::fromPixels;
    const Qt::WindowStates state = windowState();
    const int etat = state.testFlag(Qt::WindowMinimized) ? 1 : state.testFlag(Qt::WindowMaximized) ? 2 : 0;
    const QString screen = QStringLiteral("Screen");
    platform::SaveSetting(screen, QStringLiteral("WindowState"), QString::number(etat));
    const QRect g = frameGeometry();
    if (etat != 2) {
        platform::SaveSetting(screen, QStringLiteral("Left"), placement::texteNombre(fromPixels(g.x())));
        platform::SaveSetting(screen, QStringLiteral("Top"), placement::texteNombre(fromPixels(g.y())));
        platform::SaveSetting(screen, QStringLiteral("Width"), placement::texteNombre(fromPixels(g.width())));
        platform::SaveSetting(screen, QStringLiteral("Height"), placement::texteNombre(fromPixels(g.height())));
    }
    const QString windows = QStringLiteral("Windows");
    platform::SaveSetting(windows, QStringLiteral("Left"), placement::texteNombre(fromPixels(g.x())));
    platform::SaveSetting(windows, QStringLiteral("Top"), placement::texteNombre(fromPixels(g.y())));
}

// ---- Navigation ---------------------------------------------------------------------

void FrmMain::ConstruireMenu()
{
    for (int g = 1; g <= 4; ++g) {
        const Groupe &groupe = kGroupes[g - 1];
        const bool ouvert = groupeOuvert(g);
        const QString caption = QStringLiteral("  ") + Texte(groupe.texte);
        const QPixmap image = PixmapRessource(QString::fromLatin1(groupe.image));
        if (groupe.special)
            PanelGauche->AddSpecialItem(caption, ouvert, image,
                                        PixmapRessource(QString::fromLatin1(groupe.image2)));
        else
            PanelGauche->AddNormalItem(caption, ouvert, image);
        for (const LignePage &l : kLignes) {
            if (l.groupe == g)
                PanelGauche->AddSubItem(g, Texte(l.texte), PixmapRessource(QString::fromLatin1(l.image)));
        }
    }
}

int FrmMain::pageDeLEntree(int group, int item)
{
    const LignePage *l = ligneDeLEntree(group, item);
    return l ? l->page : -1;
}

int FrmMain::pageVisible() const
{
    for (int i = 0; i < NombrePages; ++i) {
        if (m_pages[size_t(i)] && m_pages[size_t(i)]->isVisibleTo(this))
            return i;
    }
    return -1;
}

QString FrmMain::texteDeLEntree(int group, int item)
{
    const LignePage *l = ligneDeLEntree(group, item);
    return l ? Texte(l->texte) : QString();
}

void FrmMain::afficherPageNommee(const QString &name)
{
    for (const LignePage &l : kLignes) {
        if (l.page < 0 || QLatin1String(l.nom) != name)
            continue;
        // A page with an entry shows as its entry would; one without only shows.
        if (l.groupe > 0) {
            PanelGauche_SubItemClick(l.groupe, l.entree);
        } else {
            cacherPages();
            page(Page(l.page))->setVisible(true);
        }
        return;
    }
}

QString FrmMain::adresseSiteAuteur() { return AdresseSiteAuteur(); }

void FrmMain::PanelGauche_SubItemClick(int group, int item)
{
    const LignePage *entree = ligneDeLEntree(group, item);
    // The web-page entry only opens the maker's page: no page, no setting.
    if (entree && entree->page < 0) {
        platform::OuvrirDocument(adresseSiteAuteur());
        return;
    }
    platform::SaveSetting(kHeader, QStringLiteral("Ligne"), QString::number(group));
    AfficherPage(group, item);
    if (entree && entree->jaquette > 0) {
        // Only the "Jaquettes" group chooses the jacket kind.
        DefinirJaquetteCourante(entree->jaquette);
        if (entree->jaquette == JaquetteDvd) {
            if (JacketPage *dvd = JacketPage::page(JaquetteDvd))
                dvd->AfficherFormat();
        }
    }
    SuivreJaquette();
    platform::SaveSetting(kHeader, QStringLiteral("SousLigne"), QString::number(item));
}

void FrmMain::AfficherPage(int group, int item)
{
    const int shown = pageDeLEntree(group, item);
    // A page shown for the first time is made while the page it replaces is
    // still on screen: what it does as it is made (taking in the record
    // opened, whose track rows paint their progress at once) paints the
    // window with a page over the page area, never the bare background, and
    // the rows' progress shows or not as it does when a record reaches a
    // page that is not on screen. The new page then takes the old one's
    // place in one step.
    QWidget *nouvelle = shown >= 0 ? page(Page(shown)) : nullptr;
    cacherPages();
    if (nouvelle)
        nouvelle->setVisible(true);
}

void FrmMain::cacherPages()
{
    for (QWidget *w : m_pages)
        if (w)
            w->setVisible(false);
}

void FrmMain::SuivreJaquette()
{
    const int kind = JaquetteCourante();
    ActiverFonction(kFonctionDisposition, kind != JaquetteEtiquette && kind != JaquetteLivret);
    ActiverFonction(kFonctionPapier, kind != JaquetteLivret);
}

void FrmMain::PanelGauche_Collapsed(int group)
{
    platform::SaveSetting(kHeader, cleEtatGroupe(group), QStringLiteral("0"));
}

void FrmMain::PanelGauche_Expanded(int group)
{
    platform::SaveSetting(kHeader, cleEtatGroupe(group), QStringLiteral("1"));
}

// ---- Function bar -------------------------------------------------------------------

void FrmMain::ActiverFonction(int element, bool enabled)
{
    if (element < 0 || element >= kNombreFonctions)
        return;
    Fonctions[size_t(element)]->setEnabled(enabled);
    Fonctions[size_t(element)]->Refresh();
}

bool FrmMain::fonctionActive(int element) const
{
    if (element < 0 || element >= kNombreFonctions)
        return false;
    return Fonctions[size_t(element)]->Enabled();
}

void FrmMain::setActionFonction(int element, std::function<void()> action)
{
    if (element >= 0 && element < kNombreFonctions)
        m_actions[size_t(element)] = std::move(action);
}

void FrmMain::Fonctions_Click(int element)
{
    if (!fonctionActive(element))
        return;
    if (m_actions[size_t(element)])
        m_actions[size_t(element)]();
}

// ---- Start ------------------------------------------------------------------------------

// The pictures the build drew for the start (generated/DessinsPrets.cpp).
extern const unsigned char kDessinsPrets[];
extern const long kTailleDessinsPrets;

void endProgram()
{
    platform::WorkQueue::waitForAll();
    platform::AppInstance::release();
}

void Main()
{
    // The start's pictures come as the build drew them.
    installerDessinsPrets(QByteArrayView(kDessinsPrets, qsizetype(kTailleDessinsPrets)));
    // A file the program could not write is always said, and so is a web
    // page or document that could not be opened.
    platform::setWriteFailureReporter(InformerEchecEcriture);
    platform::setDocumentFailureReporter(Informer);
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    try {
        InitialiserLangue();
    } catch (...) {
        // A failure in the language step never stops the start.
        qCWarning(lcApp) << "the language step failed at start; the built-in French texts are kept";
    }
    // What the start stores (the texture chosen, the first page's defaults)
    // goes to the file in one write.
    platform::SettingsWriteBatch unSeulEnregistrement;
    FrmMain::instance().show();
}
