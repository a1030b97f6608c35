#pragma once
// The two print offsets of the print-margin page, section "PrintMarge": keys
// "MargeLeft" and "MargeTop", whole millimetres with a sign ("-7" to "-0",
// "+0" to "+7"; default 0). The page writes them; printing reads them here.

#include <QString>

struct MargesImpression {
    int gauche = 0; // millimetres, -7 to 7
    int haut = 0;
};

// One offset text read as whole millimetres: its number (Val), rounded, held
// to -7 .. 7; text without a number gives 0.
int LireMarge(const QString &texte);

MargesImpression LireMargesImpression();
