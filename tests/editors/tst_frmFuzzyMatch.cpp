/*
 * Tests the dialog that lets the user pick one of several inexact CDDB matches, both as a widget
 * and through the seam that answers its "cddbMatch" requests. GetSelection sends the rows and a
 * flag to the dialog seam and turns the answer into a row number. fuzzyMatchChooser wraps that
 * call into the MatchChooser that discinfo::uFREEDB calls when a query returns several albums. The
 * last test runs a whole lookup against a loopback server whose replies are scripted per command.
 */
#include "LoopbackCddbServer.h"
#include "TestSupport.h"

#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "editors/frmFuzzyMatch.h"
#include "platform/DialogSeam.h"
#include "widgets/vaVavode.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

class tst_frmFuzzyMatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsWithRowsAndTexts();
    void choices_data();
    void choices();
    void closeFadesOut();
    void chooserStartsEmptyEachTime();
    void lookupWithThreeAlbums();
};

void tst_frmFuzzyMatch::loadsWithRowsAndTexts()
{
    testsupport::TestEnvironment env;
    // The French texts must be loaded before the dialog is built, because its captions and labels
    // are read from them.
    ChargerTextesFrancais();
    frmFuzzyMatch dialog;
    for (const char *row : {"Premier / Un", "Second / Deux", "Troisième / Trois"})
        dialog.addRow(QString::fromUtf8(row));
    QCOMPARE(dialog.lstList->count(), 3);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ambrelo"));
    // Unlike the window title, the caption holds the name after a run of leading spaces.
    QCOMPARE(dialog.Titre->Caption(), QStringLiteral("         Ambrelo"));
    QVERIFY(dialog.L->text().startsWith(QStringLiteral("Plusieurs titres peuvent correspondre")));
    QCOMPARE(dialog.Titre1->text(), QStringLiteral("Liste des albums"));
    QCOMPARE(dialog.MonLogo->pos(), QPoint(4, 2)); // 60, 30 twips
    QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
    // Selecting a row is what turns Bouton's Value on.
    dialog.lstList->setCurrentRow(0);
    QVERIFY(dialog.Bouton->Value());
    dialog.show();
    testsupport::saveOutputImage(testsupport::grabWidget(&dialog), QStringLiteral("cddb-inexact-match"));
}

void tst_frmFuzzyMatch::choices_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("selection");
    // An integer answer is the row chosen. "Fermer", the close button, gives row 1, as if the
    // first row had been chosen.
    QTest::newRow("OK on the first row") << QVariant(1) << 1;
    QTest::newRow("OK on the third row") << QVariant(3) << 3;
    QTest::newRow("close button") << QVariant("Fermer") << 1;
}

void tst_frmFuzzyMatch::choices()
{
    QFETCH(QVariant, answer);
    QFETCH(int, selection);
    testsupport::TestEnvironment env;
    QVariantMap request;
    // The handler keeps the request so the test can check the rows and the flag it carries.
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind != QLatin1String("cddbMatch"))
            return std::nullopt;
        request = r;
        return answer;
    });
    frmFuzzyMatch dialog;
    for (const char *row : {"A / 1", "B / 2", "C / 3"})
        dialog.addRow(QString::fromLatin1(row));
    QCOMPARE(int(dialog.GetSelection(false)), selection);
    QCOMPARE(request.value(QStringLiteral("rows")).toStringList(), (QStringList{"A / 1", "B / 2", "C / 3"}));
    // For this call made with false, the request's flag is false.
    QCOMPARE(request.value(QStringLiteral("flag")).toBool(), false);
}

void tst_frmFuzzyMatch::closeFadesOut()
{
    testsupport::TestEnvironment env;
    QList<int> alphas;
    // The observer records each alpha set while translucency is on, which gives the fade's steps
    // in order.
    modLayeredWindows::setTranslucencyObserver([&](QWidget *, bool enable, int alpha) {
        if (enable)
            alphas << alpha;
    });
    platform::dialogs::ScopedHandler handler(
        [](const QString &, const QVariantMap &) -> std::optional<QVariant> { return QVariant("Fermer"); });
    frmFuzzyMatch dialog;
    dialog.addRow(QStringLiteral("A / 1"));
    // Closed through "Fermer", the call made with true still returns row 1 and fades the dialog
    // out.
    QCOMPARE(dialog.GetSelection(true), qint16(1));
    QVERIFY(!alphas.isEmpty());
    QCOMPARE(alphas.first(), 245);
    QCOMPARE(alphas.last(), 0);
    // The fade steps down by 5 from 245 to 0: 245, 240, … 5, 0, which is 50 values.
    for (int i = 1; i < alphas.size(); ++i)
        QCOMPARE(alphas[i], alphas[i - 1] - 5);
}

void tst_frmFuzzyMatch::chooserStartsEmptyEachTime()
{
    testsupport::TestEnvironment env;
    QList<QStringList> seen;
    platform::dialogs::ScopedHandler handler([&](const QString &, const QVariantMap &r) -> std::optional<QVariant> {
        seen << r.value(QStringLiteral("rows")).toStringList();
        return QVariant(2);
    });
    // One chooser serves both calls, and each call must show only its own rows, with nothing kept
    // from the call before.
    const discinfo::uFREEDB::MatchChooser choose = fuzzyMatchChooser();
    QCOMPARE(choose({"a", "b"}, false), qint16(2));
    QCOMPARE(choose({"c", "d", "e"}, false), qint16(2));
    QCOMPARE(seen, (QList<QStringList>{{"a", "b"}, {"c", "d", "e"}}));
}

void tst_frmFuzzyMatch::lookupWithThreeAlbums()
{
    // A 211 reply lists three albums; the second is chosen in the dialog and
    // its entry read, accents and all.
    testsupport::TestEnvironment env;
    testsupport::LoopbackCddbServer server;
    // Reply 211 lists the matches one per line as category, disc id and "Artist / Album", ended by
    // a line holding a single dot.
    server.reply(QStringLiteral("cddb query"),
                 QStringLiteral("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                "rock 0200ee01 Premier / Un\r\n"
                                "jazz 0200ee02 Édith / Mélodies d'été\r\n"
                                "blues 0200ee03 Troisième / Trois\r\n.\r\n"));
    // Only the second album's read is scripted, so the lookup can succeed only if answer 2 makes
    // the client read that category and id.
    server.reply(QStringLiteral("cddb read jazz 0200ee02"),
                 testsupport::LoopbackCddbServer::entryReply(
                     QStringLiteral("jazz"), QStringLiteral("0200ee02"),
                     {QStringLiteral("DTITLE=Édith / Mélodies d'été"), QStringLiteral("TTITLE0=Étoiles filantes")}));
    QStringList shown;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind != QLatin1String("cddbMatch"))
            return std::nullopt;
        shown = r.value(QStringLiteral("rows")).toStringList();
        return QVariant(2);
    });
    discinfo::uFREEDB client;
    client.setCDDBServer(server.host());
    client.setEmailAddress(QStringLiteral("jean@example.org"));
    client.setUseFirstMatch(false);
    client.setAllowSubmission(false);
    client.setMatchChooser(fuzzyMatchChooser());
    client.setNetworkTimes(2000, 1000, 10);
    // LookupMediaByToc returns 1 once the chosen entry has been read.
    QCOMPARE(client.LookupMediaByToc(QStringLiteral("150 18000")), 1);
    QCOMPARE(shown, (QStringList{QStringLiteral("Premier / Un"), QStringLiteral("Édith / Mélodies d'été"),
                                 QStringLiteral("Troisième / Trois")}));
    QCOMPARE(server.commands().last(), QStringLiteral("cddb read jazz 0200ee02"));
    // DTITLE is split at " / " into artist and album. GetTrackName(1) reads TTITLE0, so track
    // numbers here start at 1.
    QCOMPARE(client.GetArtistName(), QStringLiteral("Édith"));
    QCOMPARE(client.GetAlbumName(), QStringLiteral("Mélodies d'été"));
    QCOMPARE(client.GetTrackName(1), QStringLiteral("Étoiles filantes"));
}

AMBRELO_TEST_CLASS(tst_frmFuzzyMatch)
#include "tst_frmFuzzyMatch.moc"
