// Draws, while the program is built, the pictures its start shows, decodes
// the shipped textures (every file of ":/textures", the resource the start
// copies into the user's folder) through the program's own picture reader,
// and writes them all for the program to compile in (core/DessinsPrets.h):
//
//   ambrelo_dessins <output.cpp>
//
// writes the packed pictures to <output.cpp>.bin and a source that takes that
// file in whole as kDessinsPrets (its length in kTailleDessinsPrets). The
// source names the pictures' digest, so that it changes, and is compiled
// again, exactly when a picture does; files that already hold the same
// pictures are left untouched.
//
// A texture is kept under the key of its file's bytes (cleContenuImage); one
// that does not decode stops the build, rather than leave a start that
// quietly decodes it again.
#include "core/DessinsPrets.h"
#include "core/Pictures.h"
#include "platform/PictureReader.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <optional>

namespace {

// Writes `contents` to `path` unless the file already holds them.
bool ecrireSiChange(const QString &path, const QByteArray &contents)
{
    QFile existant(path);
    if (existant.open(QIODevice::ReadOnly) && existant.readAll() == contents)
        return true;
    existant.close();
    QFile sortie(path);
    return sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) && sortie.write(contents) == contents.size()
        && sortie.flush();
}

// The shipped textures, whole and as the program reads them, by the key of
// their bytes; nothing when one does not read or decode.
std::optional<QList<std::pair<QString, QImage>>> decoderTextures()
{
    QList<std::pair<QString, QImage>> textures;
    const QDir dossier(QStringLiteral(":/textures"));
    for (const QString &nom : dossier.entryList(QDir::Files, QDir::Name)) {
        const QString chemin = dossier.filePath(nom);
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "ambrelo_dessins: cannot read %s\n", qPrintable(chemin));
            return std::nullopt;
        }
        const QByteArray octets = fichier.readAll();
        const QImage image = lireImageReduite(chemin, QSize()).image;
        if (image.isNull() || octets.size() > kTailleMaxContenuGarde) {
            std::fprintf(stderr, "ambrelo_dessins: the texture %s does not decode or is too large to keep\n",
                         qPrintable(chemin));
            return std::nullopt;
        }
        textures.append({cleContenuImage(octets), image});
    }
    // The resource is built into this program: none found means it was left out.
    if (textures.isEmpty()) {
        std::fprintf(stderr, "ambrelo_dessins: no shipped texture found under :/textures\n");
        return std::nullopt;
    }
    return textures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ambrelo_dessins <output.cpp>\n");
        return 2;
    }
    // Drawn off screen, as the program draws its pictures into memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const auto textures = decoderTextures();
    if (!textures)
        return 1;
    const QByteArray bloc = emballerDessins(DessinerDessinsGardes() + *textures);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString binaire = source + QStringLiteral(".bin");
    const QByteArray empreinte = QCryptographicHash::hash(bloc, QCryptographicHash::Sha256).toHex();
    const QByteArray texte =
        "// Written by ambrelo_dessins while the program is built: the pictures its\n"
        "// start shows and the shipped textures, packed (core/DessinsPrets.h). Do not edit.\n"
        "// Pictures " + empreinte + "\n"
        "extern const unsigned char kDessinsPrets[];\n"
        "extern const long kTailleDessinsPrets;\n"
        "const long kTailleDessinsPrets = " + QByteArray::number(bloc.size()) + ";\n"
        "__asm__(\".pushsection .rodata\\n\"\n"
        "        \".balign 16\\n\"\n"
        "        \".globl kDessinsPrets\\n\"\n"
        "        \".type kDessinsPrets, @object\\n\"\n"
        "        \"kDessinsPrets:\\n\"\n"
        "        \".incbin \\\"" + binaire.toLocal8Bit() + "\\\"\\n\"\n"
        "        \".size kDessinsPrets, .-kDessinsPrets\\n\"\n"
        "        \".popsection\\n\");\n";
    if (!ecrireSiChange(binaire, bloc) || !ecrireSiChange(source, texte)) {
        std::fprintf(stderr, "ambrelo_dessins: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
