#pragma once
// The album dialog's analyse step: the audio disc (table of contents, CDDB
// lookup, CD-Text) or the MP3 files of the chosen drive fill the dialog's
// track rows. Installed into frmModif by installerAnalyse().
//
// Everything runs inside the button's click: the window keeps painting
// (pending paint events at most 50 ms apart, never user input) and a second
// analysis cannot start while one runs.

#include <QString>

#include <optional>

class frmModif;
class XP_ProgressBar;

namespace discinfo {
class uFREEDB;
}

namespace RechercheMorceauxMusic {

// The drive chosen in the dialog ("D:"), as the analyse step stores it.
extern QString LecteurSource;
// Bytes in use on that drive: the MP3 scan's 100 % mark.
extern double OctetsOccupes;

// The contact address sent in the CDDB greeting.
extern const QString kAdresseContact;

// Makes the dialog's analyse button run the analysis below.
void installerAnalyse();

// The click, once the dialog has emptied its rows: drive information,
// then AnalyserSource. Answers the text left in Contenu afterwards (a
// failed lookup, a drive that would not open and why, no disc, no folder
// mounted for the MP3 scan), empty when all went well. While the CDDB
// lookup runs, Contenu says so.
QString Analyser(frmModif &dialog, const QString &drive, const QString &kind);

void AnalyserSource(frmModif &dialog, const QString &source, const QString &kind, discinfo::uFREEDB &cddb,
                    XP_ProgressBar &bp);
void ConfigurerFreedb(discinfo::uFREEDB &cddb);
// Answers the TOC string read (empty without a disc).
QString RechercherAlbumCd(frmModif &dialog, discinfo::uFREEDB &cddb, XP_ProgressBar &bp);
void RemplirPistesCd(frmModif &dialog, discinfo::uFREEDB &cddb, XP_ProgressBar &bp);
// Appends the line and CR LF to "debug.txt" in the program folder; a failed
// write is ignored.
void EcrireDebug(const QString &ligne);
// The debug line for a TOC string and a lookup result, at that time of day.
QString ligneDebug(const QString &heure, const QString &toc, qint32 resultat);

// The command line after the program's name, words joined by one blank;
// tests set it (std::nullopt gives the real one back).
QString ligneDeCommande();
void setLigneDeCommande(std::optional<QString> ligne);

// The window's painting step during an analysis (throttled).
void garderPeint();

} // namespace RechercheMorceauxMusic
