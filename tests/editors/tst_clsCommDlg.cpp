/*
 * Checks the common-dialog wrapper clsCommDlg and its free-function counterparts against scripted
 * answers from the platform dialog seam, so no real window opens. Each dialog test installs a
 * platform::dialogs::ScopedHandler that keeps the request map sent for one dialog kind
 * ("openFile", "colour" or "font") and returns a canned reply. The filter tests need no handler,
 * because setFilter2 alone builds the NUL-separated filter text. A fresh TestEnvironment is made
 * before each test function and dropped after it.
 */
#include "TestSupport.h"

#include "core/clsCommDlg.h"
#include "editors/OuvrirImageDlg.h"
#include "core/modCMDialog.h"

#include "platform/DialogSeam.h"

#include <QColor>
#include <QFont>
#include <QTest>

namespace commdlgtest {

// One filter pair: the text shown and the pattern(s).
using FilterPair = std::pair<QString, QString>;

// Turns a flat list of alternating description and pattern strings into pairs, taking two strings
// per step, so the list must hold an even number of entries. Example: {"All files (*.*)", "*.*"}
// gives one pair.
std::vector<FilterPair> pairs(std::initializer_list<const char *> texts)
{
    std::vector<FilterPair> result;
    for (auto it = texts.begin(); it != texts.end(); it += 2)
        result.emplace_back(QString::fromUtf8(*it), QString::fromUtf8(*(it + 1)));
    return result;
}

} // namespace commdlgtest

// Registers the vector with the meta-type system so that QTest::addColumn and QFETCH can carry it
// as a data column.
Q_DECLARE_METATYPE(std::vector<commdlgtest::FilterPair>)

using namespace commdlgtest;

class tst_clsCommDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each test function and cleanup after it, so every test starts from
    // its own environment and sees no settings left by another.
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void filter2_data();
    void filter2();
    void showOpenThroughSeam();
    void showOpenCancel();
    void colour();
    void font();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_clsCommDlg::filter2_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<std::vector<FilterPair>>("expected");
    // Each bit of value adds the pairs of one file type. A value of zero gives an empty filter
    // text.
    QTest::newRow("0 gives nothing") << 0 << std::vector<FilterPair>{};
    QTest::newRow("1 alone: all files") << 1 << pairs({"All files (*.*)", "*.*"});
    // Value 3 sets bit 1 together with the bitmap bit, and only the bitmap pair remains. The
    // all-files pair of bit 1 shows only when bit 1 is the sole bit, as the row before shows.
    QTest::newRow("1 with bitmap: bitmap only") << 3 << pairs({"Bitmap images (*.bmp)", "*.bmp"});
    QTest::newRow("picture types 2282")
        << 2282
        << pairs({"Bitmap images (*.bmp)", "*.bmp", "Enhanced Metafile (*.emf)", "*.emf",
                  "GIF images (*.gif)", "*.gif", "Icon images (*.ico)", "*.ico",
                  "JPG images (*.jpg)", "*.jpg", "Windows Metafile (*.wmf)", "*.wmf"});
    // The bits are written here from high to low, yet the pairs come out in the order of the
    // class's type table.
    QTest::newRow("table order, not bit order of the call")
        << (2048 | 512 | 4 | 16 | 256 | 1024)
        << pairs({"Word documents (*.doc)", "*.doc", "Applications (*.exe)", "*.exe",
                  "MIDI sequence (*.mid)", "*.mid", "Text documents (*.txt)", "*.txt",
                  "Wave audio files (*.wav)", "*.wav", "Windows Metafile (*.wmf)", "*.wmf"});
    // One of these two bits names no type and adds nothing; the other gives the JPG pair.
    QTest::newRow("unknown bits add nothing") << (4096 | 128) << pairs({"JPG images (*.jpg)", "*.jpg"});
}

void tst_clsCommDlg::filter2()
{
    QFETCH(int, value);
    QFETCH(std::vector<FilterPair>, expected);
    clsCommDlg dlg;
    dlg.setFilter2(value);
    // Filter2 hands back the number exactly as it was set, including bits that add nothing.
    QCOMPARE(dlg.Filter2(), value);

    // The exact text: pairs separated by single NULs, no NUL at either end.
    QString text;
    // Each pair is prefixed with a NUL, and mid(1) then drops the first one. With no pairs both
    // steps leave an empty string, which matches the empty Filter of value 0.
    for (const auto &[description, pattern] : expected)
        text += QChar(0) + description + QChar(0) + pattern;
    QCOMPARE(dlg.Filter(), text.mid(1));
}

void tst_clsCommDlg::showOpenThroughSeam()
{
    QVariantMap seen;
    int calls = 0;
    // The handler answers only "openFile" requests and returns nullopt for every other kind. It
    // counts its calls and keeps the request map for the checks below.
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("openFile"))
                return std::nullopt;
            ++calls;
            seen = request;
            // The reply is a map holding the chosen path and the filter index picked. ShowOpen
            // copies that index, here 3, into FilterIndex.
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
    // setStyle also writes the global StyleDialogue, which the request then reports as "style".
    QCOMPARE(StyleDialogue, 1);

    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("/data/pics/b.gif"));
    QCOMPARE(calls, 1);
    // With style 1, ShowOpen replaces the 123 set above with kFlagsExplorer, and the request
    // carries 0x281824 as its flags.
    QCOMPARE(dlg.Flags(), clsCommDlg::kFlagsExplorer);
    QCOMPARE(seen.value("flags").toInt(), 0x281824);
    QCOMPARE(seen.value("filterIndex").toInt(), 5);
    QCOMPARE(seen.value("initialDir").toString(), QStringLiteral("/data/pics"));
    QCOMPARE(seen.value("initialFile").toString(), QStringLiteral("a.jpg"));
    QCOMPARE(seen.value("title").toString(), QStringLiteral("Choisir"));
    QCOMPARE(seen.value("style").toInt(), 1);
    // The NUL-separated pairs reach the dialog as its name filters, each
    // description carrying its pattern already.
    QCOMPARE(seen.value("filters").toStringList(),
             (QStringList{"Bitmap images (*.bmp)", "Enhanced Metafile (*.emf)", "GIF images (*.gif)",
                          "Icon images (*.ico)", "JPG images (*.jpg)", "Windows Metafile (*.wmf)"}));
    // The index comes from the reply's 3, not from the 5 set before the call.
    QCOMPARE(dlg.FilterIndex(), qint16(3));
    QCOMPARE(dlg.FileName(), QStringLiteral("a.jpg")); // not updated

    // Style 0: the plain dialog, without flags; StyleDialogue follows.
    dlg.setStyle(0);
    // With style 0, the 0x1000 just set is dropped, and both the stored and the requested flags
    // become 0.
    dlg.setFlags(0x1000);
    dlg.ShowOpen(nullptr);
    QCOMPARE(dlg.Flags(), 0);
    QCOMPARE(seen.value("flags").toInt(), 0);
    QCOMPARE(StyleDialogue, 0);

    // A plain path answer keeps the filter index.
    platform::dialogs::ScopedHandler plain(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> {
            return QStringLiteral("/x/y.bmp");
        });
    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("/x/y.bmp"));
    // A string reply carries no filterIndex, so the index stays at 3 from the earlier call.
    QCOMPARE(dlg.FilterIndex(), qint16(3));
}

void tst_clsCommDlg::showOpenCancel()
{
    platform::dialogs::ScopedHandler handler(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> {
            // An empty path stands for a cancel, and the reply's filterIndex of 4 must not be
            // taken.
            return QVariantMap{{"path", ""}, {"filterIndex", 4}};
        });
    clsCommDlg dlg;
    dlg.setFilter2(kTypesImages);
    dlg.setFilterIndex(2);
    dlg.setFileName(QStringLiteral("a.jpg"));
    dlg.setCancelError(true); // stored only: no error
    dlg.setStyle(1);
    // On a cancel, ShowOpen returns the file name that was set, and FilterIndex keeps its 2.
    QCOMPARE(dlg.ShowOpen(nullptr), QStringLiteral("a.jpg"));
    QCOMPARE(dlg.FilterIndex(), qint16(2));

    qint32 code = 99;
    qint16 index = 1;
    // The free function returns an empty string on the same cancel and resets the code passed by
    // reference from 99 to 0.
    QCOMPARE(OuvrirFichierDlg(nullptr, code, dlg.Filter(), QString(), QString(), index, 0, QString()),
             QString());
    QCOMPARE(code, 0);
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

    // The owner's Window colour is the initial colour the request carries.
    QWidget owner;
    QPalette palette = owner.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    owner.setPalette(palette);
    clsCommDlg dlg;

    // A colour whose number equals a failure code of the old design is a colour.
    reply = QColor(3, 0, 0);
    // A QColor is packed as red + 256 × green + 65536 × blue, so QColor(3, 0, 0) gives 3.
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>(3));
    // The owner's colour is packed the same way: 10 + 256 × 20 + 65536 × 30 = 1971210.
    QCOMPARE(seen.value("initialColour").toUInt(), 10u + 256u * 20u + 65536u * 30u);

    // An integer reply is taken as the packed number itself.
    reply = QVariant(0x00FF8040);
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>(0x00FF8040));

    // A cancel is no colour at all.
    reply = QVariant();
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>());
    // An invalid QColor also counts as a cancel and gives an empty optional.
    reply = QColor();
    QCOMPARE(dlg.ShowColor(&owner), std::optional<quint32>());

    // With no owner and an initial value of -5, the request carries 0 as its initial colour, and
    // the code set by reference goes from 7 to 0.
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
    // Only the face comes from the owner's font. For this owner the request also carries point
    // size 16, bold and not italic.
    QCOMPARE(seen.value("face").toString(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(seen.value("pointSize").toInt(), 16);
    QVERIFY(seen.value("bold").toBool());
    QVERIFY(!seen.value("italic").toBool());

    // A QFont reply is reduced to its family name.
    reply = QFont(QStringLiteral("Liberation Sans"));
    QCOMPARE(dlg.ShowFont(&owner), QStringLiteral("Liberation Sans"));

    // An empty string reply gives an empty result.
    reply = QString();
    QCOMPARE(dlg.ShowFont(&owner), QString());
}

AMBRELO_TEST_CLASS(tst_clsCommDlg)
#include "tst_clsCommDlg.moc"
