#include "discinfo/Mp3FolderScan.h"

#include "discinfo/clsMP3.h"
#include "platform/ControlCharacters.h"
#include "platform/DriveVolumes.h"
#include "platform/TextFile.h"
#include "discinfo/Journal.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace discinfo {

namespace {

struct Entree {
    QByteArray brut; // the name as the file system holds it: files open by it
    QString nom;     // the same, readable
    bool dossier = false;
    qint64 taille = 0;
};

struct Cle {
    dev_t dev;
    ino_t ino;
    bool operator==(const Cle &o) const { return dev == o.dev && ino == o.ino; }
};
size_t qHash(const Cle &k, size_t seed = 0) { return ::qHash(quint64(k.ino), seed) ^ ::qHash(quint64(k.dev), seed); }

bool caractereBlanc(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == 0 || u == u'\t' || u == u'\n' || u == 0x0B || u == 0x0C || u == u'\r';
}

// A file name for the eye. Names that are no UTF-8 were mostly written by
// systems using Latin-1 or Windows-1252 (the discs this program meets), so
// they are read as Windows-1252 rather than shown with replacement marks.
// Control characters, which a name may hold, reach no row.
QString nomLisible(const QByteArray &brut)
{
    const QString nom = QFile::decodeName(brut);
    if (QFile::encodeName(nom) == brut)
        return platform::WithoutControlCharacters(nom);
    return platform::WithoutControlCharacters(platform::Cp1252::decode(brut));
}

// The entries of one folder: regular files and folders that are no links,
// names in case-insensitive order. The folder's own identity goes to `cle`.
bool lireDossier(const QByteArray &chemin, std::vector<Entree> &entrees, Cle &cle)
{
    entrees.clear();
    const int fd = ::open(chemin.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    cle = {st.st_dev, st.st_ino};
    DIR *d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    while (dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        struct stat es {};
        if (::fstatat(::dirfd(d), n, &es, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Entree entree;
        entree.brut = QByteArray(n);
        entree.nom = nomLisible(entree.brut);
        if (S_ISDIR(es.st_mode)) {
            entree.dossier = true;
        } else if (S_ISLNK(es.st_mode)) {
            // A link counts only when it leads to a regular file.
            if (::fstatat(::dirfd(d), n, &es, 0) != 0 || !S_ISREG(es.st_mode))
                continue;
            entree.taille = es.st_size;
        } else if (S_ISREG(es.st_mode)) {
            entree.taille = es.st_size;
        } else {
            continue;
        }
        entrees.push_back(std::move(entree));
    }
    ::closedir(d);
    std::sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) {
        const int c = QString::compare(a.nom, b.nom, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return a.nom != b.nom ? a.nom < b.nom : a.brut < b.brut;
    });
    return true;
}

} // namespace

void Mp3FolderScan::reinitialiser()
{
    CompteurPistes = 0;
    OctetsLus = 0;
    TitresPistes = QStringList{QString()};
    DureesPistes = QStringList{QString()};
}

QString Mp3FolderScan::NomFichier(const QString &path)
{
    const qsizetype i = path.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : path.mid(i + 1);
}

QString Mp3FolderScan::CasseTitre(const QString &text)
{
    QString out = text;
    bool debut = true;
    for (QChar &c : out) {
        if (caractereBlanc(c)) {
            debut = true;
            continue;
        }
        c = debut ? c.toUpper() : c.toLower();
        debut = false;
    }
    return out;
}

qint32 Mp3FolderScan::valeurProgression(double octetsLus, double octetsOccupes)
{
    const double v = std::nearbyint(octetsLus * 100.0 / octetsOccupes); // default mode: half to even
    if (!(v > double(std::numeric_limits<qint32>::min())))
        return std::isnan(v) ? 0 : std::numeric_limits<qint32>::min();
    if (v >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(v);
}

QString Mp3FolderScan::dossierRacine(const QString &root)
{
    // "D:\", "D:" and "D" name a drive; anything longer is a folder.
    QString r = root;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool lettre = !r.isEmpty() && r.at(0).isLetter()
                     && (r.size() == 1 || (r.at(1) == QLatin1Char(':') && (r.size() == 2 || r.mid(2) == QLatin1String("/"))));
    if (lettre)
        return platform::volumes::mountFolder(r.left(1));
    return r;
}

bool Mp3FolderScan::dossierIgnore(const QString &relative)
{
    if (relative.left(8).toUpper() == QLatin1String("RECYCLER") || relative.left(8).toUpper() == QLatin1String("RECYCLED"))
        return true;
    if (relative.left(25) == QLatin1String("System Volume Information"))
        return true;
    return relative.contains(QLatin1String("Temporary Internet Files"));
}

void Mp3FolderScan::ParcourirRepertoires(const QString &root, ScanRowSink &sink)
{
    const QString dossierBase = dossierRacine(root);
    if (dossierBase.isEmpty())
        return;
    QByteArray base = QFile::encodeName(dossierBase);
    while (base.size() > 1 && base.endsWith('/'))
        base.chop(1);

    // Folders still to walk, relative to the root; the top of the stack is
    // walked next. Paths are kept as the file system's bytes, so that a
    // folder whose name is no UTF-8 can still be entered; the readable form
    // serves the skip rules.
    struct Relatif {
        QByteArray brut;
        QString lisible;
    };
    std::vector<Relatif> pile{Relatif{}};
    QSet<Cle> vus;
    std::vector<Entree> entrees;
    while (!pile.empty()) {
        const Relatif relatif = pile.back();
        pile.pop_back();
        if (!relatif.brut.isEmpty()) {
            sink.patienter();
            if (dossierIgnore(relatif.lisible))
                continue;
        }
        const QByteArray dossier =
            relatif.brut.isEmpty() ? base : (base == "/" ? base : base + '/') + relatif.brut;
        Cle cle{};
        if (!lireDossier(dossier, entrees, cle)) {
            qCWarning(lcDiscinfo) << "folder" << QFile::decodeName(dossier) << "cannot be read; its music is skipped";
            continue;
        }
        if (vus.contains(cle))
            continue;
        vus.insert(cle);
        const QByteArray prefixe = dossier.endsWith('/') ? dossier : dossier + '/';
        std::vector<Relatif> sousDossiers;
        for (const Entree &e : entrees) {
            sink.patienter();
            if (e.dossier) {
                sousDossiers.push_back(relatif.brut.isEmpty()
                                           ? Relatif{e.brut, e.nom}
                                           : Relatif{relatif.brut + '/' + e.brut, relatif.lisible + QLatin1Char('/') + e.nom});
                continue;
            }
            OctetsLus += double(e.taille);
            if (OctetsOccupes != 0)
                sink.progression(valeurProgression(OctetsLus, OctetsOccupes));
            sink.fichierRencontre(e.nom);
            // The name's own bytes decide (the readable name has lost its
            // control characters).
            if (e.brut.size() >= 4 && e.brut.right(4).compare(QByteArrayView(".MP3"), Qt::CaseInsensitive) == 0)
                ajouterFichier(prefixe + e.brut, e.nom, sink);
        }
        for (auto it = sousDossiers.rbegin(); it != sousDossiers.rend(); ++it)
            pile.push_back(std::move(*it));
    }
}

void Mp3FolderScan::ajouterFichier(const QByteArray &chemin, const QString &nom, ScanRowSink &sink)
{
    const int n = CompteurPistes;
    while (TitresPistes.size() <= n)
        TitresPistes.append(QString());
    while (DureesPistes.size() <= n)
        DureesPistes.append(QString());
    clsMP3 lecteur;
    lecteur.ReadMP3AtLocalPath(chemin);
    const QString titre = lecteur.Songname.trimmed();
    // A file without a title shows its name and still its playing time.
    TitresPistes[n] = titre.isEmpty() ? nom.left(nom.size() - 4) : CasseTitre(titre);
    DureesPistes[n] = lecteur.Duration.trimmed();
    sink.ajouterLigne(n, TitresPistes.at(n), DureesPistes.at(n));
    CompteurPistes = n + 1;
}

} // namespace discinfo
