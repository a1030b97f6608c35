#pragma once
// The print-margin page ("Marges D 'impression", a page of the main window):
// two print offsets in whole millimetres, -7 to +7, one horizontal and one
// vertical, chosen by clicking small number labels. A preview shows the sheet
// inside a frame of four bars and moves it by one step per millimetre.
//
// Each click writes its offset at once (section "PrintMarge", "MargeLeft" or
// "MargeTop"); there is no OK or Cancel. Every layout reads both offsets
// through the one reader that printing uses (LireMarge), marks their labels
// and writes them back in their canonical form ("+5" for "5", "+0" for none,
// "+7" for a hand-edited "12", "+0" for text that is no number), so the page
// and the printed offset never disagree.
//
// The page lays out whenever its size changes; below 1000 twips wide it
// lays out nothing (nothing moves, nothing is marked or written).

#include "core/ToolPage.h"
#include "model/MarginsLayout.h"
#include "widgets/TwipsControls.h"

#include <array>

class ShapeControl;

// A number label of the page: white text on dark blue, clickable; the
// chosen label of an axis is marked by a lighter background and a frame.
class EtiquetteMarge : public TwipsControl {
    Q_OBJECT
public:
    explicit EtiquetteMarge(QWidget *parent = nullptr);

    bool Marque() const { return m_marque; }
    void setMarque(bool marque);

Q_SIGNALS:
    void Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;

private:
    bool m_marque = false;
};

// Static text that wraps at word boundaries inside its box.
class TexteMultiligne : public TwipsControl {
    Q_OBJECT
public:
    explicit TexteMultiligne(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class Uc_Impression : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Impression(QWidget *parent = nullptr);

    // Applies the interface texts (run each time the page is shown).
    void Traduction() override;

    // The layout, run whenever the page changes size.
    void UserControl_Resize() override;

    // Clicks on the number labels, by index k (caption "-k" or "+k").
    void MHorN_Click(int Index);
    void MHorP_Click(int Index);
    void MVertN_Click(int Index);
    void MVertP_Click(int Index);

    // The layout last applied (empty until the first one).
    const marges::DispositionMarges &disposition() const { return m_disposition; }

    // ---- Controls (beside the frame's).
    std::array<SSPanel *, 3> P{};                 // item 2
    LabelControl *TitreMarges1 = nullptr;         // heading of the horizontal labels
    LabelControl *TitreMarges2 = nullptr;         // heading of the vertical labels
    SSPanel *FMargesExpl = nullptr;
    TexteMultiligne *Label13 = nullptr;
    std::array<ShapeControl *, 2> Shape5{};       // item 1
    std::array<ImageControl *, 2> ImpImg{};
    std::array<EtiquetteMarge *, 8> MHorN{};
    std::array<EtiquetteMarge *, 8> MHorP{};
    std::array<EtiquetteMarge *, 8> MVertN{};
    std::array<EtiquetteMarge *, 8> MVertP{};
    // Hidden: the caption chosen last, 0 horizontal, 1 vertical.
    std::array<QString, 2> L{};
    std::array<ShapeControl *, 4> ST{};           // items 2 (bottom) and 3 (top)
    std::array<ShapeControl *, 4> SG{};           // items 2 (right) and 3 (left)
    ShapeControl *Feuille2 = nullptr;

private:
    // One click: axis 0 horizontal, 1 vertical; millimetres and caption.
    void choisir(int axe, int millimetres, const QString &caption);
    // True while the layout marks the stored offsets again: nothing is written.
    bool m_restauration = false;

    marges::DispositionMarges m_disposition;
};
