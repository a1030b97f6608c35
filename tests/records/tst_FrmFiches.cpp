/*
 * Tests the record list dialog against real record files in the program's movies folder: which
 * files it lists and how a list entry maps to a record name, deleting after a question, opening a
 * record with OK or a double click, the fade and stored position on close, and opening it from the
 * main window's function bar. Each test gets a fresh test environment and the French texts. Every
 * question the dialog asks goes to a recorder, which hands out its queued answers in turn and
 * keeps the text and mode of each question. Dialogs made through load() are tracked, and cleanup()
 * deletes any that are still alive before the environment goes away. Tests that need jacket pages
 * use MainWithPages, whose pages log each reload.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "../app/MainWindowFixture.h"

#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "model/FichierFiche.h"
#include "widgets/Polices.h"
#include "editors/JacketPage.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "records/FrmFiches.h"
#include "widgets/vaVavode.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A page that records each reload with the album title it finds.
class FakePage : public JacketPage {
public:
    // The log is held by reference and must outlive the page; in MainWithPages, pages is declared
    // after log, so the pages are destroyed first.
    FakePage(int kind, QStringList &log) : JacketPage(kind), m_log(log) {}
    // FicheAlbum[0] is read at reload time, so each entry shows the title the dialog has just
    // loaded, e.g. "Boitier Dvd Nuits blanches".
    void ChargerInfos() override { m_log << NomBoite(kind()) + QStringLiteral(" ") + FicheAlbum[0]; }

private:
    QStringList &m_log;
};

// The shell as the record list sees it: the showings of the main window are
// counted; the function bar still reaches the shell in force before.
class ShellRecorder : public Shell {
public:
    // Remembers the shell in force and installs this one; the destructor puts the remembered one
    // back, so two recorders must be destroyed in the reverse order of their creation, as locals
    // are.
    ShellRecorder() : m_previous(&shell()) { installShell(this); }
    ~ShellRecorder() override { installShell(m_previous); }
    void showMain() override { ++shown; }
    // Function-bar state is passed on to the previous shell, so the main window's fonctionActive()
    // checks still see real values while only showMain is intercepted.
    void enableFunction(int element, bool enabled) override { m_previous->enableFunction(element, enabled); }
    bool functionEnabled(int element) const override { return m_previous->functionEnabled(element); }

    // One showing per closed list: functionBarShowsList expects 1 after an OK and 2 after a later
    // close by the close button.
    int shown = 0;

private:
    Shell *m_previous;
};

// The main window at a fresh start, with a recording page of each kind in
// the jacket-page registry in place of the real ones; questions go through
// the dialog seam to the recorder (made after the fixture's environment,
// which starts with no handler).
struct MainWithPages {
    // Members are built in declaration order, so fixture exists before w binds to its window and
    // before the recorder is made; the body, with its empty answerer, runs after all three.
    MainWithPages() : w(fixture.window())
    {
        setQuestionAnswerer({});
        // One recording page per kind, 1 to 5; the order of the log entries after an open is set
        // by the code under test, not by this loop.
        for (int kind : {1, 2, 3, 4, 5})
            pages.push_back(std::make_unique<FakePage>(kind, log));
    }
    MainWindowFixture fixture;
    testsupport::QuestionRecorder questions;
    FrmMain &w;
    QStringList log;
    std::vector<std::unique_ptr<FakePage>> pages;
};

// With no name this gives the movies folder itself, which is the path passed to ListerFichesAudio.
QString moviesPath(const QString &name = QString())
{
    return platform::ProgramFolder::filePath(QStringLiteral("movies/") + name);
}

// Only the movies folder is created, so a name with a subfolder such as "Amour.audio/dedans.txt"
// needs that subfolder to exist already; a failed QVERIFY here leaves only this helper, not the
// calling test.
void touch(const QString &name)
{
    QVERIFY(platform::ProgramFolder::makeFolder(QStringLiteral("movies")));
    QFile f(moviesPath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
}

// Field 0 is the title and field 1 the year; the record is written under its title and shows up in
// the list as "title.audio".
void writeRecord(const QString &title, const QString &year = QString())
{
    FicheTexte fiche;
    fiche[0] = title;
    fiche[1] = year;
    QVERIFY(EcrireFichierFiche(title, fiche));
}

// Entries come out in list order, so comparing them checks the sorting as well as the contents.
QStringList entries(const FrmFiches *d)
{
    QStringList out;
    for (int i = 0; i < d->Lstfichiers->count(); ++i)
        out << d->Lstfichiers->item(i)->text();
    return out;
}

// The entry must match exactly one item; otherwise the check fails with the entry text as its
// message.
void choose(FrmFiches *d, const QString &entry)
{
    const auto items = d->Lstfichiers->findItems(entry, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(entry));
    d->Lstfichiers->setCurrentItem(items.first());
}

} // namespace

namespace {
// Whether the page of that kind must reload its photos at its next show.
bool enRetard(int kind) { return JacketPage::page(kind)->PhotosEnRetard(); }
} // namespace

class tst_FrmFiches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowPieces();
    void recordName_data();
    void recordName();
    void listing_data();
    void listing();
    void deleteAsks_data();
    void deleteAsks();
    void deleteWithoutChoiceIgnored();
    void deleteFailureKeepsEntry();
    void deleteOfVanishedFile();
    void okOpensRecord();
    void okWithoutChoice();
    void okOnVanishedFile();
    void doubleClickOpens();
    void position();
    void functionBarShowsList();
    void picture();

private:
    // The QPointer turns null when the dialog deletes itself after OK or a close, so cleanup()
    // only deletes dialogs that are still alive; position() reloads through here, and the second
    // dialog is tracked from then on.
    FrmFiches *load()
    {
        FrmFiches *d = FrmFiches::Charger();
        m_dialog = d;
        return d;
    }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    QPointer<FrmFiches> m_dialog;
};

void tst_FrmFiches::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    ChargerTextesFrancais();
    // The recorder is made after the environment and reset before it, in cleanup().
    m_questions = std::make_unique<testsupport::QuestionRecorder>();
}

void tst_FrmFiches::cleanup()
{
    // deleteLater() only posts the deletion; the flush of deferred deletes below carries it out
    // while the environment still exists.
    if (m_dialog)
        m_dialog->deleteLater();
    m_questions.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void tst_FrmFiches::windowPieces()
{
    FrmFiches *d = load();
    QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    // One pixel is 15 twips here: 5400/15 = 360 and 5505/15 = 367, the same scale the position
    // tests show (90 px stored as 1350).
    QCOMPARE(d->size(), QSize(360, 367)); // 5400 x 5505 twips
    QCOMPARE(d->windowTitle(), QStringLiteral("Ambrelo"));
    // The caption is nine spaces followed by the name.
    QCOMPARE(d->Titre->Caption(), QStringLiteral("         Ambrelo"));
    QVERIFY(!d->Titre->Picture().isNull());
    QCOMPARE(d->MonLogo->pos(), QPoint(4, 2)); // (60, 30) twips
    QVERIFY(!d->MonLogo->pixmap().isNull());
    QCOMPARE(d->TitrePhotoCaption->text(), QStringLiteral("Fiches"));
    QCOMPARE(d->Lstfichiers->geometry(), QRect(8, 56, 340, 223));
    QCOMPARE(d->Lstfichiers->font().family(), familleDisponible(QStringLiteral("Verdana")));
    QCOMPARE(d->CmdDelete->ToolTipType(), 1);
    QCOMPARE(d->CmdDelete->ToolTip(), QStringLiteral("Supprimer la fiche"));
    QCOMPARE(d->OK->ToolTipType(), 1);
    QCOMPARE(d->OK->ToolTip(), QStringLiteral("Sélectionner la fiche"));
    QVERIFY(!d->CmdDelete->Enabled());
    QCOMPARE(d->picClose->BackColor(), quint32(0x404040));
    QCOMPARE(d->picClose->Style(), 5);
}

void tst_FrmFiches::recordName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("record");
    QTest::newRow("plain") << "Nuits blanches.audio" << "Nuits blanches";
    // Only the last ".audio" is stripped: "Best.audio.audio" gives "Best.audio", and ".audio"
    // alone gives an empty name.
    QTest::newRow("only the last extension") << "Best.audio.audio" << "Best.audio";
    QTest::newRow("extension alone") << ".audio" << "";
}

void tst_FrmFiches::recordName()
{
    QFETCH(QString, entry);
    QFETCH(QString, record);
    QCOMPARE(NomDeFiche(entry), record);
}

void tst_FrmFiches::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no folder movies") << QStringList() << QStringList() << QStringList();
    QTest::newRow("empty folder") << QStringList() << QStringList{"movies"} << QStringList();
    // Only regular files directly in movies that end in lowercase ".audio" are listed, sorted
    // without regard to case ("b.audio" before "Best.audio.audio" because '.' sorts before 'e',
    // "Zèbre" last); "y.AUDIO", "audio", "notes.txt" and the subfolder's file are all left out.
    QTest::newRow("records and others")
        << QStringList{"Nuits blanches.audio", "C.audio", "Best.audio.audio", "b.audio", "y.AUDIO", "notes.txt",
                       "audio", "Zèbre.audio"}
        << QStringList{"movies/x.audio"}
        << QStringList{"b.audio", "Best.audio.audio", "C.audio", "Nuits blanches.audio", "Zèbre.audio"};
}

void tst_FrmFiches::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, listed);
    for (const QString &f : folders)
        QVERIFY(QDir().mkpath(platform::ProgramFolder::filePath(f)));
    for (const QString &f : files)
        touch(f);

    // The listing function and the dialog must agree, entry for entry and in the same order.
    QCOMPARE(ListerFichesAudio(moviesPath()), listed);
    FrmFiches *d = load();
    QCOMPARE(entries(d), listed);
    // A click in an empty list leaves delete disabled; in a full one it
    // enables it.
    d->Lstfichiers_Click();
    QCOMPARE(d->CmdDelete->Enabled(), !listed.isEmpty());
}

void tst_FrmFiches::deleteAsks_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Oui") << QVariant(QStringLiteral("Oui")) << true;
    QTest::newRow("Non") << QVariant(QStringLiteral("Non")) << false;
    // "Fermer" stands for closing the question with its close button, which deletes nothing, just
    // like "Non".
    QTest::newRow("close button") << QVariant(QStringLiteral("Fermer")) << false;
}

void tst_FrmFiches::deleteAsks()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, deleted);
    writeRecord(QStringLiteral("Nuits blanches"));
    writeRecord(QStringLiteral("Amour"));
    FrmFiches *d = load();
    choose(d, QStringLiteral("Nuits blanches.audio"));
    QVERIFY(d->CmdDelete->Enabled());
    m_questions->answers = {answer};
    d->CmdDelete_Click();

    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("Etes vous sur de vouloir supprimer la fiche 'Nuits blanches' ?"));
    // Confirmation questions use mode "R"; the failure messages in the tests below use "I".
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("R"));
    QCOMPARE(QFile::exists(moviesPath(QStringLiteral("Nuits blanches.audio"))), !deleted);
    QCOMPARE(entries(d), deleted ? QStringList{"Amour.audio"} : (QStringList{"Amour.audio", "Nuits blanches.audio"}));
    QVERIFY(QFile::exists(moviesPath(QStringLiteral("Amour.audio"))));
    // The dialog stays open after a delete, whatever the answer.
    QCOMPARE(FrmFiches::instance(), d);
}

void tst_FrmFiches::deleteWithoutChoiceIgnored()
{
    writeRecord(QStringLiteral("Nuits blanches"));
    writeRecord(QStringLiteral("Amour"));
    FrmFiches *d = load();
    choose(d, QStringLiteral("Amour.audio"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    d->CmdDelete_Click();
    QCOMPARE(entries(d), QStringList{"Nuits blanches.audio"});

    // The button stays enabled, but with nothing chosen a second click asks
    // nothing and deletes nothing (not even the folder movies).
    QVERIFY(d->CmdDelete->Enabled());
    // After a deletion no entry is chosen, even though the delete button stays enabled.
    QVERIFY(d->entreeChoisie().isEmpty());
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    d->CmdDelete_Click();
    // Still one question: the second click asked nothing, so the queued "Oui" is never used.
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(entries(d), QStringList{"Nuits blanches.audio"});
    QVERIFY(QFile::exists(moviesPath(QStringLiteral("Nuits blanches.audio"))));
}

void tst_FrmFiches::deleteFailureKeepsEntry()
{
    writeRecord(QStringLiteral("Amour"));
    FrmFiches *d = load();
    // After the list was read, a folder that holds a file takes the record's
    // name: no one can delete it as a file, not even root.
    QVERIFY(QFile::remove(moviesPath(QStringLiteral("Amour.audio"))));
    // A non-empty folder under the record's file name makes the removal fail for any user, so the
    // failure path runs on every system.
    QVERIFY(QDir().mkpath(moviesPath(QStringLiteral("Amour.audio"))));
    touch(QStringLiteral("Amour.audio/dedans.txt"));
    choose(d, QStringLiteral("Amour.audio"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    d->CmdDelete_Click();

    // The confirmation is the first question; the second is the failure message, which carries the
    // system's reason and leaves the entry in the list.
    QCOMPARE(m_questions->seen.size(), size_t(2));
    QVERIFY2(m_questions->seen[1].text.startsWith(QStringLiteral("La fiche 'Amour' n'a pas pu être supprimée :\n\n")),
             qPrintable(m_questions->seen[1].text));
    QVERIFY(m_questions->seen[1].text.contains(QStringLiteral("est un dossier")));
    QCOMPARE(m_questions->seen[1].mode, QStringLiteral("I"));
    QCOMPARE(entries(d), QStringList{"Amour.audio"});
    QVERIFY(QFileInfo(moviesPath(QStringLiteral("Amour.audio/dedans.txt"))).isFile());
}

void tst_FrmFiches::deleteOfVanishedFile()
{
    writeRecord(QStringLiteral("Amour"));
    writeRecord(QStringLiteral("Blues"));
    FrmFiches *d = load();
    QVERIFY(QFile::remove(moviesPath(QStringLiteral("Amour.audio"))));
    choose(d, QStringLiteral("Amour.audio"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    // A record file that is already gone counts as deleted: no error message follows, and its
    // entry is removed.
    d->CmdDelete_Click();
    // Only the question: the entry simply goes.
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(entries(d), QStringList{"Blues.audio"});
}

void tst_FrmFiches::okOpensRecord()
{
    MainWithPages m;
    FrmMain &w = m.w;
    QStringList &log = m.log;
    writeRecord(QStringLiteral("Nuits blanches"), QStringLiteral("1987"));
    writeRecord(QStringLiteral("Amour"));
    // After this, the box pages wait for a photo reload (okOnVanishedFile finds all three still
    // waiting when nothing opens); a successful open clears all three.
    JacketPage::PhotosChoisies();
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));

    FrmFiches *d = load();
    QList<int> alphas;
    // Only fade steps that turn translucency on for this dialog are recorded.
    modLayeredWindows::setTranslucencyObserver([&alphas, d](QWidget *window, bool enable, int alpha) {
        if (window == d && enable)
            alphas << alpha;
    });
    d->move(90, 60);
    choose(d, QStringLiteral("Nuits blanches.audio"));
    d->OK_Click();

    QCOMPARE(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Fiche")), QStringLiteral("Nuits blanches"));
    QCOMPARE(FicheAlbum[0], QStringLiteral("Nuits blanches"));
    QCOMPARE(FicheAlbum[1], QStringLiteral("1987"));
    QCOMPARE(log, (QStringList{"Boitier Dvd Nuits blanches", "Boitier CD Slim Nuits blanches",
                               "Boitier CD Nuits blanches", "Etiquette CD Nuits blanches", "Livret Nuits blanches"}));
    QVERIFY(w.fonctionActive(3));
    QVERIFY(w.fonctionActive(4));
    QVERIFY(!enRetard(JaquetteCD) && !enRetard(JaquetteSlim) && !enRetard(JaquetteDvd));
    QList<int> expected;
    // The close fades alpha from 245 down to 0 in steps of 5, which makes 50 steps.
    for (int a = 245; a >= 0; a -= 5)
        expected << a;
    QCOMPARE(alphas, expected);
    QCOMPARE(alphas.size(), 50);
    // (90, 60) pixels at 15 twips per pixel give 1350 and 900.
    QCOMPARE(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Left")), QStringLiteral("1350"));
    QCOMPARE(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Top")), QStringLiteral("900"));
    QVERIFY(FrmFiches::instance() == nullptr);
    QVERIFY(m.questions.seen.empty());
}

// OK with nothing chosen still closes with the full 50-step fade and shows the main window, but
// loads no record and stores no "Fiche".
void tst_FrmFiches::okWithoutChoice()
{
    MainWithPages m;
    FrmMain &w = m.w;
    QStringList &log = m.log;
    writeRecord(QStringLiteral("Amour"));
    FicheAlbum[0] = QStringLiteral("Déjà là");
    JacketPage::PhotosChoisies();

    FrmFiches *d = load();
    int steps = 0;
    modLayeredWindows::setTranslucencyObserver([&steps, d](QWidget *window, bool, int) { steps += window == d; });
    d->OK_Click();

    QCOMPARE(FicheAlbum[0], QStringLiteral("Déjà là"));
    QVERIFY(log.isEmpty());
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));
    // The dialog leaves the photos alone; the DVD page, the one on screen
    // when the main window comes back, reloads its own.
    QCOMPARE(w.pageVisible(), int(FrmMain::PageJaqDvd));
    QVERIFY(enRetard(JaquetteCD) && enRetard(JaquetteSlim));
    QVERIFY(!qobject_cast<JacketPage *>(w.Uc_JaqDvd())->PhotosEnRetard());
    QVERIFY(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Fiche")).isEmpty());
    QCOMPARE(steps, 50);
    QVERIFY(FrmFiches::instance() == nullptr);
    QVERIFY(m.questions.seen.empty());
}

void tst_FrmFiches::okOnVanishedFile()
{
    MainWithPages m;
    FrmMain &w = m.w;
    QStringList &log = m.log;
    writeRecord(QStringLiteral("Amour"));
    writeRecord(QStringLiteral("Nuits blanches"));
    FicheAlbum[0] = QStringLiteral("Déjà là");
    JacketPage::PhotosChoisies();

    FrmFiches *d = load();
    QVERIFY(QFile::remove(moviesPath(QStringLiteral("Nuits blanches.audio"))));
    choose(d, QStringLiteral("Nuits blanches.audio"));
    d->OK_Click();

    // The open fails with one information message; the dialog stays open without starting a fade,
    // drops the missing entry and clears the choice.
    QCOMPARE(m.questions.seen.size(), size_t(1));
    QVERIFY2(m.questions.seen[0].text.startsWith(QStringLiteral("La fiche 'Nuits blanches' n'a pas pu être ouverte :\n\n")),
             qPrintable(m.questions.seen[0].text));
    QVERIFY(m.questions.seen[0].text.contains(QStringLiteral("n'existe plus")));
    QCOMPARE(m.questions.seen[0].mode, QStringLiteral("I"));
    QCOMPARE(FicheAlbum[0], QStringLiteral("Déjà là"));
    QVERIFY(log.isEmpty());
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));
    QVERIFY(enRetard(JaquetteCD) && enRetard(JaquetteSlim) && enRetard(JaquetteDvd));
    QCOMPARE(FrmFiches::instance(), d);
    QCOMPARE(entries(d), QStringList{"Amour.audio"});
    QVERIFY(d->entreeChoisie().isEmpty());
    QVERIFY(!modLayeredWindows::IsLayered(d));

    // The list goes on working: the record that is there opens.
    choose(d, QStringLiteral("Amour.audio"));
    d->OK_Click();
    QCOMPARE(FicheAlbum[0], QStringLiteral("Amour"));
    QVERIFY(FrmFiches::instance() == nullptr);
}

void tst_FrmFiches::doubleClickOpens()
{
    writeRecord(QStringLiteral("Amour"));
    writeRecord(QStringLiteral("Blues"));
    FrmFiches *d = load();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QListWidgetItem *item = d->Lstfichiers->item(1);
    QCOMPARE(item->text(), QStringLiteral("Blues.audio"));
    const QPoint at = d->Lstfichiers->visualItemRect(item).center();
    // The single click chooses the item and enables delete; the double click that follows opens
    // "Blues" and closes the list.
    QTest::mouseClick(d->Lstfichiers->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(d->CmdDelete->Enabled());
    QTest::mouseDClick(d->Lstfichiers->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(FicheAlbum[0], QStringLiteral("Blues"));
    QVERIFY(FrmFiches::instance() == nullptr);
}

void tst_FrmFiches::position()
{
    using platform::twips::fromPixels;
    using platform::twips::toPixels;
    FrmFiches *d = load();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The centre is worked out in twips, then converted back: on a 1920-pixel-wide screen, (28800
    // − 5400) / 2 = 11700 twips, which is 780 pixels.
    const QPoint centre(screen.left() + toPixels((fromPixels(screen.width()) - 5400) / 2),
                        screen.top() + toPixels((fromPixels(screen.height()) - 5505) / 2));
    QCOMPARE(d->pos(), centre);
    d->move(120, 75);
    d->picClose_Click();
    QVERIFY(FrmFiches::instance() == nullptr);
    // 120 and 75 pixels are stored as 1800 and 1125 twips, and the next load puts the dialog back
    // at (120, 75).
    QCOMPARE(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Left")), QStringLiteral("1800"));
    QCOMPARE(platform::GetSetting(QStringLiteral("Fiches"), QStringLiteral("Top")), QStringLiteral("1125"));
    d = load();
    QCOMPARE(d->pos(), QPoint(120, 75));
}

void tst_FrmFiches::functionBarShowsList()
{
    // As a user: two records typed earlier, a fresh start, FICHES.
    MainWindowFixture fixture;
    FrmMain &w = fixture.window();
    setQuestionAnswerer({});
    // Questions go through the dialog seam (the fixture started with none).
    testsupport::QuestionRecorder questions;
    ShellRecorder recorder;
    writeRecord(QStringLiteral("Nuits blanches"));
    writeRecord(QStringLiteral("Amour"));
    QVERIFY(!w.fonctionActive(3));
    QVERIFY(!w.fonctionActive(4));
    QVERIFY(w.fonctionActive(0));
    QCOMPARE(w.Fonctions[0]->Caption(), QStringLiteral("FICHES"));

    QStringList shown;
    // The list runs its own event loop: it is read and answered from there,
    // and the click returns only once it has closed.
    QTimer::singleShot(0, this, [&shown] {
        FrmFiches *d = FrmFiches::instance();
        if (!d)
            return;
        shown = entries(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->isModal());
        choose(d, QStringLiteral("Nuits blanches.audio"));
        d->OK_Click();
    });
    w.Fonctions_Click(0);
    QCOMPARE(shown, (QStringList{"Amour.audio", "Nuits blanches.audio"}));
    QVERIFY(FrmFiches::instance() == nullptr);
    QCOMPARE(FicheAlbum[0], QStringLiteral("Nuits blanches"));
    QVERIFY(w.fonctionActive(3));
    QVERIFY(w.fonctionActive(4));
    // The main window is shown once each time the list closes, whether by OK or, as below, by the
    // close button.
    QCOMPARE(recorder.shown, 1);

    // Again, and delete "Amour" after the question.
    QTimer::singleShot(0, this, [&questions] {
        FrmFiches *d = FrmFiches::instance();
        if (!d)
            return;
        choose(d, QStringLiteral("Amour.audio"));
        questions.answers = {QVariant(QStringLiteral("Oui"))};
        d->CmdDelete_Click();
        d->picClose_Click();
    });
    w.Fonctions_Click(0);
    QVERIFY(FrmFiches::instance() == nullptr);
    QCOMPARE(questions.seen.size(), size_t(1));
    QCOMPARE(questions.seen[0].text, QStringLiteral("Etes vous sur de vouloir supprimer la fiche 'Amour' ?"));
    QVERIFY(!QFile::exists(moviesPath(QStringLiteral("Amour.audio"))));
    QCOMPARE(recorder.shown, 2);
}

void tst_FrmFiches::picture()
{
    writeRecord(QStringLiteral("Nuits blanches"));
    writeRecord(QStringLiteral("Amour"));
    writeRecord(QStringLiteral("Chansons d'été"));
    FrmFiches *d = load();
    choose(d, QStringLiteral("Chansons d'été.audio"));
    d->Lstfichiers_Click();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QImage img = testsupport::grabWidget(d);
    testsupport::saveOutputImage(img, QStringLiteral("record-list.png"));
    // The grabbed image matches the window's 360 x 367 pixels.
    QCOMPARE(img.size(), QSize(360, 367));
}

AMBRELO_TEST_CLASS(tst_FrmFiches)
#include "tst_FrmFiches.moc"
