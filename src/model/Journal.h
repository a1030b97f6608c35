#pragma once
// Log category of the model: "ambrelo.model".
// A failure the user is not told of (a bad stored value replaced by its
// default, a file that could not be read, an error dropped so that the work
// goes on) leaves one short line here, in English, naming the file or key
// involved. Nothing is logged on success, and never a secret (passwords,
// tokens, mail bodies, e-mail addresses).

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcModel)

// One line for a stored setting that a typed reader replaced by its default.
// The readers run at every show of a page and for every print, so a value is
// told once per settings file: again only when the text stored changes.
void signalerValeurRemplacee(const QString &section, const QString &key, const QString &stored,
                             const QString &usedInstead);
