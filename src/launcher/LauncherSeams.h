#pragma once
// What the launcher hands to the outside world, each behind a seam that tests
// replace: starting a program, ending the launcher, and its message boxes.
// Web addresses go through platform::OuvrirDocument, file choices through the
// dialog seam.

#include "platform/FileWriter.h"

#include <QString>

#include <functional>

class QWidget;

namespace lanceva {

// Starts the program at path, without a shell and without arguments, and does
// not wait for it. Answers whether it started.
using ProgramStarter = std::function<bool(const QString &path)>;
void setProgramStarter(ProgramStarter starter);
bool lancerProgramme(const QString &path);

// Ends the launcher with code (the real one leaves the event loop).
using ProgramEnder = std::function<void(int code)>;
void setProgramEnder(ProgramEnder ender);
void terminerProgramme(int code);

// An information message with an OK button: through the dialog seam, kind
// "message", request {title, text, icon "information"}; else a message box.
void afficherMessage(QWidget *parent, const QString &title, const QString &text);

// Tells the user that a file could not be written (the settings and the
// registry entries, written as the user works): once per file in a run, back
// in the event loop, never in the middle of the write.
void signalerEchecEcriture(const platform::WriteResult &echec);

} // namespace lanceva
