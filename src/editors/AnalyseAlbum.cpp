/*
 * Runs the analysis of a source drive for the modification dialog. Analyser refuses re-entry,
 * reads the drive's information and occupied bytes, and lends the CDDB client the painting step
 * and the match chooser. It keeps the first ProtocolError text, then calls AnalyserSource. That
 * either reads and looks up the audio CD (RechercherAlbumCd, then RemplirPistesCd) or scans MP3
 * folders through LignesDialogue. Every row is written by ecrireLigne. LecteurSource,
 * OctetsOccupes, the scan and the busy flag are shared across calls and cleared on a fresh start.
 */
#include "AnalyseAlbum.h"

#include "frmFuzzyMatch.h"
#include "frmModif.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "discinfo/DriveAccess.h"
#include "discinfo/Mp3FolderScan.h"
#include "discinfo/bsDrive.h"
#include "discinfo/uFREEDB.h"
#include "platform/AppInfo.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/ValueRules.h"
#include "widgets/XP_ProgressBar.h"
#include "editors/Journal.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTime>

namespace RechercheMorceauxMusic {

// Drive text of the running analysis; RechercherAlbumCd reads the TOC from it, so Analyser must
// set it before AnalyserSource runs.
QString LecteurSource;
// Total minus free space of the drive, copied into the scan before each walk.
double OctetsOccupes = 0;
const QString kAdresseContact = QStringLiteral("contact@ambrelo.org");

namespace {

discinfo::Mp3FolderScan g_scan;
std::optional<QString> g_ligneDeCommande;
// Busy flag: garderPeint processes events mid-analysis, which could otherwise start a second
// analysis inside the first.
bool g_enCours = false;

constexpr int kIntervallePeintureMs = 50;

// Places row r under row r - 1 (creating it) and keeps the scroll height
// in step, then writes its texts.
void ecrireLigne(frmModif &d, int r, const QString &numero, const QString &titre, const QString &duree)
{
    // Rows must arrive in order. Only one row is added per call, so with 2 rows a call for r = 3
    // adds row 2 and then returns without writing.
    if (r > 0 && r >= d.nombreLignes())
        d.AjouterLigne();
    if (r >= d.nombreLignes())
        return;
    // The scroll height follows the bottom of this row's duration box plus the margin, so the new
    // row can be scrolled to.
    d.DefinirHauteurDefilement(d.DureePiste[r]->Top() + d.DureePiste[r]->Height() + frmModif::kMargeDefilement);
    d.NumPiste[r]->setText(numero);
    d.Piste[r]->setText(titre);
    d.DureePiste[r]->setText(duree);
    for (ChampTexte *box : {d.NumPiste[r], d.Piste[r], d.DureePiste[r]}) {
        // The cursor is moved to 0 so that long texts show their start.
        box->setCursorPosition(0);
        box->setVisible(true);
    }
}

class LignesDialogue : public discinfo::ScanRowSink {
public:
    LignesDialogue(frmModif &d, XP_ProgressBar &bp) : m_d(d), m_bp(bp) {}
    void ajouterLigne(int n, const QString &titre, const QString &duree) override
    {
        // Scan rows count from 0 and are shown from 1 in three digits: n = 0 shows "001".
        ecrireLigne(m_d, n, platform::vb::format(n + 1, QStringLiteral("000")), titre, duree);
    }
    void fichierRencontre(const QString &nom) override
    {
        m_d.Contenu->setText(nom);
        m_d.Contenu->repaint();
    }
    void progression(qint32 valeur) override
    {
        m_bp.setValue(valeur);
    }
    void patienter() override { garderPeint(); }

private:
    frmModif &m_d;
    XP_ProgressBar &m_bp;
};

// What follows "La recherche CDDB a échoué : " for a failure the client
// reported: its own short French cause, but for the missing address, whose
// text the client's event keeps as it always was.
QString raisonEchec(qint32 numero, const QString &description)
{
    if (numero == discinfo::uFREEDB::kNoEmailAddress)
        return QStringLiteral("adresse e-mail absente");
    return description;
}

// The root of the MP3 scan for a drive text: "D" and "D:" become "D:\" (the
// form the scan maps to the drive's mount folder).
QString racineScan(const QString &source)
{
    QString racine = source;
    // "D" becomes "D:\" and "D:" becomes "D:\"; longer texts such as "D:\Musique" stay as they
    // are.
    if (racine.size() < 2)
        racine += QStringLiteral(":\\");
    else if (racine.size() == 2)
        racine += QLatin1Char('\\');
    return racine;
}

} // namespace

void garderPeint()
{
    // The static timer starts invalid, so the first call always paints; later calls paint at most
    // once per 50 ms. User input is excluded so that clicks wait until the analysis ends.
    static QElapsedTimer horloge;
    if (horloge.isValid() && horloge.elapsed() < kIntervallePeintureMs)
        return;
    horloge.start();
    shell().keepPainted();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ligneDeCommande()
{
    // A line set through setLigneDeCommande takes precedence; otherwise the program's arguments
    // without its own name, joined by spaces.
    if (g_ligneDeCommande)
        return *g_ligneDeCommande;
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(QLatin1Char(' '));
}

void setLigneDeCommande(std::optional<QString> ligne) { g_ligneDeCommande = std::move(ligne); }

// A fresh start has analysed nothing and reads its own command line.
AMBRELO_STATE_RESET([] {
    LecteurSource.clear();
    OctetsOccupes = 0;
    g_scan.reinitialiser();
    g_ligneDeCommande.reset();
    g_enCours = false;
});

void installerAnalyse()
{
    frmModif::setAnalyseSource([](frmModif &d, const QString &drive, const QString &kind) {
        // The dialog keeps the analysis text: "" on success, otherwise the reason shown to the
        // user.
        d.EtatAnalyse = Analyser(d, drive, kind);
    });
}

QString Analyser(frmModif &d, const QString &drive, const QString &kind)
{
    // A call made while an analysis runs returns "" at once and does nothing.
    if (g_enCours)
        return {};
    g_enCours = true;
    // Fin clears the busy flag on every return path.
    struct Fin {
        ~Fin() { g_enCours = false; }
    } fin;
    // Painting processes events, so the dialog may be destroyed during the analysis; the guarded
    // pointer detects that and "" is returned.
    QPointer<frmModif> dialogue(&d);

    LecteurSource = drive;
    // The drive information is read from the first character of the drive text alone.
    const platform::ControlError erreur = d.bsDrive1->GetInfo(drive.left(1));
    if (erreur) {
        Informer(erreur.Description);
        return {};
    }
    OctetsOccupes = d.bsDrive1->DriveSpaceTotal() - d.bsDrive1->DriveSpaceFree();

    discinfo::uFREEDB &cddb = *d.uFREEDB1;
    // The client cannot reach the window itself: it gets the painting step
    // and the inexact-match dialog from here.
    cddb.setKeepPainted(garderPeint);
    cddb.setMatchChooser(fuzzyMatchChooser());
    QString echec;
    // Only the first failure is kept. The connection is removed after AnalyserSource so that later
    // client errors do not write into this function's local.
    const QMetaObject::Connection ecoute = QObject::connect(
        &cddb, &discinfo::uFREEDB::ProtocolError, &cddb, [&echec](qint32 numero, const QString &description) {
            if (!echec.isEmpty())
                return;
            echec = QStringLiteral("La recherche CDDB a échoué : ") + raisonEchec(numero, description);
        });
    AnalyserSource(d, drive, kind, cddb, *d.BP);
    QObject::disconnect(ecoute);
    if (!dialogue)
        return {};
    if (kind == QLatin1String("Audio") && cddb.GetAlbumTracks() == 0) {
        // A device the user may not open looks like an empty drive to every
        // reader; the cause is worth more than "no disc".
        if (const int erreurOuverture = cddb.mediaOpenError())
            return discinfo::DriveOpenFailureText(drive, cddb.mediaDevice(), erreurOuverture,
                                                  discinfo::OwningGroupName(cddb.mediaDevice()));
        // A drive of that type with no tracks and no reported CDDB failure gets the empty-drive
        // text.
        if (d.bsDrive1->DriveType() == 5 && echec.isEmpty())
            return QStringLiteral("Aucun disque audio dans le lecteur %1").arg(drive);
    }
    // A folder scan needs the drive's mount folder; without one the scan found nothing to read.
    if (kind != QLatin1String("Audio") && discinfo::Mp3FolderScan::dossierRacine(racineScan(drive)).isEmpty())
        return QStringLiteral("Aucun dossier n'est monté pour le lecteur %1").arg(drive);
    return echec;
}

void AnalyserSource(frmModif &d, const QString &source, const QString &kind, discinfo::uFREEDB &cddb,
                    XP_ProgressBar &bp)
{
    bp.setValue(0);
    bp.setVisible(true);
    bp.setMax(100);
    g_scan.reinitialiser();
    g_scan.OctetsOccupes = OctetsOccupes;
    if (kind == QLatin1String("Audio")) {
        RechercherAlbumCd(d, cddb, bp);
    } else {
        LignesDialogue lignes(d, bp);
        g_scan.ParcourirRepertoires(racineScan(source), lignes);
    }
    bp.setVisible(false);
}

void ConfigurerFreedb(discinfo::uFREEDB &cddb)
{
    const QString app = platform::AppInfo::Title();
    cddb.setAppName(app);
    cddb.setAppVersion(discinfo::uFREEDB::defaultAppVersion());
    cddb.setCDDBInterface(0);
    cddb.setCDDBMode(0);
    cddb.setUseFirstMatch(true);
    cddb.setAllowSubmission(false);
    cddb.setUseFirstMatch(false);
    cddb.setCDDBFilePath(platform::Settings::get(app, QStringLiteral("Freedb"), QStringLiteral("BaseLocale"), QString()));
    cddb.setCDDBServer(platform::Settings::get(app, QStringLiteral("Freedb"), QStringLiteral("Serveur"),
                                               discinfo::uFREEDB::kDefaultServer));
    cddb.setEmailAddress(kAdresseContact);
    cddb.setQueryLocalDatabase(false);
}

QString ligneDebug(const QString &heure, const QString &toc, qint32 resultat)
{
    // A result that is not negative gets an extra space, so 2 gives " - rslt :  2" and -1 gives "
    // - rslt : -1".
    return heure + QStringLiteral(" - Toc : ") + toc + QStringLiteral(" - rslt : ")
         + (resultat >= 0 ? QStringLiteral(" ") : QString()) + QString::number(resultat);
}

void EcrireDebug(const QString &ligne)
{
    // Each line is appended in the local 8-bit encoding with CRLF; a file that will not open is
    // only logged.
    QFile f(platform::ProgramFolder::filePath(QStringLiteral("debug.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcEditors) << "lookup trace" << f.fileName() << "cannot be opened:" << f.errorString();
        return;
    }
    f.write((ligne + QStringLiteral("\r\n")).toLocal8Bit());
}

QString RechercherAlbumCd(frmModif &d, discinfo::uFREEDB &cddb, XP_ProgressBar &bp)
{
    bp.setValue(0);
    bp.setVisible(true);
    ConfigurerFreedb(cddb);
    garderPeint();
    const QString toc = cddb.GetMediaTOC(LecteurSource);
    // The lookup can last the whole network budget: the status line says it
    // runs, so that the last analysis's failure does not seem to be this one.
    if (!toc.trimmed().isEmpty()) {
        d.Contenu->setText(QStringLiteral("Recherche CDDB en cours…"));
        garderPeint();
    }
    const qint32 resultat = cddb.LookupMediaByToc(toc);
    d.Contenu->clear();
    // The trace is written only when the whole command line is "debug".
    if (ligneDeCommande() == QLatin1String("debug"))
        EcrireDebug(ligneDebug(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), toc, resultat));
    RemplirPistesCd(d, cddb, bp);
    bp.setVisible(false);
    return toc;
}

void RemplirPistesCd(frmModif &d, discinfo::uFREEDB &cddb, XP_ProgressBar &bp)
{
    // CD-Text fields are split on "|" and kept to 120. Track i takes part i + 4 (track 1 takes
    // part 5), used only when the CDDB name is blank.
    const QStringList cdText = cddb.GetCdText().split(QLatin1Char('|')).mid(0, 120);
    const qint16 n = cddb.GetAlbumTracks();
    bp.setMax(n);
    // i > 0 stops the loop should incrementing the 16-bit counter wrap it past 32767.
    for (qint16 i = 1; i <= n && i > 0; ++i) {
        const int r = i - 1;
        const QString duree = cddb.SecondsToTimeString(cddb.GetTrackTime(i));
        QString titre = cddb.GetTrackName(i);
        const int partie = i + 4;
        if (partie < cdText.size() && !cdText.at(partie).isEmpty() && platform::vb::trimBlanks(titre).isEmpty())
            titre = cdText.at(partie);
        ecrireLigne(d, r, platform::vb::format(i, QStringLiteral("000")), titre, duree);
        bp.setValue(i);
        garderPeint();
    }
}

} // namespace RechercheMorceauxMusic
