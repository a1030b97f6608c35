#pragma once
// Runs the composition steps of a box jacket's piece (see EtapeComposition in
// PrintLayout.h) into a scratch picture: the information block, the track
// list, and photos read from the album's fields through the holder PhotoTemp.
// Shared by the CD inlay and the DVD and slim covers.

#include "model/PrintLayout.h"

#include <vector>

class FrmJaquette;
class ScratchPicture;

void ComposerEtapes(FrmJaquette &jaq, ScratchPicture &picture, const std::vector<EtapeComposition> &etapes);
