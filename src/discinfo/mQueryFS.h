#pragma once
// Reading a CDDB database copied to disk: category folders under a root, and
// in each range files named "xxtoyy" (two hexadecimal digits, "to", two
// more) that hold the entries whose disc identifiers begin with a byte from
// xx to yy. An entry is found by a line holding its identifier (never the
// file's first line) and ends with its end-key line ("PLAYORDER=").
//
// Paths are joined with "/", so a root with or without a trailing "/" reads
// the same. Only regular files are read; their bytes are decoded as server
// replies are. Lines end with LF or CR LF alike.

#include <QString>

namespace discinfo::mQueryFS {

// The range file of the category that holds the identifier's first byte, by
// name order; names whose ends are not hexadecimal are passed over. "" when
// none holds it.
QString TrouverFichierEntree(const QString &root, const QString &category, const QString &discId);

// The entry's lines after its identifier line up to and including the end-key
// line, each followed by CR LF, then "."; "" when the identifier or the end
// key is missing.
QString LireEntreeLocale(const QString &root, const QString &category, const QString &file, const QString &discId,
                         const QString &endKey);

// The match line of the entry: the category, the identifier and the title of
// each "DTITLE=" line before the end key; "" when there is none.
QString LireTitreEntree(const QString &root, const QString &category, const QString &file, const QString &discId,
                        const QString &endKey);

// The whole file as text; "" for an empty, missing or irregular file.
QString LireFichierTexte(const QString &path);

} // namespace discinfo::mQueryFS
