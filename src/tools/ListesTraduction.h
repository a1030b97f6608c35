#pragma once
// Language files in and out of the two lists of the language-file editor
// (QTreeWidget, two columns). Each item: the key "A <number>" (the entry
// number without leading zeros) in the item's user role of column 0, the
// number formatted "0000" as column 0's text, the entry's text in column 1.
//
// Reading: a file is read by the program's own reader (LireLignesLangue in
// core/Traduction.h), so that the lists show what the program takes and
// nothing else: the same texts, without control characters, and no line
// after the one that ends the program's reading (a line without ":", or one
// whose number is not 1..251). On top of it, the editor's own rule: a line
// whose text is "***" carries no entry to show, unless an earlier line has
// given the entry a text: the program then shows "***", and so does the list.
// A number read again lays its text over the entry, and an empty text keeps
// it, as the program does.
//
// Writing: every item, empty texts included, numbered "001" upward by its
// position, ":", a tab and the text; Windows-1252 with CR LF, through a
// temporary file and a rename. A text that Windows-1252 cannot hold is never
// written as "?": the file is not written at all. A save changes what the
// program reads of the file loaded into the list only where the user changed
// a text: an item left as it was loaded is written with the text the program
// read for its entry (a "***" the list does not show too), and the entries
// the program read that the list has no item for follow the items, numbered
// as they were. The lines the program never read (after the one that ends
// its reading) are not written, so that none of them takes effect.

#include <QMap>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The key of an entry ("A 7") and the item's key.
QString cleEntree(int numero);
QString cleItem(const QTreeWidgetItem *item);

// Loads the file as a new list (empty when the file is missing).
void ChargerListeLangue(QTreeWidget *liste, const QString &path);
// The texts the program reads from a file for entries that a list has no
// item for, by entry number (from 1).
using TextesHorsListe = QMap<int, QString>;
// Lays the texts of the file over the list (left as it is when the file is
// missing); each item remembers the text it shows and the text the program
// reads for its entry. Returns the texts of the entries the list has no item
// for.
TextesHorsListe ChargerListeTraduction(QTreeWidget *liste, const QString &path);
// Writes the list to path, then the entries of horsListe. On failure nothing
// is written and, when asked, the reason is given: the file's own error, or
// for a text that Windows-1252 cannot hold, the position (from 1) of the
// first such entry in *entreeIllisible and the letters it cannot hold,
// separated by spaces, in *erreur.
bool SauverListeTraduction(const QString &path, const QTreeWidget *liste, const TextesHorsListe &horsListe = {},
                           QString *erreur = nullptr, int *entreeIllisible = nullptr);
// Copies the keys and numbers of source into destination, every text empty.
void CopierListeLangue(const QTreeWidget *source, QTreeWidget *destination);
