/*
 * Tests the translation editor page Uc_Traductors against real language files in the Langues
 * folder. Before each test, init builds a fresh TestEnvironment, reloads the built-in French texts
 * and writes french.lng. It also replaces the popup menu and the mail dialog's modal run with
 * recorders, so no menu or dialog waits for a user. Tests then drive the page's two lists, its
 * edit box and its buttons. They check the lists' text column, the red change marks, the bytes
 * written, and the LangueTraduite setting. QuestionRecorder captures the question boxes that
 * saving and mailing raise, and supplies their answers.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "core/Shell.h"
#include "core/Traduction.h"
#include "widgets/TwipsControls.h"
#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "tools/FrmPop.h"
#include "tools/Uc_Traductors.h"
#include "tools/frmEmail.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {
// Default returned by setting() when the key was never stored, so a test can tell an unset key
// from any stored value, an empty one included.
const QString kAbsentLangue = QStringLiteral("<absent>");

// Reads one key of the Traduction settings group, giving kAbsentLangue when the key is unset.
QString setting(const QString &key) { return platform::GetSetting(QStringLiteral("Traduction"), key, kAbsentLangue); }

// Full path of a file in the program folder's Langues subfolder, where the page reads and writes
// its language files.
QString langue(const QString &name) { return platform::ProgramFolder::filePath(QStringLiteral("Langues/") + name); }

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of failing inside the helper.
QByteArray lireLangue(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any existing content. A failed open records a test failure, but QVERIFY returns only
// from this helper and the caller goes on.
void ecrireFichierLangue(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class tst_Uc_Traductors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The environment comes first, and the French texts and french.lng are set up after it. Each
    // test therefore starts with the French reference file present and no translation setting
    // stored.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
        platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
        // The lists are filled from this file: with it removed, both lists come up empty, as
        // keysWithoutSelectionDoNothing checks.
        QVERIFY(EcrireFichierLangue(langue(QStringLiteral("french.lng"))));
        m_popups.clear();
        // No menu is shown; only its object name is recorded, for example "mnuLangues2" in
        // browseMenu.
        FrmPop::setPopupHandler([this](QMenu *menu, const QPoint &) { m_popups << menu->objectName(); });
        m_mails = 0;
        // The recorded caption, tag and body are what the dialog held when it would have opened.
        // Closing through picClose_Click lets Email_Click return at once.
        frmEmail::setModalRunner([this](frmEmail &dlg) {
            ++m_mails;
            m_pj = dlg.PJ->Caption();
            m_pjTag = dlg.PJTag();
            m_corps = dlg.Corps->toPlainText();
            dlg.picClose_Click();
        });
    }
    // Pages are locals of each test, so they are already gone when the environment is dropped
    // here.
    void cleanup() { m_env.reset(); }

    void firstUseShowsTheFrenchTexts()
    {
        Uc_Traductors page;
        // One row per French text in each list, kNombreTextesFrancais in all.
        QCOMPARE(page.LstFrench->topLevelItemCount(), kNombreTextesFrancais);
        QCOMPARE(page.LstDestination->topLevelItemCount(), kNombreTextesFrancais);
        // Rows are 0-based and numbers are 1-based: row 80 holds text number 81, shown as "0081",
        // and its text is Texte(80). With no stored setting, the destination column is read from
        // french.lng, so it shows the French text.
        QCOMPARE(page.LstDestination->topLevelItem(80)->text(1), QStringLiteral("Préférences"));
        QCOMPARE(page.LstFrench->topLevelItem(80)->text(0), QStringLiteral("0081"));
        // No row has been loaded yet, so the edit box starts empty.
        QCOMPARE(page.Saisie->text(), QString());
        QCOMPARE(page.Titre->Caption(), Texte(144) + QString(10, QLatin1Char(' ')));
        QCOMPARE(page.LstFrench->headerItem()->text(1), QStringLiteral("Libellé"));
    }

    void storedFile_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text80");
        // A stored file that does not exist leaves every destination row empty.
        QTest::newRow("gone") << "gone.lng" << "";
        // A stored value with a path part is not used; the page falls back to french.lng as on
        // first use.
        QTest::newRow("not a plain name counts as none") << "../french.lng" << "Préférences";
        // part.lng names only entry 081, so row 80 gets its text and every other row stays empty.
        QTest::newRow("partial") << "part.lng" << "Preferences";
    }
    void storedFile()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text80);
        // Written in every row so that the partial case finds its file; the other cases never read
        // it.
        ecrireFichierLangue(langue(QStringLiteral("part.lng")), "081:\tPreferences\r\n");
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"), stored);
        Uc_Traductors page;
        QCOMPARE(page.LstDestination->topLevelItem(80)->text(1), text80);
        // The fallback row shows the French texts, so row 0 is not empty there.
        if (stored != QLatin1String("../french.lng"))
            QCOMPARE(page.LstDestination->topLevelItem(0)->text(1), QString());
    }

    void rowsMatchByPosition()
    {
        Uc_Traductors page;
        page.LstFrench->setCurrentItem(page.LstFrench->topLevelItem(9));
        page.LstFrench_Click();
        QCOMPARE(page.LstDestination->indexOfTopLevelItem(page.LstDestination->currentItem()), 9);
        // The destination was read from french.lng, so the loaded text equals the French one.
        QCOMPARE(page.Saisie->text(), Texte(9));
        page.LstDestination->setCurrentItem(page.LstDestination->topLevelItem(20));
        page.LstDestination_Click();
        QCOMPARE(page.LstFrench->indexOfTopLevelItem(page.LstFrench->currentItem()), 20);
        QCOMPARE(page.Saisie->text(), Texte(20));
    }

    void typingMarksAndStores()
    {
        Uc_Traductors page;
        page.LstDestination->setCurrentItem(page.LstDestination->topLevelItem(4));
        page.LstDestination_Click();
        // marqueRouge(i) tells whether row i carries the change mark. Loading a row does not mark
        // it.
        QVERIFY(!page.marqueRouge(4));
        page.Saisie->end(false);
        // With the cursor at the end, the key appends: the row becomes Texte(4) + "x" and is
        // marked.
        QTest::keyClick(page.Saisie, Qt::Key_X);
        QVERIFY(page.marqueRouge(4));
        QCOMPARE(page.LstDestination->topLevelItem(4)->text(1), Texte(4) + QStringLiteral("x"));
        // setText stores too, but trimmed: "  Open  " goes into the row as "Open" while the box
        // keeps its spaces.
        page.Saisie->setText(QStringLiteral("  Open  "));
        QCOMPARE(page.LstDestination->topLevelItem(4)->text(1), QStringLiteral("Open"));
        QCOMPARE(page.Saisie->text(), QStringLiteral("  Open  "));
        // Only the edited row is marked.
        QVERIFY(!page.marqueRouge(5));
        // Rebuilding the list clears the marks.
        page.ChargerTraduction();
        QVERIFY(!page.marqueRouge(4));
    }

    // However the current row of either list moves (keys pressed in the list,
    // a click), the other list follows and the edit box shows its text;
    // typing then changes that row and no other.
    void movingLoadsTheRow_data()
    {
        // Rows where the keys and the click go to one list and the other list must follow; 40 is a
        // row to click, and -1 means no click.
        QTest::addColumn<QString>("liste"); // the list the keys and the click go to
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<int>("clic"); // the row clicked after the keys, or -1
        const QString destination = QStringLiteral("LstDestination");
        const QString french = QStringLiteral("LstFrench");
        // Any row other than 30, the starting row, passes. The Page Down run covers moves of
        // several rows at once.
        QTest::newRow("Home, then Page Down three times")
            << destination << QList<int>{Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << -1;
        QTest::newRow("arrow down") << destination << QList<int>{Qt::Key_Down} << -1;
        QTest::newRow("arrow up") << destination << QList<int>{Qt::Key_Up} << -1;
        QTest::newRow("Page Up") << destination << QList<int>{Qt::Key_PageUp} << -1;
        QTest::newRow("Home") << destination << QList<int>{Qt::Key_Home} << -1;
        QTest::newRow("End") << destination << QList<int>{Qt::Key_End} << -1;
        QTest::newRow("click") << destination << QList<int>{} << 40;
        QTest::newRow("French list, Page Down") << french << QList<int>{Qt::Key_PageDown} << -1;
        QTest::newRow("French list, End") << french << QList<int>{Qt::Key_End} << -1;
        QTest::newRow("French list, click") << french << QList<int>{} << 40;
    }
    void movingLoadsTheRow()
    {
        QFETCH(QString, liste);
        QFETCH(QList<int>, touches);
        QFETCH(int, clic);
        Uc_Traductors page;
        // A fixed size keeps paging steps the same on each run. Showing the page is needed because
        // mouse clicks and key moves act on a laid-out view.
        page.resize(877, 763);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTreeWidget *destination = page.LstDestination;
        const auto ligneCourante = [](const QTreeWidget *l) { return l->indexOfTopLevelItem(l->currentItem()); };
        // The row is scrolled into view first, because visualItemRect is empty for a row outside
        // the viewport and the click would miss.
        const auto cliquer = [](QTreeWidget *l, int row) {
            l->scrollToItem(l->topLevelItem(row));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(row)).center());
        };
        // A translator clicks a row first.
        cliquer(destination, 30);
        // The click has already loaded row 30 into the edit box.
        QCOMPARE(page.Saisie->text(), Texte(30));

        QTreeWidget *l = liste == QLatin1String("LstFrench") ? page.LstFrench : destination;
        for (const int touche : touches)
            QTest::keyClick(l, Qt::Key(touche));
        if (clic >= 0)
            cliquer(l, clic);
        const int row = ligneCourante(l);
        // The move must leave row 30, or the following checks could pass without the other list
        // moving.
        QVERIFY(row >= 0 && row != 30);
        QCOMPARE(ligneCourante(destination), row);
        QCOMPARE(ligneCourante(page.LstFrench), row);
        QCOMPARE(page.Saisie->text(), destination->topLevelItem(row)->text(1));

        // Snapshot of every row, so that after typing exactly one row may differ.
        QStringList attendu;
        for (int i = 0; i < destination->topLevelItemCount(); ++i)
            attendu << destination->topLevelItem(i)->text(1);
        attendu[row] += QStringLiteral("Z");
        // Focus and cursor are set so that the key goes to the box and "Z" is appended, not
        // inserted.
        page.Saisie->setFocus();
        page.Saisie->end(false);
        QTest::keyClick(page.Saisie, 'Z');
        for (int i = 0; i < destination->topLevelItemCount(); ++i) {
            QCOMPARE(destination->topLevelItem(i)->text(1), attendu[i]);
            // Only the row the lists agreed on is changed and marked.
            QCOMPARE(page.marqueRouge(i), i == row);
        }
    }

    // Before a row is loaded the edit box shows no row's text: typing there
    // changes no row (the current one is the last the loading touched).
    void typingBeforeAnyRowChangesNone()
    {
        Uc_Traductors page;
        QStringList avant;
        for (int i = 0; i < page.LstDestination->topLevelItemCount(); ++i)
            avant << page.LstDestination->topLevelItem(i)->text(1);
        // Keys go to the edit box with no row loaded; every row must keep its loaded text and stay
        // unmarked.
        QTest::keyClicks(page.Saisie, QStringLiteral("Z"));
        for (int i = 0; i < page.LstDestination->topLevelItemCount(); ++i) {
            QCOMPARE(page.LstDestination->topLevelItem(i)->text(1), avant[i]);
            QVERIFY(!page.marqueRouge(i));
        }
    }

    void deleteAloneStoresEmptyWithoutMark()
    {
        Uc_Traductors page;
        page.LstDestination->setCurrentItem(page.LstDestination->topLevelItem(6));
        page.LstDestination_Click();
        page.Saisie->home(false);
        // One Delete per character from the start empties the box; a 7-character text takes 7
        // presses. The row then stores an empty text but, unlike an insertion, is not marked.
        for (int i = Texte(6).size(); i > 0; --i)
            QTest::keyClick(page.Saisie, Qt::Key_Delete);
        QCOMPARE(page.LstDestination->topLevelItem(6)->text(1), QString());
        QVERIFY(!page.marqueRouge(6));
    }

    void keysWithoutSelectionDoNothing()
    {
        // Without french.lng both lists are empty, so keys and clicks have no row to reach, and no
        // row appears.
        QVERIFY(QFile::remove(langue(QStringLiteral("french.lng"))));
        Uc_Traductors page;
        QCOMPARE(page.LstFrench->topLevelItemCount(), 0);
        QTest::keyClicks(page.Saisie, QStringLiteral("abc"));
        page.LstFrench_Click();
        page.LstDestination_Click();
        QCOMPARE(page.LstDestination->topLevelItemCount(), 0);
    }

    void saveWritesTheFile()
    {
        Uc_Traductors page;
        // An emptied row is still written, as "002:\t" with nothing after it.
        page.LstDestination->topLevelItem(1)->setText(1, QString());
        page.FichierLangue->setText(QStringLiteral("xyz"));
        // The name is typed without an extension; the page adds ".lng" and writes into the Langues
        // folder.
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::Ecrit);
        const QByteArray bytes = lireLangue(langue(QStringLiteral("xyz.lng")));
        // Each line holds the 3-digit 1-based number, a colon, a tab, the text in Latin-1 and a
        // CRLF.
        QVERIFY(bytes.startsWith("001:\t" + Texte(0).toLatin1() + "\r\n002:\t\r\n003:\t"));
        // One CRLF per row, so every row is written, empty or not.
        QCOMPARE(bytes.count("\r\n"), kNombreTextesFrancais);
        // A successful save records the file as the one to edit next time.
        QCOMPARE(setting("LangueTraduite"), QStringLiteral("xyz.lng"));
    }

    void overwriteDeclined()
    {
        ecrireFichierLangue(langue(QStringLiteral("xyz.lng")), "001:\told\r\n");
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"), QStringLiteral("before.lng"));
        Uc_Traductors page;
        page.FichierLangue->setText(QStringLiteral("xyz"));
        testsupport::QuestionRecorder non;
        // The recorder answers the questions in order; false declines the overwrite.
        non.answers = {QVariant(false), QVariant(false)};
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::NonEcrase);
        // The only question asked is text 107. The file and the setting both stay as they were.
        QCOMPARE(non.texts(), QStringList({Texte(107)}));
        QCOMPARE(lireLangue(langue(QStringLiteral("xyz.lng"))), QByteArray("001:\told\r\n"));
        QCOMPARE(setting("LangueTraduite"), QStringLiteral("before.lng"));
        // Email still attaches the file as it was.
        page.Email_Click();
        QCOMPARE(m_mails, 1);
        // The tag is the path of the file as it was left on disk.
        QCOMPARE(m_pjTag, langue(QStringLiteral("xyz.lng")));
        QCOMPARE(lireLangue(langue(QStringLiteral("xyz.lng"))), QByteArray("001:\told\r\n"));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("folder") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("empty") << "";
        QTest::newRow("hidden") << ".x";
        QTest::newRow("dots") << "a..b";
        QTest::newRow("control") << "a\tb";
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        Uc_Traductors page;
        page.FichierLangue->setText(name);
        testsupport::QuestionRecorder q;
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::Refuse);
        page.Email_Click();
        // Save and Email each show text 143 once, and the mail dialog never opens.
        QCOMPARE(q.texts(), QStringList({Texte(143), Texte(143)}));
        QCOMPARE(m_mails, 0);
        // Nothing but french.lng is in the folder, and the setting was never written.
        QCOMPARE(QDir(platform::ProgramFolder::filePath(QStringLiteral("Langues"))).entryList(QDir::Files),
                 QStringList({"french.lng"}));
        QCOMPARE(setting("LangueTraduite"), kAbsentLangue);
    }

    void failedWriteIsShownAndSendsNothing()
    {
        // A folder where the file should be: fails for root too.
        QVERIFY(QDir().mkpath(langue(QStringLiteral("xyz.lng"))));
        Uc_Traductors page;
        page.FichierLangue->setText(QStringLiteral("xyz"));
        testsupport::QuestionRecorder oui;
        // Email saves before mailing. The existing entry raises the overwrite question, and the
        // failed write then raises a second box that gives its reason.
        page.Email_Click();
        QCOMPARE(oui.texts().size(), 2); // the overwrite question, then the reason
        QCOMPARE(oui.texts()[1], QStringLiteral("Le fichier de langue %1 n'a pas pu être écrit : "
                                                "ce n'est pas un fichier ordinaire mais un dossier.")
                                     .arg(langue(QStringLiteral("xyz.lng"))));
        // A failed write opens no mail and stores no setting.
        QCOMPARE(m_mails, 0);
        QCOMPARE(setting("LangueTraduite"), kAbsentLangue);
    }

    void lettersTheFileCannotHold()
    {
        Uc_Traductors page;
        // Ω has no Latin-1 form, and the file is written in Latin-1. The one message names entry
        // 012, which is row 11 counted from 1, and the letter in parentheses. No file is left
        // behind.
        page.LstDestination->topLevelItem(11)->setText(1, QStringLiteral("Ωmega"));
        page.FichierLangue->setText(QStringLiteral("grec"));
        testsupport::QuestionRecorder q;
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::Echec);
        QCOMPARE(q.texts().size(), 1);
        QVERIFY(q.texts()[0].contains(QStringLiteral("012")));
        QVERIFY(q.texts()[0].contains(QStringLiteral("(Ω)")));
        QVERIFY(!QFile::exists(langue(QStringLiteral("grec.lng"))));
    }

    void emailAttachesTheWrittenFile()
    {
        Uc_Traductors page;
        page.FichierLangue->setText(QStringLiteral("english"));
        // Mailing writes the file first, then attaches it. The caption is the bare name, the tag
        // is the full path, and the body is the fixed placeholder.
        page.Email_Click();
        QCOMPARE(m_mails, 1);
        QCOMPARE(m_pj, QStringLiteral("english"));
        QCOMPARE(m_pjTag, langue(QStringLiteral("english.lng")));
        QCOMPARE(m_corps, QStringLiteral("Saisir ICI votre Pseudo"));
        QVERIFY(QFile::exists(langue(QStringLiteral("english.lng"))));
    }

    void browseMenu()
    {
        Uc_Traductors page;
        page.Parcourir_Click();
        QVERIFY(m_popups.isEmpty()); // only the French reference
        // Once a second .lng file exists, the browse button pops the mnuLangues2 menu.
        ecrireFichierLangue(langue(QStringLiteral("english.lng")), "081:\tPreferences\r\n");
        page.Parcourir_Click();
        QCOMPARE(m_popups, QStringList({"mnuLangues2"}));
        // Triggering the first entry picks english.lng. It is stored as LangueTraduite and
        // reloaded: entry 081 fills row 80, and row 81 stays empty.
        FrmPop::instance().mnuLanguesList2[0]->trigger();
        QCOMPARE(setting("LangueTraduite"), QStringLiteral("english.lng"));
        QCOMPARE(page.LstDestination->topLevelItem(80)->text(1), QStringLiteral("Preferences"));
        QCOMPARE(page.LstDestination->topLevelItem(81)->text(1), QString());
    }

    void partialTranslationEndToEnd()
    {
        ecrireFichierLangue(langue(QStringLiteral("part.lng")), "083:\tUse the proxy\r\n");
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"), QStringLiteral("part.lng"));
        Uc_Traductors page;
        page.LstDestination->setCurrentItem(page.LstDestination->topLevelItem(81));
        page.LstDestination_Click();
        page.Saisie->setText(QStringLiteral("Proxy information"));
        page.FichierLangue->setText(QStringLiteral("english"));
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::Ecrit);
        // Langue, not LangueTraduite, selects the file that ChargerFichierLangue loads for the
        // program's own texts.
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("english.lng"));
        ChargerFichierLangue();
        QCOMPARE(Texte(81), QStringLiteral("Proxy information"));
        QCOMPARE(Texte(82), QStringLiteral("Use the proxy"));
        // Entries saved empty leave the built-in French text in place, so Texte(80) and Texte(0)
        // keep theirs.
        QCOMPARE(Texte(80), QStringLiteral("Préférences"));
        QCOMPARE(Texte(0).isEmpty(), false);
    }

    // A language file with control bytes and a line whose number lies
    // beyond every entry, lines after it: the editor lists what the program
    // reads, and a save with one change gives, after a restart, the texts the
    // program read before plus that change.
    void readsAndSavesAsTheProgram()
    {
        const QString path = langue(QStringLiteral("ctl.lng"));
        ecrireFichierLangue(path, "001:\tLast modified on\x07\r\n"
                                  "081:\tPr\xE9" "f\xE9rences\x01\x07\x1B\x7F-A\r\n"
                                  "082:\t***\r\n"
                                  "083:\t\x1B  Use the proxy \x7F\r\n"
                                  "200:\tExtra\x01 entry\r\n"
                                  "9999999999:\tStop\r\n"
                                  "084:\tNever read\r\n"
                                  "005:\tNor this\r\n");
        // What the program reads of it, over the built-in texts.
        ChargerTextesFrancais();
        // The loader reports LigneInvalide for this file but keeps what it read: control bytes are
        // dropped, so 081 becomes "Préférences-A". Entry 084 comes after the oversized number, so
        // row 83 keeps "Divers".
        QCOMPARE(LireFichierLangue(path), ResultatLecture::LigneInvalide);
        // A copy of the table as read, for comparison after the save and the reload.
        const auto avant = TabTraduction;
        QCOMPARE(avant[80], QStringLiteral("Préférences-A"));
        QCOMPARE(avant[83], QStringLiteral("Divers"));

        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"), QStringLiteral("ctl.lng"));
        Uc_Traductors page;
        QTreeWidget *l = page.LstDestination;
        QCOMPARE(l->topLevelItemCount(), kNombreTextesFrancais);
        // The trailing control byte is gone from the shown text.
        QCOMPARE(l->topLevelItem(0)->text(1), QStringLiteral("Last modified on"));
        QCOMPARE(l->topLevelItem(80)->text(1), QStringLiteral("Préférences-A"));
        QCOMPARE(l->topLevelItem(81)->text(1), QString()); // "***" carries no entry to show
        // The leading and trailing control bytes and the surrounding blanks are all removed.
        QCOMPARE(l->topLevelItem(82)->text(1), QStringLiteral("Use the proxy"));
        // Nothing after the line that ends the program's reading.
        QCOMPARE(l->topLevelItem(83)->text(1), QString());
        // Entry 005 lies after the line that stops reading, so row 4 stays empty.
        QCOMPARE(l->topLevelItem(4)->text(1), QString());
        // Each shown text except row 81 matches what the loader read, and no character is below
        // 0x20 or in 0x7F to 0x9F.
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            const QString texte = l->topLevelItem(i)->text(1);
            if (!texte.isEmpty() && i != 81)
                QCOMPARE(texte, avant[size_t(i)]);
            for (const QChar c : texte)
                QVERIFY2(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() < 0xA0), qPrintable(texte));
        }

        // One change: entry 4, which the file read does not name.
        l->setCurrentItem(l->topLevelItem(4));
        page.LstDestination_Click();
        QTest::keyClicks(page.Saisie, QStringLiteral("Album information"));
        QVERIFY(page.marqueRouge(4));
        page.FichierLangue->setText(QStringLiteral("ctl"));
        testsupport::QuestionRecorder oui;
        // True accepts the overwrite of ctl.lng.
        oui.answers = {QVariant(true)};
        QCOMPARE(page.Save_Click(), Uc_Traductors::Ecriture::Ecrit);
        const QByteArray ecrit = lireLangue(path);
        // Lines after the stop are dropped, and "***" is written back as it was. The new 005 is
        // written, and entry 200, which lies beyond the French rows, follows 145 with its control
        // byte removed.
        QVERIFY(!ecrit.contains("Never read") && !ecrit.contains("Nor this") && !ecrit.contains("9999999999"));
        QVERIFY(ecrit.contains("\r\n082:\t***\r\n"));
        QVERIFY(ecrit.contains("\r\n005:\tAlbum information\r\n"));
        QVERIFY(ecrit.endsWith("\r\n145:\t\r\n200:\tExtra entry\r\n"));

        // After a restart the program reads what it read before, and the change.
        ChargerTextesFrancais();
        for (size_t i = kNombreTextesFrancais; i < size_t(kNombreTextes); ++i)
            TabTraduction[i].clear();
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("ctl.lng"));
        // The rewritten file now reads as Complet, and every entry equals the earlier reading plus
        // entry 4.
        QCOMPARE(ChargerFichierLangue(), ResultatLecture::Complet);
        auto attendu = avant;
        attendu[4] = QStringLiteral("Album information");
        for (size_t i = 0; i < size_t(kNombreTextes); ++i)
            QCOMPARE(TabTraduction[i], attendu[i]);
    }

    // The list draws a text read with control bytes as it draws the same
    // text without them: no box where a byte stood.
    void controlBytesNotDrawn()
    {
        ecrireFichierLangue(langue(QStringLiteral("ctl.lng")), "081:\tPr\xE9" "f\xE9rences\x01\x07\x1B\x7F-A\r\n");
        ecrireFichierLangue(langue(QStringLiteral("net.lng")), "081:\tPr\xE9" "f\xE9rences-A\r\n");
        // Shows a page for one file with row 80 current and scrolled into view. Each page is kept
        // alive by its unique_ptr until both lists have been grabbed.
        const auto liste = [](const char *fichier) {
            platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"), QLatin1String(fichier));
            auto page = std::make_unique<Uc_Traductors>();
            page->resize(877, 763);
            page->show();
            page->LstDestination->setCurrentItem(page->LstDestination->topLevelItem(80));
            page->LstDestination->scrollToItem(page->LstDestination->topLevelItem(80));
            return page;
        };
        const auto lue = liste("ctl.lng");
        const QImage avecOctets = testsupport::grabWidget(lue->LstDestination);
        testsupport::saveOutputImage(avecOctets, QStringLiteral("traducteur-control-bytes"));
        const auto nette = liste("net.lng");
        const QImage sansOctets = testsupport::grabWidget(nette->LstDestination);
        testsupport::saveOutputImage(sansOctets, QStringLiteral("traducteur-without-control-bytes"));
        QCOMPARE(avecOctets.size(), sansOctets.size());
        // Equal images mean the dropped bytes leave no mark in the drawn row.
        QVERIFY(avecOctets == sansOctets);
    }

    void picture()
    {
        Uc_Traductors page;
        page.resize(877, 763);
        page.show();
        page.LstFrench->setCurrentItem(page.LstFrench->topLevelItem(81));
        page.LstFrench_Click();
        page.Saisie->end(false);
        QTest::keyClicks(page.Saisie, QStringLiteral(" (proxy)"));
        page.FichierLangue->setText(QStringLiteral("english"));
        testsupport::saveOutputImage(testsupport::grabWidget(&page), QStringLiteral("traducteur.png"));
    }

private:
    // Rebuilt in init and dropped in cleanup for each test.
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Object names of the menus that would have popped up.
    QStringList m_popups;
    int m_mails = 0;
    // Attachment caption, attachment tag and body, as the modal runner saw them in the last mail.
    QString m_pj, m_pjTag, m_corps;
};

AMBRELO_TEST_CLASS(tst_Uc_Traductors)
#include "tst_Uc_Traductors.moc"
