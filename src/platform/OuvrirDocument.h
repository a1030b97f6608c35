#pragma once
// Hands a web address or a document to the desktop, which opens it with the
// user's default program, without waiting for it.
//
// Only http, https and mailto addresses, and existing files inside the
// program folder, are handed on; anything else is refused. The result is a
// shell-style code: above 32 when the desktop accepted the request.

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

// The address OuvrirDocument would hand on for target; empty when refused.
QUrl adresseAutorisee(const QString &target);

// How the address reaches the desktop (tests record it instead). Answers
// whether the desktop accepted it.
using DocumentOpener = std::function<bool(const QUrl &)>;
void setDocumentOpener(DocumentOpener opener);

} // namespace platform
