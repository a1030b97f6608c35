#include "TestSupport.h"

#include "core/Traduction.h"
#include "platform/ProgramFolder.h"
#include "tools/ListesTraduction.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace {
QString ecrire(const QString &name, const QByteArray &bytes)
{
    const QString path = platform::ProgramFolder::filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray lire(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "key|column 0|column 1" for every item.
QStringList contenu(const QTreeWidget &l)
{
    QStringList out;
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        out << cleItem(l.topLevelItem(i)) + QLatin1Char('|') + l.topLevelItem(i)->text(0) + QLatin1Char('|')
                   + l.topLevelItem(i)->text(1);
    return out;
}

void remplir(QTreeWidget &l, const QStringList &texts)
{
    l.setColumnCount(2);
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QTreeWidgetItem(&l);
        item->setData(0, Qt::UserRole, cleEntree(i + 1));
        item->setText(0, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        item->setText(1, texts[i]);
    }
}
} // namespace

// The list procedures of the language-file editor.
class tst_ListesTraduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void writer()
    {
        QTreeWidget l;
        remplir(l, {"a", "", "c"});
        const QString path = platform::ProgramFolder::filePath(QStringLiteral("out.lng"));
        QVERIFY(SauverListeTraduction(path, &l));
        QCOMPARE(lire(path), QByteArray("001:\ta\r\n002:\t\r\n003:\tc\r\n"));
        l.topLevelItem(0)->setText(1, QStringLiteral("é"));
        QVERIFY(SauverListeTraduction(path, &l));
        QCOMPARE(lire(path).mid(5, 1), QByteArray("\xE9"));
    }

    void writerRefusesLettersItCannotHold()
    {
        QTreeWidget l;
        remplir(l, {"a", "b", "Ωmega", "日本"});
        const QString path = ecrire(QStringLiteral("old.lng"), "001:\told\r\n");
        QString error;
        int entry = 0;
        QVERIFY(!SauverListeTraduction(path, &l, {}, &error, &entry));
        QCOMPARE(entry, 3);
        QCOMPARE(error, QStringLiteral("Ω")); // the letters of the first such entry, named
        QCOMPARE(lire(path), QByteArray("001:\told\r\n"));
    }

    // The lists show what the program reads of the same file, line for
    // line: a new list and a list overlaid give the texts the program puts
    // in its table, and stop where it stops.
    void readsAsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries"); // "number|text", as the program takes them
        QTest::newRow("plain") << QByteArray("001:\tFichier\r\n") << QStringList({"1|Fichier"});
        QTest::newRow("no tab") << QByteArray("001:Fichier\r\n") << QStringList({"1|ichier"});
        QTest::newRow("blanks trimmed") << QByteArray("002:\t  Ouvrir  \r\n") << QStringList({"2|Ouvrir"});
        QTest::newRow("second tab kept") << QByteArray("003:\t\tX\r\n") << QStringList({"3|\tX"});
        QTest::newRow("colon in text") << QByteArray("004:\ta: b\r\n") << QStringList({"4|a: b"});
        QTest::newRow("control bytes dropped")
            << QByteArray("081:\tPr\xE9" "f\xE9rences\x01\x07\x1B\x7F-A\r\n") << QStringList({"81|Préférences-A"});
        QTest::newRow("control bytes at the ends, tabs kept")
            << QByteArray("005:\t\x01 A\t\x1B" "B \x7F\r\n") << QStringList({"5|A\tB"});
        QTest::newRow("number beyond every entry stops")
            << QByteArray("001:\tA\r\n9999999999:\tX\r\n003:\tC\r\n") << QStringList({"1|A"});
        QTest::newRow("number 252 stops") << QByteArray("002:\tA\r\n252:\tX\r\n003:\tC\r\n") << QStringList({"2|A"});
        QTest::newRow("zero stops") << QByteArray("000:\tX\r\n001:\tA\r\n") << QStringList();
        QTest::newRow("letters stop") << QByteArray("001:\tA\r\nx5:\tX\r\n003:\tC\r\n") << QStringList({"1|A"});
        QTest::newRow("fraction rounds") << QByteArray("2.5:\tA\r\n") << QStringList({"3|A"});
        QTest::newRow("empty line stops") << QByteArray("001:\tA\r\n\r\n003:\tC\r\n") << QStringList({"1|A"});
        QTest::newRow("number read again") << QByteArray("002:\tA\r\n002:\tB\r\n002:\t\r\n") << QStringList({"2|B"});
        // A "***" alone shows nothing in the editor; laid over a text the
        // file gave before, it is what the program shows.
        QTest::newRow("*** read after a text")
            << QByteArray("002:\tA\r\n002:\t***\r\n002:\t\r\n") << QStringList({"2|***"});
        QTest::newRow("text read after ***, then ***")
            << QByteArray("002:\t***\r\n002:\tB\r\n002:\t***\r\n003:\tC\r\n") << QStringList({"2|***", "3|C"});
        QTest::newRow("text read after *** over a text")
            << QByteArray("002:\tA\r\n002:\t***\r\n002:\tB\r\n") << QStringList({"2|B"});
    }
    void readsAsTheProgram()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        const QString path = ecrire(QStringLiteral("t.lng"), file);

        // The program: the entries its reading sets.
        TabTraduction.fill(QString());
        LireFichierLangue(path);
        QStringList program;
        for (int i = 0; i < kNombreTextes; ++i)
            if (!TabTraduction[size_t(i)].isEmpty())
                program << QString::number(i + 1) + QLatin1Char('|') + TabTraduction[size_t(i)];
        QCOMPARE(program, entries);

        // A new list, and an overlay of a list of every entry.
        const auto texts = [](const QTreeWidget &l) {
            QStringList out;
            for (int i = 0; i < l.topLevelItemCount(); ++i)
                if (!l.topLevelItem(i)->text(1).isEmpty())
                    out << cleItem(l.topLevelItem(i)).mid(2) + QLatin1Char('|') + l.topLevelItem(i)->text(1);
            return out;
        };
        QTreeWidget nouvelle;
        nouvelle.setColumnCount(2);
        ChargerListeLangue(&nouvelle, path);
        QCOMPARE(texts(nouvelle), entries);
        QTreeWidget overlay;
        remplir(overlay, QStringList(kNombreTextes, QString()));
        QVERIFY(ChargerListeTraduction(&overlay, path).isEmpty());
        QCOMPARE(texts(overlay), entries);
    }

    void newListReader()
    {
        const QString path = ecrire(QStringLiteral("ref.lng"),
                                    "001:\tFichier\r\n002:\t***\r\n007:\tSept\r\n010:\t Dix \r\n007:\tagain\r\n"
                                    "\r\n011:\tafter the end\r\n");
        QTreeWidget l;
        l.setColumnCount(2);
        ChargerListeLangue(&l, path);
        // A number read again keeps its place and takes the later text, as in
        // the program's table.
        QCOMPARE(contenu(l), QStringList({"A 1|0001|Fichier", "A 7|0007|again", "A 10|0010|Dix"}));
        QCOMPARE(l.currentItem(), l.topLevelItem(1));
        ChargerListeLangue(&l, platform::ProgramFolder::filePath(QStringLiteral("missing.lng")));
        QCOMPARE(l.topLevelItemCount(), 0);
    }

    void overlayReader()
    {
        QTreeWidget l;
        remplir(l, {"un", "deux", "trois"});
        const QString path = ecrire(QStringLiteral("en.lng"),
                                    "002:\ttwo\r\n003:\t***\r\n009:\tnine\r\n001:\tone\r\nz:\tbad\r\n002:\tlost\r\n");
        // The entry the list has no row for comes back, for the save.
        QCOMPARE(ChargerListeTraduction(&l, path), TextesHorsListe({{9, QStringLiteral("nine")}}));
        QCOMPARE(contenu(l), QStringList({"A 1|0001|one", "A 2|0002|two", "A 3|0003|trois"}));
        QCOMPARE(l.currentItem(), l.topLevelItem(0));
        // A missing file leaves the list as it was.
        ChargerListeTraduction(&l, platform::ProgramFolder::filePath(QStringLiteral("missing.lng")));
        QCOMPARE(contenu(l), QStringList({"A 1|0001|one", "A 2|0002|two", "A 3|0003|trois"}));
    }

    // A save changes only what the user changed: an item left as loaded is
    // written with what the program read for its entry ("***" too), the
    // entries without a row follow, and no line the program never read.
    void writerKeepsWhatTheProgramReads()
    {
        QTreeWidget l;
        remplir(l, {"", "", "", "", ""});
        const QString path = ecrire(QStringLiteral("en.lng"),
                                    "001:\tone\r\n002:\t***\r\n004:\tfo\x01ur\r\n005:\tfive\r\n200:\textra\r\n"
                                    "9999999999:\tstop\r\n003:\tnever read\r\n");
        const TextesHorsListe horsListe = ChargerListeTraduction(&l, path);
        QCOMPARE(contenu(l), QStringList({"A 1|0001|one", "A 2|0002|", "A 3|0003|", "A 4|0004|four", "A 5|0005|five"}));
        l.topLevelItem(4)->setText(1, QStringLiteral("FIVE"));
        const QString out = platform::ProgramFolder::filePath(QStringLiteral("out.lng"));
        QVERIFY(SauverListeTraduction(out, &l, horsListe));
        QCOMPARE(lire(out), QByteArray("001:\tone\r\n002:\t***\r\n003:\t\r\n004:\tfour\r\n005:\tFIVE\r\n200:\textra\r\n"));
        // A text changed and changed back is as loaded.
        l.topLevelItem(1)->setText(1, QStringLiteral("x"));
        l.topLevelItem(1)->setText(1, QString());
        QVERIFY(SauverListeTraduction(out, &l, horsListe));
        QVERIFY(lire(out).contains("\r\n002:\t***\r\n"));
    }

    void copy()
    {
        QTreeWidget source, destination;
        remplir(source, {"un", "deux"});
        remplir(destination, {"x", "y", "z"});
        CopierListeLangue(&source, &destination);
        QCOMPARE(contenu(destination), QStringList({"A 1|0001|", "A 2|0002|"}));
        QCOMPARE(destination.currentItem(), destination.topLevelItem(1));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_ListesTraduction)
#include "tst_ListesTraduction.moc"
