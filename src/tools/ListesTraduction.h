#pragma once
// Language files in and out of the two lists of the language-file editor
// (QTreeWidget, two columns). Each item: the key "A <number>" (the entry
// number without leading zeros) in the item's user role of column 0, the
// number formatted "0000" as column 0's text, the entry's text in column 1.
//
// Reading a line: the number field is what stands before the first ":"; the
// text starts at the second character after it (the one right after ":" is
// the separator, whatever it is), blanks trimmed at both ends. The first line
// without ":" (an empty line too) ends the reading. A line whose text is
// "***" carries no entry. Lines that cannot be placed are skipped: a number
// field that is not a whole number from 1 up, a number already loaded, and in
// an overlay a number the list does not have.
//
// Writing: every item, empty texts included, numbered "001" upward by its
// position, ":", a tab and the text; Windows-1252 with CR LF, through a
// temporary file and a rename. A text that Windows-1252 cannot hold is never
// written as "?": the file is not written at all.

#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// One usable line of a language file.
struct LigneLangue {
    int numero = 0;
    QString texte;
};
// How a line reads: nothing at the end of the reading (no ":"); a line with
// numero 0 is one to skip.
std::optional<LigneLangue> lireLigneLangue(const QString &line);

// The key of an entry ("A 7") and the item's key.
QString cleEntree(int numero);
QString cleItem(const QTreeWidgetItem *item);

// Loads the file as a new list (empty when the file is missing).
void ChargerListeLangue(QTreeWidget *liste, const QString &path);
// Lays the texts of the file over the list (left as it is when the file is
// missing).
void ChargerListeTraduction(QTreeWidget *liste, const QString &path);
// Writes the list to path. On failure nothing is written and, when asked, the
// reason is given: the file's own error, or for a text that Windows-1252
// cannot hold, the position (from 1) of the first such entry in
// *entreeIllisible and the letters it cannot hold, separated by spaces, in
// *erreur.
bool SauverListeTraduction(const QString &path, const QTreeWidget *liste, QString *erreur = nullptr,
                           int *entreeIllisible = nullptr);
// Copies the keys and numbers of source into destination, every text empty.
void CopierListeLangue(const QTreeWidget *source, QTreeWidget *destination);
