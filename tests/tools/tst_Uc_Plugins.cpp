/*
 * Tests a page widget, Uc_Plugins, built from an address box with remembered addresses, navigation
 * buttons, a browser view and picture frames that take drops and save their picture. Before each
 * test, init makes a fresh test environment, loads the French texts, swaps the desktop opener for
 * one that records into m_opened, and swaps the browser factory for one that makes
 * RecordingWebView objects kept in m_views. Tests that need the plain viewer or the engine path
 * install their own factory after that. PathServer answers loopback requests with fixed replies by
 * path for the drop and engine tests. Remembered addresses are read back from the "LstUrl"
 * settings section, whose keys are "Url N".
 */
#include "DesktopOpenerScript.h"
#include "LoopbackHttpServer.h"
#include "TestSupport.h"
#include "app/FrmMain.h"
#include "widgets/CaptionContrast.h"

#include "platform/OuvrirDocument.h"
#include "core/Traduction.h"
#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "model/PluginsLayout.h"
#include "tools/Uc_Plugins.h"
#include "tools/MoteurWeb.h"
#include "tools/WebView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTcpServer>
#include <QTextBrowser>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <mutex>

using plugins::Rect;

namespace {

// The shared loopback server, serving fixed replies by path (404 elsewhere).
class PathServer {
public:
    // One fixed reply per path; status defaults to 200, and contentType is sent as the
    // Content-Type header even when it is empty.
    struct Reply {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };
    // The handler below and setReply both take m_mutex, so the reply map is always read and
    // written under the same lock.
    PathServer()
        : m_server([this](const testsupport::LoopbackHttpServer::Request &request) {
              std::lock_guard<std::mutex> lock(m_mutex);
              const QString path = QString::fromLatin1(request.path());
              testsupport::LoopbackHttpServer::Reply reply;
              const auto it = m_replies.constFind(path);
              // A path with no reply set gets 404 with reason "Not Found" and no body;
              // dropsGivingNoPicture relies on this for "/nulle-part.png".
              if (it == m_replies.constEnd()) {
                  reply.status = 404;
                  reply.reason = "Not Found";
                  return reply;
              }
              reply.status = it->status;
              reply.headers << qMakePair(QByteArray("Content-Type"), it->contentType);
              reply.body = it->body;
              return reply;
          })
    {
    }
    // Treats a port of 0 as not listening; dropFromLoopback checks this before it uses any URL.
    bool listening() const { return m_server.port() != 0; }
    QString url(const QString &path) const { return QStringLiteral("http://") + m_server.hostAndPort() + path; }
    void setReply(const QString &path, const Reply &reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies.insert(path, reply);
    }
    // Reads the server's own request list rather than m_replies, so it takes no lock; the paths
    // come out in the order they were requested.
    QStringList requests() const
    {
        QStringList paths;
        for (const auto &r : m_server.requests())
            paths << QString::fromLatin1(r.path());
        return paths;
    }
    // Returns the Accept-Language header of the most recent request only, or an empty array when
    // nothing was requested; webEngine checks it after its last page load.
    QByteArray lastAcceptLanguage() const
    {
        const auto all = m_server.requests();
        return all.isEmpty() ? QByteArray() : all.last().header("Accept-Language");
    }

private:
    std::mutex m_mutex;
    QMap<QString, Reply> m_replies;
    // Declared after m_mutex and m_replies, so it is built after them and destroyed before them,
    // and its handler never outlives the map and lock it uses.
    testsupport::LoopbackHttpServer m_server;
};

// A browser that records what the page asks of it.
class RecordingWebView : public WebView {
public:
    using WebView::WebView;
    // Records the address with a "navigate " prefix and loads nothing, so tests compare
    // calls.last() with the exact text handed over, spaces included.
    void Navigate(const QString &address) override { calls << QStringLiteral("navigate ") + address; }
    void GoBack() override { calls << QStringLiteral("back"); }
    void GoForward() override { calls << QStringLiteral("forward"); }
    void Stop() override { calls << QStringLiteral("stop"); }
    // Always empty, so the page never learns an address from this view.
    QString LocationURL() const override { return QString(); }
    // One entry per call, in call order; browserCreatedAtFirstShow counts them to show the start
    // page is navigated to only once.
    QStringList calls;
};

QString stored(int i)
{
    return platform::GetSetting(QStringLiteral("LstUrl"), QStringLiteral("Url %1").arg(i), QStringLiteral("<none>"));
}

// Encodes a solid-colour image as PNG in memory, to be served by PathServer as a picture reply.
QByteArray pngBytes(QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Drops data on a frame through a drop event, as a drag from outside would.
void drop(Uc_Plugins &page, int frame, QMimeData *data)
{
    // frame indexes CadrePhoto directly, so it must be a valid frame index (0 to 5 in these
    // tests).
    QWidget *target = page.CadrePhoto[size_t(frame)];
    // Enter, move and drop are sent in the order a real drag delivers them, all at (10, 10) in the
    // frame's coordinates, so the frame's enter and move handling runs before its drop handling.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The caller owns the returned object; tests wrap it in unique_ptr. Each path becomes a file URL
// and the order is kept, so in dropFiles the first path is the one a frame takes.
QMimeData *files(const QStringList &paths)
{
    auto *m = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    m->setUrls(urls);
    return m;
}

// The widget a click at the centre of control (or at point, in its
// coordinates) lands on: whatever lies on top there.
QWidget *widgetUnder(QWidget *page, QWidget *control, QPoint point = QPoint(-1, -1))
{
    // The default (-1, -1) means no point was given, so the control's centre is used instead.
    if (point.x() < 0)
        point = control->rect().center();
    // Maps the point into page coordinates; childAt gives the topmost child there, which may be
    // the control, one of its own children, something covering it, or null.
    return page->childAt(control->mapTo(page, point));
}

// True when w is the control itself or any widget inside it; a null w gives false.
bool isOrHolds(QWidget *control, QWidget *w) { return w && (w == control || control->isAncestorOf(w)); }

// Writes a page under help/ in the program folder and creates the folders first. QVERIFY in a void
// helper only returns from the helper when it fails.
void writeHelpPage(const QString &name, const QByteArray &html)
{
    const QString path = platform::ProgramFolder::filePath(QStringLiteral("help/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(html);
}

// A single URL that is not a local file, as a link dragged from a browser would carry; the caller
// owns the result.
QMimeData *address(const QString &url)
{
    auto *m = new QMimeData;
    m->setUrls({QUrl(url)});
    return m;
}

// A stand-in for the engine's module: records what it is started with.
struct ModuleEnregistreur {
    // Set by creer each time a view is made; they are not reset between tests, which is why
    // engineStartsInFrench clears langues first.
    static inline QString dossier;
    static inline QString langues;
    static inline QByteArray drapeaux;
    class Moteur : public MoteurWeb {
    public:
        // The view is a plain QWidget child of parent; naviguer only stores the URL text that
        // adresse hands back.
        explicit Moteur(QWidget *parent) : m_vue(new QWidget(parent)) {}
        QWidget *vue() override { return m_vue; }
        void naviguer(const QUrl &url) override { m_adresse = url.toString(); }
        void precedent() override {}
        void suivant() override {}
        void arreter() override {}
        QString adresse() const override { return m_adresse; }

    private:
        QWidget *m_vue;
        QString m_adresse;
    };
    // Records the profile folder and languages it is given, and reads the flags from the
    // environment at that moment, so drapeaux shows what creerMoteurWeb put there before calling
    // it.
    static MoteurWeb *creer(QWidget *parent, const QString &dossierProfil, const QString &languesDemandees,
                            MoteurWeb::Rappels)
    {
        dossier = dossierProfil;
        langues = languesDemandees;
        drapeaux = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        return new Moteur(parent);
    }
};

} // namespace

// Qt Test calls init before each private slot and cleanup after it; the fields below therefore
// carry state only within one test.
class tst_Uc_Plugins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new environment for each test; it is destroyed in cleanup, before the next test builds
        // its own.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        // The expected French strings and TabTraduction entries in these tests depend on this
        // load.
        ChargerTextesFrancais();
        // The folder the start makes for the pictures this page saves.
        platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
        // The fixture object lives across tests, so the recorded URLs and views are cleared here.
        m_opened.clear();
        m_views.clear();
        // The opener records each URL and reports success, so no test reaches the real desktop
        // unless it replaces this opener.
        platform::setDocumentOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        // Every page here gets a recording browser unless a test says otherwise.
        setWebViewFactory([this](QWidget *parent, QString *) -> WebView * {
            // Each view is kept in m_views; view() casts the last one, which is valid only while
            // this factory is in use.
            auto *v = new RecordingWebView(parent);
            m_views << v;
            return v;
        });
        // The same three values are set before each test, so no test inherits values changed by an
        // earlier one.
        Uc_Plugins::setLimitesTelechargement({2000, 5000, 64 * 1024});
    }
    void cleanup() { m_env.reset(); }

    void rememberedAddresses_data();
    void rememberedAddresses();
    void goRemembersOnceAndKeepsTyped();
    void forgetting();
    void layoutApplied();
    void browserCreatedAtFirstShow();
    void browserNotifications();
    void dropFiles();
    void dropImageData();
    void dropFromLoopback();
    void dropsGivingNoPicture_data();
    void dropsGivingNoPicture();
    void saveFrame();
    void cancelledSaveWritesNothing();
    void animation();
    void plainViewer();
    void withoutTheEngineModule();
    void linkToTheDesktopBrowser_data();
    void linkToTheDesktopBrowser();
    void desktopAnswerAfterThePageHasGone();
    void addressBarTakesTypingAndHistory();
    void engineFlags_data();
    void engineFlags();
    void engineStartsInFrench();
    void captionsReadableInTheMainWindow();
    void webEngine();

private:
    // 12500 x 11500 twips, which layoutApplied takes as 833 x 766 pixels. The page is shown
    // because the first show is what makes its browser (see browserCreatedAtFirstShow).
    std::unique_ptr<Uc_Plugins> newPage()
    {
        auto page = std::make_unique<Uc_Plugins>();
        page->resize(platform::twips::toPixels(12500), platform::twips::toPixels(11500));
        page->show();
        return page;
    }
    // Null when no view has been made yet; the static_cast assumes init's factory made the view.
    RecordingWebView *view() const { return m_views.isEmpty() ? nullptr : static_cast<RecordingWebView *>(m_views.last()); }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
    QList<QUrl> m_opened;
    QList<WebView *> m_views;
};

// Each key is "key=value" and is stored before the page is built. Reading stops at the first
// missing index or at the value "nothing": with Url 0, Url 1 and Url 3 set, Url 2 is missing, so
// only a.org and b.org are read.
void tst_Uc_Plugins::rememberedAddresses_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no section") << QStringList{} << QStringList{};
    QTest::newRow("gap ends the list") << QStringList{"Url 0=a.org", "Url 1=b.org", "Url 3=d.org"}
                                       << QStringList{"a.org", "b.org"};
    QTest::newRow("nothing ends the list") << QStringList{"Url 0=a.org", "Url 1=nothing", "Url 2=c.org"}
                                           << QStringList{"a.org"};
}

void tst_Uc_Plugins::rememberedAddresses()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, expected);
    // The key is the text before the first '=' and the value is everything after it.
    for (const QString &kv : keys)
        platform::SaveSetting(QStringLiteral("LstUrl"), kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    // Never shown, so no browser is made; the address box still starts on the help index path.
    Uc_Plugins page;
    QCOMPARE(page.adresses(), expected);
    // The start text is the plain file path of help/index.htm, not a file URL.
    QCOMPARE(page.LstUrl->currentText(), platform::ProgramFolder::filePath(QStringLiteral("help/index.htm")));
    // The gap's later key disappears at the next store after an addition.
    if (keys.size() == 3 && expected.size() == 2) {
        // Index 4 adds the typed "e.org" to the list read as two entries, so it goes to Url 2, and
        // the stored section is rewritten.
        page.LstUrl->setEditText(QStringLiteral("e.org"));
        page.Navigation_Click(4);
        QCOMPARE(stored(2), QStringLiteral("e.org"));
        // Url 3 from the original gap is gone, so the rewrite cleared the whole section and did
        // not just overwrite keys 0 to 2.
        QCOMPARE(stored(3), QStringLiteral("<none>"));
    }
}

void tst_Uc_Plugins::goRemembersOnceAndKeepsTyped()
{
    auto page = newPage();
    // Leading and trailing blanks test what gets trimmed and where.
    page->LstUrl->setEditText(QStringLiteral("  abc "));
    // Acts as Go: the browser and the "Url"/"UrlDefaut" setting get the text as typed, while the
    // remembered list gets it trimmed.
    page->LstUrl_KeyPress(13);
    QCOMPARE(view()->calls.last(), QStringLiteral("navigate   abc "));
    QCOMPARE(platform::GetSetting(QStringLiteral("Url"), QStringLiteral("UrlDefaut")), QStringLiteral("  abc "));
    QCOMPARE(page->adresses(), QStringList{QStringLiteral("abc")});
    QCOMPARE(stored(0), QStringLiteral("abc"));
    // A second "Go" rewrites the same keys without deleting the section: a
    // stray key stays.
    platform::SaveSetting(QStringLiteral("LstUrl"), QStringLiteral("Url 7"), QStringLiteral("stray"));
    page->LstUrl->setEditText(QStringLiteral("abc"));
    // "abc" is already in the list, so Go adds no second entry.
    page->Navigation_Click(3);
    QCOMPARE(page->adresses(), QStringList{QStringLiteral("abc")});
    QCOMPARE(stored(7), QStringLiteral("stray"));
    // Letter case makes another entry; blanks are never remembered.
    page->LstUrl->setEditText(QStringLiteral("ABC"));
    // The comparison is case-sensitive, so "ABC" becomes a second entry; the all-blank and empty
    // texts that follow are not added.
    page->Navigation_Click(3);
    page->LstUrl->setEditText(QStringLiteral("   "));
    page->Navigation_Click(3);
    page->LstUrl->setEditText(QString());
    page->Navigation_Click(4);
    QCOMPARE(page->adresses(), (QStringList{QStringLiteral("abc"), QStringLiteral("ABC")}));
    QCOMPARE(stored(1), QStringLiteral("ABC"));
    // Only two keys are written, Url 0 and Url 1.
    QCOMPARE(stored(2), QStringLiteral("<none>"));
    // Enter in the box acts as "Go" (and adds nothing to the list by itself).
    page->LstUrl->setEditText(QStringLiteral("exemple.org"));
    // A real key press through the box's line edit, unlike the direct handler call above.
    QTest::keyClick(page->LstUrl->lineEdit(), Qt::Key_Return);
    QCOMPARE(view()->calls.last(), QStringLiteral("navigate exemple.org"));
    // abc, ABC and exemple.org: the Return press leads to one addition, not two.
    QCOMPARE(page->adresses().size(), 3);
}

void tst_Uc_Plugins::forgetting()
{
    // Three addresses at Url 0 to 2, plus a stray Url 9 outside the sequence.
    for (int i = 0; i < 3; ++i)
        platform::SaveSetting(QStringLiteral("LstUrl"), QStringLiteral("Url %1").arg(i), QStringLiteral("site%1.org").arg(i));
    platform::SaveSetting(QStringLiteral("LstUrl"), QStringLiteral("Url 9"), QStringLiteral("stray"));
    auto page = newPage();
    // Nothing selected: nothing removed, the stored list rewritten.
    page->LstUrl->setCurrentIndex(-1);
    // Index 5 with nothing selected removes nothing, but unlike Go it rewrites the section, so the
    // stray Url 9 disappears.
    page->Navigation_Click(5);
    QCOMPARE(page->adresses().size(), 3);
    QCOMPARE(stored(9), QStringLiteral("<none>"));
    page->LstUrl->setCurrentIndex(1);
    // Removing index 1 moves site2.org down to Url 1 and leaves no Url 2.
    page->Navigation_Click(5);
    QCOMPARE(page->adresses(), (QStringList{QStringLiteral("site0.org"), QStringLiteral("site2.org")}));
    QCOMPARE(stored(1), QStringLiteral("site2.org"));
    QCOMPARE(stored(2), QStringLiteral("<none>"));
    // After a restart the list is what was stored.
    Uc_Plugins again;
    QCOMPARE(again.adresses(), page->adresses());
}

void tst_Uc_Plugins::layoutApplied()
{
    // The page applies the layout of its size (833 x 766 pixels).
    auto page = newPage();
    // The layout is computed in twips, so the page's pixel size is converted back to twips first.
    const auto e = plugins::DisposerPage(platform::twips::fromPixels(833), platform::twips::fromPixels(766));
    // Placed by the widgets' one rule: edges rounded.
    auto px = [](const Rect &r) { return platform::twips::edgesToPixels(r.Left, r.Top, r.Width, r.Height); };
    QCOMPARE(page->Frame[1]->geometry(), px(e->Frame1));
    QCOMPARE(page->Frame[2]->geometry(), px(e->Frame2));
    QCOMPARE(page->navigateur()->geometry(), px(e->WB));
    // Top() is compared in twips against the layout value, with no pixel conversion.
    QCOMPARE(page->Bas->Top(), e->BasTop);
    const QRect before = page->Frame[1]->geometry();
    // At a width of 66 pixels, FondCentre keeps a width of 990 twips and Frame[1] keeps its place.
    page->resize(66, 600);
    QCOMPARE(page->FondCentre->Width(), 990.0);
    QCOMPARE(page->Frame[1]->geometry(), before);
}

void tst_Uc_Plugins::browserCreatedAtFirstShow()
{
    Uc_Plugins page;
    page.resize(800, 700);
    // Before the first show there is no browser and the factory has not been called.
    QVERIFY(!page.navigateur());
    QVERIFY(m_views.isEmpty());
    page.show();
    QVERIFY(page.navigateur());
    // The first show makes exactly one view and navigates it to the help index path.
    QCOMPARE(view()->calls, QStringList{QStringLiteral("navigate ") +
                                        platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"))});
    // Hiding and showing again reuses the same view and does not navigate a second time.
    page.hide();
    page.show();
    QCOMPARE(m_views.size(), 1);
    QCOMPARE(view()->calls.size(), 1);
}

void tst_Uc_Plugins::browserNotifications()
{
    auto page = newPage();
    // Buttons 0, 1 and 2 map to back, stop and forward; mid(1) skips the start-page navigation
    // recorded at the first show.
    page->Navigation_Click(0);
    page->Navigation_Click(1);
    page->Navigation_Click(2);
    QCOMPARE(view()->calls.mid(1), (QStringList{"back", "stop", "forward"}));
    // The view's status text goes straight to the status bar caption.
    emit view()->StatusTextChange(QStringLiteral("Chargement"));
    QCOMPARE(page->Statusbar->Caption(), QStringLiteral("Chargement"));
    // Both completion signals put their address in the box, the later one winning.
    emit view()->NavigateComplete2(QStringLiteral("https://example.org/a"));
    QCOMPARE(page->LstUrl->currentText(), QStringLiteral("https://example.org/a"));
    emit view()->DocumentComplete(QStringLiteral("https://example.org/b"));
    QCOMPARE(page->LstUrl->currentText(), QStringLiteral("https://example.org/b"));
    // Notifications never touch the remembered list.
    QVERIFY(page->adresses().isEmpty());
}

void tst_Uc_Plugins::dropFiles()
{
    auto page = newPage();
    // Two sample photos of known sizes; the third file dropped has the default size.
    const QString a = testsupport::writeSamplePhoto(1, QSize(300, 200));
    const QString b = testsupport::writeSamplePhoto(2, QSize(100, 200));
    // Three files are dropped on one frame and the frame takes only the first, so its tag is a and
    // its picture is 300 x 200.
    std::unique_ptr<QMimeData> data(files({a, b, testsupport::writeSamplePhoto(3)}));
    drop(*page, 2, data.get());
    QCOMPARE(page->CadrePhoto[2]->Tag, a);
    QCOMPARE(page->Photo[2]->Picture().size(), QSize(300, 200));
    QVERIFY(page->Photo[2]->Visible());
    // A second frame keeps its own picture; the first keeps its own.
    std::unique_ptr<QMimeData> second(files({b}));
    // Frame 4 gets b while frame 2 keeps a; ImageTemp holds the picture loaded last, 100 x 200.
    drop(*page, 4, second.get());
    QCOMPARE(page->Photo[4]->Picture().size(), QSize(100, 200));
    QCOMPARE(page->Photo[2]->Picture().size(), QSize(300, 200));
    QCOMPARE(page->ImageTemp->Picture().size(), QSize(100, 200));
    QCOMPARE(page->CadrePhoto[2]->Tag, a);
}

void tst_Uc_Plugins::dropImageData()
{
    auto page = newPage();
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    auto data = std::make_unique<QMimeData>();
    // Image data with no URL, as a copy from a picture program would give.
    data->setImageData(img);
    drop(*page, 0, data.get());
    QCOMPARE(page->Photo[0]->Picture().size(), QSize(120, 80));
    // A picture that comes without a file is tagged with the fixed path Photos/image.bmp.
    QCOMPARE(page->CadrePhoto[0]->Tag, platform::ProgramFolder::filePath(QStringLiteral("Photos/image.bmp")));
}

void tst_Uc_Plugins::dropFromLoopback()
{
    PathServer server;
    QVERIFY(server.listening());
    // A 90 x 60 PNG served with an image content type.
    server.setReply(QStringLiteral("/covers/pochette.png"), {200, "image/png", pngBytes(QSize(90, 60), Qt::red)});
    auto page = newPage();
    std::unique_ptr<QMimeData> data(address(server.url(QStringLiteral("/covers/pochette.png"))));
    drop(*page, 5, data.get());
    QCOMPARE(page->Photo[5]->Picture().size(), QSize(90, 60));
    // The tag is Photos/ followed by the last segment of the URL path, "pochette.png".
    QCOMPARE(page->CadrePhoto[5]->Tag, platform::ProgramFolder::filePath(QStringLiteral("Photos/pochette.png")));
    // Exactly one request, for the picture's path.
    QCOMPARE(server.requests(), QStringList{QStringLiteral("/covers/pochette.png")});
}

// Each row names a drop that must leave frame 1 as it was: a missing page, an HTML page, an
// oversized PNG, data with nothing in it, a .jpg file that is not a picture, and an ftp address.
void tst_Uc_Plugins::dropsGivingNoPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("404") << QStringLiteral("404");
    QTest::newRow("not a picture") << QStringLiteral("html");
    QTest::newRow("oversized") << QStringLiteral("big");
    QTest::newRow("empty data") << QStringLiteral("empty");
    QTest::newRow("unreadable file") << QStringLiteral("file");
    QTest::newRow("other scheme") << QStringLiteral("ftp");
}

void tst_Uc_Plugins::dropsGivingNoPicture()
{
    QFETCH(QString, kind);
    PathServer server;
    // "/nulle-part.png" is deliberately left without a reply, so it gets the server's 404.
    server.setReply(QStringLiteral("/page.html"), {200, "text/html", "<html><body>pas une image</body></html>"});
    // A valid 1500 x 1500 PNG followed by 200000 extra bytes.
    server.setReply(QStringLiteral("/big.png"), {200, "image/png", pngBytes(QSize(1500, 1500), Qt::blue) + QByteArray(200000, 'x')});
    auto page = newPage();
    // Frame 1 first gets a good picture, so every failing row can be checked against it.
    const QString first = testsupport::writeSamplePhoto(6, QSize(200, 150));
    std::unique_ptr<QMimeData> start(files({first}));
    drop(*page, 1, start.get());
    const QImage before = page->Photo[1]->Picture();

    std::unique_ptr<QMimeData> data;
    if (kind == QLatin1String("404"))
        data.reset(address(server.url(QStringLiteral("/nulle-part.png"))));
    else if (kind == QLatin1String("html"))
        data.reset(address(server.url(QStringLiteral("/page.html"))));
    else if (kind == QLatin1String("big"))
        data.reset(address(server.url(QStringLiteral("/big.png"))));
    else if (kind == QLatin1String("empty"))
        data = std::make_unique<QMimeData>();
    else if (kind == QLatin1String("ftp"))
        data.reset(address(QStringLiteral("ftp://127.0.0.1/x.png")));
    else {
        // The file has a .jpg name, but its bytes are not a picture.
        const QString bad = QDir(m_env->programFolder()).filePath(QStringLiteral("faux.jpg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("JFIF? non");
        f.close();
        data.reset(files({bad}));
    }
    drop(*page, 1, data.get());
    // Picture, tag and visibility are all unchanged.
    QCOMPARE(page->Photo[1]->Picture(), before);
    QCOMPARE(page->CadrePhoto[1]->Tag, first);
    QVERIFY(page->Photo[1]->Visible());
}

void tst_Uc_Plugins::saveFrame()
{
    // The picture folder, as the start puts it in place.
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    auto page = newPage();
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    auto data = std::make_unique<QMimeData>();
    data->setImageData(img);
    drop(*page, 3, data.get());
    const QString target = platform::ProgramFolder::filePath(QStringLiteral("Photos/ma-pochette.jpg"));
    QVariantMap request;
    // "saveFile" requests are recorded and answered with the target path; other kinds get nullopt,
    // i.e. no answer from this handler.
    platform::dialogs::ScopedHandler h([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind == QLatin1String("saveFile")) {
            request = r;
            return target;
        }
        return std::nullopt;
    });
    // A click on frame 3's picture asks where to save it.
    page->Photo_Click(3);
    // The dialog proposes the frame's tag (Photos/image.bmp, from the image-data drop), opens in
    // Photos, and takes its title from TabTraduction[105].
    QCOMPARE(request.value(QStringLiteral("initialFile")).toString(),
             platform::ProgramFolder::filePath(QStringLiteral("Photos/image.bmp")));
    QCOMPARE(request.value(QStringLiteral("initialDir")).toString(), platform::ProgramFolder::filePath(QStringLiteral("Photos")));
    QCOMPARE(request.value(QStringLiteral("title")).toString(), TabTraduction[105]);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file starts with "BM", the BMP signature, even though its name ends in .jpg, so the
    // picture is written as BMP whatever the extension.
    QCOMPARE(f.read(2), QByteArray("BM"));
    // After a save the tag moves to the saved path.
    QCOMPARE(page->CadrePhoto[3]->Tag, target);
    // An empty frame saves nothing.
    request.clear();
    // Frame 0 holds no picture, so the click makes no dialog request.
    page->CadrePhoto_Click(0);
    QVERIFY(request.isEmpty());
}

void tst_Uc_Plugins::cancelledSaveWritesNothing()
{
    auto page = newPage();
    // The source bytes are kept to show later that no answer overwrote them.
    const QString source = testsupport::writeSamplePhoto(7, QSize(80, 60));
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    std::unique_ptr<QMimeData> data(files({source}));
    drop(*page, 0, data.get());
    int questions = 0;
    // Builds a handler that answers "saveFile" with saveAnswer and each "question" with replace,
    // counting the questions.
    auto answer = [&](QVariant saveAnswer, bool replace) {
        return [=, &questions](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
            if (kind == QLatin1String("saveFile"))
                return saveAnswer;
            if (kind == QLatin1String("question")) {
                ++questions;
                return replace;
            }
            return std::nullopt;
        };
    };
    {
        // An empty answer cancels the save: nothing is written and no question is asked.
        platform::dialogs::ScopedHandler h(answer(QString(), true));
        page->CadrePhoto_Click(0);
    }
    // Proposed over the source file itself: "Non" keeps it.
    {
        // The chosen file is the existing source, so the page asks before replacing it; false
        // keeps the file.
        platform::dialogs::ScopedHandler h(answer(source, false));
        page->CadrePhoto_Click(0);
    }
    // One question in total: the cancelled save asked none.
    QCOMPARE(questions, 1);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    f.close();
    QCOMPARE(page->CadrePhoto[0]->Tag, source);
    // A failed write (a folder as the target) keeps the tag.
    const QString folder = QDir(m_env->programFolder()).filePath(QStringLiteral("dossier.bmp"));
    QVERIFY(QDir().mkpath(folder));
    {
        platform::dialogs::ScopedHandler h(answer(folder, true));
        page->CadrePhoto_Click(0);
    }
    QCOMPARE(page->CadrePhoto[0]->Tag, source);
}

void tst_Uc_Plugins::animation()
{
    Uc_Plugins page;
    // The animation index starts at 1 and Timer1 is set to 100 ms.
    QCOMPARE(page.indexAnimation(), 1);
    QCOMPARE(page.Timer1.interval(), 100);
    // The globe turns only while the page is seen.
    QVERIFY(!page.Timer1.isActive());
    page.show();
    QVERIFY(page.Timer1.isActive());
    page.hide();
    QVERIFY(!page.Timer1.isActive());
    // Ticks are called directly, so they run even though the page is hidden.
    page.Timer1_Timer();
    const QImage first = page.ImgWeb->Picture();
    // Each animation picture is 30 x 30.
    QCOMPARE(first.size(), QSize(30, 30));
    // Twelve ticks in all bring the index back to 1, so the cycle has twelve pictures.
    for (int i = 0; i < 11; ++i)
        page.Timer1_Timer();
    QCOMPARE(page.indexAnimation(), 1);
    page.Timer1_Timer(); // the 13th tick shows picture 1 again
    QCOMPARE(page.ImgWeb->Picture(), first);
}

void tst_Uc_Plugins::plainViewer()
{
    // Clears init's factory before installing this one.
    setWebViewFactory({});
    // Forced to the plain viewer whatever the engine can do here.
    setWebViewFactory([](QWidget *parent, QString *why) -> WebView * {
        *why = QStringLiteral("Navigateur intégré absent de cette version.");
        return new PlainWebView(parent);
    });
    {
        // The start page is the help's index, which the help page copies.
        const QString index = platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"));
        // The index page is written before the page is made, so the plain viewer finds it on first
        // show.
        QDir().mkpath(QFileInfo(index).absolutePath());
        QFile f(index);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Aide</h1><p><a href=\"https://example.org/pochettes\">Pochettes</a></p></body></html>");
    }
    auto page = newPage();
    QCOMPARE(page->Statusbar->Caption(), QStringLiteral("Navigateur intégré absent de cette version."));
    auto *plain = qobject_cast<PlainWebView *>(page->navigateur());
    QVERIFY(plain);
    // The plain viewer renders the HTML, so the link's text appears in its plain text.
    QVERIFY(plain->browser()->toPlainText().contains(QLatin1String("Pochettes")));
    // Here the box shows a file URL, not the plain path that the recording views leave there.
    QCOMPARE(page->LstUrl->currentText(),
             QUrl::fromLocalFile(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"))).toString());
    // A web address goes to the desktop's browser, and the status line says so.
    page->LstUrl->setEditText(QStringLiteral("example.org/pochettes"));
    // An address with no scheme goes to the desktop opener as http, recorded by init's opener.
    page->Navigation_Click(3);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("http://example.org/pochettes"))});
    QVERIFY(page->Statusbar->Caption().contains(QLatin1String("navigateur du bureau")));
    // Frames filled, for a person to look at.
    for (int k = 0; k < 6; ++k) {
        std::unique_ptr<QMimeData> data(files({testsupport::writeSamplePhoto(k + 1, QSize(k % 2 ? 200 : 300, 240))}));
        drop(*page, k, data.get());
    }
    // The box is set back to the index URL before the grab.
    page->LstUrl->setEditText(QUrl::fromLocalFile(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"))).toString());
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("internet.png"));
}

// A link of the plain viewer goes to the desktop's browser: until the
// desktop's opener answers, the status line says the page was handed to the
// browser; then that it was opened there, or, when the desktop has no
// program for it or its opener gives up, at once or after the hand-over
// wait, that it could not be, already while the user reads why.
void tst_Uc_Plugins::linkToTheDesktopBrowser_data()
{
    QTest::addColumn<int>("ouvreur"); // -1: none answers; else the exit code of the desktop's opener
    QTest::addColumn<int>("attente"); // the hand-over wait, in milliseconds
    QTest::addColumn<bool>("ouverte");
    // 600000 ms is a wait that never ends during a test; 0 means the wait is already over when the
    // answer comes.
    const int now = 0, later = 600000;
    QTest::newRow("handed to the browser") << 0 << later << true;
    QTest::newRow("handed to the browser, answered after the wait") << 0 << now << true;
    QTest::newRow("no program for it") << -1 << later << false;
    QTest::newRow("the desktop's opener gives up") << 3 << later << false;
    QTest::newRow("the desktop's opener fails") << 4 << later << false;
    QTest::newRow("the desktop's opener gives up after the wait") << 3 << now << false;
}

void tst_Uc_Plugins::linkToTheDesktopBrowser()
{
    QFETCH(int, ouvreur);
    QFETCH(int, attente);
    QFETCH(bool, ouverte);
    const QString adresse = QStringLiteral("https://example.org/pochettes");
    // Every page in this test uses the plain viewer.
    setWebViewFactory([](QWidget *parent, QString *) -> WebView * { return new PlainWebView(parent); });
    writeHelpPage(QStringLiteral("index.htm"),
                  "<html><body><h1>Aide</h1><p><a href=\"" + adresse.toUtf8() + "\">Pochettes</a></p></body></html>");
    std::unique_ptr<testsupport::DesktopOpenerScript> script;
    if (ouvreur >= 0) {
        // It answers when the test lets it.
        script = std::make_unique<testsupport::DesktopOpenerScript>(m_env->tempFolder() + QStringLiteral("/bureau"),
                                                                    ouvreur, true);
        // Clears init's recording opener, so the address goes out through the desktop script.
        platform::setDocumentOpener({});
    } else {
        // An opener that returns false, as when the desktop has no program for the address.
        platform::setDocumentOpener([](const QUrl &) { return false; });
    }
    platform::setDocumentHandOverDelay(attente);
    auto page = newPage();
    QStringList messages;
    QStringList statutPendantMessage;
    // Each message is stored together with the status caption at the moment it is reported, so the
    // test can tell whether the failure text was already shown.
    platform::setDocumentFailureReporter([&](const QString &m) {
        messages << m;
        statutPendantMessage << page->Statusbar->Caption();
    });
    auto *plain = qobject_cast<PlainWebView *>(page->navigateur());
    QVERIFY(plain);

    // The link followed from the keyboard.
    plain->browser()->setFocus();
    // Tab moves the focus to the page's only link and Return follows it.
    QTest::keyClick(plain->browser(), Qt::Key_Tab);
    QTest::keyClick(plain->browser(), Qt::Key_Return);
    const QString confieeDit = QStringLiteral("Page confiée au navigateur du bureau : %1").arg(adresse);
    const QString ouverteDit = QStringLiteral("Page ouverte dans le navigateur du bureau : %1").arg(adresse);
    const QString nonOuverteDit = QStringLiteral("Impossible d'ouvrir la page dans le navigateur du bureau : %1").arg(adresse);
    // Checked before release: the script has the address, the status says the page was handed
    // over, and no message has been reported yet.
    if (script) {
        // The desktop has the address and has not answered yet.
        QTRY_VERIFY(script->started());
        QCoreApplication::processEvents();
        QCOMPARE(page->Statusbar->Caption(), confieeDit);
        QVERIFY(messages.isEmpty());
        script->release();
        QTRY_VERIFY(script->ended());
        // The desktop script got the address exactly as written in the link.
        QCOMPARE(script->argument(), adresse);
    }
    // Waits for whichever outcome the row expects: one message, or the status saying the page was
    // opened.
    if (!ouverte)
        QTRY_COMPARE(messages.size(), 1);
    else
        QTRY_COMPARE(page->Statusbar->Caption(), ouverteDit);
    // Two more rounds of events, so a late queued update would show up before the final
    // comparisons.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QCOMPARE(page->Statusbar->Caption(), ouverte ? ouverteDit : nonOuverteDit);
    QCOMPARE(messages.size(), ouverte ? 0 : 1);
    if (!ouverte) {
        QVERIFY2(messages[0].startsWith(QStringLiteral("Impossible d'ouvrir « %1 »").arg(adresse)), qPrintable(messages[0]));
        // While the message was being reported, the status already said the page could not be
        // opened.
        QCOMPARE(statutPendantMessage, QStringList{nonOuverteDit});
    }
    // Pictures only for the rows "handed to the browser" and "no program for it".
    if (ouvreur <= 0 && attente != 0)
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()),
                                     ouverte ? QStringLiteral("internet-link-opened.png")
                                             : QStringLiteral("internet-link-not-opened.png"));
}

// The desktop's opener gives up after the page that handed it the address
// has gone: the user is still told why, and nothing else happens.
void tst_Uc_Plugins::desktopAnswerAfterThePageHasGone()
{
    const QString adresse = QStringLiteral("https://example.org/pochettes");
    setWebViewFactory([](QWidget *parent, QString *) -> WebView * { return new PlainWebView(parent); });
    writeHelpPage(QStringLiteral("index.htm"), "<html><body><h1>Aide</h1></body></html>");
    // Exit code 3, the opener giving up, as in the matching data row.
    testsupport::DesktopOpenerScript script(m_env->tempFolder() + QStringLiteral("/bureau"), 3, true);
    platform::setDocumentOpener({});
    platform::setDocumentHandOverDelay(0);
    QStringList messages;
    platform::setDocumentFailureReporter([&](const QString &m) { messages << m; });
    auto page = newPage();
    // Navigates the plain view directly with a web address, which goes to the desktop opener.
    page->navigateur()->Navigate(adresse);
    QTRY_VERIFY(script.started());
    // The page is destroyed while the opener is still waiting to answer.
    page.reset();
    script.release();
    QTRY_VERIFY(script.ended());
    // The message is still reported, exactly once, with the full failure text.
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0], QStringLiteral("Impossible d'ouvrir « %1 » : aucun navigateur internet n'est disponible.")
                              .arg(adresse));
}

void tst_Uc_Plugins::addressBarTakesTypingAndHistory()
{
    setWebViewFactory([](QWidget *parent, QString *) -> WebView * { return new PlainWebView(parent); });
    writeHelpPage(QStringLiteral("index.htm"), "<html><body><h1>Aide</h1></body></html>");
    writeHelpPage(QStringLiteral("pochettes.htm"),
                  "<html><body><h1>Pochettes</h1><p><a href=\"photos.htm\">Les photos</a></p></body></html>");
    writeHelpPage(QStringLiteral("photos.htm"), "<html><body><h1>Photos</h1></body></html>");
    const QUrl pochettes = QUrl::fromLocalFile(platform::ProgramFolder::filePath(QStringLiteral("help/pochettes.htm")));
    const QUrl photos = QUrl::fromLocalFile(platform::ProgramFolder::filePath(QStringLiteral("help/photos.htm")));
    // One remembered address, so the popup has an entry to show.
    platform::SaveSetting(QStringLiteral("LstUrl"), QStringLiteral("Url 0"), QStringLiteral("exemple.org"));
    auto page = newPage();
    auto *plain = qobject_cast<PlainWebView *>(page->navigateur());
    QVERIFY(plain);

    // The user clicks in the address box, types over it and presses Enter:
    // the keys reach the box a click there gives the focus to.
    QWidget *box = widgetUnder(page.get(), page->LstUrl);
    QVERIFY2(isOrHolds(page->LstUrl, box), qPrintable(box ? box->metaObject()->className() : QString("nothing")));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    // Ctrl+A selects the current text, so the typing replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, pochettes.toLocalFile());
    QCOMPARE(page->LstUrl->currentText(), pochettes.toLocalFile());
    // Return loads the typed path, and the box then shows it as a file URL string.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(plain->browser()->source(), pochettes);
    QCOMPARE(page->LstUrl->currentText(), pochettes.toString());

    // The list's arrow opens the remembered addresses.
    const QPoint arrow(page->LstUrl->width() - 4, page->LstUrl->height() / 2);
    QWidget *arrowWidget = widgetUnder(page.get(), page->LstUrl, arrow);
    QVERIFY(isOrHolds(page->LstUrl, arrowWidget));
    QTest::mouseClick(arrowWidget, Qt::LeftButton, {}, arrowWidget->mapFrom(page->LstUrl, arrow));
    // The popup's view becomes visible; QTRY waits for it.
    QTRY_VERIFY(page->LstUrl->view()->isVisible());
    page->LstUrl->hidePopup();

    // A link followed from the keyboard, then "<<" and ">>" clicked where they show.
    QTest::keyClick(plain->browser(), Qt::Key_Tab);
    QTest::keyClick(plain->browser(), Qt::Key_Return);
    QCOMPARE(plain->browser()->source(), photos);
    QCOMPARE(page->LstUrl->currentText(), photos.toString());
    // Button 0 must be topmost at its own centre, i.e. not covered.
    QWidget *back = widgetUnder(page.get(), page->Navigation[0]);
    QCOMPARE(back, static_cast<QWidget *>(page->Navigation[0]));
    // Back returns to pochettes and forward goes to photos, and the box follows each move.
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    QCOMPARE(plain->browser()->source(), pochettes);
    QCOMPARE(page->LstUrl->currentText(), pochettes.toString());
    QWidget *forward = widgetUnder(page.get(), page->Navigation[2]);
    QCOMPARE(forward, static_cast<QWidget *>(page->Navigation[2]));
    QTest::mouseClick(forward, Qt::LeftButton, {}, forward->rect().center());
    QCOMPARE(plain->browser()->source(), photos);
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("internet-address-bar.png"));
}

// No engine module beside the program (a build without it, or a package
// that left it out): the page shows the plain viewer and says why, without
// trying to load anything.
void tst_Uc_Plugins::withoutTheEngineModule()
{
    // With no factory set, the page makes its own choice of viewer.
    setWebViewFactory({});
    qunsetenv("AMBRELO_NO_WEBENGINE");
    // Points the module path at a file that does not exist, so moduleMoteurWebPresent reports
    // false.
    qputenv("AMBRELO_WEBENGINE_MODULE", QFile::encodeName(m_env->programFolder() + QStringLiteral("/absent.so")));
    QVERIFY(!moduleMoteurWebPresent());
    const QString index = platform::ProgramFolder::filePath(QStringLiteral("help/index.htm"));
    QDir().mkpath(QFileInfo(index).absolutePath());
    QFile f(index);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>Aide</h1></body></html>");
    f.close();
    auto page = newPage();
    // Once the page exists, the variables are set to NO_WEBENGINE=1 with no module path, so they
    // no longer point at the missing file.
    qputenv("AMBRELO_NO_WEBENGINE", "1");
    qunsetenv("AMBRELO_WEBENGINE_MODULE");
    QVERIFY(qobject_cast<PlainWebView *>(page->navigateur()));
    // The status names the missing engine and says web pages open in the desktop's browser.
    QCOMPARE(page->Statusbar->Caption(), QStringLiteral("Navigateur intégré absent de cette installation : les "
                                                        "pages web s'ouvrent dans le navigateur du bureau."));
}

// drapeauxMoteurWeb collapses blanks, adds --disable-gpu once, and appends --lang=fr unless a
// --lang= flag is present: " --single-process  --no-sandbox" gives "--single-process --no-sandbox
// --disable-gpu --lang=fr", and "--lang=de" gives "--lang=de --disable-gpu".
void tst_Uc_Plugins::engineFlags_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("handed");
    QTest::newRow("none") << QByteArray() << QByteArray("--disable-gpu --lang=fr");
    QTest::newRow("blanks only") << QByteArray("  ") << QByteArray("--disable-gpu --lang=fr");
    QTest::newRow("GPU already off") << QByteArray("--disable-gpu") << QByteArray("--disable-gpu --lang=fr");
    QTest::newRow("others kept") << QByteArray(" --single-process  --no-sandbox")
                                 << QByteArray("--single-process --no-sandbox --disable-gpu --lang=fr");
    QTest::newRow("a language given stays") << QByteArray("--lang=de") << QByteArray("--lang=de --disable-gpu");
    // "--language-x" is not a --lang= flag, so --lang=fr is still added.
    QTest::newRow("a similar flag is another") << QByteArray("--language-x")
                                               << QByteArray("--language-x --disable-gpu --lang=fr");
}

void tst_Uc_Plugins::engineFlags()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, handed);
    QCOMPARE(drapeauxMoteurWeb(given), handed);
}

// What the page hands to the engine when it makes its browser: the engine's
// own pages and the sites' answers in French, whatever the system speaks.
void tst_Uc_Plugins::engineStartsInFrench()
{
    // The variable is saved and set to one known flag, then put back once the page has made its
    // view.
    const QByteArray before = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Cleared so that a value left by an earlier test cannot make the check pass.
    ModuleEnregistreur::langues.clear();
    // creerMoteurWeb gets ModuleEnregistreur::creer, so what it hands to the module is recorded.
    setWebViewFactory([](QWidget *parent, QString *) { return creerMoteurWeb(parent, &ModuleEnregistreur::creer); });
    auto page = newPage();
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
    QVERIFY(page->navigateur());
    QVERIFY(!qobject_cast<PlainWebView *>(page->navigateur()));
    // The module saw the normalised flags, the same as the environment held while the page was
    // being made.
    QCOMPARE(ModuleEnregistreur::drapeaux, QByteArray("--disable-gpu --lang=fr"));
    QCOMPARE(flags, ModuleEnregistreur::drapeaux);
    QCOMPARE(ModuleEnregistreur::langues, QStringLiteral("fr-FR,fr"));
    // The profile folder is "web" inside the program folder.
    QCOMPARE(ModuleEnregistreur::dossier, platform::ProgramFolder::filePath(QStringLiteral("web")));
}

// In the main window, whose text colour is light for its dark ground, the
// captions of the page's frames stay readable on the page's light ground.
void tst_Uc_Plugins::captionsReadableInTheMainWindow()
{
    // The main window is a single shared instance, shown with this page selected.
    FrmMain &main = FrmMain::instance();
    main.afficherPageNommee(QStringLiteral("Uc_Plugins"));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto *page = qobject_cast<Uc_Plugins *>(main.Uc_Plugins());
    QVERIFY(page && page->isVisible());
    testsupport::saveOutputImage(testsupport::grabWidget(page), QStringLiteral("internet-in-main-window.png"));
    for (QGroupBox *box : {page->Frame[1], page->Frame[2]}) {
        const QFontMetrics fm(box->font());
        // The area checked is the title text plus 12 pixels, no wider than the box, and one font
        // height tall.
        const QRect title(0, 0, std::min(box->width(), fm.horizontalAdvance(box->title()) + 12), fm.height());
        const testsupport::CaptionColours c = testsupport::captionColours(box, title);
        const double contrast = widgets::contrastRatio(c.ink, c.background);
        // Each frame caption must reach a contrast ratio of at least 4.5 against its background.
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: contrast %2").arg(box->title()).arg(contrast)));
    }
}

void tst_Uc_Plugins::webEngine()
{
#ifndef AMBRELO_WEBENGINE
    QSKIP("Built without the web engine.");
#else
    // The engine's threads stay in the process once started, and the scanner
    // library's unload in a later test of this executable can hang on them:
    // the engine is tried only when asked, alone in its process. CTest runs it
    // so as its own entry (tools_webengine:
    // AMBRELO_TEST_WEBENGINE=1 test_tools -class tst_Uc_Plugins webEngine).
    if (qEnvironmentVariableIsEmpty("AMBRELO_TEST_WEBENGINE"))
        QSKIP("Engine test not asked for (AMBRELO_TEST_WEBENGINE=1).");
    // The default factory is used, so the real engine is tried.
    setWebViewFactory({});
    // This test alone starts the engine: sandbox off (the tests run as root),
    // no GPU.
    qunsetenv("AMBRELO_NO_WEBENGINE");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Skips with the reason the page itself would give for not using the engine.
    if (!raisonSansMoteurWeb().isEmpty())
        QSKIP(qPrintable(raisonSansMoteurWeb()));
    PathServer server;
    // Page one links to page two, so that navigating to both gives back and forward something to
    // do.
    server.setReply(QStringLiteral("/un.html"), {200, "text/html", "<html><body><p>Page un</p><a href=\"/deux.html\">deux</a></body></html>"});
    server.setReply(QStringLiteral("/deux.html"), {200, "text/html", "<html><body><p>Page deux</p></body></html>"});
    auto page = newPage();
    WebView *wb = page->navigateur();
    QVERIFY(wb);
    // The engine may not start in some places, and then the page falls back to the plain viewer.
    if (qobject_cast<PlainWebView *>(wb))
        QSKIP("The web engine cannot start here.");
    QSignalSpy done(wb, &WebView::DocumentComplete);
    // Waits up to 20 seconds for the box to show the page's URL and for at least one
    // DocumentComplete.
    auto loaded = [&](const QString &path) {
        return QTest::qWaitFor([&] { return page->LstUrl->currentText() == server.url(path) && !done.isEmpty(); }, 20000);
    };
    page->LstUrl->setEditText(server.url(QStringLiteral("/un.html")));
    page->Navigation_Click(3);
    // The first load decides whether the engine works here at all; later loads must succeed.
    if (!loaded(QStringLiteral("/un.html")))
        QSKIP("The web engine did not load a page here.");
    // Cleared before each move, so a signal from the previous load cannot satisfy the next wait.
    done.clear();
    page->LstUrl->setEditText(server.url(QStringLiteral("/deux.html")));
    page->Navigation_Click(3);
    QVERIFY(loaded(QStringLiteral("/deux.html")));
    done.clear();
    page->Navigation_Click(0);
    QVERIFY(loaded(QStringLiteral("/un.html")));
    done.clear();
    page->Navigation_Click(2);
    QVERIFY(loaded(QStringLiteral("/deux.html")));
    // Only the two Go clicks add addresses; back and forward add none.
    QCOMPARE(page->adresses().size(), 2);
    // Sites are asked for their French pages; the engine's own pages speak
    // French too.
    QVERIFY(server.lastAcceptLanguage().startsWith("fr-FR,fr"));
    QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--lang=fr"));
    // A site that cannot be reached (a loopback port just closed): the
    // engine's own page, as a person sees it.
    QTcpServer closed;
    // Listening then closing frees a loopback port, so a request to it is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    done.clear();
    page->LstUrl->setEditText(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    page->Navigation_Click(3);
    // The result of this wait is not checked; the grab is made in any case.
    QTest::qWaitFor([&] { return !done.isEmpty(); }, 20000);
    // An extra half second for the engine to draw its page before the grab.
    QTest::qWait(500);
    testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("web-site-injoignable.png"));
#endif
}

// A Q_OBJECT class declared in a .cpp needs its moc output included after it, which the next line
// does.
AMBRELO_TEST_CLASS(tst_Uc_Plugins)
#include "tst_Uc_Plugins.moc"
