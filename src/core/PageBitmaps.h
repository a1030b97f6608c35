#pragma once
// The resource pictures of the editor pages: "FondCentre" (157 x 53, page
// background), "titre" (949 x 43, title band of the pages), "Cercle"
// (489 x 490, disc mask of the label page), "Treeview" (400 x 700, background
// of list views), the page logo and "logoDvd" (the DVD page's logo: a disc
// with the word DVD, 64 x 64); names are matched without regard to case. A
// picture of that name in the program's resources (":/bitmaps/<name>.png") is used when
// present; otherwise the picture is drawn here at its size.

#include <QImage>
#include <QString>

QImage ImageRessource(const QString &name);
