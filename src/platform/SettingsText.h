#pragma once
// The text of a settings file, and the edits the settings store makes to it:
// pure functions over bytes, with no file, lock or cache (Settings.cpp keeps
// those).
//
// The file is kept as its lines, as read: an edit rewrites, inserts or drops
// only the lines it concerns and gives every other byte back as it was, so
// that comments, blank lines, unknown keys, the line ends and the letters of a
// hand editor that saved in Windows-1252 survive the program's writes. After
// any edit, every key the edit did not touch reads back exactly as before.
//
// Reading rules:
// - A line ends at a line feed. Carriage returns at the end of a line are
//   line-end bytes, never part of a value, so a line reads the same whether a
//   line follows it or not (a last line may end in the CR of a cut "\r\n").
// - Each line is UTF-8 when it is valid UTF-8, otherwise Windows-1252. A byte
//   order mark at the start of the file, or of a UTF-8 line, is kept in the
//   bytes but is no part of the text.
// - "[name]" starts a section; a line whose first non-blank is ";" or "#" is a
//   comment; "key=value" sets a key in the section above it (blanks around the
//   key and the one blank after "=" are dropped). Names are compared without
//   regard to case; a section may have several headers (their keys merge) and
//   the last line of a key gives its value.
// - Names and values are written with backslash escapes ("\n", "\r", "\t",
//   "\0", "\e" for "=" in names, "\]" in names, a backslash before a leading
//   or trailing blank, a leading ";", "#" or "[", and a leading byte order
//   mark in names), so any text comes back unchanged; "\x" reads as x for
//   any other x.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// One edit asked of a settings file.
struct SettingsChange {
    enum Kind { Save, Remove, RemoveSection } kind;
    QString section;
    QString key;   // Save and Remove
    QString value; // Save
};

class SettingsText {
public:
    explicit SettingsText(QByteArray bytes = QByteArray());

    const QByteArray &bytes() const { return m_bytes; }

    // The value of a key, or nothing when the file has none.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // The keys of a section, as first spelt in the file, in the order they
    // first appear.
    QStringList keys(const QString &section) const;
    // The sections that hold at least one key, in file order.
    QStringList sections() const;

    // The bytes of the file once the change is made, or nothing when it
    // changes nothing. Only the lines the change concerns differ: a new key
    // follows the last line of its section, a new section goes at the end
    // after a blank line, new lines end as the file's first line does.
    std::optional<QByteArray> edited(const SettingsChange &change) const;

private:
    enum class LineKind : quint8 { Other, Header, Entry };
    // text and end point into m_bytes; end is "\n" or "\r\n", or empty on a
    // last line without a line feed.
    struct Line {
        QByteArrayView text;
        QByteArrayView end;
        LineKind kind = LineKind::Other;
        int section = -1; // the section the line lies in; -1 before the first header
        int entry = -1;   // for an entry line, its entry in that section
    };
    struct Entry {
        QString key;   // as first spelt in the file
        QString value; // of the last line of the key: the one that counts
        int lastLine = -1;
    };
    struct Section {
        QString name; // as first spelt in the file
        std::vector<Entry> entries; // in the order keys first appear
        QHash<QString, int> entryIndex; // case-folded key -> entries
        int lastHeader = -1;
        int lastEntryLine = -1;
        const Entry *find(const QString &key) const;
    };

    void parse();
    int findSection(const QString &name) const;
    // What must follow line's own bytes before another line can follow it.
    QByteArrayView endBeforeNext(const Line &line) const;

    QByteArray m_bytes;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections; // in the order sections first appear
    QHash<QString, int> m_sectionIndex; // case-folded name -> sections
    QByteArray m_lineEnd = "\n"; // what new lines end with: the file's first line end
};

} // namespace platform
