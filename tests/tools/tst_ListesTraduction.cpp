#include "TestSupport.h"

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
        QVERIFY(!SauverListeTraduction(path, &l, &error, &entry));
        QCOMPARE(entry, 3);
        QCOMPARE(error, QStringLiteral("Ω")); // the letters of the first such entry, named
        QCOMPARE(lire(path), QByteArray("001:\told\r\n"));
    }

    void lineReader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "001:\tFichier" << false << 1 << "Fichier";
        QTest::newRow("no tab") << "001:Fichier" << false << 1 << "ichier";
        QTest::newRow("blanks trimmed") << "002:\t  Ouvrir  " << false << 2 << "Ouvrir";
        QTest::newRow("second tab kept") << "003:\t\tX" << false << 3 << "\tX";
        QTest::newRow("colon in text") << "004:\ta: b" << false << 4 << "a: b";
        QTest::newRow("stars") << "005:\t***" << false << 0 << "***";
        QTest::newRow("not a number") << "x5:\tA" << false << 0 << "A";
        QTest::newRow("fraction") << "1.5:\tA" << false << 0 << "A";
        QTest::newRow("zero") << "000:\tA" << false << 0 << "A";
        QTest::newRow("empty line") << "" << true << 0 << "";
        QTest::newRow("no colon") << "Fichier" << true << 0 << "";
    }
    void lineReader()
    {
        QFETCH(QString, line);
        QFETCH(bool, ends);
        QFETCH(int, number);
        QFETCH(QString, text);
        const auto l = lireLigneLangue(line);
        QCOMPARE(!l.has_value(), ends);
        if (l) {
            QCOMPARE(l->numero, number);
            QCOMPARE(l->texte, text);
        }
    }

    void newListReader()
    {
        const QString path = ecrire(QStringLiteral("ref.lng"),
                                    "001:\tFichier\r\n002:\t***\r\n007:\tSept\r\nxx:\tbad\r\n007:\tagain\r\n"
                                    "010:\t Dix \r\n\r\n011:\tafter the end\r\n");
        QTreeWidget l;
        l.setColumnCount(2);
        ChargerListeLangue(&l, path);
        QCOMPARE(contenu(l), QStringList({"A 1|0001|Fichier", "A 7|0007|Sept", "A 10|0010|Dix"}));
        QCOMPARE(l.currentItem(), l.topLevelItem(2));
        ChargerListeLangue(&l, platform::ProgramFolder::filePath(QStringLiteral("missing.lng")));
        QCOMPARE(l.topLevelItemCount(), 0);
    }

    void overlayReader()
    {
        QTreeWidget l;
        remplir(l, {"un", "deux", "trois"});
        const QString path = ecrire(QStringLiteral("en.lng"),
                                    "002:\ttwo\r\n003:\t***\r\n009:\tnine\r\nz:\tbad\r\n001:\tone\r\n");
        ChargerListeTraduction(&l, path);
        QCOMPARE(contenu(l), QStringList({"A 1|0001|one", "A 2|0002|two", "A 3|0003|trois"}));
        QCOMPARE(l.currentItem(), l.topLevelItem(0));
        // A missing file leaves the list as it was.
        ChargerListeTraduction(&l, platform::ProgramFolder::filePath(QStringLiteral("missing.lng")));
        QCOMPARE(contenu(l), QStringList({"A 1|0001|one", "A 2|0002|two", "A 3|0003|trois"}));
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
