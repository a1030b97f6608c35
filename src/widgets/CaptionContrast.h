#pragma once
// How well a caption reads on what lies behind it, and the colour a disabled
// control writes its caption in.
//
// Contrast is measured as the accessibility guidelines of the web do: the
// relative luminances L of the lighter and the darker colour give
// (L1 + 0.05) / (L2 + 0.05), from 1 (the same colour) to 21 (black on white).
// A disabled caption keeps a contrast of kDisabledCaptionContrast with its
// background: readable (3:1 is the least for text a user must make out), yet
// well below the contrast of the captions of enabled controls, so that the
// two cannot be taken for one another.

#include <QColor>

class QWidget;

namespace widgets {

constexpr double kDisabledCaptionContrast = 4.0;

// The contrast ratio of two colours (their alpha is ignored), 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The caption colour of a disabled control: the enabled caption colour made
// grey and faded towards the background until its contrast is
// kDisabledCaptionContrast. A caption that has no more contrast than that to
// begin with is only made grey.
QColor greyedCaptionColour(const QColor &caption, const QColor &background);

// The colour a control's caption is read against: that of the nearest
// container that paints under it (a panel's picture, its mean colour; a
// panel's back colour; a widget that fills its background, or the window).
QColor colourBehind(const QWidget *control);

} // namespace widgets
