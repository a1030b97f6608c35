#include "DialogSeam.h"
#include "platform/ProcessState.h"

namespace platform::dialogs {

namespace {
Handler &current()
{
    static Handler handler;
    return handler;
}
} // namespace

// A fresh start shows its dialogs to the user.
AMBRELO_STATE_RESET([] { current() = {}; });

Handler setHandler(Handler handler)
{
    Handler previous = std::move(current());
    current() = std::move(handler);
    return previous;
}

std::optional<QVariant> answer(const QString &kind, const QVariantMap &request)
{
    if (!current())
        return std::nullopt;
    return current()(kind, request);
}

} // namespace platform::dialogs
