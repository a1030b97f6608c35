#include "QtTranslations.h"
#include "platform/Journal.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QLocale langueProgramme() { return QLocale(QLocale::French, QLocale::France); }

namespace {

// Qt's own words that the shipped French catalogue lacks: the file types a
// file dialog gives folders and drives (their context is newer than the
// catalogue). Searched after Qt's catalogue, so a catalogue that has them
// wins.
class MissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(sourceText, "Folder") == 0 || qstrcmp(sourceText, "File Folder") == 0)
            return QStringLiteral("Dossier");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Lecteur");
        return QString();
    }
};

} // namespace

bool installQtFrenchTranslations()
{
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    const QLocale french = langueProgramme();
    // The file dialogs' type column is the MIME type's comment in the
    // default locale's language, which Qt's translations do not cover.
    QLocale::setDefault(french);
    // Translators are searched from the last installed: this one first, so
    // that it comes after Qt's catalogue.
    static MissingQtWords *missing = nullptr;
    if (!missing) {
        missing = new MissingQtWords(QCoreApplication::instance());
        QCoreApplication::installTranslator(missing);
    }
    auto *qt = new QTranslator(QCoreApplication::instance());
    // "qtbase" holds the widgets' and dialogs' texts; "qt" is the catalogue
    // that gathers every module's file where a system ships it that way.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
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
