#pragma once
// The album data dialog: the texts of the current album (title, year, total
// duration, genre) and its track rows (number, title, duration), the source
// and the drive of the disc analysis, OK (writes the album record file and
// shows it on every page) and the close button (discards the edits).
//
// The box pages open it modally on a click on a text cell or a spine band
// (installAlbumDialog). One dialog exists at a time: each showing loads a
// fresh one (Form_Load), which unloads when it closes; instance() finds it,
// so that the disc analysis can fill its track rows and its label Contenu.
// Positions and sizes are twips (15 per pixel).

#include "core/DialogChrome.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class XP_ProgressBar;
class vaVavode;

namespace discinfo {
class bsDrive;
class uFREEDB;
}

// A text box placed in twips.
class ChampTexte : public QLineEdit {
    Q_OBJECT
public:
    explicit ChampTexte(QWidget *parent = nullptr);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);
    void setBounds(const platform::TwipsRect &bounds);

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

class frmModif : public DialogChrome {
    Q_OBJECT
public:
    // Client area of the dialog.
    static constexpr int kLargeur = 7380;
    static constexpr int kHauteur = 8895;
    // Track rows: row 0's boxes (left, width), the row height, the gap
    // between rows and the margin under the last row of the scroll area.
    static constexpr int kGaucheNumero = 0, kLargeurNumero = 735;
    static constexpr int kGauchePiste = 840, kLargeurPiste = 5055;
    static constexpr int kGaucheDuree = 6000, kLargeurDuree = 735;
    static constexpr int kHauteurLigne = 285;
    static constexpr int kEcartLignes = 20;
    static constexpr int kMargeDefilement = 100;

    // The dialog loaded now, or nullptr.
    static frmModif *instance();
    // Creates and loads a fresh dialog (a dialog still loaded is unloaded
    // first, without saving anything). It is not shown.
    static frmModif *Charger();
    // Loads the dialog, shows it modally and returns once it has unloaded.
    static void AfficherModal();

    // The analyse step of the disc and track information: given the dialog,
    // the drive ("D:") and the kind ("Audio" or "Mp3"), it fills the track
    // rows (AjouterLigne, DefinirHauteurDefilement), Contenu and BP. Until
    // one is installed the analyse button stays disabled.
    using AnalyseSource = std::function<void(frmModif &dialog, const QString &drive, const QString &kind)>;
    static void setAnalyseSource(AnalyseSource source);

    // ---- Handlers ----------------------------------------------------------
    // The source of the analysis: 0 audio disc, 1 MP3 files (any other index
    // is taken as 0). Value is not used.
    void Options_Click(int Index, int Value = 0);
    void cmdAnalyse_Click();
    void cmdOK_Click();
    void picClose_Click() override;

    // ---- Track rows --------------------------------------------------------
    int nombreLignes() const { return int(Piste.size()); }
    // Creates the next row under the last one, with row 0's look, visible;
    // answers its index.
    int AjouterLigne();
    // Empties row 0, removes every other row and sets the scroll height to
    // row 0's bottom plus the margin (the start of an analysis).
    void ViderPistes();
    // Height of the scrollable area of Info2, twips.
    int HauteurDefilement() const { return m_hauteurDefilement; }
    void DefinirHauteurDefilement(int twips);
    // The index of the chosen source (0 or 1).
    int sourceChoisie() const;
    // The drive chosen in Lecteur without its parentheses ("D:"), or empty.
    QString lecteurChoisi() const;

    // ---- Controls ----------------------------------------------------------
    ChampTexte *TitreAlbum = nullptr;
    QFrame *Info1 = nullptr;
    std::array<QLabel *, 14> Lib{};      // 11 genre, 12 year, 13 duration
    std::array<QFrame *, 4> Shape{};     // 1 to 3
    std::array<ChampTexte *, 3> Infor1{}; // year, total duration, genre
    QScrollArea *Info2 = nullptr;
    QVector<ChampTexte *> NumPiste;
    QVector<ChampTexte *> Piste;
    QVector<ChampTexte *> DureePiste;
    QFrame *TitrePhoto = nullptr;
    std::array<QRadioButton *, 2> Options{};
    std::array<QCheckBox *, 2> Opt{};    // only element 1 exists
    QPushButton *freedb = nullptr;
    vaVavode *cmdOK = nullptr;
    vaVavode *cmdAnalyse = nullptr;
    std::array<QLabel *, 2> LLecteur{};  // only element 1 exists
    QComboBox *Lecteur = nullptr;
    XP_ProgressBar *BP = nullptr;
    QLabel *Contenu = nullptr;
    // The CDDB client and the drive information of the analysis (no face).
    discinfo::uFREEDB *uFREEDB1 = nullptr;
    std::unique_ptr<discinfo::bsDrive> bsDrive1;
    // What Contenu shows once an analysis is over (a failed lookup, no
    // disc); the analysis sets it, empty when all went well.
    QString EtatAnalyse;

protected:
    void dechargement() override;

private:
    friend class DialogChrome; // chargerUnique makes and loads the one window
    frmModif();
    ~frmModif() override;
    void creerControles();
    void Form_Load();
    void DisposerPistesModif(int lastIndex, const QStringList &titleList, const QStringList &durationList);
    void SauverOptionsModif(int Index);
    void ListerLecteurs();
    // Writes the record file from the dialog and shows it on every page;
    // true once the file was written.
    bool EnregistrerAlbum();
    // Fades out, keeps the position when asked, shows the main window and
    // unloads.
    void Fermer(bool sauverPosition);
    void appliquerDefilement();

    QWidget *m_lignes = nullptr; // the scrolled contents of Info2
    int m_hauteurDefilement = 0;
};

// Makes the box pages' text cells and spine bands open the dialog
// (JacketPage::setAlbumDialog). Called once when the main window loads.
void installAlbumDialog();
