#pragma once
// Typed reader of the jacket's four text styles, kept in the settings
// section "Color": Lib (labels of the information lines), Titre (album title
// and spine title), Infos (information values) and Pistes (track rows). The
// pages, printing and the preferences read a style only through here, so a
// hand-edited value means the same on the screen, on paper and in the
// preferences' sample.
//
// Keys of a style S, each with its default when missing:
//  - "Font" + S, the face ("verdana"); a blank face counts as missing;
//  - "FontB" + S and "FontI" + S, bold and italic ("0"): "0" and "False"
//    false, any other number and "True" true, anything else false;
//  - "Color" + S, the text colour ("0", black): a colour number R + 256 G +
//    65536 B from 0 to &HFFFFFF; anything else ("-1", "rouge", "") is black;
//  - "Taille" + S, the index of the size list "06" .. "14" ("3"): a number
//    from 0 to 8 (taken to the nearest whole index); anything else (20, "abc",
//    "") is the default 3. Points are the index + 6.
// A value replaced by its default leaves one line in the model's log.
//
// The spine title is drawn with a rotated font that takes bold and italic
// only from a stored -1, so "1" is bold in the horizontal Titre style and not
// on the spine: LireStyleTranche gives the spine's reading, which the page's
// spine and every printed spine use.

#include <QString>
#include <QtGlobal>

enum class StyleTexte { Lib, Titre, Infos, Pistes };

// The style word used in the keys: "Lib", "Titre", "Infos", "Pistes".
QString nomStyle(StyleTexte style);

// One style as read.
struct StyleTexteLu {
    QString face = QStringLiteral("verdana");
    bool gras = false;
    bool italique = false;
    quint32 couleur = 0;
    int tailleIndex = 3;

    int pointSize() const { return tailleIndex + 6; }
};

StyleTexteLu LireStyleTexte(StyleTexte style);

// The Titre style as the spine title takes it: bold and italic only when the
// stored number is exactly -1; face, size and colour as LireStyleTexte.
StyleTexteLu LireStyleTranche();
