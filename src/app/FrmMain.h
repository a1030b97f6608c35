#pragma once
// The main window: a borderless window with its own title band (icon, name,
// minimise and close buttons, dragged by the band), the navigation column
// PanelGauche on the left with the animated logo at its foot, the page area
// to its right (five jacket editor pages above the function bar Bas, six tool
// pages reaching down to the bottom strip), and the bottom strip MenuBas with
// the progress bar BP.
//
// It is created, loaded and given its texts the first time the program asks
// for it; loading ends this copy of the program at once
// when another copy already runs. A request to close it always turns into the
// quit question; only "Oui" ends the program (FrmQuestion). At the end of the
// desktop session it saves its state and ends without asking.

#include "platform/CommonDialog.h"

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QTimer;
class TitleBand;
class vaVavode;
class XP_ProgressBar;
class JacketPage;
class MainShell;
namespace widgets {
class XPexplorerbar;
}
namespace platform {
class WorkQueue;
}

class FrmMain : public QWidget {
    Q_OBJECT
public:
    // The one main window, loaded and given its texts on first use.
    static FrmMain &instance();
    // True once the window exists (without loading it).
    static bool exists();
    // Tests: destroys the window, so that the next instance() loads a new one
    // (a restart of the program).
    static void destroyInstance();

    // Applies the interface texts: function-bar captions, window caption,
    // navigation rebuilt.
    void Traduction();

    // Keeps the window's state and place for the next start ("Screen" and
    // "Windows" sections): the quit sequence calls it before the end.
    void EnregistrerPosition();

    // ---- Navigation -----------------------------------------------------------

    // An entry chosen (by a click or by the load steps): shows its page,
    // remembers the choice, keeps the jacket kind and the function bar.
    void PanelGauche_SubItemClick(int group, int item);

    // The pages of the main window.
    enum Page : int {
        PageJaqDvd,
        PageJaqCD,
        PageJaqSlim,
        PageEtiquette,
        PageLivret,
        PagePlugins,
        PageScanner,
        PageImpression,
        PageOptions,
        PageAide,
        PageTraductors,
        NombrePages
    };
    // The page, made at the first ask: a page is made when it is first shown
    // (or asked for); only the first page shown is made at start. Made, it is
    // placed and hidden; the navigation shows it.
    QWidget *page(Page which) const;
    // The page an entry shows; nullptr for the web-page entry and for a
    // group and entry that do not exist.
    static int pageDeLEntree(int group, int item); // a Page, or -1
    // The page shown now, or -1 when none is.
    int pageVisible() const;
    // Replaces a page by a filled one (the window takes it over, places it
    // and shows or hides it as the navigation wants).
    void remplacerPage(Page which, QWidget *newPage);

    // The caption of a navigation entry from the text table; empty for an
    // entry that does not exist.
    static QString texteDeLEntree(int group, int item);
    // Shows the page of that object name as its navigation entry would; a
    // name that is no page does nothing.
    void afficherPageNommee(const QString &name);

    // Address of the maker's web page (setting "Liens" / "SiteAuteur").
    static QString adresseSiteAuteur();

    // ---- Function bar ---------------------------------------------------------

    static constexpr int kNombreFonctions = 7;
    // Availability of a function-bar button (element 0 to 6).
    void ActiverFonction(int element, bool enabled);
    bool fonctionActive(int element) const;
    // What a click on an available button does (the windows behind the
    // buttons install it). A disabled button does nothing.
    void setActionFonction(int element, std::function<void()> action);
    void Fonctions_Click(int element);

    // ---- Title band and logo -----------------------------------------------------

    void picMinimize_Click();
    void picClose_Click();
    void Timer1_Timer();
    int ImageLogo = 0;
    int ImageLogo2 = 0;

    // ---- Controls -------------------------------------------------------------

    TitleBand *Titre = nullptr;
    QLabel *MonLogo = nullptr;
    vaVavode *picMinimize = nullptr;
    vaVavode *picClose = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *PicPlus = nullptr;
    widgets::XPexplorerbar *PanelGauche = nullptr;
    QFrame *CadreLogo = nullptr;
    QLabel *Logo = nullptr;
    QLabel *Logo2 = nullptr;
    QTimer *Timer1 = nullptr;
    QFrame *Bas = nullptr;
    std::array<vaVavode *, kNombreFonctions> Fonctions{};
    QFrame *MenuBas = nullptr;
    QWidget *CadreBP = nullptr;
    XP_ProgressBar *BP = nullptr;
    QLabel *PhotoTemp = nullptr;
    QLabel *PhotoTemp_Bis = nullptr;
    // The common dialog of the function bar's jacket files.
    platform::CommonDialog Cdlg;
    // The rectangle drawn over the whole window.
    QWidget *CadreFenetre = nullptr;

    // The pages, by name.
    QWidget *Uc_JaqDvd() const { return page(PageJaqDvd); }
    QWidget *Uc_JaqCD() const { return page(PageJaqCD); }
    QWidget *Uc_JaqSlim() const { return page(PageJaqSlim); }
    QWidget *Uc_Etiquette() const { return page(PageEtiquette); }
    QWidget *Uc_Livret() const { return page(PageLivret); }
    QWidget *Uc_Plugins() const { return page(PagePlugins); }
    QWidget *Uc_Scanner() const { return page(PageScanner); }
    QWidget *Uc_Impression() const { return page(PageImpression); }
    QWidget *Uc_Options() const { return page(PageOptions); }
    QWidget *Uc_Aide() const { return page(PageAide); }
    QWidget *Uc_Traductors() const { return page(PageTraductors); }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FrmMain();
    ~FrmMain() override;
    void creerControles();
    // What the function bar's buttons do.
    void installerFonctions();
    void Form_Load();
    // What the start leaves until its window is first on screen (the
    // leftovers of a killed copy), run once: after the first paint, or
    // kDelaiTachesApresAffichageMs after the load for a window not painted.
    void TachesApresAffichage();
    static constexpr int kDelaiTachesApresAffichageMs = 2000;
    bool m_tachesApresAffichageFaites = false;
    bool m_surfacePreparee = false;
    // The thread that draws the buttons' faces and the navigation pane's
    // picture while the window gets ready to show (setVisible): one thread,
    // so that the fonts loaded for the first picture serve the next.
    std::unique_ptr<platform::WorkQueue> m_drawingQueue;
    void PositionnerControles();
    void poserBandeau();
    // Places a page where its kind lies (a jacket page above the function
    // bar, a tool page down to the bottom strip), shown or not.
    void PlacerPage(Page which, QWidget *page);
    void Form_Resize();
    void ConstruireMenu();
    void AfficherPage(int group, int item);
    void PanelGauche_Collapsed(int group);
    void PanelGauche_Expanded(int group);
    // Buttons 1 (layout) and 6 (paper) follow the jacket kind.
    void SuivreJaquette();
    // The end of the desktop session: state saved, scratch files deleted, end.
    void FinDeSession();

    QWidget *creerPage(Page which);
    void cacherPages();
    // The pages made so far (null: not yet made).
    mutable std::array<QWidget *, NombrePages> m_pages{};
    bool m_questionOuverte = false;
    std::array<std::function<void()>, kNombreFonctions> m_actions{};
    MainShell *m_shell = nullptr;
};

// The start procedure: creates Langues, prepares the language, then loads the
// main window with its texts and shows it without waiting.
void Main();

// The end of the program, once its event loop has returned (or as a second
// copy ends at its start): every thread the program started is waited for,
// before the application object and the static objects go, and the
// single-copy locks are given back.
void endProgram();
