#include "TestSupport.h"

#include "platform/Memoire.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace platform;

// Pages asked for ahead of their first write: what they hold never changes,
// and only pages lying wholly inside the range are touched.
class tst_Memoire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesKeepTheirContents_data();
    void pagesKeepTheirContents();
    void windowSurfaceIsSizedAndPaints();
};

namespace memoiretest {

// A filled window that prepares its surface when shown, as the main window
// does, to see its first paint.
class Fenetre : public QWidget {
public:
    bool preparee = false;
    void showEvent(QShowEvent *) override { preparee = preparerSurface(this); }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(12, 140, 200)); }
};

// Whether this system can ask for pages at once (older kernels cannot).
bool systemeSait()
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::unique_ptr<char[]> bloc(new char[4 * page]);
    return preparerPages(bloc.get(), 4 * page);
}

} // namespace memoiretest

void tst_Memoire::pagesKeepTheirContents_data()
{
    QTest::addColumn<qint64>("debut");
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<bool>("pagesEntieres");
    const qint64 page = sysconf(_SC_PAGESIZE);
    // Offsets from a page boundary inside a block of 8 pages.
    QTest::newRow("whole pages") << page << 4 * page << true;
    QTest::newRow("ragged both ends") << page + 17 << 5 * page - 40 << true;
    QTest::newRow("to the block's end") << qint64(3) << 8 * page - 3 << true;
    QTest::newRow("inside one page") << page + 1 << page - 2 << false;
    QTest::newRow("across one boundary, no whole page") << page + page / 2 << page << false;
    QTest::newRow("nothing") << page << qint64(0) << false;
}

void tst_Memoire::pagesKeepTheirContents()
{
    QFETCH(qint64, debut);
    QFETCH(qint64, taille);
    QFETCH(bool, pagesEntieres);
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // A block starting on a page boundary, its bytes numbered.
    void *brut = nullptr;
    QCOMPARE(posix_memalign(&brut, page, 8 * page), 0);
    std::unique_ptr<unsigned char, decltype(&free)> bloc(static_cast<unsigned char *>(brut), &free);
    std::vector<unsigned char> attendu(8 * page);
    for (std::size_t i = 0; i < attendu.size(); ++i)
        attendu[i] = static_cast<unsigned char>(i * 7 + 3);
    std::memcpy(bloc.get(), attendu.data(), attendu.size());

    const bool fait = preparerPages(bloc.get() + debut, std::size_t(taille));
    QCOMPARE(fait, pagesEntieres && memoiretest::systemeSait());
    QVERIFY(std::memcmp(bloc.get(), attendu.data(), attendu.size()) == 0);
    QVERIFY(!preparerPages(nullptr, page));
}

void tst_Memoire::windowSurfaceIsSizedAndPaints()
{
    QVERIFY(!preparerSurface(nullptr));
    QWidget parent;
    QWidget *enfant = new QWidget(&parent);
    QVERIFY(!preparerSurface(enfant));

    memoiretest::Fenetre fenetre;
    fenetre.resize(230, 170);
    // Before it is shown, the window has no surface.
    QVERIFY(!preparerSurface(&fenetre));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(fenetre.preparee, memoiretest::systemeSait());
    QCOMPARE(fenetre.backingStore()->size(), QSize(230, 170));
    // The first paint filled the prepared surface, to its last pixel.
    const auto vue = [&] { return fenetre.screen()->grabWindow(fenetre.winId()).toImage(); };
    QTRY_COMPARE(vue().pixelColor(0, 0), QColor(12, 140, 200));
    QImage image = vue();
    QCOMPARE(image.size(), QSize(230, 170) * fenetre.devicePixelRatio());
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(12, 140, 200));
    // Prepared again, it keeps what it shows.
    QCOMPARE(preparerSurface(&fenetre), memoiretest::systemeSait());
    image = vue();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(12, 140, 200));
}

AMBRELO_TEST_CLASS(tst_Memoire)
#include "tst_Memoire.moc"
