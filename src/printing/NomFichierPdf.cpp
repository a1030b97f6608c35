#include "NomFichierPdf.h"

#include "model/FichierFiche.h"
#include "platform/SystemPrinter.h"
#include "platform/ValueRules.h"

#include <QFile>

QString NomFichierPdf(const QString &titre, const QString &boite)
{
    QString nom = NomFichierFiche(titre);
    if (nom.isEmpty())
        return boite;
    const QString suite = QStringLiteral(" - ") + boite;
    const qsizetype place = kLongueurMaxNomFichier - QFile::encodeName(suite + QStringLiteral(".pdf")).size();
    // The record name is already cut to fit ".audio"; the box name takes a
    // little more room, so a few more characters may go (never half a pair).
    nom = platform::nomPdfCoupe(nom, place);
    // A title the record name cut right after a word keeps the blank that
    // followed it, and the name would read "…les rues  - Boitier Dvd": the
    // blanks at the cut go. The record name changes no letter for another,
    // so a name shorter than the title was cut.
    if (nom.size() < platform::vb::trimBlanks(titre).size()) {
        while (!nom.isEmpty() && nom.back().isSpace())
            nom.chop(1);
        if (nom.isEmpty())
            return boite;
    }
    return nom + suite;
}
