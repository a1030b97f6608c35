/*
 * Each window's alpha lives in a dynamic property whose presence marks it layered, and is mirrored
 * into Qt's window opacity; IsLayered and CurrentAlpha read only that property, and the fades are
 * loops of SetTranslucency calls.
 */
#include "modLayeredWindows.h"
#include "platform/ProcessState.h"

#include <QVariant>
#include <QWidget>

namespace modLayeredWindows {

namespace {
TranslucencyObserver g_observer;
const char *const kLayeredProperty = "ambreloLayeredAlpha";
} // namespace

void SetTranslucency(QWidget *window, bool enable, quint8 alpha)
{
    if (!window)
        return;
    // The observer sees the call before the window changes, and never for a null window.
    if (g_observer)
        g_observer(window, enable, alpha);
    if (enable) {
        window->setProperty(kLayeredProperty, int(alpha));
        window->setWindowOpacity(alpha / 255.0);
    } else {
        // An invalid QVariant clears the property, which is exactly what IsLayered tests.
        window->setProperty(kLayeredProperty, QVariant());
        window->setWindowOpacity(1.0);
    }
}

bool IsLayered(const QWidget *window)
{
    return window && window->property(kLayeredProperty).isValid();
}

int CurrentAlpha(const QWidget *window)
{
    if (!IsLayered(window))
        return 255;
    return window->property(kLayeredProperty).toInt();
}

void FadeInForm(QWidget *window, int step)
{
    // A negative step would never reach the end; it fades nothing.
    if (step >= 0) {
        int alpha = 0;
        while (alpha <= 253) {
            // With step 0 the alphas run 0, 1, 2 … 253.
            if (alpha + step > 253)
                break;
            alpha += step;
            SetTranslucency(window, true, quint8(alpha));
            alpha += 1;
        }
    }
    // Runs even after a negative step, so the window always ends opaque.
    SetTranslucency(window, false, 0);
}

void FadeOutForm(QWidget *window, int step)
{
    // A step of zero or less would never end the loop.
    if (step <= 0)
        step = 5;
    int alpha = 250;
    for (;;) {
        // With step 30 the alphas are 220, 190 … 10, so the last one can stay above 0.
        if (alpha - step < 0)
            break;
        alpha -= step;
        SetTranslucency(window, true, quint8(alpha));
        if (window)
            window->repaint();
    }
}

void setTranslucencyObserver(TranslucencyObserver observer)
{
    g_observer = std::move(observer);
}

// A fresh start has no one watching translucency.
AMBRELO_STATE_RESET([] { g_observer = {}; });

} // namespace modLayeredWindows
