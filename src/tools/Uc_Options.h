#pragma once
// The preferences page "Préférences": a title band, three tabs chosen with the
// buttons of the bottom band, and no OK or Cancel: every control writes its
// setting the moment it changes.
//
//  - tab 0, text styles: the four jacket text styles (Lib, Titre, Infos,
//    Pistes), one at a time, shown on a sample and kept in section "Color"
//    (face, bold, italic, colour, size index; read through
//    model/StylesTexte.h);
//  - tab 1, background: a texture picture of the program folder's "textures"
//    or a plain colour ("Options" / "Texture": "0" texture, "1" the colour;
//    "Textures" / "Texture" the picture's path; "Color" / "FColor"), read
//    through LireFond (model/LayoutSettings.h) as the jackets read it;
//  - tab 2, miscellaneous options: keep on top ("Settings" / "Premier", the
//    main window gains or loses its topmost place at once), start at login
//    ("Demar", the per-user autostart entry), start minimised ("Mini") and
//    print the frames ("Cadre"), the photo on the spine ("Options" /
//    "PhotoTranche"), the proxy credentials ("Proxy" / "Util" and "Key"; the
//    password lives in the desktop's secret store, never in the settings;
//    each key is stored at once, and when the store keeps it for this run
//    only the user is told once the password is typed, as the box loses the
//    focus, never in the middle of typing),
//    the printer, the interface language and the way into the language-file
//    editor.
//
// The page relies on a control's handler running when the program changes the
// control's value (only a real change counts): the option buttons and check
// boxes are wired through their ValueChanged signal, the font list through its
// current-row change. Restoring a setting into a control at creation therefore
// performs that control's action. The texture list is the exception: selecting
// its item from code runs nothing, and ChargerTextures runs LTextures_Click
// itself, in texture mode only, so that a tab switch never leaves colour mode.
//
// A texture file that is missing or no picture shows as the plain colour on
// the sample and an empty preview; the page is created all the same.

#include "core/FontSets.h"
#include "core/ToolPage.h"

#include <QPixmap>
#include <QVector>

#include <array>

class LabelControl;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class SSCheck;
class SSFrame;
class SSOption;
class vaVavode;

class Uc_Options : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Options(QWidget *parent = nullptr);
    // At start, without the page, what its creation did for the rest of the
    // program: the shipped textures copied into "textures" the first time,
    // the jackets' texture chosen (the stored one, else the first of the
    // folder), a proxy password an older version kept in the clear moved
    // into the keyring, a kept "keep on top" and "start at login" applied.
    static void AppliquerAuDemarrage();
    ~Uc_Options() override;

    // ---- Public members
    // Fills the texture list from the folder "textures" (files ending .bmp,
    // .gif, .jpg, .jpeg in any case; no subfolders; sorted by name), selects
    // the stored texture (or the first) and, in texture mode, takes it.
    void ChargerTextures();
    // Fills the font list with the desktop's font families, each once under
    // its own name.
    void ChargerPolices();
    // Applies the interface texts, then places the title icons.
    void Traduction() override;
    // At each show by the program: the password box filled once, the texts,
    // the sample's background and the printer's name.
    void UserControl_Show() override;

    // ---- Handlers
    void Fonctions_Click(int Index);
    void Opti_Click(int Index);
    void LTextures_Click();
    void ChercherCouleur_Click();
    void SiteWeb_Click();
    void Timer1_Timer();
    void ChoixCouleur_Click(int Index);
    void ListePolice_Click();
    void ChoixTaille_Click(int Index);
    void Gras_Click();
    void Italic_Click();
    void Couleur_Click();
    void Options_Click(int Index);
    void PhotoTranche_Click();
    void Proxy_Click();
    void Username_Change();
    void Password_Change();
    void SelecImp_Click();
    void SelLangue_Click();
    void Traducteur_Click();

    // The style being edited: the selected ChoixCouleur button (Pistes when
    // none of the first three is).
    StyleTexte styleEdite() const;
    // The animation counter of SiteWeb (1 to 12 once running).
    int compteurAnimation() const { return m_compteur; }
    // The address SiteWeb opens.
    static QString adresseTextures();

    // ---- Controls, in containment order (beside the frame's)
    // The title band carries three icons instead of the logo alone: the
    // frame's logo (ToolPage::Image1[0]) is the first of them.
    std::array<ImageControl *, 3> Image1{};
    SSPanel *SOptions = nullptr;
    std::array< ::SSFrame *, 3> Frm_Option{};
    SSPanel *Bas = nullptr;
    std::array<vaVavode *, 3> Fonctions{};
    QTimer *Timer1 = nullptr;
    QVector<QPixmap> ImagelistWeb;

    // Tab 0: text styles
    LabelControl *Label4 = nullptr;
    std::array<SSOption *, 4> ChoixCouleur{};
    ::SSFrame *ExempleJ = nullptr;
    SSPanel *Exemple1 = nullptr;
    SSCheck *Italic = nullptr;
    vaVavode *Couleur = nullptr; // two-state button
    SSCheck *Gras = nullptr;
    ::SSFrame *SSFrame4 = nullptr;
    QListWidget *ListePolice = nullptr;
    ::SSFrame *FrTaille = nullptr;
    std::array<SSOption *, 9> ChoixTaille{};

    // Tab 1: background
    LabelControl *Label5 = nullptr;
    std::array<SSOption *, 2> Opti{};
    QListWidget *LTextures = nullptr;
    ::SSFrame *CadreTexture = nullptr;
    SSPanel *ImgTexture = nullptr;
    vaVavode *ChercherCouleur = nullptr;
    SSPanel *FCouleur = nullptr;
    QPushButton *SiteWeb = nullptr;

    // Tab 2: miscellaneous
    std::array< ::SSFrame *, 2> SSFrame{};
    LabelControl *Label1 = nullptr;
    SSCheck *Proxy = nullptr;
    SSPanel *FUserName = nullptr;
    LabelControl *FUserName1 = nullptr;
    QLineEdit *Username = nullptr;
    SSPanel *FPassword = nullptr;
    LabelControl *FPassword1 = nullptr;
    QLineEdit *Password = nullptr;
    LabelControl *Label2 = nullptr;
    std::array<SSCheck *, 4> Options{};
    SSCheck *PhotoTranche = nullptr;
    ::SSFrame *SSFrame1 = nullptr;
    LabelControl *Label3 = nullptr;
    vaVavode *SelecImp = nullptr;
    LabelControl *NomImp = nullptr;
    LabelControl *Label6 = nullptr;
    vaVavode *SelLangue = nullptr;
    vaVavode *Traducteur = nullptr;

    // The face the sample asks for (drawn with a substitute when the desktop
    // does not have it).
    QString faceExemple() const { return m_faceExemple; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The frame's pictures, and the tabs' frames in the background's.
    void ChargerImagesFond() override;

private:
    void creerOngletTextes();
    void creerOngletFonds();
    void creerOngletDivers();
    // Restores tab 2 from the settings through the controls' handlers.
    void restaurerDivers();
    void afficherNomImprimante();
    // Fills the password box from the secret store.
    void restaurerMotDePasse();
    void placerIcones();
    // The sample's background: the jacket colour, and the texture in texture
    // mode when it can be read.
    void AppliquerFondExemple();
    // Draws the sample with its face, size, bold, italic and colour.
    void appliquerExemple();

    int m_compteur = 0;
    // True while creation restores the controls: their handlers then write
    // no setting and act on nothing (the start did what the kept choices do).
    bool m_restauration = false;
    // Writes a setting, except while creation restores the controls.
    void enregistrer(const QString &section, const QString &key, const QString &value);
    // A password an older version kept in the clear that no keyring took yet.
    bool m_motDePasseClairRestant = false;
    // The password box was filled from the store (once per run).
    bool m_motDePasseLu = false;
    // The user was told that the proxy password lasts for this run only.
    bool m_sessionSeuleSignalee = false;
    QString m_faceExemple = QStringLiteral("verdana");
    int m_pointsExemple = 9;
};
