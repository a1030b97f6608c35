/*
 * Checks how CDDB entry replies are decoded from bytes by DecodeCddbText and parsed into
 * CddbEntryFields by ParseEntry. Fixture files are wrapped as a full 210 read reply and compared
 * field by field. Other statuses and short text must reset the fields, and bytes in Windows-1252
 * or UTF-8 must decode to the same text. Keys are matched in any ASCII case, repeated keys
 * concatenate, and parsing stops at the "." line.
 */
#include "TestSupport.h"

#include "discinfo/CddbEntry.h"

#include <QFile>
#include <QTest>

using namespace discinfo;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(AMBRELO_TEST_DATA_DIR "/cddb/") + name);
    // A missing or unreadable fixture yields an empty array, which entries() rejects before
    // parsing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A read reply: the status line, the entry's bytes, the closing ".".
QString readReply(const QByteArray &entry)
{
    // The status line and terminator are joined as bytes before decoding, so the whole reply,
    // status line included, goes through the same encoding detection.
    return DecodeCddbText("210 rock 15025603 CD database entry follows (until terminating `.')\r\n" + entry + ".\r\n");
}

} // namespace

class tst_CddbEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entries_data();
    void entries();
    void otherReplies_data();
    void otherReplies();
    void decoding_data();
    void decoding();
    void stopsAtTerminator();
    void keysInAnyCase();
};

void tst_CddbEntry::entries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("trackNotes");

    // This row expects three empty track notes, one per title, where the rows below expect an
    // empty list.
    QTest::newRow("artist / album") << "artist-album.xmcd" << "Artist" << "Album" << "1999" << "Rock" << 3
                                    << QStringList{"One", "Two", "Three"} << "" << QStringList{"", "", ""};
    QTest::newRow("compilation, empty year and genre")
        << "compilation.xmcd" << "Compilation" << "Compilation" << "" << "" << 0 << QStringList{"A"} << ""
        << QStringList{};
    // Only the first two parts become artist and album, and a revision that is not a number gives
    // 0.
    QTest::newRow("A / B / C, revision x") << "three-parts.xmcd" << "A" << "B" << "2001" << "Jazz" << 0
                                           << QStringList{"Solo"} << "" << QStringList{};
    // A title continued on a second line is joined into one, "Part one and part two".
    QTest::newRow("title over two lines")
        << "split-title.xmcd" << "Long artist" << "Long album title" << "" << "" << 12
        << QStringList{"Un", "Deux", "Trois", "Part one and part two", "Cinq"} << "" << QStringList{};
    QTest::newRow("escapes in notes") << "notes.xmcd" << "Artiste" << "Album" << "" << "" << 0 << QStringList{"Un"}
                                      << "First line\r\nsecond\\tline and more\r\n"
                                      << QStringList{"Note one\r\nnext continued", "Note two"};
    // Text that looks like a key inside a value is kept as it is.
    QTest::newRow("keys inside values stay text")
        << "key-in-title.xmcd" << "Band" << "The ttitle and extt dyear=1 record" << "1984" << "" << 0
        << QStringList{"Intro", "Song about ttitle2=x", "Outro"} << "" << QStringList{"see extt1=y", "Two"};
    QTest::newRow("bare LF lines") << "bare-lf.xmcd" << "Lf Artist" << "Lf Album" << "2010" << "Pop" << 7
                                   << QStringList{"First", "Second"} << "" << QStringList{};
    // The same three titles are expected from both encodings below.
    const QStringList accented{QStringLiteral("Non, je ne regrette rien"), QStringLiteral("L'Hymne à l'amour"),
                               QStringLiteral("Mon légionnaire – œuvre")};
    QTest::newRow("accents in Windows-1252") << "accents-cp1252.xmcd" << QStringLiteral("Édith Piaf")
                                             << QStringLiteral("Chansons célèbres") << "1960" << "Chanson" << 0
                                             << accented << "" << QStringList{};
    QTest::newRow("accents in UTF-8") << "accents-utf8.xmcd" << QStringLiteral("Édith Piaf")
                                      << QStringLiteral("Chansons célèbres") << "1960" << "Chanson" << 0 << accented
                                      << "" << QStringList{};
}

void tst_CddbEntry::entries()
{
    QFETCH(QString, file);
    QFETCH(QString, artist);
    QFETCH(QString, album);
    QFETCH(QString, year);
    QFETCH(QString, genre);
    QFETCH(int, revision);
    QFETCH(QStringList, titles);
    QFETCH(QString, notes);
    QFETCH(QStringList, trackNotes);

    const QByteArray bytes = fixture(file);
    QVERIFY(!bytes.isEmpty());
    CddbEntryFields fields;
    // LookupResult is set beforehand and checked afterwards: a 210 reply leaves it untouched.
    // otherReplies shows any other reply resetting it to 0.
    fields.LookupResult = 2;
    ParseEntry(readReply(bytes), fields);
    QCOMPARE(fields.ArtistName, artist);
    QCOMPARE(fields.AlbumName, album);
    QCOMPARE(fields.AlbumYear, year);
    QCOMPARE(fields.AlbumGenre, genre);
    QCOMPARE(int(fields.AlbumRevision), revision);
    QCOMPARE(fields.TrackNames, titles);
    QCOMPARE(fields.AlbumNotes, notes);
    QCOMPARE(fields.TrackNotes, trackNotes);
    QCOMPARE(fields.LookupResult, 2);
    // No carriage return may survive in a title, artist or album, whether the fixture's lines end
    // in CRLF or bare LF.
    for (const QString &text : fields.TrackNames + QStringList{fields.ArtistName, fields.AlbumName})
        QVERIFY2(!text.contains(QLatin1Char('\r')), qPrintable(text));
}

void tst_CddbEntry::otherReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("401 no such entry") << "401 rock 15025603 No such CD entry\r\n";
    // Entry lines after a 402 status are not parsed, so this DTITLE never reaches the fields.
    QTest::newRow("402 server error") << "402 Server error.\r\nDTITLE=Leak / Through\r\n.\r\n";
    QTest::newRow("403 corrupt") << "403 Database entry is corrupt.\r\n";
    QTest::newRow("empty") << "";
    // Two characters are too short to hold a status, yet they still reset LookupResult.
    QTest::newRow("short") << "21";
}

void tst_CddbEntry::otherReplies()
{
    QFETCH(QString, reply);
    CddbEntryFields fields;
    fields.LookupResult = 1;
    ParseEntry(reply, fields);
    QCOMPARE(fields.LookupResult, 0);
    QVERIFY(fields.ArtistName.isEmpty());
    QVERIFY(fields.AlbumName.isEmpty());
    QVERIFY(fields.TrackNames.isEmpty());
}

void tst_CddbEntry::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("abc") << "abc";
    // Bytes 0x80, 0x93 and 0x94 are the euro sign and curly quotes in Windows-1252, and 0xE9 is é.
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80 \x93x\x94") << QStringLiteral("café € “x”");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("café €");
    // The valid pair C3 A9 is followed by a lone E9, so the whole input is read as Windows-1252
    // rather than mixing the two: Ã© then é.
    QTest::newRow("broken UTF-8 reads as Windows-1252") << QByteArray("\xC3\xA9\xE9") << QStringLiteral("Ã©é");
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_CddbEntry::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCddbText(bytes), text);
}

void tst_CddbEntry::stopsAtTerminator()
{
    CddbEntryFields fields;
    // The second DTITLE and the track title come after the "." line and are ignored.
    ParseEntry(QStringLiteral("210 rock 1 entry\r\nDTITLE=A / B\r\n.\r\nDTITLE=C / D\r\nTTITLE0=x\r\n"), fields);
    QCOMPARE(fields.ArtistName, QStringLiteral("A"));
    QVERIFY(fields.TrackNames.isEmpty());
    // Without a "." line the reply is read to its end; a line without "="
    // after a track key changes nothing.
    CddbEntryFields open;
    ParseEntry(QStringLiteral("210 rock 1 entry\nTTITLE0=x\nTTITLE1\nTTITLE1=y"), open);
    QCOMPARE(open.TrackNames, (QStringList{"x", "y"}));
}

void tst_CddbEntry::keysInAnyCase()
{
    CddbEntryFields fields;
    // The revision comment line is matched without regard to case.
    ParseEntry(QStringLiteral("210 rock 1 entry\r\n# revision: 4\r\ndTitle=A / B\r\nDyear=1977\r\ndgenre=Punk\r\n"
                              "ttitle0=x\r\nttitle0=y\r\nTtItLe1=w\r\nextt0=n\r\nExTd=note\r\n"
                              // A letter that only folds to a key letter outside ASCII is no key.
                              "\u017FTITLE1=z\r\n.\r\n"),
               fields);
    QCOMPARE(fields.AlbumRevision, qint16(4));
    QCOMPARE(fields.ArtistName, QStringLiteral("A"));
    QCOMPARE(fields.AlbumName, QStringLiteral("B"));
    QCOMPARE(fields.AlbumYear, QStringLiteral("1977"));
    QCOMPARE(fields.AlbumGenre, QStringLiteral("Punk"));
    // The two ttitle0 lines concatenate into xy, and the key starting with U+017F is not read as
    // TTITLE1, so track 1 stays w.
    QCOMPARE(fields.TrackNames, (QStringList{QStringLiteral("xy"), QStringLiteral("w")}));
    QCOMPARE(fields.TrackNotes, QStringList{QStringLiteral("n")});
    QCOMPARE(fields.AlbumNotes, QStringLiteral("note"));
}

AMBRELO_TEST_CLASS(tst_CddbEntry)

#include "tst_CddbEntry.moc"
