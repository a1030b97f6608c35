#pragma once
// FrmMain: the launcher's window. A borderless window that lists the twelve
// programs of the catalogue on a column of buttons, shows the selected one
// (name and version, short description, picture, rich-text description),
// starts it or lets the user locate its executable, opens its web page, and
// has four window buttons of its own (to the tray, minimise, quit, about).
// It is moved by dragging its header.
//
// Start-up (Form_Load) finds which programs are installed: the App Paths key
// of the registry stand-in, else a path the user chose earlier
// ("PathModifie"), then restores the last selection. Settings live under the
// application name "Lanceva".
//
// A located file that the system cannot start (a page, a picture, a folder, a
// file nobody may run) is refused with the reason, and what was stored stays;
// a start that fails says so, with the reason where one can be seen.
//
// Positions are in twips, 15 to a logical pixel whatever the screen's scale,
// so the header drag and the stored position agree on every screen.

#include "Catalogue.h"
#include "RegistryRoutines.h"

#include <QDateTime>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QTimer;
class vaVavode;

namespace lanceva {

class FrmAP;
class FrmPop;
class Panneau;
class RichTextBox;

// The application name of the launcher's settings and its title.
inline const QString kLanceva = QStringLiteral("Lanceva");

class FrmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kProgButtons = 24;
    static constexpr int kWidthTwips = 10740;
    static constexpr int kHeightTwips = 7710;

    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // Runs the start-up. A second copy shows its message and ends the
    // program (code 0); the answer is then false and nothing else ran.
    bool Form_Load();

    // 0 to the tray, 1 minimise, 2 quit, 3 about; any other value does nothing.
    void Btn_Form_Click(int Index);

    // Handlers, public so the tray form and tests can reach them.
    void Btn_Prog_Click(int Index);
    void Btn_Prog_MouseEnter(int Index);
    void Btn_Prog_MouseLeave(int Index);
    void Btn_Commande_Click(int Index);
    void SiteA_Click();
    void Timer1_Timer();

    // Shows the about window, modal to owner (none from the tray); while it
    // is open, it is raised instead of opening a second one.
    void afficherAPropos(QWidget *owner);

    // "dd/mm/yyyy - hh:mm:ss" with the user's date and time separators.
    static QString texteHorloge(const QDateTime &when);

    // --- Controls ---------------------------------------------------------
    QLabel *SP = nullptr; // background picture
    Panneau *Entete = nullptr;
    std::array<vaVavode *, 4> Btn_Form{};
    Panneau *CadreHaut = nullptr;
    QLabel *Image1 = nullptr;
    Panneau *LL = nullptr;
    Panneau *SiteA = nullptr;
    Panneau *Temps = nullptr;
    QTimer *Timer1 = nullptr;
    Panneau *CadreGauche = nullptr;
    std::array<vaVavode *, kProgButtons> Btn_Prog{};
    Panneau *CadreMilieu = nullptr;
    Panneau *SSPanel2 = nullptr;
    Panneau *Titre = nullptr;
    Panneau *Commentaire = nullptr;
    QLabel *ImgLog = nullptr;
    Panneau *L = nullptr;
    RichTextBox *Contenu = nullptr;
    Panneau *SSPanel1 = nullptr;
    Panneau *CadreDroit = nullptr;
    Panneau *CadreDroit_2 = nullptr;
    Panneau *CadreBas = nullptr;
    std::array<vaVavode *, 2> Btn_Commande{};
    std::array<Panneau *, 7> Rond{};

    // --- State, for the tray form, the about window and tests ---------------
    // The tray form, loaded by the start-up.
    FrmPop *trayForm() const { return m_pop; }
    int selectedRow() const { return m_selected; }
    QString Tag(int index) const { return index >= 0 && index < kProgButtons ? m_tags[index] : QString(); }
    const Catalogue &catalogue() const { return m_catalogue; }
    QString shownPicturePath() const { return m_shownPicture; }
    // Key of the picture ImgLog shows: a file path, or "" for the default picture.
    QString picturePathShown() const { return m_pictureOnShow; }
    int dragFlag() const { return m_drag; }
    // Position and size in twips.
    int leftTwips() const;
    int topTwips() const;

    // The default picture of a program without one.
    static QPixmap imageParDefaut();
    // The window icon (also the tray icon).
    static QIcon iconeFenetre();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void creerControles();
    void ChargerCatalogue();
    void DetecterLogiciel(int Index);
    // Shows row's picture when it can be read, else the default; answers
    // the path shown ("" for the default).
    QString montrerImage(int row);
    void Entete_MouseDown(QPointF local);
    void Entete_MouseMove(QPointF global);
    void Entete_MouseUp();
    void placerAuDepart();

    std::unique_ptr<RegistryRoutines> m_registry;
    FrmPop *m_pop = nullptr;
    QPointer<FrmAP> m_about;
    Catalogue m_catalogue;
    std::array<QString, kProgButtons> m_tags;
    int m_selected = 0;
    QString m_shownRtf, m_shownTitle, m_shownComment, m_shownPicture;
    QString m_pictureOnShow;
    int m_drag = 0;
    double m_grabX = 0, m_grabY = 0; // twips
    bool m_unloading = false;
};

} // namespace lanceva
