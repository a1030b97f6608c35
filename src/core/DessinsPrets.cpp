#include "DessinsPrets.h"

#include "Journal.h"
#include "platform/ProcessState.h"

#include <QHash>

#include <cstring>

namespace {

constexpr char kEntete[] = "AMBDES1\n";
constexpr qsizetype kLongueurEntete = sizeof(kEntete) - 1;

void ajouter(QByteArray &out, quint32 value, int octets)
{
    for (int i = 0; i < octets; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A picture of the block, before its rows are unpacked.
struct Entree {
    int largeur = 0;
    int hauteur = 0;
    QImage::Format format = QImage::Format_Invalid;
    qsizetype octetsParLigne = 0;
    QByteArrayView donnees;
};

// Reads the block from its start; every length is checked against what is left.
class Lecteur {
public:
    explicit Lecteur(QByteArrayView block) : m_block(block) {}

    bool fini() const { return m_pos == m_block.size(); }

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

// The pictures of a block, by key, their rows still packed; nothing for a
// block that does not read to its end.
std::optional<QList<std::pair<QString, Entree>>> lireBloc(QByteArrayView block)
{
    if (!block.startsWith(QByteArrayView(kEntete, kLongueurEntete)))
        return std::nullopt;
    Lecteur l(block.sliced(kLongueurEntete));
    QList<std::pair<QString, Entree>> entrees;
    while (!l.fini()) {
        const auto longueurCle = l.nombre(2);
        const auto cle = longueurCle ? l.octets(*longueurCle) : std::nullopt;
        const auto largeur = l.nombre(2), hauteur = l.nombre(2), format = l.nombre(1);
        const auto parLigne = l.nombre(4), longueur = l.nombre(4);
        const auto donnees = longueur ? l.octets(qsizetype(*longueur)) : std::nullopt;
        if (!donnees || !largeur || !hauteur || !format || !parLigne || *largeur == 0 || *hauteur == 0
            || *format <= QImage::Format_Invalid || *format >= QImage::NImageFormats)
            return std::nullopt;
        Entree e;
        e.largeur = int(*largeur);
        e.hauteur = int(*hauteur);
        e.format = QImage::Format(*format);
        e.octetsParLigne = qsizetype(*parLigne);
        e.donnees = *donnees;
        entrees.append({QString::fromLatin1(cle->data(), cle->size()), e});
    }
    return entrees;
}

// The picture of an entry; null when its rows do not unpack to its size.
QImage deballer(const Entree &e)
{
    QImage img(e.largeur, e.hauteur, e.format);
    if (img.isNull() || img.bytesPerLine() != e.octetsParLigne)
        return QImage();
    if (e.donnees.size() != e.octetsParLigne * e.hauteur)
        return QImage();
    std::memcpy(img.bits(), e.donnees.data(), size_t(e.donnees.size()));
    return img;
}

QHash<QString, Entree> &installes()
{
    static QHash<QString, Entree> entrees;
    return entrees;
}

} // namespace

AMBRELO_STATE_RESET([] { installes().clear(); });

QString cleDessin(const char *nom, const QSize &size)
{
    return QLatin1String(nom) + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height());
}

QString cleImageAnimation(const char *nom, int index)
{
    return QLatin1String(nom) + QLatin1Char('#') + QString::number(index);
}

QByteArray emballerDessins(const QList<std::pair<QString, QImage>> &dessins)
{
    QByteArray out(kEntete, kLongueurEntete);
    for (const auto &[cle, image] : dessins) {
        const QByteArray nom = cle.toLatin1();
        const QByteArrayView lignes(image.constBits(), image.sizeInBytes());
        ajouter(out, quint32(nom.size()), 2);
        out.append(nom);
        ajouter(out, quint32(image.width()), 2);
        ajouter(out, quint32(image.height()), 2);
        ajouter(out, quint32(image.format()), 1);
        ajouter(out, quint32(image.bytesPerLine()), 4);
        ajouter(out, quint32(lignes.size()), 4);
        out.append(lignes);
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
        QImage img = deballer(e);
        if (img.isNull())
            return {};
        dessins.append({cle, img});
    }
    return dessins;
}

void installerDessinsPrets(QByteArrayView block)
{
    installes().clear();
    if (block.isEmpty())
        return;
    const auto entrees = lireBloc(block);
    if (!entrees) {
        qCWarning(lcCore) << "the pictures kept by the build do not read; every picture is drawn";
        return;
    }
    for (const auto &[cle, e] : *entrees)
        installes().insert(cle, e);
}

std::optional<QImage> dessinPret(const QString &cle)
{
    const auto it = installes().constFind(cle);
    if (it == installes().constEnd())
        return std::nullopt;
    QImage img = deballer(*it);
    if (img.isNull()) {
        qCWarning(lcCore) << "the kept picture" << cle << "does not unpack; it is drawn";
        return std::nullopt;
    }
    return img;
}
