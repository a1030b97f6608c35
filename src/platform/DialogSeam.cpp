/*
 * Keeps one handler for the whole process in a function-local static. setHandler swaps it in and
 * returns the old one, and tell asks it before it shows a warning box.
 */
#include "DialogSeam.h"
#include "platform/ProcessState.h"

#include <QMessageBox>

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

void tell(QWidget *owner, const QString &title, const QString &text)
{
    const QVariantMap request{{QStringLiteral("title"), title}, {QStringLiteral("text"), text}};
    // Any answer counts as handled, even an empty QVariant; only std::nullopt lets the warning box
    // show.
    if (answer(QStringLiteral("message"), request))
        return;
    QMessageBox::warning(owner, title, text);
}

} // namespace platform::dialogs
