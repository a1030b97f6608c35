#pragma once
// Conversions shared by the disc readers, the CDDB client and the MP3 reader:
// the raw table of contents and CD-Text that a drive returns (READ TOC/PMA/ATIP,
// formats 0 and 5, addresses in minute-second-frame form) into the TOC string
// and the CD-Text string, zero padding for hexadecimal fields, and error
// texts. Text from outside goes through the platform's cleaner
// (platform/ControlCharacters.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace discinfo {

// Sizes of the two raw layouts the readers fill.
inline constexpr int kTocBufferSize = 804;     // header + 100 descriptors of 8 bytes
inline constexpr int kCdTextBufferSize = 4612; // header + 256 packs of 18 bytes

// The TOC string: the frame offsets (75 a second, lead-in included) of every track
// start and then of the lead-out, separated by single blanks. Gives "" when the
// table has no track (first and last track 0), more than 99 tracks, or no
// descriptor with the position-data flag (0x10). Fails (no value) when the last
// track number is below the first, or when the buffer is too short to hold the
// descriptors its header announces.
std::optional<QString> TocToFrameOffsets(QByteArrayView tocBuffer);

// The CD-Text string: album performer, album title, two empty fields, the
// message, then the title of each track 1..highest track met, every field
// followed by "|". Gives "" when the buffer holds no title, performer,
// songwriter, composer, arranger or message pack. Fails (no value) when a title
// belongs to a track numbered 100 or more, or such a track number is met.
// Packs beyond the end of a short buffer are treated as absent.
std::optional<QString> ParseCdText(QByteArrayView cdTextBuffer);

// "0" characters put in front of text until it is width long; a text that is
// already as long or longer comes back unchanged.
QString PadZeros(const QString &text, qint16 width);

// The system's message text for an error number; when the system has none, a
// fallback by language: 1 "Unbekannter Fehler", 2 "Erreur Inconnue", any other
// value "UnKnown Error".
QString GetErrorText(qint32 errorNumber, qint32 cddbLanguage);

} // namespace discinfo
