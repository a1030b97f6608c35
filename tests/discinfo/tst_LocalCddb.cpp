/*
 * Tests the local CDDB tree reader mQueryFS and the uFREEDB lookup path that uses it. Entries are
 * written under a temporary root as category/range files, in Latin-1 or UTF-8 and with LF or CRLF
 * line ends, then read back. rangeFiles checks which range file holds an ID, and entryReading
 * checks how one entry is cut out of a file. lookups runs a full LookupMediaByToc against the
 * tree, using a match chooser to pick between categories.
 */
#include "TestSupport.h"

#include "discinfo/mQueryFS.h"
#include "discinfo/uFREEDB.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace discinfo;

namespace {

// The disc of the lookups; the generated tree stores it under the ID the
// client computes, in a range file named after its first byte.
const QString kToc = QStringLiteral("150 18000");

// Builds the lines of one xmcd entry: header comments, DISCID, DTITLE, DYEAR, one TTITLEn per
// track numbered from 0, then EXTD and PLAYORDER. The tests pass PLAYORDER= as the end key.
QStringList entryLines(const QString &id, const QString &title, const QStringList &tracks)
{
    QStringList lines{QStringLiteral("#FILENAME=") + id, QStringLiteral("# xmcd"), QStringLiteral("#"),
                      QStringLiteral("DISCID=") + id, QStringLiteral("DTITLE=") + title, QStringLiteral("DYEAR=1971")};
    for (int i = 0; i < tracks.size(); ++i)
        lines << QStringLiteral("TTITLE%1=%2").arg(i).arg(tracks[i]);
    lines << QStringLiteral("EXTD=") << QStringLiteral("PLAYORDER=");
    return lines;
}

// Opens in append mode so that several calls build one file, and creates parent folders first.
// Each line is written as Latin-1, or UTF-8 when asked, followed by eol. A failed open ends the
// helper at QVERIFY.
void writeFile(const QString &path, const QStringList &lines, const char *eol = "\n", bool utf8 = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    for (const QString &line : lines)
        file.write((utf8 ? line.toUtf8() : line.toLatin1()) + eol);
}

} // namespace

class tst_LocalCddb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rangeFiles_data();
    void rangeFiles();
    void entryReading();
    void lookups_data();
    void lookups();
    void missingRoot();
};

void tst_LocalCddb::rangeFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("found");
    // A name XXtoYY covers the ID's first byte in hexadecimal, with both ends included: 7a lies in
    // 60to7f. The 80toff file, though listed first, is passed over.
    QTest::newRow("7a in 60to7f, not 80toff") << QStringList{"80toff", "60to7f", "00to5f"} << "7a123456" << "60to7f";
    QTest::newRow("upper-case hexadecimal") << QStringList{"00TO7F", "80TOFF"} << "8b000001" << "80TOFF";
    QTest::newRow("a non-hexadecimal name is passed over") << QStringList{"motors", "00toff"} << "7a000001" << "00toff";
    QTest::newRow("no range holds it") << QStringList{"00to1f"} << "7a000001" << "";
    // An ID whose first byte is not hexadecimal matches no range at all.
    QTest::newRow("identifier not hexadecimal") << QStringList{"00toff"} << "zz000001" << "";
}

void tst_LocalCddb::rangeFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QString, id);
    QFETCH(QString, found);
    QTemporaryDir root;
    for (const QString &name : names)
        writeFile(root.filePath(QStringLiteral("rock/") + name), {QStringLiteral("x")});
    QCOMPARE(mQueryFS::TrouverFichierEntree(root.path(), QStringLiteral("rock"), id), found);
    // A trailing slash on the root must give the same file.
    QCOMPARE(mQueryFS::TrouverFichierEntree(root.path() + QLatin1Char('/'), QStringLiteral("rock"), id), found);
}

void tst_LocalCddb::entryReading()
{
    QTemporaryDir root;
    const QString id = QStringLiteral("7a123456");
    // The first line holding the ID is never examined; an entry without its
    // end key is not found.
    QStringList lines{QStringLiteral("#FILENAME=7a123456")};
    lines << entryLines(QStringLiteral("11111111"), QStringLiteral("Autre / Disque"), {QStringLiteral("x")});
    lines << entryLines(id, QStringLiteral("Long artist / Long al"), {QStringLiteral("Un")});
    // Adds a second DTITLE line right after the first, so the title continues across two lines.
    lines.insert(lines.indexOf(QStringLiteral("DTITLE=Long artist / Long al")) + 1, QStringLiteral("DTITLE=bum title"));
    writeFile(root.filePath(QStringLiteral("rock/60to7f")), lines, "\r\n");
    // The file uses CRLF. The entry must keep single CRLF line ends, starting at "# xmcd" and
    // ending with the end key followed by a dot.
    const QString entry = mQueryFS::LireEntreeLocale(root.path(), QStringLiteral("rock"), QStringLiteral("60to7f"), id,
                                                     QStringLiteral("PLAYORDER="));
    QVERIFY(entry.startsWith(QStringLiteral("# xmcd\r\n")));
    QVERIFY(entry.endsWith(QStringLiteral("PLAYORDER=\r\n.")));
    QVERIFY(!entry.contains(QStringLiteral("\r\r")));
    // Each DTITLE line is prefixed with category and ID and joined without a separator, giving
    // "rock 7a123456 Long artist / Long al" followed directly by "rock 7a123456 bum title".
    QCOMPARE(mQueryFS::LireTitreEntree(root.path(), QStringLiteral("rock"), QStringLiteral("60to7f"), id,
                                       QStringLiteral("PLAYORDER=")),
             QStringLiteral("rock 7a123456 Long artist / Long alrock 7a123456 bum title"));

    // An ID only on the first line of a file, and an entry cut before its end key.
    writeFile(root.filePath(QStringLiteral("jazz/00toff")), {QStringLiteral("#FILENAME=7a123456"), QStringLiteral("x")});
    // The ID appears only on the never-examined first line, so no entry is found.
    QCOMPARE(mQueryFS::LireEntreeLocale(root.path(), QStringLiteral("jazz"), QStringLiteral("00toff"), id,
                                        QStringLiteral("PLAYORDER=")),
             QString());
    QStringList cut = entryLines(id, QStringLiteral("A / B"), {QStringLiteral("Un")});
    // Dropping the final PLAYORDER= line leaves the entry without its end key, so no title is
    // returned.
    cut.removeLast();
    writeFile(root.filePath(QStringLiteral("folk/00toff")), QStringList{QStringLiteral("#")} + cut);
    QCOMPARE(mQueryFS::LireTitreEntree(root.path(), QStringLiteral("folk"), QStringLiteral("00toff"), id,
                                       QStringLiteral("PLAYORDER=")),
             QString());
    // A missing path and a folder both read as an empty string.
    QCOMPARE(mQueryFS::LireFichierTexte(root.filePath(QStringLiteral("missing"))), QString());
    QCOMPARE(mQueryFS::LireFichierTexte(root.path()), QString()); // a folder is no file
}

void tst_LocalCddb::lookups_data()
{
    QTest::addColumn<QStringList>("categories"); // where the disc is stored
    QTest::addColumn<bool>("firstMatch");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("trailingSlash");
    // The result column holds LookupMediaByToc's return: 2 for a single match, 1 when the disc is
    // in two categories, 0 when it is in none.
    QTest::newRow("one category: exact") << QStringList{"rock"} << true << 2 << "rock" << false;
    QTest::newRow("root with a trailing slash") << QStringList{"rock"} << true << 2 << "rock" << true;
    QTest::newRow("jazz and rock: jazz read first") << QStringList{"rock", "jazz"} << true << 1 << "jazz" << false;
    QTest::newRow("jazz and rock: rock chosen") << QStringList{"rock", "jazz"} << false << 1 << "rock" << false;
    QTest::newRow("nowhere") << QStringList{} << true << 0 << "" << false;
}

void tst_LocalCddb::lookups()
{
    QFETCH(QStringList, categories);
    QFETCH(bool, firstMatch);
    QFETCH(int, result);
    QFETCH(QString, category);
    QFETCH(bool, trailingSlash);

    testsupport::TestEnvironment env;
    QTemporaryDir root;
    uFREEDB client;
    // The range file is named from the ID's first two digits at both ends. For this TOC the ID is
    // 0200ee01, which gives 02to02.
    const QString id = client.CalMediaID(kToc);
    const QString range = id.left(2) + QStringLiteral("to") + id.left(2);
    // The empty blues folder has no range file, and the lookup must pass over it without any
    // error.
    QDir().mkpath(root.filePath(QStringLiteral("blues")));
    // Rock is written as Latin-1 with CRLF, jazz as UTF-8 with LF, and any other category as
    // Latin-1 with LF. All of them must decode to the same accented names.
    for (const QString &c : categories)
        writeFile(root.filePath(c + QLatin1Char('/') + range),
                  QStringList{QStringLiteral("#")}
                      + entryLines(id, QStringLiteral("Édith / Mélodies (%1)").arg(c), {QStringLiteral("Étoiles filantes")}),
                  c == QLatin1String("rock") ? "\r\n" : "\n", c == QLatin1String("jazz"));

    client.setCDDBFilePath(root.path() + (trailingSlash ? QStringLiteral("/") : QString()));
    client.setQueryLocalDatabase(true);
    client.setUseFirstMatch(firstMatch);
    QStringList rows;
    // The chooser sees the titles with jazz before rock and returns 2, picking rock. With
    // firstMatch set, the jazz entry, which is read first, is used directly.
    client.setMatchChooser([&](const QStringList &r, bool flag) -> qint16 {
        rows = r;
        Q_UNUSED(flag);
        return 2;
    });
    QSignalSpy errors(&client, &uFREEDB::ProtocolError);
    QCOMPARE(client.LookupMediaByToc(kToc), result);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(client.GetAlbumCategory(), category);
    if (result == 0) {
        QVERIFY(client.GetArtistName().isEmpty());
        return;
    }
    if (!firstMatch)
        QCOMPARE(rows, (QStringList{QStringLiteral("Édith / Mélodies (jazz)"), QStringLiteral("Édith / Mélodies (rock)")}));
    QCOMPARE(client.GetArtistName(), QStringLiteral("Édith"));
    QCOMPARE(client.GetAlbumName(), QStringLiteral("Mélodies (%1)").arg(category));
    QCOMPARE(client.GetTrackName(1), QStringLiteral("Étoiles filantes"));
    QCOMPARE(client.GetAlbumYear(), QStringLiteral("1971"));
}

// Both an empty path and a folder that does not exist must give 0, plus exactly one error with
// code 8885 and the French message.
void tst_LocalCddb::missingRoot()
{
    testsupport::TestEnvironment env;
    uFREEDB client;
    client.setQueryLocalDatabase(true);
    for (const QString &root : {QString(), QStringLiteral("/nonexistent/cddb")}) {
        client.setCDDBFilePath(root);
        QSignalSpy errors(&client, &uFREEDB::ProtocolError);
        QCOMPARE(client.LookupMediaByToc(kToc), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 8885);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Le répertoire de la base de donnée locale n'existe pas!"));
    }
}

AMBRELO_TEST_CLASS(tst_LocalCddb)
#include "tst_LocalCddb.moc"
