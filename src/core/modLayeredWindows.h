#pragma once
// Window transparency of the borderless windows: the main window fades in
// while it loads, several dialogs fade out when they close. A window is
// "layered" while it carries a constant alpha (0 fully transparent, 255
// opaque); removing the layered state draws it fully opaque again. The
// layered state is the only window attribute these calls touch.

#include <QtGlobal>

#include <functional>

class QWidget;

namespace modLayeredWindows {

// Makes the window layered with the given alpha (enable true), or removes the
// layered state (enable false; the alpha is then of no effect).
void SetTranslucency(QWidget *window, bool enable, quint8 alpha);

// True while the window is layered.
bool IsLayered(const QWidget *window);
// The alpha last set on a layered window; 255 when it is not layered.
int CurrentAlpha(const QWidget *window);

// Fades the window in: alpha 0 + step, then each time step + 1 higher, as
// long as it stays within 253 (with step 5: 5, 11, 17 ... 251), with no pause
// between steps; then removes the layered state.
void FadeInForm(QWidget *window, int step);

// Fades a dialog out before it closes: from 250 down by step while it stays
// at or above 0 (step 5: 245, 240 ... 0; step 25: 225, 200 ... 0), repainting
// the window after each step. The window stays layered afterwards.
void FadeOutForm(QWidget *window, int step = 5);

// Observer of every SetTranslucency call (tests record the sequences).
using TranslucencyObserver = std::function<void(QWidget *window, bool enable, int alpha)>;
void setTranslucencyObserver(TranslucencyObserver observer);

} // namespace modLayeredWindows
