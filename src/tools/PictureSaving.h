#pragma once
// Saving a picture chosen in a save dialog, as the scanner and web pages do:
// BMP data whatever the file's extension, written to a temporary file in the
// same folder and renamed over the target, so nothing is ever half written.
// An existing file is replaced only after the user said yes (the dialogs
// propose the name of the file the picture came from). A failed write tells
// the user why.

#include <QImage>
#include <QString>

// True when the file was written.
bool EnregistrerImageBmp(const QImage &image, const QString &path);
