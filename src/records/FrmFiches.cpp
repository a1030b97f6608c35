/*
 * Lists the album record files of the program's movies folder and lets the user open one or delete
 * one. Charger and AfficherModal keep a single window in g_liste. Form_Load sets the captions and
 * tooltips, restores the position and fills the list through ListerFichesAudio. A selection
 * enables the delete button. OK or a double click hands the name without its extension to
 * OuvrirFiche, stores it under "Fiche" and refreshes the photos on every page. Every close goes
 * through Fermer, and each handler first checks enFermeture, so a click during the fade does
 * nothing.
 */
#include "FrmFiches.h"

#include "OuvrirFiche.h"

#include "editors/JacketPage.h"
#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Pictures.h"
#include "core/Shell.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"

#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"
#include "widgets/Polices.h"

#include <QCloseEvent>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include <algorithm>

using platform::TwipsRect;

namespace {

// The window loaded now, handed to chargerUnique and afficherUnique. The destructor and
// dechargement clear it only while it still points at that window, so instance() gives nullptr
// once the window is unloaded.
FrmFiches *g_liste = nullptr;

const QString kSectionFiches = QStringLiteral("Fiches");
// Compared with exact case both when listing and in NomDeFiche, so "x.AUDIO" is neither listed nor
// stripped.
const QString kExtension = QStringLiteral(".audio");
// Relative to the program folder; every path is built with ProgramFolder::filePath.
const QString kDossierFiches = QStringLiteral("movies");

// Fixed geometry, twips (left, top, width, height).
constexpr TwipsRect kTitreFiches{15, 15, 5370, 405};
constexpr TwipsRect kMonLogoFiches{60, 30, 490, 360};
constexpr TwipsRect kPicCloseFiches{5020, 30, 300, 300};
constexpr TwipsRect kTitrePhotoFiches{120, 480, 5100, 300};
constexpr TwipsRect kLstfichiers{120, 840, 5100, 3345};
// Fifteen twips tall, so the separator is one pixel high at 15 twips per pixel.
constexpr TwipsRect kLigne{60, 4380, 5280, 15};
constexpr TwipsRect kCmdDelete{120, 4620, 2850, 495};
constexpr TwipsRect kOK{3225, 4620, 1995, 495};

QFont verdanaFiches(int pixelSize, bool bold = false)
{
    return policeVerdanaPixels(pixelSize, bold);
}

// Removes a record file. Answers true when the file is gone afterwards;
// `dejaAbsent` tells that it was gone before.
bool supprimerFichierFiche(const QString &entree, bool *dejaAbsent, QString *raison)
{
    *dejaAbsent = false;
    // An entry that ProgramFolder does not accept as a plain file name is refused before any path
    // is built from it.
    if (!platform::ProgramFolder::isPlainFileName(entree)) {
        *raison = QStringLiteral("nom de fichier invalide");
        return false;
    }
    const QString chemin = platform::ProgramFolder::filePath(kDossierFiches + QLatin1Char('/') + entree);
    const QFileInfo info(chemin);
    // QFileInfo::exists follows links, so a link whose target is gone reads as absent. The
    // isSymLink test keeps such a link as something to remove rather than reporting it as already
    // gone.
    if (!info.exists() && !info.isSymLink()) {
        *dejaAbsent = true;
        return true;
    }
    // A folder that took the record's name is never removed from here.
    if (info.isDir() && !info.isSymLink()) {
        *raison = QStringLiteral("%1 est un dossier").arg(QDir::toNativeSeparators(chemin));
        return false;
    }
    QFile fichier(chemin);
    if (fichier.remove())
        return true;
    *raison = fichier.errorString().isEmpty() ? QStringLiteral("erreur de suppression") : fichier.errorString();
    return false;
}

} // namespace

// ---- The entries ---------------------------------------------------------------------

QStringList ListerFichesAudio(const QString &dossier)
{
    QStringList entrees;
    const QDir dir(dossier);
    if (!dir.exists())
        return entrees;
    // Regular files only: a folder named "x.audio" is no record. The case of
    // the extension is exact, as the record writer writes it.
    const QFileInfoList fichiers = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &f : fichiers)
        if (f.isFile() && f.fileName().endsWith(kExtension, Qt::CaseSensitive))
            entrees << f.fileName();
    // A folder listing has no order of its own here: by name, case aside,
    // and the same names in a fixed order.
    std::sort(entrees.begin(), entrees.end(), [](const QString &a, const QString &b) {
        // Names equal apart from case are ordered by the plain case-sensitive compare, so the
        // order never depends on the listing. For example, "ABC.audio" and "abc.audio" tie here,
        // and "ABC.audio" comes first because capitals have lower code points.
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return entrees;
}

QString NomDeFiche(const QString &entree)
{
    // Only one trailing ".audio" is cut: "a.audio.audio" gives "a.audio". An entry without it
    // comes back unchanged.
    return entree.endsWith(kExtension) ? entree.left(entree.size() - kExtension.size()) : entree;
}

// ---- Creation ----------------------------------------------------------------------

FrmFiches *FrmFiches::instance() { return g_liste; }

FrmFiches *FrmFiches::Charger() { return chargerUnique(g_liste); }

void FrmFiches::AfficherModal() { afficherUnique(g_liste); }

FrmFiches::FrmFiches()
    : DialogChrome({.nom = QStringLiteral("FrmFiches"),
                    .taille = QSize(kLargeur, kHauteur),
                    .titre = kTitreFiches,
                    .logo = kMonLogoFiches,
                    .fermer = kPicCloseFiches,
                    .auPremierPlan = true})
{
    // Dark palette; the highlight has the same green as the list's selected rows in its style
    // sheet.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(43, 43, 48));
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    pal.setColor(QPalette::Base, QColor(30, 30, 34));
    pal.setColor(QPalette::Text, QColor(236, 236, 236));
    pal.setColor(QPalette::Highlight, QColor(70, 130, 74));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    creerControles();
}

// The check keeps a window that is being destroyed from clearing the registry after a newer list
// has taken its place.
FrmFiches::~FrmFiches()
{
    if (g_liste == this)
        g_liste = nullptr;
}

void FrmFiches::creerControles()
{
    TitrePhoto = new QFrame(this);
    TitrePhoto->setObjectName(QStringLiteral("TitrePhoto"));
    placer(TitrePhoto, kTitrePhotoFiches);
    TitrePhoto->setStyleSheet(QStringLiteral(
        "QFrame#TitrePhoto { border: none; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a4a52, stop:1 #2b2b30); }"));
    TitrePhotoCaption = new QLabel(TitrePhoto);
    TitrePhotoCaption->setObjectName(QStringLiteral("TitrePhotoCaption"));
    // The caption is inset 8 pixels from the left of the title strip and stays 4 pixels short of
    // its right edge.
    TitrePhotoCaption->setGeometry(8, 0, TitrePhoto->width() - 12, TitrePhoto->height());
    TitrePhotoCaption->setFont(verdanaFiches(11, true));
    TitrePhotoCaption->setStyleSheet(QStringLiteral("color: #e0e0e0; background: transparent;"));

    Lstfichiers = new QListWidget(this);
    Lstfichiers->setObjectName(QStringLiteral("Lstfichiers"));
    placer(Lstfichiers, kLstfichiers);
    Lstfichiers->setFont(verdanaFiches(11));
    Lstfichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Lstfichiers->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Lstfichiers->setStyleSheet(QStringLiteral(
        "QListWidget#Lstfichiers { background: #1e1e22; color: #ececec; border: 1px solid #55555c;"
        " outline: none; padding: 2px; }"
        "QListWidget#Lstfichiers::item { padding: 2px 4px; border: none; }"
        "QListWidget#Lstfichiers::item:hover { background: #2e2e34; }"
        "QListWidget#Lstfichiers::item:selected { background: #46824a; color: #ffffff; border: none; }"
        "QScrollBar:vertical { background: #2b2b30; width: 12px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #6a6a72; min-height: 24px; border-radius: 4px; margin: 2px; }"
        "QScrollBar::handle:vertical:hover { background: #8a8a92; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // This signal also fires when code clears the selection (retirerEntree). The handler only ever
    // enables the button, so that run changes nothing.
    connect(Lstfichiers, &QListWidget::itemSelectionChanged, this, &FrmFiches::Lstfichiers_Click);
    connect(Lstfichiers, &QListWidget::itemDoubleClicked, this, &FrmFiches::Lstfichiers_DblClick);

    auto *ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Line1"));
    placer(ligne, kLigne);
    ligne->setStyleSheet(QStringLiteral("background: #5a5a62;"));

    // Builds the two bottom buttons with the same font, style, icon size and icon alignment.
    const auto bouton = [this](const QString &name, const TwipsRect &rect, const QPixmap &icon) {
        auto *b = new vaVavode(this, name);
        b->setObjectName(name);
        placer(b, rect);
        b->setFont(verdanaFiches(11, true));
        StylerBouton(b);
        b->setIcon(icon);
        b->setIconSize(16);
        b->setIconAlign(1);
        return b;
    };
    CmdDelete = bouton(QStringLiteral("CmdDelete"), kCmdDelete, PixmapRessource(QStringLiteral("corbeille")));
    connect(CmdDelete, &vaVavode::Click, this, &FrmFiches::CmdDelete_Click);
    OK = bouton(QStringLiteral("OK"), kOK, PixmapRessource(QStringLiteral("ouvrirFiche")));
    OK->setCaption(QStringLiteral("OK"));
    connect(OK, &vaVavode::Click, this, &FrmFiches::OK_Click);

    encadrer();
}

// ---- Loading and unloading ------------------------------------------------------------

void FrmFiches::Form_Load()
{
    chargerBandeau(QStringLiteral("         Ambrelo"));
    TitrePhotoCaption->setText(Texte(24));

    CmdDelete->setToolTipType(1);
    CmdDelete->setToolTipText(Texte(50));
    CmdDelete->setCaption(QStringLiteral("     ") + Texte(50));
    OK->setToolTipType(1);
    OK->setToolTipText(Texte(51));
    // Nothing is chosen yet.
    CmdDelete->setEnabled(false);

    // Restores the window position stored in the section "Fiches".
    placerFenetre(kSectionFiches);

    // Filled last, after the delete button is disabled, so the button starts off even when entries
    // exist.
    RemplirListeFiches();
}

void FrmFiches::RemplirListeFiches()
{
    // Clearing drops any selection but leaves the delete button as it was.
    Lstfichiers->clear();
    Lstfichiers->addItems(ListerFichesAudio(platform::ProgramFolder::filePath(kDossierFiches)));
}

// ---- Handlers ---------------------------------------------------------------------------

QString FrmFiches::entreeChoisie() const
{
    // The list allows a single selection, so the first selected item is the only one.
    const QList<QListWidgetItem *> choix = Lstfichiers->selectedItems();
    return choix.isEmpty() ? QString() : choix.first()->text();
}

void FrmFiches::Lstfichiers_Click()
{
    // Once enabled, the delete button stays so while the list is open.
    if (Lstfichiers->count() > 0 && !CmdDelete->Enabled())
        CmdDelete->setEnabled(true);
}

void FrmFiches::Lstfichiers_DblClick() { OK_Click(); }

void FrmFiches::retirerEntree(const QString &entree)
{
    // Exact, case-sensitive match, so removing "a.audio" leaves "A.audio" in place. Folder names
    // are unique, so one item normally matches.
    const QList<QListWidgetItem *> items = Lstfichiers->findItems(entree, Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (QListWidgetItem *item : items)
        delete Lstfichiers->takeItem(Lstfichiers->row(item));
    // No neighbour is chosen in its place: the next delete needs a choice.
    Lstfichiers->clearSelection();
    // Clears the current row too, so no row stays marked as current after the removal.
    Lstfichiers->setCurrentRow(-1);
}

void FrmFiches::CmdDelete_Click()
{
    // Ignored during the fade-out and while the button is still disabled.
    if (enFermeture() || !CmdDelete->Enabled())
        return;
    // With nothing chosen there is nothing to delete (an empty name would
    // name the folder movies itself).
    const QString entree = entreeChoisie();
    if (entree.isEmpty())
        return;
    const QString nom = NomDeFiche(entree);
    // The question runs its own window, and this list may be unloaded while it is open. The
    // guarded pointer tells whether this window still exists afterwards.
    QPointer<FrmFiches> self(this);
    const bool oui = PoserQuestion(Texte(130) + QStringLiteral(" '") + nom + QStringLiteral("' ?"));
    if (!self || !oui)
        return;
    bool dejaAbsent = false;
    QString raison;
    // A failure keeps the entry and shows why. Success covers both a file removed now and one that
    // was already gone, and either way the entry leaves the list.
    if (!supprimerFichierFiche(entree, &dejaAbsent, &raison)) {
        Informer(QStringLiteral("La fiche '%1' n'a pas pu être supprimée :\n\n%2").arg(nom, raison));
        return;
    }
    if (self)
        retirerEntree(entree);
}

void FrmFiches::OK_Click()
{
    if (enFermeture())
        return;
    const QString entree = entreeChoisie();
    // With nothing chosen nothing is opened; the list still closes.
    if (entree.isEmpty()) {
        Fermer();
        return;
    }
    const QString nom = NomDeFiche(entree);
    // OuvrirFiche gets the record name without ".audio".
    if (!OuvrirFiche(nom)) {
        const QString chemin = platform::ProgramFolder::filePath(kDossierFiches + QLatin1Char('/') + entree);
        const QFileInfo info(chemin);
        // Same test as in supprimerFichierFiche: a dangling link counts as still there, so it
        // stays listed and can be deleted.
        const bool parti = !info.exists() && !info.isSymLink();
        const QString raison = parti ? QStringLiteral("le fichier %1 n'existe plus")
                                     : QStringLiteral("le fichier %1 ne peut pas être lu");
        QPointer<FrmFiches> self(this);
        Informer(QStringLiteral("La fiche '%1' n'a pas pu être ouverte :\n\n%2")
                     .arg(nom, raison.arg(QDir::toNativeSeparators(chemin))));
        // A file that is gone leaves the list; one that is still there stays,
        // so that it can be deleted.
        if (self && parti)
            retirerEntree(entree);
        return;
    }
    // Stored only after a successful open, as the record opened last.
    platform::SaveSetting(kSectionFiches, QStringLiteral("Fiche"), nom);
    // The pages have just loaded the record's own photos.
    JacketPage::PhotosAJourPartout();
    Fermer();
}

void FrmFiches::picClose_Click()
{
    if (enFermeture())
        return;
    Fermer();
}

// The one closing path for OK, the close button and an empty OK.
void FrmFiches::Fermer() { fermer(5); }

// Unloading clears the registry, so Charger and instance() no longer see this window.
void FrmFiches::dechargement()
{
    if (g_liste == this)
        g_liste = nullptr;
}
