#include "ModelesUsine.h"

#include "model/Declarations.h"
#include "platform/Settings.h"
#include "platform/ProcessState.h"

#include <initializer_list>
#include <utility>

qint16 NbModelesUsine = 0;

// A fresh start has counted no built-in model yet.
AMBRELO_STATE_RESET([] { NbModelesUsine = 0; });

namespace {

using Longueurs = std::initializer_list<std::pair<const char *, const char *>>;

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

void seeder(const QString &boxName, std::initializer_list<ModeleUsine> modeles)
{
    const QString section = SectionModeles(boxName);
    int n = 0;
    for (const ModeleUsine &m : modeles) {
        ++n;
        const QString lu = platform::GetSetting(section, CleModele(n, QString::fromLatin1(m.cleTest)),
                                                QString::fromUtf8(m.defautTest));
        if (lu == QString::fromUtf8(m.valeurGardee))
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
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + suffix;
}

void InitModelesDvd(const QString &boxName)
{
    seeder(boxName,
           {
               {"Dvd standard", {{"-Hauteur", "18,30"}, {"-Largeur", "27,30"}, {"-Tranche", "01,00"}}, "-Hauteur", "", "18,30"},
               {"Dvd Slim 7mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "00,70"}}, "-Hauteur", "0", "19,00"},
               {"Dvd Slim 9mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "01,40"}}, "-Hauteur", "0", "19,00"},
               {"Dvd Slim 14mm", {{"-Hauteur", "19,00"}, {"-Largeur", "27,00"}, {"-Tranche", "00,90"}}, "-Hauteur", "0", "19,00"},
               {"DVD Mini", {{"-Hauteur", "18,00"}, {"-Largeur", "25,20"}, {"-Tranche", "01,00"}}, "-Hauteur", "0", "18,00"},
               {"DVD 24mm", {{"-Hauteur", "19,10"}, {"-Largeur", "26,80"}, {"-Tranche", "02,40"}}, "-Hauteur", "0", "19,10"},
               {"DVD 26mm", {{"-Hauteur", "19,10"}, {"-Largeur", "27,00"}, {"-Tranche", "02,60"}}, "-Modele", "DVD 26mm", ""},
           });
}

void InitModelesSlim(const QString &boxName)
{
    seeder(boxName,
           {
               {"DVD-Box", {{"-Hauteur", "14,30"}, {"-Largeur", "25,00"}, {"-Tranche", "00,70"}}, "-Modele", "DVD-Box", ""},
           });
}

void InitModelesCd(const QString &boxName)
{
    seeder(boxName, {
                        {"CD Classique",
                         {{"-Y1", "06,00"}, {"-Y2", "02,45"}, {"-X1", "02,95"}, {"-X2", "15,50"}, {"-Tranche", "00,70"}},
                         "-Modele",
                         "CD Classique",
                         ""},
                    });
}

void InitModelesEtiquette(const QString &boxName)
{
    seeder(boxName,
           {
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
           });
}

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

QStringList NomsModelesUsine(const QString &boxName)
{
    QStringList noms;
    const QString section = SectionModeles(boxName);
    for (int n = 1; n <= 100; ++n) {
        const QString nom = platform::GetSetting(section, CleModele(n, QStringLiteral("-Modele")));
        if (nom.isEmpty())
            break;
        noms << nom;
    }
    return noms;
}
