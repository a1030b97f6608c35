#pragma once
// The launcher's catalogue: the twelve programs it offers, one row per program
// button (row 9 is Ambrelo). Built from constants at every start; the only
// field that changes afterwards is Executable, which detection turns into the
// launch path ("" when none was found).

#include <QString>

#include <array>

namespace lanceva {

struct CatalogueRow {
    QString DisplayName;      // button caption, "PathModifie" key, picture folder name
    QString Executable;       // App Paths name; after detection the launch path
    QString WebAddress;       // the program's page on the site
    QString VersionLabel;     // shown after the name in the title
    QString ShortDescription; // two sentences are joined by a carriage return
    QString RtfDescription;   // a complete rich-text document
};

constexpr int kCatalogueRows = 12;
constexpr int kAmbreloRow = 9;
using Catalogue = std::array<CatalogueRow, kCatalogueRows>;

// The site every web address starts with.
inline const QString kSiteBase = QStringLiteral("https://example.org/ambrelo");

// The twelve rows with their constant values.
Catalogue catalogueRows();

// Creates the picture folder of every row (programFolder/logiciels/<name>),
// one level at a time: without a "logiciels" folder nothing is created.
// Failures are ignored.
void creerDossiersImages(const Catalogue &rows, const QString &programFolder);

// The picture of a row: programFolder/logiciels/<name without outer blanks>/1.jpg.
QString cheminImage(const CatalogueRow &row, const QString &programFolder);

} // namespace lanceva
