#pragma once
// Builds the bytes of small MP3 files for the reader tests: ID3v2 tags and
// frames of each version, ID3v1 blocks and MPEG-1 Layer III audio.

#include <QByteArray>
#include <QString>
#include <QStringConverter>

namespace mp3builder {

inline QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
    return b;
}

inline QByteArray syncSafe(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char((v >> 21) & 0x7F), b[1] = char((v >> 14) & 0x7F), b[2] = char((v >> 7) & 0x7F), b[3] = char(v & 0x7F);
    return b;
}

// Text payloads: the encoding byte, then the text.
inline QByteArray latin1(const QByteArray &text) { return QByteArray(1, '\0') + text; }
inline QByteArray utf8(const QString &text) { return QByteArray(1, '\3') + text.toUtf8(); }
inline QByteArray utf16(const QString &text, bool bigEndian = false, bool bom = true)
{
    QByteArray out(1, '\1');
    if (bom)
        out += bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

inline QByteArray frame23(const char *id, const QByteArray &payload, quint8 flags2 = 0)
{
    return QByteArray(id, 4) + bigEndian32(quint32(payload.size())) + char(0) + char(flags2) + payload;
}

inline QByteArray frame24(const char *id, const QByteArray &payload, quint8 flags2 = 0)
{
    return QByteArray(id, 4) + syncSafe(quint32(payload.size())) + char(0) + char(flags2) + payload;
}

inline QByteArray frame22(const char *id, const QByteArray &payload)
{
    const quint32 n = quint32(payload.size());
    return QByteArray(id, 3) + char(n >> 16) + char(n >> 8) + char(n) + payload;
}

// Inserts a zero after every 0xFF that is followed by 0xE0 or more or by zero.
inline QByteArray unsynchronise(const QByteArray &bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (quint8(bytes[i]) == 0xFF && (i + 1 == bytes.size() || quint8(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == 0))
            out += char(0);
    }
    return out;
}

inline QByteArray tag(int version, const QByteArray &body, quint8 flags = 0, int padding = 0)
{
    const QByteArray all = body + QByteArray(padding, '\0');
    return QByteArray("ID3") + char(version) + char(0) + char(flags) + syncSafe(quint32(all.size())) + all;
}

inline QByteArray id3v1(const QByteArray &title, const QByteArray &artist, const QByteArray &album,
                        const QByteArray &year, const QByteArray &comment, quint8 genre)
{
    auto field = [](const QByteArray &text, int size) { return text.left(size) + QByteArray(size - qMin(int(text.size()), size), '\0'); };
    return QByteArray("TAG") + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
         + field(comment, 30) + char(genre);
}

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo: frames of 417 bytes.
inline QByteArray cbrAudio(int frames = 12)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF), frame[1] = char(0xFB), frame[2] = char(0x90), frame[3] = char(0x64);
    return frame.repeated(frames);
}

// size bytes of frames of frameLength bytes, each beginning with header and
// filled with filler after it; size may cut the last frame.
inline QByteArray repeatedFrames(const QByteArray &header, int frameLength, qint64 size, char filler = '\x11')
{
    QByteArray frame(frameLength, filler);
    frame.replace(0, header.size(), header);
    QByteArray bytes = frame.repeated(int(size / frameLength + 1));
    bytes.truncate(size);
    return bytes;
}

// MPEG-2 Layer III, 22.05 kHz mono at 64 kbit/s: 208-byte frames (FF F3 80 C0),
// which the MPEG-1 frame search does not take. With lures, each frame's audio
// holds the bytes of two MPEG-1 Layer III headers that no frame follows.
inline QByteArray mpeg2Audio(qint64 size, bool lures = false)
{
    QByteArray frame = repeatedFrames(QByteArray::fromHex("FFF380C0"), 208, 208);
    if (lures) {
        frame.replace(40, 4, QByteArray::fromHex("FFFB9064"));
        frame.replace(150, 4, QByteArray::fromHex("FFFAB000"));
    }
    QByteArray bytes = frame.repeated(int(size / 208 + 1));
    bytes.truncate(size);
    return bytes;
}

} // namespace mp3builder
