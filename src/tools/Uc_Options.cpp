#include "Uc_Options.h"

#include "widgets/Polices.h"

#include "FrmPop.h"

#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "platform/OuvrirDocument.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "core/DessinsPrets.h"
#include "core/Pictures.h"
#include "widgets/SSFrame.h"
#include "widgets/TwipsChoices.h"
#include "widgets/TwipsControls.h"
#include "core/modCMDialog.h"
#include "platform/Autostart.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <functional>

// The textures shipped with the program live in the library's resources.
static void initialiserTexturesLivrees() { Q_INIT_RESOURCE(textures); }

namespace {
const QString kOptions = QStringLiteral("Options");
const QString kColor = QStringLiteral("Color");
const QString kTextures = QStringLiteral("Textures");
const QString kTexture = QStringLiteral("Texture");
const QString kSettings = QStringLiteral("Settings");
const QString kProxy = QStringLiteral("Proxy");
// The keys of the four switches of tab 2, by index of Options.
const char *const kClesOptions[4] = {"Premier", "Demar", "Mini", "Cadre"};

// Interval of the SiteWeb animation.
constexpr int kIntervalleAnimation = 50;

// The three icons of the title band: a palette, a small check mark over it,
// and a brush beside it.
constexpr const char *kIconesTitre[3] = {"palette", "paletteCoche", "pinceau"};

// The background as the pages and printing read it (model/LayoutSettings.h).
bool modeTexture() { return LireFond().textureActive; }

// The tab stored last; anything but 0, 1 or 2 gives the first tab.
int ongletStocke()
{
    bool ok = false;
    const int v = platform::GetSetting(kOptions, QStringLiteral("Index"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 2)
        qCWarning(lcTools) << "setting" << kOptions << "Index is not a tab number; the first tab is shown";
    return ok && v >= 0 && v <= 2 ? v : 0;
}

quint32 couleurDeFond() { return LireFond().couleur; }

QString cleStyle(const char *prefixe, StyleTexte style) { return QLatin1String(prefixe) + nomStyle(style); }

QString booleen(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Sizes a style may use: Lib 6..11 points, Titre 6..14, Infos and Pistes 6..9.
int derniereTaille(StyleTexte style)
{
    switch (style) {
    case StyleTexte::Lib: return 5;
    case StyleTexte::Titre: return 8;
    default: return 3;
    }
}

// Watches a text box for the moment the user is done typing in it: the box
// loses the focus to another control of the window, Enter is pressed in it,
// or the page that holds it hides. What is then due runs once the program is
// back in its event loop, never in the middle of a focus change.
class FinDeSaisie : public QObject {
    Q_OBJECT
public:
    FinDeSaisie(QLineEdit *boite, QWidget *page, std::function<void()> action)
        : QObject(boite), m_boite(boite), m_page(page), m_action(std::move(action))
    {
        boite->installEventFilter(this);
        page->installEventFilter(this);
        connect(boite, &QLineEdit::returnPressed, this, &FinDeSaisie::terminer);
    }

    // Whether the action is due at the end of the typing.
    void setEnAttente(bool due) { m_enAttente = due; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_boite && event->type() == QEvent::FocusOut) {
            // A context menu of the box, or another program's window, takes
            // the focus for a while only: the typing goes on afterwards.
            const Qt::FocusReason raison = static_cast<QFocusEvent *>(event)->reason();
            if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason)
                terminer();
        } else if (watched == m_page && event->type() == QEvent::Hide) {
            terminer();
        }
        return false;
    }

private:
    void terminer()
    {
        if (!m_enAttente)
            return;
        m_enAttente = false;
        QTimer::singleShot(0, this, m_action);
    }

    QLineEdit *m_boite;
    QWidget *m_page;
    std::function<void()> m_action;
    bool m_enAttente = false;
};

LabelControl *etiquette(QWidget *parent, double l, double t, double w, double h, const QString &caption)
{
    auto *label = new LabelControl(parent);
    label->setBounds(l, t, w, h);
    label->setFont(policeVerdana(8.25, true));
    label->setForeColor(QColor(10, 36, 106));
    label->setCaption(caption);
    return label;
}

template <class T>
T *choix(QWidget *parent, int index, double l, double t, double w, double h, const QString &caption)
{
    auto *c = new T(parent);
    c->setIndex(index);
    c->setBounds(l, t, w, h);
    c->setFont(policeVerdana(8.25));
    c->setCaption(caption);
    return c;
}

vaVavode *bouton(QWidget *parent, const QString &name, const platform::TwipsRect &place)
{
    auto *b = new vaVavode(parent, name);
    placer(b, place);
    b->setFont(policeVerdana(8.25, true));
    StylerBouton(b);
    return b;
}

// The texture files of the program folder's "textures": files (no
// subfolders) ending .bmp, .gif, .jpg or .jpeg in any case, sorted by name
// (the folder order is undefined here), as full paths.
QFileInfoList fichiersTextures()
{
    const QDir dossier(platform::ProgramFolder::filePath(QStringLiteral("textures")));
    QFileInfoList textures;
    for (const QFileInfo &fi : dossier.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString suffixe = fi.suffix().toLower();
        if (suffixe == QLatin1String("bmp") || suffixe == QLatin1String("gif") || suffixe == QLatin1String("jpg")
            || suffixe == QLatin1String("jpeg"))
            textures << fi;
    }
    return textures;
}

// The row of the texture to select: the stored one, else the first.
int ligneTextureRetenue(const QFileInfoList &textures, const QString &stocke)
{
    for (int i = 0; i < textures.size() && !stocke.isEmpty(); ++i)
        if (textures[i].absoluteFilePath() == stocke)
            return i;
    return 0;
}

QListWidget *liste(QWidget *parent, const platform::TwipsRect &place)
{
    auto *list = new QListWidget(parent);
    placer(list, place);
    list->setFont(policeVerdana(8.25));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}
} // namespace

QString Uc_Options::adresseTextures()
{
    // The maker's host, with the page of further textures.
    QUrl site(AdresseSiteAuteur().trimmed());
    QUrl url;
    url.setScheme(site.scheme() == QLatin1String("http") ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(site.host().isEmpty() ? QStringLiteral("example.org") : site.host());
    if (site.port() > 0)
        url.setPort(site.port());
    url.setPath(QStringLiteral("/fr/textures.php"));
    return url.toString();
}

Uc_Options::Uc_Options(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Options"));

    // ---- The page design, in containment order.
    FondCentre->setHeight(10605);
    // The title band carries the three icons of this page, the frame's logo
    // the first of them, each at its own size.
    for (int i = 0; i < 3; ++i) {
        Image1[i] = i == 0 ? ToolPage::Image1[0] : new ImageControl(Titre);
        Image1[i]->setStretch(false);
        Image1[i]->setIndex(i);
        const QImage icone = ImageRessource(QLatin1String(kIconesTitre[i]));
        const double cote = double(platform::twips::fromPixels(icone.width()));
        Image1[i]->setBounds(0, i == 1 ? 60 : (600 - cote) / 2, cote, cote);
        Image1[i]->setPicture(icone);
    }
    Image1[1]->raise();

    SOptions = new SSPanel(FondCentre);
    SOptions->setBounds(0, 600, 12855, 9645);
    SOptions->setTransparent(true);

    const double gauches[3] = {13000, 13000, 0};
    const double hauts[3] = {480, 600, 500};
    for (int i = 0; i < 3; ++i) {
        Frm_Option[i] = new ::SSFrame(SOptions);
        Frm_Option[i]->setIndex(i);
        Frm_Option[i]->setBounds(gauches[i], hauts[i], 9735, 6855);
        Frm_Option[i]->setTransparent(false);
    }

    Bas = new SSPanel(SOptions);
    Bas->setBounds(0, 8500, 12015, 1095);
    Bas->setPictureMode(SSPanel::PictureMode::Stretched);
    Bas->setPicture(ImageRessource(QStringLiteral("basOptions")));
    for (int i = 0; i < 3; ++i) {
        Fonctions[i] = bouton(Bas, QStringLiteral("Fonctions"), {240 + 1680 * i, 120, 1575, 855});
        connect(Fonctions[i], &vaVavode::Click, this, [this, i] { Fonctions_Click(i); });
    }
    ImagelistWeb = ImagesAnimation(QStringLiteral("textures"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(kIntervalleAnimation);
    connect(Timer1, &QTimer::timeout, this, &Uc_Options::Timer1_Timer);

    creerOngletTextes();
    creerOngletFonds();
    creerOngletDivers();

    // ---- Creation. The page is made when first shown; what its creation did
    // for the rest of the program (the shipped textures, the texture chosen,
    // the kept options applied, a clear password moved) was done at start
    // (AppliquerAuDemarrage). It only shows the kept choices: restoring them
    // into the controls writes no setting.
    TerminerCadre();
    placerIcones();
    for (::SSFrame *f : Frm_Option) {
        f->setLeft(1100);
        f->setTop(700);
    }
    for (vaVavode *b : Fonctions)
        b->Refresh();
    Traduction();
    m_restauration = true;
    Fonctions_Click(ongletStocke());
    // The proxy group: the boxes, then the check box, whose handler enables
    // the boxes or not. The password box fills when the page is first shown:
    // reading the keyring may take a moment.
    Username->setText(platform::GetSetting(kProxy, QStringLiteral("Key"), QString()));
    Proxy->setValue(platform::vb::lireVerite(platform::GetSetting(kProxy, QStringLiteral("Util"), QStringLiteral("0")), false));
    Proxy_Click();
    ChoixCouleur_Click(0);
    Opti[modeTexture() ? 0 : 1]->setValue(true);
    FCouleur->setBackColor(platform::vb::toQColor(couleurDeFond()));
    restaurerDivers();
    m_restauration = false;
    // The animation runs while the page is on screen only (showEvent,
    // hideEvent): a hidden page never wakes the program.

    // The language loader applies the texts of this page with the main window's.
    QPointer<Uc_Options> moi(this);
    setOptionsPageTranslator([moi] {
        if (moi)
            moi->Traduction();
    });
}

Uc_Options::~Uc_Options() = default;

void Uc_Options::creerOngletTextes()
{
    QWidget *cadre = Frm_Option[0];
    Label4 = etiquette(cadre, 360, 240, 4680, 240, QString());

    const double gauches[4] = {360, 1920, 3720, 6120};
    const double largeurs[4] = {1575, 1575, 2295, 3255};
    for (int i = 0; i < 4; ++i)
        ChoixCouleur[i] = choix<SSOption>(cadre, i, gauches[i], 720, largeurs[i], 375, QString());
    ChoixCouleur[0]->setValue(true);

    ExempleJ = new ::SSFrame(cadre);
    ExempleJ->setBounds(360, 1080, 7575, 1695);
    Exemple1 = new SSPanel(ExempleJ);
    Exemple1->setBounds(240, 405, 7095, 855);
    Exemple1->setBevel(SSPanel::Bevel::Inset);
    Exemple1->setPictureMode(SSPanel::PictureMode::Tiled);
    Exemple1->setAlignment(Qt::AlignCenter);
    Italic = choix<SSCheck>(ExempleJ, -1, 240, 1320, 1215, 375, QString());
    Couleur = bouton(ExempleJ, QStringLiteral("Couleur"), {3240, 1400, 1095, 255});
    Couleur->setFont(policeVerdana(8.25));
    Couleur->setButtonType(1);
    Gras = choix<SSCheck>(ExempleJ, -1, 5760, 1320, 1575, 375, QString());

    SSFrame4 = new ::SSFrame(cadre);
    SSFrame4->setBounds(360, 3120, 7575, 3375);
    ListePolice = liste(SSFrame4, {240, 360, 7095, 2670});
    QPalette pal = ListePolice->palette();
    pal.setColor(QPalette::Base, platform::vb::toQColor(0x400000));
    pal.setColor(QPalette::Text, Qt::white);
    ListePolice->setPalette(pal);

    FrTaille = new ::SSFrame(cadre);
    FrTaille->setBounds(8280, 1200, 1095, 5295);
    const double hauts[9] = {480, 960, 1440, 2040, 2640, 3120, 3720, 4200, 4680};
    for (int i = 0; i < 9; ++i)
        ChoixTaille[i] = choix<SSOption>(FrTaille, i, 240, hauts[i], 615, 255,
                                          QStringLiteral("%1").arg(i + 6, 2, 10, QLatin1Char('0')));
    ChoixTaille[3]->setValue(true);

    // Handlers run on every real change, whether the user or the page makes it.
    for (SSOption *o : ChoixCouleur)
        connect(o, &SSChoice::ValueChanged, this, [this, o](int i) {
            if (o->Value())
                ChoixCouleur_Click(i);
        });
    for (SSOption *o : ChoixTaille)
        connect(o, &SSChoice::ValueChanged, this, [this, o](int i) {
            if (o->Value())
                ChoixTaille_Click(i);
        });
    connect(Italic, &SSChoice::ValueChanged, this, &Uc_Options::Italic_Click);
    connect(Gras, &SSChoice::ValueChanged, this, &Uc_Options::Gras_Click);
    connect(Couleur, &vaVavode::Click, this, &Uc_Options::Couleur_Click);
    connect(ListePolice, &QListWidget::currentRowChanged, this, &Uc_Options::ListePolice_Click);
}

void Uc_Options::creerOngletFonds()
{
    QWidget *cadre = Frm_Option[1];
    Label5 = etiquette(cadre, 360, 240, 2760, 240, QString());
    Opti[0] = choix<SSOption>(cadre, 0, 360, 600, 1575, 255, QString());
    Opti[0]->setValue(true);

    LTextures = liste(cadre, {360, 840, 5295, 4695});
    LTextures->setViewMode(QListView::ListMode);
    LTextures->setToolTip(QStringLiteral("Liste des textures"));
    QPalette pal = LTextures->palette();
    pal.setBrush(QPalette::Base, QBrush(ImageRessource(QStringLiteral("Treeview"))));
    LTextures->setPalette(pal);

    CadreTexture = new ::SSFrame(cadre);
    CadreTexture->setBounds(6360, 720, 2895, 4815);
    ImgTexture = new SSPanel(CadreTexture);
    ImgTexture->setBounds(240, 480, 2415, 4095);
    ImgTexture->setBevel(SSPanel::Bevel::Inset);
    ImgTexture->setPictureMode(SSPanel::PictureMode::Tiled);
    ImgTexture->setBackColor(QColor(236, 238, 242));

    Opti[1] = choix<SSOption>(cadre, 1, 360, 5880, 1575, 255, QString());
    ChercherCouleur = bouton(cadre, QStringLiteral("ChercherCouleur"), {360, 6120, 2175, 495});
    FCouleur = new SSPanel(cadre);
    FCouleur->setBounds(2880, 6120, 2775, 495);
    FCouleur->setBevel(SSPanel::Bevel::Inset);

    SiteWeb = new QPushButton(cadre);
    placer(SiteWeb, {7440, 5880, 615, 615});
    SiteWeb->setToolTip(QStringLiteral("Télécharger d'autres textures ..."));
    SiteWeb->setIconSize(QSize(30, 30));
    SiteWeb->setIcon(ImagelistWeb.value(0));
    SiteWeb->setCursor(Qt::PointingHandCursor);

    for (SSOption *o : Opti)
        connect(o, &SSChoice::ValueChanged, this, [this, o](int i) {
            if (o->Value())
                Opti_Click(i);
        });
    // Only a click of the user takes a texture: selecting from code runs nothing.
    connect(LTextures, &QListWidget::itemClicked, this, [this] { LTextures_Click(); });
    connect(LTextures, &QListWidget::itemActivated, this, [this] { LTextures_Click(); });
    connect(ChercherCouleur, &vaVavode::Click, this, &Uc_Options::ChercherCouleur_Click);
    connect(SiteWeb, &QPushButton::clicked, this, &Uc_Options::SiteWeb_Click);
}

void Uc_Options::ChargerImagesFond()
{
    ToolPage::ChargerImagesFond();
    for (::SSFrame *f : Frm_Option)
        f->setPicture(ImageRessource(QStringLiteral("FondCentre")));
}

void Uc_Options::placerIcones()
{
    placerLogo();
    Image1[1]->setLeft(Image1[0]->Left() + 100);
    Image1[2]->setLeft(Image1[0]->Left() - 350);
}

void Uc_Options::Traduction()
{
    poserLegende(Texte(80), 14);
    Label1->setCaption(Texte(81));
    Proxy->setCaption(Texte(82));
    Label2->setCaption(Texte(83));
    for (int i = 0; i < 4; ++i)
        Options[i]->setCaption(Texte(84 + i));
    PhotoTranche->setCaption(Texte(88));
    Label3->setCaption(Texte(89));
    SelecImp->setCaption(QString(4, QLatin1Char(' ')) + Texte(90));
    Label5->setCaption(Texte(91));
    Opti[0]->setCaption(Texte(92));
    Opti[1]->setCaption(Texte(93));
    CadreTexture->setCaption(Texte(14));
    ChercherCouleur->setCaption(QString(5, QLatin1Char(' ')) + Texte(95));
    Label4->setCaption(Texte(96));
    const int styles[4] = {97, 79, 98, 78};
    for (int i = 0; i < 4; ++i)
        ChoixCouleur[i]->setCaption(Texte(styles[i]));
    Exemple1->setCaption(Texte(99));
    Italic->setCaption(Texte(100));
    Couleur->setCaption(Texte(93));
    Gras->setCaption(Texte(101));
    SSFrame4->setCaption(Texte(102));
    const int onglets[3] = {93, 103, 83};
    for (int i = 0; i < 3; ++i)
        Fonctions[i]->setCaption(Texte(onglets[i]));
    Label6->setCaption(Texte(71) + QStringLiteral(" :"));
    SelLangue->setCaption(Texte(72));
    FrTaille->setCaption(Texte(66));
    FUserName1->setCaption(Texte(28));
    FPassword1->setCaption(Texte(29));
    ExempleJ->setCaption(Texte(14));
    Traducteur->setCaption(Texte(144));
    placerIcones();
}

void Uc_Options::showEvent(QShowEvent *event)
{
    // The animation runs at every show, the desktop's own included.
    Timer1->start();
    ToolPage::showEvent(event);
}

void Uc_Options::UserControl_Show()
{
    if (!m_motDePasseLu)
        restaurerMotDePasse();
    Traduction();
    AppliquerFondExemple();
    // The printer is looked up when its name is to be seen, never at start.
    afficherNomImprimante();
}

void Uc_Options::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Timer1->stop();
}

// ---- Tabs

void Uc_Options::Fonctions_Click(int Index)
{
    ChargerTextures();
    ChargerPolices();
    for (int i = 0; i < int(Frm_Option.size()); ++i)
        Frm_Option[i]->setVisible(i == Index);
    enregistrer(kOptions, QStringLiteral("Index"), QString::number(Index));
    AppliquerFondExemple();
}

void Uc_Options::AppliquerFondExemple()
{
    const FondJaquette fond = LireFond();
    Exemple1->setBackColor(platform::vb::toQColor(fond.couleur));
    Exemple1->setPicture(QImage());
    const QString texture = fond.texture();
    // A texture that is missing or no picture leaves the plain colour.
    if (!texture.isEmpty())
        Exemple1->setPicture(imageEntiere(texture));
}

// ---- Background tab

void Uc_Options::ChargerTextures()
{
    LTextures->clear();
    const QFileInfoList textures = fichiersTextures();
    for (const QFileInfo &fi : textures) {
        auto *item = new QListWidgetItem(fi.fileName(), LTextures);
        item->setData(Qt::UserRole, fi.absoluteFilePath());
    }
    if (LTextures->count() == 0)
        return;
    const int ligne = ligneTextureRetenue(textures, LireFond().fichierTexture);
    {
        const QSignalBlocker bloque(LTextures);
        LTextures->setCurrentRow(ligne);
    }
    if (modeTexture())
        LTextures_Click();
    if (LTextures->isVisible())
        LTextures->setFocus();
}

void Uc_Options::LTextures_Click()
{
    QListWidgetItem *item = LTextures->currentItem();
    if (LTextures->count() == 0 || !item)
        return;
    Opti[0]->setValue(true);
    const QString chemin = item->data(Qt::UserRole).toString();
    // A file that cannot be read as a picture gives an empty preview.
    ImgTexture->setPicture(imageEntiere(chemin));
    enregistrer(kTextures, kTexture, chemin);
}

void Uc_Options::Opti_Click(int Index) { enregistrer(kOptions, kTexture, QString::number(Index)); }

void Uc_Options::ChercherCouleur_Click()
{
    Opti[1]->setValue(true);
    qint32 code = 0;
    const std::optional<quint32> couleur = ChoisirCouleurDlg(window(), code, qint32(couleurDeFond()), 2);
    if (!couleur)
        return;
    FCouleur->setBackColor(platform::vb::toQColor(*couleur));
    enregistrer(kColor, QStringLiteral("FColor"), QString::number(qint32(*couleur)));
}

void Uc_Options::SiteWeb_Click() { platform::OuvrirDocument(adresseTextures()); }

void Uc_Options::Timer1_Timer()
{
    if (m_compteur < 1)
        m_compteur = 1;
    SiteWeb->setIcon(ImagelistWeb.value(m_compteur - 1));
    if (m_compteur > ImagelistWeb.size() - 1)
        m_compteur = 1;
    else
        ++m_compteur;
}

// ---- Text-style tab

StyleTexte Uc_Options::styleEdite() const
{
    if (ChoixCouleur[0]->Value())
        return StyleTexte::Lib;
    if (ChoixCouleur[1]->Value())
        return StyleTexte::Titre;
    if (ChoixCouleur[2]->Value())
        return StyleTexte::Infos;
    return StyleTexte::Pistes;
}

void Uc_Options::ChargerPolices()
{
    const QSignalBlocker bloque(ListePolice);
    ListePolice->clear();
    // Each family once, under its own name: Qt's list names a family made by
    // several foundries once per foundry ("C059 [urw]").
    ListePolice->addItems(installedFamilies());
}

void Uc_Options::appliquerExemple()
{
    QFont f = Exemple1->font();
    f.setFamily(familleDisponible(m_faceExemple));
    f.setPointSize(m_pointsExemple);
    Exemple1->setFont(f);
}

void Uc_Options::ChoixCouleur_Click(int Index)
{
    const StyleTexte style = Index == 0 ? StyleTexte::Lib
                             : Index == 1 ? StyleTexte::Titre
                             : Index == 2 ? StyleTexte::Infos
                                          : StyleTexte::Pistes;
    // The sizes the style may use (a disabled one shows greyed); the state
    // never depends on the style shown before.
    for (int i = 0; i < int(ChoixTaille.size()); ++i)
        ChoixTaille[i]->setEnabled(i <= derniereTaille(style));

    // Italic and bold; a changed box writes its state back through its
    // handler.
    const PoliceStyle stocke = LirePoliceStyle(style);
    Italic->setValue(stocke.italique);
    Gras->setValue(stocke.gras);

    // The sample from the style's keys.
    QFont f = Exemple1->font();
    f.setItalic(stocke.italique);
    f.setBold(stocke.gras);
    Exemple1->setFont(f);
    Exemple1->setForeColor(stocke.color());
    m_pointsExemple = stocke.pointSize();
    m_faceExemple = stocke.face;
    appliquerExemple();

    // The size button; a changed selection writes the index back.
    ChoixTaille[stocke.tailleIndex]->setValue(true);

    // The face in the list, compared exactly; its selection writes the face
    // back. A face stored with the foundry of its family ("C059 [urw]", as
    // Qt's own list named it) is found under its family. Not found (a face
    // that is not installed, as the default "verdana" often is): nothing is
    // highlighted, since the style shown before may have had its face
    // highlighted, and the sample draws the fallback face, not that one.
    const QString famille = familyWithoutFoundry(m_faceExemple);
    int ligne = -1;
    for (int i = 0; i < ListePolice->count(); ++i) {
        if (ListePolice->item(i)->text() == famille) {
            ligne = i;
            break;
        }
    }
    if (ligne >= 0) {
        ListePolice->setCurrentRow(ligne);
    } else {
        // No entry, so nothing is written back: the stored face stays.
        ListePolice->setCurrentRow(-1);
        ListePolice->clearSelection();
    }
}

void Uc_Options::ListePolice_Click()
{
    QListWidgetItem *item = ListePolice->currentItem();
    if (!item)
        return;
    // The entry of the face already shown keeps it as stored, foundry
    // included: showing a style writes back what it read.
    if (familyWithoutFoundry(m_faceExemple) != item->text())
        m_faceExemple = item->text();
    appliquerExemple();
    enregistrer(kColor, cleStyle("Font", styleEdite()), m_faceExemple);
}

void Uc_Options::ChoixTaille_Click(int Index)
{
    m_pointsExemple = ChoixTaille[Index]->Caption().toInt();
    appliquerExemple();
    enregistrer(kColor, cleStyle("Taille", styleEdite()), QString::number(Index));
}

void Uc_Options::Gras_Click()
{
    QFont f = Exemple1->font();
    f.setBold(Gras->Value());
    Exemple1->setFont(f);
    enregistrer(kColor, cleStyle("FontB", styleEdite()), booleen(Gras->Value()));
}

void Uc_Options::Italic_Click()
{
    QFont f = Exemple1->font();
    f.setItalic(Italic->Value());
    Exemple1->setFont(f);
    enregistrer(kColor, cleStyle("FontI", styleEdite()), booleen(Italic->Value()));
}

void Uc_Options::Couleur_Click()
{
    if (Couleur->Value()) {
        qint32 code = 0;
        const StyleTexte style = styleEdite();
        const std::optional<quint32> couleur =
            ChoisirCouleurDlg(window(), code, qint32(LirePoliceStyle(style).couleur), 2);
        if (couleur) {
            Exemple1->setForeColor(platform::vb::toQColor(*couleur));
            enregistrer(kColor, cleStyle("Color", style), QString::number(qint32(*couleur)));
        }
    }
    // The button comes back up in every case.
    Couleur->setValue(false);
    Couleur->Refresh();
}

// ---- Miscellaneous tab

void Uc_Options::creerOngletDivers()
{
    QWidget *cadre = Frm_Option[2];
    for (int i = 0; i < 2; ++i) {
        SSFrame[i] = new ::SSFrame(cadre);
        SSFrame[i]->setIndex(i);
        SSFrame[i]->setBounds(240, i == 0 ? 360 : 2160, 9135, 1695);
    }
    QWidget *proxy = SSFrame[0];
    Label1 = etiquette(proxy, 240, 195, 2160, 240, QString());
    Proxy = choix<SSCheck>(proxy, -1, 240, 600, 8535, 375, QString());

    // The boxes framing each caption and its text box.
    const auto boite = [](QWidget *parent, double l, QColor fond, double w) {
        auto *b = new SSPanel(parent);
        b->setBounds(l, 960, w, 495);
        b->setBackColor(fond);
        b->setBevel(SSPanel::Bevel::Inset);
        return b;
    };
    const auto saisie = [](QWidget *parent, platform::Twips l, platform::Twips w) {
        auto *e = new QLineEdit(parent);
        placer(e, {l, 1080, w, 285});
        e->setFont(policeVerdana(8.25));
        e->setFrame(false);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, platform::vb::toQColor(0x404040));
        pal.setColor(QPalette::Text, platform::vb::toQColor(0x00FFFF));
        pal.setColor(QPalette::Disabled, QPalette::Base, QColor(150, 150, 150));
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(210, 210, 210));
        e->setPalette(pal);
        return e;
    };
    FUserName = boite(proxy, 240, QColor(Qt::white), 3615);
    FUserName1 = etiquette(proxy, 360, 1080, 1125, 240, QString());
    Username = saisie(proxy, 1560, 2175);
    FPassword = boite(proxy, 4200, platform::vb::toQColor(0xFF8080), 4575);
    FPassword1 = etiquette(proxy, 4320, 1080, 1170, 240, QString());
    Password = saisie(proxy, 5640, 3015);
    Password->setEchoMode(QLineEdit::Password);
    for (SSPanel *b : {FUserName, FPassword})
        b->lower();

    QWidget *divers = SSFrame[1];
    Label2 = etiquette(divers, 240, 195, 6810, 240, QString());
    const double gauches[4] = {240, 3480, 240, 3480};
    const double hauts[4] = {600, 600, 1080, 1080};
    const double largeurs[4] = {3255, 5535, 3255, 5535};
    for (int i = 0; i < 4; ++i)
        Options[i] = choix<SSCheck>(divers, i, gauches[i], hauts[i], largeurs[i], 375, QString());

    PhotoTranche = choix<SSCheck>(cadre, -1, 240, 4080, 9135, 375, QString());
    PhotoTranche->setValue(true);

    SSFrame1 = new ::SSFrame(cadre);
    SSFrame1->setBounds(240, 4605, 9135, 1260);
    Label3 = etiquette(SSFrame1, 240, 300, 1650, 240, QString());
    SelecImp = bouton(SSFrame1, QStringLiteral("SelecImp"), {1995, 195, 5920, 495});
    NomImp = etiquette(SSFrame1, 240, 840, 8655, 240, QString());
    NomImp->setForeColor(QColor(20, 20, 20));

    Label6 = etiquette(cadre, 240, 6135, 1305, 240, QString());
    SelLangue = bouton(cadre, QStringLiteral("SelLangue"), {3720, 6000, 3375, 495});
    Traducteur = bouton(cadre, QStringLiteral("Traducteur"), {7200, 6000, 2175, 495});

    for (SSCheck *c : Options)
        connect(c, &SSChoice::ValueChanged, this, &Uc_Options::Options_Click);
    connect(PhotoTranche, &SSChoice::ValueChanged, this, &Uc_Options::PhotoTranche_Click);
    connect(Proxy, &SSChoice::ValueChanged, this, &Uc_Options::Proxy_Click);
    connect(Username, &QLineEdit::textChanged, this, &Uc_Options::Username_Change);
    connect(Password, &QLineEdit::textChanged, this, &Uc_Options::Password_Change);
    new FinDeSaisie(Password, this, [this] {
        if (m_sessionSeuleSignalee)
            return;
        m_sessionSeuleSignalee = true;
        Informer(QStringLiteral("Le trousseau de clés du bureau n'a pas accepté le mot de passe du proxy : "
                                "il est conservé pour cette session seulement et sera à saisir de nouveau "
                                "au prochain lancement."));
    });
    connect(SelecImp, &vaVavode::Click, this, &Uc_Options::SelecImp_Click);
    connect(SelLangue, &vaVavode::Click, this, &Uc_Options::SelLangue_Click);
    connect(Traducteur, &vaVavode::Click, this, &Uc_Options::Traducteur_Click);
}

void Uc_Options::enregistrer(const QString &section, const QString &key, const QString &value)
{
    if (!m_restauration)
        platform::SaveSetting(section, key, value);
}

void Uc_Options::AppliquerAuDemarrage()
{
    // The page is made when it is first shown, and what its creation did for
    // the rest of the program cannot wait for it.
    // The textures shipped with the program are copied the first time the
    // folder is made; a texture the user deletes afterwards stays deleted.
    initialiserTexturesLivrees();
    platform::ProgramFolder::seedFolderOnce(QStringLiteral("textures"), QStringLiteral(":/textures"));
    // The jackets' texture: in texture mode, the stored one, or the first of
    // the folder when none is stored or the stored one is gone (as the
    // page's list selects it).
    const FondJaquette fond = LireFond();
    if (fond.textureActive) {
        const QFileInfoList textures = fichiersTextures();
        if (!textures.isEmpty()) {
            const QString choisie = textures[ligneTextureRetenue(textures, fond.fichierTexture)].absoluteFilePath();
            if (choisie != fond.fichierTexture)
                platform::SaveSetting(kTextures, kTexture, choisie);
        }
    }
    // A password an older version kept in the clear moves into the keyring,
    // so that a lookup finds it there; once the window is up, since the
    // keyring may take a moment to answer.
    if (!platform::GetSetting(kProxy, QStringLiteral("user"), QString()).isEmpty())
        QTimer::singleShot(0, qApp, [] { platform::ProxyCredentials::moveClearPassword(); });
    // What two of the kept boxes do.
    if (platform::vb::lireVerite(platform::GetSetting(kSettings, QLatin1String(kClesOptions[0]), QStringLiteral("0")), false))
        shell().setTopmost(true);
    if (platform::vb::lireVerite(platform::GetSetting(kSettings, QLatin1String(kClesOptions[1]), QStringLiteral("0")), false)) {
        // The entry is written again with the program's current path; a
        // failure is told when the user changes the box, not at every start.
        QString raison;
        platform::AddToStartup(platform::kAppName, QCoreApplication::applicationFilePath(), &raison);
    }
}

void Uc_Options::restaurerDivers()
{
    // The boxes show the kept choices; what they do was done at start
    // (AppliquerAuDemarrage): a kept keep-on-top made the main window
    // topmost, a kept start at login wrote the entry again with the
    // program's current path.
    PhotoTranche->setValue(LireFond().photoTranche);
    for (int i = 0; i < 4; ++i)
        Options[i]->setValue(platform::vb::lireVerite(platform::GetSetting(kSettings, QLatin1String(kClesOptions[i]), QStringLiteral("0")), false));
}

void Uc_Options::Options_Click(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    const bool coche = Options[Index]->Value();
    enregistrer(kSettings, QLatin1String(kClesOptions[Index]), booleen(coche));
    // The kept choices took effect at start (AppliquerAuDemarrage): the page
    // restoring them when first shown does not act again (a topmost window
    // set once more would be shown again, the entry written twice).
    if (m_restauration)
        return;
    if (Index == 0) {
        shell().setTopmost(coche);
    } else if (Index == 1) {
        QString raison;
        const bool ok = coche ? platform::AddToStartup(platform::kAppName, QCoreApplication::applicationFilePath(), &raison)
                              : platform::RemoveFromStartup(platform::kAppName, &raison);
        // The box and "Demar" keep the choice; the user learns why it failed.
        if (!ok)
            Informer((coche ? QStringLiteral("Le lancement au démarrage n'a pas pu être enregistré : ")
                            : QStringLiteral("Le lancement au démarrage n'a pas pu être supprimé : "))
                     + raison);
    }
}

void Uc_Options::PhotoTranche_Click()
{
    enregistrer(kOptions, QStringLiteral("PhotoTranche"), booleen(PhotoTranche->Value()));
}

void Uc_Options::Proxy_Click()
{
    const bool coche = Proxy->Value();
    enregistrer(kProxy, QStringLiteral("Util"), booleen(coche));
    for (QWidget *w : std::initializer_list<QWidget *>{Username, Password, FUserName, FPassword})
        w->setEnabled(coche);
    if (coche && Username->isVisible())
        Username->setFocus();
}

void Uc_Options::Username_Change() { enregistrer(kProxy, QStringLiteral("Key"), Username->text()); }

void Uc_Options::Password_Change()
{
    // What the user typed is the password now: the store is not read over it.
    m_motDePasseLu = true;
    const QString motDePasse = Password->text();
    const platform::SecretKept garde =
        platform::SecretStore::instance().write(platform::ProxyCredentials::secretKey(), motDePasse);
    // What the box holds now replaces a password an older version left in
    // the clear.
    if (m_motDePasseClairRestant) {
        platform::Settings::remove(platform::kAppName, kProxy, QStringLiteral("user"));
        m_motDePasseClairRestant = false;
    }
    // Without a keyring the password lasts until the program ends: the user
    // learns it once, when done typing the first one. A notice between two
    // keys would take the keys that follow.
    if (auto *fin = Password->findChild<FinDeSaisie *>(QString(), Qt::FindDirectChildrenOnly))
        fin->setEnAttente(garde == platform::SecretKept::ThisSessionOnly && !motDePasse.isEmpty()
                          && !m_sessionSeuleSignalee);
}

void Uc_Options::restaurerMotDePasse()
{
    if (m_motDePasseLu)
        return;
    m_motDePasseLu = true;
    // A password an older version kept in the clear moved into the keyring
    // at start; without a keyring it is still in the settings (the store
    // keeps it for the run), and goes once the user types another.
    const bool clairRestant = platform::ProxyCredentials::moveClearPassword();
    m_motDePasseClairRestant = clairRestant;
    const QString motDePasse =
        platform::SecretStore::instance().read(platform::ProxyCredentials::secretKey()).value_or(QString());
    const QSignalBlocker bloque(Password);
    Password->setText(motDePasse);
}

// The printer printing uses: its name, or the PDF file's when there is no
// printer.
void Uc_Options::afficherNomImprimante() { NomImp->setCaption(platform::currentPrinter().name()); }

void Uc_Options::SelecImp_Click()
{
    // The program's printer dialog makes the printer chosen the one printing
    // uses; the label shows that printer after a choice and after a cancel.
    platform::CommonDialog Cdlg;
    Cdlg.Flags = 2;
    Cdlg.ShowPrinter(window());
    afficherNomImprimante();
}

void Uc_Options::SelLangue_Click()
{
    FrmPop &pop = FrmPop::instance();
    pop.ChargerLstLangues();
    if (pop.mnuLanguesList.value(0) == nullptr || pop.mnuLanguesList[0]->text().isEmpty())
        return;
    // Under the button.
    pop.popup(pop.mnuLangues, SelLangue->mapToGlobal(QPoint(0, SelLangue->height())));
}

void Uc_Options::Traducteur_Click() { shell().showPage(QStringLiteral("Uc_Traductors")); }

#include "Uc_Options.moc"
#include "tools/Journal.h"
