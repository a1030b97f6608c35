#include "discinfo/CddbEntry.h"

#include "platform/ControlCharacters.h"
#include "platform/TextFile.h"

#include <QStringDecoder>
#include <QStringTokenizer>

#include <optional>

namespace discinfo {

namespace {

// The keys are ASCII: a letter matches in either case, anything else only
// itself.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool startsWithKey(QStringView line, QLatin1StringView key)
{
    if (line.size() < key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (asciiLower(line[i].unicode()) != asciiLower(key[i].unicode()))
            return false;
    return true;
}

// Turns the entry's "\n" escapes into line breaks; other escapes stay.
QString expandNewlines(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
}

// The status code of a reply: its first three characters as a number.
std::optional<int> statusCode(const QString &reply)
{
    const QString head = reply.left(3);
    if (head.size() != 3)
        return std::nullopt;
    for (QChar c : head)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    return head.toInt();
}

// A key=value line whose key repeats continues the last item; another key
// starts a new item.
void addOrContinue(QStringList &items, QStringView &lastKey, QStringView key, const QString &value)
{
    if (!items.isEmpty() && key == lastKey) {
        items.last() += value;
        return;
    }
    items << value;
    lastKey = key;
}

} // namespace

void ParseEntry(const QString &reply, CddbEntryFields &fields)
{
    if (statusCode(reply) != 210) {
        fields.LookupResult = 0;
        return;
    }
    QString title;
    QStringView lastTitleKey, lastNoteKey; // within reply
    // Read line by line where the reply lies: only what is kept is copied.
    for (QStringView line : QStringTokenizer(reply, QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line == QLatin1String("."))
            break;
        // The keys start differently: a line's first character tells which
        // it can be, and lines starting otherwise are passed over at once.
        switch (line.isEmpty() ? u'\0' : asciiLower(line.front().unicode())) {
        case u'#':
            if (startsWithKey(line, QLatin1String("# Revision:"))) {
                bool ok = false;
                const int revision = line.mid(11).trimmed().toInt(&ok);
                if (ok && revision >= -32768 && revision <= 32767)
                    fields.AlbumRevision = qint16(revision);
            }
            break;
        case u'd':
            if (startsWithKey(line, QLatin1String("DYEAR="))) {
                fields.AlbumYear = line.mid(6).toString();
            } else if (startsWithKey(line, QLatin1String("DGENRE="))) {
                const QStringView genre = line.mid(7);
                if (!genre.isEmpty())
                    fields.AlbumGenre = genre.toString();
            } else if (startsWithKey(line, QLatin1String("DTITLE="))) {
                title += line.mid(7);
                const QStringList parts = title.split(QLatin1String(" / "));
                fields.ArtistName = parts.value(0);
                fields.AlbumName = parts.size() > 1 ? parts[1] : fields.ArtistName;
            }
            break;
        case u't':
        case u'e': {
            const bool trackTitle = startsWithKey(line, QLatin1String("TTITLE"));
            if (trackTitle || startsWithKey(line, QLatin1String("EXTT"))) {
                const qsizetype equals = line.indexOf(QLatin1Char('='));
                if (equals < 0)
                    break;
                const QStringView key = line.left(equals);
                const QString value = line.mid(equals + 1).toString();
                if (trackTitle)
                    addOrContinue(fields.TrackNames, lastTitleKey, key, value);
                else
                    addOrContinue(fields.TrackNotes, lastNoteKey, key, expandNewlines(value));
            } else if (startsWithKey(line, QLatin1String("EXTD="))) {
                // Escapes are expanded after joining, so a "\n" cut across
                // two EXTD lines still becomes a line break.
                fields.AlbumNotes += line.mid(5);
                fields.AlbumNotes = expandNewlines(fields.AlbumNotes);
            }
            break;
        }
        default:
            break;
        }
    }
}

namespace {

QString decodeBytes(QByteArrayView bytes)
{
    bool multiByte = false;
    for (char c : bytes)
        if (quint8(c) >= 0x80) {
            multiByte = true;
            break;
        }
    if (!multiByte) // plain ASCII reads the same in every one of them
        return QString::fromLatin1(bytes);
    // Checked before it is decoded: a Windows-1252 reply (the usual one) is
    // not decoded twice.
    if (!bytes.isValidUtf8())
        return platform::Cp1252::decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return utf8.decode(bytes);
}

} // namespace

QString DecodeCddbText(QByteArrayView bytes)
{
    // Every CDDB text enters here: no control character gets past it, only
    // the line ends the reply is read by.
    return platform::WithoutControlCharacters(decodeBytes(bytes), platform::ControlsKept::LineBreaks);
}

} // namespace discinfo
