#pragma once
// The slim box editor page: the one-piece cover of a slim CD box at screen
// scale, the back (left), one spine band in the middle and the front (right),
// filled from FicheAlbum, the layout settings of "DispoBoitier CD Slim", the
// stretch option of "EtiquetteBoitier CD Slim", the font sets and the
// background settings. All positions and sizes are twips. What it shares
// with the other box pages is BoxPage's, its design and layout rules are the
// slim box's (model/DessinBoite.h); this class adds the spine placement and
// the stretch check box under the box.

#include "BoxPage.h"

class Uc_JaqSlim : public BoxPage {
    Q_OBJECT
public:
    explicit Uc_JaqSlim(QWidget *parent = nullptr);
    ~Uc_JaqSlim() override;

    // The spine band in the middle, the stretch check box from its setting,
    // then the whole layout. Called at every resize and by the layout dialog
    // when it closes.
    void AfficherFormatSlim();
    void AfficherFormat() override { AfficherFormatSlim(); }

    // Title band caption and information headings.
    void Traduction() override;

protected:
    void UserControl_Resize() override;

private:
    void PlacerTranche();
};
