#pragma once
// The common face of the tool pages of the main window (preferences, web
// search, scanner, help, language-file editor, print margins), as JacketPage
// is for the jacket pages.
//
// It is the frame every tool page is built in (CadrePage): the background
// panel FondCentre, which follows the page's size, the title band Titre with
// the page's caption in plain (not bold) Verdana, and the logo Image1(0),
// 400 twips from the band's right end. The page's own steps come through
// UserControl_Resize (after FondCentre has followed a new size) and
// UserControl_Show (at each show by the program, never at a show of the
// desktop's own, such as a restore); the default show step applies the
// interface texts, so every page is translated again each time it is shown.
// A page is 100 x 100 twips until the main window places it; a page that
// lays out only from some width (the help, web search and language-file
// editor pages: 1000 twips) says so in its own resize step.

#include "widgets/TwipsControls.h"

#include <QString>
#include <QWidget>

#include <array>

class ToolPage : public QWidget {
    Q_OBJECT
public:
    ~ToolPage() override;

    // ---- The frame.
    SSPanel *FondCentre = nullptr;
    SSPanel *Titre = nullptr;
    // The logo of the title band.
    std::array<ImageControl *, 1> Image1{};

    // Applies the interface texts of TabTraduction to the page.
    virtual void Traduction() {}

    // ---- Events (public so that a page can be driven as a user would).
    // The page's layout, after FondCentre has followed the page's size.
    virtual void UserControl_Resize() {}
    // The page's step at each show by the program: by default Traduction.
    virtual void UserControl_Show() { Traduction(); }

protected:
    // Builds the frame: FondCentre (13155 x 9645 twips until the page is
    // sized, its picture stretched), the title band Titre (12100 x 600) and
    // the logo; the page gives the logo its picture.
    explicit ToolPage(QWidget *parent = nullptr);

    // Once the page's controls are made: the title band largeurTitre twips
    // wide, the logo placed at its right end (placerLogo), the frame
    // pictures (ChargerImagesFond), and the page 100 x 100 twips until the
    // main window places it.
    void TerminerCadre(double largeurTitre = 12100);

    // The frame pictures: "FondCentre" on FondCentre, "titre" on Titre. A page
    // that dresses more panels in them adds its own after these.
    virtual void ChargerImagesFond();

    // The logo 400 twips from the title band's right end.
    void placerLogo();

    // The page's caption at the band's right: text, then that many spaces
    // keeping it clear of the logo, in plain type.
    void poserLegende(const QString &texte, int blancs);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
