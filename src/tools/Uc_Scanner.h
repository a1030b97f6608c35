#pragma once
// The scanner page ("Outils", first tool): brings a picture in from a
// scanner or camera (through the scanning calls of platform/Scanner.h) or
// from a picture file, turns it by a quarter turn either way or mirrors it,
// shows it fitted into the frame, and saves it as a bitmap file.
//
// The pictures: PhotoScan1 holds the work picture at full size (a drawn
// placeholder of 150 x 126 pixels until the first picture comes), PhotoScan2
// is the scratch copy, PhotoScan the visible fitted copy; PhotoScan's tag
// keeps the path of the file opened last. The command state lives in the
// buttons' Enabled: 0 and 1 with no picture to work on, all of them once a
// picture is loaded.
//
// Files are written as BMP data whatever their extension, with the picture's
// resolution (that of the scan, or of the file opened; turns and mirrors keep
// it), through a temporary file renamed over the target, after asking before
// replacing an existing file. A file that cannot be read, a failed write and
// a failed turn leave the page as it was and say why.
//
// Each caption's font is made smaller where the face standing in for Verdana
// would run the caption into the button's icon.

#include "core/ToolPage.h"
#include "widgets/TwipsControls.h"
#include "widgets/TwipsShapes.h"
#include "platform/CommonDialog.h"

#include <QPoint>

#include <array>

class vaVavode;

class Uc_Scanner : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Scanner(QWidget *parent = nullptr);
    ~Uc_Scanner() override;

    // ---- Public operations.
    void ReafficherPhoto();
    // The open dialog, then the chosen picture; true when a picture was loaded.
    bool OuvrirFichier();
    // The save dialog, then the BMP file; true when a file was written.
    bool SauvegarderFichier();
    // Turns (0 left, 1 half, 2 right) or mirrors (3 top to bottom, 4 left to
    // right) the work picture.
    void Blt(int mode);
    void Traduction() override;

    // ---- Events (public so that the page can be driven as a user would).
    void Boutons_Click(int Index);
    void UserControl_Resize() override;

    // The visible picture's tag: the path of the file opened last.
    QString PhotoScanTag() const { return m_tag; }

    // ---- Controls (beside the frame's).
    PictureBox *PhotoScan1 = nullptr;
    PictureBox *PhotoScan2 = nullptr;
    LabelControl *L = nullptr;
    std::array<LabelControl *, 3> P{}; // element 2 only
    ImageControl *SS = nullptr;
    std::array<ImageControl *, 3> CadreListe{}; // element 2 only
    ShapeControl *Cadre = nullptr;
    LabelControl *PbCadre = nullptr;
    LabelControl *Pb = nullptr;
    ImageControl *PhotoScan = nullptr;
    std::array<vaVavode *, 7> Boutons{};
    platform::CommonDialog CommonDialog1;

    // Destination corners of the last turn or mirror (pixels): 0 the
    // source's upper-left corner, 1 its upper-right, 2 its lower-left.
    std::array<QPoint, 3> PointsBlt{};

private:
    void AcquerirImage();
    void UserControl_Initialize();
    // Shows picture fitted into Cadre (the acquisition's fit or the display's).
    void afficherAjustee(bool acquisition);
    void activerBoutons(int first, int last, bool enabled);

    QString m_tag;
};
