#pragma once
// The fixed pictures of the main program (icons, bands, backgrounds, logos,
// animations), drawn in code and asked for by name: a window or page never
// draws its own artwork, it names the picture it shows. Names are matched
// without regard to case.
//
// Pictures drawn to scale take the size they are asked for (square ones take
// its width; "bandeau" and "cddb" take the whole size); the others keep their
// natural size whatever the size asked. Without a size, every picture comes at
// its natural size. An unknown name gives a null picture.
//
// Names, natural size in pixels (* drawn to scale):
//  Main window and shared chrome
//   programme*          32  the program's icon: a disc sliding out of its case
//   bandeau*             -  the dark title band of the windows (any size)
//   PicPlus        949 x 43 the band under the main window's title band
//   information, question   36 x 36, icons of the question dialog
//   ImgDvd, ImgCd, ImgSlim, ImgEtiq, ImgLivret, imgOrder, ImgScan,
//   ImgFormatImp, imgConfig, ImgHelp, ImgAuteur (16); imgImages, imgFind,
//   ImgOutils, ImgOptions (32); imgBack (160): the navigation pictures, by the
//   name of the image control that holds them
//  Pages
//   FondCentre     157 x 53 page background
//   titre          949 x 43 title band of the pages
//   logo            32 x 32 page logo at the right end of the title band
//   logoDvd         64 x 64 the DVD page's logo
//   Cercle        489 x 490 disc mask of the label page
//   Treeview      400 x 700 background of list views
//   palette, pinceau (32), paletteCoche (16): the preferences' title icons
//   basOptions     801 x 73 the band under the preferences' tabs
//   scanner*, ouvrir*, enregistrer*, tournerGauche*, tournerDroite*,
//   miroirGaucheDroite*, miroirHautBas* (32): the scanner page's icons
//   attente       150 x 126 the scanner page's picture before any scan
//   aide*, internet* (32): the help and web pages' icons
//   memoriser*, oublier* (16): the web page's list buttons
//  Dialogs
//   precedent*, suivant*, precedentGrise*, suivantGrise* (24): navigation
//       arrows of the label and booklet pages, active and disabled
//   plus, croix, crayon, plusGrise, croixGrise, crayonGrise (24): the paper
//       models' buttons, active and disabled
//   disque        256 x 256 the disc on the paper models' label sheet
//   coche, analyse (16), cddb* (any size): the album dialog's buttons
//   ok (16), degradeTitre (1 x 31): the layout dialog's button and heading
//   ouvrirFiche, corbeille (16): the record list's buttons
//   decalageVertical*, decalageHorizontal* (40): the margin page's pictures
//
// Animations (frames in order, see ImagesAnimation): ImLogo (33 frames of
// 100 x 30), ImLogo2 (31 of 32 x 32), globe (12 of 30 x 30, the web page's
// turning globe), textures (12 of 30 x 30, the preferences' "more textures"
// button).
//
// Every picture is drawn once per size and then shared; the bands of any
// size are drawn at each request. The pictures the start shows were drawn by
// the build and are taken as they are (DessinsPrets.h).

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

#include <utility>

QImage ImageRessource(const QString &name, const QSize &size = QSize());
QImage ImageRessource(const QString &name, int side);
QPixmap PixmapRessource(const QString &name, const QSize &size = QSize());
QPixmap PixmapRessource(const QString &name, int side);

// The frames of the animation of that name; an empty list for other names.
const QVector<QPixmap> &ImagesAnimation(const QString &name);
// Its frame count, and one frame (index from 0; null outside), drawn when
// first asked for: an animation on screen costs the frames it has shown.
int NombreImagesAnimation(const QString &name);
QPixmap ImageAnimation(const QString &name, int index);

// The pictures the build keeps in the program (DessinsPrets.h), drawn in code
// now, by key: those of the main window at their natural size (the band
// drawn at any size at the main window's title band's size) and the
// program's icon also at 24, the jacket pages' background, title band and
// logos, and every frame of ImLogo and ImLogo2.
QList<std::pair<QString, QImage>> DessinerDessinsGardes();

// The size of the main window's title band, in pixels, as its layout places it.
QSize TailleBandeauFenetre();
