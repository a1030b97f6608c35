// A test environment starts as the program does and leaves nothing behind:
// every global and hook the program keeps is dirtied, then found as at a
// fresh start in the next environment (and, for those that can be looked at
// without one, once the environment has ended). Each piece is first seen
// dirty, so a check that cannot tell the two apart fails too.
#include "DesktopOpenerScript.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "app/FrmMain.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "core/modCMDialog.h"
#include "core/modLayeredWindows.h"
#include "discinfo/uFREEDB.h"
#include "editors/AnalyseAlbum.h"
#include "editors/JacketPage.h"
#include "editors/frmModif.h"
#include "model/Declarations.h"
#include "model/ModelesUsine.h"
#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/DriveVolumes.h"
#include "platform/FileWriter.h"
#include "platform/OpticalDevice.h"
#include "platform/OpticalDrives.h"
#include "platform/OuvrirDocument.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrinter.h"
#include "platform/AppInstance.h"
#include "platform/Scanner.h"
#include "platform/ScsiDevices.h"
#include "platform/SecretStore.h"
#include "platform/SessionEnd.h"
#include "platform/Settings.h"
#include "printing/CadreImpression.h"
#include "printing/LancerImpression.h"
#include "records/BarreJaquettes.h"
#include "tools/FrmPop.h"
#include "tools/WebView.h"
#include "tools/frmEmail.h"
#include "widgets/DisplayPictureCache.h"
#include "widgets/vaVavode.h"

#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One piece of process-wide state: how a test dirties it, and whether it is
// as at a fresh start. `outside`: it can be looked at with no environment;
// `late`: dirtied after the others, which could undo it.
struct Piece {
    // The name only labels failure messages.
    const char *name;
    std::function<void()> dirty;
    std::function<bool()> fresh;
    // Pieces marked outside are checked again in the row where the environment has ended; the
    // others are only checked inside a new environment.
    bool outside = false;
    // dirtyAll runs late pieces in a second pass, after every other piece has been dirtied.
    bool late = false;
};

// Passing null as the new action only reads SIGTERM's current disposition, without changing it.
void (*currentTermHandler())(int)
{
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    return now.sa_handler;
}

// An empty array stands for a settings file that could not be opened, as well as for an empty one.
QByteArray settingsFileBytes()
{
    QFile f(platform::Settings::filePath(platform::kAppName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the Langues folder if needed and writes a language file with a single entry. Nothing is
// written when the file cannot be opened.
void writeLanguageFile(const QString &name)
{
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("Langues/") + name));
    if (f.open(QIODevice::WriteOnly))
        f.write("001:\tProbe\r\n");
}

} // namespace

class tst_ProcessState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the pieces left that outlives the environments (a batch, a
    // failing disk) goes after them.
    void cleanup()
    {
        // The batch and the write-failure scope are members, so they outlive the environments of a
        // row; they are ended here, after each row.
        m_batch.reset();
        m_failure.reset();
    }
    void freshAgain_data();
    void freshAgain();

private:
    std::vector<Piece> pieces();
    void dirtyAll(const std::vector<Piece> &all);

    // What the hooks a test installs count: a call after the reset is a hook
    // that outlived it.
    int m_calls = 0;
    // Returns how many counting hooks ran during trigger. 0 means no hook installed by a dirty
    // step is still in place.
    int called(const std::function<void()> &trigger)
    {
        const int before = m_calls;
        trigger();
        return m_calls - before;
    }

    // These are members so that their addresses can be compared with what the program currently
    // uses.
    platform::RecordingPrinter m_printer;
    // Ownership goes to SecretStore. This pointer is only compared, never dereferenced.
    platform::SecretStore *m_secrets = nullptr;
    Shell m_shell;
    QTemporaryDir m_elsewhere;
    // Set in dirtyAll before any piece is dirtied, so the session-end check compares against the
    // handler that was in place beforehand.
    void (*m_termBefore)(int) = nullptr;
    std::optional<platform::SettingsWriteBatch> m_batch;
    std::unique_ptr<platform::ScopedWriteFailure> m_failure;
};

// Every hook made here counts into m_calls. The probe files lie in m_elsewhere, a temporary folder
// outside the program folder.
std::vector<Piece> tst_ProcessState::pieces()
{
    auto count = [this] { ++m_calls; };
    const QString probeFile = m_elsewhere.filePath(QStringLiteral("probe.txt"));
    platform::WriteResult failedWrite;
    failedWrite.path = m_elsewhere.filePath(QStringLiteral("told.ini"));
    failedWrite.failure = platform::WriteFailure::Other;

    return {
        // The main window first: its load installs hooks of its own that the
        // pieces below then replace.
        {"main window", [] { FrmMain::instance(); }, [] { return !FrmMain::exists(); }, true},

        // ---- platform
        {"printer", [this] { platform::setCurrentPrinter(&m_printer); },
         [this] { return &platform::currentPrinter() != &m_printer; }},
        {"document opener",
         [count] {
             // The counting opener answers true; at a fresh start, opening a URL must reach no
             // counting hook.
             platform::setDocumentOpener([count](const QUrl &) {
                 count();
                 return true;
             });
         },
         [this] { return called([] { platform::OuvrirDocument(QStringLiteral("https://example.org/")); }) == 0; }},
        {"document failure reporter",
         [count] { platform::setDocumentFailureReporter([count](const QString &) { count(); }); },
         [this] {
             // Events are processed after opening, so a report that is posted rather than made at
             // once is counted too.
             return called([] {
                 platform::OuvrirDocument(QStringLiteral("ftp://example.org/"));
                 QCoreApplication::processEvents();
             }) == 0;
         },
         true},
        {"document hand-over delay", [] { platform::setDocumentHandOverDelay(0); },
         [this] {
             // A desktop opener that gives up at once is told of, unless every
             // failure counts as coming after the hand-over.
             testsupport::DesktopOpenerScript opener(m_elsewhere.filePath(QStringLiteral("bureau")), 4);
             // The opener is cleared so the desktop path runs. A counting reporter is installed,
             // the script is waited on until it ends, and posted events run twice; fresh means
             // exactly one report, which a zero delay would suppress.
             platform::setDocumentOpener({});
             int told = 0;
             platform::setDocumentFailureReporter([&told](const QString &) { ++told; });
             platform::OuvrirDocument(QStringLiteral("https://example.org/"));
             const bool ended = QTest::qWaitFor([&opener] { return opener.ended(); });
             QCoreApplication::processEvents();
             QCoreApplication::processEvents();
             platform::setDocumentFailureReporter({});
             return ended && told == 1;
         }},
        {"secret store",
         [this] {
             // The store is handed over, and m_secrets keeps only its address for the check.
             auto store = std::make_unique<platform::MemorySecretStore>();
             m_secrets = store.get();
             platform::SecretStore::setInstance(std::move(store));
         },
         [this] { return &platform::SecretStore::instance() != m_secrets; }},
        {"dialog handler",
         [] {
             // At a fresh start, answer() gives an empty optional; the left-over handler would
             // give a value.
             platform::dialogs::setHandler([](const QString &, const QVariantMap &) -> std::optional<QVariant> {
                 return QVariant(QStringLiteral("left over"));
             });
         },
         [] { return !platform::dialogs::answer(QStringLiteral("probe"), {}); }, true},
        {"scanner choice", [] { platform::setScannerChoice(platform::ScannerChoice{QStringLiteral("test:0"), {}, 0}); },
         [] { return !platform::currentScannerChoice(); }, true},
        {"drive lister", [] { platform::optical::setDeviceLister([] { return QStringList{QStringLiteral("/dev/sr7")}; }); },
         [] { return !platform::optical::deviceNodes().contains(QStringLiteral("/dev/sr7")); }, true},
        {"device opener",
         [count] {
             // The hook sets error 2 and returns no device; fresh means opening the node reaches
             // no counter.
             platform::optical::setDeviceOpener([count](const QString &, int *error) {
                 count();
                 *error = 2;
                 return std::unique_ptr<platform::optical::OpticalDevice>();
             });
         },
         [this] {
             int error = 0;
             return called([&error] { platform::optical::openDevice(QStringLiteral("/dev/sr7"), &error); }) == 0;
         },
         true},
        {"SCSI device lister",
         [] {
             platform::optical::setScsiDeviceLister([] {
                 platform::optical::ScsiDeviceEntry e;
                 e.type = platform::optical::kCdRomDeviceType;
                 e.node = QStringLiteral("/dev/sg7");
                 return std::optional<QVector<platform::optical::ScsiDeviceEntry>>({e});
             });
         },
         [] {
             // Fresh when the lister gives nothing at all or gives no entry for /dev/sg7.
             const auto devices = platform::optical::scsiDevices();
             return !devices || std::none_of(devices->cbegin(), devices->cend(), [](const auto &e) {
                 return e.node == QLatin1String("/dev/sg7");
             });
         },
         true},
        {"test volume",
         [this] {
             // Maps drive letter Q to the temporary folder; fresh when "Q:" no longer resolves
             // there.
             platform::volumes::Volume v;
             v.folder = m_elsewhere.path();
             platform::volumes::setTestVolume(QLatin1Char('Q'), v);
         },
         [this] { return platform::volumes::mountFolder(QStringLiteral("Q:")) != m_elsewhere.path(); }, true},
        {"settings held by a batch", [this] { m_batch.emplace(); },
         [] {
             platform::SaveSetting(QStringLiteral("Etat"), QStringLiteral("Sonde"), QStringLiteral("écrite"));
             return settingsFileBytes().contains("Sonde");
         }},
        {"instance answer", [] { platform::AppInstance::PrevInstance(); },
         [] {
             // Another copy holds the lock: a fresh start asks and finds it.
             QLockFile other(platform::AppInstance::lockPath());
             // A second lock file takes the lock as if another copy were running. Fresh means
             // PrevInstance() then reports that copy.
             return other.tryLock(0) && platform::AppInstance::PrevInstance();
         }},
        {"write failure reporter",
         [count] { platform::setWriteFailureReporter([count](const platform::WriteResult &) { count(); }); },
         [this, failedWrite] { return called([failedWrite] { platform::reportWriteFailure(failedWrite); }) == 0; },
         true},
        // Late: the other pieces write files to be dirtied.
        {"failing writes", [this] { m_failure = std::make_unique<platform::ScopedWriteFailure>(0); },
         [probeFile] { return platform::writeUserFile(probeFile, QByteArrayLiteral("écrit")).ok(); }, true, true},
        {"files told of",
         [failedWrite] {
             // Tells of failedWrite once, so that file is remembered as already told.
             platform::tellOncePerFile(failedWrite, [](const QString &) {});
         },
         [this, failedWrite] {
             // This lambda captures only this and failedWrite, so it builds its own counter. Fresh
             // means the file is told of again, exactly once, because the earlier telling is
             // forgotten.
             const int told = called([failedWrite, count = [this] { ++m_calls; }] {
                 platform::tellOncePerFile(failedWrite, [count](const QString &) { count(); });
                 QCoreApplication::processEvents();
             });
             return told == 1;
         },
         true},
        {"session end", [] { platform::SessionEnd::install([] {}); },
         [this] { return currentTermHandler() == m_termBefore; }, true},
        {"folder chosen last",
         [this, probeFile] {
             // Creates the probe file and answers the open dialog with it, so its folder becomes
             // the folder chosen last. Fresh means the start folder is the program folder again.
             QFile(probeFile).open(QIODevice::WriteOnly);
             platform::dialogs::ScopedHandler answer([probeFile](const QString &kind, const QVariantMap &) {
                 return kind == QLatin1String("openFile") ? std::optional<QVariant>(probeFile) : std::nullopt;
             });
             platform::CommonDialog dialog;
             dialog.ShowOpen();
         },
         [] { return platform::fileDialogStartFolder(QString(), QString()) == platform::ProgramFolder::path(); }},
        {"program folder's name", [] { platform::ProgramFolder::configure(QStringLiteral("ailleurs"), "AILLEURS_HOME"); },
         [] { return !platform::ProgramFolder::path().endsWith(QLatin1String("/ailleurs")); }, true},

        // ---- model, widgets, discinfo
        {"album record",
         [] {
             // Dirties the record's first field and three counters, all of which must be empty or
             // zero at a fresh start.
             FicheAlbum[0] = QStringLiteral("laissé");
             NbPistes = 12;
             DebutLivret = 4;
             DebutLivretAffiche = 4;
         },
         [] { return FicheAlbum[0].isEmpty() && NbPistes == 0 && DebutLivret == 0 && DebutLivretAffiche == 0; }, true},
        {"built-in models counted", [] { NbModelesUsine = 7; }, [] { return NbModelesUsine == 0; }, true},
        {"photos read for the screen",
         [] {
             // Loads the same sample photo twice at reduced size, so the display cache counters
             // move. Fresh means both counters read zero.
             const QString photo = testsupport::writeSamplePhoto(3, QSize(60, 40));
             chargerImageReduite(photo, QSize(30, 20));
             chargerImageReduite(photo, QSize(30, 20));
         },
         [] { return DisplayPictureCache::instance().succes() == 0 && DisplayPictureCache::instance().echecs() == 0; },
         true},
        {"CDDB shared values",
         [] {
             // The setters and GetMediaInfo leave shared values on the class; fresh means the
             // interface and language are 0 and the media drive is empty.
             discinfo::uFREEDB cddb;
             cddb.setCDDBInterface(2);
             cddb.setCDDBLanguage(1);
             cddb.GetMediaInfo(QStringLiteral("E"));
         },
         [] {
             return discinfo::uFREEDB::CDDBInterface() == 0 && discinfo::uFREEDB::CDDBLanguage() == 0
                    && discinfo::uFREEDB::MediaDrive().isEmpty();
         },
         true},

        // ---- core
        {"interface texts", [] { ChargerTextesFrancais(); }, [] { return TabTraduction[0].isEmpty(); }, true},
        {"picture dialog",
         [] {
             StyleDialogue = 1;
             FichierApercu = QStringLiteral("/photos/apercu.jpg");
         },
         [] { return StyleDialogue == 0 && FichierApercu.isEmpty(); }, true},
        {"question mode", [] { ModeQuestion = QStringLiteral("R"); }, [] { return ModeQuestion.isEmpty(); }, true},
        // Loaded last: an answered question unloads it.
        {"question dialog loaded", [] { FrmQuestion::instance(); }, [] { return !FrmQuestion::estCharge(); }, true,
         true},
        {"question answerer",
         [count] {
             // At a fresh start, Informer shows the real dialog, which the recorder sees exactly
             // once, and no counting answerer runs.
             setQuestionAnswerer([count](FrmQuestion &) {
                 count();
                 return ReponseQuestion::Positive;
             });
         },
         [this] {
             testsupport::QuestionRecorder dialog;
             return called([] { Informer(QStringLiteral("Sonde")); }) == 0 && dialog.seen.size() == 1;
         }},
        {"program ended",
         [count] {
             // The ender counts and SequenceQuitter runs, so programmeTermine() reports the end
             // until it is reset.
             setProgramEnder(count);
             SequenceQuitter();
         },
         [] { return !programmeTermine(); }, true},
        {"options page translator", [count] { setOptionsPageTranslator(count); },
         [this] {
             // Writes a language file and selects it, so loading it would reach a counting
             // translator if one were left.
             writeLanguageFile(QStringLiteral("sonde.lng"));
             platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("sonde.lng"));
             return called([] { ChargerFichierLangue(); }) == 0;
         }},
        {"translucency observer",
         [count] { modLayeredWindows::setTranslucencyObserver([count](QWidget *, bool, int) { count(); }); },
         [this] {
             // Fresh when setting a throwaway widget translucent notifies no counting observer.
             QWidget w;
             return called([&w] { modLayeredWindows::SetTranslucency(&w, true, 200); }) == 0;
         },
         true},
        {"shell", [this] { installShell(&m_shell); }, [this] { return &shell() != &m_shell; }, true},

        // ---- editors
        {"analysis figures",
         [] {
             // Both figures must be back to empty and zero.
             RechercheMorceauxMusic::LecteurSource = QStringLiteral("E:");
             RechercheMorceauxMusic::OctetsOccupes = 1e6;
         },
         [] { return RechercheMorceauxMusic::LecteurSource.isEmpty() && RechercheMorceauxMusic::OctetsOccupes == 0; },
         true},
        {"command line", [] { RechercheMorceauxMusic::setLigneDeCommande(QStringLiteral("sonde")); },
         [] { return RechercheMorceauxMusic::ligneDeCommande() != QLatin1String("sonde"); }, true},
        {"photo chooser", [] { JacketPage::setPhotoChooser([](QWidget *, QWidget *, int, int, int) {}); },
         [] { return !JacketPage::photoChooser(); }, true},
        {"album dialog", [] { JacketPage::setAlbumDialog([] {}); }, [] { return !JacketPage::albumDialog(); }, true},
        {"analyse step", [count] { frmModif::setAnalyseSource([count](frmModif &, const QString &, const QString &) { count(); }); },
         [] {
             // With a drive to choose, the button is live only with an analyse step.
             platform::optical::setDeviceLister([] { return QStringList{QStringLiteral("/dev/sr0")}; });
             // With a drive listed, the analyse button is enabled only when an analyse step is
             // installed. The dialog is deleted by flushing deferred deletes before its state is
             // returned.
             frmModif *d = frmModif::Charger();
             const bool live = d->cmdAnalyse->Enabled();
             d->deleteLater();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return !live;
         }},

        // ---- tools
        {"web view factory",
         [count] {
             // Fresh when creating a web view goes past the counting factory.
             setWebViewFactory([count](QWidget *parent, QString *) -> WebView * {
                 count();
                 return new PlainWebView(parent);
             });
         },
         [this] {
             QWidget parent;
             QString why;
             return called([&] { creerWebView(&parent, &why); }) == 0;
         }},
        {"menu handler", [count] { FrmPop::setPopupHandler([count](QMenu *, const QPoint &) { count(); }); },
         [this] {
             QMenu menu;
             menu.addAction(QStringLiteral("Sonde"));
             // The real popup runs its own loop, so a posted close ends it and lets the call
             // return.
             QTimer::singleShot(0, &menu, &QMenu::close);
             return called([&menu] { FrmPop::instance().popup(&menu, QPoint(10, 10)); }) == 0;
         }},
        {"translation reloader", [count] { FrmPop::setTranslationReloader(count); },
         [this] {
             // Writes english.lng and loads the language list; choosing entry 0 must reach no
             // counting reloader.
             writeLanguageFile(QStringLiteral("english.lng"));
             FrmPop &pop = FrmPop::instance();
             pop.ChargerLstLangues2();
             return called([&pop] { pop.mnuLanguesList2_Click(0); }) == 0;
         }},
        {"e-mail dialog runner",
         [count] {
             frmEmail::setModalRunner([count](frmEmail &d) {
                 count();
                 d.picClose_Click();
             });
         },
         [this] {
             // Shown for real at a fresh start: closed from its own event loop.
             QTimer::singleShot(0, [] {
                 if (frmEmail::estCharge())
                     frmEmail::instance().picClose_Click();
             });
             return called([] { frmEmail::EnvoyerFichierJaquette(QStringLiteral("/jaquettes/Sonde.audiocd")); }) == 0;
         }},

        // ---- printing
        {"box being printed", [] { NomBoiteCourante = QStringLiteral("CD"); },
         [] { return NomBoiteCourante.isEmpty(); }, true},
        {"user model reader",
         [count] {
             DefinirLecteurModeles([count](int, int) -> std::optional<LigneModele> {
                 count();
                 return std::nullopt;
             });
         },
         [this] {
             // A model is stored under the probe box's section, so reading that box's current
             // model could reach the installed reader. Fresh means no counting reader is asked.
             platform::SaveSetting(QStringLiteral("NomBoiteSonde"), QStringLiteral("Modele"), QStringLiteral("99-Modele"));
             return called([] { LireModeleCourant(QStringLiteral("Sonde"), JaquetteCD, false, {}); }) == 0;
         }},
        {"print procedure", [count] { DefinirImpression(JaquetteCD, count); },
         [this] {
             // The recorder takes any question the real print raises. The kind is set to CD so
             // that LancerImpression would run the counting procedure installed for CD.
             testsupport::QuestionRecorder told;
             DefinirJaquetteCourante(JaquetteCD);
             return called([] { LancerImpression(); }) == 0;
         }},

        // ---- records
        {"jacket attachment",
         [this] {
             // The save dialog is answered with a path under jaquettes, and saving stores it as
             // the attachment; fresh means the attachment path is empty.
             FicheAlbum[0] = QStringLiteral("Sonde");
             const QString target = platform::ProgramFolder::filePath(QStringLiteral("jaquettes/Sonde"));
             platform::dialogs::ScopedHandler answer([target](const QString &kind, const QVariantMap &) {
                 return kind == QLatin1String("saveFile") ? std::optional<QVariant>(target) : std::nullopt;
             });
             platform::CommonDialog dialog;
             SauvegarderJaquette(dialog);
         },
         [] { return PieceJointe().chemin.isEmpty(); }, true},
        {"sending action", [count] { InstallerActionEnvoi(count); }, [] { return !ActionEnvoiInstallee(); }, true},
    };
}

// Records the SIGTERM handler first, then dirties the ordinary pieces and then the late ones, so
// no dirty step can undo another. Every piece must then read as not fresh, so a check that cannot
// tell the two states apart fails here.
void tst_ProcessState::dirtyAll(const std::vector<Piece> &all)
{
    m_termBefore = currentTermHandler();
    for (bool late : {false, true})
        for (const Piece &p : all)
            if (p.late == late)
                p.dirty();
    for (const Piece &p : all)
        QVERIFY2(!p.fresh(), qPrintable(QStringLiteral("%1: not seen dirty").arg(QLatin1String(p.name))));
}

// One row checks inside a second environment, the other checks after the first one has ended.
void tst_ProcessState::freshAgain_data()
{
    QTest::addColumn<bool>("afterEnd");
    QTest::newRow("the next environment starts fresh") << false;
    QTest::newRow("the end of one leaves nothing") << true;
}

// Checks stop early if any piece was not seen dirty. In the first row the next environment starts
// while the dirtied one still exists, and every piece must read fresh. In the second row the
// dirtied environment ends, and only outside pieces are checked.
void tst_ProcessState::freshAgain()
{
    QFETCH(bool, afterEnd);
    const std::vector<Piece> all = pieces();
    auto dirtied = std::make_unique<testsupport::TestEnvironment>();
    dirtyAll(all);
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<testsupport::TestEnvironment> next;
    if (afterEnd)
        dirtied.reset();
    else
        next = std::make_unique<testsupport::TestEnvironment>();
    for (const Piece &p : all)
        if (!afterEnd || p.outside)
            QVERIFY2(p.fresh(), qPrintable(QStringLiteral("%1: left over").arg(QLatin1String(p.name))));
}

AMBRELO_TEST_CLASS(tst_ProcessState)
#include "tst_ProcessState.moc"
