/*
 * Turns an album title into a record file name, builds its path in the folder movies of the
 * program folder, flattens the record's fields into lines and writes them. NomFichierFiche
 * replaces refused characters, lone surrogates, ".." and a leading dot, then trims by bytes so
 * that the name and ".audio" fit kLongueurMaxNomFichier. EcrireFichierFiche checks the name,
 * creates the folder, refuses a folder at the path and writes the lines, giving the first failure
 * through raison.
 */
#include "FichierFiche.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kDossierFiches = QStringLiteral("movies");
const QString kExtension = QStringLiteral(".audio");

bool caractereRefuse(QChar c)
{
    switch (c.unicode()) {
    case ':': case '\\': case '/': case '#':
    case '?': case '*': case '"': case '<': case '>': case '|':
        return true;
    default:
        // Besides the listed characters: C0 controls, DEL, and any other character of category Cc
        // such as the C1 range 0x80 to 0x9F.
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
    }
}

// The longest start of name whose bytes in the file system's encoding fit
// maxBytes; a character (a surrogate pair included) is never cut.
QString couperOctets(const QString &name, qsizetype maxBytes)
{
    if (QFile::encodeName(name).size() <= maxBytes)
        return name;
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        // A high surrogate followed by a low one is measured and copied as one character of two
        // QChars; a lone surrogate counts as one.
        const qsizetype len = (name.at(i).isHighSurrogate() && i + 1 < name.size()
                               && name.at(i + 1).isLowSurrogate())
                                  ? 2
                                  : 1;
        const QString ch = name.mid(i, len);
        const qsizetype n = QFile::encodeName(ch).size();
        // Stops at the first character that would overflow, so the result is always a start of
        // name.
        if (bytes + n > maxBytes)
            break;
        out += ch;
        bytes += n;
        i += len;
    }
    return out;
}

} // namespace

QString NomFichierFiche(const QString &titre)
{
    QString nom = platform::vb::trimBlanks(titre);
    for (QChar &c : nom)
        if (caractereRefuse(c))
            c = QLatin1Char('_');
    // A lone half of a surrogate pair has no encoding in a file name.
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom.at(i);
        if (c.isHighSurrogate() && i + 1 < nom.size() && nom.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            nom[i] = QLatin1Char('_');
    }
    // Replacement runs left to right without overlap: "..." becomes "__.".
    nom.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (nom.startsWith(QLatin1Char('.')))
        nom[0] = QLatin1Char('_');
    // ".audio" is 6 bytes, so the name may take 255 - 6 = 249 bytes.
    return couperOctets(nom, kLongueurMaxNomFichier - QFile::encodeName(kExtension).size());
}

QString CheminFichierFiche(const QString &nom)
{
    return platform::ProgramFolder::filePath(kDossierFiches + QLatin1Char('/') + nom + kExtension);
}

QStringList LignesFichierFiche(const FicheTexte &fiche)
{
    QStringList lignes;
    lignes.reserve(kNombreChampsFiche);
    for (const QString &champ : fiche) {
        QString ligne = champ;
        // The pair is replaced before lone CR and LF so that it becomes one space, not two.
        ligne.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        ligne.replace(QLatin1Char('\r'), QLatin1Char(' '));
        ligne.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lignes << ligne;
    }
    return lignes;
}

bool EcrireFichierFiche(const QString &nom, const FicheTexte &fiche, QString *raison)
{
    // Stores the reason only when the caller asked for it and always returns false, so each failed
    // check ends in one return.
    const auto echec = [raison](const QString &texte) {
        if (raison)
            *raison = texte;
        return false;
    };
    if (!platform::ProgramFolder::isPlainFileName(nom + kExtension))
        return echec(QStringLiteral("nom de fichier invalide"));
    if (!platform::ProgramFolder::makeFolder(kDossierFiches))
        return echec(QStringLiteral("le dossier %1 ne peut pas être créé")
                         .arg(platform::ProgramFolder::filePath(kDossierFiches)));
    const QString chemin = CheminFichierFiche(nom);
    // A folder already at the record's path is refused before anything is written.
    if (QFileInfo(chemin).isDir())
        return echec(QStringLiteral("%1 est un dossier").arg(chemin));
    QString erreur;
    if (!platform::TextFile::writeLines(chemin, LignesFichierFiche(fiche), &erreur))
        return echec(erreur.isEmpty() ? QStringLiteral("erreur d'écriture") : erreur);
    return true;
}
