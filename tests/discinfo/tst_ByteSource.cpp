#include "TestSupport.h"

#include "discinfo/ByteSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace discinfo;

// The readers' view of a file: the file form keeps its first 4 KiB and the
// block a small read brought in, and must give the same bytes as the memory
// form whatever the order of the reads; BlockReader must hold exactly the
// bytes of the source from its position on, across every edge of its blocks.

namespace {

constexpr qint64 kSourceSize = 20000;

QByteArray patternedBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (qint64 i = 0; i < size; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        bytes[i] = char(state);
    }
    return bytes;
}

// The same bytes as a file and in memory, for as long as it lives.
struct BothSources {
    explicit BothSources(const QByteArray &bytes) : memory(bytes)
    {
        const QString path = dir.filePath(QStringLiteral("bytes.bin"));
        QFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
            out.close();
        file = std::make_unique<FileByteSource>(path);
    }
    QTemporaryDir dir;
    MemoryByteSource memory;
    std::unique_ptr<FileByteSource> file;
};

} // namespace

class tst_ByteSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openByName_data();
    void openByName();
    void readsInTurn_data();
    void readsInTurn();
    void blockReader_data();
    void blockReader();
};

void tst_ByteSource::openByName_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringList() << QStringLiteral("track.mp3");
    QTest::newRow("accents and symbols") << QStringList{QStringLiteral("Été")} << QStringLiteral("café ♫ 日本.mp3");
    // Longer than the name the source encodes on the stack.
    const QString longName = QString(70, QChar(0xE9)) + QString(100, QLatin1Char('x')); // 240 bytes of UTF-8
    QTest::newRow("long path") << QStringList{longName, longName, longName} << QStringLiteral("piste.mp3");
}

void tst_ByteSource::openByName()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QString folder = dir.path();
    for (const QString &sub : std::as_const(folders)) {
        QVERIFY(QDir(folder).mkdir(sub));
        folder += QLatin1Char('/') + sub;
    }
    const QString path = folder + QLatin1Char('/') + name;
    const QByteArray bytes = patternedBytes(6000);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), qint64(bytes.size()));
    out.close();

    FileByteSource byName(path);
    FileByteSource byBytes(QFile::encodeName(path));
    for (FileByteSource *source : {&byName, &byBytes}) {
        QCOMPARE(source->size(), qint64(bytes.size()));
        QCOMPARE(source->readBytes(5000, 100), bytes.mid(5000, 100));
    }
    FileByteSource missing(path + QLatin1Char('x'));
    QCOMPARE(missing.size(), qint64(0));
}

void tst_ByteSource::readsInTurn_data()
{
    // Offset and length of each read, in the order they are made.
    QTest::addColumn<QList<qint64>>("reads");
    QTest::newRow("first block, then past it") << QList<qint64>{0, 10, 4090, 6, 4090, 12, 4096, 100};
    QTest::newRow("small reads walking on") << QList<qint64>{9000, 10, 9010, 300, 12000, 10, 12500, 3000, 13090, 20, 16000, 4};
    QTest::newRow("back into an earlier block") << QList<qint64>{9000, 10, 15000, 10, 9005, 10, 15001, 4};
    QTest::newRow("large reads between small ones") << QList<qint64>{8000, 10, 7000, 9000, 8004, 2, 100, 19900};
    QTest::newRow("at the end and past it") << QList<qint64>{kSourceSize - 128, 128, kSourceSize - 2, 10, kSourceSize, 4,
                                                             kSourceSize + 5, 4, -3, 10, 500, 0, 500, -1};
}

void tst_ByteSource::readsInTurn()
{
    QFETCH(QList<qint64>, reads);
    const QByteArray bytes = patternedBytes(kSourceSize);
    BothSources sources(bytes);
    QCOMPARE(sources.file->size(), kSourceSize);
    for (ByteSource *source : {static_cast<ByteSource *>(sources.file.get()), static_cast<ByteSource *>(&sources.memory)}) {
        for (qsizetype i = 0; i + 1 < reads.size(); i += 2) {
            const qint64 offset = reads[i], length = reads[i + 1];
            const QByteArray expected = offset < 0 || length <= 0 ? QByteArray() : bytes.mid(offset, length);
            QByteArray got(qMax<qint64>(length, 0) + 8, '\x5A');
            const qint64 count = source->read(offset, got.data(), length);
            QCOMPARE(count, qint64(expected.size()));
            QCOMPARE(got.left(count), expected);
            QVERIFY2(got.mid(count) == QByteArray(got.size() - count, '\x5A'), "bytes written past the count");
            // What the source says it holds is the file's bytes from there on.
            const QByteArrayView held = source->inMemory(offset);
            QCOMPARE(held.toByteArray(), bytes.mid(offset, held.size()));
        }
    }
}

void tst_ByteSource::blockReader_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("firstBlock");
    QTest::addColumn<qint64>("block");
    QTest::addColumn<qint64>("keep"); // bytes before the end that each step keeps
    QTest::newRow("blocks of 4 KiB") << qint64(0) << qint64(4096) << qint64(4096) << qint64(100);
    QTest::newRow("small first block, then large") << qint64(1500) << qint64(512) << qint64(9000) << qint64(1445);
    QTest::newRow("blocks smaller than what is kept") << qint64(7) << qint64(3) << qint64(5) << qint64(40);
    QTest::newRow("keep everything") << qint64(19000) << qint64(64) << qint64(64) << qint64(1000000);
    QTest::newRow("one block holds all") << qint64(0) << qint64(65536) << qint64(65536) << qint64(0);
    QTest::newRow("start past the end") << qint64(kSourceSize + 3) << qint64(4096) << qint64(4096) << qint64(0);
}

void tst_ByteSource::blockReader()
{
    QFETCH(qint64, start);
    QFETCH(qint64, firstBlock);
    QFETCH(qint64, block);
    QFETCH(qint64, keep);
    const QByteArray bytes = patternedBytes(kSourceSize);
    BothSources sources(bytes);
    for (ByteSource *source : {static_cast<ByteSource *>(sources.file.get()), static_cast<ByteSource *>(&sources.memory)}) {
        BlockReader reader(*source, start, firstBlock, block);
        qint64 pos = start;
        qint64 steps = 0;
        while (reader.advance(pos)) {
            QVERIFY(++steps <= kSourceSize);
            QCOMPARE(reader.start(), pos);
            QVERIFY(reader.end() > pos && reader.end() <= kSourceSize);
            QCOMPARE(reader.atEnd(), reader.end() == kSourceSize);
            const QByteArray held(reinterpret_cast<const char *>(reader.data()), reader.end() - reader.start());
            QCOMPARE(held, bytes.mid(reader.start(), held.size()));
            // Looks inside, across the end of, before and past what is held.
            for (const qint64 at : {reader.start(), reader.end() - 3, reader.start() - 5, reader.end() + 7}) {
                char got[6] = {};
                const qint64 count = reader.read(at, got, sizeof got);
                const QByteArray expected = at < 0 ? QByteArray() : bytes.mid(at, sizeof got);
                QCOMPARE(QByteArray(got, count), expected);
            }
            pos = qMax(pos, reader.end() - keep);
        }
        // Every byte from the start on came through.
        QCOMPARE(reader.end(), qMax(start, kSourceSize));
        QVERIFY(reader.atEnd());
    }
}

AMBRELO_TEST_CLASS(tst_ByteSource)
#include "tst_ByteSource.moc"
