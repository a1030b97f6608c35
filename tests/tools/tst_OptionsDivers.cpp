/*
 * Tests the miscellaneous-options page (Uc_Options) and the language menus of FrmPop by driving
 * the page's boxes, buttons and text fields and then reading back what the settings, the secret
 * store, the autostart folder and the shell received. Each test starts from a fresh
 * TestEnvironment with the French texts loaded, a recording shell installed and a popup handler
 * that records menu names instead of showing menus. Dialogs never open: a ScopedHandler lambda
 * answers each request by kind, so a test can count the requests and choose the answer. Pages are
 * created after init has installed the shell, so every call the page makes to the shell is
 * recorded.
 */
#include "NetworkDefaults.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "app/FrmMain.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "widgets/TwipsChoices.h"
#include "platform/Autostart.h"
#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "tools/FrmPop.h"
#include "tools/Uc_Options.h"
#include "widgets/vaVavode.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

namespace optionsdiverstest {
// Keeps each setTopmost argument and each showPage name in call order, so a test can compare the
// whole sequence; the lists outlive a single test, which is why init clears them.
class OptionsRecordingShell : public Shell {
public:
    QList<bool> topmost;
    QStringList pages;
    void setTopmost(bool on) override { topmost << on; }
    void showPage(const QString &name) override { pages << name; }
};
} // namespace optionsdiverstest

namespace {
// A value no setting can hold, so a key never written can be told apart from one written as an
// empty string.
const QString kAbsent = QStringLiteral("<absent>");

QString setting(const QString &section, const QString &key) { return platform::GetSetting(section, key, kAbsent); }

// Raw bytes of the settings file, so the password tests can check that the secret appears under no
// key at all; an empty array comes back when the file cannot be opened.
QByteArray settingsFileBytes()
{
    QFile f(platform::Settings::filePath(platform::kAppName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the page asks of the main window.

void ecrireLangue(const QString &name, const QByteArray &content = "081:\tProxy\r\n")
{
    // The folder is made before each write, so a helper call works on a fresh environment; the
    // default content is a single entry 081.
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("Langues/") + name));
    // QVERIFY in a void helper leaves only this helper on failure, but the test is still marked
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Action texts in menu order, the form the language-menu tests compare.
QStringList captions(const QList<QAction *> &items)
{
    QStringList out;
    for (QAction *a : items)
        out << a->text();
    return out;
}
} // namespace

class tst_OptionsDivers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The environment comes first, so the settings and folders the later steps touch are this
    // test's own; the French texts make the notice and caption checks match.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
        installShell(&m_shell);
        m_shell.topmost.clear();
        m_shell.pages.clear();
        // Replaces the real popup with a record of the menu's object name, so SelLangue_Click can
        // be checked without a menu blocking the test.
        FrmPop::setPopupHandler([this](QMenu *menu, const QPoint &) { m_popups << menu->objectName(); });
        m_popups.clear();
    }
    void cleanup() { m_env.reset(); }

    // Each row pairs an index into Options with the key it writes in the "Settings" section.
    void switchesWriteTheirKeys_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::newRow("Premier") << 0 << "Premier";
        QTest::newRow("Demar") << 1 << "Demar";
        QTest::newRow("Mini") << 2 << "Mini";
        QTest::newRow("Cadre") << 3 << "Cadre";
    }
    void switchesWriteTheirKeys()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        Uc_Options page;
        QVERIFY(!page.Options[index]->Value());
        QCOMPARE(setting("Settings", key), kAbsent);
        // Clicks toggle the box; a ticked box is stored as "-1" and a cleared one as "0".
        QTest::mouseClick(page.Options[index], Qt::LeftButton, {}, QPoint(4, 6));
        QCOMPARE(setting("Settings", key), QStringLiteral("-1"));
        QTest::mouseClick(page.Options[index], Qt::LeftButton, {}, QPoint(4, 6));
        QCOMPARE(setting("Settings", key), QStringLiteral("0"));
        // The key brings the box back at the next creation.
        page.Options[index]->setValue(true);
        Uc_Options again;
        QVERIFY(again.Options[index]->Value());
    }

    // Only "-1" turns the proxy on; "0" and a key never written both leave it off.
    void proxyUseAndCredentialBoxes_data()
    {
        QTest::addColumn<QString>("util");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("ticked") << "-1" << true;
        QTest::newRow("clear") << "0" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void proxyUseAndCredentialBoxes()
    {
        QFETCH(QString, util);
        QFETCH(bool, enabled);
        // A null string in the row means Util is never written.
        if (!util.isNull())
            platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), util);
        Uc_Options page;
        QCOMPARE(page.Proxy->Value(), enabled);
        QCOMPARE(page.Username->isEnabled(), enabled);
        QCOMPARE(page.Password->isEnabled(), enabled);
        page.Proxy->setValue(!enabled);
        // Toggling writes the opposite value and enables or disables both credential boxes
        // together.
        QCOMPARE(setting("Proxy", "Util"), enabled ? QStringLiteral("0") : QStringLiteral("-1"));
        QCOMPARE(page.Username->isEnabled(), !enabled);
        QCOMPARE(page.Password->isEnabled(), !enabled);
    }

    // Unlike the switches above, this box reads as ticked while its key is absent, so the first
    // click writes "0".
    void spinePhotoDefaultsToTicked()
    {
        Uc_Options page;
        QVERIFY(page.PhotoTranche->Value());
        QCOMPARE(setting("Options", "PhotoTranche"), kAbsent);
        QTest::mouseClick(page.PhotoTranche, Qt::LeftButton, {}, QPoint(4, 6));
        QCOMPARE(setting("Options", "PhotoTranche"), QStringLiteral("0"));
        QTest::mouseClick(page.PhotoTranche, Qt::LeftButton, {}, QPoint(4, 6));
        QCOMPARE(setting("Options", "PhotoTranche"), QStringLiteral("-1"));
    }

    void userNameWrittenOnEveryKey()
    {
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        Uc_Options page;
        QStringList written;
        // The slot reads the stored key on each change; getting "a" then "ab" shows the page had
        // already written each keystroke before this slot ran.
        connect(page.Username, &QLineEdit::textChanged, this,
                [&written] { written << setting("Proxy", "Key"); });
        QTest::keyClicks(page.Username, QStringLiteral("ab"));
        QCOMPARE(written, QStringList({"a", "ab"}));
        page.Username->clear();
        // Clearing stores an empty value rather than removing the key, since the result is not
        // kAbsent.
        QCOMPARE(setting("Proxy", "Key"), QString());
        Uc_Options again;
        QCOMPARE(again.Username->text(), QString());
    }

    void passwordGoesToTheSecretStore()
    {
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Key"), QStringLiteral("durand"));
        {
            // The scope destroys the page, so the checks below see what outlives it.
            Uc_Options page;
            QTest::keyClicks(page.Password, QStringLiteral("Zx9-secret"));
        }
        QCOMPARE(platform::SecretStore::instance().read(platform::ProxyCredentials::secretKey()).value_or(QString()),
                 QStringLiteral("Zx9-secret"));
        // Nothing is left under the clear-text "user" key, and the secret is nowhere in the
        // settings file.
        QCOMPARE(setting("Proxy", "user"), kAbsent);
        QVERIFY(!settingsFileBytes().contains("Zx9-secret"));
        // The CDDB requests read the credentials through the accessor.
        const platform::ProxyCredentials credentials = platform::ProxyCredentials::load();
        QVERIFY(credentials.complete());
        QCOMPARE(credentials.password, QStringLiteral("Zx9-secret"));
        // The next start does not read the store; the page fills the box when it is shown.
        Uc_Options again;
        QCoreApplication::processEvents();
        QCOMPARE(again.Password->text(), QString());
        again.show();
        QCOMPARE(again.Password->text(), QStringLiteral("Zx9-secret"));
        QVERIFY(!settingsFileBytes().contains("Zx9-secret"));
    }

    // Four ways of leaving the password box; each must bring the notice exactly once.
    void passwordWithoutKeyringIsToldOnceTyped_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("Tab") << "tab";
        QTest::newRow("click in the user name") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("page hidden") << "hide";
    }
    void passwordWithoutKeyringIsToldOnceTyped()
    {
        QFETCH(QString, leave);
        // A refusing memory store stands for a system without a keyring, so the password can be
        // held only for this run.
        testsupport::installMemorySecrets().setRefusing(true);
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Key"), QStringLiteral("durand"));
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Index"), QStringLiteral("2"));
        Uc_Options page;
        page.resize(877, 707);
        // The window must be active before the box can take focus; otherwise the key clicks would
        // not reach it.
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.Password->setFocus();
        QVERIFY(page.Password->hasFocus());
        // The notice is modal: a key typed while it shows is lost to the box.
        // What the box held when it came tells whether it came between keys.
        QStringList notices, modes, boxAtNotice;
        // Only "question" requests are answered and recorded, with the box's content at that
        // moment, so a notice raised between keys would show a partial password.
        platform::dialogs::ScopedHandler h([&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("question"))
                return std::nullopt;
            notices << request.value(QStringLiteral("text")).toString();
            modes << request.value(QStringLiteral("mode")).toString();
            boxAtNotice << page.Password->text();
            return QVariant(QStringLiteral("OK"));
        });
        const QString typed = QStringLiteral("Zx9-secret");
        // One character at a time with events processed after each, so any notice raised while
        // typing would be caught here and not after.
        for (QChar c : typed) {
            QTest::keyClick(page.Password, c.toLatin1());
            QCoreApplication::processEvents();
        }
        QCOMPARE(notices, QStringList());
        QCOMPARE(platform::SecretStore::instance().read(platform::ProxyCredentials::secretKey()).value_or(QString()), typed);

        if (leave == QLatin1String("tab"))
            QTest::keyClick(page.Password, Qt::Key_Tab);
        else if (leave == QLatin1String("click"))
            QTest::mouseClick(page.Username, Qt::LeftButton, {}, QPoint(4, 4));
        else if (leave == QLatin1String("enter"))
            QTest::keyClick(page.Password, Qt::Key_Return);
        else
            page.hide();
        // QTRY_COMPARE waits, because the notice may be posted after the leaving step returns.
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(modes, QStringList({"I"}));
        QVERIFY(notices[0].contains(QStringLiteral("pour cette session seulement")));
        // The box held the whole password when the notice came, so it came only after all ten keys
        // were typed.
        QCOMPARE(boxAtNotice, QStringList({typed}));
        // It still serves the requests of this run, and never lands in the settings file.
        QCOMPARE(platform::ProxyCredentials::load().password, typed);
        QVERIFY(!settingsFileBytes().contains("Zx9-secret"));

        // Told once is enough: another password typed and left says nothing more.
        page.show();
        page.Password->setFocus();
        page.Password->clear();
        QTest::keyClicks(page.Password, QStringLiteral("autre"));
        QTest::keyClick(page.Password, Qt::Key_Tab);
        page.hide();
        QCoreApplication::processEvents();
        // Still one notice after a second password is typed and left: the page tells only once per
        // page.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(platform::ProxyCredentials::load().password, QStringLiteral("autre"));
    }

    // With the default store taking secrets, Enter in the box raises no question.
    void passwordKeptByTheKeyringNeedsNoWord()
    {
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        testsupport::QuestionRecorder questions;
        Uc_Options page;
        QTest::keyClicks(page.Password, QStringLiteral("Zx9"));
        QTest::keyClick(page.Password, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(questions.texts().isEmpty());
    }

    void clearPasswordStaysUntilAKeyringTakesIt()
    {
        // No keyring and an old password stored in clear text under "user".
        testsupport::installMemorySecrets().setRefusing(true);
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("user"), QStringLiteral("old-clear"));
        testsupport::QuestionRecorder questions;
        {
            Uc_Options page;
            page.show();
            // The page loads the old password into the box but leaves it in the file and asks
            // nothing.
            QTRY_COMPARE(page.Password->text(), QStringLiteral("old-clear"));
            // Moving it to memory alone would lose it at the end of the run.
            QCOMPARE(setting("Proxy", "user"), QStringLiteral("old-clear"));
            QVERIFY(questions.texts().isEmpty());
        }
        // A password the user types replaces the old one, which leaves the file.
        Uc_Options page;
        page.show();
        QTRY_COMPARE(page.Password->text(), QStringLiteral("old-clear"));
        // The first keystroke counts as a new password, so the clear-text key is removed at once.
        QTest::keyClick(page.Password, Qt::Key_Backspace);
        QCOMPARE(setting("Proxy", "user"), kAbsent);
        page.Password->clear();
        QTest::keyClicks(page.Password, QStringLiteral("neuf"));
        QCOMPARE(platform::ProxyCredentials::load().password, QStringLiteral("neuf"));
        QVERIFY(!settingsFileBytes().contains("old-clear"));
        QTest::keyClick(page.Password, Qt::Key_Return);
        // Enter after typing with no keyring brings the single session-only notice.
        QTRY_COMPARE(questions.texts().size(), 1);
    }

    // When the store accepts secrets, showing the page moves the clear-text password into the
    // store and deletes the key.
    void clearPasswordMovesIntoTheStore()
    {
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("user"), QStringLiteral("old-clear"));
        Uc_Options page;
        page.show();
        QTRY_COMPARE(page.Password->text(), QStringLiteral("old-clear"));
        QCOMPARE(platform::SecretStore::instance().read(platform::ProxyCredentials::secretKey()).value_or(QString()),
                 QStringLiteral("old-clear"));
        QCOMPARE(setting("Proxy", "user"), kAbsent);
        QVERIFY(!settingsFileBytes().contains("old-clear"));
    }

    void printerChoice_data()
    {
        // A printer name picks that printer; an invalid QVariant stands for Cancel.
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("a printer") << QVariant(QStringLiteral("Bureau"));
        QTest::newRow("cancel") << QVariant();
    }
    void printerChoice()
    {
        QFETCH(QVariant, answer);
        Uc_Options page;
        // The printer is looked up when the page shows, not when it is made.
        QVERIFY(page.NomImp->Caption().trimmed().isEmpty());
        // Showing the page looks up the current printer and writes its name into the caption.
        page.show();
        QCOMPARE(page.NomImp->Caption(), platform::currentPrinter().name());
        int asked = 0;
        platform::dialogs::ScopedHandler h([&](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
            if (kind != QLatin1String("printer"))
                return std::nullopt;
            ++asked;
            return answer;
        });
        // The caption is blanked so the check below proves SelecImp_Click rewrites it, whether the
        // user picked a printer or cancelled.
        page.NomImp->setCaption(QString());
        page.SelecImp_Click();
        QCOMPARE(asked, 1);
        QCOMPARE(page.NomImp->Caption(), platform::currentPrinter().name());
        QVERIFY(!page.NomImp->Caption().isEmpty());
        // The printer chosen is the one printing uses.
        QCOMPARE(platform::currentPrinter().name(), answer.isValid() ? answer.toString() : QStringLiteral("Imprimante de test"));
    }

    // The preferences open the program's one printer dialog: the request is
    // the one the common dialog sends with the same flags.
    void printerDialogIsTheCommonOne()
    {
        Uc_Options page;
        QList<QPair<QString, QVariantMap>> seen;
        // Colour requests are passed on; every other request is recorded and cancelled with an
        // invalid answer.
        platform::dialogs::ScopedHandler h([&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind == QLatin1String("colour"))
                return std::nullopt;
            seen.append({kind, request});
            return QVariant();
        });
        page.SelecImp_Click();
        platform::CommonDialog common;
        common.Flags = 2;
        // ShowPrinter returns false when the dialog is cancelled.
        QVERIFY(!common.ShowPrinter());
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].first, QStringLiteral("printer"));
        QCOMPARE(seen[1].first, QStringLiteral("printer"));
        // Both paths sent identical request maps, including the current printer's name.
        QCOMPARE(seen[0].second, seen[1].second);
        QCOMPARE(seen[0].second.value(QStringLiteral("printerName")).toString(), platform::currentPrinter().name());
    }

    void keepOnTopAtOnceAndAtStart()
    {
        {
            Uc_Options page;
            // Building the page does not touch the window's topmost state; only a change of the
            // box does.
            QVERIFY(m_shell.topmost.isEmpty());
            page.Options[0]->setValue(true);
            page.Options[0]->setValue(false);
            QCOMPARE(m_shell.topmost, QList<bool>({true, false}));
            // Left ticked so the key reads "-1" for the restart below.
            page.Options[0]->setValue(true);
        }
        m_shell.topmost.clear();
        // The next start makes the window topmost without the page; the page,
        // made later, shows the choice and does not act again.
        Uc_Options::AppliquerAuDemarrage();
        QCOMPARE(m_shell.topmost, QList<bool>({true}));
        Uc_Options again;
        QVERIFY(again.Options[0]->Value());
        QCOMPARE(m_shell.topmost, QList<bool>({true}));
    }

    void startAtLogin()
    {
        // The autostart entry file under the name "Ambrelo", in the folder the environment sets.
        const QString entry = platform::autostartEntryPath(QStringLiteral("Ambrelo"));
        Uc_Options page;
        page.Options[1]->setValue(true);
        page.Options[1]->setValue(false);
        // Ticking then clearing leaves no entry behind.
        QVERIFY(!QFile::exists(entry));
        page.Options[1]->setValue(true);
        // The entry is the only file in the folder, and its Exec line holds the quoted path of the
        // running program.
        QCOMPARE(QDir(platform::autostartFolder()).entryList(QDir::Files), QStringList({"Ambrelo.desktop"}));
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains(
            "Exec=" + platform::desktopExecValue(QCoreApplication::applicationFilePath()).toUtf8() + "\n"));
        f.close();
        // A moved program: the next start writes the current path.
        QVERIFY(platform::AddToStartup(QStringLiteral("Ambrelo"), QStringLiteral("/old/place/ambrelo")));
        {
            // Startup rewrites the entry, so the old path is gone from it.
            Uc_Options::AppliquerAuDemarrage();
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("/old/place"));
            f.close();
        }
        page.Options[1]->setValue(false);
        QVERIFY(!QFile::exists(entry));
        // Clearing deletes the entry and stores "0".
        QCOMPARE(setting("Settings", "Demar"), QStringLiteral("0"));
    }

    void clearingAbsentEntryChangesOnlyDemar()
    {
        platform::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Demar"), QStringLiteral("-1"));
        // With Demar at "-1", startup creates the entry; the remove below succeeding proves it was
        // there.
        Uc_Options::AppliquerAuDemarrage();
        Uc_Options page;
        QVERIFY(QFile::remove(platform::autostartEntryPath(QStringLiteral("Ambrelo"))));
        testsupport::QuestionRecorder questions;
        // Clearing the box when the entry is already gone raises no question and still writes "0".
        page.Options[1]->setValue(false);
        QCOMPARE(setting("Settings", "Demar"), QStringLiteral("0"));
        QVERIFY(questions.texts().isEmpty());
        QCOMPARE(QDir(platform::autostartFolder()).entryList(QDir::Files), QStringList());
    }

    void startAtLoginFailureIsShown()
    {
        // A file where the autostart folder should be: fails for root too.
        QDir().mkpath(m_env->configFolder());
        QFile blocker(platform::autostartFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        testsupport::QuestionRecorder questions;
        Uc_Options page;
        page.Options[1]->setValue(true);
        QCOMPARE(questions.texts().size(), 1);
        QVERIFY(questions.texts()[0].startsWith(QStringLiteral("Le lancement au démarrage n'a pas pu être enregistré")));
        // After the failure the box stays ticked and "-1" is kept, with one notice shown.
        QVERIFY(page.Options[1]->Value());
        QCOMPARE(setting("Settings", "Demar"), QStringLiteral("-1"));
        // The restoration at the next start stays silent.
        Uc_Options again;
        // A page built later shows the box ticked and does not retry or warn again.
        QVERIFY(again.Options[1]->Value());
        QCOMPARE(questions.texts().size(), 1);
    }

    void languageMenus()
    {
        // Only files ending in lower-case ".lng" are listed; "Deutsch.LNG" and "notes.txt" are
        // left out, and the names sort with capitals first.
        for (const char *name : {"french.lng", "english.lng", "Deutsch.LNG", "notes.txt", "frenchy.lng", "French.lng"})
            ecrireLangue(QLatin1String(name));
        FrmPop &pop = FrmPop::instance();
        pop.ChargerLstLangues();
        QCOMPARE(captions(pop.mnuLanguesList), QStringList({"French.lng", "english.lng", "french.lng", "frenchy.lng"}));
        pop.ChargerLstLangues2();
        // The second menu leaves out french.lng and frenchy.lng from the same folder.
        QCOMPARE(captions(pop.mnuLanguesList2), QStringList({"French.lng", "english.lng"}));
        // Refilled after deletions: the items shrink, item 0 stays.
        for (const char *name : {"French.lng", "frenchy.lng", "english.lng"})
            QVERIFY(QFile::remove(platform::ProgramFolder::filePath(QStringLiteral("Langues/") + QLatin1String(name))));
        pop.ChargerLstLangues();
        QCOMPARE(captions(pop.mnuLanguesList), QStringList({"french.lng"}));
        pop.ChargerLstLangues2();
        // With nothing to list, the menu keeps one blank action instead of none.
        QCOMPARE(captions(pop.mnuLanguesList2), QStringList({QString()}));
        QCOMPARE(pop.mnuLangues2->actions().size(), 1);
        ecrireLangue(QStringLiteral("a.lng"));
        ecrireLangue(QStringLiteral("b.lng"));
        pop.ChargerLstLangues2();
        QCOMPARE(captions(pop.mnuLanguesList2), QStringList({"a.lng", "b.lng"}));
        // Adding files again brings the menu back to one action per file, with the blank action
        // gone.
        QCOMPARE(pop.mnuLangues2->actions().size(), 2);
    }

    void noLanguageFileNoPopup()
    {
        Uc_Options page;
        // With no language file at all, the page does not pop the menu, and the list holds only
        // its blank item.
        page.SelLangue_Click();
        QVERIFY(m_popups.isEmpty());
        QCOMPARE(FrmPop::instance().mnuLanguesList.size(), 1);
        QCOMPARE(FrmPop::instance().mnuLanguesList[0]->text(), QString());
    }

    void choosingALanguageAppliesIt()
    {
        ecrireLangue(QStringLiteral("french.lng"), "082:\tInformations Proxy\r\n");
        ecrireLangue(QStringLiteral("english.lng"),
                     "025:\tLayout\r\n082:\tProxy information\r\n073:\tSelect a language file\r\n");
        Uc_Options page;
        page.SelLangue_Click();
        // The handler recorded the popup by the menu's object name.
        QCOMPARE(m_popups, QStringList({"mnuLangues"}));
        FrmPop &pop = FrmPop::instance();
        const int english = captions(pop.mnuLanguesList).indexOf(QStringLiteral("english.lng"));
        QVERIFY(english >= 0);
        // The main window is created here, with the French texts, so the trigger below has to
        // update a window that already exists.
        FrmMain::instance(); // the program's window, loaded with the French texts
        pop.mnuLanguesList[english]->trigger();
        QCOMPARE(setting("Traduction", "Langue"), QStringLiteral("english.lng"));
        // The main window and its preferences page show the new texts at once.
        QCOMPARE(FrmMain::instance().Fonctions[0]->Caption(), QStringLiteral("LAYOUT"));
        auto *options = qobject_cast<Uc_Options *>(FrmMain::instance().Uc_Options());
        QVERIFY(options);
        // The main window's own options page shows entries 082 and 073 from the new file.
        QCOMPARE(options->Label1->Caption(), QStringLiteral("Proxy information"));
        QCOMPARE(options->SelLangue->Caption(), QStringLiteral("Select a language file"));
    }

    void translatorChoiceStoredAndReloaded()
    {
        ecrireLangue(QStringLiteral("english.lng"));
        int reloads = 0;
        // The reloader only counts its calls, so the test sees how often the translation editor
        // reloads.
        FrmPop::setTranslationReloader([&reloads] { ++reloads; });
        FrmPop &pop = FrmPop::instance();
        pop.ChargerLstLangues2();
        pop.mnuLanguesList2[0]->trigger();
        QCOMPARE(setting("Traduction", "LangueTraduite"), QStringLiteral("english.lng"));
        // Picking a file to translate stores LangueTraduite and leaves the program's own language
        // key untouched.
        QCOMPARE(setting("Traduction", "Langue"), kAbsent);
        QCOMPARE(reloads, 1);
    }

    void translatorButtonShowsTheEditor()
    {
        Uc_Options page;
        page.Traducteur_Click();
        // The button asks the shell for the translators page by name.
        QCOMPARE(m_shell.pages, QStringList({"Uc_Traductors"}));
    }

    void picture()
    {
        // Proxy on with a user name, one switch ticked, and a stored Index, so the picture shows a
        // filled-in page.
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Util"), QStringLiteral("-1"));
        platform::SaveSetting(QStringLiteral("Proxy"), QStringLiteral("Key"), QStringLiteral("durand"));
        platform::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Mini"), QStringLiteral("-1"));
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Index"), QStringLiteral("2"));
        Uc_Options page;
        page.resize(877, 707);
        page.show();
        QTest::keyClicks(page.Password, QStringLiteral("secret"));
        // Saves a picture of the page at its fixed size, for looking at and not for comparing.
        testsupport::saveOutputImage(testsupport::grabWidget(&page), QStringLiteral("options-divers.png"));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Lives as long as the test object; init clears its lists and installs it before each test.
    optionsdiverstest::OptionsRecordingShell m_shell;
    // Object names of the menus the popup handler was asked to show, cleared in init.
    QStringList m_popups;
};

AMBRELO_TEST_CLASS(tst_OptionsDivers)
#include "tst_OptionsDivers.moc"
