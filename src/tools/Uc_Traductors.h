#pragma once
// The language-file editor page: the reference French texts (LstFrench, read
// from Langues/french.lng) above the texts being translated (LstDestination),
// matched row by row by position. The user moves to an entry in either list
// (a click or the keys: its text comes into Saisie and the other list
// follows), types its translation in Saisie (stored at once, trimmed, in the
// entry whose text the box was loaded with and no other; the entry turns red
// from its first key), names the file in FichierLangue and writes it with
// Save, or writes and sends it with Email. Parcourir pops up the language
// files to go on translating. Both lists read a file as the program does, and
// a save changes what the program reads of the file only where the user
// changed a text (ListesTraduction.h).
//
// The file name must be a plain file name (no folder part, "..", control
// character or leading "."); a text that Windows-1252 cannot hold stops the
// writing with an information naming the entry; a failed write shows its
// reason, keeps "Traduction" / "LangueTraduite" and sends nothing.

#include "ListesTraduction.h"
#include "core/ToolPage.h"

#include <functional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class vaVavode;

class Uc_Traductors : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Traductors(QWidget *parent = nullptr);
    ~Uc_Traductors() override;

    void Traduction() override;
    // Lays the page out from a width of 1000 twips.
    void UserControl_Resize() override;
    // Rebuilds the destination for the file of "LangueTraduite".
    void ChargerTraduction();

    void LstFrench_Click();
    void LstDestination_Click();
    void Saisie_Change();
    // A character key, Enter, Backspace or Escape in the edit box.
    void Saisie_KeyPress();
    void Parcourir_Click();
    // What Save did.
    enum class Ecriture { Ecrit, NonEcrase, Refuse, Echec };
    Ecriture Save_Click();
    void Email_Click();

    // The path Save writes for the typed name.
    QString cheminFichier() const;
    // True when the entry of that row shows the red mark.
    bool marqueRouge(int row) const;

    // ---- Controls (beside the frame's).
    QTreeWidget *LstFrench = nullptr;
    SSPanel *TitreListe = nullptr;
    QLineEdit *FichierLangue = nullptr;
    vaVavode *Parcourir = nullptr;
    QTreeWidget *LstDestination = nullptr;
    QLineEdit *Saisie = nullptr;
    SSPanel *Bas = nullptr;
    vaVavode *Save = nullptr;
    vaVavode *Email = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name typed, when it can name a file in Langues; otherwise text 143
    // is shown and the focus goes to the name.
    bool nomValide();

    // The text last loaded into the edit box, and the row of LstDestination
    // it came from (none before the first load and after a rebuild): typing
    // changes that row only.
    QString m_texteCharge;
    int m_ligneChargee = -1;
    // What the program reads of the file loaded into LstDestination for
    // entries it has no row for: a save keeps them.
    TextesHorsListe m_horsListe;
};
