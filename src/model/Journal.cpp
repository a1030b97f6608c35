#include "model/Journal.h"

#include "platform/Settings.h"

#include <QHash>

Q_LOGGING_CATEGORY(lcModel, "ambrelo.model")

void signalerValeurRemplacee(const QString &section, const QString &key, const QString &stored,
                             const QString &usedInstead)
{
    // By settings file, section and key (names compared without regard to
    // case, as the store compares them): the text last told.
    static QHash<QString, QString> dejaSignale;
    const QString cle = platform::Settings::filePath(platform::kAppName) + QLatin1Char('\n')
                        + section.toLower() + QLatin1Char('\n') + key.toLower();
    const auto it = dejaSignale.constFind(cle);
    if (it != dejaSignale.constEnd() && *it == stored)
        return;
    dejaSignale.insert(cle, stored);
    qCWarning(lcModel).noquote() << "setting" << section << "/" << key << "holds" << ('"' + stored + '"')
                                 << "which is no valid value; using" << usedInstead;
}
