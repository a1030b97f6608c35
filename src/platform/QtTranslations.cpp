#include "QtTranslations.h"
#include "platform/Journal.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QLocale langueProgramme() { return QLocale(QLocale::French, QLocale::France); }

bool installQtFrenchTranslations()
{
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *qt = new QTranslator(QCoreApplication::instance());
    // "qtbase" holds the widgets' and dialogs' texts; "qt" is the catalogue
    // that gathers every module's file where a system ships it that way.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale french = langueProgramme();
    if (!qt->load(french, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !qt->load(french, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        qCWarning(lcPlatform) << "no French Qt translations in" << folder << "- Qt's own texts stay in English";
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    installed = qt;
    return true;
}

} // namespace platform
