#pragma once
// Qt's own texts (standard buttons, file dialog captions and columns, the
// edit menu of text boxes) in French, as the rest of the interface. The
// translations are the ones the system's Qt ships (Debian
// qt6-translations-l10n); without them Qt keeps its English texts.

#include <QLocale>

namespace platform {

// The language the program speaks: French, as spoken in France. Qt's own
// texts and the web engine's own pages (errors, prompts) follow it.
QLocale langueProgramme();

// Installs Qt's French translations in the application (once; later calls do
// nothing). True when they are installed.
bool installQtFrenchTranslations();

} // namespace platform
