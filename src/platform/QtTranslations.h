#pragma once
// Qt's own texts (standard buttons, file dialog captions and columns, the
// edit menu of text boxes, the file types of the file dialogs) in French, as
// the rest of the interface, whatever the system's own language. The
// translations are the ones the system's Qt ships (Debian
// qt6-translations-l10n); without them Qt keeps its English texts.

#include <QLocale>

namespace platform {

// The language the program speaks: French, as spoken in France. Qt's own
// texts and the web engine's own pages (errors, prompts) follow it.
QLocale langueProgramme();

// Installs Qt's French translations in the application (once; later calls do
// nothing), and makes French the default locale, so that what Qt takes from
// the system's data rather than from its translations (the file types a file
// dialog lists, from the MIME database's comments) is French as well; the
// few words of Qt's that the shipped catalogue lacks (the type of a folder)
// are supplied. True when the translations are installed.
bool installQtFrenchTranslations();

} // namespace platform
