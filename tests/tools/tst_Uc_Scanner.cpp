/*
 * Tests the scanner page by driving it the way a user would, mostly through Boutons_Click, while a
 * dialog handler answers every chooser, file, question and message request and records what was
 * asked. Before scanning, scanner tests write SANE configuration files that make the test backend
 * the only device. The checks cover layout in twips after resizes, quarter and half turns and
 * mirrors of the picture, acquisition in several depths and modes, saving and opening files with
 * their failures, and which buttons are enabled after each step. init gives each test a fresh
 * TestEnvironment and cleanup drops it, so no test sees files another one wrote.
 */
#include "TestSupport.h"

#include "core/Traduction.h"
#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Scanner.h"
#include "platform/Twips.h"
#include "model/ScannerLayout.h"
#include "tools/Uc_Scanner.h"
#include "widgets/vaVavode.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <memory>

using scanner::Rect;

namespace {

// The SANE test backend: one device drawing its colour pattern, small so
// that a scan takes a moment only. extra: further test.conf lines.
void configureTestScanner(const QString &extra = QString())
{
    // Both files go in the folder the test environment gives to SANE, and are truncated so that an
    // earlier test's extra lines never carry over.
    const QString folder = testsupport::saneConfigFolder();
    QFile dll(folder + QStringLiteral("/dll.conf"));
    QVERIFY(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Listing only the test backend in dll.conf means device discovery finds nothing but this one
    // device.
    dll.write("test\n");
    dll.close();
    QFile conf(folder + QStringLiteral("/test.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // br_x and br_y set the bottom-right corner of the scan area in millimetres, which keeps the
    // picture small. If a QVERIFY here fails it only returns from this helper, but the failure is
    // still recorded for the running test.
    conf.write("number_of_devices 1\n"
               "test-picture \"Color pattern\"\n"
               "read-delay false\n"
               "br_x 40.0\n"
               "br_y 30.0\n");
    conf.write(extra.toUtf8());
    conf.close();
}

// What sane_get_parameters announces for the device with these settings.
QSize announcedSize(const QString &device, const QString &mode, int dpi)
{
    // An empty size comes back whenever SANE cannot start or the device cannot be opened, and the
    // caller's comparison then fails.
    QSize size;
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
        return size;
    SANE_Handle h = nullptr;
    if (sane_open(device.toUtf8().constData(), &h) == SANE_STATUS_GOOD) {
        SANE_Int count = 0;
        // Under the SANE standard, option 0 holds the number of options, so the loop starts at 1.
        sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
        for (SANE_Int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
            if (!d || !d->name)
                continue;
            if (qstrcmp(d->name, SANE_NAME_SCAN_MODE) == 0) {
                // A string option is set through a buffer of the option's declared size, so the
                // mode name is padded with NUL bytes up to d->size.
                QByteArray v = mode.toUtf8();
                v.resize(d->size, '\0');
                sane_control_option(h, i, SANE_ACTION_SET_VALUE, v.data(), nullptr);
            } else if (qstrcmp(d->name, SANE_NAME_SCAN_RESOLUTION) == 0) {
                // The resolution option may be fixed-point or integer. SANE_FIX turns 150 into its
                // fixed-point word, and an integer option takes 150 as it is.
                SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
                sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
            }
        }
        SANE_Parameters p{};
        // These are the parameters announced before any scan starts. A hand scanner may give -1
        // lines because its height is not known in advance, which is why acquisition skips the
        // height check in that case.
        if (sane_get_parameters(h, &p) == SANE_STATUS_GOOD)
            size = QSize(p.pixels_per_line, p.lines);
        sane_close(h);
    }
    sane_exit();
    return size;
}

// Counts the different colours among every third pixel in each direction. This is enough to show
// that a pattern arrived and not a flat image, without reading every pixel.
int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Returns a control's position and size in twips, for comparing placements exactly.
Rect bounds(const TwipsControl *c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

// Enabled buttons as a string of 0 and 1, button 0 first.
QString buttonStates(const Uc_Scanner &page)
{
    QString s;
    // Button 0 comes first, so "1100000" means only the first two of the seven buttons these tests
    // check are enabled.
    for (vaVavode *b : page.Boutons)
        s += b->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The page as the main window places it: 12000 x 9000 twips.
std::unique_ptr<Uc_Scanner> newScannerPage()
{
    // At 15 twips per pixel, 800 x 600 pixels gives the 12000 x 9000 twips of the main window.
    // Showing the page lets the resize lay it out and lets grabWidget draw it.
    auto page = std::make_unique<Uc_Scanner>();
    page->resize(800, 600);
    page->show();
    return page;
}

} // namespace

class tst_Uc_Scanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The French texts are loaded because the chooser and message texts compared below are
        // French.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        m_messages.clear();
    }
    // m_devices, m_chooserText and m_saveRequest are not cleared here. Tests that read them either
    // set them first or reach the dialog that fills them.
    void cleanup() { m_env.reset(); }

    void layoutOnPage();
    void captionsClearTheirIcons();
    void bltModes_data();
    void bltModes();
    void bltRoundTrips();
    void acquisition_data();
    void acquisition();
    void cancelledChooserChangesNothing();
    void chooserSaysWhatItFound_data();
    void chooserSaysWhatItFound();
    void failedScanTellsTheUser();
    void saveWritesBmp();
    void saveStartsInPhotosWithExtension_data();
    void saveStartsInPhotosWithExtension();
    void failedSaveKeepsPicture();
    void replacingAsksFirst();
    void unreadableFileLeavesPage();
    void buttonStatesThroughUse();
    void disabledButtonDoesNothing();

private:
    platform::dialogs::Handler seam(QVariant sourceAnswer, QString saveAnswer = QString(),
                                    QString openAnswer = QString(), bool replace = true)
    {
        // Builds the answers for one test. Every request that shows text to the user is appended
        // to m_messages, so a test can count questions and messages together.
        return [=, this](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind == QLatin1String("scannerSource")) {
                // The device list and the chooser's text are recorded on every scan attempt,
                // including ones the answer cancels, so tests can check what the chooser offered.
                m_devices = request.value(QStringLiteral("devices")).toList();
                m_chooserText = request.value(QStringLiteral("text")).toString();
                // A map answer with no device named gets the first listed device's name, so tests
                // need not know the test backend's device name. If the list is empty, the map goes
                // back without a device.
                if (sourceAnswer.typeId() == QMetaType::QVariantMap && !m_devices.isEmpty()) {
                    QVariantMap m = sourceAnswer.toMap();
                    if (m.value(QStringLiteral("device")).toString().isEmpty())
                        m.insert(QStringLiteral("device"), m_devices.first().toMap().value(QStringLiteral("name")));
                    return m;
                }
                // Answers that are not maps (an empty string, false, an unknown device name) go
                // back unchanged. This is how tests cancel or mislead the chooser.
                return sourceAnswer;
            }
            // The save request is kept so tests can check the folder or file it proposes through
            // "initialDir".
            if (kind == QLatin1String("saveFile")) {
                m_saveRequest = request;
                return saveAnswer;
            }
            if (kind == QLatin1String("openFile"))
                return openAnswer;
            // Each yes/no question answers with replace, so a test chooses once whether an
            // existing file gets overwritten.
            if (kind == QLatin1String("question")) {
                m_messages << request.value(QStringLiteral("text")).toString();
                return replace;
            }
            if (kind == QLatin1String("message")) {
                m_messages << request.value(QStringLiteral("text")).toString();
                return true;
            }
            // Any other kind of request gets no answer from this handler.
            return std::nullopt;
        };
    }
    // Scans from the test device into the page (Color, 150 ppp unless told).
    void scanInto(Uc_Scanner &page, const QString &mode = QStringLiteral("Color"))
    {
        // The handler is only installed for this call. The resulting device list, messages and
        // picture stay in the fixture and on the page for the caller to check.
        platform::dialogs::ScopedHandler h(
            seam(QVariantMap{{QStringLiteral("mode"), mode}, {QStringLiteral("resolution"), 150}}));
        page.Boutons_Click(0);
    }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
    QVariantList m_devices;
    QString m_chooserText;
    QVariantMap m_saveRequest;
    QStringList m_messages;
};

void tst_Uc_Scanner::layoutOnPage()
{
    Uc_Scanner page;
    page.show();
    // The initial size leaves the frame where it was.
    page.resize(81, 81);
    QCOMPARE(page.FondCentre->Width(), 1215.0);
    QCOMPARE(page.Cadre->Width(), 0.0);
    // The main window's placement (12000 x 9000 twips), then the same size again.
    page.resize(800, 600);
    // The frame, L and the third list frame all share one rectangle. Its bottom edge is 1530 +
    // 6740 = 8270 twips.
    const Rect cadre = bounds(page.Cadre);
    QCOMPARE(cadre, (Rect{700, 1530, 10580, 6740}));
    QCOMPARE(bounds(page.L), cadre);
    QCOMPARE(bounds(page.CadreListe[2]), cadre);
    // 700, 840, 3735, 540 twips: left 46.7 px and right 295.7 px round up.
    QCOMPARE(page.Boutons[2]->geometry(), QRect(47, 56, 249, 36));
    // Button 5 sits 100 twips under the frame's bottom, at 8370 twips.
    QCOMPARE(page.Boutons[5]->y(), platform::twips::toPixels(1530 + 6740 + 100));
    const Rect photo = bounds(page.PhotoScan);
    QVERIFY(page.PhotoScan->Visible());
    // 150 x 126 is the picture the page starts with. Later tests use that size to show that
    // nothing was loaded.
    QCOMPARE(page.PhotoScan1->Picture().size(), QSize(150, 126));
    // Resizing away and back must give the same placements, so the layout depends only on the size
    // and not on earlier layouts.
    page.resize(801, 601);
    page.resize(800, 600);
    QCOMPARE(bounds(page.Cadre), cadre);
    QCOMPARE(bounds(page.PhotoScan), photo);
}

// Each button's caption, as drawn, lies right of its icon, whichever face
// stands in for Verdana (a centred caption too wide for its button would
// spill over both edges, the icon's side included).
void tst_Uc_Scanner::captionsClearTheirIcons()
{
    auto page = newScannerPage();
    for (vaVavode *b : page->Boutons) {
        // The caption's pixels: the button drawn with and without it, both
        // without the icon (drawn last, it would hide what lies under it).
        const QPixmap icon = b->Icon();
        const QString caption = b->Caption();
        // The icon is removed from both grabs, so the only pixels that differ between them are the
        // caption's.
        b->setIcon(QPixmap());
        const QImage withCaption = testsupport::grabWidget(b);
        b->setCaption(QString());
        const QImage without = testsupport::grabWidget(b);
        b->setCaption(caption);
        b->setIcon(icon);
        QCOMPARE(withCaption.size(), without.size());
        // first starts past the last column and last starts at -1. If no pixel differs, last stays
        // -1 and the check below fails with a message naming the button and its caption.
        int first = withCaption.width(), last = -1;
        for (int y = 0; y < withCaption.height(); ++y)
            for (int x = 0; x < withCaption.width(); ++x)
                if (withCaption.pixel(x, y) != without.pixel(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        const QString where = b->objectName() + QStringLiteral(" «") + caption + QStringLiteral("»: ") +
                              QString::number(first) + QLatin1Char('-') + QString::number(last);
        QVERIFY2(last >= 0, qPrintable(where));
        // The leftmost caption pixel must lie beyond the icon's margin plus its width, so a
        // caption centred too wide for its button fails here.
        QVERIFY2(first > b->IconMargin() + b->IconSize(), qPrintable(where));
    }
    // The page as a user sees it with a picture open: every button enabled.
    platform::dialogs::ScopedHandler h(
        seam(QVariant(), QString(), testsupport::writeSamplePhoto(6, QSize(300, 200))));
    page->Boutons_Click(1);
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("scanner-boutons.png"));
}

void tst_Uc_Scanner::bltModes_data()
{
    // The fixture's pixels, named by their place: a b c / d e f.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");
    // Mode 0 turns the 3 x 2 fixture a quarter turn to the left, so its top row becomes c f. Mode
    // 2 turns it to the right, mode 1 half-turns it, mode 3 flips it top to bottom and mode 4
    // mirrors it left to right.
    QTest::newRow("0 left") << 0 << QStringList{QStringLiteral("cf"), QStringLiteral("be"), QStringLiteral("ad")};
    QTest::newRow("1 half") << 1 << QStringList{QStringLiteral("fed"), QStringLiteral("cba")};
    QTest::newRow("2 right") << 2 << QStringList{QStringLiteral("da"), QStringLiteral("eb"), QStringLiteral("fc")};
    QTest::newRow("3 top to bottom") << 3 << QStringList{QStringLiteral("def"), QStringLiteral("abc")};
    QTest::newRow("4 left to right") << 4 << QStringList{QStringLiteral("cba"), QStringLiteral("fed")};
}

namespace {
const QString kNoms = QStringLiteral("abcdef");
// Gives each letter its own colour. For example, a is (40, 255, 0) and f is (240, 105, 85). All
// six differ, so lire can name a pixel from its colour alone.
QRgb couleurDe(QChar c) { return qRgb(40 * (c.unicode() - 'a' + 1), 255 - 30 * (c.unicode() - 'a'), 17 * (c.unicode() - 'a')); }
// Fills a 3 x 2 image row by row, with a b c on top and d e f below.
QImage fixture()
{
    QImage img(3, 2, QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i)
        img.setPixel(i % 3, i / 3, couleurDe(kNoms[i]));
    return img;
}
// Turns an image back into rows of letters by exact colour match, so any blending or scaling shows
// up as a mismatch.
QStringList lire(const QImage &img)
{
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            // A pixel matching none of the six colours reads as '?', so the comparison fails and
            // shows where.
            QChar name = QLatin1Char('?');
            for (QChar c : kNoms)
                if (couleurDe(c) == img.pixel(x, y))
                    name = c;
            row += name;
        }
        rows << row;
    }
    return rows;
}
} // namespace

void tst_Uc_Scanner::bltModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    auto page = newScannerPage();
    // Scanned at 150 dpi across and 300 down: a quarter turn swaps the two.
    QImage picture = fixture();
    // 5906 dots per metre is 150 dpi (150 / 0.0254 = 5905.5, rounded) and 11811 is 300 dpi.
    picture.setDotsPerMeterX(5906);
    picture.setDotsPerMeterY(11811);
    page->PhotoScan1->setPicture(picture);
    page->Blt(mode);
    QCOMPARE(lire(page->PhotoScan1->Picture()), rows);
    // Only the quarter turns, modes 0 and 2, must swap the two densities. Half turns and flips
    // keep them.
    const bool quarter = mode == 0 || mode == 2;
    QCOMPARE(page->PhotoScan1->Picture().dotsPerMeterX(), quarter ? 11811 : 5906);
    QCOMPARE(page->PhotoScan1->Picture().dotsPerMeterY(), quarter ? 5906 : 11811);
    // The turn must reach both other copies of the picture with the same pixels, not only
    // PhotoScan1.
    QCOMPARE(lire(page->PhotoScan2->Picture()), rows);
    QCOMPARE(lire(page->PhotoScan->Picture()), rows);
}

void tst_Uc_Scanner::bltRoundTrips()
{
    auto page = newScannerPage();
    const QStringList start = lire(fixture());
    // Each pair must bring the fixture back: a left turn undone by a right turn, and a half turn
    // or a flip undone by doing it again. The fixture is loaded again before each pair.
    for (auto [a, b] : {std::pair{0, 2}, std::pair{3, 3}, std::pair{4, 4}, std::pair{1, 1}}) {
        page->PhotoScan1->setPicture(fixture());
        page->Blt(a);
        page->Blt(b);
        QCOMPARE(lire(page->PhotoScan1->Picture()), start);
    }
    // An unknown mode changes nothing.
    page->Blt(7);
    QCOMPARE(lire(page->PhotoScan1->Picture()), start);
    QVERIFY(m_messages.isEmpty());

    // A turn that gives no picture leaves the picture and says why.
    platform::dialogs::ScopedHandler h(seam(QVariant()));
    page->PhotoScan1->setPicture(QImage());
    page->Blt(0);
    QCOMPARE(m_messages.size(), 1);

    // The visible copy turned, as a person sees it.
    page->PhotoScan1->setPicture(QImage(testsupport::writeSamplePhoto(3, QSize(600, 400))));
    // ReafficherPhoto shows the 600 x 400 sample first, so the turn works on a displayed picture
    // and the result reads 400 x 600.
    page->ReafficherPhoto();
    page->Blt(0);
    QCOMPARE(page->PhotoScan1->Picture().size(), QSize(400, 600));
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("scanner-pivote.png"));
}

void tst_Uc_Scanner::acquisition_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("conf");
    QTest::addColumn<bool>("knownHeight");
    QTest::newRow("Gray 8") << QStringLiteral("Gray") << QString() << true;
    QTest::newRow("Color 8") << QStringLiteral("Color") << QString() << true;
    QTest::newRow("Color 16") << QStringLiteral("Color") << QStringLiteral("depth 16\n") << true;
    QTest::newRow("Gray 1") << QStringLiteral("Gray") << QStringLiteral("depth 1\n") << true;
    QTest::newRow("Color three-pass") << QStringLiteral("Color") << QStringLiteral("three-pass true\n") << true;
    // A hand scanner does not announce its height, so only the width is compared with the
    // announced size.
    QTest::newRow("Gray, unknown height") << QStringLiteral("Gray") << QStringLiteral("hand-scanner true\n") << false;
}

void tst_Uc_Scanner::acquisition()
{
    QFETCH(QString, mode);
    QFETCH(QString, conf);
    QFETCH(bool, knownHeight);
    configureTestScanner(conf);
    auto page = newScannerPage();
    scanInto(*page, mode);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    QCOMPARE(m_devices.size(), 1);
    const QString device = m_devices.first().toMap().value(QStringLiteral("name")).toString();
    const QImage image = page->PhotoScan1->Picture();
    // The expected size comes from SANE itself, for the same device, mode and 150 dpi that
    // scanInto asked for. Nothing here assumes a pixel count.
    const QSize announced = announcedSize(device, mode, 150);
    QCOMPARE(image.width(), announced.width());
    if (knownHeight)
        QCOMPARE(image.height(), announced.height());
    else
        QVERIFY(image.height() > 0);
    // More than one colour shows that the colour pattern arrived. The grayscale check then shows
    // that Gray gives a grey image and Color does not.
    QVERIFY(distinctColours(image) > 1);
    QCOMPARE(image.isGrayscale(), mode == QLatin1String("Gray"));
    QCOMPARE(page->PhotoScan2->Picture(), image);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), image.size());
    // Fitted by the acquisition's own rule, and every command available.
    const auto fit = scanner::AjusterPhoto(bounds(page->Cadre), double(platform::twips::fromPixels(image.width())),
                                           double(platform::twips::fromPixels(image.height())), true);
    QVERIFY(fit);
    QCOMPARE(bounds(page->PhotoScan), *fit);
    QVERIFY(page->PhotoScan->Visible());
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    // Only one data row saves a screenshot, so the output file is written once.
    if (QByteArray(QTest::currentDataTag()) == "Color 8")
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("scanner.png"));
}

void tst_Uc_Scanner::cancelledChooserChangesNothing()
{
    configureTestScanner();
    auto page = newScannerPage();
    const QImage before = page->PhotoScan1->Picture();
    const Rect shown = bounds(page->PhotoScan);
    // An empty string, false and an unknown device name each stand for a chooser that yields
    // nothing usable. None of them may change the page or bring up a message.
    for (const QVariant &answer : {QVariant(QString()), QVariant(false), QVariant(QStringLiteral("nosuch:0"))}) {
        platform::dialogs::ScopedHandler h(seam(answer));
        page->Boutons_Click(0);
        // One listed device shows that the chooser was asked each time, even though nothing came
        // of it.
        QCOMPARE(m_devices.size(), 1);
        QCOMPARE(page->PhotoScan1->Picture(), before);
        QCOMPARE(bounds(page->PhotoScan), shown);
        QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
        QVERIFY(m_messages.isEmpty());
    }
}

void tst_Uc_Scanner::chooserSaysWhatItFound_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("text");
    QTest::newRow("without SANE") << "sans SANE" << 0
                                  << "La bibliothèque SANE n'est pas installée : les scanners ne peuvent pas être "
                                     "utilisés. Installez le paquet « libsane1 » puis relancez Ambrelo.";
    // The test environment leaves dll.conf empty.
    QTest::newRow("no scanner") << "vide" << 0 << "Aucun scanner n'a été trouvé.";
    QTest::newRow("one scanner") << "test" << 1 << "Scanners et appareils :";
}

void tst_Uc_Scanner::chooserSaysWhatItFound()
{
    QFETCH(QString, machine);
    QFETCH(int, devices);
    QFETCH(QString, text);
    if (machine == QLatin1String("test"))
        configureTestScanner();
    // A library file that is not there stands for a machine without SANE.
    if (machine == QLatin1String("sans SANE"))
        qputenv("AMBRELO_SANE_LIBRARY",
                QFile::encodeName(m_env->programFolder() + QStringLiteral("/absente/libsane.so.1")));
    auto page = newScannerPage();
    // Two placeholder entries are put in first, so a chooser that never shows up leaves two
    // devices and the count check fails.
    m_devices = {QVariant(), QVariant()};
    {
        platform::dialogs::ScopedHandler h(seam(QString()));
        page->Boutons_Click(0);
    }
    // The scanners are listed before the library variable is unset, so the "without SANE" row
    // still sees the missing library.
    const bool listed = platform::listScanners().size() == size_t(devices);
    qunsetenv("AMBRELO_SANE_LIBRARY");
    QCOMPARE(m_devices.size(), devices);
    QCOMPARE(m_chooserText, text);
    QVERIFY(listed);
    // Nothing chosen: the page is as it was, and no message came.
    QCOMPARE(page->PhotoScan1->Picture().size(), QSize(150, 126));
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
    QVERIFY(m_messages.isEmpty());
}

void tst_Uc_Scanner::failedScanTellsTheUser()
{
    configureTestScanner();
    auto page = newScannerPage();
    // A mode the device does not have: SANE refuses it, the user is told.
    platform::dialogs::ScopedHandler h(
        seam(QVariantMap{{QStringLiteral("mode"), QStringLiteral("Infrarouge")}, {QStringLiteral("resolution"), 150}}));
    page->Boutons_Click(0);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!m_messages.first().isEmpty());
    QCOMPARE(page->PhotoScan1->Picture().size(), QSize(150, 126));
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
}

void tst_Uc_Scanner::saveWritesBmp()
{
    configureTestScanner();
    auto page = newScannerPage();
    scanInto(*page);
    const QString target = QDir(m_env->programFolder()).filePath(QStringLiteral("x.jpg"));
    platform::dialogs::ScopedHandler h(seam(QVariant(), target));
    page->Boutons_Click(2);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 54 bytes is the 14-byte file header plus the 40-byte info header. The pixel densities sit at
    // offsets 38 and 42.
    const QByteArray header = file.read(54);
    file.close();
    QCOMPARE(header.left(2), QByteArray("BM"));
    // Scanned at 150 dpi: the header's pixels per metre (x, then y) say so.
    QCOMPARE(qFromLittleEndian<qint32>(header.constData() + 38), 5906);
    QCOMPARE(qFromLittleEndian<qint32>(header.constData() + 42), 5906);
    QCOMPARE(QImage(target, "bmp").size(), page->PhotoScan1->Picture().size());
    QVERIFY(page->PhotoScan->Picture().isNull());
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
    // The next save dialog offers the jpg pair, since the last name ends so.
    QVERIFY(page->CommonDialog1.FileName.endsWith(QLatin1String("x.jpg")));
    // No temporary file or x.jpg.* leftover may remain beside the saved file.
    QVERIFY(QDir(m_env->programFolder()).entryList({QStringLiteral("*.tmp"), QStringLiteral("x.jpg.*")}, QDir::Files).isEmpty());
}

void tst_Uc_Scanner::saveStartsInPhotosWithExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "scan1" << "scan1.bmp";
    QTest::newRow("trailing dot") << "scan1." << "scan1.bmp";
    QTest::newRow("bmp kept") << "scan1.bmp" << "scan1.bmp";
    QTest::newRow("another picture type kept") << "scan1.jpg" << "scan1.jpg";
    QTest::newRow("dotted name, no extension") << "scan.1/pochette" << "scan.1/pochette.bmp";
}

void tst_Uc_Scanner::saveStartsInPhotosWithExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    configureTestScanner();
    const QString photos = platform::ProgramFolder::filePath(QStringLiteral("Photos"));
    // Photos must not exist yet. The save has to create it as the dialog's starting folder.
    QVERIFY(!QFileInfo::exists(photos));
    auto page = newScannerPage();
    // A scanned picture comes from no file: the dialog has nothing to start beside.
    scanInto(*page);
    QVERIFY(page->PhotoScanTag().isEmpty());
    // The typed name's parent folder is created first, so the "scan.1/pochette" row saves into
    // scan.1 and the dot in that folder's name is not taken as an extension.
    QDir().mkpath(QFileInfo(QDir(photos).filePath(typed)).absolutePath());
    platform::dialogs::ScopedHandler h(seam(QVariant(), QDir(photos).filePath(typed)));
    page->Boutons_Click(2);
    // With no tag on the scanned picture, the dialog proposes the Photos folder itself.
    QCOMPARE(m_saveRequest.value(QStringLiteral("initialDir")).toString(), photos);
    QVERIFY(QFileInfo(photos).isDir());
    const QString target = QDir(photos).filePath(written);
    QFile file(target);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(target));
    QCOMPARE(file.read(2), QByteArray("BM"));
    QCOMPARE(page->CommonDialog1.FileName, target);
    QStringList all;
    // Lists every file under Photos, in subfolders too, so exactly one file, the expected name,
    // may have been written.
    for (QDirIterator it(photos, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        all << QDir(photos).relativeFilePath(it.next());
    QCOMPARE(all, QStringList{written});
    // Nothing may land in the current directory under the typed file name.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QFileInfo(typed).fileName())));
}

void tst_Uc_Scanner::failedSaveKeepsPicture()
{
    configureTestScanner();
    auto page = newScannerPage();
    scanInto(*page);
    const QImage shown = page->PhotoScan->Picture();
    // A folder as the target fails even for root.
    const QString folder = QDir(m_env->programFolder()).filePath(QStringLiteral("dossier.bmp"));
    QVERIFY(QDir().mkpath(folder));
    // The replace answer is yes, so the save really tries to write over the folder and has to fail
    // at the write.
    platform::dialogs::ScopedHandler h(seam(QVariant(), folder, QString(), true));
    page->Boutons_Click(2);
    QCOMPARE(page->PhotoScan->Picture(), shown);
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    QVERIFY(!m_messages.isEmpty());
    // The failure message must name the target, and the folder must still be there afterwards.
    QVERIFY(m_messages.last().contains(QLatin1String("dossier.bmp")));
    QVERIFY(QFileInfo(folder).isDir());
}

void tst_Uc_Scanner::replacingAsksFirst()
{
    auto page = newScannerPage();
    // The sample is read byte for byte first, so the "Non" answer can be shown to leave the file
    // untouched.
    const QString original = testsupport::writeSamplePhoto(4, QSize(120, 90));
    QFile f(original);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), QString(), original));
        page->Boutons_Click(1);
    }
    QCOMPARE(page->PhotoScanTag(), original);
    // The dialog proposes the file opened last: "Non" keeps it as it was.
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), original, QString(), false));
        page->Boutons_Click(2);
    }
    // After an open, the save dialog starts on the opened file's path, not on a folder.
    QCOMPARE(m_saveRequest.value(QStringLiteral("initialDir")).toString(), original);
    // The one recorded text is the replace question. Answering no gives no further message, and
    // all buttons stay enabled.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QFileInfo(original).fileName()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    f.close();
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    // "Oui" replaces it with BMP data.
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), original, QString(), true));
        page->Boutons_Click(2);
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("BM"));
}

void tst_Uc_Scanner::unreadableFileLeavesPage()
{
    auto page = newScannerPage();
    const QString good = testsupport::writeSamplePhoto(2, QSize(200, 100));
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), QString(), good));
        page->Boutons_Click(1);
    }
    const QImage picture = page->PhotoScan1->Picture();
    QCOMPARE(picture.size(), QSize(200, 100));
    const QString bad = QDir(m_env->programFolder()).filePath(QStringLiteral("dessin.wmf"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file gets content that the page must fail to read as a picture.
    f.write("\xD7\xCD\xC6\x9A not a picture here");
    f.close();
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), QString(), bad));
        page->Boutons_Click(1);
    }
    // A failed open keeps the earlier picture, its tag and its visibility. The single message
    // names the file that failed.
    QCOMPARE(page->PhotoScan1->Picture(), picture);
    QCOMPARE(page->PhotoScanTag(), good);
    QVERIFY(page->PhotoScan->Visible());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QLatin1String("dessin.wmf")));
}

void tst_Uc_Scanner::buttonStatesThroughUse()
{
    configureTestScanner();
    auto page = newScannerPage();
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
    const QString photo = testsupport::writeSamplePhoto(5, QSize(160, 120));
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), QString(), photo));
        page->Boutons_Click(1);
    }
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    {
        // After a successful save the buttons go back to "1100000", as they are on a fresh page.
        platform::dialogs::ScopedHandler h(seam(QVariant(), QDir(m_env->programFolder()).filePath(QStringLiteral("a.bmp"))));
        page->Boutons_Click(2);
    }
    // The save turns the buttons back to their fresh-page state. The cancelled open that follows
    // must not change them.
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
    // A cancelled open changes nothing.
    {
        platform::dialogs::ScopedHandler h(seam(QVariant(), QString(), QString()));
        page->Boutons_Click(1);
    }
    QCOMPARE(buttonStates(*page), QStringLiteral("1100000"));
    scanInto(*page);
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
    // A turn keeps the state.
    page->Boutons_Click(3);
    QCOMPARE(buttonStates(*page), QStringLiteral("1111111"));
}

void tst_Uc_Scanner::disabledButtonDoesNothing()
{
    auto page = newScannerPage();
    bool asked = false;
    // Any dialog request at all sets asked, so the test can show that a disabled button asks
    // nothing.
    platform::dialogs::ScopedHandler h([&](const QString &, const QVariantMap &) -> std::optional<QVariant> {
        asked = true;
        return QString();
    });
    const QImage before = page->PhotoScan1->Picture();
    // Buttons 2 to 6 are disabled on a fresh page, so none of these clicks may change the picture
    // or ask anything.
    for (int i = 2; i <= 6; ++i)
        page->Boutons_Click(i);
    QVERIFY(!asked);
    QCOMPARE(page->PhotoScan1->Picture(), before);
}

AMBRELO_TEST_CLASS(tst_Uc_Scanner)
#include "tst_Uc_Scanner.moc"
