#pragma once
// The disc label page (jacket kind 4): one of the album's photos inside the
// round label, with buttons that step through the photos, a box that
// stretches the photo over the disc instead of fitting it, and the choice of
// the upper or lower disc place of the label sheet. The page keeps its three
// options in the settings section "Etiquette" (EtiquetteOptions.h), which the
// printing of the label reads too. All positions and sizes are twips.

#include "JacketPage.h"
#include "widgets/TwipsChoices.h"

#include <QByteArray>

#include <array>

class vaVavode;

// The photo image of the label: shows its picture only where the disc of
// the frame's "Cercle" picture is dark, so the photo lies on the label's ring
// and not over its corners or its centre hole.
class PhotoEtiquette : public ImageControl {
    Q_OBJECT
public:
    PhotoEtiquette(QWidget *parent, const SSPanel *cadre);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const SSPanel *m_cadre;
    QImage m_masque;     // the frame's picture made a mask, at m_masque's size
    qint64 m_cleMasque = 0;
};

class Uc_Etiquette : public JacketPage {
    Q_OBJECT
public:
    explicit Uc_Etiquette(QWidget *parent = nullptr);
    ~Uc_Etiquette() override;

    // ---- Public operations.
    // Title band caption "Etiquette CD" and the photo frame placed again.
    void AfficherFormatEtiquette();
    // Reloads the label from FicheAlbum.
    void ChargerInfos() override;
    // Fits the photo shown again (the field's file is loaded first, then the
    // photo the frame names is what gets fitted).
    void ChargerUnePhoto(const QVariant &NumChamp, QWidget *Bouton = nullptr, int IndexBouton = 0,
                         QWidget *ImagePhoto = nullptr) override;
    // Title band, position options and stretch box captions.
    void Traduction() override;

    void AfficherFormat() override { AfficherFormatEtiquette(); }

    // ---- Events (public so that the page can be driven as a user would).
    void Navigation_Click(int Index);
    void Etirer_Click();
    void SPosition_Click(int Index);

    // The selected photo, 0 to 8 (mirror of "Etiquette" / "Index").
    int IndexPhoto = 0;

    // ---- Controls, in containment order.
    SSPanel *DVD = nullptr;
    std::array<SSPanel *, 1> CadrePhoto1D{};
    std::array<PhotoEtiquette *, 1> Photo1D{};
    PictureBox *ImgTemp = nullptr;
    SSPanel *Panel = nullptr;
    std::array<SSOption *, 2> SPosition{};
    SSPanel *CadreBoutons = nullptr;
    std::array<vaVavode *, 2> Navigation{};
    SSCheck *Etirer = nullptr;
    LabelControl *Nb = nullptr;

protected:
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    void UserControl_Initialize();

    void ChargerCercle();
    void SelectionnerPhoto();
    void AfficherPhotoEtiquette(int champ);
    void PlacerCadrePhoto();
    // Loads path into ImgTemp at the size the frame shows it.
    void chargerTampon(const QString &path);
    void AppliquerEtirer();
    void AfficherNb();

    // What the photo fields held (paths and their files) when the label last
    // loaded its photo: showing the page reloads the photo when it differs,
    // i.e. when a photo has been chosen since.
    static QByteArray empreintePhotos();
    QByteArray m_empreinte;
};
