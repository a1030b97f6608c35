#pragma once
// The frame every print job runs around its own composition: printer set-up,
// the print scale and page origin, the current paper model of the kind, the
// background of each piece, the progress, and the end of the document with
// its message.
//
// Lengths of paper models and of the jackets' fixed sizes are centimetre
// texts with a decimal comma ("18,30"): the comma is dropped, the rest read as
// a number, divided by 10 (millimetres) and multiplied by TwipsParMm. A text
// that is empty or not a number is no length: a job that needs it stops
// before anything reaches the printer, with a message naming the model.

#include "printing/FrmJaquette.h"
#include "model/ModelesUsine.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Printer;
struct PrintOutcome;
}

// Twips per millimetre of printing (1470 / 25.92919).
constexpr double TwipsParMm = 1470.0 / 25.92919;

// Box name of the kind being printed ("Boitier CD", "Livret", ...).
extern QString NomBoiteCourante;

// A page origin from a print offset in whole millimetres: mm x TwipsParMm + 30.
double OrigineDepuisMarge(int millimetres);

// A centimetre text ("18,30") in twips; nothing when it is empty or not a number.
std::optional<double> LongueurEnTwips(const QString &centimetres);

// ---- The current paper model ----------------------------------------------------------

// One row of the user's paper models (lengths as stored: centimetre texts).
struct LigneModele {
    QString nom;
    QString x1, y1, X2, Y2, Hauteur, Largeur, Tranche;
};
// Finds a user model by its number and jacket kind; nothing when no row matches.
using LecteurModeles = std::function<std::optional<LigneModele>(int num, int numType)>;
// Replaces the reader of user models (tests); an empty one puts back the
// paper-model store's (table Modele of "Data/Modeles.Z").
void DefinirLecteurModeles(LecteurModeles lecteur);

struct LongueurModele {
    QString nom;    // "Hauteur", "Largeur", "Tranche", "X1", "Y1", "X2", "Y2"
    QString defaut; // the built-in reader's default ("18,30")
};

struct ModeleCourant {
    QString cle;          // "01-Modele"
    QString prefixe;      // the part before the first "-", as stored ("01", "3")
    long long numero = 0; // what the prefix reads as
    bool usine = true;    // a built-in model (settings) or a user one (database)
    bool trouve = true;   // false when the user model's row is missing
    QString nom;          // the model's name (user models), else the key
    QMap<QString, QString> longueurs; // by length name, as stored

    // A length in twips; nothing when it is missing, empty or not a number.
    std::optional<double> twips(const QString &nom) const;
};

// The current model of a kind: key "Modele" of section "NomBoite" + box name
// (its default made from "NModele" + 1 when avecNModele, else "01-Modele");
// a prefix up to NbModelesUsine names a built-in model whose lengths are read
// under prefix + "-" + length name (the prefix as stored), a higher one the
// user model of that number and of the kind.
ModeleCourant LireModeleCourant(const QString &boite, int kind, bool avecNModele,
                                const std::vector<LongueurModele> &longueurs);
// The model the print of a kind will take (box name NomBoite(kind), the
// default from "NModele"), read without storing anything: the built-in
// models as seeding the kind will leave them (ModelesUsine.h), an empty
// choice as the first model. What a page shows of the print before any print.
ModeleCourant LireModeleCourantSansSemer(int kind, const std::vector<LongueurModele> &longueurs);

// ---- Background --------------------------------------------------------------------------

// The jacket's background as printing lays it, from the one reader of its
// settings (LireFond, model/LayoutSettings.h): a texture when the jacket has
// one, else the plain colour. A job whose texture file gives no picture
// prints on the plain colour, as the pages show it.
struct FondImpression {
    bool texture = true;        // a texture picture is laid
    QString fichier;            // its file
    QColor couleur = Qt::white; // the plain colour (known in both cases: the
                                // disc label takes it under a stretched photo)
};
FondImpression LireFondImpression();

// ---- The job -------------------------------------------------------------------------------

class CadreImpression {
public:
    // Set-up before anything is drawn: orientation (1 portrait, 2 landscape),
    // high quality, the job's name (the PDF's name), origin, background, and
    // the progress shown for `pieces` placed pieces.
    CadreImpression(int orientation, int pieces);
    ~CadreImpression();
    CadreImpression(const CadreImpression &) = delete;
    CadreImpression &operator=(const CadreImpression &) = delete;

    platform::Printer &printer() const { return m_printer; }
    FrmJaquette &jaquette() const { return m_jaquette; }
    double OrigineX = 0;
    double OrigineY = 0;
    FondImpression fond;

    // The model's lengths in twips, by name. When one is missing, empty or
    // not a number (a user model deleted while chosen), the job stops with a
    // message naming the model and the answer is nothing.
    std::optional<QMap<QString, double>> longueursModele(const ModeleCourant &modele,
                                                         const QStringList &noms);

    // Stops the job because the model's length `nom` leaves the jacket no
    // room (the same message as a length that is no number).
    void abandonnerModele(const ModeleCourant &modele, const QString &nom);

    // A piece begins: in plain-colour mode its rectangle is filled on the
    // page; its scratch picture is cleared to the piece's background (the
    // fill colour, or the texture tiled from its corner) and sized.
    void preparerPiece(ScratchPicture &picture, const QRectF &piece, double largeur, double hauteur);
    // In plain-colour mode the rectangle filled on the page; nothing with a texture.
    void remplirPiece(const QRectF &piece);
    // The scratch picture cleared to the jacket's background and sized
    // (twips scale), nothing filled on the page.
    void preparerImage(ScratchPicture &picture, double largeur, double hauteur);
    // One more piece placed (the progress moves on).
    void piecePlacee();
    // Ends the document and tells the user: message 52 with the album title
    // (and the PDF's path on a second line), or the reason of the failure;
    // then, once, the photos the job could not read.
    void terminer();
    // Stops the job before anything reached the printer, telling why.
    void abandonner(const QString &raison);

private:
    void liberer();

    platform::Printer &m_printer;
    FrmJaquette &m_jaquette;
    FondImage fondImage();

    std::optional<FondImage> m_fondImage; // the texture read once per job
    int m_pieces = 0;
    int m_placees = 0;
    bool m_fini = false;
};

// The message of a finished job (for the dialog and the tests): message 52
// with the album title, the PDF's path on a line of its own; or the failure
// and its reason on a line of its own. A long title is cut as the dialog
// shows titles (titreDansMessage).
QString MessageFinImpression(const platform::PrintOutcome &outcome, const QString &titre);
// The message naming the photos a job could not read (each on a line of its
// own), shown after the end message; empty for none.
QString MessagePhotosNonLues(const QStringList &photos);
