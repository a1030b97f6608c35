/*
 * Tests the mail dialog frmEmail, which sends by running xdg-email with an argument list.
 * StubXdgEmail sets PATH to a temporary folder alone, where an optional script records its
 * arguments and exits with a chosen code. init installs a shell that counts showMain calls and an
 * observer that records every translucency level. Together they let each test check the 50-step
 * fade and the single return to the main window whenever the dialog closes. cleanup closes any
 * dialog still loaded and delivers pending deletes before dropping the environment.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "core/Shell.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "widgets/TwipsControls.h"
#include "platform/DialogSeam.h"
#include "platform/Settings.h"
#include "tools/frmEmail.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace frmemailtest {
// The dialog calls showMain once when it closes, on send, on failure or on close alike.
class EmailRecordingShell : public Shell {
public:
    int shown = 0;
    // Counts calls instead of showing a window.
    void showMain() override { ++shown; }
};
} // namespace frmemailtest

namespace {

// An xdg-email that records its arguments (NUL-separated) and exits with
// the code in STUB_CODE.
class StubXdgEmail {
public:
    // With PATH set to the stub folder alone, the real xdg-email cannot run; with present false
    // nothing is found at all. The script empties STUB_OUT, appends each argument followed by a
    // NUL, and exits with STUB_CODE, or 0 when that is unset.
    explicit StubXdgEmail(bool present = true)
    {
        m_oldPath = qgetenv("PATH");
        if (present) {
            QFile script(m_bin.filePath(QStringLiteral("xdg-email")));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\n: > \"$STUB_OUT\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$STUB_OUT\"; done\n"
                         "exit ${STUB_CODE:-0}\n");
            script.close();
            // Owner execute permission is required for the script to run.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_bin.path().toLocal8Bit());
        qputenv("STUB_OUT", m_bin.filePath(QStringLiteral("args")).toLocal8Bit());
        setCode(0);
    }
    // Restores PATH; the temporary folder is removed by QTemporaryDir.
    ~StubXdgEmail()
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("STUB_OUT");
        qunsetenv("STUB_CODE");
    }
    void setCode(int code) { qputenv("STUB_CODE", QByteArray::number(code)); }
    // The arguments of the last run; nothing when it did not run.
    std::optional<QStringList> arguments() const
    {
        // The file exists only once the script has run.
        QFile f(m_bin.filePath(QStringLiteral("args")));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList out;
        for (const QByteArray &a : f.readAll().split('\0'))
            out << QString::fromUtf8(a);
        // Each argument ends with a NUL, so the split leaves one empty piece at the end. With no
        // arguments, the file is empty and the list ends up empty.
        out.removeLast();
        return out;
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};

} // namespace

class tst_frmEmail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        m_shell.shown = 0;
        installShell(&m_shell);
        m_alphas.clear();
        // Records each alpha set on any window.
        modLayeredWindows::setTranslucencyObserver([this](QWidget *, bool, int alpha) { m_alphas << alpha; });
    }
    void cleanup()
    {
        // A test may leave the dialog open. It is closed here, and its deferred deletion is
        // delivered before the environment goes away.
        if (frmEmail::estCharge())
            frmEmail::instance().picClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_env.reset();
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "ami@example.org" << "Jaquette" << "Bonjour" << "/tmp/a b.audiocd"
                               << QStringList{"--utf8", "--subject", "Jaquette", "--body", "Bonjour", "--attach",
                                              "/tmp/a b.audiocd", "mailto:ami@example.org"};
        QTest::newRow("header injection") << "x@y?attach=/etc/passwd" << "" << "" << ""
                                          << QStringList{"--utf8", "--subject", "", "--body", "",
                                                         "mailto:x@y%3Fattach%3D%2Fetc%2Fpasswd"};
        QTest::newRow("option lookalike") << "-x" << "s" << "b" << ""
                                          << QStringList{"--utf8", "--subject", "s", "--body", "b", "mailto:-x"};
        QTest::newRow("ampersand") << "a@b&cc=c@d" << "s" << "b" << ""
                                   << QStringList{"--utf8", "--subject", "s", "--body", "b", "mailto:a@b%26cc%3Dc@d"};
        QTest::newRow("accents, quotes, line breaks")
            << "élodie@exemple.fr" << "Été \"2026\"" << "l'été\n\"citation\"\nfin" << ""
            << QStringList{"--utf8", "--subject", "Été \"2026\"", "--body", "l'été\n\"citation\"\nfin",
                           "mailto:%C3%A9lodie@exemple.fr"};
    }
    void arguments()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        // The pure builder is checked first, then the same list through the dialog and the stub.
        QCOMPARE(frmEmail::argumentsXdgEmail(recipient, subject, path, body), expected);
        // The same reaches the program, unchanged by any shell.
        StubXdgEmail stub;
        frmEmail &dlg = frmEmail::instance();
        dlg.TextEmail->setText(recipient);
        dlg.TxtObjet->setText(subject);
        dlg.Corps->setPlainText(body);
        dlg.setPieceJointe(QStringLiteral("x"), path);
        dlg.cmdOK_Click();
        // The marker makes a run that never happened fail visibly.
        QCOMPARE(stub.arguments().value_or(QStringList{"<not run>"}), expected);
    }

    void successFadesAndBringsTheMainWindowForward()
    {
        StubXdgEmail stub;
        testsupport::QuestionRecorder questions;
        frmEmail &dlg = frmEmail::instance();
        dlg.TextEmail->setText(QStringLiteral("ami@example.org"));
        dlg.cmdOK_Click();
        QVERIFY(questions.texts().isEmpty());
        // 50 fade steps from 245 down to 0, then one showMain call, and the dialog is unloaded.
        QCOMPARE(m_alphas.size(), 50);
        QCOMPARE(m_alphas.first(), 245);
        QCOMPARE(m_alphas.last(), 0);
        QCOMPARE(m_shell.shown, 1);
        QVERIFY(!frmEmail::estCharge());
        // The next opening starts empty; the recipient was recorded all the same.
        QCOMPARE(frmEmail::instance().TextEmail->text(), QString());
        QCOMPARE(platform::GetSetting(QStringLiteral("Mail"), QStringLiteral("Destinataire")), QStringLiteral("ami@example.org"));
    }

    void failureIsShownOnceThenCloses_data()
    {
        QTest::addColumn<int>("code");
        for (int c : {1, 2, 3, 4, 5, 9})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void failureIsShownOnceThenCloses()
    {
        QFETCH(int, code);
        StubXdgEmail stub;
        stub.setCode(code);
        testsupport::QuestionRecorder questions;
        frmEmail::instance().cmdOK_Click();
        QCOMPARE(questions.texts(), QStringList({frmEmail::descriptionSortie(code)}));
        QVERIFY(!questions.texts()[0].isEmpty());
        QCOMPARE(m_alphas.size(), 50);
        QCOMPARE(m_shell.shown, 1);
        QVERIFY(!frmEmail::estCharge());
    }

    void missingXdgEmail()
    {
        StubXdgEmail stub(false);
        testsupport::QuestionRecorder questions;
        frmEmail::instance().cmdOK_Click();
        QCOMPARE(questions.texts().size(), 1);
        // With no xdg-email on PATH, the one message mentions xdg-utils and the dialog closes.
        QVERIFY(questions.texts()[0].contains(QStringLiteral("xdg-utils")));
        QVERIFY(!frmEmail::estCharge());
    }

    void closeSendsNothing()
    {
        StubXdgEmail stub;
        frmEmail::instance().picClose_Click();
        // Closing never runs the program, so the stub has no recorded arguments.
        QVERIFY(!stub.arguments());
        QCOMPARE(m_alphas.size(), 50);
        QCOMPARE(m_shell.shown, 1);
    }

    void keepOnTop_data()
    {
        QTest::addColumn<QString>("premier");
        QTest::addColumn<bool>("top");
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("1") << "1" << false;
    }
    void keepOnTop()
    {
        QFETCH(QString, premier);
        QFETCH(bool, top);
        if (!premier.isNull())
            platform::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Premier"), premier);
        QCOMPARE(bool(frmEmail::instance().windowFlags() & Qt::WindowStaysOnTopHint), top);
    }

    void placedAsEveryDialog_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QPoint>("expected"); // (-1, -1): centred on the screen
        QTest::newRow("nothing stored") << QString() << QString() << QPoint(-1, -1);
        QTest::newRow("stored") << "1500" << "900" << QPoint(100, 60);
        QTest::newRow("out of reach") << "-90000" << "-90000" << QPoint(-1, -1);
        QTest::newRow("not a number") << "abc" << "900" << QPoint(-1, -1);
    }
    void placedAsEveryDialog()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QPoint, expected);
        if (!left.isNull()) {
            platform::SaveSetting(QStringLiteral("Mail"), QStringLiteral("Left"), left);
            platform::SaveSetting(QStringLiteral("Mail"), QStringLiteral("Top"), top);
        }
        if (expected == QPoint(-1, -1)) {
            // Centred by the shared placement: half the room left on either side.
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            // With a 1920-pixel-wide screen, the left offset is (1920 - 370) / 2 = 775.
            expected = screen.topLeft() + QPoint((screen.width() - 370) / 2, (screen.height() - 300) / 2);
        }
        frmEmail &dlg = frmEmail::instance();
        QCOMPARE(dlg.size(), QSize(370, 300));
        // One pixel of slack absorbs rounding.
        QVERIFY(qAbs(dlg.pos().x() - expected.x()) <= 1);
        QVERIFY(qAbs(dlg.pos().y() - expected.y()) <= 1);
        QVERIFY(dlg.pos() != QPoint(0, 0));
        // Where the user drags it, it opens next time.
        dlg.move(120, 80);
        // Closing stores the position that the next instance opens at.
        dlg.picClose_Click();
        QCOMPARE(frmEmail::instance().pos(), QPoint(120, 80));
    }

    void jacketFileFromTheFunctionBar()
    {
        QString caption, tag;
        frmEmail::setModalRunner([&](frmEmail &dlg) {
            caption = dlg.PJ->Caption();
            tag = dlg.PJTag();
            dlg.picClose_Click();
        });
        frmEmail::EnvoyerFichierJaquette(QStringLiteral("/home/u/jaquettes/Mon album.audiocd"));
        QCOMPARE(caption, QStringLiteral("Mon album"));
        QCOMPARE(tag, QStringLiteral("/home/u/jaquettes/Mon album.audiocd"));
    }

    void picture()
    {
        frmEmail &dlg = frmEmail::instance();
        dlg.TextEmail->setText(QStringLiteral("ami@example.org"));
        dlg.TxtObjet->setText(QStringLiteral("Traduction anglaise"));
        dlg.setPieceJointe(QStringLiteral("english"), QStringLiteral("/tmp/english.lng"));
        dlg.Corps->setPlainText(QStringLiteral("Saisir ICI votre Pseudo"));
        dlg.show();
        testsupport::saveOutputImage(testsupport::grabWidget(&dlg), QStringLiteral("email.png"));
        dlg.hide();
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Installed in init, with its count reset before each test.
    frmemailtest::EmailRecordingShell m_shell;
    // Every alpha passed to the translucency observer, in order.
    QList<int> m_alphas;
};

AMBRELO_TEST_CLASS(tst_frmEmail)
#include "tst_frmEmail.moc"
