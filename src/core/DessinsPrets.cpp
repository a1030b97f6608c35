#include "DessinsPrets.h"

#include "Journal.h"
#include "platform/ProcessState.h"
#include "platform/RegularFile.h"
#include "widgets/DisplayPictureCache.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>


namespace {

constexpr char kEntete[] = "AMBDES2\n";
constexpr qsizetype kLongueurEntete = sizeof(kEntete) - 1;
// Each picture's rows start at a multiple of this from the block's start.
constexpr qsizetype kAlignement = 16;

void ajouter(QByteArray &out, quint32 value, int octets)
{
    for (int i = 0; i < octets; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void remplacer(QByteArray &out, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A picture of the block: its rows stay where they are in the block.
struct Entree {
    int largeur = 0;
    int hauteur = 0;
    QImage::Format format = QImage::Format_Invalid;
    qsizetype octetsParLigne = 0;
    QByteArrayView lignes;
};

// Reads the block from its start; every length is checked against what is left.
class Lecteur {
public:
    explicit Lecteur(QByteArrayView block) : m_block(block) {}

    std::optional<quint32> nombre(int octets)
    {
        if (m_block.size() - m_pos < octets)
            return std::nullopt;
        quint32 v = 0;
        for (int i = 0; i < octets; ++i)
            v |= quint32(quint8(m_block[m_pos + i])) << (8 * i);
        m_pos += octets;
        return v;
    }

    std::optional<QByteArrayView> octets(qsizetype n)
    {
        if (n < 0 || m_block.size() - m_pos < n)
            return std::nullopt;
        const QByteArrayView v = m_block.sliced(m_pos, n);
        m_pos += n;
        return v;
    }

private:
    QByteArrayView m_block;
    qsizetype m_pos = 0;
};

// The pictures of a block, by key; nothing for a block whose index does not
// read, or names rows outside the block or of another size than the picture's.
// Only the index is read: the rows are touched when a picture is asked for.
std::optional<QList<std::pair<QString, Entree>>> lireBloc(QByteArrayView block)
{
    if (!block.startsWith(QByteArrayView(kEntete, kLongueurEntete)))
        return std::nullopt;
    Lecteur l(block.sliced(kLongueurEntete));
    const auto nombre = l.nombre(4);
    if (!nombre)
        return std::nullopt;
    QList<std::pair<QString, Entree>> entrees;
    qsizetype fin = 0;
    for (quint32 i = 0; i < *nombre; ++i) {
        const auto longueurCle = l.nombre(2);
        const auto cle = longueurCle ? l.octets(*longueurCle) : std::nullopt;
        const auto largeur = l.nombre(2), hauteur = l.nombre(2), format = l.nombre(1);
        const auto parLigne = l.nombre(4), debut = l.nombre(4), longueur = l.nombre(4);
        if (!cle || !largeur || !hauteur || !format || !parLigne || !debut || !longueur || *largeur == 0
            || *hauteur == 0 || *format <= QImage::Format_Invalid || *format >= QImage::NImageFormats
            || *debut % kAlignement != 0 || *parLigne % 4 != 0 || qsizetype(*debut) < fin
            || qsizetype(*longueur) != qsizetype(*parLigne) * qsizetype(*hauteur)
            || block.size() - qsizetype(*debut) < qsizetype(*longueur))
            return std::nullopt;
        Entree e;
        e.largeur = int(*largeur);
        e.hauteur = int(*hauteur);
        e.format = QImage::Format(*format);
        e.octetsParLigne = qsizetype(*parLigne);
        e.lignes = block.sliced(*debut, *longueur);
        fin = qsizetype(*debut) + qsizetype(*longueur);
        entrees.append({QString::fromLatin1(cle->data(), cle->size()), e});
    }
    // Nothing after the last rows (nor after the index of an empty block).
    if ((*nombre == 0 && block.size() != kLongueurEntete + 4) || (*nombre != 0 && fin != block.size()))
        return std::nullopt;
    return entrees;
}

// The picture of an entry over its rows in the block (no copy; a change to it
// copies them first); null when the rows do not make the picture.
QImage surLeBloc(const Entree &e)
{
    const auto *rows = reinterpret_cast<const uchar *>(e.lignes.data());
    QImage img(rows, e.largeur, e.hauteur, e.octetsParLigne, e.format);
    if (img.isNull() || img.sizeInBytes() != e.lignes.size())
        return QImage();
    // Rows a picture cannot stand on as they lie are copied.
    if (quintptr(rows) % 4 != 0)
        return img.copy();
    return img;
}

QHash<QString, Entree> &installes()
{
    static QHash<QString, Entree> entrees;
    return entrees;
}

// The lengths of the files whose pictures are kept by their bytes: a file of
// any other length is not read.
QSet<qint64> &longueursGardees()
{
    static QSet<qint64> longueurs;
    return longueurs;
}

constexpr QLatin1String kPrefixeContenu("contenu:");

// The file length a key of cleContenuImage names; nothing for another key.
std::optional<qint64> longueurDeCle(const QString &cle)
{
    if (!cle.startsWith(kPrefixeContenu))
        return std::nullopt;
    const qsizetype fin = cle.indexOf(QLatin1Char(':'), kPrefixeContenu.size());
    if (fin < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 longueur = QStringView(cle).sliced(kPrefixeContenu.size(), fin - kPrefixeContenu.size()).toLongLong(&ok);
    if (!ok || longueur < 0)
        return std::nullopt;
    return longueur;
}

} // namespace

AMBRELO_STATE_RESET([] {
    installes().clear();
    longueursGardees().clear();
});

QString cleDessin(const char *nom, const QSize &size)
{
    return QLatin1String(nom) + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height());
}

QString cleImageAnimation(const char *nom, int index)
{
    return QLatin1String(nom) + QLatin1Char('#') + QString::number(index);
}

QString cleContenuImage(QByteArrayView bytes)
{
    return kPrefixeContenu + QString::number(bytes.size()) + QLatin1Char(':')
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray emballerDessins(const QList<std::pair<QString, QImage>> &dessins)
{
    QByteArray out(kEntete, kLongueurEntete);
    ajouter(out, quint32(dessins.size()), 4);
    // The index first, with the start of each picture's rows filled in below.
    QList<qsizetype> places;
    for (const auto &[cle, image] : dessins) {
        const QByteArray nom = cle.toLatin1();
        ajouter(out, quint32(nom.size()), 2);
        out.append(nom);
        ajouter(out, quint32(image.width()), 2);
        ajouter(out, quint32(image.height()), 2);
        ajouter(out, quint32(image.format()), 1);
        ajouter(out, quint32(image.bytesPerLine()), 4);
        places << out.size();
        ajouter(out, 0, 4);
        ajouter(out, quint32(image.sizeInBytes()), 4);
    }
    for (qsizetype i = 0; i < dessins.size(); ++i) {
        out.append(QByteArray((kAlignement - out.size() % kAlignement) % kAlignement, '\0'));
        remplacer(out, places[i], quint32(out.size()));
        const QImage &image = dessins[i].second;
        out.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    }
    return out;
}

QList<std::pair<QString, QImage>> deballerDessins(QByteArrayView block)
{
    QList<std::pair<QString, QImage>> dessins;
    const auto entrees = lireBloc(block);
    if (!entrees)
        return dessins;
    for (const auto &[cle, e] : *entrees) {
        // Copied: the pictures outlive the block.
        const QImage img = surLeBloc(e).copy();
        if (img.isNull())
            return {};
        dessins.append({cle, img});
    }
    return dessins;
}

void installerDessinsPrets(QByteArrayView block)
{
    installes().clear();
    longueursGardees().clear();
    if (block.isEmpty())
        return;
    const auto entrees = lireBloc(block);
    if (!entrees) {
        qCWarning(lcCore) << "the pictures kept by the build do not read; every picture is drawn";
        return;
    }
    for (const auto &[cle, e] : *entrees) {
        installes().insert(cle, e);
        if (const auto longueur = longueurDeCle(cle); longueur && *longueur <= kTailleMaxContenuGarde)
            longueursGardees().insert(*longueur);
    }
}

std::optional<QImage> dessinPret(const QString &cle)
{
    const auto it = installes().constFind(cle);
    if (it == installes().constEnd())
        return std::nullopt;
    QImage img = surLeBloc(*it);
    if (img.isNull()) {
        qCWarning(lcCore) << "the kept picture" << cle << "does not unpack; it is drawn";
        return std::nullopt;
    }
    return img;
}

std::optional<QImage> imagePreteDuFichier(const QString &path)
{
    if (longueursGardees().isEmpty() || path.isEmpty())
        return std::nullopt;
    // Only a plain file of a kept length is opened (never a device or a
    // pipe, whose opening may wait).
    const QFileInfo info(path);
    if (!info.isFile() || !longueursGardees().contains(info.size()))
        return std::nullopt;
    QFile fichier;
    if (!platform::openRegularFile(fichier, path))
        return std::nullopt;
    // The key names the bytes read, so a file that changed length meanwhile
    // is simply not found.
    const QByteArray octets = fichier.read(kTailleMaxContenuGarde + 1);
    if (octets.size() > kTailleMaxContenuGarde)
        return std::nullopt;
    return dessinPret(cleContenuImage(octets));
}

QImage imageEntiere(const QString &path)
{
    if (std::optional<QImage> prete = imagePreteDuFichier(path))
        return *std::move(prete);
    return DisplayPictureCache::instance().charger(path, QSize()).image;
}
