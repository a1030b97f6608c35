/*
 * Keeps one hidden object holding two language menus, each rebuilt by remplir from the .lng files
 * of the program folder. Each action keeps its index; a click reads that item's caption, stores it
 * as a setting and then reloads the interface language or runs the installed translation reloader.
 * popup shows a menu through a handler that can replace exec. Both handlers live in function-local
 * statics that the state reset empties.
 */
#include "FrmPop.h"

#include "core/Traduction.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/ProcessState.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {
// Made on first call; while it is empty, popup falls back to the menu's own exec.
FrmPop::PopupHandler &popupHandler()
{
    static FrmPop::PopupHandler handler;
    return handler;
}

std::function<void()> &rechargerTraduction()
{
    static std::function<void()> reload;
    return reload;
}

// A fresh start shows its menus itself and reloads no page's texts.
AMBRELO_STATE_RESET([] {
    popupHandler() = {};
    rechargerTraduction() = {};
});
} // namespace

FrmPop &FrmPop::instance()
{
    static FrmPop *pop = new FrmPop;
    return *pop;
}

FrmPop::FrmPop()
{
    setObjectName(QStringLiteral("FrmPop"));
    mnuLangues = new QMenu(QStringLiteral("Langues"));
    mnuLangues->setObjectName(QStringLiteral("mnuLangues"));
    mnuLangues2 = new QMenu(QStringLiteral("Langues"));
    mnuLangues2->setObjectName(QStringLiteral("mnuLangues2"));
    // The first menu lists every file; the second leaves the French reference out and sends its
    // clicks to mnuLanguesList2_Click.
    remplir(mnuLangues, mnuLanguesList, false, false);
    remplir(mnuLangues2, mnuLanguesList2, true, true);
}

QStringList FrmPop::fichiersLangue(bool sansReference)
{
    const QDir dossier(platform::ProgramFolder::filePath(QStringLiteral("Langues")));
    QStringList noms;
    // Hidden files are listed too, sorted by name; a name ending in upper-case ".LNG" is not
    // taken.
    for (const QString &f : dossier.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!f.endsWith(QLatin1String(".lng"), Qt::CaseSensitive))
            continue;
        // Case-sensitive prefix: "french.lng" and "frenchy.lng" are left out, "French.lng" stays.
        if (sansReference && f.left(6) == QLatin1String("french"))
            continue;
        noms << f;
    }
    return noms;
}

void FrmPop::remplir(QMenu *menu, QList<QAction *> &items, bool sansReference, bool second)
{
    // Item 0 stays; the others are rebuilt from the folder.
    while (items.size() > 1)
        delete items.takeLast();
    if (items.isEmpty()) {
        QAction *zero = menu->addAction(QString());
        connect(zero, &QAction::triggered, this, [this, second] {
            second ? mnuLanguesList2_Click(0) : mnuLanguesList_Click(0);
        });
        items << zero;
    }
    // Cleared first, so with no file the menu holds one empty item, which callers take as nothing
    // to show.
    items[0]->setText(QString());
    const QStringList noms = fichiersLangue(sansReference);
    for (int n = 0; n < noms.size(); ++n) {
        // Example: with three files, item 0 takes the first name and items 1 and 2 are added; each
        // lambda keeps its own index n.
        if (n > 0) {
            QAction *a = menu->addAction(QString());
            connect(a, &QAction::triggered, this, [this, second, n] {
                second ? mnuLanguesList2_Click(n) : mnuLanguesList_Click(n);
            });
            items << a;
        }
        items[n]->setText(noms[n]);
    }
}

void FrmPop::ChargerLstLangues() { remplir(mnuLangues, mnuLanguesList, false, false); }

void FrmPop::ChargerLstLangues2() { remplir(mnuLangues2, mnuLanguesList2, true, true); }

void FrmPop::mnuLanguesList_Click(int index)
{
    // The empty caption of a file-less item 0 stores nothing and reloads nothing.
    if (index < 0 || index >= mnuLanguesList.size() || mnuLanguesList[index]->text().isEmpty())
        return;
    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), mnuLanguesList[index]->text());
    ChargerFichierLangue();
}

void FrmPop::mnuLanguesList2_Click(int index)
{
    if (index < 0 || index >= mnuLanguesList2.size() || mnuLanguesList2[index]->text().isEmpty())
        return;
    platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("LangueTraduite"),
                          mnuLanguesList2[index]->text());
    // Without an installed reloader the choice is only stored.
    if (rechargerTraduction())
        rechargerTraduction()();
}

void FrmPop::setPopupHandler(PopupHandler handler) { popupHandler() = std::move(handler); }

void FrmPop::popup(QMenu *menu, const QPoint &at)
{
    if (popupHandler()) {
        popupHandler()(menu, at);
        return;
    }
    // exec blocks until the menu closes, so popup returns only after the choice has run.
    menu->exec(at);
}

void FrmPop::setTranslationReloader(std::function<void()> reload) { rechargerTraduction() = std::move(reload); }
