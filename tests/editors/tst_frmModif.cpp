/*
 * Drives the album record editor frmModif through loading a record from the global FicheAlbum
 * array, laying out one row per track, choosing a source and a drive, and saving with OK or
 * closing. A save writes a CRLF text file in one-byte encoding under the program's movies folder,
 * named after the title. It then asks the installed Shell to reopen that file, which here reloads
 * FicheAlbum and refreshes the pages. Every question goes through a QuestionRecorder that logs its
 * text and mode and answers from the list the test sets, so a test can script Oui, Non or Fermer.
 * Drives come from a device lister the test controls.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "model/FichierFiche.h"
#include "editors/JacketPage.h"
#include "editors/Uc_JaqCD.h"
#include "editors/frmModif.h"
#include "platform/DialogSeam.h"
#include "platform/OpticalDrives.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "widgets/XP_ProgressBar.h"
#include "widgets/vaVavode.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>

namespace {

// Reads a whole file as bytes. A file that cannot be opened, such as one never written, reads as
// an empty array.
QByteArray contenuFichier(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A record of n tracks "Titre 1" ... with durations "1:01" ...
void recordOfTracks(int n)
{
    // Fills the first six FicheAlbum fields: title, year, duration and genre, then the titles and
    // the durations, each list joined by "@@". Seconds are zero-padded to two digits, so i = 1
    // gives "1:01" and i = 12 gives "12:12".
    QStringList titles, durations;
    for (int i = 1; i <= n; ++i) {
        titles << QStringLiteral("Titre %1").arg(i);
        durations << QStringLiteral("%1:%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[0] = QStringLiteral("Rivière d'automne");
    FicheAlbum[1] = QStringLiteral("1998");
    FicheAlbum[2] = QStringLiteral("47:12");
    FicheAlbum[3] = QStringLiteral("Jazz");
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations.join(QStringLiteral("@@"));
}

} // namespace

namespace frmmodiftest {
// The main window's part after a save, as the program does it: the record is
// read again and every page shows it.
class RecordOpeningShell : public Shell {
public:
    // Reloads the saved record into FicheAlbum and refreshes every page. A record that fails to
    // load leaves the pages untouched and reports false.
    bool openRecord(const QString &name) override
    {
        if (!ChargerFiche(name))
            return false;
        RechargerPages();
        return true;
    }
};
} // namespace frmmodiftest

class tst_frmModif : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadShowsRecord();
    void trackRows_data();
    void trackRows();
    void shorterDurationList();
    void pictures();
    void sourceChoiceIsKept();
    void driveList_data();
    void driveList();
    void analyseResetsRowsAndHandsDrive();
    void emptyTitleRefused_data();
    void emptyTitleRefused();
    void okWritesAndReloads();
    void okKeepsPhotosAndOtherFields();
    void tabFollowsTheFields();
    void lettersTheRecordCannotHold_data();
    void lettersTheRecordCannotHold();
    void lettersQuestionKeepsItsSentencesApart();
    void replacedLettersNameTheFile_data();
    void replacedLettersNameTheFile();
    void composedLettersAskNothing();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void writeFailure_data();
    void writeFailure();
    void closeDiscardsAndKeepsPosition();
    void cdPageOpensDialogEndToEnd();

private:
    // Keeps the dialog in a QPointer so that cleanup can delete one still open. The pointer goes
    // null if the dialog is destroyed on its own.
    frmModif *load()
    {
        frmModif *d = frmModif::Charger();
        m_dialog = d;
        return d;
    }

    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    // Installed as the shell in init, so the reopening of the record after a save runs a real load
    // and page refresh.
    frmmodiftest::RecordOpeningShell m_shell;
    QPointer<frmModif> m_dialog;
    // Device paths that the injected lister returns. Each test sets them before loading the
    // dialog.
    QStringList m_devices;
};

void tst_frmModif::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    ChargerTextesFrancais();
    m_devices.clear();
    // The lister reads m_devices at each call, so changes a test makes before load() are seen.
    platform::optical::setDeviceLister([this] { return m_devices; });
    m_questions = std::make_unique<testsupport::QuestionRecorder>();
    installShell(&m_shell);
}

void tst_frmModif::cleanup()
{
    if (m_dialog)
        m_dialog->deleteLater();
    m_questions.reset();
    // deleteLater only queues the deletion. Sending the posted DeferredDelete events destroys the
    // dialog before the environment it depends on is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void tst_frmModif::loadShowsRecord()
{
    recordOfTracks(3);
    frmModif *d = load();
    QCOMPARE(frmModif::instance(), d);
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Rivière d'automne"));
    QCOMPARE(d->Infor1[0]->text(), QStringLiteral("1998"));
    QCOMPARE(d->Infor1[1]->text(), QStringLiteral("47:12"));
    QCOMPARE(d->Infor1[2]->text(), QStringLiteral("Jazz"));
    QCOMPARE(d->Lib[12]->text(), QStringLiteral("Année"));
    QCOMPARE(d->Lib[13]->text(), QStringLiteral("Durée"));
    QCOMPARE(d->Lib[11]->text(), QStringLiteral("Genre"));
    // Button captions are padded with leading spaces.
    QCOMPARE(d->cmdOK->Caption(), QStringLiteral("     Modifier"));
    QCOMPARE(d->cmdAnalyse->Caption(), QStringLiteral("       Analyser"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Ambrelo"));
    // Sizes are kept in twips at 15 per pixel: 7380 × 8895 twips is 492 × 593 pixels.
    QCOMPARE(d->size(), QSize(7380 / 15, 8895 / 15));
    QVERIFY(!(d->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(d->BP->isHidden());
    QVERIFY(d->Contenu->text().isEmpty());
    // FicheAlbum is only read.
    QCOMPARE(FicheAlbum[0], QStringLiteral("Rivière d'automne"));
}

void tst_frmModif::trackRows_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("nbPistes");
    QTest::addColumn<int>("scrollHeight");
    QTest::addColumn<QString>("picture");
    // Zero tracks still give one empty row, but with a scroll height of 0 and NbPistes at -1,
    // since NbPistes is the track count minus one. The height is the last row's top plus 385, so
    // twelve tracks give 305 × 11 + 385 = 3740.
    QTest::newRow("none") << 0 << 1 << -1 << 0 << "album-dialog-empty";
    QTest::newRow("one") << 1 << 1 << 0 << 385 << "";
    QTest::newRow("twelve") << 12 << 12 << 11 << 3740 << "album-dialog-12-tracks";
}

void tst_frmModif::trackRows()
{
    QFETCH(int, tracks);
    QFETCH(int, rows);
    QFETCH(int, nbPistes);
    QFETCH(int, scrollHeight);
    QFETCH(QString, picture);
    if (tracks > 0)
        recordOfTracks(tracks);
    frmModif *d = load();
    QCOMPARE(NbPistes, nbPistes);
    QCOMPARE(d->nombreLignes(), rows);
    QCOMPARE(d->HauteurDefilement(), scrollHeight);
    for (int i = 0; i < rows; ++i) {
        // Rows sit 305 twips apart starting at 0. The number, title and duration columns start at
        // 0, 840 and 6000.
        QCOMPARE(d->NumPiste[i]->Top(), 305 * i);
        QCOMPARE(d->Piste[i]->Top(), 305 * i);
        QCOMPARE(d->DureePiste[i]->Top(), 305 * i);
        QCOMPARE(d->NumPiste[i]->Left(), 0);
        QCOMPARE(d->Piste[i]->Left(), 840);
        QCOMPARE(d->DureePiste[i]->Left(), 6000);
        QCOMPARE(d->Piste[i]->Width(), 5055);
        QCOMPARE(d->DureePiste[i]->Height(), 285);
        QVERIFY(d->Piste[i]->isVisibleTo(d));
        if (tracks > 0) {
            // Track numbers are three zero-padded digits, so row 0 shows "001".
            QCOMPARE(d->NumPiste[i]->text(), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            QCOMPARE(d->Piste[i]->text(), QStringLiteral("Titre %1").arg(i + 1));
        } else {
            QVERIFY(d->NumPiste[i]->text().isEmpty());
            QVERIFY(d->Piste[i]->text().isEmpty());
        }
    }
    if (tracks == 12) {
        // The top of row 11 is 305 × 11 = 3355.
        QCOMPARE(d->Piste[11]->Top(), 3355);
        QCOMPARE(d->NumPiste[11]->text(), QStringLiteral("012"));
        QCOMPARE(d->DureePiste[11]->text(), QStringLiteral("12:12"));
    }
    if (!picture.isEmpty()) {
        d->show();
        QCoreApplication::processEvents();
        testsupport::saveOutputImage(testsupport::grabWidget(d), picture);
    }
}

void tst_frmModif::shorterDurationList()
{
    FicheAlbum[0] = QStringLiteral("A");
    // There are three titles but one duration. The row count follows the titles, and rows without
    // a duration stay empty.
    FicheAlbum[4] = QStringLiteral("Un@@Deux@@Trois");
    FicheAlbum[5] = QStringLiteral("1:00");
    frmModif *d = load();
    QCOMPARE(d->nombreLignes(), 3);
    QCOMPARE(d->DureePiste[0]->text(), QStringLiteral("1:00"));
    QVERIFY(d->DureePiste[2]->text().isEmpty());
    QCOMPARE(d->Piste[2]->text(), QStringLiteral("Trois"));
}

void tst_frmModif::pictures()
{
    // The dialog as a user sees it with a drive, a long track list scrolled
    // to its end and the MP3 source chosen.
    m_devices = {QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr1")};
    recordOfTracks(20);
    frmModif *d = load();
    // Options_Click(1) chooses the MP3 source.
    d->Options_Click(1);
    d->show();
    // The rows go beyond the visible part: the area scrolls.
    QVERIFY(d->Info2->verticalScrollBar()->maximum() > 0);
    d->Info2->verticalScrollBar()->setValue(d->Info2->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    testsupport::saveOutputImage(testsupport::grabWidget(d), QStringLiteral("album-dialog-mp3-scrolled"));
}

void tst_frmModif::sourceChoiceIsKept()
{
    frmModif *d = load();
    // A fresh load chooses source 0: the freedb block shows and Opt[1] is hidden.
    QVERIFY(d->Options[0]->isChecked());
    QVERIFY(d->freedb->isVisibleTo(d));
    QVERIFY(!d->Opt[1]->isVisibleTo(d));

    QTest::mouseClick(d->Options[1], Qt::LeftButton);
    QVERIFY(d->Options[1]->isChecked());
    // The click saves the choice as "1" under freeaudio/Options, and the visible controls swap.
    QCOMPARE(platform::GetSetting(QStringLiteral("freeaudio"), QStringLiteral("Options")), QStringLiteral("1"));
    QVERIFY(!d->freedb->isVisibleTo(d));
    QVERIFY(d->Opt[1]->isVisibleTo(d));

    // Closing and loading again reads the setting back: source 1, with Opt[1] at 2640, 7800 twips,
    // which is 176, 520 pixels.
    d->picClose_Click();
    d = load();
    QCOMPARE(d->sourceChoisie(), 1);
    QVERIFY(d->Opt[1]->isVisibleTo(d));
    QCOMPARE(d->Opt[1]->pos(), QPoint(2640 / 15, 7800 / 15));
    QVERIFY(!d->freedb->isVisibleTo(d));

    // A value edited by hand that names no source gives the audio disc.
    d->picClose_Click();
    platform::SaveSetting(QStringLiteral("freeaudio"), QStringLiteral("Options"), QStringLiteral("7"));
    d = load();
    QCOMPARE(d->sourceChoisie(), 0);
    QVERIFY(d->freedb->isVisibleTo(d));
}

void tst_frmModif::driveList_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("no drive") << QStringList{} << QStringList{};
    // Drives are named from D: onward in device path order, whatever order the lister gives, so
    // /dev/sr0 becomes D: and /dev/sr1 becomes E:.
    QTest::newRow("one") << QStringList{"/dev/sr0"} << QStringList{"(D:)"};
    QTest::newRow("two, listed out of order")
        << QStringList{"/dev/sr1", "/dev/sr0"} << QStringList{"(D:)", "(E:)"};
}

void tst_frmModif::driveList()
{
    QFETCH(QStringList, devices);
    QFETCH(QStringList, entries);
    m_devices = devices;
    frmModif *d = load();
    QStringList shown;
    for (int i = 0; i < d->Lecteur->count(); ++i)
        shown << d->Lecteur->itemText(i);
    QCOMPARE(shown, entries);
    // The first drive is selected. With no drive the index is -1.
    QCOMPARE(d->Lecteur->currentIndex(), entries.isEmpty() ? -1 : 0);
    // Nothing analyses yet: the button is shown, disabled.
    QVERIFY(d->cmdAnalyse->isVisibleTo(d));
    QVERIFY(!d->cmdAnalyse->Enabled());
    int calls = 0;
    // With no drive, a click on Analyser never reaches the analysis hook.
    frmModif::setAnalyseSource([&calls](frmModif &, const QString &, const QString &) { ++calls; });
    d->cmdAnalyse_Click();
    QCOMPARE(calls, 0);
}

void tst_frmModif::analyseResetsRowsAndHandsDrive()
{
    m_devices = {QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr2")};
    recordOfTracks(5);
    QString drive, kind;
    int rowsSeen = -1, scrollSeen = -1;
    // The hook records the dialog as it stands when the analysis starts and then writes Contenu,
    // so the test can tell whether the dialog clears Contenu afterwards.
    frmModif::setAnalyseSource([&](frmModif &d, const QString &dr, const QString &k) {
        drive = dr;
        kind = k;
        rowsSeen = d.nombreLignes();
        scrollSeen = d.HauteurDefilement();
        d.Contenu->setText(QStringLiteral("piste.mp3"));
    });
    frmModif *d = load();
    QVERIFY(d->cmdAnalyse->Enabled());
    // Selecting the second entry must hand over E:, which maps back to /dev/sr2, the second device
    // listed.
    d->Lecteur->setCurrentIndex(1);
    d->Options_Click(1);
    d->cmdAnalyse_Click();
    QCOMPARE(drive, QStringLiteral("E:"));
    QCOMPARE(platform::optical::deviceForDrive(drive), QStringLiteral("/dev/sr2"));
    QCOMPARE(kind, QStringLiteral("Mp3"));
    // Before the hook runs, the rows are reset to one empty row and the scroll height to 385, the
    // value for a single row.
    QCOMPARE(rowsSeen, 1);
    QCOMPARE(scrollSeen, 385);
    QVERIFY(d->Piste[0]->text().isEmpty());
    QVERIFY(d->NumPiste[0]->text().isEmpty());
    // Contenu is empty again after the call, even though the hook set it.
    QVERIFY(d->Contenu->text().isEmpty());
    // The title and the information fields keep what they held.
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Rivière d'automne"));
    QCOMPARE(d->Infor1[2]->text(), QStringLiteral("Jazz"));
    // Rows the analysis adds stack under row 0.
    QCOMPARE(d->AjouterLigne(), 1);
    QCOMPARE(d->DureePiste[1]->Top(), 305);
}

void tst_frmModif::emptyTitleRefused_data()
{
    QTest::addColumn<QString>("title");
    // A title of spaces only counts as empty.
    QTest::newRow("empty") << QString();
    QTest::newRow("three spaces") << QStringLiteral("   ");
}

void tst_frmModif::emptyTitleRefused()
{
    QFETCH(QString, title);
    frmModif *d = load();
    d->TitreAlbum->setText(title);
    d->Infor1[0]->setText(QStringLiteral("2001"));
    d->cmdOK_Click();
    // An empty title brings one information question ("I") and nothing else. The dialog stays open
    // with what was typed, FicheAlbum is left alone and no file is created.
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("Veuillez saisir un titre de l'album, SVP !"));
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("I"));
    QCOMPARE(frmModif::instance(), d);
    QCOMPARE(d->Infor1[0]->text(), QStringLiteral("2001"));
    QVERIFY(FicheAlbum[1].isEmpty());
    QVERIFY(QDir(platform::ProgramFolder::filePath(QStringLiteral("movies")))
                .entryList(QDir::Files | QDir::Hidden)
                .isEmpty());
}

void tst_frmModif::okWritesAndReloads()
{
    std::vector<int> alphas;
    // Only alphas set on the frmModif window are kept, so the test sees that window's own
    // fade-out.
    modLayeredWindows::setTranslucencyObserver([&alphas](QWidget *w, bool, int alpha) {
        if (w && w->objectName() == QLatin1String("frmModif"))
            alphas.push_back(alpha);
    });
    // Three tracks: row 0 holds two titles joined by the user.
    FicheAlbum[4] = QStringLiteral("x@@y@@z");
    frmModif *d = load();
    QCOMPARE(d->nombreLignes(), 3);
    // The file name replaces '/', ':' and '#' with '_', giving "AB_CD_ Live _1", while the record
    // keeps the title as typed.
    d->TitreAlbum->setText(QStringLiteral("AB/CD: Live #1"));
    d->Infor1[0]->setText(QStringLiteral("1979"));
    d->Infor1[1]->setText(QStringLiteral("41:30"));
    d->Infor1[2]->setText(QStringLiteral("Rock é"));
    // Row 0 holds two titles joined by "@@", and row 1 is empty. The titles are saved in row order
    // as "Intro@@Song@@@@Outro", with the empty title kept as an empty field.
    d->Piste[0]->setText(QStringLiteral("Intro@@Song"));
    d->Piste[1]->setText(QString());
    d->Piste[2]->setText(QStringLiteral("Outro"));
    d->DureePiste[0]->setText(QStringLiteral("1:02"));
    d->DureePiste[1]->setText(QStringLiteral("3:45"));
    d->DureePiste[2]->setText(QStringLiteral("2:10"));
    d->move(123, 77);
    d->cmdOK_Click();

    const QString path = platform::ProgramFolder::filePath(QStringLiteral("movies/AB_CD_ Live _1.audio"));
    // The record is written as CRLF lines, one byte per letter, so é becomes byte 0xE9.
    QByteArray expected("AB/CD: Live #1\r\n1979\r\n41:30\r\nRock \xE9\r\nIntro@@Song@@@@Outro\r\n"
                        "1:02@@3:45@@2:10\r\n");
    // Fifteen empty lines follow the six filled ones, making 21 lines, which split on CRLF into 22
    // parts in the next test.
    expected += QByteArray("\r\n").repeated(15);
    QCOMPARE(contenuFichier(path), expected);

    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("La fiche de AB_CD_ Live _1 a été créée !"));
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("I"));
    // Reloaded from the file: four titles now, the last three durations.
    QCOMPARE(FicheAlbum[0], QStringLiteral("AB/CD: Live #1"));
    QCOMPARE(FicheAlbum[3], QStringLiteral("Rock é"));
    QCOMPARE(FicheAlbum[4], QStringLiteral("Intro@@Song@@@@Outro"));
    // Closed with the fade-out, without keeping the position.
    QVERIFY(frmModif::instance() == nullptr);
    // The fade runs from 245 down to 0, so at least 50 alpha values are seen.
    QVERIFY(alphas.size() >= 50);
    QCOMPARE(alphas.front(), 245);
    QCOMPARE(alphas.back(), 0);
    // Closing after a save leaves Modif/Left unset, unlike closing with the close button.
    QVERIFY(platform::GetSetting(QStringLiteral("Modif"), QStringLiteral("Left")).isEmpty());

    // Reopening shows the same data.
    d = load();
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("AB/CD: Live #1"));
    // Reloading splits the joined titles into four rows. The fourth row has no duration because
    // only three were saved.
    QCOMPARE(d->nombreLignes(), 4);
    QCOMPARE(d->Piste[3]->text(), QStringLiteral("Outro"));
    QCOMPARE(d->DureePiste[3]->text(), QString());
}

void tst_frmModif::okKeepsPhotosAndOtherFields()
{
    platform::ProgramFolder::makeFolder(QStringLiteral("Photos"));
    // Fields the dialog does not show must survive a save: the picture paths at 9, 10, 18 and 19
    // and the fields at 13 and 14.
    FicheAlbum[9] = QStringLiteral("/photos/face.JPG");
    FicheAlbum[10] = QStringLiteral("/photos/dos.icO");
    FicheAlbum[18] = QStringLiteral("/photos/b.bmp");
    FicheAlbum[19] = QStringLiteral("/photos/label.gif");
    // Every field takes one line, so the save writes this note with its CRLF turned into a space.
    FicheAlbum[13] = QStringLiteral("note\r\nsur deux lignes");
    FicheAlbum[14] = QStringLiteral("x.bmp");
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Photos"));
    d->cmdOK_Click();
    const QStringList lines = QString::fromLatin1(contenuFichier(CheminFichierFiche(QStringLiteral("Photos"))))
                                  .split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 22); // 21 lines and the end of the last one
    QCOMPARE(lines[9], QStringLiteral("/photos/face.JPG"));
    QCOMPARE(lines[10], QStringLiteral("/photos/dos.icO"));
    QCOMPARE(lines[13], QStringLiteral("note sur deux lignes"));
    QCOMPARE(FicheAlbum[9], QStringLiteral("/photos/face.JPG"));
    // A picture type the loader does not take is lost at the reload.
    QVERIFY(FicheAlbum[10].isEmpty());
    QCOMPARE(FicheAlbum[18], QStringLiteral("/photos/b.bmp"));
    QCOMPARE(FicheAlbum[19], QStringLiteral("/photos/label.gif"));
    QCOMPARE(FicheAlbum[13], QStringLiteral("note sur deux lignes"));
    QCOMPARE(FicheAlbum[14], QStringLiteral("x.bmp"));
}

// Tab goes title, year, duration, genre, then each row's title and duration;
// every key typed after a Tab lands in the field Tab reached.
void tst_frmModif::tabFollowsTheFields()
{
    recordOfTracks(3);
    frmModif *d = load();
    d->show();
    // The window must be exposed and active before focus changes and key events reach the fields.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->TitreAlbum->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->TitreAlbum));

    const QList<QLineEdit *> order{d->TitreAlbum, d->Infor1[0], d->Infor1[1], d->Infor1[2],
                                   d->Piste[0],   d->DureePiste[0], d->Piste[1], d->DureePiste[1],
                                   d->Piste[2],   d->DureePiste[2]};
    QStringList reached;
    // Each step records the focused field's name, moves to the end of its text, types "+i" and
    // presses Tab. The checks after the loop prove both the Tab order and that each text went
    // where focus was.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        reached << (focus ? focus->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(focus ? focus : d, Qt::Key_End);
        QTest::keyClicks(focus ? focus : d, QStringLiteral("+%1").arg(i));
        QTest::keyClick(focus ? focus : d, Qt::Key_Tab);
    }
    QStringList expected;
    for (QLineEdit *e : order)
        expected << e->objectName();
    QCOMPARE(reached, expected);
    for (int i = 0; i < order.size(); ++i)
        QVERIFY2(order[i]->text().endsWith(QStringLiteral("+%1").arg(i)), qPrintable(order[i]->objectName()));
    // Numbers are shown, never typed into.
    for (QLineEdit *n : d->NumPiste) {
        QVERIFY(n->isReadOnly());
        QCOMPARE(n->focusPolicy(), Qt::NoFocus);
    }
}

// Letters the record's code page cannot hold are named before anything is
// written; "Non" keeps the dialog open with what was typed and the file as
// it was, "Oui" writes them as "?".
void tst_frmModif::lettersTheRecordCannotHold_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Oui") << "Oui";
    QTest::newRow("Non") << "Non";
}

void tst_frmModif::lettersTheRecordCannotHold()
{
    QFETCH(QString, answer);
    // An old record with the same name is written first. The Oui path then also meets the
    // overwrite question, and the Non path can show that the file is untouched.
    platform::ProgramFolder::makeFolder(QStringLiteral("movies"));
    const QString path = CheminFichierFiche(QStringLiteral("Lodz Tokyo"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancienne fiche\r\n");
    old.close();
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Lodz Tokyo"));
    // Ł, ź, 東 and 京 have no byte in the record's encoding but ó has one, and Ś in the track field
    // adds one more letter.
    d->Infor1[2]->setText(QStringLiteral("Łódź 東京"));
    d->Piste[0]->setText(QStringLiteral("Ściana"));
    // Answers are used in order: the first goes to the letters question and the second to the
    // overwrite question.
    m_questions->answers = {QVariant(answer), QVariant(QStringLiteral("Oui"))};
    d->cmdOK_Click();

    QVERIFY(!m_questions->seen.empty());
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("R"));
    // The question names each letter once, separated by spaces, in the order the letters appear
    // across the fields.
    QVERIFY2(m_questions->seen[0].text.contains(QStringLiteral("Ł ź 東 京 Ś")), qPrintable(m_questions->seen[0].text));
    if (answer == QLatin1String("Non")) {
        QCOMPARE(m_questions->seen.size(), size_t(1));
        QCOMPARE(contenuFichier(path), QByteArray("ancienne fiche\r\n"));
        QCOMPARE(frmModif::instance(), d);
        QCOMPARE(d->Infor1[2]->text(), QStringLiteral("Łódź 東京"));
        QCOMPARE(d->Piste[0]->text(), QStringLiteral("Ściana"));
        QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Lodz Tokyo"));
    } else {
        // Then the overwrite question, then the record is written.
        QVERIFY(contenuFichier(path).startsWith("Lodz Tokyo\r\n\r\n\r\n?\xF3" "d? ??\r\n?ciana\r\n"));
        QVERIFY(frmModif::instance() == nullptr);
    }
}

// The letters question as the dialog lays it out: when the list of letters
// wraps, the question itself still begins on a line of its own, after a
// blank line.
void tst_frmModif::lettersQuestionKeepsItsSentencesApart()
{
    frmModif *d = load();
    // Letters are listed in order of first appearance with repeats dropped. Łódź gives Ł and ź,
    // then the genre adds ż ł ć ę ś ą ń, since ź is already listed and ó can be written.
    d->TitreAlbum->setText(QStringLiteral("Łódź"));
    d->Infor1[2]->setText(QStringLiteral("Zażółć gęślą jaźń"));
    QString texte;
    QStringList lignes;
    // This answerer takes over from the recorder. It keeps the first question's text and displayed
    // lines, grabs a picture of it and refuses every question.
    setQuestionAnswerer([&](FrmQuestion &q) {
        if (texte.isEmpty()) {
            texte = q.texteMessage();
            lignes = q.lignesAffichees();
            q.show();
            if (QTest::qWaitForWindowExposed(&q))
                testsupport::saveOutputImage(testsupport::grabWidget(&q), QStringLiteral("question-letters.png"));
        }
        return ReponseQuestion::Non;
    });
    d->cmdOK_Click();

    QCOMPARE(texte, QStringLiteral("La fiche ne peut pas contenir ces lettres : Ł ź ż ł ć ę ś ą ń\n\n"
                                   "Voulez-vous l'enregistrer en les remplaçant par « ? » ?"));
    // The question line must follow a blank line, which in turn follows the line that ends the
    // letter list. A question index of at least 3 means the list took two lines or more.
    const qsizetype question = lignes.indexOf(QRegularExpression(QStringLiteral("^Voulez-vous .*")));
    QVERIFY2(question >= 2, qPrintable(lignes.join(QLatin1Char('|'))));
    QVERIFY2(lignes[question - 1].trimmed().isEmpty(), qPrintable(lignes.join(QLatin1Char('|'))));
    QVERIFY2(lignes[question - 2].trimmed().endsWith(QStringLiteral("ń")), qPrintable(lignes.join(QLatin1Char('|'))));
    // The list wraps in this dialog: the case the question must stand apart in.
    QVERIFY2(question >= 3, qPrintable(lignes.join(QLatin1Char('|'))));
    QCOMPARE(frmModif::instance(), d);
}

// Saved with its letters replaced, a record is named after the title it
// holds: the file's name is the name its own first line gives.
void tst_frmModif::replacedLettersNameTheFile_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("premiereLigne");
    // In the name each missing letter becomes "_", and in the file it becomes "?". The file's
    // first line maps back to the name through NomFichierFiche.
    QTest::newRow("Łódź") << QStringLiteral("Łódź") << QStringLiteral("_ód_") << QByteArray("?\xF3" "d?");
    // Spaces around the title are kept in the file line but trimmed from the name.
    QTest::newRow("letters and spaces") << QStringLiteral("  東京 Ściana  ") << QStringLiteral("__ _ciana")
                                        << QByteArray("  ?? ?ciana  ");
    // Accents typed apart are composed first: the same record as "Łódź".
    QTest::newRow("Łódź typed apart") << QStringLiteral("\u0141o\u0301dz\u0301") << QStringLiteral("_ód_")
                                      << QByteArray("?\xF3" "d?");
    // A letter beyond 16 bits is one letter: one "?" in the file, one "_" in
    // the name.
    QTest::newRow("emoji") << QStringLiteral("Fête \U0001F3B5") << QStringLiteral("Fête _")
                           << QByteArray("F\xEAte ?");
}

void tst_frmModif::replacedLettersNameTheFile()
{
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    QFETCH(QByteArray, premiereLigne);
    frmModif *d = load();
    d->TitreAlbum->setText(titre);
    d->Piste[0]->setText(QStringLiteral("Ouverture"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    d->cmdOK_Click();

    const QStringList fichiers = QDir(platform::ProgramFolder::filePath(QStringLiteral("movies")))
                                     .entryList({QStringLiteral("*.audio")}, QDir::Files);
    QCOMPARE(fichiers, QStringList(nom + QStringLiteral(".audio")));
    const QByteArray contenu = contenuFichier(CheminFichierFiche(nom));
    QCOMPARE(contenu.left(contenu.indexOf("\r\n")), premiereLigne);
    QCOMPARE(NomFichierFiche(platform::Cp1252::decode(premiereLigne)), nom);
    // The questions and the pages speak of the record as it was written.
    QCOMPARE(m_questions->texts().last(), TexteAvecDonnee(138, nom));
    // FicheAlbum holds the record read back from the file, with its "?"s, not the title as typed.
    QCOMPARE(FicheAlbum[0], platform::Cp1252::decode(premiereLigne));
    QCOMPARE(FicheAlbum[4], QStringLiteral("Ouverture"));
    QVERIFY(frmModif::instance() == nullptr);
}

// A title typed or pasted with its accents apart ("e" then U+0301) holds
// only letters the record's code page has once composed: nothing is asked,
// the file holds the composed letters' bytes and is named after them, so the
// record opened again and saved finds its own file.
void tst_frmModif::composedLettersAskNothing()
{
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Cafe\u0301 Ha\u0308nsel"));
    d->Piste[0]->setText(QStringLiteral("Espan\u0303a"));
    d->cmdOK_Click();

    // Once composed, e + U+0301 is é, a + U+0308 is ä and n + U+0303 is ñ.
    const QString nom = QStringLiteral("Caf\u00E9 H\u00E4nsel");
    QCOMPARE(m_questions->texts(), QStringList{TexteAvecDonnee(138, nom)});
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("I"));
    const QDir movies(platform::ProgramFolder::filePath(QStringLiteral("movies")));
    QCOMPARE(movies.entryList({QStringLiteral("*.audio")}, QDir::Files), QStringList(nom + QStringLiteral(".audio")));
    const QList<QByteArray> lignes = contenuFichier(CheminFichierFiche(nom)).split('\n');
    // The file holds the composed letters as single bytes 0xE9, 0xE4 and 0xF1. Splitting on LF
    // leaves each line's CR in place.
    QVERIFY(lignes.size() > 4);
    QCOMPARE(lignes[0], QByteArray("Caf\xE9 H\xE4nsel\r"));
    QCOMPARE(lignes[4], QByteArray("Espa\xF1" "a\r"));
    QCOMPARE(FicheAlbum[0], nom);
    QVERIFY(frmModif::instance() == nullptr);

    // Opened again and saved with the title pasted again: the same file.
    m_questions->seen.clear();
    d = load();
    QCOMPARE(d->TitreAlbum->text(), nom);
    d->TitreAlbum->setText(QStringLiteral("Cafe\u0301 Ha\u0308nsel"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))};
    d->cmdOK_Click();
    // The second save meets the file written before, so a question about that file comes first and
    // is answered Oui. The same closing message follows, and no second file appears.
    QCOMPARE(m_questions->texts(),
             (QStringList{TexteAvecDonnee(77, nom) + QStringLiteral("\n\n") + Texte(124), TexteAvecDonnee(138, nom)}));
    QCOMPARE(movies.entryList({QStringLiteral("*.audio")}, QDir::Files), QStringList(nom + QStringLiteral(".audio")));
}

void tst_frmModif::overwriteQuestion_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Oui") << QVariant(QStringLiteral("Oui")) << true;
    QTest::newRow("Non") << QVariant(QStringLiteral("Non")) << false;
    // Closing the question counts as a refusal.
    QTest::newRow("closed") << QVariant(QStringLiteral("Fermer")) << false;
}

void tst_frmModif::overwriteQuestion()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, replaced);
    platform::ProgramFolder::makeFolder(QStringLiteral("movies"));
    const QString path = CheminFichierFiche(QStringLiteral("Abbey Road"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancienne fiche\r\n");
    old.close();
    FicheAlbum[0] = QStringLiteral("Avant");
    FicheAlbum[9] = QStringLiteral("/p/avant.jpg");

    frmModif *d = load();
    // Spaces around the title are trimmed from the file name, so this title hits the existing
    // "Abbey Road" file, while the record line keeps the spaces.
    d->TitreAlbum->setText(QStringLiteral("  Abbey Road  "));
    d->Piste[0]->setText(QStringLiteral("Come Together"));
    m_questions->answers = {answer};
    d->cmdOK_Click();

    QVERIFY(!m_questions->seen.empty());
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("Le ficher Abbey Road exist déjà\n\nVoulez vous le remplacer ?"));
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("R"));
    if (replaced) {
        QCOMPARE(m_questions->seen.size(), size_t(2));
        QCOMPARE(m_questions->seen[1].text, QStringLiteral("La fiche de Abbey Road a été créée !"));
        QVERIFY(contenuFichier(path).startsWith("  Abbey Road  \r\n"));
        QCOMPARE(FicheAlbum[0], QStringLiteral("  Abbey Road  "));
        QCOMPARE(FicheAlbum[4], QStringLiteral("Come Together"));
        QVERIFY(frmModif::instance() == nullptr);
    } else {
        QCOMPARE(m_questions->seen.size(), size_t(1));
        // On a refusal the old file is left byte for byte.
        QCOMPARE(contenuFichier(path), QByteArray("ancienne fiche\r\n"));
        // The current record stays as it was; the dialog stays open with
        // what was typed.
        QCOMPARE(FicheAlbum[0], QStringLiteral("Avant"));
        QCOMPARE(FicheAlbum[9], QStringLiteral("/p/avant.jpg"));
        QVERIFY(FicheAlbum[4].isEmpty());
        QCOMPARE(frmModif::instance(), d);
        QCOMPARE(d->Piste[0]->text(), QStringLiteral("Come Together"));
    }
}

void tst_frmModif::writeFailure_data()
{
    // Two ways for the write to fail: "movies" is a plain file that can hold no record, or the
    // record's path is taken by a folder.
    QTest::addColumn<bool>("moviesIsAFile");
    QTest::newRow("movies is a file") << true;
    QTest::newRow("the record name is a folder") << false;
}

void tst_frmModif::writeFailure()
{
    QFETCH(bool, moviesIsAFile);
    const QString movies = platform::ProgramFolder::filePath(QStringLiteral("movies"));
    if (moviesIsAFile) {
        QFile f(movies);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
    } else {
        QVERIFY(QDir().mkpath(movies + QStringLiteral("/Blue Train.audio")));
    }
    FicheAlbum[0] = QStringLiteral("Avant");
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Blue Train"));
    m_questions->answers = {QVariant(QStringLiteral("Oui"))}; // replace what is there
    d->cmdOK_Click();

    QVERIFY(!m_questions->seen.empty());
    const auto &last = m_questions->seen.back();
    QVERIFY2(last.text.startsWith(QStringLiteral("La fiche de Blue Train n'a pas pu être enregistrée")),
             qPrintable(last.text));
    // The message must continue past its header and carry the reason the write failed.
    QVERIFY(last.text.size() > QStringLiteral("La fiche de Blue Train n'a pas pu être enregistrée :\n\n").size());
    QCOMPARE(last.mode, QStringLiteral("I"));
    // No success message may appear in either failure.
    for (const auto &s : m_questions->seen)
        QVERIFY(!s.text.contains(QStringLiteral("a été créée")));
    // FicheAlbum is replaced only after a successful write.
    QCOMPARE(FicheAlbum[0], QStringLiteral("Avant"));
    QCOMPARE(frmModif::instance(), d);
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Blue Train"));
}

void tst_frmModif::closeDiscardsAndKeepsPosition()
{
    recordOfTracks(2);
    frmModif *d = load();
    d->TitreAlbum->setText(QStringLiteral("Autre chose"));
    d->Piste[1]->setText(QStringLiteral("changé"));
    d->move(150, 90);
    // The close button discards the edits: FicheAlbum stays as it was, no question is asked and no
    // file is written.
    d->picClose_Click();
    QVERIFY(frmModif::instance() == nullptr);
    QCOMPARE(FicheAlbum[0], QStringLiteral("Rivière d'automne"));
    QCOMPARE(FicheAlbum[4], QStringLiteral("Titre 1@@Titre 2"));
    // The position 150, 90 in pixels is saved in twips: 150 × 15 = 2250 and 90 × 15 = 1350.
    QCOMPARE(platform::GetSetting(QStringLiteral("Modif"), QStringLiteral("Left")), QStringLiteral("2250"));
    QCOMPARE(platform::GetSetting(QStringLiteral("Modif"), QStringLiteral("Top")), QStringLiteral("1350"));
    QVERIFY(m_questions->seen.empty());
    QVERIFY(QDir(platform::ProgramFolder::filePath(QStringLiteral("movies"))).entryList(QDir::Files).isEmpty());
    d = load();
    // Loading again restores the saved position.
    QCOMPARE(d->pos(), QPoint(150, 90));
}

void tst_frmModif::cdPageOpensDialogEndToEnd()
{
    // As a user: the CD page, a click on a text block, an album typed, OK.
    Uc_JaqCD page;
    page.resize(877, 643);
    page.show();
    // installAlbumDialog connects the page to frmModif, so a click on a text block opens the
    // dialog.
    installAlbumDialog();
    int opened = 0;
    // The zero-delay timer runs during the click below, once the dialog is open. It fills in the
    // album and presses OK.
    QTimer::singleShot(0, this, [&opened] {
        frmModif *d = frmModif::instance();
        if (!d)
            return;
        ++opened;
        QVERIFY(d->isVisible());
        d->TitreAlbum->setText(QStringLiteral("Kind of Blue"));
        d->Infor1[0]->setText(QStringLiteral("1959"));
        d->Infor1[1]->setText(QStringLiteral("45:44"));
        d->Infor1[2]->setText(QStringLiteral("Jazz"));
        d->Piste[0]->setText(QStringLiteral("So What@@Freddie Freeloader@@Blue in Green"));
        d->DureePiste[0]->setText(QStringLiteral("9:22@@9:46@@5:37"));
        d->cmdOK_Click();
    });
    QTest::mouseClick(page.Infor[0], Qt::LeftButton);
    // mouseClick returns only after the dialog has been opened, filled and saved.
    QCOMPARE(opened, 1);
    QVERIFY(frmModif::instance() == nullptr);
    QVERIFY(QFile::exists(CheminFichierFiche(QStringLiteral("Kind of Blue"))));
    QCOMPARE(page.Infor[0]->Caption(), QStringLiteral("1959"));
    // The page follows the saved record: row 0's three titles become three page tracks, and
    // NbPistes is 3 - 1 = 2.
    QCOMPARE(page.Piste[2]->Caption(), QStringLiteral("Blue in Green"));
    QCOMPARE(NbPistes, 2);

    // Reopened: the same data, one row per track.
    frmModif *d = load();
    QCOMPARE(d->TitreAlbum->text(), QStringLiteral("Kind of Blue"));
    // The reopened dialog splits row 0's joined titles and durations into three rows.
    QCOMPARE(d->nombreLignes(), 3);
    QCOMPARE(d->Piste[1]->text(), QStringLiteral("Freddie Freeloader"));
    QCOMPARE(d->DureePiste[2]->text(), QStringLiteral("5:37"));
}

AMBRELO_TEST_CLASS(tst_frmModif)
#include "tst_frmModif.moc"
