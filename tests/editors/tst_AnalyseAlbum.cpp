/*
 * Runs the album dialog's analysis end to end: a simulated drive supplies a disc's table and
 * CD-Text, a loopback CDDB server answers the query and read commands with canned replies, and
 * afterwards the dialog's rows, status line, progress bar and questions are checked. init builds a
 * fresh environment, the French texts, the drives, the server (its host saved as the Freedb server
 * setting), a question recorder and the installed analysis with an empty command line. cleanup
 * deletes the dialog and tears these down in reverse order. load opens the dialog on drive D: with
 * the audio or the folder source and short network times, so server failures end quickly.
 */
#include "LoopbackCddbServer.h"
#include "QuestionRecorder.h"
#include "RecordingShell.h"
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "../discinfo/Mp3Builder.h"

#include "model/Declarations.h"
#include "core/Traduction.h"
#include "discinfo/uFREEDB.h"
#include "editors/AnalyseAlbum.h"
#include "editors/frmModif.h"
#include "model/FichierFiche.h"
#include "platform/AppInfo.h"
#include "platform/DialogSeam.h"
#include "platform/DriveVolumes.h"
#include "platform/HttpClient.h"
#include "platform/OpticalDrives.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "widgets/XP_ProgressBar.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using testsupport::DiscFixture;
using testsupport::LoopbackCddbServer;

namespace {

// Frame offsets at 75 per second: the first row lasts (18012 - 150) / 75 = 238 s, shown as 3:58.
const QList<int> kTwelve{150, 18012, 33690, 51337, 66990, 85021, 99801, 117450, 133312, 150001, 167777, 181234, 199999};
// The CDDB identifier of that table of contents: the client reads the entry
// under it.
const QString kDiscId = QStringLiteral("930a680c");

// The server's "no match" reply for kDiscId, after which the rows keep only what the disc itself
// gives.
QString noMatch() { return QStringLiteral("202 No match for disc ID %1.\r\n").arg(kDiscId); }

// The twelve-track disc with CD-Text titles "Texte 1" … for the first
// `withText` tracks.
DiscFixture twelveTrackDisc(int withText)
{
    // With withText at 0 no CD-Text is added. Otherwise the first title is the album's and the
    // rest cover tracks 1 to withText, so a value of 10 leaves tracks 11 and 12 without text.
    DiscFixture disc = testsupport::audioDisc(kTwelve);
    if (withText > 0) {
        QStringList titles{QStringLiteral("Album du disque")};
        for (int k = 1; k <= withText; ++k)
            titles << QStringLiteral("Texte %1").arg(k);
        disc.cdTextPacks = testsupport::buildCdTextPacks({{0x80, titles}, {0x81, {QStringLiteral("Groupe")}}});
    }
    return disc;
}

// Builds a complete read reply for the given category and id: DTITLE, DYEAR=2001 and one TTITLEn
// per title, numbered from 0.
QString entryFor(const QStringList &titles, const QString &category = QStringLiteral("rock"),
                 const QString &id = kDiscId, const QString &album = QStringLiteral("Groupe / Album du serveur"))
{
    QStringList lines{QStringLiteral("DTITLE=") + album, QStringLiteral("DYEAR=2001")};
    for (int i = 0; i < titles.size(); ++i)
        lines << QStringLiteral("TTITLE%1=%2").arg(i).arg(titles.at(i));
    return LoopbackCddbServer::entryReply(category, id, lines);
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty, which debugLine takes as nothing written.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_AnalyseAlbum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cdLookup_data();
    void cdLookup();
    void inexactMatch();
    void rowGeometry();
    void debugLine_data();
    void debugLine();
    void noDisc();
    void serverDown_data();
    void serverDown();
    void controlCharactersReachNoRecord();
    void lookupShowsItRuns();
    void driveCannotBeOpened_data();
    void driveCannotBeOpened();
    void mp3Scan();
    void mp3NothingMounted();
    void badDrive();
    void kindIsExact();

private:
    // Loads the dialog with drive D: chosen, the audio source and the client
    // pointed at the loopback server with short network times.
    frmModif *load(bool audio = true)
    {
        // The pointer is kept in m_dialog so cleanup can delete the dialog. Option 0 is the audio
        // source and option 1 the other; after checking it, the click handler is called directly.
        frmModif *d = frmModif::Charger();
        m_dialog = d;
        d->Options[audio ? 0 : 1]->setChecked(true);
        d->Options_Click(audio ? 0 : 1);
        d->uFREEDB1->setNetworkTimes(600, 300, 10);
        return d;
    }
    // Collects the texts of one column of row fields, top to bottom, so a whole column can be
    // compared at once.
    QStringList column(const QVector<ChampTexte *> &boxes) const
    {
        QStringList out;
        for (ChampTexte *b : boxes)
            out << b->text();
        return out;
    }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    std::unique_ptr<testsupport::SimulatedDrives> m_drives;
    std::unique_ptr<LoopbackCddbServer> m_server;
    // A QPointer turns null when the dialog is destroyed, so cleanup skips a dialog that is
    // already gone.
    QPointer<frmModif> m_dialog;
};

void tst_AnalyseAlbum::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    ChargerTextesFrancais();
    m_drives = std::make_unique<testsupport::SimulatedDrives>();
    m_server = std::make_unique<LoopbackCddbServer>();
    // The loopback host is saved as the Freedb server before any dialog loads, which points the
    // dialog's client at it.
    platform::Settings::save(platform::AppInfo::Title(), QStringLiteral("Freedb"), QStringLiteral("Serveur"), m_server->host());
    m_questions = std::make_unique<testsupport::QuestionRecorder>();
    // An empty command line leaves the debug file off unless a test sets it.
    RechercheMorceauxMusic::installerAnalyse();
    RechercheMorceauxMusic::setLigneDeCommande(QString());
}

void tst_AnalyseAlbum::cleanup()
{
    if (m_dialog)
        m_dialog->deleteLater();
    // deleteLater only posts the deletion. Sending the posted DeferredDelete events now destroys
    // the dialog before the recorder, server, drives and environment below are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_questions.reset();
    m_server.reset();
    m_drives.reset();
    m_env.reset();
}

void tst_AnalyseAlbum::cdLookup_data()
{
    QTest::addColumn<int>("withText");     // CD-Text titles on the disc
    QTest::addColumn<QStringList>("cddb"); // titles from the server; none: no match
    QTest::addColumn<QStringList>("rows");

    QStringList twelve, texts;
    for (int k = 1; k <= 12; ++k) {
        twelve << QStringLiteral("Serveur %1").arg(k);
        texts << QStringLiteral("Texte %1").arg(k);
    }
    // With no match, every row takes its CD-Text title.
    QTest::newRow("no match: CD-Text titles") << 12 << QStringList{} << texts;
    QStringList blank = twelve;
    blank[2] = QStringLiteral("   ");
    QStringList blankRows = twelve;
    blankRows[2] = QStringLiteral("Texte 3");
    // A CDDB title of only blanks gives way to the CD-Text title on that row; the other rows keep
    // the server's titles.
    QTest::newRow("blank CDDB title beside a CD-Text one") << 12 << blank << blankRows;
    QStringList partial = twelve.mid(0, 10);
    QStringList partialRows = texts.mid(0, 10) + QStringList{QString(), QString()};
    // CD-Text for 10 tracks and no match: the last two rows stay empty.
    QTest::newRow("CD-Text for 10 of 12, no CDDB titles") << 10 << QStringList{} << partialRows;
    QStringList emptyTail = twelve;
    emptyTail[10] = emptyTail[11] = QString();
    QStringList tailRows = emptyTail;
    // With a match, the rows take the server's titles; its empty titles for tracks 11 and 12 stay
    // empty, since those tracks have no CD-Text either.
    QTest::newRow("CD-Text for 10, CDDB titles win") << 10 << emptyTail << tailRows;
}

void tst_AnalyseAlbum::cdLookup()
{
    QFETCH(int, withText);
    QFETCH(QStringList, cddb);
    QFETCH(QStringList, rows);

    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(withText));
    if (cddb.isEmpty()) {
        m_server->reply(QStringLiteral("cddb query"), noMatch());
    } else {
        // A single match (code 200) names the category and the id, and reading that pair returns
        // the entry.
        m_server->reply(QStringLiteral("cddb query"), QStringLiteral("200 rock %1 Groupe / Album du serveur\r\n").arg(kDiscId));
        m_server->reply(QStringLiteral("cddb read rock ") + kDiscId, entryFor(cddb));
    }
    // The record's year shows up in Infor1[0], and the typed album title survives the analysis,
    // although the server sends its own DTITLE.
    FicheAlbum[0] = QStringLiteral("Mon album");
    FicheAlbum[1] = QStringLiteral("1998");
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Titre tapé"));
    d->cmdAnalyse_Click();

    QCOMPARE(column(d->Piste), rows);
    QCOMPARE(d->NumPiste.first()->text(), QStringLiteral("001"));
    QCOMPARE(d->NumPiste.last()->text(), QStringLiteral("012"));
    for (ChampTexte *b : d->DureePiste)
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d$")).match(b->text()).hasMatch(), qPrintable(b->text()));
    QCOMPARE(d->DureePiste.first()->text(), QStringLiteral("3:58")); // (18012 - 150) / 75 s
    // Only the rows are written; the status line is empty and the bar hidden.
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Titre tapé"));
    QCOMPARE(d->Infor1[0]->text(), QStringLiteral("1998"));
    QCOMPARE(d->Contenu->text(), QString());
    QVERIFY(!d->BP->isVisible());
    QVERIFY(m_questions->seen.empty());
    // The dialog's client carries RechercheMorceauxMusic::kAdresseContact as its e-mail address.
    QCOMPARE(d->uFREEDB1->EmailAddress(), RechercheMorceauxMusic::kAdresseContact);
    // Only this data row saves a picture of the dialog.
    if (QTest::currentDataTag() == QLatin1String("blank CDDB title beside a CD-Text one"))
        testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-cd-lookup"));
}

void tst_AnalyseAlbum::inexactMatch()
{
    // Several albums: the inexact-match dialog lists them and the one chosen
    // is read into the rows.
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(0));
    m_server->reply(QStringLiteral("cddb query"),
                    QStringLiteral("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                   "rock %1 Premier / Un\r\n"
                                   "jazz 930a6801 Second / Deux\r\n.\r\n")
                        .arg(kDiscId));
    QStringList titles;
    for (int k = 1; k <= 12; ++k)
        titles << QStringLiteral("Deux %1").arg(k);
    m_server->reply(QStringLiteral("cddb read jazz 930a6801"),
                    entryFor(titles, QStringLiteral("jazz"), QStringLiteral("930a6801"), QStringLiteral("Second / Deux")));
    QStringList shown;
    // Answers the "cddbMatch" dialog without a window: it records the rows listed and picks 2, the
    // second album, whose read is then the last command sent. Any other dialog kind returns
    // nullopt and is left to the other handlers.
    platform::dialogs::ScopedHandler chooser([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind != QLatin1String("cddbMatch"))
            return std::nullopt;
        shown = r.value(QStringLiteral("rows")).toStringList();
        return QVariant(2);
    });
    frmModif *d = load();
    d->cmdAnalyse_Click();
    QCOMPARE(shown, (QStringList{QStringLiteral("Premier / Un"), QStringLiteral("Second / Deux")}));
    QCOMPARE(column(d->Piste), titles);
    QCOMPARE(m_server->commands().last(), QStringLiteral("cddb read jazz 930a6801"));
    QCOMPARE(d->Contenu->text(), QString());
}

void tst_AnalyseAlbum::rowGeometry()
{
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(12));
    m_server->reply(QStringLiteral("cddb query"), noMatch());
    frmModif *d = load();
    d->cmdAnalyse_Click();
    QCOMPARE(d->nombreLignes(), 12);
    // Rows stack with a gap of 20: each row's top is the previous row's top plus its height plus
    // 20. Title fields share the number's top, and durations share one left edge.
    QCOMPARE(d->NumPiste[3]->Top(), d->NumPiste[2]->Top() + d->NumPiste[2]->Height() + 20);
    QCOMPARE(d->Piste[3]->Top(), d->NumPiste[3]->Top());
    QCOMPARE(d->DureePiste[3]->Left(), d->DureePiste[2]->Left());
    // The scroll height reaches 100 past the bottom of the last duration, so row 12 can be
    // scrolled into view.
    QCOMPARE(d->HauteurDefilement(), d->DureePiste[11]->Top() + d->DureePiste[11]->Height() + 100);
    QVERIFY(d->DureePiste[11]->isVisibleTo(d));

    // A second analysis starts from row 0 again.
    d->cmdAnalyse_Click();
    QCOMPARE(d->nombreLignes(), 12);
}

void tst_AnalyseAlbum::debugLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("written");
    // Only the exact word "debug" turns the file on; upper case or extra words leave it off.
    QTest::newRow("debug") << "debug" << true;
    QTest::newRow("upper case") << "DEBUG" << false;
    QTest::newRow("further words") << "debug -v" << false;
    QTest::newRow("none") << "" << false;
}

void tst_AnalyseAlbum::debugLine()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, written);
    RechercheMorceauxMusic::setLigneDeCommande(commandLine);
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(0));
    m_server->reply(QStringLiteral("cddb query"), noMatch());
    frmModif *d = load();
    d->cmdAnalyse_Click();
    // Two analyses give two lines, so each analysis adds its own line to the file.
    d->cmdAnalyse_Click();
    const QByteArray text = readAll(platform::ProgramFolder::filePath(QStringLiteral("debug.txt")));
    if (!written) {
        QVERIFY(text.isEmpty());
        return;
    }
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 3); // two lines, each ending CR LF
    // Each line holds the time, the table read and the lookup result.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d - Toc : 150 18012 .* 199999 - rslt :  0\r$"))
                .match(QString::fromLatin1(lines.first()))
                .hasMatch());
    // The result takes two characters: 0 is written as " 0" and -1 as "-1", which gives the double
    // blank before 0 above.
    QCOMPARE(RechercheMorceauxMusic::ligneDebug(QStringLiteral("10:00:00"), QStringLiteral("150 300"), -1),
             QStringLiteral("10:00:00 - Toc : 150 300 - rslt : -1"));
}

void tst_AnalyseAlbum::noDisc()
{
    m_drives->add(QStringLiteral("/dev/sr0"));
    frmModif *d = load();
    d->cmdAnalyse_Click();
    // An empty drive leaves a single empty row, names the drive on the status line, asks nothing
    // and sends nothing to the server.
    QCOMPARE(d->nombreLignes(), 1);
    QCOMPARE(d->Piste[0]->text(), QString());
    QVERIFY(m_questions->seen.empty());
    QCOMPARE(d->Contenu->text(), QStringLiteral("Aucun disque audio dans le lecteur D:"));
    QVERIFY(m_server->commands().isEmpty());
}

void tst_AnalyseAlbum::serverDown_data()
{
    using Mode = testsupport::LoopbackHttpServer::Mode;
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onRead"); // the reply answers the read; the query finds the disc
    QTest::addColumn<QString>("setup"); // "redirect loop", "redirect to ftp", "no libcurl", "nobody listening"
    QTest::addColumn<QString>("status"); // what Contenu says after the prefix

    const QString found = QStringLiteral("200 rock %1 A / B\r\n").arg(kDiscId);
    const QString garbage = QStringLiteral("<html><body>Bienvenue</body></html>\r\n");
    const QString unreadable = QStringLiteral("réponse illisible");
    const QString incomplete = QStringLiteral("réponse incomplète");
    const int normal = int(Mode::Normal);
    // Stall leaves the server silent; on the query or on the read, it gives the same "no answer"
    // status.
    QTest::newRow("silent server") << found << 200 << int(Mode::Stall) << false << "" << "le serveur ne répond pas";
    QTest::newRow("read stalls") << found << 200 << int(Mode::Stall) << true << "" << "le serveur ne répond pas";
    QTest::newRow("nobody listening") << found << 200 << normal << false << "nobody listening" << "connexion impossible";
    QTest::newRow("no libcurl") << found << 200 << normal << false << "no libcurl" << "libcurl n'est pas installée";
    // HTTP failures: the status, never the server's English.
    QTest::newRow("HTTP 503") << "x\r\n" << 503 << normal << false << "" << "erreur HTTP 503 du serveur";
    QTest::newRow("HTTP 500 on the read") << "x\r\n" << 500 << normal << true << "" << "erreur HTTP 500 du serveur";
    QTest::newRow("HTTP 404") << "x\r\n" << 404 << normal << false << "" << "requête refusée (HTTP 404)";
    QTest::newRow("endless redirects") << found << 200 << normal << false << "redirect loop" << "trop de redirections";
    QTest::newRow("redirect to ftp") << found << 302 << normal << true << "redirect to ftp" << "protocole non pris en charge";
    // CDDB failures and statuses the command never answers with.
    QTest::newRow("CDDB error") << "409 No handshake\r\n" << 200 << normal << false << "" << "identification refusée (409)";
    QTest::newRow("CDDB server error on the read") << "402 Server error.\r\n" << 200 << normal << true << ""
                                                   << "erreur du serveur CDDB";
    QTest::newRow("corrupt entry") << "403 Database entry is corrupt.\r\n" << 200 << normal << true << ""
                                   << "fiche CDDB endommagée";
    QTest::newRow("read answered 200") << QStringLiteral("200 folk %1 A / B\r\n").arg(kDiscId) << 200 << normal << true
                                       << "" << "code CDDB inattendu (200)";
    QTest::newRow("read answered 211") << "211 close matches\r\nrock 930a680c A / B\r\n.\r\n" << 200 << normal << true
                                       << "" << "code CDDB inattendu (211)";
    QTest::newRow("query answered 100") << "100 Hello\r\n" << 200 << normal << false << "" << "code CDDB inattendu (100)";
    // A category holding path characters is reported as an incorrect reply rather than read.
    QTest::newRow("bad category") << "200 ../etc 930a680c A / B\r\n" << 200 << normal << false << ""
                                  << "réponse CDDB incorrecte";
    // The server answered, but not in CDDB.
    QTest::newRow("garbage query") << garbage << 200 << normal << false << "" << unreadable;
    QTest::newRow("empty query") << "" << 200 << normal << false << "" << unreadable;
    QTest::newRow("garbage read") << garbage << 200 << normal << true << "" << unreadable;
    QTest::newRow("empty read") << "" << 200 << normal << true << "" << unreadable;
    // The server answered, but not the whole reply: it broke off.
    QTest::newRow("query closed mid-reply") << found << 200 << int(Mode::CloseMidBody) << false << "" << incomplete;
    QTest::newRow("read closed mid-reply") << entryFor({QStringLiteral("Un")}) << 200 << int(Mode::CloseMidBody) << true
                                           << "" << incomplete;
    QTest::newRow("connection reset") << found + QString(2000, QLatin1Char('#')) << 200 << int(Mode::ResetMidBody) << false
                                      << "" << incomplete;
    QTest::newRow("broken chunk") << entryFor({QStringLiteral("Un")}) << 200 << int(Mode::BrokenChunk) << true << ""
                                  << incomplete;
    QString unended = entryFor({QStringLiteral("Un"), QStringLiteral("Deux")});
    unended.chop(3); // the final "." line
    QTest::newRow("read without its end line") << unended << 200 << normal << true << "" << incomplete;
    QTest::newRow("match list without its end line")
        << QStringLiteral("211 Found inexact matches, list follows (until terminating `.')\r\nrock %1 A / B\r\n").arg(kDiscId)
        << 200 << normal << false << "" << incomplete;
}

void tst_AnalyseAlbum::serverDown()
{
    QFETCH(QString, reply);
    QFETCH(int, httpStatus);
    QFETCH(int, mode);
    QFETCH(bool, onRead);
    QFETCH(QString, setup);
    QFETCH(QString, status);
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(12));
    // The canned reply carries the HTTP status and the delivery mode. For two setups it also
    // redirects to itself or carries a Location header pointing at an ftp URL.
    LoopbackCddbServer::Canned canned{reply};
    canned.httpStatus = httpStatus;
    canned.mode = testsupport::LoopbackHttpServer::Mode(mode);
    canned.redirectToItself = setup == QLatin1String("redirect loop");
    if (setup == QLatin1String("redirect to ftp"))
        canned.headers = {{"Location", "ftp://127.0.0.1/cddb"}};
    // With onRead the query finds the disc and the canned reply answers the read, so each failure
    // is checked at the step the row names.
    if (onRead) {
        m_server->reply(QStringLiteral("cddb query"), QStringLiteral("200 rock %1 A / B\r\n").arg(kDiscId));
        m_server->reply(QStringLiteral("cddb read"), canned);
    } else {
        m_server->reply(QStringLiteral("cddb query"), canned);
    }
    if (setup == QLatin1String("nobody listening"))
        m_server.reset(); // its port is closed again
    platform::HttpClient::simulateMissingLibrary(setup == QLatin1String("no libcurl"));
    // A match list is answered without a window.
    platform::dialogs::ScopedHandler chooser([](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
        return kind == QLatin1String("cddbMatch") ? std::optional<QVariant>(QVariant(1)) : std::nullopt;
    });
    frmModif *d = load();
    testsupport::RecordingShell shell;
    d->cmdAnalyse_Click();
    // The missing-library switch goes back off right after the analysis, so later rows and tests
    // use the normal client.
    platform::HttpClient::simulateMissingLibrary(false);
    // While the client waits for the server, the main window is kept painted.
    if (mode == int(testsupport::LoopbackHttpServer::Mode::Stall))
        QVERIFY(!shell.callsOf(QStringLiteral("keepPainted")).isEmpty());
    // The rows show the durations and CD-Text titles; the status line names
    // the failure in one French sentence it shows whole; no message box.
    QCOMPARE(d->nombreLignes(), 12);
    QCOMPARE(d->Piste[0]->text(), QStringLiteral("Texte 1"));
    QCOMPARE(d->DureePiste[0]->text(), QStringLiteral("3:58"));
    QCOMPARE(d->Contenu->text(), QStringLiteral("La recherche CDDB a échoué : ") + status);
    // The sentence is measured with the label's own font against its contents rectangle.
    const int width = QFontMetrics(d->Contenu->font()).horizontalAdvance(d->Contenu->text());
    QVERIFY2(width <= d->Contenu->contentsRect().width(),
             qPrintable(QStringLiteral("%1 pixels for %2").arg(width).arg(d->Contenu->contentsRect().width())));
    QVERIFY(!d->BP->isVisible());
    QVERIFY(m_questions->seen.empty());
    if (QTest::currentDataTag() == QLatin1String("silent server"))
        testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-server-down"));
    if (QTest::currentDataTag() == QLatin1String("no libcurl"))
        testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-no-libcurl"));
}

void tst_AnalyseAlbum::controlCharactersReachNoRecord()
{
    // A server's title with a NUL and other control bytes: the row, and so
    // the record file and the jacket, keep the letters and none of them.
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(0));
    const QString nul(QChar(0));
    m_server->reply(QStringLiteral("cddb query"), QStringLiteral("200 rock %1 Groupe / Album du serveur\r\n").arg(kDiscId));
    // The first title holds ÿ, þ, a NUL and "nul"; the second holds a tab and an escape sequence.
    m_server->reply(QStringLiteral("cddb read"),
                    entryFor({QStringLiteral("\u00ff\u00fe") + nul + QStringLiteral("nul"), QStringLiteral("Deux\ttemps\x1b[0m")}));
    frmModif *d = load();
    d->cmdAnalyse_Click();
    QCOMPARE(d->Piste[0]->text(), QStringLiteral("ÿþnul"));
    // The tab becomes a space, while the escape byte and the NUL are dropped, leaving "[0m" and
    // "ÿþnul".
    QCOMPARE(d->Piste[1]->text(), QStringLiteral("Deux temps[0m"));

    d->TitreAlbum->setText(QStringLiteral("Sans controle"));
    // OK writes the record file named after the typed album title.
    d->cmdOK_Click();
    const QByteArray record = readAll(CheminFichierFiche(QStringLiteral("Sans controle")));
    const QList<QByteArray> lines = record.split('\n');
    QCOMPARE(lines.size(), 22); // 21 lines, each ending CR LF
    // The record is Latin-1: ÿ and þ are the bytes FF and FE, and its fifth line joins the track
    // titles with "@@".
    QVERIFY2(lines[4].startsWith("\xFF\xFEnul@@Deux temps[0m@@"), lines[4].constData());
    for (const QByteArray &line : lines) {
        // The CR of each CR LF ending is removed first; every other byte must be 0x20 or above and
        // must not be DEL.
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        for (char c : text)
            QVERIFY2(quint8(c) >= 0x20 && c != 0x7F, qPrintable(QStringLiteral("control byte %1").arg(quint8(c))));
    }
}

void tst_AnalyseAlbum::lookupShowsItRuns()
{
    // A lookup against a silent server lasts the whole budget: meanwhile the
    // status line says the lookup runs, not how the previous one ended.
    struct Watcher : testsupport::RecordingShell {
        QPointer<QLabel> contenu;
        QStringList seen;
        // The client calls keepPainted while it waits, so each call samples the status line during
        // the lookup.
        void keepPainted() override
        {
            RecordingShell::keepPainted();
            if (contenu)
                seen << contenu->text();
        }
    } watcher;
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(0));
    LoopbackCddbServer::Canned silent{noMatch()};
    silent.mode = testsupport::LoopbackHttpServer::Mode::Stall;
    m_server->reply(QStringLiteral("cddb query"), silent);
    frmModif *d = load();
    // These times are shorter than load's, which keeps both stalled lookups brief.
    d->uFREEDB1->setNetworkTimes(300, 150, 10);
    d->cmdAnalyse_Click();
    const QString failure = QStringLiteral("La recherche CDDB a échoué : le serveur ne répond pas");
    QCOMPARE(d->Contenu->text(), failure);

    // Sampling starts only for the second analysis, when the previous failure is on the status
    // line. The samples must show the running message and never the old failure, and the failure
    // returns once the lookup ends.
    watcher.contenu = d->Contenu;
    d->cmdAnalyse_Click();
    QVERIFY2(watcher.seen.contains(QStringLiteral("Recherche CDDB en cours…")), qPrintable(watcher.seen.join(" | ")));
    QVERIFY2(!watcher.seen.contains(failure), qPrintable(watcher.seen.join(" | ")));
    QCOMPARE(d->Contenu->text(), failure);
}

void tst_AnalyseAlbum::driveCannotBeOpened_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("start"); // how Contenu starts
    // Only the start of the access message is compared, up to the opening guillemet.
    QTest::newRow("access refused") << int(EACCES) << "Lecteur D: accès refusé, il faut être du groupe « ";
    QTest::newRow("busy") << int(EBUSY) << "Lecteur D: occupé par un autre programme";
}

void tst_AnalyseAlbum::driveCannotBeOpened()
{
    // Every reader fails on the open: the status line gives that cause, not
    // "no audio disc", and nothing is looked up.
    QFETCH(int, error);
    QFETCH(QString, start);
    testsupport::SimulatedDrive &drive = m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(12));
    drive.failOpen = true;
    // openError is the errno that the simulated open fails with.
    drive.openError = error;
    frmModif *d = load();
    d->cmdAnalyse_Click();
    QVERIFY2(d->Contenu->text().startsWith(start), qPrintable(d->Contenu->text()));
    if (error == EACCES)
        testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-drive-refused"));
    QCOMPARE(d->Piste[0]->text(), QString());
    QVERIFY(m_server->commands().isEmpty());
    QVERIFY(m_questions->seen.empty());
}

void tst_AnalyseAlbum::mp3Scan()
{
    QTemporaryDir medium;
    // Writes a file under the temporary medium, creating its folders first.
    const auto write = [&](const QString &rel, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(medium.filePath(rel)).path());
        QFile f(medium.filePath(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    using namespace mp3builder;
    // The tagged title "hello world" is shown as "Hello World", and the untagged files, nested two
    // levels deep, show their names without extension. The audio sizes 200 and 400 give 00:05 and
    // 00:10, and notes.txt is not listed.
    write(QStringLiteral("a.mp3"), tag(3, frame23("TIT2", latin1("hello world"))) + cbrAudio(200));
    write(QStringLiteral("X/b.mp3"), cbrAudio(200));
    write(QStringLiteral("X/Y/c.mp3"), cbrAudio(400));
    write(QStringLiteral("Z/notes.txt"), "notes");
    m_drives->add(QStringLiteral("/dev/sr0"));
    platform::volumes::Volume v;
    v.type = platform::volumes::kTypeOptical;
    v.folder = medium.path();
    // The volume's total becomes OctetsOccupes, which is checked below as 200000.
    v.total = 200'000;
    platform::volumes::setTestVolume(QLatin1Char('D'), v);

    frmModif *d = load(false);
    d->cmdAnalyse_Click();
    QCOMPARE(column(d->NumPiste), (QStringList{"001", "002", "003"}));
    QCOMPARE(column(d->Piste), (QStringList{"Hello World", "b", "c"}));
    QCOMPARE(column(d->DureePiste), (QStringList{"00:05", "00:05", "00:10"}));
    QCOMPARE(d->Contenu->text(), QString());
    QVERIFY(!d->BP->isVisible());
    QCOMPARE(RechercheMorceauxMusic::OctetsOccupes, 200'000.0);
    testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-mp3-scan"));
    QVERIFY(m_server->commands().isEmpty());
}

void tst_AnalyseAlbum::mp3NothingMounted()
{
    // The drive exists but no medium is mounted from it: there is no folder
    // to scan, and the status line says so.
    m_drives->add(QStringLiteral("/dev/sr0"));
    platform::volumes::Volume v;
    v.type = platform::volumes::kTypeOptical;
    // The volume has a type but no folder, so there is nothing to scan.
    platform::volumes::setTestVolume(QLatin1Char('D'), v);
    frmModif *d = load(false);
    d->cmdAnalyse_Click();
    QCOMPARE(d->nombreLignes(), 1);
    QCOMPARE(d->Piste[0]->text(), QString());
    QCOMPARE(d->Contenu->text(), QStringLiteral("Aucun dossier n'est monté pour le lecteur D:"));
    QVERIFY(m_questions->seen.empty());
}

void tst_AnalyseAlbum::badDrive()
{
    // No drive chosen: the drive information refuses the letter, the
    // analysis stops with a message and nothing else happens.
    frmModif *d = load();
    // An empty drive returns an empty string and raises exactly one question, whose text comes in
    // English from the drive information.
    QCOMPARE(RechercheMorceauxMusic::Analyser(*d, QString(), QStringLiteral("Audio")), QString());
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen.front().text, QStringLiteral("Drive letter must be a single character."));
    QVERIFY(m_server->commands().isEmpty());
}

void tst_AnalyseAlbum::kindIsExact()
{
    // "audio" in lower case scans the folders, it does not read the disc.
    m_drives->add(QStringLiteral("/dev/sr0"), twelveTrackDisc(12));
    frmModif *d = load();
    RechercheMorceauxMusic::Analyser(*d, QStringLiteral("D:"), QStringLiteral("audio"));
    // No server command and no title show that the disc was not read, even though it carries
    // CD-Text.
    QVERIFY(m_server->commands().isEmpty());
    QCOMPARE(d->Piste[0]->text(), QString());
}

AMBRELO_TEST_CLASS(tst_AnalyseAlbum)
#include "tst_AnalyseAlbum.moc"
