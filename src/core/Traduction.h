#pragma once
// Interface texts: the table TabTraduction, the built-in French texts, the
// language files and the program's start procedure.

#include <QList>
#include <QString>

#include <array>
#include <functional>

constexpr int kNombreTextes = 251;
constexpr int kNombreTextesFrancais = 145;

// The interface text table, entries 0 to 250. Entries 0 to 144 hold the
// built-in French texts once ChargerTextesFrancais has run.
extern std::array<QString, kNombreTextes> TabTraduction;

// Entry i of the table; an empty text for an index outside 0..250.
QString Texte(int i);
// Entry i with every "&&data&&" replaced by data.
QString TexteAvecDonnee(int i, const QString &data);

// Stores the built-in French texts into entries 0 to 144.
void ChargerTextesFrancais();

// Writes the table to a language file, one "NNN:<tab>text" line per entry up
// to the first empty entry, replacing the file. Returns false when the file
// cannot be written (the table is unchanged either way).
bool EcrireFichierLangue(const QString &path);

// How reading a language file ended.
enum class ResultatLecture {
    Complet,       // read to the end (or to the first line without ":")
    LigneInvalide, // stopped at a line whose number is not 1..251
    Illisible,     // the file could not be opened
};

// One line of a language file as the program takes it: the entry (0 to 250)
// and its text, without control characters but its tabs, blanks trimmed at
// both ends (empty when the line gives none).
struct LigneLangueLue {
    int entree = 0;
    QString texte;
};

// What the program reads of a language file: its usable lines in file order,
// up to where the reading ends (the end of the file, the first line without
// ":", or a line whose number is not 1..251, which ends it as LigneInvalide;
// nothing after that line is read). The one reader of the format: the
// program and the language-file editor both read through it, so that the
// editor shows and keeps what the program takes.
struct LectureLangue {
    ResultatLecture fin = ResultatLecture::Complet;
    QList<LigneLangueLue> lignes;
};
LectureLangue LireLignesLangue(const QString &path);

// Reads a language file over the table (LireLignesLangue); a line whose text
// is empty keeps the entry's text, so that a partial translation leaves the
// other texts as they are. Exposed for tests.
ResultatLecture LireFichierLangue(const QString &path);

// The language file named by the setting Traduction / Langue: a bare file
// name inside the folder Langues. Empty when the setting is empty or names a
// path, "..", or a file that does not exist.
QString FichierLangueChoisi();

// Reads the chosen language file over the table, then applies the texts to the
// main window and to the preferences page. Returns how the reading ended.
ResultatLecture ChargerFichierLangue();

// Applies the texts to the main window, through the shell (nothing while
// there is no main window: it takes the texts when it is created).
void AppliquerTraduction();

// The preferences page registers how its texts are applied; until it exists
// nothing is called.
void setOptionsPageTranslator(std::function<void()> translator);

// Prepares the interface language (built-in texts, french.lng, chosen file,
// texts applied). Returns false when a step failed; the texts read so far stay
// and the main window still gets its texts.
bool InitialiserLangue();
