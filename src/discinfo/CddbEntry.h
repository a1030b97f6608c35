#pragma once
// A CDDB entry (the xmcd text: "#" comment lines and "KEY=value" lines) taken
// apart into the fields the CDDB client hands out, and the decoding of CDDB
// bytes (server replies, local database files) into text.
//
// Rules that keep outside data from shifting fields:
// - a key is recognised only at the start of its line (letter case ignored),
//   so a title or note that contains "ttitle", "extt" or "dyear=" stays text;
// - lines end with CR LF or LF alike, and no CR reaches a value;
// - every cut of a line is bounds-checked; a revision that is no 16-bit
//   number leaves the revision as it was;
// - a read reply other than 210 is no match.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace discinfo {

struct CddbEntryFields {
    QString ArtistName;
    QString AlbumName;
    QString AlbumYear;
    QString AlbumGenre;
    QString AlbumNotes;
    qint16 AlbumRevision = 0;
    QStringList TrackNames; // item 0 is the first TTITLE key met
    QStringList TrackNotes; // item 0 is the first EXTT key met
    qint32 LookupResult = 0;
};

// Fills fields from a read reply ("210 …" status line, the entry, a "." line).
// Any other status sets LookupResult to 0 and changes nothing else.
void ParseEntry(const QString &reply, CddbEntryFields &fields);

// CDDB bytes as text: UTF-8 when the bytes are valid UTF-8 and hold at least
// one multi-byte sequence (protocol level 6, some servers), otherwise
// Windows-1252 (the ISO-8859-1 letters of level 5 included). The text keeps
// its line ends and no other control character (a tab becomes a blank).
QString DecodeCddbText(QByteArrayView bytes);

} // namespace discinfo
