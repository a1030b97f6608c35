#pragma once
// The entry into printing, behind the function bar's "IMPRIMER": works out
// the jacket kind and its box name, makes sure the kind's current paper model
// has a key, seeds the kind's built-in paper models and runs the kind's print
// procedure.
//
// The kind is JaquetteCourante(), never the navigation's Header / SousLigne
// (a tool page rewrites that). Each kind's print procedure is built in;
// tests may replace one.

#include <functional>

// Replaces the print procedure of a kind (1 DVD, 2 CD, 3 slim, 4 disc label,
// 5 booklet); an empty one puts back the kind's own.
void DefinirImpression(int kind, std::function<void()> impression);

// What "IMPRIMER" (function-bar element 4) calls.
void LancerImpression();
