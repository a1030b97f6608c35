#pragma once
// The DVD box editor page: the one-piece cover of a DVD box at screen scale,
// the back (left), one spine band in the middle and the front (right), filled
// from FicheAlbum, the layout settings of "DispoBoitier Dvd", the stretch
// option of "EtiquetteBoitier Dvd", the font sets and the background
// settings. All positions and sizes are twips. What it shares with the other
// box pages is BoxPage's, its design and layout rules are the DVD box's
// (model/DessinBoite.h); this class adds the DVD logo, the spine placement
// and the stretch check box under the box.

#include "BoxPage.h"

class Uc_JaqDvd : public BoxPage {
    Q_OBJECT
public:
    explicit Uc_JaqDvd(QWidget *parent = nullptr);
    ~Uc_JaqDvd() override;

    // The spine band, the title band, the spine title (when the album has a
    // title) and the whole layout.
    void AfficherFormatDvd();

    void AfficherFormat() override { AfficherFormatDvd(); }

    // Store of the DVD logo shown at the right end of the title band.
    std::array<ImageControl *, 1> ImgTempLogo{};

protected:
    void UserControl_Resize() override;

private:
    void PlacerTranche();
};
