#pragma once
// The pictures of the tool pages, drawn in code: the scanner page's icon and
// its seven button icons, the help page's icon, the web page's icon, its two
// list buttons and the twelve pictures of its turning globe.

#include <QImage>
#include <QPixmap>

namespace toolicons {

// Button icons of the scanner page, by button index (0 scan, 1 open, 2 save,
// 3 turn left, 4 turn right, 5 mirror left to right, 6 mirror top to bottom).
QPixmap boutonScanner(int index, int size = 32);

// Page icons (shown in the title band).
QImage pageScanner(int size = 48);
QImage pageAide(int size = 32);
QImage pageInternet(int size = 32);

// The web page's list buttons: a blue folder with a pencil (remember), a red
// cross (forget).
QPixmap memoriser(int size = 16);
QPixmap oublier(int size = 16);

// Picture n (1 to 12) of the turning globe, 30 x 30 pixels: the meridians
// move one twelfth of a turn from one picture to the next.
QImage globe(int n);
constexpr int kNombreGlobes = 12;

} // namespace toolicons
