#include "discinfo/Mp3FolderScan.h"

#include "discinfo/clsMP3.h"
#include "platform/DriveVolumes.h"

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
    QString nom;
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

// The entries of one folder: regular files and folders that are no links,
// names in case-insensitive order. The folder's own identity goes to `cle`.
bool lireDossier(const QString &dossier, std::vector<Entree> &entrees, Cle &cle)
{
    entrees.clear();
    const QByteArray chemin = QFile::encodeName(dossier);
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
        entree.nom = QFile::decodeName(n);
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
        return c != 0 ? c < 0 : a.nom < b.nom;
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
    QString base = dossierRacine(root);
    if (base.isEmpty())
        return;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);

    // Folders still to walk, as paths relative to the root; the top of the
    // stack is walked next.
    std::vector<QString> pile{QString()};
    QSet<Cle> vus;
    std::vector<Entree> entrees;
    while (!pile.empty()) {
        const QString relatif = pile.back();
        pile.pop_back();
        if (!relatif.isEmpty()) {
            sink.patienter();
            if (dossierIgnore(relatif))
                continue;
        }
        const QString dossier = relatif.isEmpty() ? base : (base == QLatin1String("/") ? base : base + QLatin1Char('/')) + relatif;
        Cle cle{};
        if (!lireDossier(dossier, entrees, cle) || vus.contains(cle))
            continue;
        vus.insert(cle);
        const QString prefixe = dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
        std::vector<QString> sousDossiers;
        for (const Entree &e : entrees) {
            sink.patienter();
            if (e.dossier) {
                sousDossiers.push_back(relatif.isEmpty() ? e.nom : relatif + QLatin1Char('/') + e.nom);
                continue;
            }
            OctetsLus += double(e.taille);
            if (OctetsOccupes != 0)
                sink.progression(valeurProgression(OctetsLus, OctetsOccupes));
            sink.fichierRencontre(e.nom);
            if (e.nom.size() >= 4 && e.nom.right(4).compare(QLatin1String(".MP3"), Qt::CaseInsensitive) == 0)
                ajouterFichier(prefixe, e.nom, sink);
        }
        for (auto it = sousDossiers.rbegin(); it != sousDossiers.rend(); ++it)
            pile.push_back(std::move(*it));
    }
}

void Mp3FolderScan::ajouterFichier(const QString &dossier, const QString &nom, ScanRowSink &sink)
{
    const int n = CompteurPistes;
    while (TitresPistes.size() <= n)
        TitresPistes.append(QString());
    while (DureesPistes.size() <= n)
        DureesPistes.append(QString());
    clsMP3 lecteur;
    lecteur.ReadMP3(dossier + nom);
    const QString titre = lecteur.Songname.trimmed();
    // A file without a title shows its name and still its playing time.
    TitresPistes[n] = titre.isEmpty() ? nom.left(nom.size() - 4) : CasseTitre(titre);
    DureesPistes[n] = lecteur.Duration.trimmed();
    sink.ajouterLigne(n, TitresPistes.at(n), DureesPistes.at(n));
    CompteurPistes = n + 1;
}

} // namespace discinfo
