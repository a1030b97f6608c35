/*
 * Connects jacket-file loading and saving to the shared album record, and keeps the jacket last
 * opened or written as the attachment to send. Opening reads into local strings; only when a file
 * opened is FicheAlbum cleared and refilled, the pages reloaded and the path recorded. Saving
 * reads the fields out, writes through SauverJaquette and records the path only when a file was
 * written. The attachment and the send action live in two file-scope globals that the state reset
 * clears.
 */
#include "BarreJaquettes.h"

#include "FichierJaquette.h"
#include "OuvrirFiche.h"
#include "editors/JacketPage.h"

#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "platform/CommonDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/ProcessState.h"

#include <QFileInfo>
#include <QStringList>

namespace {

PieceJointeJaquette g_pieceJointe;
std::function<void()> g_envoi;

// Picture list position k and its record field: photos 1 to 4 are fields 9
// to 12, photos 5 to 9 fields 15 to 19.
constexpr int champImage(int k) { return k < 4 ? 9 + k : 11 + k; }

// remove is case-sensitive and drops every occurrence, so "Nuits.audiocd" gives "Nuits" while
// ".AUDIOCD" stays.
void retenirPieceJointe(const QString &chemin)
{
    g_pieceJointe.chemin = chemin;
    g_pieceJointe.legende = QFileInfo(chemin).fileName().remove(QStringLiteral(".audiocd"));
}

} // namespace

PieceJointeJaquette PieceJointe() { return g_pieceJointe; }

void OublierPieceJointe() { g_pieceJointe = {}; }

void InstallerActionEnvoi(std::function<void()> action) { g_envoi = std::move(action); }

// A fresh start has no jacket to attach and no sending until the start
// installs it.
AMBRELO_STATE_RESET([] {
    g_pieceJointe = {};
    g_envoi = {};
});

bool ActionEnvoiInstallee() { return bool(g_envoi); }

void Envoyer()
{
    if (g_envoi)
        g_envoi();
}

bool OuvrirJaquette(platform::CommonDialog &Cdlg)
{
    platform::ProgramFolder::makeFolder(QStringLiteral("Temp"));
    QString Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8, ligne9, Ligne14, Ligne15;
    QStringList images(9);
    bool resultat = false;
    // The error and resultat are separate: an error is told even when nothing opened, and false
    // follows whenever resultat is false.
    const IssueJaquette issue = ChargerJaquette(Cdlg, Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8,
                                                ligne9, images, Ligne14, Ligne15, resultat);
    if (issue.echec())
        Informer(issue.erreur);
    if (!resultat)
        return false;

    // The record is cleared first, so fields without a column here end up empty; ligne5, ligne6
    // and ligne9 are read but not stored.
    DebutLivretAffiche = 0;
    FicheAlbum.fill(QString());
    FicheAlbum[champ::Titre] = Ligne1;
    FicheAlbum[champ::Annee] = ligne2;
    FicheAlbum[champ::Duree] = ligne3;
    FicheAlbum[champ::Genre] = ligne4;
    FicheAlbum[champ::Titres] = Ligne8;
    FicheAlbum[champ::Durees] = ligne7;
    FicheAlbum[champ::Texte1] = Ligne14;
    FicheAlbum[champ::Texte2] = Ligne15;
    // value(k) gives an empty string past the list's end, so missing photos leave their fields
    // empty.
    for (int k = 0; k < 9; ++k)
        FicheAlbum[size_t(champImage(k))] = images.value(k);
    RechargerPages();
    JacketPage::PhotosAJourPartout();

    // Cdlg.FileName holds the opened path, which ChargerJaquette set on success.
    retenirPieceJointe(Cdlg.FileName);
    // Said once the pages show what did open.
    if (!issue.avertissement.isEmpty())
        Informer(issue.avertissement);
    return true;
}

bool SauvegarderJaquette(platform::CommonDialog &Cdlg)
{
    QString Ligne1 = FicheAlbum[champ::Titre], ligne2 = FicheAlbum[champ::Annee], ligne3 = FicheAlbum[champ::Duree], ligne4 = FicheAlbum[champ::Genre];
    QString ligne5, ligne6, ligne9;
    QString ligne7 = FicheAlbum[champ::Durees], Ligne8 = FicheAlbum[champ::Titres];
    QString Ligne14 = FicheAlbum[champ::Texte1], Ligne15 = FicheAlbum[champ::Texte2];
    QStringList images;
    // All nine photo fields are passed; SauverJaquette reads the first eight.
    for (int k = 0; k < 9; ++k)
        images << FicheAlbum[size_t(champImage(k))];
    platform::ProgramFolder::makeFolder(QStringLiteral("jaquettes"));
    bool resultat = false;
    const IssueJaquette issue = SauverJaquette(Cdlg, Ligne1, ligne2, ligne3, ligne4, ligne5, ligne6, ligne7, Ligne8,
                                               ligne9, images, Ligne14, Ligne15, resultat);
    // A failure leaves the attachment unchanged; a cancelled dialog returns no error and resultat
    // false, so it changes nothing either.
    if (issue.echec()) {
        Informer(issue.erreur);
        return false;
    }
    if (resultat)
        retenirPieceJointe(Cdlg.FileName);
    return resultat;
}
