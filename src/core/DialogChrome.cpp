/*
 * Builds the shared chrome of a borderless modal dialog and carries out its close. The constructor
 * places the band, logo and close button from the twips in Pieces. The dialog then calls
 * chargerBandeau, placerFenetre and encadrer as its load needs. m_ferme is set on the first close
 * and makes later close paths do nothing. m_section comes from placerFenetre and is where
 * sauverPosition writes.
 */
#include "DialogChrome.h"

#include "Shell.h"
#include "StylerBouton.h"
#include "TitleBand.h"
#include "modLayeredWindows.h"

#include "model/WindowPlacement.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "widgets/DeplacerFenetre.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>

DialogChrome::DialogChrome(const Pieces &pieces, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint |
                          (pieces.auPremierPlan ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      m_pieces(pieces)
{
    setObjectName(pieces.nom);
    setModal(true);
    setAutoFillBackground(true);
    setFixedSize(platform::twips::edgesToPixels({0, 0, pieces.taille.width(), pieces.taille.height()}).size());

    Titre = new TitleBand(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    placer(Titre, pieces.titre);
    // Removing the band's drag filter leaves the band unable to move the window.
    if (!pieces.deplacable && Titre->drag())
        Titre->removeEventFilter(Titre->drag());

    MonLogo = new QLabel(Titre);
    MonLogo->setObjectName(QStringLiteral("MonLogo"));
    if (!pieces.logo.isEmpty()) {
        placer(MonLogo, pieces.logo);
        MonLogo->setAlignment(Qt::AlignCenter);
    }
    // Presses on the logo pass to the band beneath it, so the logo does not block the band's
    // handling of the mouse.
    MonLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    picClose = new vaVavode(Titre, QStringLiteral("picClose"));
    picClose->setObjectName(QStringLiteral("picClose"));
    placer(picClose, pieces.fermer);
    picClose->setCaption(QStringLiteral("X"));
    connect(picClose, &vaVavode::Click, this, [this] { picClose_Click(); });
}

void DialogChrome::chargerBandeau(const QString &caption)
{
    ReprendreBandeauPrincipal(this, Titre, MonLogo, platform::twips::edgesToPixels(m_pieces.logo).topLeft());
    setWindowTitle(kProduit);
    Titre->setCaption(caption);
    StylerBouton(picClose);
    picClose->Refresh();
}

void DialogChrome::placerFenetre(const QString &section)
{
    m_section = section;
    move(placement::positionFenetre(section, m_pieces.taille, m_pieces.titre.height));
}

void DialogChrome::encadrer()
{
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("CadreFenetre"));
    cadre->setGeometry(rect());
    cadre->setAttribute(Qt::WA_TransparentForMouseEvents);
    cadre->setStyleSheet(QStringLiteral("QFrame#CadreFenetre { border: 1px solid #606068; background: transparent; }"));
    cadre->raise();
}

void DialogChrome::sauverPosition() const
{
    if (m_section.isEmpty())
        return;
    using platform::twips::fromPixels;
    platform::SaveSetting(m_section, QStringLiteral("Left"), placement::texteNombre(double(fromPixels(x()))));
    platform::SaveSetting(m_section, QStringLiteral("Top"), placement::texteNombre(double(fromPixels(y()))));
}

void DialogChrome::fermer(int pas, int result, bool sauver)
{
    // Set first, so an Escape or a window close that arrives during the fade finds the dialog
    // closing and does nothing.
    m_ferme = true;
    // The fade may delete the dialog, and so may apresFondu. The guarded pointer turns null then
    // and the rest is skipped, which a plain this could not detect.
    QPointer<DialogChrome> self(this);
    if (pas > 0)
        modLayeredWindows::FadeOutForm(this, pas);
    if (!self)
        return;
    apresFondu();
    if (!self)
        return;
    shell().showMain();
    if (sauver)
        sauverPosition();
    dechargement();
    // done ends the modal loop with result; the dialog is then hidden and deleted once control
    // returns to the event loop.
    done(result);
    hide();
    deleteLater();
}

void DialogChrome::reject()
{
    switch (m_pieces.echap) {
    case Echap::CommeBoutonFermer:
        if (!m_ferme)
            picClose_Click();
        return;
    case Echap::Rien:
        return;
    case Echap::Standard:
        QDialog::reject();
        return;
    }
}

void DialogChrome::closeEvent(QCloseEvent *event)
{
    switch (m_pieces.systeme) {
    case FermetureSysteme::CommeBoutonFermer:
        if (!m_ferme) {
            // The window system's close is refused, and the close button's handler runs in its
            // place.
            event->ignore();
            picClose_Click();
            return;
        }
        event->accept();
        return;
    case FermetureSysteme::PositionSeule:
        // Not through reject(): Escape may be set to do nothing.
        if (!m_ferme) {
            // Marked first, so a second close request is accepted without writing the position or
            // unloading again.
            m_ferme = true;
            sauverPosition();
            dechargement();
            QDialog::reject();
            deleteLater();
        }
        event->accept();
        return;
    case FermetureSysteme::Standard:
        QDialog::closeEvent(event);
        return;
    }
}
