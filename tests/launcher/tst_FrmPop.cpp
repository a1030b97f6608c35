/*
 * Checks the launcher's tray form on a recording notification area, its start at login and its
 * about window. Each test builds a TrayFixture, may store an IconTray/Ico or Autorun/Auto setting
 * before load(), then drives the form's buttons and menu actions. It then asserts on the window,
 * the tray record (present, tip, icon, menu, shows), stored settings, the autostart entry file,
 * recorded dialogs, opened URLs and end codes. onNextModal queues a check that runs inside a modal
 * window's own event loop, then accepts that window so the call that opened it can return.
 */
#include "LauncherFixture.h"

#include "launcher/FrmAP.h"
#include "launcher/FrmPop.h"
#include "launcher/LauncherControls.h"

#include "platform/Autostart.h"
#include "widgets/vaVavode.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace lanceva;

namespace {

// Adds helpers for the kLanceva autostart entry; entryText returns an empty string when the file
// cannot be opened, so a missing entry simply fails any contains() check.
struct TrayFixture : LauncherFixture {
    QString entry() const { return platform::autostartEntryPath(kLanceva); }
    QString entryText() const
    {
        QFile f(entry());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Runs check on the modal window that opens next, then closes it.
void onNextModal(const std::function<void(QWidget *)> &check)
{
    // A zero-delay single shot fires only once control is back in an event loop; when the caller
    // then opens a modal window, that is the window's own loop, so activeModalWidget is the new
    // window rather than nothing.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        check(modal);
        // Only QDialog windows are accepted; accepting ends the modal loop so the trigger or click
        // that opened it returns to the test.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
}

} // namespace

// The tray form: the icon and its menu on a recording notification area, the
// start at login, and the about window.
class tst_FrmPop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trayStates_data();
    void trayStates();
    void noNotificationArea();
    void menuItems();
    void checkMarkFromSettings_data();
    void checkMarkFromSettings();
    void startAtLogin();
    void startAtLoginFailure();
    void entryPassesValidation();
    void aboutNames();
    void aboutCentred();
    void aboutLink();
    void aboutFromTrayKeepsRunning();
    void openLink();
};

// storedIco is written before load (empty means nothing stored); action names the steps taken;
// visible, icon and ico are the expected window, tray and stored Ico afterwards. For example "1.0"
// starts hidden in the tray and is stored back as "1", while "oui" starts shown and is left as
// written.
void tst_FrmPop::trayStates_data()
{
    QTest::addColumn<QString>("storedIco");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("ico");
    QTest::newRow("button 0") << "" << "button0" << false << true << "1";
    QTest::newRow("button 0, then Réafficher") << "" << "restore" << true << false << "0";
    QTest::newRow("Réafficher with no icon") << "" << "restoreOnly" << true << false << "0";
    QTest::newRow("a start with 1") << "1" << "" << false << true << "1";
    QTest::newRow("a start with junk") << "oui" << "" << true << false << "oui";
    QTest::newRow("a start with 1.0") << "1.0" << "" << false << true << "1";
}

void tst_FrmPop::trayStates()
{
    QFETCH(QString, storedIco);
    QFETCH(QString, action);
    QFETCH(bool, visible);
    QFETCH(bool, icon);
    QFETCH(QString, ico);
    TrayFixture f;
    if (!storedIco.isEmpty())
        f.store(QStringLiteral("IconTray"), QStringLiteral("Ico"), storedIco);
    FrmMain *w = f.load();
    // "button0" hides into the tray and stores "1"; "restore" then uses Réafficher, which shows
    // the window, removes the icon and stores "0"; "restoreOnly" uses Réafficher without hiding
    // first and still stores "0".
    if (action == QLatin1String("button0") || action == QLatin1String("restore"))
        QTest::mouseClick(w->Btn_Form[0], Qt::LeftButton);
    if (action == QLatin1String("restore") || action == QLatin1String("restoreOnly"))
        w->trayForm()->Restaurer->trigger();
    QCOMPARE(w->isVisible(), visible);
    QCOMPARE(f.tray->present, icon);
    // Tip, icon and menu are only meaningful while the icon is present.
    if (icon) {
        QCOMPARE(f.tray->tip, QStringLiteral("Lanceva"));
        QVERIFY(!f.tray->icon.isNull());
        QCOMPARE(f.tray->menu, w->trayForm()->MnuRestaurer);
    }
    QCOMPARE(f.setting(QStringLiteral("IconTray"), QStringLiteral("Ico")), ico);

    // "Quitter" from wherever: icon gone, the end seam gets 0, settings kept.
    w->trayForm()->Quitter->trigger();
    QCOMPARE(f.ends, QList<int>{0});
    QVERIFY(!f.tray->present);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.setting(QStringLiteral("IconTray"), QStringLiteral("Ico")), ico);
    // "<absent>" from the fixture means Quitter writes no Autorun value when start at login was
    // never touched.
    QCOMPARE(f.setting(QStringLiteral("Autorun"), QStringLiteral("Auto")), QStringLiteral("<absent>"));
    // Quitting also removes the AppInstance lock file.
    QVERIFY(!QFile::exists(platform::AppInstance::lockPath()));
}

void tst_FrmPop::noNotificationArea()
{
    TrayFixture f;
    // With no notification area, a stored "1" must not hide the window, and no show is attempted.
    f.tray->available = false;
    f.store(QStringLiteral("IconTray"), QStringLiteral("Ico"), QStringLiteral("1"));
    FrmMain *w = f.load();
    QVERIFY(w->isVisible()); // "1" cannot hide it: there would be no way back
    QCOMPARE(f.tray->shows, 0);

    f.store(QStringLiteral("IconTray"), QStringLiteral("Ico"), QStringLiteral("0"));
    // Captured after a fresh "0" so the click below can be shown to write nothing.
    const QString before = f.setting(QStringLiteral("IconTray"), QStringLiteral("Ico"));
    // Without a tray, button 0 pops the tray menu up under the button instead of hiding the
    // window.
    QTest::mouseClick(w->Btn_Form[0], Qt::LeftButton);
    QMenu *menu = w->trayForm()->MnuRestaurer;
    QVERIFY(menu->isVisible());
    // Under the button (kept on the screen by the toolkit).
    const QPoint under = w->Btn_Form[0]->mapToGlobal(QPoint(0, w->Btn_Form[0]->height()));
    QCOMPARE(menu->pos().y(), under.y());
    QVERIFY(menu->pos().x() <= under.x());
    // Réafficher is disabled because the window is already visible.
    QVERIFY(!w->trayForm()->Restaurer->isEnabled());
    QVERIFY(w->isVisible());
    QCOMPARE(f.tray->shows, 0);
    QCOMPARE(f.setting(QStringLiteral("IconTray"), QStringLiteral("Ico")), before);
    testsupport::saveOutputImage(testsupport::grabWidget(menu), QStringLiteral("launcher-tray-menu"));
    menu->hide();

    // A notification area that appears later is used.
    f.tray->available = true;
    // Availability is checked on each click, so the same click now hides into the tray.
    QTest::mouseClick(w->Btn_Form[0], Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(f.tray->present);
}

void tst_FrmPop::menuItems()
{
    TrayFixture f;
    FrmMain *w = f.load();
    const QList<QAction *> actions = w->trayForm()->MnuRestaurer->actions();
    QStringList names, captions;
    for (QAction *a : actions) {
        names << a->objectName();
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    // Separators are compared by objectName here and as "-" in the captions below, which fixes the
    // full menu order.
    QCOMPARE(names, (QStringList{"Log", "Separ4", "Restaurer", "Separ1", "AP", "Site", "Separ3", "Demarrer", "Separ2",
                                 "Quitter"}));
    QCOMPARE(captions, (QStringList{"Lanceva", "-", "Réafficher", "-", "A Propos", "Visiter le site de l'auteur", "-",
                                    "Démarrer automatiquement", "-", "Quitter"}));
    // The first entry, captioned Lanceva, is a disabled title.
    QVERIFY(!w->trayForm()->Log->isEnabled());
    QVERIFY(w->trayForm()->Demarrer->isCheckable());
    QVERIFY(w->Btn_Form[0]->Enabled());
    QVERIFY(w->Btn_Form[3]->Enabled());

    // Site goes through the fixture's URL recorder, so no browser is started.
    w->trayForm()->Site->trigger();
    QCOMPARE(f.opened, QList<QUrl>{QUrl(kSiteBase)});
}

void tst_FrmPop::checkMarkFromSettings_data()
{
    QTest::addColumn<QString>("auto_");
    QTest::addColumn<bool>("checked");
    // Only "True" and "-1" check Demarrer; "0", "False", unreadable text and no value at all leave
    // it unchecked.
    QTest::newRow("True") << "True" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("junk") << "peut-être" << false;
    QTest::newRow("absent") << "" << false;
}

void tst_FrmPop::checkMarkFromSettings()
{
    QFETCH(QString, auto_);
    QFETCH(bool, checked);
    TrayFixture f;
    if (!auto_.isEmpty())
        f.store(QStringLiteral("Autorun"), QStringLiteral("Auto"), auto_);
    FrmMain *w = f.load();
    QCOMPARE(w->trayForm()->Demarrer->isChecked(), checked);
    // Loading only reads the setting; an entry is written only when the action is used.
    QVERIFY(!QFile::exists(f.entry())); // start-up writes no entry
}

void tst_FrmPop::startAtLogin()
{
    TrayFixture f;
    FrmMain *w = f.load();
    FrmPop *pop = w->trayForm();
    // The expected Exec line names this test binary, so the entry must point at the running
    // executable.
    const QString exec = QStringLiteral("Exec=") + platform::desktopExecValue(QCoreApplication::applicationFilePath());

    // Each trigger toggles the check mark: on writes "True" and the entry, off writes "False" and
    // deletes the file.
    pop->Demarrer->trigger();
    QVERIFY(pop->Demarrer->isChecked());
    QCOMPARE(f.setting(QStringLiteral("Autorun"), QStringLiteral("Auto")), QStringLiteral("True"));
    QVERIFY(f.entryText().contains(exec));

    pop->Demarrer->trigger();
    QVERIFY(!pop->Demarrer->isChecked());
    QCOMPARE(f.setting(QStringLiteral("Autorun"), QStringLiteral("Auto")), QStringLiteral("False"));
    QVERIFY(!QFile::exists(f.entry()));

    // Turning it on again leaves exactly one file with one Exec line, not a second entry.
    pop->Demarrer->trigger();
    QCOMPARE(QDir(platform::autostartFolder()).entryList(QDir::Files).size(), 1);
    QCOMPARE(f.entryText().count(QStringLiteral("Exec=")), 1);

    // "Quitter" rewrites an entry that names an old path.
    QVERIFY(platform::AddToStartup(kLanceva, QStringLiteral("/ancien/lanceva")));
    pop->Quitter->trigger();
    QVERIFY(f.entryText().contains(exec));
    QVERIFY(f.dialogs.isEmpty());

    // Unchecked, "Quitter" removes an entry that is not there, silently.
    f.window.reset();
    // The lock is released and ends cleared so the second load starts like a fresh run and ends
    // counts only its quit.
    platform::AppInstance::release();
    f.ends.clear();
    w = f.load();
    // Settings still hold "True" from above, so one trigger unchecks and deletes the entry before
    // quitting.
    w->trayForm()->Demarrer->trigger();
    QVERIFY(!w->trayForm()->Demarrer->isChecked());
    w->trayForm()->Quitter->trigger();
    QVERIFY(!QFile::exists(f.entry()));
    QVERIFY(f.dialogs.isEmpty());
    QCOMPARE(f.ends, QList<int>{0});
}

void tst_FrmPop::startAtLoginFailure()
{
    TrayFixture f;
    // "autostart" is a file: no entry can be written under it, even as root.
    QDir().mkpath(QFileInfo(platform::autostartFolder()).absolutePath());
    // A plain file at the folder's path makes every write under it fail, whatever the permissions.
    QFile blocker(platform::autostartFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    FrmMain *w = f.load();
    w->trayForm()->Demarrer->trigger();
    // One message dialog with the program title reports the failure.
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs.at(0).kind, QStringLiteral("message"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("title")).toString(), QStringLiteral("Lanceva"));
    QVERIFY(f.dialogs.at(0).request.value(QStringLiteral("text")).toString().startsWith(
        QStringLiteral("Le démarrage automatique n'a pas pu être modifié.")));
    // The user's choice is kept.
    QVERIFY(w->trayForm()->Demarrer->isChecked());
    QCOMPARE(f.setting(QStringLiteral("Autorun"), QStringLiteral("Auto")), QStringLiteral("True"));
    // "Quitter" tries again, silently.
    w->trayForm()->Quitter->trigger();
    // Still one dialog: the retry at quit reports nothing, and the end code is still 0.
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.ends, QList<int>{0});
}

void tst_FrmPop::entryPassesValidation()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The check is skipped rather than failed on systems without desktop-file-validate.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    testsupport::TestEnvironment env;
    QTemporaryDir dir;
    // A space and a percent sign in the path exercise the quoting of the Exec value.
    const QString folder = dir.path() + QStringLiteral("/mes programmes/100% utiles");
    QVERIFY(QDir().mkpath(folder));
    const QString launcher = writeScript(folder + QStringLiteral("/lanceva"), "exit 0");
    QVERIFY(platform::AddToStartup(kLanceva, launcher));
    QProcess validate;
    validate.start(validator, {platform::autostartEntryPath(kLanceva)});
    QVERIFY(validate.waitForFinished(20000));
    // The validator's output is shown when its exit code is not 0.
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
}

void tst_FrmPop::aboutNames()
{
    TrayFixture f;
    FrmMain *w = f.load();
    {
        FrmAP about(w, w);
        about.Form_Load();
        QStringList names;
        for (const CatalogueRow &r : catalogueRows())
            names << r.DisplayName;
        // Names are joined with two spaces; with default captions they match the catalogue's
        // DisplayName list in order.
        QCOMPARE(about.Pan[5]->Caption(), names.join(QStringLiteral("  ")));
        QCOMPARE(about.Pan[0]->Caption(), QStringLiteral("Lanceva"));
        QCOMPARE(about.Btn_Form_2->Style(), 8);
        about.show();
        testsupport::saveOutputImage(testsupport::grabWidget(&about), QStringLiteral("launcher-about"));
    }
    // An empty caption ends the list, even with captions after it.
    w->Btn_Prog[3]->setCaption(QString());
    FrmAP about(w, w);
    about.Form_Load();
    QCOMPARE(about.Pan[5]->Caption(), QStringLiteral("Calepin  Ardoise  Boussole"));
}

void tst_FrmPop::aboutCentred()
{
    // Centring traced: left 1500 + (10740 − 5100) / 2 = 4320 and top 3000 + (7710 − 5175) / 2 =
    // 4267, each divided by 15, giving (288, 284).
    QCOMPARE(FrmAP::positionCentree({1500, 3000, 10740, 7710}, QSize(5100, 5175)), QPoint((1500 + 2820) / 15, (3000 + 1267) / 15));
    // A window larger than the area gets negative offsets: (4000 − 5100) / 2 = −550 and −1175 / 2
    // truncates to −587, giving (−36, −39).
    QCOMPARE(FrmAP::positionCentree({0, 0, 4000, 4000}, QSize(5100, 5175)), QPoint(-550 / 15, -587 / 15));

    TrayFixture f;
    FrmMain *w = f.load();
    w->move(100, 60);
    QTest::mouseClick(w->Btn_Form[0], Qt::LeftButton); // hidden in the tray
    QVERIFY(!w->isVisible());
    FrmAP about(w, nullptr);
    about.Form_Load();
    // Even with no parent and the window hidden, the position is taken from where the window was
    // moved to.
    QCOMPARE(about.pos(), QPoint(100 + 188, 60 + 84));
}

void tst_FrmPop::aboutLink()
{
    TrayFixture f;
    FrmMain *w = f.load();
    FrmAP about(w, w);
    about.Form_Load();
    // Pan[7] is the only panel that reacts: entering turns it blue and underlined, leaving
    // restores black without underline.
    Panneau *link = about.Pan[7];
    QCOMPARE(link->Caption(), QStringLiteral("https://example.org/ambrelo"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(link->textColour(), QColor(0, 0, 255));
    QVERIFY(link->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(link->textColour(), QColor(0, 0, 0));
    QVERIFY(!link->font().underline());

    // Other panels ignore the pointer and clicks.
    const QColor before = about.Pan[1]->textColour();
    QCoreApplication::sendEvent(about.Pan[1], &enter);
    QCOMPARE(about.Pan[1]->textColour(), before);
    QTest::mouseClick(about.Pan[1], Qt::LeftButton);
    QVERIFY(f.opened.isEmpty());

    about.show();
    // The window is shown first so the click reaches the panel as a real widget.
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(f.opened, QList<QUrl>{QUrl(kSiteBase)});
    QVERIFY(about.isVisible()); // the window stays open
}

void tst_FrmPop::aboutFromTrayKeepsRunning()
{
    TrayFixture f;
    FrmMain *w = f.load();
    QTest::mouseClick(w->Btn_Form[0], Qt::LeftButton);
    QVERIFY(!w->isVisible());
    int opened = 0;
    // The check runs inside the about window's loop; opened from the tray, the window has no
    // parent.
    onNextModal([&](QWidget *modal) {
        ++opened;
        QVERIFY(qobject_cast<FrmAP *>(modal));
        QVERIFY(!modal->parentWidget());
        // "A Propos" again while it is open: the same window, raised.
        w->trayForm()->AP->trigger();
        QCOMPARE(QApplication::activeModalWidget(), modal);
    });
    w->trayForm()->AP->trigger();
    // Only one modal window was opened, so the second trigger did not create one.
    QCOMPARE(opened, 1);
    // Closing the about window neither ends the program nor shows the main window, and the icon
    // stays.
    QVERIFY(f.ends.isEmpty());
    QVERIFY(!w->isVisible());
    QVERIFY(f.tray->present);

    // From window button 3, owned by the window.
    w->trayForm()->Restaurer->trigger();
    onNextModal([&](QWidget *modal) {
        ++opened;
        QCOMPARE(modal->parentWidget(), w);
    });
    QTest::mouseClick(w->Btn_Form[3], Qt::LeftButton);
    QCOMPARE(opened, 2);
}

void tst_FrmPop::openLink()
{
    TrayFixture f;
    vaVavode button;
    // Results above 32 count as opened; the empty string and a local program path both return 32
    // or less.
    QVERIFY(button.OpenLink(QString()) <= 32);
    QVERIFY(button.OpenLink(QStringLiteral("https://example.org/ambrelo")) > 32);
    QVERIFY(button.OpenLink(QStringLiteral("/usr/bin/env")) <= 32); // no program is started
    // Only the web link reached the recorder.
    QCOMPARE(f.opened, QList<QUrl>{QUrl(kSiteBase)});
}

AMBRELO_TEST_CLASS(tst_FrmPop)
#include "tst_FrmPop.moc"
