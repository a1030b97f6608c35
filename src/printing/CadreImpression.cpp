/*
 * Sets up and ends print jobs and reads the paper model that a job lays out with. A
 * CadreImpression is one job. Its constructor starts the progress, sets up the shared printer,
 * computes the page origin from the print margins and reads the background, loading a texture
 * once. Each piece is then prepared with preparerPiece or preparerImage and counted with
 * piecePlacee. terminer or abandonner ends the job: it sets m_fini, ends the progress, releases
 * the shared jacket's pictures and tells the user; when neither ran, the destructor ends the
 * progress and releases. Built-in models take their lengths from settings, user models from an
 * installed reader or the user's model file.
 */
#include "CadreImpression.h"

#include "model/AlbumRecord.h"
#include "model/LayoutSettings.h"
#include "model/Declarations.h"
#include "core/FontSets.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/Traduction.h"
#include "platform/PictureReader.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/ValueRules.h"
#include "printing/Journal.h"
#include "printing/NomFichierPdf.h"
#include "model/AccesBase.h"
#include "model/ApercuPapier.h"
#include "model/MargesImpression.h"
#include "platform/ProcessState.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>

// Box name used in the job's document name; the state reset empties it.
QString NomBoiteCourante;

namespace {
// The installed reader lives in a function-local static built on first use. An empty function
// means none is installed, and user models are then read from their file.
LecteurModeles &lecteurInstalle()
{
    static LecteurModeles lecteur;
    return lecteur;
}

// A user model row by number and kind. When a reader is installed, its answer is used as is;
// otherwise the row is loaded from the model file. The result is nothing when the load does not
// report fait().
std::optional<LigneModele> lireModeleUtilisateur(int num, int numType, bool sansEcrire = false)
{
    if (lecteurInstalle())
        return lecteurInstalle()(num, numType);
    // Reading without writing finds no user model where their file is not
    // there yet (preparing it would copy the shipped one).
    if (sansEcrire && !QFileInfo(AccesBase::CheminModeles()).isFile())
        return std::nullopt;
    ModelePapier m;
    if (!ChargerModeleUtilisateur(num, numType, m).fait())
        return std::nullopt;
    return LigneModele{m.Nom, m.x1, m.y1, m.X2, m.Y2, m.Hauteur, m.Largeur, m.Tranche};
}
} // namespace

// Worked example: 10 mm gives 10 × 56.693 ≈ 566.93, plus 30, which is about 596.93 twips.
double OrigineDepuisMarge(int millimetres) { return millimetres * TwipsParMm + 30; }

// Worked example: "18,30" reads as 1830, which is 183 mm, about 10374.8 twips. An empty or
// unreadable text gives nothing.
std::optional<double> LongueurEnTwips(const QString &centimetres)
{
    // The length text read as the paper-model editor reads it.
    const std::optional<int> c = apercu::centiemes(centimetres);
    if (!c)
        return std::nullopt;
    return *c / 10.0 * TwipsParMm;
}

// An empty reader puts back reading from the model file.
void DefinirLecteurModeles(LecteurModeles lecteur) { lecteurInstalle() = std::move(lecteur); }

// A fresh start prints no box yet and reads the user's models from their file.
AMBRELO_STATE_RESET([] {
    NomBoiteCourante.clear();
    lecteurInstalle() = {};
});

// A name that is not in longueurs gives an empty text, which LongueurEnTwips turns into nothing.
std::optional<double> ModeleCourant::twips(const QString &n) const
{
    return LongueurEnTwips(longueurs.value(n));
}

namespace {
// The current model of a kind, its built-in models counted nbUsine and their
// keys read through lireUsine. sansEcrire: as the print will take it, without
// writing anything (an empty choice is the first model, which the print puts
// in its place; no user model while their file is missing).
ModeleCourant lireModele(const QString &boite, int kind, bool avecNModele, const std::vector<LongueurModele> &longueurs,
                         qint64 nbUsine, const std::function<QString(const QString &, const QString &)> &lireUsine,
                         bool sansEcrire = false)
{
    using platform::GetSetting;
    const QString section = QStringLiteral("NomBoite") + boite;
    QString defaut = QStringLiteral("01-Modele");
    // Worked example: with NModele "2" the default key is "03-Modele". With the "0" default it is
    // "01-Modele", and an unreadable NModele counts as 0.
    if (avecNModele) {
        const double n = platform::vb::lireNombre(GetSetting(section, QStringLiteral("NModele"), QStringLiteral("0"))).value_or(0);
        defaut = platform::vb::format(double(platform::vb::toLong(n) + 1), QStringLiteral("00"))
                 + QStringLiteral("-Modele");
    }
    ModeleCourant m;
    m.cle = GetSetting(section, QStringLiteral("Modele"), defaut);
    // An empty stored choice is taken as the first model, as the print will take it.
    if (sansEcrire && m.cle.isEmpty())
        m.cle = QStringLiteral("01-Modele");
    // The text before the first '-': "03-Modele" gives "03". A key with no '-' is kept whole.
    m.prefixe = m.cle.section(QLatin1Char('-'), 0, 0);
    m.numero = platform::vb::toLong(platform::vb::val(m.prefixe));
    // Worked example: with nbUsine 5, numbers up to 5 (zero and negatives included) are built-in
    // and 6 is a user model.
    m.usine = m.numero < nbUsine + 1;
    m.nom = m.cle;
    if (m.usine) {
        // Built-in lengths are read under the prefix exactly as stored, so "3-Modele" reads
        // "3-Hauteur", not "03-Hauteur".
        for (const LongueurModele &l : longueurs)
            m.longueurs.insert(l.nom, lireUsine(m.prefixe + QLatin1Char('-') + l.nom, l.defaut));
        return m;
    }
    std::optional<LigneModele> ligne;
    // A number outside int is never looked up. It ends as a model not found.
    if (m.numero >= INT_MIN && m.numero <= INT_MAX)
        ligne = lireModeleUtilisateur(int(m.numero), kind, sansEcrire);
    // Not found: nom stays the key and longueurs stays empty. Every length is then nothing, and
    // longueursModele stops with the "introuvable" message.
    if (!ligne) {
        m.trouve = false;
        return m;
    }
    m.nom = ligne->nom;
    // A length name that is not one of these seven columns reads as an empty text, so it is no
    // length.
    const QMap<QString, QString> colonnes = {
        {QStringLiteral("X1"), ligne->x1},           {QStringLiteral("Y1"), ligne->y1},
        {QStringLiteral("X2"), ligne->X2},           {QStringLiteral("Y2"), ligne->Y2},
        {QStringLiteral("Hauteur"), ligne->Hauteur}, {QStringLiteral("Largeur"), ligne->Largeur},
        {QStringLiteral("Tranche"), ligne->Tranche}};
    for (const LongueurModele &l : longueurs)
        m.longueurs.insert(l.nom, colonnes.value(l.nom).trimmed());
    return m;
}
} // namespace

// Built-in lengths come from the same "NomBoite" section, with the caller's defaults.
// NbModelesUsine sets how many models are built-in.
ModeleCourant LireModeleCourant(const QString &boite, int kind, bool avecNModele,
                                const std::vector<LongueurModele> &longueurs)
{
    const QString section = QStringLiteral("NomBoite") + boite;
    return lireModele(boite, kind, avecNModele, longueurs, NbModelesUsine,
                      [&section](const QString &cle, const QString &defaut) {
                          return platform::GetSetting(section, cle, defaut);
                      });
}

// Nothing is written: built-in lengths come through ValeurApresSemis with the kind's count of
// built-in models. An empty choice or a missing model file gives the first model or no user model.
ModeleCourant LireModeleCourantSansSemer(int kind, const std::vector<LongueurModele> &longueurs)
{
    return lireModele(
        NomBoite(kind), kind, true, longueurs, NombreModelesUsine(kind),
        [kind](const QString &cle, const QString &defaut) { return ValeurApresSemis(kind, cle, defaut); }, true);
}

// A texture is laid whenever the background names a file. The colour is converted in both cases.
FondImpression LireFondImpression()
{
    const FondJaquette lu = LireFond();
    FondImpression f;
    f.fichier = lu.texture();
    f.texture = !f.fichier.isEmpty();
    f.couleur = platform::vb::toQColor(lu.couleur);
    return f;
}

QString MessageFinImpression(const platform::PrintOutcome &outcome, const QString &titreAlbum)
{
    // A long title is cut: the message stays a few lines, the path below it
    // whole.
    const QString titre = titreDansMessage(titreAlbum);
    // Only Failed gets the failure text. Any other status is reported as a finished print.
    if (outcome.status == platform::PrintOutcome::Status::Failed) {
        QString texte = QStringLiteral("L 'impression de : %1 n'a pas pu se faire.").arg(titre);
        if (!outcome.reason.isEmpty())
            texte += QLatin1Char('\n') + outcome.reason;
        return texte;
    }
    QString texte = TexteAvecDonnee(52, titre);
    // The output path is added only for a print to a file that names one.
    if (outcome.toFile && !outcome.output.isEmpty())
        texte += QLatin1Char('\n') + outcome.output;
    return texte;
}

QString MessagePhotosNonLues(const QStringList &photos)
{
    // No photos give an empty text. The heading is singular for exactly one photo.
    if (photos.isEmpty())
        return {};
    const QString entete =
        photos.size() == 1
            ? QStringLiteral("Cette photo n'a pas pu être lue pour l'impression ; la jaquette a été imprimée sans elle :")
            : QStringLiteral("Ces photos n'ont pas pu être lues pour l'impression ; la jaquette a été imprimée sans elles :");
    return entete + QLatin1Char('\n') + photos.join(QLatin1Char('\n'));
}

CadreImpression::CadreImpression(int orientation, int pieces)
    : m_printer(platform::currentPrinter()), m_jaquette(frmJaquette()), m_pieces(pieces)
{
    // Even a job of zero pieces gets a progress range of at least 1.
    shell().beginProgress(std::max(1, pieces));
    m_printer.setOrientation(orientation);
    m_printer.setPrintQuality(-4);
    // The document name is built from the album title and the current box name.
    m_printer.setDocumentName(NomFichierPdf(FicheAlbum[champ::Titre], NomBoiteCourante));
    const MargesImpression marges = LireMargesImpression();
    OrigineX = OrigineDepuisMarge(marges.gauche);
    OrigineY = OrigineDepuisMarge(marges.haut);
    fond = LireFondImpression();
    // When the texture gives no picture, the job switches to colour mode: fond.texture goes false,
    // so remplirPiece fills the page rectangles.
    if (fond.texture) {
        // Read once for the whole job. A texture that gives no picture
        // leaves the plain colour, as on the pages.
        FondImage f;
        f.texture = chargerImage(fond.fichier);
        if (f.texture.isNull()) {
            qCWarning(lcPrinting) << "texture" << fond.fichier << "cannot be read - the jacket prints on its colour";
            fond.texture = false;
            fond.fichier.clear();
        } else {
            m_fondImage = f;
        }
    }
}

CadreImpression::~CadreImpression()
{
    // Neither terminer nor abandonner ran, for example after an early return. The progress is
    // still closed and the shared jacket emptied, so the next job starts blank.
    if (!m_fini) {
        shell().endProgress();
        liberer();
    }
}

// Stops at the first length that is not a number. The job is then already ended, so the caller
// must print nothing more.
std::optional<QMap<QString, double>> CadreImpression::longueursModele(const ModeleCourant &modele,
                                                                      const QStringList &noms)
{
    QMap<QString, double> out;
    for (const QString &nom : noms) {
        const std::optional<double> t = modele.twips(nom);
        if (!t) {
            abandonnerModele(modele, nom);
            return std::nullopt;
        }
        out.insert(nom, *t);
    }
    return out;
}

void CadreImpression::abandonnerModele(const ModeleCourant &modele, const QString &nom)
{
    // trouve picks the message: a bad value in a model that exists, or a model that is not there.
    abandonner(modele.trouve
                   ? QStringLiteral("Le modèle de papier « %1 » n'a pas de valeur valable pour « %2 » : "
                                    "rien n'a été imprimé.").arg(modele.nom, nom)
                   : QStringLiteral("Le modèle de papier « %1 » est introuvable : rien n'a été imprimé.")
                         .arg(modele.nom));
}

// Without a texture, a colour-only FondImage is built on first use and kept for the rest of the
// job.
FondImage CadreImpression::fondImage()
{
    // The texture was read when the job began; otherwise the fill colour.
    if (!m_fondImage) {
        FondImage f;
        f.couleur = fond.couleur;
        m_fondImage = f;
    }
    return *m_fondImage;
}

void CadreImpression::remplirPiece(const QRectF &piece)
{
    if (!fond.texture)
        RemplirRectangle(fond.couleur, piece.x(), piece.y(), piece.width(), piece.height(), m_printer);
}

// Order matters: cleared, twips scale, the job's background, then the size.
void CadreImpression::preparerImage(ScratchPicture &picture, double largeur, double hauteur)
{
    picture.Cls();
    picture.setPixelScale(false);
    picture.setBackground(fondImage());
    picture.setSize(largeur, hauteur);
}

void CadreImpression::preparerPiece(ScratchPicture &picture, const QRectF &piece, double largeur,
                                    double hauteur)
{
    // The page rectangle is filled before the picture is prepared over it.
    remplirPiece(piece);
    preparerImage(picture, largeur, hauteur);
}

void CadreImpression::piecePlacee()
{
    ++m_placees;
    // The step never passes the range given at the start. Worked example: with 3 pieces, a fifth
    // placed piece still reports 3.
    shell().stepProgress(std::min(m_placees, std::max(1, m_pieces)));
    shell().keepPainted();
}

void CadreImpression::liberer() { m_jaquette.liberer(); }

// The document is ended before anything else, and m_fini keeps the destructor from repeating the
// end. The unread photos are taken before liberer, which empties that list.
void CadreImpression::terminer()
{
    const platform::PrintOutcome outcome = m_printer.endDocument();
    m_fini = true;
    shell().endProgress();
    const QStringList nonLues = m_jaquette.photosNonLues();
    liberer();
    Informer(MessageFinImpression(outcome, FicheAlbum[champ::Titre]));
    if (!nonLues.isEmpty())
        Informer(MessagePhotosNonLues(nonLues));
}

void CadreImpression::abandonner(const QString &raison)
{
    // Ends the job without endDocument, so the printer receives nothing.
    m_fini = true;
    shell().endProgress();
    liberer();
    Informer(raison);
}
