#pragma once
// The frame every page of the main window is built in, jacket pages and tool
// pages alike: the background panel FondCentre (13155 x 9645 twips, its
// picture stretched), the title band Titre carrying the page's caption at its
// right in bold Verdana, and the logo image placed at logoLeft in the band.

#include "widgets/TwipsControls.h"

#include <QString>

class QWidget;

struct CadrePage {
    SSPanel *FondCentre = nullptr;
    SSPanel *Titre = nullptr;
    ImageControl *Logo = nullptr;
};
CadrePage ConstruireCadrePage(QWidget *page, const QString &caption, double logoLeft);
