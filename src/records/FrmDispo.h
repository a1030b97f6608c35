#pragma once
// The layout dialog ("DISPOSITION" of the function bar): the user chooses the
// layout of the current box jacket (DVD box, CD jewel box, slim box): what
// fills the left part (the album information block or photos above, the
// track list or photos below, or the track list alone in one to three
// columns), how many photos fill the right part (with three, whether the wide
// one lies at the top or at the bottom), and whether one single photo fills
// the whole jacket. A miniature jacket previews the choices with a sample
// photo shipped with the program.
//
// Every choice is written at once under section "Dispo" + box name, with the
// exact key names the pages and printing read ("Infos 0", "Infos 1",
// "Infos 2", "Options1" ... "Options4", "Options3_Haut", "1PhotoG"). The
// stored values are read through the pages' reader (LireDispo): a value the
// dialog does not offer (a hand-edited "Options3" = "7") is read as the key's
// default, and the handler that runs for it writes that default.
//
// A choice control changed from code runs its handler, as a click would
// (SSChoice::ValueChanged); handlers are written so that a second run changes
// nothing, so the load can both set a control and run its handler.
//
// There is no cancel: OK and the close button fade the dialog out in ten
// steps, make the page of the kind (found in the JacketPage registry) lay
// itself out again, show the main window and write the window position. A
// close by the window system only writes the position; Escape does nothing.
// The dialog opens only for the kinds 1 to 3.

#include "core/DialogChrome.h"

#include <array>
#include <span>

class ImageControl;
class PictureBox;
class SSCheck;
class SSFrame;
class SSOption;
class SSPanel;
class vaVavode;

class FrmDispo : public DialogChrome {
    Q_OBJECT
public:
    // Client area, twips.
    static constexpr int kLargeur = 9000;
    static constexpr int kHauteur = 9090;

    // Creates and loads a dialog for the current jacket kind, not shown;
    // nullptr for a kind other than 1 to 3.
    static FrmDispo *Charger();
    // Loads it and shows it modally; returns once it has unloaded.
    static void AfficherModal();

    // The box name and the kind's caption chosen at load.
    QString nomBoite() const { return m_boite; }
    int kind() const { return m_kind; }

    // ---- Handlers (Value: -1 checked or selected, 0 not).
    void Infos_Click(int Index, int Value);
    void Opt_Click(int Value);
    void Options1_Click(int Index, int Value);
    void Options2_Click(int Index, int Value);
    void Options3_Click(int Index, int Value);
    void Options4_Click(int Index, int Value);
    void Options_Click(int Index, int Value);
    void OK_Click();
    void picClose_Click() override;

    // ---- Controls.
    SSPanel *TitrePhoto = nullptr;
    SSPanel *DVD = nullptr;
    SSFrame *Frame1 = nullptr;
    SSPanel *FR1 = nullptr;
    SSPanel *Fr2 = nullptr;
    SSPanel *FRa = nullptr;
    std::array<SSCheck *, 3> Infos{};
    std::array<SSOption *, 2> Options1{};
    std::array<SSOption *, 2> Options2{};
    SSCheck *Opt = nullptr;
    std::array<SSOption *, 3> Options4{};
    SSFrame *Frame2 = nullptr;
    std::array<SSOption *, 4> Options3{};
    SSPanel *Frame3 = nullptr;
    std::array<SSOption *, 2> Options{};
    vaVavode *OK = nullptr;
    PictureBox *ImgTemp = nullptr;
    // The preview, in DVD.
    SSPanel *InfosSynop = nullptr;
    std::array<SSPanel *, 4> InfosSynop2{};
    SSPanel *InfoAct = nullptr;
    SSPanel *Centre = nullptr;
    std::array<SSPanel *, 2> Img1{};
    std::array<SSPanel *, 2> Img2{};
    std::array<SSPanel *, 4> Img3{};
    std::array<ImageControl *, 2> ImgT1{};
    std::array<ImageControl *, 2> ImgT2{};
    std::array<ImageControl *, 4> ImgT3{};
    ImageControl *ImgCompet = nullptr;

protected:
    void apresFondu() override;

private:
    FrmDispo();
    void creerControles();
    void creerApercu();
    void Form_Load();
    void Traduction();

    void AfficherCadres(bool Afficher);
    void ActiverControles(bool Valeur, std::span<SSOption *const> options, std::span<SSPanel *const> frames,
                          SSPanel *block);
    void MettreAJourApercu(bool Valeur);

    // Writes one key of the dialog's section.
    void ecrire(const QString &key, int value) const;
    // Fits the sample photo into an image of its frame.
    void cadrer(SSPanel *frame, ImageControl *image);

    int m_kind = 0;
    QString m_boite;
    QString m_legende;
};
