#pragma once
// The pictures of the main program's windows, drawn in code: the window icon,
// the title band, the animated logos, the navigation pictures and the icons
// of the question dialog. Each is made once and then shared.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

namespace artwork {

// Colours of the dark look of the windows.
inline constexpr unsigned kFondFenetre = 0x2B2B2B;   // 0xRRGGBB
inline constexpr unsigned kFondPanneau = 0x353535;
inline constexpr unsigned kTexteClair = 0xE0E0E0;
inline constexpr unsigned kAccent = 0x80FF80;

// The program's icon (a disc in its case), at the given size in pixels.
QPixmap iconeProgramme(int size = 32);

// The title band picture: a dark band with a light edge, any size.
QPixmap imageTitre(const QSize &size);

// The picture of PicPlus under the title band: 949 x 43 pixels.
QPixmap imagePicPlus();

// The logo pictures: ImLogo (33 pictures of 100 x 30) and ImLogo2 (31 of 32 x 32).
const QVector<QPixmap> &imagesLogo();
const QVector<QPixmap> &imagesLogo2();

// The pictures of the navigation, by the name of the image control that holds
// them ("ImgDvd", "ImgCd", "ImgSlim", "ImgEtiq", "ImgLivret", "imgOrder",
// "ImgScan", "ImgFormatImp", "imgConfig", "ImgHelp", "ImgAuteur", "imgImages",
// "imgBack", "imgFind", "ImgOutils", "ImgOptions"). A null picture for any
// other name.
QPixmap imageNavigation(const QString &name);

// The information and question icons of the question dialog (36 x 36).
QPixmap iconeInformation();
QPixmap iconeQuestion();

} // namespace artwork
