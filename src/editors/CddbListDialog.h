#pragma once
// The two list dialogs of the CDDB client (inexact matches, servers): a title
// band with the program's logo and a close button, a heading, a text, a list
// and an OK button. GetSelection selects the first row, shows the dialog
// modally and gives the chosen row from 1; the close button gives 1.
//
// Tests answer through the dialog seam (the subclass names the kind), request
// {rows, flag}: a number n presses OK on row n (0: nothing selected),
// "Fermer" presses the close button.

#include "core/DialogChrome.h"

#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class vaVavode;

class CddbListDialog : public DialogChrome {
    Q_OBJECT
public:
    // Adds a row; the first row loads the dialog.
    void addRow(const QString &text);
    void clearRows();
    qint16 GetSelection(bool flag);

    void lstList_Click();
    void Bouton_Click();
    void picClose_Click() override;

    qint16 Selection = 1;

    QFrame *Fond = nullptr;
    QLabel *Titre1 = nullptr;
    QLabel *L = nullptr; // the text above the list
    QListWidget *lstList = nullptr;
    vaVavode *Bouton = nullptr;

protected:
    struct Style {
        QString name;     // object name
        QString seamKind; // "cddbMatch", "cddbServer"
        bool draggable = false;
        bool fadeOnClose = false;
        int textEntry = 0;    // interface text shown above the list
        int headingEntry = 0; // interface text of the list's heading
    };
    CddbListDialog(const Style &style, QWidget *parent);
    // What the flag does before the dialog shows (nothing by default).
    virtual void applyFlag(bool) {}

private:
    void Form_Load();
    Style m_style;
    bool m_loaded = false;
};
