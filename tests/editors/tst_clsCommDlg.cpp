#include "TestSupport.h"

#include "core/clsCommDlg.h"
#include "editors/OuvrirImageDlg.h"
#include "core/modCMDialog.h"

#include "platform/DialogSeam.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::vector<FilterPair>)

namespace {

std::vector<FilterPair> pairs(std::initializer_list<const char *> texts)
{
    std::vector<FilterPair> result;
    for (auto it = texts.begin(); it != texts.end(); it += 2)
        result.emplace_back(QString::fromUtf8(*it), QString::fromUtf8(*(it + 1)));
    return result;
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The names the dialog's file list shows, once the folder has been read.
QStringList listedNames(QFileDialog &dialogue)
{
    auto *view = dialogue.findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

} // namespace

class tst_clsCommDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void filter2_data();
    void filter2();
    void qtFilters_data();
    void qtFilters();
    void filterIndexMapping_data();
    void filterIndexMapping();
    void showOpenThroughSeam();
    void showOpenCancel();
    void patternsIgnoreCase_data();
    void patternsIgnoreCase();
    void colour();
    void font();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_clsCommDlg::filter2_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<std::vector<FilterPair>>("expected");
    QTest::newRow("0 gives nothing") << 0 << std::vector<FilterPair>{};
    QTest::newRow("1 alone: all files") << 1 << pairs({"All files (*.*)", "*.*"});
    QTest::newRow("1 with bitmap: bitmap only") << 3 << pairs({"Bitmap images (*.bmp)", "*.bmp"});
    QTest::newRow("picture types 2282")
        << 2282
        << pairs({"Bitmap images (*.bmp)", "*.bmp", "Enhanced Metafile (*.emf)", "*.emf",
                  "GIF images (*.gif)", "*.gif", "Icon images (*.ico)", "*.ico",
                  "JPG images (*.jpg)", "*.jpg", "Windows Metafile (*.wmf)", "*.wmf"});
    QTest::newRow("table order, not bit order of the call")
        << (2048 | 512 | 4 | 16 | 256 | 1024)
        << pairs({"Word documents (*.doc)", "*.doc", "Applications (*.exe)", "*.exe",
                  "MIDI sequence (*.mid)", "*.mid", "Text documents (*.txt)", "*.txt",
                  "Wave audio files (*.wav)", "*.wav", "Windows Metafile (*.wmf)", "*.wmf"});
    QTest::newRow("unknown bits add nothing") << (4096 | 128) << pairs({"JPG images (*.jpg)", "*.jpg"});
}

void tst_clsCommDlg::filter2()
{
    QFETCH(int, value);
    QFETCH(std::vector<FilterPair>, expected);
    clsCommDlg dlg;
    dlg.setFilter2(value);
    QCOMPARE(dlg.Filter2(), value);
    QCOMPARE(filterPairs(dlg.Filter()), expected);

    // The exact text: pairs separated by single NULs, no NUL at either end.
    QString text;
    for (const auto &[description, pattern] : expected)
        text += QChar(0) + description + QChar(0) + pattern;
    QCOMPARE(dlg.Filter(), text.mid(1));
}

void tst_clsCommDlg::qtFilters_data()
{
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QStringList>("expected");
    const QChar nul(0);
    QTest::newRow("descriptions that carry their pattern")
        << clsCommDlg::filterForTypes(2 | 128)
        << QStringList{"Bitmap images (*.bmp)", "JPG images (*.jpg)"};
    QTest::newRow("pattern added in brackets, several patterns")
        << QString("Images" + QString(nul) + "*.jpg;*.png" + nul + "Jackets" + nul + "*.audiocd")
        << QStringList{"Images (*.jpg *.png)", "Jackets (*.audiocd)"};
    QTest::newRow("empty description ends the list")
        << QString("A" + QString(nul) + "*.a" + nul + nul + "B" + nul + "*.b")
        << QStringList{"A (*.a)"};
    QTest::newRow("empty") << QString() << QStringList{};
}

void tst_clsCommDlg::qtFilters()
{
    QFETCH(QString, filtre);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filtre), expected);
}

void tst_clsCommDlg::filterIndexMapping_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::newRow("0 starts on the first pair") << 0 << 6 << 0;
    QTest::newRow("1 is the first pair") << 1 << 6 << 0;
    QTest::newRow("5 is jpg of the picture types") << 5 << 6 << 4;
    QTest::newRow("last") << 6 << 6 << 5;
    QTest::newRow("beyond the list") << 7 << 6 << 0;
    QTest::newRow("negative") << -3 << 6 << 0;
    QTest::newRow("no pairs") << 2 << 0 << 0;
}

void tst_clsCommDlg::filterIndexMapping()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, row);
    QCOMPARE(filterRowForIndex(index, count), row);
    if (count > 0)
        QCOMPARE(filterRowForIndex(filterIndexForRow(row), count), row);
    QCOMPARE(filterIndexForRow(row), qint16(row + 1));
}

void tst_clsCommDlg::showOpenThroughSeam()
{
    QVariantMap seen;
    int calls = 0;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("openFile"))
                return std::nullopt;
            ++calls;
            seen = request;
            return QVariantMap{{"path", "/data/pics/b.gif"}, {"filterIndex", 3}};
        });

    clsCommDlg dlg;
    dlg.setFilter2(kTypesImages);
    dlg.setFilterIndex(5);
    dlg.setInitDir(QStringLiteral("/data/pics"));
    dlg.setFileName(QStringLiteral("a.jpg"));
    dlg.setDialogTitle(QStringLiteral("Choisir"));
    dlg.setFlags(123); // overwritten by ShowOpen
    dlg.setStyle(1);
    QCOMPARE(StyleDialogue, 1);

    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("/data/pics/b.gif"));
    QCOMPARE(calls, 1);
    QCOMPARE(dlg.Flags(), clsCommDlg::kFlagsExplorer);
    QCOMPARE(seen.value("options").toInt(), 0x281824);
    QCOMPARE(seen.value("filterIndex").toInt(), 5);
    QCOMPARE(seen.value("initialDir").toString(), QStringLiteral("/data/pics"));
    QCOMPARE(seen.value("initialFile").toString(), QStringLiteral("a.jpg"));
    QCOMPARE(seen.value("title").toString(), QStringLiteral("Choisir"));
    QCOMPARE(seen.value("style").toInt(), 1);
    QCOMPARE(seen.value("filters").toStringList().size(), 6);
    QCOMPARE(dlg.FilterIndex(), qint16(3));
    QCOMPARE(dlg.FileName(), QStringLiteral("a.jpg")); // not updated

    // Style 0: the plain dialog, without flags; StyleDialogue follows.
    dlg.setStyle(0);
    dlg.setFlags(0x1000);
    dlg.ShowOpen(nullptr);
    QCOMPARE(dlg.Flags(), 0);
    QCOMPARE(seen.value("options").toInt(), 0);
    QCOMPARE(StyleDialogue, 0);

    // A plain path answer keeps the filter index.
    platform::dialogs::ScopedHandler plain(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> {
            return QStringLiteral("/x/y.bmp");
        });
    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("/x/y.bmp"));
    QCOMPARE(dlg.FilterIndex(), qint16(3));
}

void tst_clsCommDlg::showOpenCancel()
{
    platform::dialogs::ScopedHandler handler(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> {
            return QVariantMap{{"path", ""}, {"filterIndex", 4}};
        });
    clsCommDlg dlg;
    dlg.setFilter2(kTypesImages);
    dlg.setFilterIndex(2);
    dlg.setFileName(QStringLiteral("a.jpg"));
    dlg.setCancelError(true); // stored only: no error
    dlg.setStyle(1);
    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("a.jpg"));
    QCOMPARE(dlg.FilterIndex(), qint16(2));

    qint32 code = 99;
    qint16 index = 1;
    QCOMPARE(OuvrirFichierDlg(nullptr, code, dlg.Filter(), QString(), QString(), index, 0, QString()),
             QString());
    QCOMPARE(code, 0);
}

void tst_clsCommDlg::patternsIgnoreCase_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("jpg lists every case, not jpeg") << 5 << QStringList{"PHOTO.JPG", "holiday.Jpg", "sub"};
    QTest::newRow("emf stays listed") << 2 << QStringList{"drawing.EMF", "sub"};
    QTest::newRow("0: first pair, bitmaps") << 0 << QStringList{"a.bmp", "sub"};
}

void tst_clsCommDlg::patternsIgnoreCase()
{
    QFETCH(int, filterIndex);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    for (const char *name : {"PHOTO.JPG", "holiday.Jpg", "scan.jpeg", "a.bmp", "drawing.EMF", "notes.txt"})
        QVERIFY(touch(dir.filePath(QString::fromLatin1(name))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    StyleDialogue = 0;
    auto dialogue = makeOpenDialog(nullptr, clsCommDlg::filterForTypes(kTypesImages), dir.path(),
                                   QString(), qint16(filterIndex), 0, QString());
    QCOMPARE(dialogue->selectedNameFilter(),
             qtNameFilters(clsCommDlg::filterForTypes(kTypesImages))
                 .at(filterRowForIndex(filterIndex, 6)));
    dialogue->show();
    QTRY_COMPARE(listedNames(*dialogue), listed);
}

void tst_clsCommDlg::colour()
{
    QVariantMap seen;
    QVariant reply;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("colour"))
                return std::nullopt;
            seen = request;
            return reply;
        });

    QWidget owner;
    QPalette palette = owner.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    owner.setPalette(palette);
    clsCommDlg dlg;

    // A colour whose number equals a failure code of the old design is a colour.
    reply = QColor(3, 0, 0);
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>(3));
    QCOMPARE(seen.value("initialColour").toUInt(), 10u + 256u * 20u + 65536u * 30u);

    reply = QVariant(0x00FF8040);
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>(0x00FF8040));

    // A cancel is no colour at all.
    reply = QVariant();
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>());
    reply = QColor();
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>());

    qint32 code = 7;
    reply = QVariant(0);
    QCOMPARE(ChoisirCouleurDlg(nullptr, code, -5, 0), std::optional<quint32>(0));
    QCOMPARE(code, 0);
    QCOMPARE(seen.value("initialColour").toUInt(), 0u);
}

void tst_clsCommDlg::font()
{
    QVariantMap seen;
    QVariant reply;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("font"))
                return std::nullopt;
            seen = request;
            return reply;
        });
    QWidget owner;
    owner.setFont(QFont(QStringLiteral("DejaVu Serif")));
    clsCommDlg dlg;

    reply = QStringLiteral("DejaVu Sans Mono");
    QCOMPARE(dlg.ShowFont(&owner), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(seen.value("face").toString(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(seen.value("pointSize").toInt(), 16);
    QVERIFY(seen.value("bold").toBool());
    QVERIFY(!seen.value("italic").toBool());

    reply = QFont(QStringLiteral("Liberation Sans"));
    QCOMPARE(dlg.ShowFont(&owner), QStringLiteral("Liberation Sans"));

    reply = QString();
    QCOMPARE(dlg.ShowFont(&owner), QString());
}

AMBRELO_TEST_CLASS(tst_clsCommDlg)
#include "tst_clsCommDlg.moc"
