#pragma once
// The seam through which blocking dialogs (question, file choice, colour,
// font, printer) can be answered without a person. Each dialog asks the seam
// first; when a handler is installed and gives an answer, the dialog is not
// shown and that answer is used. Tests install a handler; the program never
// does.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace platform::dialogs {

// kind: the dialog ("question", "openFile", "saveFile", "colour", "font",
// "printer", "scannerSource", "message", …); request: what the dialog would
// show (title, text, filters, initial values…). Returns an answer, or nothing
// to let the real dialog show.
using Handler = std::function<std::optional<QVariant>(const QString &kind, const QVariantMap &request)>;

// Installs a handler (an empty function removes it). Returns the previous one.
Handler setHandler(Handler handler);

// Asks the installed handler, if any.
std::optional<QVariant> answer(const QString &kind, const QVariantMap &request);

// Tells the user something went wrong: the seam kind "message", request
// {title, text}, else a warning box over owner.
void tell(QWidget *owner, const QString &title, const QString &text);

// Installs a handler for the lifetime of the object (tests).
class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler) : m_previous(setHandler(std::move(handler))) {}
    ~ScopedHandler() { setHandler(std::move(m_previous)); }
    ScopedHandler(const ScopedHandler &) = delete;
    ScopedHandler &operator=(const ScopedHandler &) = delete;

private:
    Handler m_previous;
};

} // namespace platform::dialogs
