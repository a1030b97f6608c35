#pragma once
// The help page ("Options", "Aide"): the program's local help, HTML pages in
// the program folder's "help", shown under the title band.
//
// The help ships with the program and is copied into the program folder
// when a file is missing there, so a user's own edits are kept. The start
// page is opened once, when the page is created; after that the page never
// navigates by itself, so coming back shows the help page seen last. Links
// between help pages stay in the page (Alt+Left and Alt+Right go back and
// forward); web and mail addresses go to the desktop, since the page shows
// local help only. A missing start page gives one line naming the file.

#include "core/ToolPage.h"

#include <QUrl>

class QTextBrowser;

class Uc_Aide : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Aide(QWidget *parent = nullptr);
    ~Uc_Aide() override;

    void Traduction() override;

    // Events (public so that the page can be driven as a user would).
    // Lays the browser out under the title band from a width of 1000 twips.
    void UserControl_Resize() override;
    // A link of the help was clicked.
    void WB_LinkClick(const QUrl &link);

    // The start page: the program folder's help/index.htm.
    static QString pageDepart();
    // Copies the shipped help files that are missing from the program
    // folder's "help". Returns the names of the shipped files.
    static QStringList installerAide();

    // Controls (beside the frame's).
    QTextBrowser *WB = nullptr;

private:
    void UserControl_Initialize();
    void naviguer(const QUrl &url);

    double m_wbWidth = 0, m_wbHeight = 0;
};
