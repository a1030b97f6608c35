/*
 * Tests the CDDB server-sites dialog in three ways: rows added with addRow and the translated
 * labels, an immediate selection when a dialog handler answers, and the full path from a loopback
 * server's "sites" reply through the uFREEDB client and serverSitesChooser into the dialog. Each
 * test installs a ScopedHandler that intercepts only "cddbServer" requests and returns a canned
 * answer, so no window waits for a user.
 */
#include "LoopbackCddbServer.h"
#include "TestSupport.h"

#include "widgets/DeplacerFenetre.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "editors/frmServerSites.h"
#include "platform/DialogSeam.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

class tst_frmServerSites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsAndDrags();
    void closeTakesFirstAtOnce();
    void serverChosenFromTheSites();
};

void tst_frmServerSites::loadsAndDrags()
{
    testsupport::TestEnvironment env;
    ChargerTextesFrancais();
    frmServerSites dialog;
    // A row is tab-separated: host, latitude, longitude, then the description with its leading
    // space.
    dialog.addRow(QStringLiteral("gnudb.gnudb.org\tN000.00\tW000.00\t Random gnudb server"));
    dialog.addRow(QStringLiteral("eu.example.org\tN048.51\tE002.21\t Paris, France"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ambrelo"));
    QCOMPARE(dialog.TitreLib1->text(), Texte(139));
    QVERIFY(!dialog.TitreLib1->text().isEmpty());
    QCOMPARE(dialog.Titre1->text(), Texte(171));
    QCOMPARE(dialog.lstList->count(), 2);
    dialog.show();
    testsupport::saveOutputImage(testsupport::grabWidget(&dialog), QStringLiteral("cddb-server-sites"));
}

void tst_frmServerSites::closeTakesFirstAtOnce()
{
    testsupport::TestEnvironment env;
    int fades = 0;
    // Counts every translucency change, so the test can check that closing straight away never
    // fades the window.
    modLayeredWindows::setTranslucencyObserver([&](QWidget *, bool, int) { ++fades; });
    platform::dialogs::ScopedHandler handler([](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
        if (kind != QLatin1String("cddbServer"))
            return std::nullopt;
        // Answering "Fermer" makes GetSelection(true) return 1, the first row, at once.
        return QVariant("Fermer");
    });
    frmServerSites dialog;
    dialog.addRow(QStringLiteral("a"));
    dialog.addRow(QStringLiteral("b"));
    QCOMPARE(dialog.GetSelection(true), qint16(1));
    QCOMPARE(fades, 0);
}

void tst_frmServerSites::serverChosenFromTheSites()
{
    testsupport::TestEnvironment env;
    testsupport::LoopbackCddbServer server;
    // Each reply line holds host, protocol, port, path, latitude, longitude and description, and a
    // lone "." ends the list, giving three sites.
    server.reply(QStringLiteral("sites"),
                 QStringLiteral("210 OK, site information follows (until terminating `.')\r\n"
                                "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server\r\n"
                                "eu.example.org http 80 /~cddb/cddb.cgi N048.51 E002.21 Paris, France\r\n"
                                "us.example.org http 8080 /~cddb/cddb.cgi N037.46 W122.25 San Jose\r\n.\r\n"));
    QStringList shown;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind != QLatin1String("cddbServer"))
            return std::nullopt;
        shown = r.value(QStringLiteral("rows")).toStringList();
        // The answer 2 picks the second row, so GetServer(0) must be eu.example.org, which is
        // shown.at(1).
        return QVariant(2);
    });
    discinfo::uFREEDB client;
    client.setCDDBServer(server.host());
    client.setEmailAddress(QStringLiteral("jean@example.org"));
    client.setServerChooser(serverSitesChooser());
    QCOMPARE(client.GetServerSites(), qint16(3));
    QCOMPARE(client.GetServer(0), QStringLiteral("eu.example.org"));
    QCOMPARE(shown.size(), 3);
    // The dialog row drops protocol, port and path, and joins host, coordinates and description
    // with tabs.
    QCOMPARE(shown.at(1), QStringLiteral("eu.example.org\tN048.51\tE002.21\t Paris, France"));
}

AMBRELO_TEST_CLASS(tst_frmServerSites)
#include "tst_frmServerSites.moc"
