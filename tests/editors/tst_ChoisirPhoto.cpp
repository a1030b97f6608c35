/*
 * Tests ChoisirPhoto, which a photo frame's click runs. It asks the dialog seam for a picture
 * file, stores the path in FicheAlbum and in the tooltips of the frame and its image, and asks
 * each box page to load that field. Fake box pages write each load request to one shared log, and
 * a fake frame stands in for the toggle whose Value the click set. Every test installs a
 * ScopedHandler that answers the dialogs, so no window opens. init builds a fresh environment and
 * the three fake pages; the last two tests drop the fakes and use the real CD, DVD, slim and label
 * pages.
 */
#include "TestSupport.h"

#include "editors/ChoisirPhoto.h"
#include "editors/JacketPage.h"
#include "editors/Uc_Etiquette.h"
#include "editors/Uc_JaqCD.h"
#include "editors/Uc_JaqDvd.h"
#include "editors/Uc_JaqSlim.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/DialogSeam.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Named rather than anonymous: the test class below holds these types, and in
// a batch of sources an anonymous type in a named class draws a warning.
namespace choisirphoto_test {

// A box page that records which photo field it was asked to load.
class FakeBoxPage : public JacketPage {
public:
    // The page keeps only a reference to the log, so the log must outlive it. The test's m_log
    // does, because cleanup destroys the pages before the test object goes.
    FakeBoxPage(int kind, QStringList &log) : JacketPage(kind), m_log(log) {}
    void ChargerUnePhoto(const QVariant &NumChamp, QWidget *Bouton, int IndexBouton,
                         QWidget *ImagePhoto) override
    {
        // Each load leaves one entry, "box name:field:button index:image name", for example
        // "Boitier Dvd:15:1:ImgT". A test can then check which pages were asked, for which field,
        // and in what order.
        m_log << QStringLiteral("%1:%2:%3:%4")
                     .arg(NomBoite(kind()))
                     .arg(NumChamp.toInt())
                     .arg(IndexBouton)
                     .arg(ImagePhoto ? ImagePhoto->objectName() : QString());
        Q_UNUSED(Bouton);
    }

private:
    // All three fake pages share this one list, so its entries follow the order of the calls
    // across pages.
    QStringList &m_log;
};

// A photo frame: a toggle whose Value a click sets.
class FakeFrame : public QWidget {
public:
    // A click leaves Value true. ChoisirPhoto acts only when it is set and leaves it false
    // afterwards, as every test here checks.
    bool Value() const { return m_value; }
    void setValue(bool value) { m_value = value; }

private:
    bool m_value = false;
};

} // namespace choisirphoto_test
using choisirphoto_test::FakeBoxPage;
using choisirphoto_test::FakeFrame;

namespace {
// Whether the page of that kind must reload its photos at its next show.
bool enRetard(int kind) { return JacketPage::page(kind)->PhotosEnRetard(); }
// True only when all three box kinds are flagged to reload their photos at their next show.
bool toutesEnRetard() { return enRetard(JaquetteCD) && enRetard(JaquetteSlim) && enRetard(JaquetteDvd); }
} // namespace

class tst_ChoisirPhoto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choosingStoresPath_data();
    void choosingStoresPath();
    void cancelSetsFlagsOnly();
    void frameNotSetDoesNothing();
    void cdPageFrameClick();
    void unreadableFileKeepsTheSlot_data();
    void unreadableFileKeepsTheSlot();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    QStringList m_log;
    // Held as unique_ptr so cleanup, and tests that need the real pages, can destroy the fakes
    // explicitly.
    std::vector<std::unique_ptr<FakeBoxPage>> m_pages;
};

void tst_ChoisirPhoto::init()
{
    // Each test gets a fresh environment, so settings and files written by one test are not seen
    // by the next.
    m_env = std::make_unique<testsupport::TestEnvironment>();
    m_log.clear();
    // Created in another order than the chooser calls them.
    for (int kind : {int(JaquetteCD), int(JaquetteDvd), int(JaquetteSlim)})
        m_pages.push_back(std::make_unique<FakeBoxPage>(kind, m_log));
}

void tst_ChoisirPhoto::cleanup()
{
    // The pages go first, while the environment they were made under still exists.
    m_pages.clear();
    m_env.reset();
}

void tst_ChoisirPhoto::choosingStoresPath_data()
{
    // An even index picks champPair and an odd one picks champImpair. Row Img2(1) has 12/15 and
    // index 1, so it expects field 15; Img2(0) expects 12.
    QTest::addColumn<int>("champPair");
    QTest::addColumn<int>("champImpair");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Img2(1)") << 12 << 15 << 1 << 15 << "back.jpg";
    QTest::newRow("Img2(0)") << 12 << 15 << 0 << 12 << "front.bmp";
    QTest::newRow("CadrePhoto1D(0)") << 9 << 16 << 0 << 9 << "cover.png";
    QTest::newRow("CadrePhoto1D(1)") << 9 << 16 << 1 << 16 << "a.ico";
    QTest::newRow("CadrePhoto1D(2)") << 17 << 18 << 2 << 17 << "b.jpg";
    QTest::newRow("CadrePhoto1D(3)") << 17 << 18 << 3 << 18 << "c.jpg";
    QTest::newRow("Img1(0)") << 10 << 11 << 0 << 10 << "drawing.bmp";
}

void tst_ChoisirPhoto::choosingStoresPath()
{
    QFETCH(int, champPair);
    QFETCH(int, champImpair);
    QFETCH(int, index);
    QFETCH(int, field);
    QFETCH(QString, chosen);
    // The chooser takes only files it can read as pictures.
    QImage picture(32, 24, QImage::Format_RGB32);
    // The file must really be a readable picture, because the chooser refuses any file it cannot
    // read as one.
    picture.fill(QColor(40, 90, 160));
    // The row's bare name becomes a path in the program folder. The dialog returns that path and
    // the record must hold exactly it.
    chosen = QDir(m_env->programFolder()).filePath(chosen);
    QVERIFY(picture.save(chosen));

    QVariantMap seen;
    bool flagsWhileOpen = false;
    // The handler keeps the request and samples the reload flags while the dialog is asked. Any
    // dialog other than openFile gets an empty QVariant.
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            seen = request;
            flagsWhileOpen = toutesEnRetard();
            return kind == QLatin1String("openFile") ? QVariant(chosen) : QVariant();
        });

    FakeFrame frame;
    QWidget image;
    image.setObjectName(QStringLiteral("ImgT"));
    // The tooltip holds the frame's current photo. The chooser passes only its file name,
    // "photo.jpg", to the dialog as initialFile.
    frame.setToolTip(QStringLiteral("/old/photo.jpg"));
    // The frame is set as a click leaves it. Left false, the chooser does nothing (see
    // frameNotSetDoesNothing).
    frame.setValue(true);
    // A copy of the whole record, so that every field except the chosen one can be proved
    // unchanged.
    const auto before = FicheAlbum;

    ChoisirPhoto(&frame, &image, champPair, champImpair, index);

    // The flags were already raised before the dialog answered, not only after the choice.
    QVERIFY(flagsWhileOpen);
    QCOMPARE(seen.value("initialFile").toString(), QStringLiteral("photo.jpg"));
    QCOMPARE(frame.toolTip(), chosen);
    QCOMPARE(image.toolTip(), chosen);
    QCOMPARE(FicheAlbum[std::size_t(field)], chosen);
    for (int i = 0; i < kNombreChampsFiche; ++i) {
        if (i != field)
            QCOMPARE(FicheAlbum[std::size_t(i)], before[std::size_t(i)]);
    }
    const QString tail = QStringLiteral(":%1:%2:ImgT").arg(field).arg(index);
    // The log expects Dvd, then Slim, then CD, although init made the pages as CD, Dvd, Slim. So
    // the chooser calls the pages in its own order, not in the order they were registered.
    QCOMPARE(m_log, QStringList({"Boitier Dvd" + tail, "Boitier CD Slim" + tail, "Boitier CD" + tail}));
    QVERIFY(toutesEnRetard());
    QVERIFY(!frame.Value());
}

// A cancelled choice still raises every page's reload flag, but changes no field or tooltip and
// asks no page to load.
void tst_ChoisirPhoto::cancelSetsFlagsOnly()
{
    QVariantMap seen;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &, const QVariantMap &request) -> std::optional<QVariant> {
            seen = request;
            // The handler answers every dialog with an empty string, which the chooser takes as a
            // cancel.
            return QString();
        });
    // The frame has no tooltip, so the dialog starts in the directory saved under Header/InitDir
    // instead of at a file.
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("InitDir"), QStringLiteral("/photos/"));
    FicheAlbum[17] = QStringLiteral("kept");
    FakeFrame frame; // a slot without photo
    QWidget image;
    frame.setValue(true);

    // Index 2 is even, so the field in play is 17, the one preset to "kept".
    ChoisirPhoto(&frame, &image, 17, 18, 2);
    // The calling page holds its photos afterwards.
    JacketPage::page(JaquetteCD)->PhotosVues();

    QCOMPARE(seen.value("initialDir").toString(), QStringLiteral("/photos/"));
    QCOMPARE(FicheAlbum[17], QStringLiteral("kept"));
    QCOMPARE(frame.toolTip(), QString());
    QCOMPARE(image.toolTip(), QString());
    QVERIFY(m_log.isEmpty());
    // Every page was flagged. Only the CD page is up to date, because PhotosVues cleared it after
    // the call.
    QVERIFY(!enRetard(JaquetteCD) && enRetard(JaquetteSlim) && enRetard(JaquetteDvd));
    QVERIFY(!frame.Value());
}

void tst_ChoisirPhoto::frameNotSetDoesNothing()
{
    int calls = 0;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &, const QVariantMap &) -> std::optional<QVariant> {
            ++calls;
            return QStringLiteral("/x/y.jpg");
        });
    FakeFrame frame;
    // The frame's Value is false, so no dialog is asked, no flag is raised and field 9 stays
    // empty. The null image is never touched.
    ChoisirPhoto(&frame, nullptr, 9, 16, 0);
    QCOMPARE(calls, 0);
    QVERIFY(!enRetard(JaquetteCD) && !enRetard(JaquetteSlim) && !enRetard(JaquetteDvd));
    QCOMPARE(FicheAlbum[9], QString());
}

void tst_ChoisirPhoto::cdPageFrameClick()
{
    // The real CD page: a click on its main photo frame opens the chooser, and
    // the chosen picture shows fitted in the frame.
    m_pages.clear();
    // Loads the French texts that the real pages show.
    ChargerTextesFrancais();
    QTemporaryDir pics;
    // The extension is in upper case; the chooser still takes the file.
    const QString path = pics.filePath(QStringLiteral("Pochette.JPG"));
    QImage photo(400, 400, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient gradient(0, 0, 400, 400);
    gradient.setColorAt(0, QColor(200, 40, 40));
    gradient.setColorAt(1, QColor(40, 40, 200));
    p.fillRect(photo.rect(), gradient);
    p.setPen(QPen(Qt::white, 12));
    p.drawEllipse(QPoint(200, 200), 120, 120);
    p.end();
    QVERIFY(photo.save(path, "JPG"));

    QVariantMap seen;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            seen = request;
            return kind == QLatin1String("openFile") ? QVariant(path) : QVariant();
        });
    // Installed before the page is made, as in every test here that clicks a real frame.
    installPhotoChooser();
    Uc_JaqCD page;
    page.resize(877, 643);
    page.show();
    // mouseClick needs the page's window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTest::mouseClick(page.CadrePhoto1D[0], Qt::LeftButton);
    QCOMPARE(seen.value("style").toInt(), 1);
    QCOMPARE(FicheAlbum[9], path);
    QCOMPARE(page.CadrePhoto1D[0]->toolTip(), path);
    QCOMPARE(page.Photo1D[0]->toolTip(), path);
    QVERIFY(!page.CadrePhoto1D[0]->Value());
    QVERIFY(!page.Photo1D[0]->Picture().isNull());
    // The page that made the choice reloads at once, so it is not left waiting for its next show.
    QVERIFY(!page.PhotosEnRetard());
    // A page made afterwards reloads the photos at its show; once a record
    // is opened, every page holds the record's own.
    JacketPage slim(JaquetteSlim);
    // A page made after the choice starts out waiting to reload, until PhotosAJourPartout clears
    // every page.
    QVERIFY(slim.PhotosEnRetard());
    JacketPage::PhotosAJourPartout();
    QVERIFY(!slim.PhotosEnRetard());
    // Fitted inside its frame.
    const QRect frame = page.CadrePhoto1D[0]->geometry();
    const QRect image = page.Photo1D[0]->geometry();
    // On failure the message gives both rectangles as "x,y wxh", image first.
    QVERIFY2(frame.contains(image), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                   .arg(image.x()).arg(image.y()).arg(image.width()).arg(image.height())
                                                   .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // Saves a screenshot of the page with the chosen photo in its frame.
    testsupport::saveOutputImage(testsupport::grabWidget(&page), QStringLiteral("cd-page-photo-chosen.png"));
}

// A file chosen for a photo frame that is not a picture: the user is told,
// and the frame, the record and the pages keep the photo they had. The label
// page, which shows a photo field, keeps showing it too.
void tst_ChoisirPhoto::unreadableFileKeepsTheSlot_data()
{
    // Each row picks the box page, a file name and the file's raw bytes.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("CD page, text named .jpg") << int(JaquetteCD) << "notes.jpg"
                                              << QByteArray("Liste des morceaux\r\n1. Ouverture\r\n");
    // An empty file is also refused, whatever its extension.
    QTest::newRow("DVD page, empty file") << int(JaquetteDvd) << "vide.jpg" << QByteArray();
    // A placeable metafile header: listed by the picture dialog, drawn by nothing here.
    QTest::newRow("slim page, metafile") << int(JaquetteSlim) << "dessin.wmf"
                                         << QByteArray::fromHex("d7cdc69a0000000000000010000c600000000000");
}

void tst_ChoisirPhoto::unreadableFileKeepsTheSlot()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    m_pages.clear();
    ChargerTextesFrancais();
    // A valid 400x300 photo sits in field 9 before the click, and the refused choice must leave it
    // there.
    const QString previous = testsupport::writeSamplePhoto(4, QSize(400, 300), QStringLiteral("avant.png"));
    const QString chosen = QDir(m_env->programFolder()).filePath(name);
    QFile bad(chosen);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(contents);
    bad.close();

    QStringList messages, modes;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &dialog, const QVariantMap &request) -> std::optional<QVariant> {
            if (dialog == QLatin1String("openFile"))
                return QVariant(chosen);
            if (dialog == QLatin1String("question")) {
                messages << request.value(QStringLiteral("text")).toString();
                modes << request.value(QStringLiteral("mode")).toString();
                return QVariant(QStringLiteral("OK"));
            }
            return std::nullopt;
        });
    installPhotoChooser();
    // Field 9 belongs to CadrePhoto1D[0], the frame clicked below.
    FicheAlbum[9] = previous;
    std::unique_ptr<BoxPage> page;
    switch (kind) {
    case JaquetteDvd: page = std::make_unique<Uc_JaqDvd>(); break;
    case JaquetteSlim: page = std::make_unique<Uc_JaqSlim>(); break;
    default: page = std::make_unique<Uc_JaqCD>(); break;
    }
    page->resize(877, 643);
    // ChargerInfos loads the record into the page. The picture and geometry captured next are the
    // reference the refusal must leave untouched.
    page->ChargerInfos();
    Uc_Etiquette label;
    label.resize(877, 643);
    label.ChargerInfos();
    const QImage shown = page->Photo1D[0]->Picture();
    const QRect placed = page->Photo1D[0]->geometry();
    QVERIFY(!shown.isNull());

    // Set as a click would set it, then Click(0) is emitted directly, so no window is needed yet.
    page->CadrePhoto1D[0]->setValue(true);
    Q_EMIT page->CadrePhoto1D[0]->Click(0);

    // The path in the message uses native separators. Exactly one message is expected, with mode
    // "I".
    QCOMPARE(messages, QStringList(QStringLiteral("Le fichier « %1 » ne peut pas être lu comme une image.")
                                       .arg(QDir::toNativeSeparators(chosen))));
    QCOMPARE(modes, QStringList(QStringLiteral("I")));
    QCOMPARE(FicheAlbum[9], previous);
    QCOMPARE(page->CadrePhoto1D[0]->toolTip(), previous);
    QCOMPARE(page->Photo1D[0]->toolTip(), previous);
    // The picture and its placement are unchanged, not merely reloaded from the same file.
    QCOMPARE(page->Photo1D[0]->Picture(), shown);
    QCOMPARE(page->Photo1D[0]->geometry(), placed);
    QVERIFY(!page->CadrePhoto1D[0]->Value());
    // Shown again, the page reloads its photos from the record: still the same one.
    page->show();
    // The show reloads the photos from the record, which still holds the previous path.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->Photo1D[0]->Picture(), shown);
    // The spine photo too, where the box's print carries one (not the CD).
    QCOMPARE(page->PetitPhoto[0]->Picture().isNull(), kind == JaquetteCD);
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()),
                                 QStringLiteral("photo-refused-%1.png").arg(NomBoite(kind).replace(QLatin1Char(' '), QLatin1Char('-'))));
    page->hide();
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // The label page, loaded before the click, still shows field 9's previous photo.
    QCOMPARE(label.CadrePhoto1D[0]->toolTip(), previous);
    QVERIFY(!label.Photo1D[0]->Picture().isNull());
}

AMBRELO_TEST_CLASS(tst_ChoisirPhoto)
#include "tst_ChoisirPhoto.moc"
