/*
 * Tests the help page Uc_Aide: a browser widget WB that opens on the page given by pageDepart,
 * follows local links itself and hands web and mail addresses to the platform's document opener.
 * init builds a fresh test environment, loads the French texts, runs installerAide as the program
 * start would, and replaces the document opener with a recorder filling m_opened. Every test
 * therefore sees the installed help files and can check which addresses left the browser. The
 * helpers clickLink and shown drive the browser through the text it displays and read back which
 * file it shows.
 */
#include "TestSupport.h"

#include "platform/OuvrirDocument.h"
#include "core/Traduction.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "tools/Uc_Aide.h"
#include "editors/frmModif.h"
#include "widgets/vaVavode.h"

#include <QAbstractButton>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <memory>

namespace {

// Clicks the link whose address is href, where the browser shows it.
bool clickLink(QTextBrowser *wb, const QString &href)
{
    // Walks every fragment of every block of the rendered document for one whose character format
    // carries the anchor; returns false when none matches, which callers turn into a failure with
    // QVERIFY.
    QTextDocument *doc = wb->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(doc);
            // The cursor goes one character past the fragment's start, so its rectangle, and thus
            // the click point, lies on the link's own text.
            c.setPosition(f.position() + 1);
            wb->setTextCursor(c);
            // Scrolls the link into the viewport first, so the click coordinates are on screen
            // even for a link further down the page.
            wb->ensureCursorVisible();
            const QPoint at = wb->cursorRect(c).center();
            // The click is sent to the viewport, where QTextBrowser receives mouse input, so the
            // page's own link handling runs as for a user.
            QTest::mouseClick(wb->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
    }
    return false;
}

// Only the file name of the shown source is compared, so checks do not depend on where the program
// folder lies.
QString shown(const QTextBrowser *wb) { return QFileInfo(wb->source().toLocalFile()).fileName(); }

std::unique_ptr<Uc_Aide> newPage()
{
    auto page = std::make_unique<Uc_Aide>();
    page->resize(800, 600); // 12000 x 9000 twips
    page->show();
    return page;
}

} // namespace

class tst_Uc_Aide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Created anew before each test and reset in cleanup, so installed files and settings
        // start over every time.
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        m_opened.clear();
        // What the start does before any page opens the help.
        Uc_Aide::installerAide();
        // The recorder reports success for every URL, so no desktop application starts and tests
        // compare m_opened instead.
        platform::setDocumentOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void cleanup() { m_env.reset(); }

    void layout();
    void startPageLoadedAtCreation();
    void pageSeenLastKeptAcrossShows();
    void linksStayOrGoOut();
    void shippedPagesAndLinks();
    void userEditsAreKept();
    void missingStartPage();
    void albumDialogButtonsNamed_data();
    void albumDialogButtonsNamed();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Every URL handed to the document opener, in order; cleared in init.
    QList<QUrl> m_opened;
};

void tst_Uc_Aide::layout()
{
    auto page = newPage();
    // The browser starts 600 twips below the top and is 8400 twips high over the full 800-pixel
    // width.
    QCOMPARE(page->WB->geometry(), QRect(0, platform::twips::toPixels(600), 800, platform::twips::toPixels(8400)));
    QCOMPARE(page->FondCentre->Width(), 12000.0);
    QCOMPARE(page->Titre->Caption(), QStringLiteral("Aide") + QString(10, QLatin1Char(' ')));
    QVERIFY(!page->Titre->font().bold());
    // 999 wide (990 twips): only the background follows.
    page->resize(66, 300);
    QCOMPARE(page->FondCentre->Width(), 990.0);
    // 300 pixels times 15 gives the 4500 twips of height.
    QCOMPARE(page->FondCentre->Height(), 4500.0);
    QCOMPARE(page->WB->geometry(), QRect(0, platform::twips::toPixels(600), 800, platform::twips::toPixels(8400)));
    // From 1000 twips on it follows again.
    page->resize(67, 300);
    // 67 pixels give 1005 twips, so the browser follows the width again.
    QCOMPARE(page->WB->width(), 67);
    // A second, fresh page is grabbed so the saved image shows the default 800x600 layout, not the
    // shrunk one.
    testsupport::saveOutputImage(testsupport::grabWidget(newPage().get()), QStringLiteral("aide.png"));
}

void tst_Uc_Aide::startPageLoadedAtCreation()
{
    Uc_Aide page; // never shown
    // Checks that the source is set before any show.
    QCOMPARE(page.WB->source(), QUrl::fromLocalFile(Uc_Aide::pageDepart()));
    QVERIFY(page.WB->toPlainText().contains(QLatin1String("Aide d'Ambrelo")));
    // Confirms installerAide in init installed scanner.htm, which the next test navigates to.
    QVERIFY(QFile::exists(platform::ProgramFolder::filePath(QStringLiteral("help/scanner.htm"))));
}

void tst_Uc_Aide::pageSeenLastKeptAcrossShows()
{
    auto page = newPage();
    QVERIFY(clickLink(page->WB, QStringLiteral("scanner.htm")));
    QCOMPARE(shown(page->WB), QStringLiteral("scanner.htm"));
    // Hiding and showing again must not reset the browser to the start page.
    page->hide();
    page->show();
    QCOMPARE(shown(page->WB), QStringLiteral("scanner.htm"));
    // Alt+Left goes back to the index, Alt+Right forward again.
    page->WB->setFocus();
    QTest::keyClick(page->WB, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(shown(page->WB), QStringLiteral("index.htm"));
    QTest::keyClick(page->WB, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(shown(page->WB), QStringLiteral("scanner.htm"));
}

void tst_Uc_Aide::linksStayOrGoOut()
{
    auto page = newPage();
    QVERIFY(clickLink(page->WB, QStringLiteral("photos.htm")));
    QCOMPARE(shown(page->WB), QStringLiteral("photos.htm"));
    // A local link is followed inside the browser: nothing reaches the opener.
    QVERIFY(m_opened.isEmpty());
    QVERIFY(clickLink(page->WB, QStringLiteral("index.htm")));
    QCOMPARE(shown(page->WB), QStringLiteral("index.htm"));
    // The web site goes to the desktop; the browser stays where it was.
    QVERIFY(clickLink(page->WB, QStringLiteral("https://example.org/ambrelo/")));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/ambrelo/"))});
    // The browser still shows index.htm after the web address went to the opener.
    QCOMPARE(shown(page->WB), QStringLiteral("index.htm"));
    // A mail address too; other schemes go nowhere.
    page->WB_LinkClick(QUrl(QStringLiteral("mailto:aide@example.org")));
    page->WB_LinkClick(QUrl(QStringLiteral("ftp://example.org/x")));
    // Two openings in total: the web site and the mail address; the ftp link neither opens nor
    // navigates.
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(shown(page->WB), QStringLiteral("index.htm"));
}

void tst_Uc_Aide::shippedPagesAndLinks()
{
    // A second call after init; the returned names are the set of valid link targets for every
    // page.
    const QStringList names = Uc_Aide::installerAide();
    QVERIFY(names.contains(QStringLiteral("index.htm")));
    QVERIFY(names.size() >= 10);
    // Captures the value of each double-quoted href attribute.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    auto page = newPage();
    QVERIFY(names.contains(QStringLiteral("aide.css")));
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(".htm")))
            continue;
        const QString path = platform::ProgramFolder::filePath(QStringLiteral("help/") + name);
        // Each .htm page is loaded as a clicked local link would load it, then must show more than
        // 100 characters of text.
        page->WB_LinkClick(QUrl::fromLocalFile(path));
        QCOMPARE(shown(page->WB), name);
        QVERIFY2(page->WB->toPlainText().trimmed().size() > 100, qPrintable(name));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // Every page must link back to index.htm; the index itself counts as satisfied.
        bool backToIndex = name == QLatin1String("index.htm");
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QUrl link(it.next().captured(1));
            // Links with a scheme must be https; links without one must name an installed file,
            // and a failure prints the page and its target.
            if (!link.scheme().isEmpty()) {
                QVERIFY2(link.scheme() == QLatin1String("https"), qPrintable(link.toString()));
                continue;
            }
            // QUrl::path leaves out any #fragment, so "page.htm#part" is checked as page.htm.
            QVERIFY2(names.contains(link.path()), qPrintable(name + QStringLiteral(" -> ") + link.path()));
            backToIndex |= link.path() == QLatin1String("index.htm");
        }
        QVERIFY2(backToIndex, qPrintable(name));
    }
}

void tst_Uc_Aide::userEditsAreKept()
{
    const QString index = Uc_Aide::pageDepart();
    // Writes a personal index before the second install, as a user edit would.
    QVERIFY(QDir().mkpath(QFileInfo(index).absolutePath()));
    QFile f(index);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>Mon aide personnelle</p></body></html>");
    f.close();
    // The next start copies what is missing and keeps the edited page.
    Uc_Aide::installerAide();
    auto page = newPage();
    QVERIFY(page->WB->toPlainText().contains(QLatin1String("Mon aide personnelle")));
    // The other pages were still copied, and can be edited.
    const QString other = platform::ProgramFolder::filePath(QStringLiteral("help/album.htm"));
    // The copied pages are writable files the user can edit.
    QVERIFY(QFileInfo(other).isWritable());
}

void tst_Uc_Aide::missingStartPage()
{
    // A file where the help folder should be: nothing could be copied.
    QVERIFY(QDir(platform::ProgramFolder::filePath(QStringLiteral("help"))).removeRecursively());
    QFile blocker(platform::ProgramFolder::filePath(QStringLiteral("help")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto page = newPage();
    const QString text = page->WB->toPlainText().trimmed();
    // The fallback must be a single line starting with the message and naming index.htm.
    QVERIFY2(text.startsWith(QLatin1String("Page d'aide introuvable")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("index.htm")));
    QCOMPARE(text.count(QLatin1Char('\n')), 0);
}

// Where the help tells the user to press a button of the album dialog, it
// names the button as the dialog shows it.
void tst_Uc_Aide::albumDialogButtonsNamed_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("phrase"); // its first group names a button
    // Raw strings; group 1 captures the bold text naming the button.
    QTest::newRow("saving the record") << "jaquettes.htm" << R"(cliquez\s+sur\s+<b>([^<]+)</b>)";
    QTest::newRow("the analysis") << "album.htm" << R"(bouton\s+<b>([^<]+)</b>\s+de\s+la\s+fiche)";
}

void tst_Uc_Aide::albumDialogButtonsNamed()
{
    QFETCH(QString, page);
    QFETCH(QString, phrase);
    // The help is installed, yet the page is read from the resource ":/help/", so the shipped text
    // is checked rather than an edited copy.
    Uc_Aide::installerAide();
    QFile f(QStringLiteral(":/help/") + page);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QPointer<frmModif> dialog = frmModif::Charger();
    // Captions come from both vaVavode children and ordinary buttons, trimmed, because a help page
    // may name either kind.
    QStringList captions;
    for (const vaVavode *b : dialog->findChildren<vaVavode *>())
        captions << b->Caption().trimmed();
    for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        captions << b->text().trimmed();
    dialog->deleteLater();
    // Runs the deferred delete now, so the dialog does not outlive this test into the next one's
    // environment.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int named = 0;
    // named counts matches, so a phrase that matches nothing fails instead of passing with no
    // checks.
    for (auto it = QRegularExpression(phrase).globalMatch(html); it.hasNext(); ++named) {
        // simplified folds line breaks and runs of spaces inside the bold text, so wrapped HTML
        // still matches a trimmed caption.
        const QString button = it.next().captured(1).simplified();
        QVERIFY2(captions.contains(button), qPrintable(page + QStringLiteral(": ") + button + QStringLiteral(" not in ")
                                                      + captions.join(QStringLiteral(", "))));
    }
    QVERIFY(named > 0);
}

AMBRELO_TEST_CLASS(tst_Uc_Aide)
#include "tst_Uc_Aide.moc"
