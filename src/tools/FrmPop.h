#pragma once
// FrmPop: a holder that is never shown, carrying the two pop-up menus of the
// language files in the program folder's "Langues":
//  - mnuLangues (items mnuLanguesList): the interface language; a choice is
//    stored in "Traduction" / "Langue" and loaded at once;
//  - mnuLangues2 (items mnuLanguesList2): the language file to go on
//    translating; a choice is stored in "Traduction" / "LangueTraduite" and
//    the language-file editor reloads its translations.
// The callers refill a menu first, then pop it up only when the caption of
// item 0 is not empty. Item 0 always exists; with no language file it is the
// only one, with an empty caption.
//
// Listed: names ending exactly in lower-case ".lng", sorted by name (the
// folder order is undefined here); the second menu leaves out the names whose
// first six characters are exactly "french" (the French reference).

#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

class FrmPop : public QObject {
    Q_OBJECT
public:
    // Created on first use; lives to the end of the program.
    static FrmPop &instance();

    QMenu *mnuLangues = nullptr;
    QMenu *mnuLangues2 = nullptr;
    QList<QAction *> mnuLanguesList;
    QList<QAction *> mnuLanguesList2;

    void ChargerLstLangues();
    void ChargerLstLangues2();
    void mnuLanguesList_Click(int index);
    void mnuLanguesList2_Click(int index);

    // The language files a menu lists.
    static QStringList fichiersLangue(bool sansReference);

    // Pops a menu up at a point of the screen and returns when it closes.
    // Tests install a handler that records the request instead.
    using PopupHandler = std::function<void(QMenu *menu, const QPoint &at)>;
    static void setPopupHandler(PopupHandler handler);
    void popup(QMenu *menu, const QPoint &at);

    // What a choice in the second menu runs after storing it: the
    // language-file editor's reload of its translations, once that page exists.
    static void setTranslationReloader(std::function<void()> reload);

private:
    FrmPop();
    void remplir(QMenu *menu, QList<QAction *> &items, bool sansReference, bool second);
};
