#pragma once
// The CDDB server dialog: the sites of the server's list (host, latitude,
// longitude, description), one to choose. OK takes the selected row; the
// close button unloads at once and takes the first row. The title band drags
// the window. Seam kind "cddbServer".
//
// The CDDB client receives it as its server chooser (serverSitesChooser);
// one dialog serves the whole program and starts each choice empty.

#include "CddbListDialog.h"

#include "discinfo/uFREEDB.h"

class frmServerSites : public CddbListDialog {
    Q_OBJECT
public:
    explicit frmServerSites(QWidget *parent = nullptr);

    QLabel *TitreLib1 = nullptr; // the dialog's heading text (the base's text label)
};

// The chooser the CDDB client uses for GetServer.
discinfo::uFREEDB::ServerChooser serverSitesChooser();
