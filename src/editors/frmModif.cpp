/*
 * Implements the album edit dialog, whose open instance is tracked in g_modif. The constructor
 * sets a dark palette and creates every control at fixed twips positions; Form_Load fills them
 * from FicheAlbum, restores the chosen source and lists the optical drives. Track rows are three
 * text boxes each in a scrolled container. Row 0 is permanent; later rows are cloned from the row
 * above by AjouterLigne and deleted by ViderPistes. Analyser hands the dialog to the installed
 * global analyse step. OK checks the title, composes and checks the text against Windows-1252,
 * asks before overwriting, writes the record file, then opens it in the shell.
 */
#include "frmModif.h"

#include "AlbumDisplay.h"
#include "AnalyseAlbum.h"
#include "model/AlbumRecord.h"
#include "model/FichierFiche.h"
#include "JacketPage.h"

#include "core/Pictures.h"
#include "model/Declarations.h"
#include "core/Shell.h"
#include "core/FrmQuestion.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "discinfo/bsDrive.h"
#include "discinfo/uFREEDB.h"

#include "platform/OpticalDrives.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/TwipsControls.h"
#include "widgets/XP_ProgressBar.h"
#include "widgets/vaVavode.h"
#include "widgets/Polices.h"
#include "editors/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

using platform::TwipsRect;

namespace {

// Returned by instance(); the destructor and dechargement set it back to null when it is this
// dialog, so it does not keep pointing at a closed one.
frmModif *g_modif = nullptr;
// Empty until setAnalyseSource installs a step and emptied again by AMBRELO_STATE_RESET; while
// empty, ListerLecteurs disables Analyser and cmdAnalyse_Click returns at once.
frmModif::AnalyseSource g_analyse;

// Window position is kept under "Modif"; the chosen source (0 Audio, 1 Mp3) is kept as "Options"
// under "freeaudio".
const QString kSectionPosition = QStringLiteral("Modif");
const QString kSectionOptions = QStringLiteral("freeaudio");

// Fixed geometry, twips (left, top, width, height).
constexpr TwipsRect kTitreModif{15, 15, 7350, 405};
constexpr TwipsRect kMonLogoModif{60, 30, 490, 360};
constexpr TwipsRect kPicCloseModif{7000, 30, 300, 300};
constexpr TwipsRect kTitreAlbum{240, 520, 6855, 285};
constexpr TwipsRect kInfo1{120, 1000, 7215, 720};
constexpr TwipsRect kLib12{0, 0, 825, 240};
constexpr TwipsRect kLib13{1080, 0, 765, 240};
constexpr TwipsRect kLib11{2520, 0, 645, 240};
// Entry 0 is left empty so that Shape[1] to Shape[3] use the same index as their rectangle.
constexpr TwipsRect kShape[4] = {{}, {0, 240, 855, 375}, {1080, 240, 1215, 375}, {2520, 240, 4575, 375}};
// Each text box lies inside the frame of the same column: box 0 at left 120 sits in frame 1 (0 to
// 855), box 1 at 1200 in frame 2 (1080 to 2295), and box 2 at 2640 in frame 3.
constexpr TwipsRect kInfor1[3] = {{120, 300, 650, 220}, {1200, 300, 1005, 220}, {2640, 300, 4365, 220}};
constexpr TwipsRect kInfo2{120, 1800, 7095, 5295};
constexpr TwipsRect kTitrePhoto{60, 7265, 5000, 330};
constexpr TwipsRect kOptions[2] = {{360, 7700, 975, 255}, {1440, 7700, 855, 255}};
constexpr TwipsRect kOpt1{2640, 7800, 1815, 300};
constexpr TwipsRect kFreedb{2590, 7680, 1425, 495};
constexpr TwipsRect kCmdOK{5280, 7800, 1935, 495};
constexpr TwipsRect kCmdAnalyse{360, 8100, 1695, 495};
constexpr TwipsRect kLLecteur1{2640, 8180, 960, 300};
constexpr TwipsRect kLecteur{3600, 8180, 1095, 315};
constexpr TwipsRect kBP{2640, 8480, 2055, 135};
constexpr TwipsRect kContenu{240, 8595, 4755, 195};


// Colours of the dialog (0xRRGGBB) and of the track rows.
const QColor kFondModif(43, 43, 48);
const QColor kPanneau(53, 53, 58);
const QColor kTexteClair(224, 224, 224);
const QColor kCadreForme = platform::vb::toQColor(0xC0C0C0);
const QColor kFondNumero = platform::vb::toQColor(0xC0C0C0);
const QColor kFondPiste = platform::vb::toQColor(0xE0E0E0);
const QColor kTextePiste = platform::vb::toQColor(0xC56A31); // red 49, green 106, blue 197

// Sizes are in pixels, not points.
QFont verdana(int pixelSize, bool bold = false)
{
    return policeVerdanaPixels(pixelSize, bold);
}

// A colour as "#rrggbb", the form the style sheets below take.
QString css(const QColor &c) { return c.name(QColor::HexRgb); }

// The look of a track box: its back colour, the blue text, no frame.
void styleLigne(ChampTexte *box, const QColor &back, Qt::Alignment alignment)
{
    box->setFont(verdana(11));
    box->setAlignment(alignment);
    box->setFrame(false);
    // The selection swaps the two colours, so selected text shows in the box's back colour on the
    // blue.
    box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; padding: 0 3px;"
                                      " selection-background-color: %2; selection-color: %1; }")
                           .arg(css(back), css(kTextePiste)));
}

// A row's number is written by the dialog and read by nobody: it is shown,
// never typed into, and Tab passes it by.
void numeroSeulementLu(ChampTexte *box)
{
    // Read-only with no focus, so neither typing nor Tab reaches the number box.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
}

// The scroll container of the track rows, with a margin around its rows.
class ZoneDefilement : public QScrollArea {
public:
    // Republishes the protected QAbstractScrollArea::setViewportMargins so creerControles can set
    // the margin around the rows.
    explicit ZoneDefilement(QWidget *parent) : QScrollArea(parent) {}
    using QScrollArea::setViewportMargins;
};

// Radio buttons and check boxes drawn for the dark panels.
const QString kCssChoix = QStringLiteral(
    "QRadioButton, QCheckBox { color: #e0e0e0; background: transparent; spacing: 5px; }"
    "QRadioButton::indicator { width: 11px; height: 11px; border-radius: 6px; border: 1px solid #a0a0a8;"
    " background: #1e1e22; }"
    "QRadioButton::indicator:hover, QCheckBox::indicator:hover { border-color: #80ff80; }"
    "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
    " stop:0 #80ff80, stop:0.45 #80ff80, stop:0.55 #1e1e22, stop:1 #1e1e22); }"
    "QCheckBox::indicator { width: 11px; height: 11px; border-radius: 2px; border: 1px solid #a0a0a8;"
    " background: #1e1e22; }"
    "QCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.5, fy:0.5,"
    " stop:0 #80ff80, stop:0.55 #80ff80, stop:0.65 #1e1e22, stop:1 #1e1e22); }");

} // namespace

// ---- ChampTexte ------------------------------------------------------------------

ChampTexte::ChampTexte(QWidget *parent) : QLineEdit(parent) {}

void ChampTexte::setBounds(int left, int top, int width, int height)
{
    // The twips are kept on the box so that AjouterLigne can place each new row from the left, top
    // and size of the row above.
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    placer(this, {left, top, width, height});
}

void ChampTexte::setBounds(const platform::TwipsRect &bounds)
{
    setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

// ---- Creation ----------------------------------------------------------------------

frmModif *frmModif::instance() { return g_modif; }

frmModif *frmModif::Charger() { return chargerUnique(g_modif); }

void frmModif::AfficherModal() { afficherUnique(g_modif); }

void frmModif::setAnalyseSource(AnalyseSource source) { g_analyse = std::move(source); }

// A fresh start has no analyse step until the start installs it.
AMBRELO_STATE_RESET([] { g_analyse = {}; });

frmModif::frmModif()
    : DialogChrome({.nom = QStringLiteral("frmModif"),
                    .taille = QSize(kLargeur, kHauteur),
                    .titre = kTitreModif,
                    .logo = kMonLogoModif,
                    .fermer = kPicCloseModif})
{
    // The CDDB client is a Qt child of the dialog; the drive helper is owned by the unique_ptr and
    // goes with the dialog.
    uFREEDB1 = new discinfo::uFREEDB(this);
    bsDrive1 = std::make_unique<discinfo::bsDrive>();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFondModif);
    pal.setColor(QPalette::WindowText, kTexteClair);
    pal.setColor(QPalette::Base, QColor(30, 30, 34));
    pal.setColor(QPalette::AlternateBase, kPanneau);
    pal.setColor(QPalette::Text, QColor(236, 236, 236));
    pal.setColor(QPalette::Button, QColor(64, 64, 64));
    pal.setColor(QPalette::ButtonText, kTexteClair);
    pal.setColor(QPalette::Highlight, QColor(70, 130, 70));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    // The palette is set before creerControles so that the controls are created under the dark
    // colours.
    setPalette(pal);
    creerControles();
}

frmModif::~frmModif()
{
    if (g_modif == this)
        g_modif = nullptr;
}

void frmModif::creerControles()
{
    TitreAlbum = new ChampTexte(this);
    TitreAlbum->setObjectName(QStringLiteral("TitreAlbum"));
    TitreAlbum->setBounds(kTitreAlbum);
    TitreAlbum->setFont(verdana(13, true));
    TitreAlbum->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #1e1e22; color: #f2f2f2; border: 1px solid #6a6a72; border-radius: 3px;"
        " padding: 0 4px; } QLineEdit:focus { border-color: #80ff80; }"));

    // The information panel: three captions over three rounded frames, each
    // framing its text box.
    Info1 = new QFrame(this);
    Info1->setObjectName(QStringLiteral("Info1"));
    placer(Info1, kInfo1);
    Info1->setStyleSheet(QStringLiteral("QFrame#Info1 { background: transparent; }"));
    // The captions go into Lib at 12, 13 and 11, the indices Form_Load uses when it sets their
    // texts.
    const std::pair<int, TwipsRect> libs[] = {{12, kLib12}, {13, kLib13}, {11, kLib11}};
    for (const auto &[index, rect] : libs) {
        auto *l = new QLabel(Info1);
        l->setObjectName(QStringLiteral("Lib%1").arg(index));
        placer(l, rect.adjusted(30, 0, 600, 0));
        l->setFont(verdana(11, true));
        l->setStyleSheet(QStringLiteral("color: #e0e0e0; background: transparent;"));
        Lib[size_t(index)] = l;
    }
    // Counts from 1 to match kShape, whose entry 0 is unused.
    for (int i = 1; i <= 3; ++i) {
        auto *s = new QFrame(Info1);
        s->setObjectName(QStringLiteral("Shape%1").arg(i));
        placer(s, kShape[i]);
        Shape[size_t(i)] = s;
    }
    for (int i = 0; i < 3; ++i) {
        auto *t = new ChampTexte(Info1);
        t->setObjectName(QStringLiteral("Infor1_%1").arg(i));
        t->setBounds(kInfor1[i]);
        t->setFont(verdana(11));
        t->setFrame(false);
        t->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #ececec; border: none; }"));
        Infor1[size_t(i)] = t;
    }

    // The track rows, in a scrolled area.
    auto *zone = new ZoneDefilement(this);
    Info2 = zone;
    Info2->setObjectName(QStringLiteral("Info2"));
    placer(Info2, kInfo2);
    // The area does not size the row container itself; appliquerDefilement sets its height.
    Info2->setWidgetResizable(false);
    Info2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Info2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Info2->setFrameShape(QFrame::NoFrame);
    Info2->setStyleSheet(QStringLiteral(
        "QScrollArea#Info2 { background: #232327; border: 1px solid #55555c; }"
        "QScrollBar:vertical { background: #2b2b30; width: 12px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #6a6a72; min-height: 24px; border-radius: 4px; margin: 2px; }"
        "QScrollBar::handle:vertical:hover { background: #8a8a92; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    zone->setViewportMargins(6, 6, 2, 6);
    // The area itself never takes the focus (a key typed there would be
    // lost); Tab goes from the genre straight to the first row, and a row
    // reached by Tab is scrolled into view.
    Info2->setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Only widgets whose parent is the row container, that is the row boxes, are scrolled into
        // view on focus.
        if (now && m_lignes && now->parentWidget() == m_lignes)
            Info2->ensureWidgetVisible(now, 0, 0);
    });
    // Created without a parent; setWidget below makes the scroll area its owner.
    m_lignes = new QWidget;
    m_lignes->setObjectName(QStringLiteral("Info2Lignes"));
    m_lignes->setAutoFillBackground(true);
    QPalette lp = m_lignes->palette();
    lp.setColor(QPalette::Window, QColor(35, 35, 39));
    m_lignes->setPalette(lp);
    Info2->viewport()->setAutoFillBackground(true);
    Info2->viewport()->setPalette(lp);
    // The container's width is the area's width minus 2 for the 1-pixel border on each side, 8 for
    // the viewport margins (6 left, 2 right) and 12 for the scroll bar the style sheet sets.
    m_lignes->resize(platform::twips::edgesToPixels(kInfo2).width() - 2 - 8 - 12, 0);
    Info2->setWidget(m_lignes);

    // Row 0.
    auto *n0 = new ChampTexte(m_lignes);
    // Row 0 is at top 0; every later row is placed below the row before it.
    n0->setBounds(kGaucheNumero, 0, kLargeurNumero, kHauteurLigne);
    auto *t0 = new ChampTexte(m_lignes);
    t0->setBounds(kGauchePiste, 0, kLargeurPiste, kHauteurLigne);
    auto *d0 = new ChampTexte(m_lignes);
    d0->setBounds(kGaucheDuree, 0, kLargeurDuree, kHauteurLigne);
    styleLigne(n0, kFondNumero, Qt::AlignCenter);
    numeroSeulementLu(n0);
    styleLigne(t0, kFondPiste, Qt::AlignLeft | Qt::AlignVCenter);
    styleLigne(d0, kFondPiste, Qt::AlignCenter);
    n0->setObjectName(QStringLiteral("NumPiste0"));
    t0->setObjectName(QStringLiteral("Piste0"));
    d0->setObjectName(QStringLiteral("DureePiste0"));
    // Row 0 takes index 0 of all three columns, which stay the same length after this.
    NumPiste << n0;
    Piste << t0;
    DureePiste << d0;

    // A line between the album and the analysis.
    auto *ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Line1"));
    placer(ligne, {60, 7190, 7260, 15});
    ligne->setStyleSheet(QStringLiteral("background: #5a5a62;"));

    TitrePhoto = new QFrame(this);
    TitrePhoto->setObjectName(QStringLiteral("TitrePhoto"));
    placer(TitrePhoto, kTitrePhoto);
    TitrePhoto->setStyleSheet(QStringLiteral(
        "QFrame#TitrePhoto { border: none; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a4a52, stop:1 #2b2b30); }"));
    auto *image = new QLabel(TitrePhoto);
    image->setObjectName(QStringLiteral("TitrePhotoImage"));
    // A 16-pixel icon centred vertically in the band, with the caption starting 26 pixels from the
    // left.
    image->setGeometry(4, (TitrePhoto->height() - 16) / 2, 16, 16);
    image->setPixmap(PixmapRessource(QStringLiteral("programme"), 16));
    auto *legende = new QLabel(QStringLiteral("Analyse du support"), TitrePhoto);
    legende->setObjectName(QStringLiteral("TitrePhotoCaption"));
    legende->setGeometry(26, 0, TitrePhoto->width() - 30, TitrePhoto->height());
    legende->setFont(verdana(11, true));
    legende->setStyleSheet(QStringLiteral("color: #e0e0e0; background: transparent;"));

    const QString cssChoix = kCssChoix;
    const char *const legendes[2] = {"Audio", "Mp3"};
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(legendes[i]), this);
        o->setObjectName(QStringLiteral("Options%1").arg(i));
        placer(o, kOptions[i].adjusted(0, -30, 0, 30));
        o->setFont(verdana(11, true));
        o->setStyleSheet(cssChoix);
        // A click goes through Options_Click, which also saves the choice.
        connect(o, &QRadioButton::clicked, this, [this, i] { Options_Click(i, 0); });
        Options[size_t(i)] = o;
    }
    // Shown only when Mp3 is the source (SauverOptionsModif).
    Opt[1] = new QCheckBox(QStringLiteral("Analyse Tag MP3"), this);
    Opt[1]->setObjectName(QStringLiteral("Opt1"));
    placer(Opt[1], kOpt1);
    Opt[1]->setFont(verdana(11));
    Opt[1]->setStyleSheet(cssChoix);
    Opt[1]->hide();

    // The CDDB logo: a flat button that only shows the logo.
    freedb = new QPushButton(this);
    freedb->setObjectName(QStringLiteral("freedb"));
    placer(freedb, kFreedb);
    freedb->setAutoDefault(false);
    freedb->setFocusPolicy(Qt::NoFocus);
    // The logo is 10 pixels narrower and 8 shorter than the button, leaving a border around it.
    freedb->setIcon(QIcon(PixmapRessource(QStringLiteral("cddb"), freedb->size() - QSize(10, 8))));
    freedb->setIconSize(freedb->size() - QSize(10, 8));
    freedb->setStyleSheet(QStringLiteral(
        "QPushButton { background: #353539; border: 1px solid #55555c; border-radius: 4px; }"
        "QPushButton:hover { background: #45454a; } QPushButton:pressed { background: #2b2b30; }"));
    freedb->hide();

    // Builds a dialog button: named, placed in twips, bold 12-pixel Verdana, styled, with a
    // 16-pixel icon.
    const auto boutonDialogue = [this](const QString &name, const TwipsRect &rect, const QPixmap &icon) {
        auto *b = new vaVavode(this, name);
        b->setObjectName(name);
        placer(b, rect);
        b->setFont(verdana(12, true));
        StylerBouton(b);
        b->setIcon(icon);
        b->setIconSize(16);
        b->setIconAlign(1);
        return b;
    };
    cmdOK = boutonDialogue(QStringLiteral("cmdOK"), kCmdOK, PixmapRessource(QStringLiteral("coche")));
    connect(cmdOK, &vaVavode::Click, this, &frmModif::cmdOK_Click);
    cmdAnalyse = boutonDialogue(QStringLiteral("cmdAnalyse"), kCmdAnalyse, PixmapRessource(QStringLiteral("analyse")));
    cmdAnalyse->setCaption(QStringLiteral("       Analyser"));
    connect(cmdAnalyse, &vaVavode::Click, this, &frmModif::cmdAnalyse_Click);

    LLecteur[1] = new QLabel(QStringLiteral(" Lecteur"), this);
    LLecteur[1]->setObjectName(QStringLiteral("LLecteur1"));
    placer(LLecteur[1], kLLecteur1);
    LLecteur[1]->setFont(verdana(11, true));
    LLecteur[1]->setStyleSheet(QStringLiteral("color: #e0e0e0; background: transparent;"));

    Lecteur = new QComboBox(this);
    Lecteur->setObjectName(QStringLiteral("Lecteur"));
    placer(Lecteur, kLecteur.adjusted(0, -15, 0, 15));
    Lecteur->setEditable(false);
    Lecteur->setFont(verdana(11));
    Lecteur->setStyleSheet(QStringLiteral(
        "QComboBox { background: #1e1e22; color: #ececec; border: 1px solid #6a6a72; border-radius: 3px;"
        " padding: 0 4px; }"
        "QComboBox:disabled { color: #808088; border-color: #4a4a50; }"
        "QComboBox::drop-down { border: none; width: 14px; }"
        "QComboBox QAbstractItemView { background: #1e1e22; color: #ececec;"
        " selection-background-color: #46824a; }"));

    BP = new XP_ProgressBar(this);
    BP->setObjectName(QStringLiteral("BP"));
    placer(BP, kBP);
    BP->setScrolling(XP_ProgressBar::Dark);
    // Hidden until something shows it; nothing here does.
    BP->setColor(0x40C060);
    BP->hide();

    Contenu = new QLabel(this);
    Contenu->setObjectName(QStringLiteral("Contenu"));
    placer(Contenu, kContenu);
    Contenu->setFont(verdana(10));
    Contenu->setStyleSheet(QStringLiteral("color: #b8b8c0; background: transparent;"));

    encadrer();
}

// ---- Loading -------------------------------------------------------------------

void frmModif::Form_Load()
{
    // Icon and title band picture of the main window, captions; the close
    // button styled.
    chargerBandeau(QStringLiteral("         Ambrelo"));
    // The three headings go to Lib[12], Lib[13] and Lib[11], which creerControles made in that
    // order.
    cmdOK->setCaption(QStringLiteral("     ") + Texte(33));
    Lib[12]->setText(Texte(31));
    Lib[13]->setText(Texte(30));
    Lib[11]->setText(Texte(27));

    // Where it was left.
    placerFenetre(kSectionPosition);

    // The frames around the information fields.
    for (int i = 1; i <= 3; ++i)
        Shape[size_t(i)]->setStyleSheet(QStringLiteral("QFrame#Shape%1 { border: 1px solid %2; border-radius: 6px;"
                                                       " background: #1e1e22; }")
                                            .arg(i)
                                            .arg(css(kCadreForme)));

    // The album's texts.
    TitreAlbum->setText(FicheAlbum[champ::Titre]);
    for (int i = 0; i < 3; ++i)
        Infor1[size_t(i)]->setText(FicheAlbum[size_t(i) + 1]);
    // The cursor is moved back to 0 so that long texts show their start.
    TitreAlbum->setCursorPosition(0);
    for (ChampTexte *t : Infor1)
        t->setCursorPosition(0);

    // The track rows.
    const QStringList titres = separerListe(FicheAlbum[champ::Titres]);
    const QStringList durees = separerListe(FicheAlbum[champ::Durees]);
    // NbPistes is the last row's index, one less than the number of titles.
    NbPistes = int(titres.size()) - 1;
    DisposerPistesModif(NbPistes, titres, durees);

    // The source chosen last.
    bool ok = false;
    // The setting is read as text and trimmed. Text that is not a whole number gives 0 with a
    // warning. Any whole number other than 1, such as "2", ends as Audio, because Options_Click
    // maps it to 0.
    const int source = platform::GetSetting(kSectionOptions, QStringLiteral("Options"), QStringLiteral("0"))
                           .trimmed()
                           .toInt(&ok);
    if (!ok)
        qCWarning(lcEditors) << "setting" << kSectionOptions << "Options is not a whole number; using 0";
    // Options_Click saves the value again, so a bad or out-of-range setting is written back as 0
    // or 1.
    Options_Click(ok ? source : 0, 0);

    // The drives the analysis can read.
    ListerLecteurs();
}

void frmModif::DisposerPistesModif(int lastIndex, const QStringList &titleList, const QStringList &durationList)
{
    // The scroll height starts at 0 and grows with each row written, ending at the last row's
    // bottom plus the margin.
    DefinirHauteurDefilement(0);
    for (int i = 0; i <= lastIndex; ++i) {
        // Rows left from an earlier list are reused. A new row is added only past the existing
        // ones, and row 0 always exists.
        if (i > 0 && i >= nombreLignes())
            AjouterLigne();
        NumPiste[i]->setText(platform::vb::format(i + 1, QStringLiteral("000")));
        // A title without a duration shows an empty duration.
        Piste[i]->setText(i < titleList.size() ? titleList.at(i) : QString());
        // Titles beyond the duration list get an empty duration, and the reverse also holds.
        DureePiste[i]->setText(i < durationList.size() ? durationList.at(i) : QString());
        for (ChampTexte *box : {NumPiste[i], Piste[i], DureePiste[i]}) {
            box->setCursorPosition(0);
            box->setVisible(true);
        }
        DefinirHauteurDefilement(DureePiste[i]->Top() + DureePiste[i]->Height() + kMargeDefilement);
    }
}

int frmModif::AjouterLigne()
{
    const int i = nombreLignes();
    ChampTexte *n1 = NumPiste.last();
    ChampTexte *t1 = Piste.last();
    ChampTexte *d1 = DureePiste.last();
    // The new row's top is the previous row's bottom plus kEcartLignes.
    const int top = n1->Top() + n1->Height() + kEcartLignes;

    // Each box keeps the left and the size of the same box in the row above.
    auto creer = [this, i, top](ChampTexte *modele, const QString &name, const QColor &back, Qt::Alignment a) {
        auto *box = new ChampTexte(m_lignes);
        box->setObjectName(name + QString::number(i));
        styleLigne(box, back, a);
        box->setBounds(modele->Left(), top, modele->Width(), modele->Height());
        return box;
    };
    ChampTexte *n = creer(n1, QStringLiteral("NumPiste"), kFondNumero, Qt::AlignCenter);
    numeroSeulementLu(n);
    ChampTexte *t = creer(t1, QStringLiteral("Piste"), kFondPiste, Qt::AlignLeft | Qt::AlignVCenter);
    ChampTexte *d = creer(d1, QStringLiteral("DureePiste"), kFondPiste, Qt::AlignCenter);
    NumPiste << n;
    Piste << t;
    DureePiste << d;
    // Tab goes through the rows in order, title then duration (the number
    // takes no focus).
    QWidget::setTabOrder(d1, t);
    QWidget::setTabOrder(t, d);
    for (ChampTexte *box : {n, t, d})
        box->setVisible(true);
    // The index of the row just added, which equals the row count before it.
    return i;
}

void frmModif::ViderPistes()
{
    // Row 0 is emptied, not deleted: AjouterLigne clones the last row and DisposerPistesModif
    // writes row 0 without adding it.
    Piste[0]->clear();
    DureePiste[0]->clear();
    NumPiste[0]->clear();
    // The scroll height shrinks to row 0's bottom plus the margin before the other rows go.
    DefinirHauteurDefilement(Piste[0]->Top() + Piste[0]->Height() + kMargeDefilement);
    // Deletes from the last row down to row 1, taking one box from each column, so the three
    // columns stay the same length.
    for (int i = nombreLignes() - 1; i >= 1; --i) {
        delete Piste.takeLast();
        delete DureePiste.takeLast();
        delete NumPiste.takeLast();
    }
}

void frmModif::DefinirHauteurDefilement(int twips)
{
    // A negative height is held at 0.
    m_hauteurDefilement = std::max(0, twips);
    appliquerDefilement();
}

void frmModif::appliquerDefilement()
{
    // The rows stay visible even when the scrollable height is smaller than
    // the visible part of the area.
    const int visible = Info2->maximumViewportSize().height();
    // The container is never shorter than the visible part, so its background fills the area even
    // with few rows.
    m_lignes->resize(m_lignes->width(), std::max(platform::twips::toPixelsRounded(m_hauteurDefilement), visible));
}

// ---- Source and drives --------------------------------------------------------------

void frmModif::Options_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    // Any index other than 1, including a bad setting, selects Audio.
    SauverOptionsModif(Index == 1 ? 1 : 0);
}

void frmModif::SauverOptionsModif(int Index)
{
    // Audio shows the CDDB logo and hides the tag check box; Mp3 does the reverse.
    if (Index == 0) {
        Opt[1]->hide();
        placer(freedb, kFreedb);
        freedb->show();
    } else {
        placer(Opt[1], kOpt1);
        Opt[1]->show();
        freedb->hide();
    }
    // Checking it here means a call from Form_Load also shows the choice.
    Options[size_t(Index)]->setChecked(true);
    // Saved on every call, so the last choice is reused at the next load.
    platform::SaveSetting(kSectionOptions, QStringLiteral("Options"), QString::number(Index));
}

int frmModif::sourceChoisie() const { return Options[1]->isChecked() ? 1 : 0; }

void frmModif::ListerLecteurs()
{
    Lecteur->clear();
    for (const platform::optical::Drive &d : platform::optical::drives())
        Lecteur->addItem(QLatin1Char('(') + d.letter.toUpper() + QLatin1Char(')'));
    if (Lecteur->count() > 0)
        Lecteur->setCurrentIndex(0);
    Lecteur->setEnabled(Lecteur->count() > 0);
    // The analysis needs a drive and the analyse step of the disc and track
    // information.
    cmdAnalyse->setEnabled(Lecteur->count() > 0 && bool(g_analyse));
}

QString frmModif::lecteurChoisi() const
{
    // Removes the parentheses: "(D)" gives "D".
    QString drive = Lecteur->currentText();
    drive.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return drive;
}

void frmModif::cmdAnalyse_Click()
{
    // The button state and the step are checked again when the method runs, so a call with no
    // drive or no step does nothing.
    if (!cmdAnalyse->Enabled() || !g_analyse)
        return;
    const QString drive = lecteurChoisi();
    // The rows are emptied before the analysis, which fills them again.
    ViderPistes();
    const QString kind = Options[0]->isChecked() ? QStringLiteral("Audio") : QStringLiteral("Mp3");
    // The analyse step runs with the dialog itself. The result is written back only if the dialog
    // still exists when the step returns.
    QPointer<frmModif> self(this);
    // The last analysis's outcome does not describe this one.
    EtatAnalyse.clear();
    Contenu->clear();
    g_analyse(*this, drive, kind);
    if (self)
        Contenu->setText(EtatAnalyse);
}

// ---- OK and close ------------------------------------------------------------------

void frmModif::cmdOK_Click()
{
    // Clicks that come while the dialog is closing are ignored.
    if (enFermeture())
        return;
    // A title that is empty or blank is refused with message 137; nothing is written and the
    // dialog stays open.
    if (platform::vb::trimBlanks(TitreAlbum->text()).isEmpty()) {
        Informer(Texte(137));
        return;
    }
    if (!EnregistrerAlbum())
        return;
    // Saved: the dialog closes as accepted without saving its position.
    Fermer(false);
}

bool frmModif::EnregistrerAlbum()
{
    // The record as the dialog shows it; the photos and the other fields
    // stay as they are.
    FicheTexte fiche = FicheAlbum;
    fiche[champ::Titre] = TitreAlbum->text();
    for (int i = 0; i < 3; ++i)
        fiche[size_t(champ::Annee + i)] = Infor1[size_t(i)]->text();  // year, length, genre
    QStringList titres, durees;
    // Every row counts, even with an empty title, so the two lists keep one piece per row.
    for (int i = 0; i < nombreLignes(); ++i) {
        titres << Piste[i]->text();
        durees << DureePiste[i]->text();
    }
    fiche[champ::Titres] = joindreListe(titres);
    fiche[champ::Durees] = joindreListe(durees);

    // The file holds letters composed: a base and its accents typed or pasted
    // apart become the one letter they make. The record and its file's name
    // are that text, so that the name is the one its first line gives and a
    // later save of the record, once opened, finds the same file.
    for (int i = 0; i <= 5; ++i)
        fiche[size_t(i)] = platform::Cp1252::composed(fiche[size_t(i)]);

    // The record file is Windows-1252: letters it cannot hold would become
    // "?" in the file and on the jacket. The user says whether to go on.
    QStringList lettres;
    // Collects each letter the code page cannot hold, once, across fields 0 to 5.
    for (int i = 0; i <= 5; ++i)
        for (const QString &l : platform::Cp1252::unencodable(fiche[size_t(i)]))
            if (!lettres.contains(l))
                lettres << l;
    if (!lettres.isEmpty()) {
        const QString question =
            QStringLiteral("La fiche ne peut pas contenir ces lettres : %1\n\n"
                           "Voulez-vous l'enregistrer en les remplaçant par « ? » ?")
                .arg(lettres.join(QLatin1Char(' ')));
        // Declining returns false and the dialog stays open with the text unchanged.
        if (!PoserQuestion(question))
            return false;
        // From here on the record is the text the file holds, "?" in place of
        // those letters: the file is named after that title, and the pages
        // show what a later reading of the file gives.
        for (int i = 0; i <= 5; ++i)
            fiche[size_t(i)] = ChampEnregistre(fiche[size_t(i)]);
    }

    // The file's name comes from the title as it will be stored, after composition and any "?"
    // replacement.
    const QString nom = NomFichierFiche(fiche[champ::Titre]);
    const QString chemin = CheminFichierFiche(nom);
    const QFileInfo existant(chemin);
    // QFileInfo::exists is false for a symbolic link whose target is missing, so isSymLink is also
    // checked: such a name is still taken.
    if (existant.exists() || existant.isSymLink()) {
        // Two line breaks between the two texts (a blank line on screen).
        const QString question = TexteAvecDonnee(77, nom) + QStringLiteral("\n\n") + Texte(124);
        if (!PoserQuestion(question))
            return false;
    }

    // On failure EcrireFichierFiche fills in the reason, which the message shows with the full
    // native path.
    QString raison;
    if (!EcrireFichierFiche(nom, fiche, &raison)) {
        Informer(QStringLiteral("La fiche de %1 n'a pas pu être enregistrée dans %2 :\n\n%3.")
                     .arg(nom, QDir::toNativeSeparators(chemin), raison));
        return false;
    }
    // Only after a successful write is the album record replaced, the user told and the record
    // opened in the shell.
    FicheAlbum = fiche;
    Informer(TexteAvecDonnee(138, nom));
    shell().openRecord(nom);
    return true;
}

void frmModif::picClose_Click()
{
    if (enFermeture())
        return;
    // The close button closes without saving the record.
    Fermer(true);
}

void frmModif::Fermer(bool sauverPosition)
{
    // The close button gives Rejected and saves the window position; OK gives Accepted and does
    // not.
    fermer(5, sauverPosition ? QDialog::Rejected : QDialog::Accepted, sauverPosition);
}

void frmModif::dechargement()
{
    if (g_modif == this)
        g_modif = nullptr;
}

void installAlbumDialog()
{
    // The album pages open this dialog through JacketPage's callback, and the analysis step is
    // installed alongside it.
    JacketPage::setAlbumDialog([] { frmModif::AfficherModal(); });
    RechercheMorceauxMusic::installerAnalyse();
}
