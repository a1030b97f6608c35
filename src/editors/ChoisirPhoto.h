#pragma once
// The photo chooser of the box editors (CD, DVD and slim pages): what a click
// on a photo frame does. It opens the picture-open dialog on the slot's
// current photo, stores the chosen path in the slot's two tooltips and in the
// slot's record field of FicheAlbum, and makes the three box pages load the new
// photo (their ChargerUnePhoto, reached through JacketPage::page: DVD, slim,
// then CD).

#include <QWidget>

// Steps for a frame whose Value is True: sets the three photos-changed flags,
// runs the dialog on the frame's tooltip (the slot's path) with the main window
// disabled, and when a picture was chosen stores it (field ChampPair for
// IndexBouton 0 or 2, ChampImpair for 1 or 3) and has the pages load it.
// Bouton holds the slot's path in its tooltip; ImagePhoto gets it too. A
// chosen file that cannot be read as a picture is named to the user, and the
// slot, the record and the pages stay as they were.
void ChoisirPhotoPourCadre(QWidget *Bouton, QWidget *ImagePhoto, int ChampPair, int ChampImpair,
                           int IndexBouton);

// Makes the box pages' photo-frame clicks open this chooser
// (JacketPage::setPhotoChooser). Called once at start-up. A frame that is an
// SSRibbon must have Value True (a click sets it); the page resets it.
void installPhotoChooser();

// The chooser as a frame's click handler calls it: Cadre is the page's frame
// button type (a QWidget with Value() and setValue(bool)). Does nothing but
// reset Value unless Value is True; Value ends False in every case. The caller
// clears its own page's photos-changed flag afterwards.
template <class Cadre>
void ChoisirPhoto(Cadre *Bouton, QWidget *ImagePhoto, int ChampPair, int ChampImpair, int IndexBouton)
{
    if (!Bouton)
        return;
    if (Bouton->Value())
        ChoisirPhotoPourCadre(Bouton, ImagePhoto, ChampPair, ChampImpair, IndexBouton);
    Bouton->setValue(false);
}
