#include "FrmMain.h"

#include "FrmAP.h"
#include "FrmPop.h"
#include "LauncherControls.h"
#include "LauncherSeams.h"

#include "model/WindowPlacement.h"
#include "platform/AppInstance.h"
#include "platform/CommonDialog.h"
#include "platform/Leftovers.h"
#include "platform/OuvrirDocument.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"
#include "launcher/Journal.h"

#include <QCloseEvent>
#include <cerrno>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QFileSystemModel>
#include <QTimer>

// The artwork lives in a resource file of the launcher's static library.
static void chargerArt()
{
    Q_INIT_RESOURCE(lanceva);
}

namespace lanceva {

using platform::TwipsRect;
using platform::vb::rgb;

namespace {

const QString kLancer = QStringLiteral("Lancer");
const QString kModifier = QStringLiteral("Modifier");
const QString kAppPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
const QString kTitreLocaliser = QStringLiteral("Sélectionner le logiciel");
const QString kFiltreLocaliser = QStringLiteral("Tous les fichiers Exécutable|*.exe;*.scr");
const QString kMessageDejaLance = QStringLiteral(
    "L'application est est en cours d'exécution, veuillez l'arrêter avant de la relancer !");

// The real file dialog of the locate button: folders, "*.exe", "*.scr" and
// every file the user may run.
class FiltreExecutables : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *model = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        if (info.isDir())
            return true;
        const QString suffix = info.suffix().toLower();
        return suffix == QLatin1String("exe") || suffix == QLatin1String("scr") || info.isExecutable();
    }
};

QString choisirExecutable(QWidget *parent)
{
    platform::FileDialogRequest request;
    request.title = kTitreLocaliser;
    request.filter = kFiltreLocaliser;
    if (const auto answer = platform::askFileDialogSeam(request))
        return answer->path;
    QFileDialog dialog(parent, kTitreLocaliser);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Where every file dialog starts, never the process's current folder.
    dialog.setDirectory(platform::fileDialogStartFolder(request.initialDir, request.initialFile));
    dialog.setProxyModel(new FiltreExecutables(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Why the file at path cannot be started as a program; empty when it can.
// The system starts only a file the user may run that holds a program: a
// compiled one (ELF), a script naming its interpreter ("#!"), or a Windows
// program ("MZ", the dialog's "*.exe" and "*.scr", which the system's support
// for them runs where it is installed). A program that may be run but not
// read cannot be looked into: its permission decides.
QString raisonPasUnProgramme(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("ce fichier n'existe pas");
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if (!info.isExecutable())
        return QStringLiteral("ce fichier n'est pas exécutable");
    // A fifo or a device is no program, and is never opened: a fifo would
    // hold the window for good.
    QFile file;
    if (!platform::openRegularFile(file, path))
        return errno == EINVAL ? QStringLiteral("ce fichier n'est pas un programme") : QString();
    const QByteArray debut = file.read(4);
    if (debut.startsWith("\x7F" "ELF") || debut.startsWith("#!") || debut.startsWith("MZ"))
        return QString();
    return QStringLiteral("ce fichier n'est pas un programme");
}

} // namespace

FrmMain::FrmMain(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    chargerArt();
    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(iconeFenetre());
    setFixedSize(platform::twips::toPixels(kWidthTwips), platform::twips::toPixels(kHeightTwips));
    creerControles();
}

FrmMain::~FrmMain() = default;

QPixmap FrmMain::imageParDefaut()
{
    chargerArt();
    return QPixmap(QStringLiteral(":/lanceva/logiciel.png"));
}

QIcon FrmMain::iconeFenetre()
{
    chargerArt();
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/lanceva/lanceva-%1.png").arg(size), QSize(size, size));
    return icon;
}

void FrmMain::creerControles()
{
    const QColor blanc(Qt::white);
    const QColor cadre(255, 255, 255, 38);
    const QColor clair(243, 239, 238, 238);

    SP = new QLabel(this);
    SP->setObjectName(QStringLiteral("SP"));
    placer(SP, {0, 0, 10740, 7665});
    SP->setPixmap(QPixmap(QStringLiteral(":/lanceva/fond.png")));
    SP->setScaledContents(true);

    Entete = new Panneau(SP, QStringLiteral("Entete"), {400, 120, 8400, 255});
    Entete->setCaption(kLanceva);
    Entete->setFont(policeVerdana(8.25, true));
    Entete->setTextColour(blanc);
    Entete->setAlignment(Qt::AlignCenter);
    Entete->setFond(QColor(255, 255, 255, 30));
    Entete->setCursor(Qt::SizeAllCursor);
    connect(Entete, &Panneau::pressed, this, [this](QPointF local, QPointF) { Entete_MouseDown(local); });
    connect(Entete, &Panneau::moved, this, [this](QPointF, QPointF global) { Entete_MouseMove(global); });
    connect(Entete, &Panneau::released, this, [this](QPointF, QPointF) { Entete_MouseUp(); });

    static const int formLeft[4] = {9540, 9870, 10200, 9120};
    static const char *formCaption[4] = {".", "-", "X", "!"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new vaVavode(SP, QStringLiteral("Btn_Form"));
        placer(b, {formLeft[i], 90, 300, 300});
        b->setCaption(QString::fromLatin1(formCaption[i]));
        b->setFont(policeVerdana(12, true));
        connect(b, &vaVavode::Click, this, [this, i] { Btn_Form_Click(i); });
        Btn_Form[i] = b;
    }

    CadreHaut = new Panneau(SP, QStringLiteral("CadreHaut"), {120, 480, 10500, 855});
    CadreHaut->setFond(cadre);
    Image1 = new QLabel(CadreHaut);
    Image1->setObjectName(QStringLiteral("Image1"));
    placer(Image1, {2640, 0, 2200, 650});
    Image1->setPixmap(QPixmap(QStringLiteral(":/lanceva/bandeau.png")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LL = new Panneau(CadreHaut, QStringLiteral("LL"), {4500, 380, 3000, 300});
    LL->setCaption(QStringLiteral("les logiciels indispensables"));
    LL->setFont(policeTahoma(9.75));
    LL->setTextColour(blanc);
    SiteA = new Panneau(CadreHaut, QStringLiteral("SiteA"), {2790, 680, 1815, 170});
    SiteA->setCaption(kSiteBase.mid(kSiteBase.indexOf(QLatin1String("//")) + 2));
    SiteA->setFont(policeVerdana(6.75));
    SiteA->setTextColour(QColor(255, 255, 160));
    SiteA->setWordWrap(false);
    SiteA->setCursor(Qt::PointingHandCursor);
    connect(SiteA, &Panneau::clicked, this, &FrmMain::SiteA_Click);
    connect(SiteA, &Panneau::entered, this, [this] { SiteA->setUnderline(true); });
    connect(SiteA, &Panneau::left, this, [this] { SiteA->setUnderline(false); });

    CadreGauche = new Panneau(SP, QStringLiteral("CadreGauche"), {120, 1320, 2325, 5650});
    CadreGauche->setFond(cadre);

    CadreMilieu = new Panneau(SP, QStringLiteral("CadreMilieu"), {2420, 1320, 5895, 5565});
    CadreMilieu->setFond(clair);
    SSPanel2 = new Panneau(CadreMilieu, QStringLiteral("SSPanel2"), {120, 480, 5655, 255});
    SSPanel2->setFond(QColor(66, 144, 218, 200));
    L = new Panneau(CadreMilieu, QStringLiteral("L"), {450, 250, 1545, 195});
    L->setCaption(QStringLiteral("Fiche technique"));
    L->setFont(policeVerdana(8.25, true));
    L->setTextColour(QColor(40, 60, 100));
    Titre = new Panneau(CadreMilieu, QStringLiteral("Titre"), {250, 950, 3000, 390});
    QFont titre = policeInstallee(QStringLiteral("Comic Sans MS"), 12);
    titre.setUnderline(true);
    Titre->setFont(titre);
    Titre->setTextColour(QColor(30, 60, 130));
    Titre->setWordWrap(false);
    Commentaire = new Panneau(CadreMilieu, QStringLiteral("Commentaire"), {250, 1350, 3000, 1215});
    Commentaire->setFont(policeVerdana(8.25));
    Commentaire->setTextColour(QColor(40, 40, 40));
    ImgLog = new QLabel(CadreMilieu);
    ImgLog->setObjectName(QStringLiteral("ImgLog"));
    placer(ImgLog, {3450, 960, 1935, 1695});
    ImgLog->setAlignment(Qt::AlignCenter);
    Contenu = new RichTextBox(CadreMilieu, {240, 2860, 5415, 2200});

    SSPanel1 = new Panneau(SP, QStringLiteral("SSPanel1"), {8290, 1320, 2335, 5655});
    SSPanel1->setFond(cadre);

    for (int i = 0; i < kProgButtons; ++i) {
        const bool first = i < 13;
        auto *b = new vaVavode(first ? CadreGauche : SSPanel1, QStringLiteral("Btn_Prog"));
        placer(b, {first ? 150 : 250, 480 + 360 * (first ? i : i - 13), 2000, 300});
        connect(b, &vaVavode::Click, this, [this, i] { Btn_Prog_Click(i); });
        connect(b, &vaVavode::MouseEnter, this, [this, i] { Btn_Prog_MouseEnter(i); });
        connect(b, &vaVavode::MouseLeave, this, [this, i] { Btn_Prog_MouseLeave(i); });
        Btn_Prog[i] = b;
    }

    // The help box lies over the second column of buttons.
    CadreDroit = new Panneau(SSPanel1, QStringLiteral("CadreDroit"), {200, 360, 2100, 4935});
    CadreDroit->setCaption(QStringLiteral("Fonctions des boutons :"));
    QFont aide = policeVerdana(8.25);
    aide.setItalic(true);
    aide.setUnderline(true);
    CadreDroit->setFont(aide);
    CadreDroit->setTextColour(QColor(40, 40, 40));
    CadreDroit->setFond(QColor(243, 239, 238));
    CadreDroit->setMargin(4);
    CadreDroit_2 = new Panneau(CadreDroit, QStringLiteral("CadreDroit_2"), {0, 400, 2055, 4500});
    QFont texteAide = policeVerdana(8.25);
    texteAide.setItalic(false); // not the title's italic underline
    texteAide.setUnderline(false);
    CadreDroit_2->setFont(texteAide);
    CadreDroit_2->setTextColour(QColor(40, 40, 40));
    CadreDroit_2->setMargin(4);

    CadreBas = new Panneau(SP, QStringLiteral("CadreBas"), {120, 6900, 10500, 650});
    CadreBas->setFond(cadre);
    static const int rondLeft[7] = {300, 750, 1200, 7800, 8250, 8700, 9150};
    for (int i = 0; i < 7; ++i) {
        auto *r = new Panneau(CadreBas, QStringLiteral("Rond"), {rondLeft[i], 165, 300, 300});
        r->setPixmap(QPixmap(QStringLiteral(":/lanceva/rond.png")));
        r->setAlignment(Qt::AlignCenter);
        Rond[i] = r;
    }
    static const TwipsRect commande[2] = {{2520, 120, 1500, 400}, {4250, 120, 2000, 400}};
    for (int i = 0; i < 2; ++i) {
        auto *b = new vaVavode(CadreBas, QStringLiteral("Btn_Commande"));
        placer(b, commande[i]);
        b->setFont(policeVerdana(8.25));
        connect(b, &vaVavode::Click, this, [this, i] { Btn_Commande_Click(i); });
        Btn_Commande[i] = b;
    }
    Btn_Commande[0]->setCaption(kLancer);
    Btn_Commande[1]->setCaption(QStringLiteral("Visiter le site"));

    // The clock sits under the top band, over the right-hand panel, where
    // nothing clips it.
    Temps = new Panneau(SP, QStringLiteral("Temps"), {120 + 8400, 480 + 960, 2175, 210});
    Temps->setFont(policeVerdana(8.25));
    Temps->setTextColour(blanc);
    Temps->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Temps->setWordWrap(false);
    Temps->raise();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
}

bool FrmMain::Form_Load()
{
    // One copy at a time.
    if (platform::AppInstance::PrevInstance()) {
        afficherMessage(nullptr, kLanceva, kMessageDejaLance);
        terminerProgramme(0);
        return false;
    }
    // What a killed launcher left unfinished: nothing else would remove it.
    platform::removeLeftovers();
    setWindowTitle(QStringLiteral("   ") + kLanceva);
    placerAuDepart();
    m_registry = std::make_unique<RegistryRoutines>(kLanceva);
    // Program buttons: empty and disabled until the catalogue fills the rows it has.
    for (int i = 0; i < kProgButtons; ++i) {
        vaVavode *b = Btn_Prog[i];
        const TwipsRect r{i < 13 ? 150 : 250, 480 + 360 * (i < 13 ? i : i - 13), 2000, 300};
        placer(b, r);
        b->setStyle(4);
        b->setUseCustomColors(true);
        b->setBackColor(rgb(243, 239, 238));
        b->setCaption(QString());
        QFont f = policeVerdana(8.25);
        f.setBold(false);
        b->setFont(f);
        b->setFontColor(rgb(66, 144, 255));
        b->setEnabled(false);
        b->setCaptionAlign(1);
    }
    // The title band's window buttons share one look of their own.
    for (vaVavode *b : Btn_Form) {
        b->setHighlightColor(rgb(66, 144, 218));
        b->setBackColor(2);
        b->setFontColor(rgb(255, 255, 255));
        b->setStyle(8);
        b->setUseCustomColors(true);
    }
    Contenu->setBackColour(QColor(188, 184, 183));
    for (vaVavode *b : Btn_Commande)
        b->setStyle(6);
    ChargerCatalogue();
    // Each row of the catalogue takes clicks and says whether its program is installed.
    for (int i = 0; i < kCatalogueRows; ++i) {
        Btn_Prog[i]->setEnabled(true);
        DetecterLogiciel(i);
    }
    // A stored row that is no row of the catalogue gives the first one.
    const double stored = platform::vb::val(platform::Settings::get(kLanceva, QStringLiteral("Logiciel"),
                                                                    QStringLiteral("Sel"), QStringLiteral("0")));
    int row = platform::vb::toInt(stored);
    if (row < 0 || row >= kCatalogueRows) {
        qCWarning(lcLanceva) << "stored row" << row << "is no row of the catalogue; the first one is shown";
        row = 0;
    }
    Btn_Prog_Click(row);
    // Back into the tray when it was left there; without a notification
    // area the window shows, since nothing could bring it back.
    m_pop = new FrmPop(this);
    const QString ico = platform::Settings::get(kLanceva, QStringLiteral("IconTray"), QStringLiteral("Ico"),
                                                QStringLiteral("0"));
    const bool dansLaBarre = platform::vb::val(ico) == 1 && m_pop->tray().available();
    if (dansLaBarre) {
        setVisible(false);
        m_pop->Form_Resize();
    }
    // The tray menu's start-with-the-session entry shows the stored choice.
    m_pop->Demarrer->setChecked(
        platform::Settings::getBool(kLanceva, QStringLiteral("Autorun"), QStringLiteral("Auto"), false));
    // The help box says what the two command buttons under the sheet do.
    const QString crlf = QStringLiteral("\r\n");
    CadreDroit_2->setCaption(
        QStringLiteral("1er bouton : ") + crlf
        + QStringLiteral("- Si le logiciel est présent sur l'ordinateur, il permet de lancer le logiciel. ") + crlf
        + QStringLiteral("- Si le logiciel n'est pas détecté sur l'ordinateur, le bouton permet de rechercher "
                         "l'emplacement du logiciel")
        + crlf + crlf + QStringLiteral("2è bouton :") + crlf
        + QStringLiteral("Permet de consulter la description du logiciel sur le web."));

    Timer1_Timer();
    Timer1->start();
    if (!dansLaBarre)
        show();
    return true;
}

void FrmMain::placerAuDepart()
{
    using platform::twips::fromPixels;
    // A value that is no number, or a place where the header cannot be
    // grabbed on any screen, opens the window centred: a borderless window
    // out of reach could neither be moved nor closed.
    const int basEntete = Entete->mapTo(this, QPoint(0, Entete->height())).y();
    move(placement::positionFenetre(
        platform::Settings::get(kLanceva, QStringLiteral("Parametres"), QStringLiteral("WindowLeft")),
        platform::Settings::get(kLanceva, QStringLiteral("Parametres"), QStringLiteral("WindowTop")),
        QSize(int(fromPixels(width())), int(fromPixels(height()))), int(fromPixels(basEntete))));
}

int FrmMain::leftTwips() const { return int(platform::twips::fromPixels(x())); }
int FrmMain::topTwips() const { return int(platform::twips::fromPixels(y())); }

void FrmMain::ChargerCatalogue()
{
    m_catalogue = catalogueRows();
    creerDossiersImages(m_catalogue, platform::ProgramFolder::path());
}

void FrmMain::DetecterLogiciel(int Index)
{
    if (Index < 0 || Index >= kCatalogueRows)
        return;
    CatalogueRow &row = m_catalogue[Index];
    const auto values = m_registry->EnumRegistryValues(platform::registry::HKEY_LOCAL_MACHINE,
                                                       kAppPaths + row.Executable);
    Btn_Prog[Index]->setCaption(row.DisplayName);
    Btn_Prog[Index]->Refresh();
    m_tags[Index] = kModifier;
    row.Executable.clear();
    if (!values.isEmpty()) {
        const QString path = regValueText(values.at(0).Value).trimmed();
        if (!path.isEmpty()) {
            m_tags[Index] = kLancer;
            row.Executable = path;
        }
    }
    if (row.Executable.isEmpty()) {
        row.Executable = platform::Settings::get(kLanceva, QStringLiteral("PathModifie"), row.DisplayName);
        if (!row.Executable.isEmpty())
            m_tags[Index] = kLancer;
    }
}

QString FrmMain::montrerImage(int row)
{
    const QString path = cheminImage(m_catalogue[row], platform::ProgramFolder::path());
    QPixmap picture;
    if (QFileInfo(path).isFile() && !picture.load(path))
        qCWarning(lcLanceva) << "picture" << path << "cannot be read; the default one is shown";
    const bool own = !picture.isNull();
    if (!own)
        picture = imageParDefaut();
    ImgLog->setPixmap(picture.scaled(ImgLog->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pictureOnShow = own ? path : QString();
    return m_pictureOnShow;
}

void FrmMain::Btn_Prog_Click(int Index)
{
    if (Index < 0 || Index >= kCatalogueRows)
        return;
    const CatalogueRow &row = m_catalogue[Index];
    Btn_Commande[0]->setCaption(m_tags[Index]);
    Titre->setCaption(Btn_Prog[Index]->Caption() + QLatin1Char(' ') + row.VersionLabel);
    Contenu->setTextRTF(row.RtfDescription);
    Commentaire->setCaption(row.ShortDescription);
    m_shownRtf = Contenu->TextRTF();
    m_shownTitle = Titre->Caption();
    m_shownComment = Commentaire->Caption();
    m_shownPicture = montrerImage(Index);
    m_selected = Index;
    platform::Settings::save(kLanceva, QStringLiteral("Logiciel"), QStringLiteral("Sel"), QString::number(Index));
}

void FrmMain::Btn_Prog_MouseEnter(int Index)
{
    if (Index < 0 || Index >= kCatalogueRows)
        return;
    const CatalogueRow &row = m_catalogue[Index];
    Titre->setCaption(Btn_Prog[Index]->Caption() + QLatin1Char(' ') + row.VersionLabel);
    Contenu->setTextRTF(row.RtfDescription);
    Commentaire->setCaption(row.ShortDescription);
    montrerImage(Index);
}

void FrmMain::Btn_Prog_MouseLeave(int)
{
    Contenu->setTextRTF(m_shownRtf);
    Titre->setCaption(m_shownTitle);
    Commentaire->setCaption(m_shownComment);
    montrerImage(m_selected);
}

void FrmMain::Btn_Commande_Click(int Index)
{
    CatalogueRow &row = m_catalogue[m_selected];
    if (Index == 0) {
        if (Btn_Commande[0]->Caption() == kLancer) {
            // The stored path is not checked beforehand: the file may have
            // gone or changed since it was chosen. The user is told why.
            if (!lancerProgramme(row.Executable)) {
                QString raison = raisonPasUnProgramme(row.Executable);
                if (raison.isEmpty())
                    raison = QStringLiteral("le système a refusé de le démarrer");
                afficherMessage(this, kLanceva,
                                QStringLiteral("Le logiciel %1 n'a pas pu être lancé (« %2 ») : %3.")
                                    .arg(row.DisplayName.trimmed(), QDir::toNativeSeparators(row.Executable), raison));
            }
            return;
        }
        const QString chosen = choisirExecutable(this);
        if (chosen.isEmpty())
            return;
        // A file that is no program (a page, a picture, a folder) would only
        // fail at the next click: it is refused now, and what was stored stays.
        if (const QString raison = raisonPasUnProgramme(chosen); !raison.isEmpty()) {
            afficherMessage(this, kLanceva,
                            QStringLiteral("« %1 » ne peut pas lancer le logiciel %2 : %3.\n"
                                           "Choisissez le programme du logiciel lui-même.")
                                .arg(QDir::toNativeSeparators(chosen), row.DisplayName.trimmed(), raison));
            return;
        }
        platform::Settings::save(kLanceva, QStringLiteral("PathModifie"), row.DisplayName, chosen);
        row.Executable = platform::Settings::get(kLanceva, QStringLiteral("PathModifie"), row.DisplayName);
        m_tags[m_selected] = kLancer;
        Btn_Commande[0]->setCaption(m_tags[m_selected]);
    } else if (Index == 1) {
        platform::OuvrirDocument(row.WebAddress);
    }
}

void FrmMain::SiteA_Click()
{
    platform::OuvrirDocument(kSiteBase);
}

void FrmMain::Btn_Form_Click(int Index)
{
    switch (Index) {
    case 0:
        // Checked at each use, so a notification area that came later is used.
        if (m_pop->tray().available()) {
            setVisible(false);
            m_pop->Form_Resize();
        } else {
            m_pop->ouvrirMenuSous(Btn_Form[0]);
        }
        break;
    case 1:
        showMinimized();
        break;
    case 2:
        // Unloads this window, then the tray form, which ends the program.
        if (m_unloading)
            return;
        m_unloading = true;
        Timer1->stop();
        hide();
        if (m_pop) {
            m_pop->Form_Unload();
        } else {
            platform::AppInstance::release();
            terminerProgramme(0);
        }
        break;
    case 3:
        afficherAPropos(this);
        break;
    default:
        break;
    }
}

void FrmMain::afficherAPropos(QWidget *owner)
{
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    FrmAP about(this, owner);
    m_about = &about;
    about.Form_Load();
    about.exec();
}

QString FrmMain::texteHorloge(const QDateTime &when)
{
    // The user's separators (the system's locale, not the program's French
    // one), in the fixed day-month-year, 24-hour order.
    const QLocale locale = QLocale::system();
    QString dateSep = QStringLiteral("/");
    QString timeSep = QStringLiteral(":");
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : dateFormat)
        if (!c.isLetter() && !c.isSpace()) {
            dateSep = c;
            break;
        }
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : timeFormat)
        if (!c.isLetter() && !c.isSpace()) {
            timeSep = c;
            break;
        }
    const QDate d = when.date();
    const QTime t = when.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(d.day()) + dateSep + two(d.month()) + dateSep + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
           + QStringLiteral(" - ") + two(t.hour()) + timeSep + two(t.minute()) + timeSep + two(t.second());
}

void FrmMain::Timer1_Timer()
{
    Temps->setCaption(texteHorloge(QDateTime::currentDateTime()));
}

void FrmMain::Entete_MouseDown(QPointF local)
{
    m_drag = 1;
    m_grabX = local.x() * platform::twips::kPerPixel;
    m_grabY = local.y() * platform::twips::kPerPixel;
}

void FrmMain::Entete_MouseMove(QPointF global)
{
    if (isMaximized() || m_drag != 1)
        return;
    // Logical pixels to twips at a fixed 15; the header's own offset in the
    // window is measured, so the grabbed point stays under the pointer.
    const QPoint offset = Entete->mapTo(this, QPoint(0, 0));
    const double top = global.y() * platform::twips::kPerPixel - m_grabY - offset.y() * platform::twips::kPerPixel;
    const double left = global.x() * platform::twips::kPerPixel - m_grabX - offset.x() * platform::twips::kPerPixel;
    move(platform::twips::toPixelsRounded(left), platform::twips::toPixelsRounded(top));
}

void FrmMain::Entete_MouseUp()
{
    m_drag = 0;
    platform::Settings::save(kLanceva, QStringLiteral("Parametres"), QStringLiteral("WindowLeft"),
                             QString::number(leftTwips()));
    platform::Settings::save(kLanceva, QStringLiteral("Parametres"), QStringLiteral("WindowTop"),
                             QString::number(topTwips()));
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as the quit button, so no copy
    // stays running without a window.
    if (!m_unloading) {
        event->ignore();
        Btn_Form_Click(2);
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace lanceva
