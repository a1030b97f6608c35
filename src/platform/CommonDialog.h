#pragma once
// The common file dialog behind one property-and-method object: the caller
// sets the properties, calls ShowOpen or ShowSave and reads FileName and
// FilterIndex; a cancel is a status (Cancelled), never an error.
//
// Filter holds pairs of a description and its patterns, all separated by "|"
// ("Images (*.bmp;*.jpg)|*.bmp;*.jpg"). FilterIndex counts the pairs from 1.
// The save dialog never asks before replacing a file: callers ask through the
// question dialog, in the program's own words.
//
// Both dialogs first ask the dialog seam (platform/DialogSeam.h), kinds
// "openFile" and "saveFile", request {title, filter, filters (the dialog's
// name filters), filterIndex, initialDir, initialFile, flags}; the answer is a
// path (text) or a map {path, filterIndex}; an empty path is a cancel.
//
// ShowPrinter asks the seam kind "printer", request {title, printerName,
// copies, flags}; the answer is a printer name (text) or a map {printerName,
// copies}; an empty name is a cancel. Without an answer it shows Qt's print
// dialog.

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    int Flags = 0;
    // The printer chosen by ShowPrinter (the system's default when empty) and
    // the number of copies.
    QString PrinterName;
    int Copies = 1;

    // True when the last Show... was cancelled (FileName then unchanged).
    bool Cancelled() const { return m_cancelled; }

    // Shows the dialog; true when a file was chosen (in FileName).
    bool ShowOpen(QWidget *owner = nullptr);
    bool ShowSave(QWidget *owner = nullptr);
    bool ShowPrinter(QWidget *owner = nullptr);

    // The dialog's name filters for a "|" filter text ("Images (*.bmp)" per
    // pair, patterns separated by blanks).
    static QStringList nameFilters(const QString &filter);

private:
    bool show(QWidget *owner, bool save);
    bool m_cancelled = false;
};

} // namespace platform
