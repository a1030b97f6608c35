#pragma once
// What the windows and pages below src/app need of the main window, as one
// interface without widgets. The main window installs its own when it loads;
// before that (and in tests that install nothing) a do-nothing shell answers,
// and tests install a recording one to see what was asked.
//
// Function-bar elements are numbered 0 to 6 as the bar shows them: records,
// layout, jacket files, save, print, e-mail, paper models (names below).

#include <QImage>
#include <QString>

#include <functional>

class QObject;

// Function-bar elements by name.
constexpr int kFonctionFiches = 0;
constexpr int kFonctionDisposition = 1;
constexpr int kFonctionFichiersJaquette = 2;
constexpr int kFonctionEnregistrer = 3;
constexpr int kFonctionImprimer = 4;
constexpr int kFonctionMail = 5;
constexpr int kFonctionPapier = 6;

class Shell {
public:
    virtual ~Shell();

    // ---- Function bar -----------------------------------------------------------
    virtual void enableFunction(int element, bool enabled);
    virtual bool functionEnabled(int element) const;
    // What a click on an available element does.
    virtual void setFunctionAction(int element, std::function<void()> action);

    // ---- Progress of long work (the bottom strip's bar) -------------------------
    // Shows the bar for `steps` steps; step(n) sets the n-th; end hides it.
    virtual void beginProgress(int steps);
    virtual void stepProgress(int value);
    virtual void endProgress();

    // ---- Keeping the window painted during long work ----------------------------
    // Delivers pending paint events (never user input), at most once per
    // interval; a call made while one is running does nothing.
    virtual void keepPainted();

    // ---- Interface texts ----------------------------------------------------------
    // Applies the interface texts to the main window and its navigation.
    virtual void applyTexts();
    // The caption of a navigation entry, from the text table.
    virtual QString entryCaption(int group, int item) const;

    // ---- The main window ------------------------------------------------------------
    // The picture of the main window's title band (for dialogs that take it over).
    virtual QImage titleBandPicture() const;
    virtual void showMain();
    virtual void raiseMain();
    // Freezes (true) or thaws (false) the main window's repaints.
    virtual void freeze(bool frozen);
    virtual void setTopmost(bool topmost);
    // Shows the page of that object name ("Uc_JaqCD", "Uc_Options", ...).
    virtual void showPage(const QString &name);
    // Opens the album record of that name as the record list does: reads it,
    // reloads every page from it and makes saving and printing available.
    // False when the record could not be read (the pages stay as they are).
    virtual bool openRecord(const QString &name);
    // Saves the main window's state and place for the next start (the quit
    // sequence, before the program ends).
    virtual void savePlacement();
    // The main window as the parent of dialogs; nullptr while there is none.
    virtual QObject *window() const;
};

// The shell in force (never null).
Shell &shell();
// Installs a shell (nullptr puts the do-nothing one back). The caller keeps
// ownership and uninstalls it before deleting it.
void installShell(Shell *s);
