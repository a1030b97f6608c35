/*
 * Sets up the CDDB match dialog with its fixed options. fuzzyMatchChooser returns a chooser that
 * fills a fresh dialog over the main window with the rows and returns the selection GetSelection
 * gives for the flag.
 */
#include "frmFuzzyMatch.h"

#include "core/Shell.h"
#include "widgets/vaVavode.h"

frmFuzzyMatch::frmFuzzyMatch(QWidget *parent)
    : CddbListDialog({QStringLiteral("frmFuzzyMatch"), QStringLiteral("cddbMatch"), false, true, 25, 32}, parent)
{
}

void frmFuzzyMatch::applyFlag(bool flag)
{
    if (!flag)
        Bouton->raise();
}

discinfo::uFREEDB::MatchChooser fuzzyMatchChooser()
{
    return [](const QStringList &rows, bool flag) -> qint16 {
        frmFuzzyMatch dialog(qobject_cast<QWidget *>(shell().window()));
        for (const QString &row : rows)
            dialog.addRow(row);
        return dialog.GetSelection(flag);
    };
}
