#include "platform/OuvrirDocument.h"

#include "ProgramFolder.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

DocumentOpener g_opener;

bool hasPrefix(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool hasControlOrBlank(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// The canonical path of an existing regular file inside the program folder.
QString fichierDuDossier(const QString &path)
{
    const QString folder = QFileInfo(ProgramFolder::path()).canonicalFilePath();
    const QFileInfo info(path);
    if (folder.isEmpty() || !info.exists() || !info.isFile())
        return QString();
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
        return QString();
    return real;
}

} // namespace

namespace {

// The address to hand on, or the code of the refusal.
struct Decision {
    QUrl url;
    int refus = 0;
};

Decision decider(const QString &target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return {QUrl(), kFichierIntrouvable};

    if (hasPrefix(t, "http://") || hasPrefix(t, "https://")) {
        const QUrl url(t, QUrl::StrictMode);
        if (hasControlOrBlank(t) || !url.isValid() || url.host().isEmpty())
            return {QUrl(), kOuvertureRefusee};
        return {url, 0};
    }
    if (hasPrefix(t, "mailto:")) {
        const QUrl url(t, QUrl::StrictMode);
        if (hasControlOrBlank(t) || !url.isValid() || url.path().isEmpty())
            return {QUrl(), kOuvertureRefusee};
        return {url, 0};
    }

    QString path;
    if (hasPrefix(t, "file:")) {
        const QUrl url(t);
        if (!url.isValid() || !url.isLocalFile())
            return {QUrl(), kOuvertureRefusee};
        path = url.toLocalFile();
    } else if (t.contains(QLatin1String("://"))) {
        return {QUrl(), kOuvertureRefusee}; // any other kind of address
    } else {
        path = t;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path))
            path = ProgramFolder::filePath(t);
    }
    if (!QFileInfo::exists(path))
        return {QUrl(), kFichierIntrouvable};
    const QString real = fichierDuDossier(path);
    if (real.isEmpty())
        return {QUrl(), kOuvertureRefusee}; // outside the program folder, or not a file
    return {QUrl::fromLocalFile(real), 0};
}

} // namespace

QUrl adresseAutorisee(const QString &target)
{
    return decider(target).url;
}

int OuvrirDocument(const QString &target)
{
    const Decision d = decider(target);
    // No caller tells the user of a failure; a mail address stays out of the log.
    const QString shown = hasPrefix(target.trimmed(), "mailto:") ? QStringLiteral("a mailto: address") : target;
    if (d.refus != 0) {
        qCWarning(lcPlatform) << "document" << shown << "not opened: refused or missing, code" << d.refus;
        return d.refus;
    }
    const bool accepted = g_opener ? g_opener(d.url) : QDesktopServices::openUrl(d.url);
    if (!accepted)
        qCWarning(lcPlatform) << "no application opened" << shown;
    return accepted ? kOuvertureAcceptee : kAucuneApplication;
}

void setDocumentOpener(DocumentOpener opener)
{
    g_opener = std::move(opener);
}

// A fresh start hands documents to the desktop.
AMBRELO_STATE_RESET([] { g_opener = {}; });

} // namespace platform
