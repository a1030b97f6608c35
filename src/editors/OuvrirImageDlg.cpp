/*
 * Runs the open dialog for a jacket photo and remembers the folder and the filter pair between
 * runs in the Header settings section. OuvrirImageDlg reads FilterIndex through storedFilterIndex.
 * It starts the dialog either on the current photo's file name or in the last folder, and shows it
 * over the panel form. It then unloads that form and writes both settings back, whether or not a
 * picture was chosen. DossierDuChemin splits the paths, both for the start and for the folder that
 * is saved.
 */
#include "OuvrirImageDlg.h"

#include "core/clsCommDlg.h"
#include "core/frmControls.h"
#include "core/modCMDialog.h"

#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "editors/Journal.h"

#include <QPointer>
#include <QStringList>

#include <limits>

namespace {

const QString kSectionHeader = QStringLiteral("Header");
const QString kFilterIndex = QStringLiteral("FilterIndex");
const QString kInitDir = QStringLiteral("InitDir");

// "FilterIndex" as a 16-bit whole number; anything else gives 0 (first pair).
qint16 storedFilterIndex()
{
    bool ok = false;
    // A missing setting reads as 0; a value such as 70000 lies outside the 16-bit range and also
    // gives 0.
    const int value = platform::GetSetting(kSectionHeader, kFilterIndex, QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        qCWarning(lcEditors) << "setting" << kSectionHeader << kFilterIndex << "is not a 16-bit number; using 0";
        return 0;
    }
    return qint16(value);
}

} // namespace

QString DossierDuChemin(const QString &Chemin, QString &DernierElement)
{
    const QChar separator(QLatin1Char('/'));
    QStringList elements = Chemin.split(separator);
    // split gives at least one element, so takeLast always has one; a path ending in "/" gives an
    // empty last element.
    DernierElement = elements.takeLast();
    QString folder;
    for (const QString &element : elements) {
        // Empty elements come from leading or doubled separators and are dropped.
        if (element.isEmpty())
            continue;
        folder += separator + element;
    }
    // A relative path keeps no leading separator.
    if (!Chemin.startsWith(separator) && !folder.isEmpty())
        folder.remove(0, 1);
    // The folder always ends with a separator: "a.jpg" alone gives an empty folder plus "/".
    return folder + separator;
}

void OuvrirImageDlg(QString &CheminPhoto)
{
    clsCommDlg dialogue;
    dialogue.setFilterIndex(storedFilterIndex());

    QString dossier;
    if (!CheminPhoto.isEmpty()) {
        QString nom;
        // In this branch only the file name goes to the dialog; the folder is kept so a cancel
        // saves it as InitDir.
        dossier = DossierDuChemin(CheminPhoto, nom);
        dialogue.setFileName(nom);
    } else {
        dossier = platform::GetSetting(kSectionHeader, kInitDir);
        if (dossier.isEmpty())
            dossier = platform::ProgramFolder::path();
        dialogue.setInitDir(dossier);
        dialogue.setFileName(QString());
    }
    dialogue.setFilter2(kTypesImages);
    dialogue.setStyle(1);

    const QString chemin = dialogue.ShowOpen(&frmControls::charger());
    // The panel form is loaded for each dialog only.
    frmControls::decharger();

    // An empty result, or one without a separator, counts as no choice and clears the path.
    if (chemin.isEmpty() || !chemin.contains(QLatin1Char('/'))) {
        CheminPhoto.clear();
    } else {
        CheminPhoto = chemin;
        QString nom;
        dossier = DossierDuChemin(chemin, nom);
    }
    // After a cancel the saved folder is the starting one, so the next run opens there again.
    platform::SaveSetting(kSectionHeader, kInitDir, dossier);
    platform::SaveSetting(kSectionHeader, kFilterIndex, QString::number(dialogue.FilterIndex()));
}
