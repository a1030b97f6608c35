/*
 * Tests window services: fading in and out with modLayeredWindows, watched through a translucency
 * hook; dragging a frameless window by its TitleBand; OuvrirDocument's checks on targets, its
 * hand-off to a replaceable opener and its French failure messages; StylerBouton's colours; and
 * where placement::positionFenetre opens a window. record installs the hook, runs one fade and
 * removes the hook, so each test sees only its own calls. The OuvrirDocument tests build files
 * under the environment's program folder and swap the opener, the failure reporter and the
 * hand-over delay through platform setters.
 */
#include "DesktopOpenerScript.h"
#include "TestSupport.h"

#include "widgets/DeplacerFenetre.h"
#include "platform/OuvrirDocument.h"
#include "platform/ProcessState.h"
#include "core/StylerBouton.h"
#include "core/TitleBand.h"
#include "model/WindowPlacement.h"
#include "core/modLayeredWindows.h"
#include "widgets/vaVavode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Fading, dragging, opening documents, the button style and where windows
// open.
class tst_WindowServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }
    void fadeInSequence_data();
    void fadeInSequence();
    void fadeOutSequence();
    void translucencyTouchesNothingElse();
    void dragWithAnyButton_data();
    void dragWithAnyButton();
    void ouvrirDocument_data();
    void ouvrirDocument();
    void ouvrirDocumentWithoutHandler();
    void ouvrirDocumentFailureTold_data();
    void ouvrirDocumentFailureTold();
    void openerStillRunningAtAFreshStart();
    void stylerBouton();
    void windowPosition_data();
    void windowPosition();

private:
    // One translucency change as reported to the observer.
    struct Call {
        bool enable;
        int alpha;
    };
    QList<Call> record(const std::function<void(QWidget *)> &fade, QWidget *w)
    {
        QList<Call> calls;
        // The observer captures the local list by reference, so it is removed before the function
        // returns and the list goes away.
        modLayeredWindows::setTranslucencyObserver(
            [&](QWidget *, bool enable, int alpha) { calls.append({enable, alpha}); });
        fade(w);
        modLayeredWindows::setTranslucencyObserver({});
        return calls;
    }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_WindowServices::fadeInSequence_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("alphas");
    QList<int> five;
    // Each alpha is the previous one plus step + 1: 5, 11, 17 up to 251, which makes (251 - 5) / 6
    // + 1 = 42 values.
    for (int a = 5; a <= 251; a += 6)
        five << a;
    QTest::newRow("step 5") << 5 << five;
    // Step 100 gives 100 and then 201; the next value, 302, lies past the limit.
    QTest::newRow("step 100") << 100 << QList<int>{100, 201};
    QTest::newRow("step 253") << 253 << QList<int>{253};
    // A step above 253 or below zero gives no layered steps, only the final call that removes the
    // layered state.
    QTest::newRow("step larger than 253") << 300 << QList<int>{};
    QTest::newRow("negative step") << -1 << QList<int>{};
}

void tst_WindowServices::fadeInSequence()
{
    QFETCH(int, step);
    QFETCH(QList<int>, alphas);
    QWidget w;
    const auto calls = record([step](QWidget *x) { modLayeredWindows::FadeInForm(x, step); }, &w);
    // One call more than the listed alphas, for the final call that turns the layered state off.
    QCOMPARE(calls.size(), alphas.size() + 1);
    for (int i = 0; i < alphas.size(); ++i) {
        QVERIFY(calls[i].enable);
        QCOMPARE(calls[i].alpha, alphas[i]);
    }
    // It always ends by removing the layered state: fully opaque.
    QVERIFY(!calls.last().enable);
    QVERIFY(!modLayeredWindows::IsLayered(&w));
    QCOMPARE(w.windowOpacity(), 1.0);
    if (step == 5)
        QCOMPARE(alphas.size(), 42);
}

void tst_WindowServices::fadeOutSequence()
{
    QWidget w;
    const auto calls = record([](QWidget *x) { modLayeredWindows::FadeOutForm(x); }, &w);
    QCOMPARE(calls.size(), 50);
    for (int i = 0; i < 50; ++i) {
        QVERIFY(calls[i].enable);
        // Fading out lowers alpha by 5 from 245 on each call; the 50th call reaches 245 - 245 = 0,
        // and the window stays layered at that alpha.
        QCOMPARE(calls[i].alpha, 245 - 5 * i);
    }
    QVERIFY(modLayeredWindows::IsLayered(&w));
    QCOMPARE(modLayeredWindows::CurrentAlpha(&w), 0);
}

void tst_WindowServices::translucencyTouchesNothingElse()
{
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags flags = w.windowFlags();
    modLayeredWindows::SetTranslucency(&w, true, 120);
    QVERIFY(modLayeredWindows::IsLayered(&w));
    QCOMPARE(modLayeredWindows::CurrentAlpha(&w), 120);
    // Opacity follows alpha on a 0 to 255 scale, so 120 gives 120 / 255.
    QCOMPARE(w.windowOpacity(), 120 / 255.0);
    // Turning translucency off ignores the alpha passed and restores full opacity.
    modLayeredWindows::SetTranslucency(&w, false, 30);
    QVERIFY(!modLayeredWindows::IsLayered(&w));
    QCOMPARE(w.windowOpacity(), 1.0);
    // The window flags set at creation survive both changes.
    QCOMPARE(w.windowFlags(), flags);
}

void tst_WindowServices::dragWithAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Where the window system does not take the move over (as here, offscreen),
// the window follows the pointer itself until the button is released.
void tst_WindowServices::dragWithAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.resize(300, 200);
    // Owned by w through its parent, so it needs no delete.
    auto *band = new TitleBand(&w);
    band->setGeometry(0, 0, 300, 27);
    w.move(100, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();

    // A press at (20, 10) in the band starts following with any of the three buttons.
    QTest::mousePress(band, button, {}, QPoint(20, 10));
    QVERIFY(band->drag()->following());
    // The move carries the held button and a global position taken from the band, so the pointer
    // is 40 right and 30 down from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), band->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                     button, {});
    QApplication::sendEvent(band, &move);
    // The window moves by the same offset: (60, 40) minus (20, 10).
    QCOMPARE(w.pos(), start + QPoint(40, 30));
    QTest::mouseRelease(band, button, {}, QPoint(60, 40));
    QVERIFY(!band->drag()->following());
}

void tst_WindowServices::ouvrirDocument_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("handedOn"); // "" when nothing reaches the desktop
    // '@' in a row stands for the program folder: the test puts its path into the target and its
    // canonical path into the expected value.
    QTest::newRow("https") << "https://example.org/ambrelo/" << platform::kOuvertureAcceptee << "https://example.org/ambrelo/";
    QTest::newRow("http upper case") << "HTTP://example.org/a?b=1" << platform::kOuvertureAcceptee << "http://example.org/a?b=1";
    QTest::newRow("mailto") << "mailto:someone@example.org" << platform::kOuvertureAcceptee << "mailto:someone@example.org";
    // Back slashes in a relative path act as separators, and the file is resolved inside the
    // program folder.
    QTest::newRow("file inside, back slashes") << "\\help\\index.htm" << platform::kOuvertureAcceptee << "@help/index.htm";
    QTest::newRow("file inside, absolute") << "@help/index.htm" << platform::kOuvertureAcceptee << "@help/index.htm";
    QTest::newRow("missing file") << "\\help\\none.htm" << platform::kFichierIntrouvable << "";
    QTest::newRow("file outside") << "/etc/hostname" << platform::kOuvertureRefusee << "";
    QTest::newRow("climbing out") << "help/../../outside.txt" << platform::kOuvertureRefusee << "";
    // escape.txt is the symbolic link the test makes to a file outside, so a link that leaves the
    // folder is refused even though the link itself sits inside.
    QTest::newRow("link out of the folder") << "escape.txt" << platform::kOuvertureRefusee << "";
    QTest::newRow("a folder") << "help" << platform::kOuvertureRefusee << "";
    QTest::newRow("ftp") << "ftp://example.org/x" << platform::kOuvertureRefusee << "";
    // A javascript: target is not accepted as an address and, taken as a file, is not found.
    QTest::newRow("javascript") << "javascript:alert(1)" << platform::kFichierIntrouvable << "";
    QTest::newRow("http without host") << "http:///x" << platform::kOuvertureRefusee << "";
    QTest::newRow("blank inside the address") << "https://example.org/a b" << platform::kOuvertureRefusee << "";
    QTest::newRow("empty") << "" << platform::kFichierIntrouvable << "";
}

void tst_WindowServices::ouvrirDocument()
{
    QFETCH(QString, target);
    QFETCH(int, code);
    QFETCH(QString, handedOn);
    QTemporaryDir outside;
    const QString home = m_env->programFolder();
    QDir(home).mkpath(QStringLiteral("help"));
    QFile page(home + QStringLiteral("/help/index.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html/>");
    page.close();
    QFile out(outside.filePath(QStringLiteral("outside.txt")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.close();
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("outside.txt")), home + QStringLiteral("/escape.txt")));
    QFile beside(home + QStringLiteral("/../outside.txt")); // next to the program folder
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();

    target.replace(QLatin1Char('@'), home + QLatin1Char('/'));
    const QString real = QFileInfo(home).canonicalFilePath() + QLatin1Char('/');
    handedOn.replace(QLatin1Char('@'), real);

    QList<QUrl> opened;
    // The opener records each URL and reports success, so nothing reaches the real desktop.
    platform::setDocumentOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QCOMPARE(platform::OuvrirDocument(target), code);
    if (handedOn.isEmpty()) {
        QVERIFY(opened.isEmpty());
    } else {
        QCOMPARE(opened.size(), 1);
        // Local files are compared as paths and addresses as strings, both ignoring case, since
        // the HTTP row comes back with a lower-case scheme.
        const QString shown = opened[0].isLocalFile() ? opened[0].toLocalFile() : opened[0].toString();
        QCOMPARE(shown.toLower(), handedOn.toLower());
    }
}

void tst_WindowServices::ouvrirDocumentWithoutHandler()
{
    platform::setDocumentOpener([](const QUrl &) { return false; });
    const int code = platform::OuvrirDocument(QStringLiteral("https://example.org/"));
    // With the opener refusing, the result is kAucuneApplication, and the code must be at most 32.
    QCOMPARE(code, platform::kAucuneApplication);
    QVERIFY(code <= 32);
}

void tst_WindowServices::ouvrirDocumentFailureTold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("exitCode");     // of the desktop's opener
    QTest::addColumn<int>("handOverMs");   // the opener's failures told within it
    QTest::addColumn<QString>("argument"); // what the opener is given; "" when it is not run
    QTest::addColumn<QString>("told");     // "" when nothing is told
    const QString web = QStringLiteral("https://example.org/fr/textures.php");
    // A hand-over of 0 ms puts any failure after the hand-over; 600000 keeps every failure within
    // it.
    const int now = 0, later = 600000;
    QTest::newRow("browser opens") << web << 0 << later << web << "";
    QTest::newRow("no browser") << web << 3 << later << web
                                << "Impossible d'ouvrir « " + web + " » : aucun navigateur internet n'est disponible.";
    QTest::newRow("no mail program") << "mailto:someone@example.org" << 3 << later << "mailto:someone@example.org"
                                     << "Impossible d'ouvrir « mailto:someone@example.org » : aucun logiciel de courrier "
                                        "n'est disponible.";
    QTest::newRow("no program for the file")
        << "help\\mon aide.htm" << 3 << later << "file://<dossier>/help/mon%20aide.htm"
        << "Impossible d'ouvrir « <dossier>/help/mon aide.htm » : aucun programme n'est associé à ce type de fichier.";
    QTest::newRow("the program failed") << web << 4 << later << web
                                        << "Impossible d'ouvrir « " + web + " » : le programme chargé de l'ouvrir a échoué.";
    QTest::newRow("the opener crashed")
        << web << -1 << later << web
        << "Impossible d'ouvrir « " + web + " » : le programme d'ouverture du bureau s'est arrêté anormalement.";
    // The opener ends with the browser it started: that end is no failure to open.
    QTest::newRow("failure after the hand-over") << web << 4 << now << web << "";
    // Refused addresses and missing files are reported without running the opener, so the expected
    // argument is empty.
    QTest::newRow("address refused") << "ftp://example.org/x" << 3 << later << ""
                                     << "Impossible d'ouvrir « ftp://example.org/x » : le programme n'ouvre pas ce genre "
                                        "d'adresse.";
    QTest::newRow("missing file") << "help\\absent.htm" << 3 << later << ""
                                  << "Impossible d'ouvrir « help\\absent.htm » : ce fichier n'existe pas.";
    QTest::newRow("no address") << "" << 3 << later << "" << "Rien n'a pu être ouvert : aucune adresse n'est indiquée.";
}

// A target that cannot be opened is told once, in French, through the
// program's reporter; the desktop's opener is not waited for.
void tst_WindowServices::ouvrirDocumentFailureTold()
{
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(int, handOverMs);
    QFETCH(QString, argument);
    QFETCH(QString, told);
    const QString home = m_env->programFolder();
    QDir(home).mkpath(QStringLiteral("help"));
    QFile page(home + QStringLiteral("/help/mon aide.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    const QString real = QFileInfo(home).canonicalFilePath();
    argument.replace(QStringLiteral("<dossier>"), real);
    told.replace(QStringLiteral("<dossier>"), real);

    // A script placed as the desktop's opener under the temporary folder, ending with the row's
    // exit code.
    testsupport::DesktopOpenerScript opener(m_env->tempFolder() + QStringLiteral("/bureau"), exitCode);
    // With no opener set, OuvrirDocument runs the desktop's opener, which here is the script.
    platform::setDocumentOpener({});
    platform::setDocumentHandOverDelay(handOverMs);
    QStringList messages;
    platform::setDocumentFailureReporter([&messages](const QString &m) { messages << m; });

    platform::OuvrirDocument(target);
    if (!argument.isEmpty()) {
        // QTRY_VERIFY spins the event loop until the script has ended or the timeout passes.
        QTRY_VERIFY(opener.ended());
        QCOMPARE(opener.argument(), argument);
    }
    if (!told.isEmpty())
        QTRY_VERIFY(!messages.isEmpty());
    // Whatever was to come has come: the opener's end was taken in the loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Exactly one message for a failure and none otherwise, so a failure told twice fails the
    // test.
    QCOMPARE(messages, told.isEmpty() ? QStringList() : QStringList{told});
    QVERIFY(argument.isEmpty() || opener.ended());
}

// A desktop opener still running when the program starts afresh (as when
// the application object goes) is ended and waited for, and its answer, were
// it a failure, is told to nobody.
void tst_WindowServices::openerStillRunningAtAFreshStart()
{
    // Here the script keeps running after it starts, until the reset ends it.
    testsupport::DesktopOpenerScript opener(m_env->tempFolder() + QStringLiteral("/bureau"), 3, true);
    platform::setDocumentOpener({});
    int told = 0;
    int answered = 0;
    platform::setDocumentFailureReporter([&told](const QString &) { ++told; });
    // The second argument is a completion callback; it must not be called once the state has been
    // reset.
    platform::OuvrirDocument(QStringLiteral("https://example.org/"), [&answered](bool, const QString &) { ++answered; });
    QTRY_VERIFY(opener.started());
    QVERIFY(!opener.ended());

    // The reset must end the opener and wait for it, which the next line checks without running
    // the event loop.
    platform::resetProcessState();
    QVERIFY(opener.ended());
    // A reporter is installed again after the reset, so any failure still delivered afterwards
    // would be counted.
    platform::setDocumentFailureReporter([&told](const QString &) { ++told; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(told, 0);
    QCOMPARE(answered, 0);
}

void tst_WindowServices::stylerBouton()
{
    vaVavode b(nullptr, QStringLiteral("picClose"));
    StylerBouton(&b);
    QCOMPARE(b.BackColor(), quint32(0x404040));
    QCOMPARE(b.FontColor(), quint32(0xE0E0E0));
    QCOMPARE(b.FontHighlightColor(), quint32(0x80FF80));
    QCOMPARE(b.HighlightColor(), quint32(0x808080));
    QCOMPARE(b.NonThemeStyle(), 4);
    QCOMPARE(b.Style(), 5);
    QVERIFY(b.UseCustomColors());
    // The surface drawn after the first styling is kept, to show that a second call changes
    // nothing visible.
    const QImage once = b.surface();
    StylerBouton(&b);
    QCOMPARE(b.Style(), 5);
    QCOMPARE(b.BackColor(), quint32(0x404040));
    QCOMPARE(b.surface(), once);
    StylerBouton(nullptr); // nothing to style, nothing happens
}

void tst_WindowServices::windowPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QRect s(0, 0, 1280, 1024);
    // Window 15300 x 11000 twips = 1020 x 733 pixels, band 405 twips.
    QTest::newRow("no setting: centred") << "" << "" << s << QPoint(130, 145);
    // Stored twips become pixels at 15 per pixel: 1500 gives 100 and 750 gives 50.
    QTest::newRow("stored") << "1500" << "750" << s << QPoint(100, 50);
    // Blanks are trimmed and a comma is read as the decimal separator.
    QTest::newRow("stored with blanks and comma") << " 1500,0 " << "750" << s << QPoint(100, 50);
    // 15000 twips is x 1000; the window runs past 1280, but its title band can still be reached,
    // so the position is kept.
    QTest::newRow("partly off, band reachable") << "15000" << "750" << s << QPoint(1000, 50);
    // 19000 twips is about x 1267, which counts as the band being off to the right, so the window
    // is centred instead.
    QTest::newRow("band off to the right") << "19000" << "750" << s << QPoint(130, 145);
    // -600 twips is -40 pixels, which puts the band above the screen.
    QTest::newRow("band above the screen") << "1500" << "-600" << s << QPoint(130, 145);
    QTest::newRow("below the screen") << "1500" << "16000" << s << QPoint(130, 145);
    QTest::newRow("not a number") << "gauche" << "750" << s << QPoint(130, 145);
    QTest::newRow("absurdly large") << "1e300" << "750" << s << QPoint(130, 145);
    // On an 800 x 600 screen the 1020 x 733 window cannot be centred, so it goes to the corner.
    QTest::newRow("small screen: corner") << "" << "" << QRect(0, 0, 800, 600) << QPoint(0, 0);
    // 22500 twips is x 1500, which lies on a second screen to the right, so the position is kept
    // even though it is off the first screen.
    QTest::newRow("second screen") << "22500" << "750" << QRect(0, 0, 1280, 1024) << QPoint(1500, 50);
}

void tst_WindowServices::windowPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QList<QRect> screens{screen};
    // Only this row adds a second screen beside the first.
    if (QByteArray(QTest::currentDataTag()) == "second screen")
        screens << QRect(1280, 0, 1280, 1024);
    // The window size and band height are given in twips, the screens and the result in pixels.
    QCOMPARE(placement::positionFenetre(left, top, QSize(15300, 11000), 405, screen, screens), expected);
}

AMBRELO_TEST_CLASS(tst_WindowServices)
#include "tst_WindowServices.moc"
