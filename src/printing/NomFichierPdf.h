#pragma once
// The name of the PDF a print job writes when it goes to a file: the album
// title made a name by the record-file rules, " - ", the box name
// ("Nuits blanches - Boitier CD"); the box name alone for an empty title.
// The title is shortened on a character boundary so that the whole file name,
// ".pdf" included, takes at most 255 bytes; blanks where it was cut go, so
// that " - " follows its last letter. The number of a later print of the
// same name (" (2)") takes its room from the title too: the PDF printer
// keeps what follows the last " - " whole.

#include <QString>

QString NomFichierPdf(const QString &titre, const QString &boite);
