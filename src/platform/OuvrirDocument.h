#pragma once
// Hands a web address or a document to the desktop, which opens it with the
// user's default program, without waiting for it.
//
// Only http, https and mailto addresses, and existing files inside the
// program folder, are handed on; anything else is refused. The result is a
// shell-style code: above 32 when the desktop accepted the request. The
// desktop's opener (xdg-open) is not waited for: when it gives up later (no
// browser, no program for the file), its failure is told then.

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Codes of OuvrirDocument.
constexpr int kOuvertureAcceptee = 42;
constexpr int kFichierIntrouvable = 2;   // no such file inside the program folder
constexpr int kOuvertureRefusee = 5;     // a target that is never handed on
constexpr int kAucuneApplication = 31;   // the desktop has no program for it

// target: an http, https or mailto address; or a path (absolute, or relative
// to the program folder, with "\" or "/"), or a file: URL, of an existing
// file inside the program folder.
int OuvrirDocument(const QString &target);

// The same, and the caller follows the desktop's answer: it is told whether
// its target was opened, or not with the message the user is told, back in
// the event loop (a failure just before the program's reporter). Refused or
// without a program: not opened, at once. Handed to the desktop's opener:
// its answer, whenever it comes, since the caller waits for it (a status
// line that says the page was handed on): opened when the opener ends well;
// a failure it answers after the hand-over wait is told, to the user too,
// as an earlier one. A desktop that answers at once has opened it.
using DocumentAnswer = std::function<void(bool opened, const QString &message)>;
int OuvrirDocument(const QString &target, DocumentAnswer reponse);

// The address OuvrirDocument would hand on for target; empty when refused.
QUrl adresseAutorisee(const QString &target);

// How the address reaches the desktop (tests record it instead). Answers
// whether the desktop accepted it.
using DocumentOpener = std::function<bool(const QUrl &)>;
void setDocumentOpener(DocumentOpener opener);

// How the user is told that a target could not be opened: the program
// installs a reporter that shows the French message it is given (the main
// program in its question dialog, the launcher in a message box). Each call
// that fails tells it once, back in the event loop: refused or without a
// program at once, or when the desktop's opener gives up. Without a reporter
// a failure only leaves a line in the log.
using DocumentFailureReporter = std::function<void(const QString &message)>;
void setDocumentFailureReporter(DocumentFailureReporter reporter);

// The desktop's opener may stay until the program it started ends, and then
// answers with that program's end. For a call that does not follow the
// answer, a failure it answers within this many milliseconds of its start is
// told; a later one is the end of a program that had the target, and only
// leaves a line in the log. 5000 unless set.
//
// An opener still running when the program ends outlives it, as the program
// it started does; at a fresh start (the tests' reset) it is ended and waited
// for, and its answer goes to nobody.
void setDocumentHandOverDelay(int ms);

} // namespace platform
