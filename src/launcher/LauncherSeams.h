#pragma once
// What the launcher hands to the outside world, each behind a seam that tests
// replace: starting a program, ending the launcher, and its message boxes.
// Web addresses go through platform::OuvrirDocument, file choices through the
// dialog seam.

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

} // namespace lanceva
