#pragma once
// The MP3 reader: one ReadMP3 fills the public fields with the values of the
// file's first MPEG-1 Layer III frame (version, layer, mode, sample rate,
// bitrate, VBR, playing time) and of its tags (ID3v1 block at the end, ID3v2
// versions 2.2 to 2.4 at the start; ID3v2 values win field by field, an empty
// ID3v2 value never erases an ID3v1 value except the genre). Tag texts keep
// no control character: a tab becomes a blank, the others go.
//
// Only the bytes that are needed are read: the ID3v2 header and frames, the
// audio up to the first MPEG frame (in blocks, so a file without one costs one
// pass) and the last 128 bytes. Every read is bounds-checked: a
// truncated or hostile file leaves fields empty, nothing more.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace discinfo {

class ByteSource;
struct TagLayout;

class clsMP3 {
public:
    QString Duration;    // playing time "mm:ss" (at least two minute digits)
    QString Frequency;   // sample rate in Hz
    QString Mode;        // channel mode name
    QString MpegLayer;   // layer number
    QString MpegVersion; // MPEG version number
    QString BitRate;     // kbit/s; for a Xing (VBR) file the whole part of the average
    QString Songname;
    QString Artist;
    QString Album;
    QString Year;
    QString Comment; // ID3v1 only
    QString Genre;   // genre name, or the genre text of an ID3v2 tag
    QString Track;   // ID3v2 only, as the tag holds it
    bool VBR = false;
    QString Files;   // filled by the folder listing
    QString Subdirs; // filled by the folder listing

    // Lists a folder (a path ending with "/"): Files gets RootDir + name + "|"
    // for every entry matching filetype (wildcards "*" and "?", letter case
    // ignored, "*.*" matching every name, "." and ".." included when they
    // match); Subdirs gets name + "|" for every subfolder. True.
    bool SearchDir(const QString &RootDir, const QString &filetype);

    // Reads one file; fields the file does not give stay empty. Always true.
    bool ReadMP3(const QString &FileName);
    // The same for a file named by the bytes the folder listing gave, which
    // need not be UTF-8 (names written by other systems).
    bool ReadMP3AtLocalPath(const QByteArray &localPath);
    // The same for the bytes of a file held in memory.
    bool ReadMP3FromMemory(QByteArrayView fileBytes);

    // How much the frame search reads at a time once past its first block.
    static constexpr qint64 kFrameSearchBlock = 64 * 1024;
    // Where ReadMP3 takes the first frame from: the offset of its header, -1
    // when the file holds none (or is too short to be read). blockSize is how
    // much the search reads at a time; small blocks put headers across the
    // edges of blocks.
    static qint64 firstFrameOffset(ByteSource &source, qint64 blockSize = kFrameSearchBlock);

    // Name of an ID3v1 genre number 0..125; "" for any other number.
    static QString GenreName(int number);
    // Binary digits of four bytes, first byte and highest bit first, without the
    // zeros before the first "1" (four zero bytes give "").
    static QString BytesToBin(const quint8 bytes[4]);
    // Value of a text of binary digits; only the characters "1" count.
    static qint32 BinToLong(const QString &text);

private:
    void clearFields();
    void readAll(ByteSource &source);
    void ReadMpegHeader(ByteSource &source, const TagLayout &layout);
    void ReadTags(ByteSource &source, const TagLayout &layout);
};

} // namespace discinfo
