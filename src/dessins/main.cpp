// Draws, while the program is built, the pictures its start shows, and writes
// them for the program to compile in (core/DessinsPrets.h):
//
//   ambrelo_dessins <output.cpp>
//
// writes the packed pictures to <output.cpp>.bin and a source that takes that
// file in whole as kDessinsPrets (its length in kTailleDessinsPrets). The
// source names the pictures' digest, so that it changes, and is compiled
// again, exactly when a picture does; files that already hold the same
// pictures are left untouched.
#include "core/DessinsPrets.h"
#include "core/Pictures.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>

#include <cstdio>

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

    const QByteArray bloc = emballerDessins(DessinerDessinsGardes());
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString binaire = source + QStringLiteral(".bin");
    const QByteArray empreinte = QCryptographicHash::hash(bloc, QCryptographicHash::Sha256).toHex();
    const QByteArray texte =
        "// Written by ambrelo_dessins while the program is built: the pictures its\n"
        "// start shows, packed (core/DessinsPrets.h). Do not edit.\n"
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
