// Small runtime services: the keyed collection, custom mouse cursors and the
// application's title, folder and screen size.
#include "TestSupport.h"

#include "platform/AppInfo.h"
#include "platform/KeyedCollection.h"
#include "platform/MouseCursors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

using namespace platform;

class tst_RuntimeServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Items keep the order they were added in, and lookup by key ignores case, including accented
    // letters such as ÉTÉ and été.
    void collectionKeepsOrderAndFindsKeysWithoutCase();
    void collectionRefusesDuplicateKeys();
    void pointingHandCursor();
    void cursorFromImage_data();
    void cursorFromImage();
    void applicationTitleAndFolder();
};

void tst_RuntimeServices::collectionKeepsOrderAndFindsKeysWithoutCase()
{
    KeyedCollection<QString> items;
    QVERIFY(items.isEmpty());
    QVERIFY(items.add(QStringLiteral("first"), QStringLiteral("Path")));
    // An item added without a key gets an empty key, and an empty key never finds anything.
    QVERIFY(items.add(QStringLiteral("no key")));
    QVERIFY(items.add(QStringLiteral("third"), QStringLiteral("ÉTÉ")));
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.at(0), QStringLiteral("first"));
    QCOMPARE(items.at(1), QStringLiteral("no key"));
    QCOMPARE(items.at(2), QStringLiteral("third"));
    QCOMPARE(items.keyAt(0), QStringLiteral("Path"));
    QCOMPARE(items.keyAt(1), QString());

    QCOMPARE(items.item(QStringLiteral("PATH")).value_or(QString()), QStringLiteral("first"));
    QCOMPARE(items.item(QStringLiteral("path")).value_or(QString()), QStringLiteral("first"));
    QCOMPARE(items.item(QStringLiteral("été")).value_or(QString()), QStringLiteral("third"));
    // Keys must match whole: "Pat" does not find "Path".
    QVERIFY(!items.item(QStringLiteral("Pat")).has_value());
    QVERIFY(!items.item(QString()).has_value());
    QVERIFY(items.contains(QStringLiteral("pAtH")));
    QVERIFY(!items.contains(QString()));

    QStringList walked;
    for (const QString &s : items)
        walked << s;
    QCOMPARE(walked, (QStringList{"first", "no key", "third"}));
}

void tst_RuntimeServices::collectionRefusesDuplicateKeys()
{
    KeyedCollection<int> items;
    QVERIFY(items.add(1, QStringLiteral("Lanceva")));
    // LANCEVA differs from Lanceva only in case, so it counts as a duplicate: add returns false
    // and the count stays at one keyed item.
    QVERIFY(!items.add(2, QStringLiteral("LANCEVA")));
    // Keyless items never collide, so both are added and the count reaches 3.
    QVERIFY(items.add(3)); // items without a key never collide
    QVERIFY(items.add(4));
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.item(QStringLiteral("lanceva")).value_or(0), 1);
    // After clear, the key lookup fails as well as the count, so the key index is emptied too.
    items.clear();
    QCOMPARE(items.count(), 0);
    QVERIFY(!items.contains(QStringLiteral("Lanceva")));
}

void tst_RuntimeServices::pointingHandCursor()
{
    const QImage image = MouseCursors::pointingHandImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // The hot spot is the tip of the raised finger: an outline pixel with the
    // finger's white just below it and nothing above.
    const QPoint tip = MouseCursors::kPointingHandHotSpot;
    // The tip pixel must be black outline, with white below and transparent above it.
    QCOMPARE(tip, QPoint(11, 5));
    QCOMPARE(image.pixel(tip), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(tip + QPoint(0, 1)), qRgb(255, 255, 255));
    QCOMPARE(qAlpha(image.pixel(tip - QPoint(0, 1))), 0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Only opaque black, opaque white and transparent pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            // Every pixel is transparent, pure black or pure white, so the image can be turned
            // into a two-colour cursor.
            QVERIFY(qAlpha(p) == 0 || p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
        }
    testsupport::saveOutputImage(image.scaled(128, 128), QStringLiteral("cursor-pointing-hand.png"));

    const QCursor cursor = MouseCursors::pointingHand();
    // The result is an image cursor with the same hot spot as the drawing.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(11, 5));
}

void tst_RuntimeServices::cursorFromImage_data()
{
    QTest::addColumn<QPoint>("given");
    QTest::addColumn<QPoint>("used");
    QTest::newRow("inside") << QPoint(3, 4) << QPoint(3, 4);
    // A hot spot outside the 16x16 image is clamped into it: x 40 becomes 15 and y -2 becomes 0.
    QTest::newRow("beyond") << QPoint(40, -2) << QPoint(15, 0);
}

void tst_RuntimeServices::cursorFromImage()
{
    QFETCH(QPoint, given);
    QFETCH(QPoint, used);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QCursor cursor = MouseCursors::fromImage(image, given);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), used);
    // Without an image the ordinary arrow.
    QCOMPARE(MouseCursors::fromImage(QImage(), given).shape(), Qt::ArrowCursor);
}

void tst_RuntimeServices::applicationTitleAndFolder()
{
    // The display name is put back afterwards, so the title set here does not reach other tests.
    const QString before = QGuiApplication::applicationDisplayName();
    AppInfo::setTitle(QStringLiteral("Lanceva"));
    QCOMPARE(AppInfo::Title(), QStringLiteral("Lanceva"));
    AppInfo::setTitle(before);

    QCOMPARE(AppInfo::Path(), QCoreApplication::applicationDirPath());
    // Callers join a file name with a slash, so the folder must not end with one.
    QVERIFY(!AppInfo::Path().endsWith(QLatin1Char('/')));

    const QSize screen = AppInfo::screenSizeTwips();
    QVERIFY(screen.width() > 0 && screen.height() > 0);
    // At 1440 twips per inch and 96 pixels per inch a pixel is 15 twips; the check asks only that
    // the width be a multiple of 15.
    QCOMPARE(screen.width() % 15, 0);
}

AMBRELO_TEST_CLASS(tst_RuntimeServices)
#include "tst_RuntimeServices.moc"
