/*
 * Seeds the built-in paper models of each jacket kind into section "NomBoite" + box name, and
 * predicts, without writing, what that section holds after seeding. Each kind has a static table.
 * seeder walks the table, numbering models from 1, and resemer's test key decides whether a
 * model's name and lengths are written. seeder then stores the table's size in NbModelesUsine.
 * ValeurApresSemis repeats the same test model by model to answer a key. NomsModelesUsine reads
 * the names back until the first empty one.
 */
#include "ModelesUsine.h"

#include "model/Declarations.h"
#include "platform/Settings.h"
#include "platform/ProcessState.h"

#include <utility>
#include <vector>

// Every seeding sets this to the size of the kind's table, whether or not any model was written.
qint16 NbModelesUsine = 0;

// A fresh start has counted no built-in model yet.
AMBRELO_STATE_RESET([] { NbModelesUsine = 0; });

namespace {

using Longueurs = std::vector<std::pair<const char *, const char *>>;

// One built-in model: its name, its lengths in the order they are written,
// and its test: the key read (suffix) with its default, and the text that
// means "leave it" (a model checked by its name is left only when its stored
// name is empty).
struct ModeleUsine {
    const char *nom;
    Longueurs longueurs;
    const char *cleTest;
    const char *defautTest;
    const char *valeurGardee;
};
using Modeles = std::vector<ModeleUsine>;

// The first model is rewritten when its height is missing (default "") or differs from "18,30".
// The next five models read "0" when their height is missing. "DVD 26mm" is tested by name, and
// its default is its own name, so it is rewritten unless its name was stored empty.
const Modeles &modelesDvd()
{
    static const Modeles m{
        {"Dvd standard", {{"-Hauteur", "18,30"}, {"-Largeur", "27,30"}, {"-Tranche", "01,00"}}, "-Hauteur", "", "18,30"},
        {"Dvd Slim 7mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "00,70"}}, "-Hauteur", "0", "19,00"},
        {"Dvd Slim 9mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "01,40"}}, "-Hauteur", "0", "19,00"},
        {"Dvd Slim 14mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "00,90"}}, "-Hauteur", "0", "19,00"},
        {"DVD Mini", {{"-Hauteur", "18,00"}, {"-Largeur", "25,20"}, {"-Tranche", "01,00"}}, "-Hauteur", "0", "18,00"},
        {"DVD 24mm", {{"-Hauteur", "19,10"}, {"-Largeur", "26,80"}, {"-Tranche", "02,40"}}, "-Hauteur", "0", "19,10"},
        {"DVD 26mm", {{"-Hauteur", "19,10"}, {"-Largeur", "27,00"}, {"-Tranche", "02,60"}}, "-Modele", "DVD 26mm", ""},
    };
    return m;
}

const Modeles &modelesSlim()
{
    static const Modeles m{
        {"DVD-Box", {{"-Hauteur", "14,30"}, {"-Largeur", "25,00"}, {"-Tranche", "00,70"}}, "-Modele", "DVD-Box", ""},
    };
    return m;
}

const Modeles &modelesCd()
{
    static const Modeles m{
        {"CD Classique",
         {{"-Y1", "06,00"}, {"-Y2", "02,45"}, {"-X1", "02,95"}, {"-X2", "15,50"}, {"-Tranche", "00,70"}},
         "-Modele",
         "CD Classique",
         ""},
    };
    return m;
}

const Modeles &modelesEtiquette()
{
    static const Modeles m{
        {"Etiquette Standard",
         {{"-Y1", "04,90"}, {"-Y2", "04,90"}, {"-X1", "02,10"}, {"-X2", "16,10"}},
         "-Modele",
         "Etiquette Standard",
         ""},
        {"Etiquette 2 CD",
         {{"-Y1", "04,70"}, {"-Y2", "04,70"}, {"-X1", "01,65"}, {"-X2", "16,65"}},
         "-Modele",
         "Etiquette 2 CD",
         ""},
    };
    return m;
}

const Modeles *modelesDe(int kind)
{
    switch (kind) {
    case JaquetteDvd: return &modelesDvd();
    case JaquetteCD: return &modelesCd();
    case JaquetteSlim: return &modelesSlim();
    case JaquetteEtiquette: return &modelesEtiquette();
    default: return nullptr;
    }
}

// Whether seeding writes model n (from 1) of a section again: its test key
// does not hold the text that keeps it.
bool resemer(const QString &section, int n, const ModeleUsine &m)
{
    const QString lu =
        platform::GetSetting(section, CleModele(n, QString::fromLatin1(m.cleTest)), QString::fromUtf8(m.defautTest));
    // This is an exact text comparison, so a stored "19,0" or "19,00 " differs from "19,00" and is
    // rewritten.
    return lu != QString::fromUtf8(m.valeurGardee);
}

void seeder(const QString &boxName, const Modeles &modeles)
{
    const QString section = SectionModeles(boxName);
    int n = 0;
    for (const ModeleUsine &m : modeles) {
        // n counts skipped models too, so model k of the table always goes to number k.
        ++n;
        if (!resemer(section, n, m))
            continue;
        platform::SaveSetting(section, CleModele(n, QStringLiteral("-Modele")), QString::fromUtf8(m.nom));
        for (const auto &[suffixe, valeur] : m.longueurs)
            platform::SaveSetting(section, CleModele(n, QString::fromLatin1(suffixe)), QString::fromLatin1(valeur));
    }
    NbModelesUsine = qint16(n);
}

} // namespace

QString SectionModeles(const QString &boxName) { return QStringLiteral("NomBoite") + boxName; }

QString CleModele(int n, const QString &suffix)
{
    // The field width 2 is padded with '0', so 3 gives "03" and 12 gives "12". The width is a
    // minimum, so 100 gives "100".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + suffix;
}

void InitModelesDvd(const QString &boxName) { seeder(boxName, modelesDvd()); }
void InitModelesSlim(const QString &boxName) { seeder(boxName, modelesSlim()); }
void InitModelesCd(const QString &boxName) { seeder(boxName, modelesCd()); }
void InitModelesEtiquette(const QString &boxName) { seeder(boxName, modelesEtiquette()); }

bool InitModelesJaquette(int kind)
{
    const QString boxName = NomBoite(kind);
    switch (kind) {
    case JaquetteDvd: InitModelesDvd(boxName); return true;
    case JaquetteCD: InitModelesCd(boxName); return true;
    case JaquetteSlim: InitModelesSlim(boxName); return true;
    case JaquetteEtiquette: InitModelesEtiquette(boxName); return true;
    default: return false;
    }
}

int NombreModelesUsine(int kind)
{
    const Modeles *modeles = modelesDe(kind);
    return modeles ? int(modeles->size()) : 0;
}

// Runs the same test as seeding, model by model, but only reads. For the DVD kind with no stored
// "01-Hauteur", model 1 would be rewritten, so "01-Hauteur" answers "18,30" whatever defaut says.
QString ValeurApresSemis(int kind, const QString &cle, const QString &defaut)
{
    const QString section = SectionModeles(NomBoite(kind));
    if (const Modeles *modeles = modelesDe(kind)) {
        int n = 0;
        for (const ModeleUsine &m : *modeles) {
            ++n;
            if (!resemer(section, n, m))
                continue;
            // Keys match without regard to case, so "01-hauteur" finds the built-in value too.
            if (cle.compare(CleModele(n, QStringLiteral("-Modele")), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(m.nom);
            for (const auto &[suffixe, valeur] : m.longueurs)
                if (cle.compare(CleModele(n, QString::fromLatin1(suffixe)), Qt::CaseInsensitive) == 0)
                    return QString::fromLatin1(valeur);
        }
    }
    // Keys of models that seeding keeps, and keys no model writes, such as "Modele", read the
    // stored text.
    return platform::GetSetting(section, cle, defaut);
}

QStringList NomsModelesUsine(const QString &boxName)
{
    QStringList noms;
    const QString section = SectionModeles(boxName);
    // The loop stops at the first name that GetSetting returns empty, so a gap at number k hides
    // every model above it.
    for (int n = 1; n <= 100; ++n) {
        const QString nom = platform::GetSetting(section, CleModele(n, QStringLiteral("-Modele")));
        if (nom.isEmpty())
            break;
        noms << nom;
    }
    return noms;
}
