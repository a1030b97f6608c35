#pragma once
// The inexact-match dialog of the CDDB lookup: when a server knows several
// albums that may be the disc, it lists them (artist / album) and the user
// picks one. OK takes the selected row; the close button fades the dialog
// out and takes the first row. The dialog cannot be dragged and is not kept
// on top. Seam kind "cddbMatch".
//
// The CDDB client receives it as its chooser (fuzzyMatchChooser): a fresh
// dialog for each choice, so every choice starts with an empty list.

#include "CddbListDialog.h"

#include "discinfo/uFREEDB.h"

class frmFuzzyMatch : public CddbListDialog {
    Q_OBJECT
public:
    explicit frmFuzzyMatch(QWidget *parent = nullptr);

protected:
    // Without submissions the OK button is brought to the front.
    void applyFlag(bool flag) override;
};

// The chooser the CDDB client uses: one dialog for each choice.
discinfo::uFREEDB::MatchChooser fuzzyMatchChooser();
