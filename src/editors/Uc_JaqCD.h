#pragma once
// The CD jewel-box editor page: the inlay card at screen scale, a back card
// between two spine bands and the front to the right of the right-hand spine,
// filled from FicheAlbum, the layout settings of "DispoBoitier CD", the font
// sets and the background settings. All positions and sizes are twips. What
// it shares with the other box pages is BoxPage's.

#include "BoxPage.h"

class Uc_JaqCD : public BoxPage {
    Q_OBJECT
public:
    explicit Uc_JaqCD(QWidget *parent = nullptr);
    ~Uc_JaqCD() override;

    // Box name of the page, the word after "Dispo" in its layout section.
    static QString boxName();

    // Spine bands, then the whole layout.
    void AfficherFormatCd();
    // Title band caption and information headings.
    void Traduction() override;

    void AfficherFormat() override { AfficherFormatCd(); }

    SSPanel *BordGauche = nullptr; // left-hand spine band

protected:
    void UserControl_Resize() override;
    double largeurBordGauche() const override { return BordGauche->Width(); }

private:
    void PlacerTranche();
};
