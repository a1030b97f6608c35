#pragma once
// Log category of jacket printing: "ambrelo.printing".
// A failure the user is not told of (a bad stored value replaced by its
// default, a file that could not be read, an error dropped so that the work
// goes on) leaves one short line here, in English, naming the file or key
// involved. Nothing is logged on success, and never a secret (passwords,
// tokens, mail bodies, e-mail addresses).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrinting)
