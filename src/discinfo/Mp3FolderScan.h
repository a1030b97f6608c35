#pragma once
// The MP3 side of the album analysis: walks the folder tree of a drive and
// gives one row (title, duration) per MP3 file to a sink, which also shows
// each file met and the progress.
//
// Roots are drive texts ("D:\", "D:", "D") mapped to the drive's mount
// folder, or plain folders. The walk is depth-first, each folder's own files
// first, names in case-insensitive order; it follows no link to a folder,
// enters no folder twice (device, inode) and keeps its own stack, so loops
// and deep trees are harmless. Only regular files are counted and read. The
// skip rules (recycle bins and the volume information folder directly under
// the root, browser caches anywhere) count from the root. Files and folders
// are opened by the bytes of their names, which need not be UTF-8; a name
// that is not is shown as Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace discinfo {

class ScanRowSink {
public:
    virtual ~ScanRowSink() = default;
    // Row n (from 0) for an MP3 file.
    virtual void ajouterLigne(int n, const QString &titre, const QString &duree) = 0;
    // The name of a file met (every file, MP3 or not).
    virtual void fichierRencontre(const QString &nom) { Q_UNUSED(nom); }
    // The progress bar's new value.
    virtual void progression(qint32 valeur) { Q_UNUSED(valeur); }
    // Called once per directory entry: the host may repaint.
    virtual void patienter() {}
};

class Mp3FolderScan {
public:
    // The scan state, reset by reinitialiser().
    int CompteurPistes = 0;
    double OctetsLus = 0;
    QStringList TitresPistes{QString()};
    QStringList DureesPistes{QString()};
    // Bytes in use on the drive: the progress bar's 100 % mark.
    double OctetsOccupes = 0;

    void reinitialiser();

    // Walks the tree under root; rows go to the sink.
    void ParcourirRepertoires(const QString &root, ScanRowSink &sink);

    // The part of a path after its last "/" ("" when none or at the end).
    static QString NomFichier(const QString &path);
    // The first letter of every word upper case, all others lower case.
    static QString CasseTitre(const QString &text);
    // OctetsLus × 100 / OctetsOccupes, rounded half to even, within 32 bits.
    static qint32 valeurProgression(double octetsLus, double octetsOccupes);
    // The folder a root names: a drive text maps to its mount folder.
    static QString dossierRacine(const QString &root);
    // True when a folder (path relative to the root, "/" separated, without
    // a trailing "/") is skipped.
    static bool dossierIgnore(const QString &relative);

private:
    // `chemin` is the file's path as the file system holds it; `nom` its
    // name as rows show it.
    void ajouterFichier(const QByteArray &chemin, const QString &nom, ScanRowSink &sink);
};

} // namespace discinfo
