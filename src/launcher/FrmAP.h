#pragma once
// FrmAP: the launcher's about window. Borderless, modal, made anew at each
// opening: the program's title, the names of the catalogue's programs (from
// the main window's buttons), a credit line, a legal notice, version and
// release, and the site's address as a link; "X" closes it. It opens over
// the centre of the main window, shown or hidden.

#include "platform/Twips.h"

#include <QDialog>

#include <array>

class vaVavode;
class QLabel;

namespace lanceva {

class FrmMain;
class Panneau;

class FrmAP : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 5100;
    static constexpr int kHeightTwips = 5175;

    // main: the window whose buttons give the names and over which it opens;
    // owner: the window it is modal to (none from the tray).
    FrmAP(FrmMain *main, QWidget *owner);

    void Form_Load();
    void Btn_Form_Click(int Index);
    void Pan_Click(int Index);
    void Pan_MouseEnter(int Index);
    void Pan_MouseLeave(int Index);

    // Where the window opens over a main window (both in twips): the centres
    // agree, the differences made whole and halved without fraction.
    static QPoint positionCentree(const platform::TwipsRect &main, QSize aboutTwips);

    QLabel *SP = nullptr;
    Panneau *Entete = nullptr;
    vaVavode *Btn_Form_2 = nullptr;
    std::array<Panneau *, 8> Pan{};

private:
    FrmMain *m_main;
};

} // namespace lanceva
