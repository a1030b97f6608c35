/*
 * Builds the CDDB server dialog on the shared list-dialog base and hands the CDDB client a chooser
 * that creates one dialog on first use and reuses it for later choices.
 */
#include "frmServerSites.h"

#include "core/Shell.h"

#include <QPointer>

frmServerSites::frmServerSites(QWidget *parent)
    : CddbListDialog({QStringLiteral("frmServerSites"), QStringLiteral("cddbServer"), true, false, 139, 171}, parent)
{
    TitreLib1 = L;
}

discinfo::uFREEDB::ServerChooser serverSitesChooser()
{
    return [](const QStringList &rows) -> qint16 {
        // QPointer turns null if the dialog is destroyed, so the next choice builds a fresh one.
        static QPointer<frmServerSites> dialog;
        if (!dialog)
            dialog = new frmServerSites(qobject_cast<QWidget *>(shell().window()));
        dialog->clearRows();
        for (const QString &row : rows)
            dialog->addRow(row);
        return dialog->GetSelection(true);
    };
}
