#pragma once
// The one cleaner of text read from outside (a CDDB reply, CD-Text, an MP3
// tag, a file name, a language file): control characters (C0, DEL and C1)
// never reach a row, a record file, a jacket or a window, where they would
// show as boxes. Each reader says which of them its format keeps.

#include <QString>

namespace platform {

// What a text keeps of its control characters; every other one goes.
enum class ControlsKept {
    // Nothing: a tab becomes a blank (a field of album data).
    None,
    // A line feed, and a carriage return right before one, stay; a tab
    // becomes a blank (a whole CDDB reply keeps its lines).
    LineBreaks,
    // Tabs stay as they are (a language file's text, whose format keeps them).
    Tabs,
};

QString WithoutControlCharacters(const QString &text, ControlsKept kept = ControlsKept::None);
// The same for a text the caller gives away: filtered where it lies.
QString WithoutControlCharacters(QString &&text, ControlsKept kept = ControlsKept::None);

} // namespace platform
