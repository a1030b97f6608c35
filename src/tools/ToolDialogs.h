#pragma once
// What the tool pages share around their dialogs: the window that owns them,
// and saving a picture chosen in a save dialog, as the scanner and web pages do:
// BMP data whatever the file's extension, written to a temporary file in the
// same folder and renamed over the target, so nothing is ever half written.
// An existing file is replaced only after the user said yes (the dialogs
// propose the name of the file the picture came from). A failed write tells
// the user why.

#include <QImage>
#include <QString>

class QWidget;

// The owner of a page's dialogs: the main window, or the page's own window
// when there is none (tests).
QWidget *FenetreDialogues(QWidget *page);

// True when the file was written.
bool EnregistrerImageBmp(const QImage &image, const QString &path);
