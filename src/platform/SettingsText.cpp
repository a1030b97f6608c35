#include "SettingsText.h"

#include "TextFile.h"

#include <utility>

namespace platform {

namespace {

// Names escape "=" (it ends the key) and "]" (it ends a section name). An
// escaped white space is written as a backslash and the character itself,
// which readers of older files understand as well. A name never starts with a
// bare byte order mark: read at the start of a line, it would be taken for
// one and dropped.
QString escapeSetting(const QString &text, bool isName)
{
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        case 0: out += QLatin1String("\\0"); continue;
        case '=':
            out += isName ? QStringLiteral("\\e") : QStringLiteral("=");
            continue;
        case ']':
            out += isName ? QStringLiteral("\\]") : QStringLiteral("]");
            continue;
        case ';':
        case '#':
        case '[':
            // Only the start matters: a comment or a section header.
            if (i == 0)
                out += QLatin1Char('\\');
            out += c;
            continue;
        case 0xFEFF:
            if (i == 0 && isName)
                out += QLatin1Char('\\');
            out += c;
            continue;
        default: break;
        }
        // The reader trims white space around names and values; escaped, it
        // is kept.
        if (c.isSpace() && (i == 0 || i == text.size() - 1))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString unescapeSetting(QStringView text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        switch (n.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '0': out += QChar(0); break;
        case 'e': out += QLatin1Char('='); break;
        default: out += n;
        }
    }
    return out;
}

// Index of the first '=' that is not escaped.
qsizetype findSeparator(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\'))
            ++i;
        else if (line.at(i) == QLatin1Char('='))
            return i;
    }
    return -1;
}

// The key text without the blanks before "=": white space that is escaped
// (preceded by a backslash that is not itself escaped) stays.
QStringView trimKeyEnd(QStringView raw)
{
    qsizetype keep = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size())
            keep = ++i + 1;
        else if (!raw.at(i).isSpace())
            keep = i + 1;
    }
    return raw.left(keep);
}

bool isAscii(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

// A line is UTF-8 when it is valid UTF-8, otherwise what a Windows editor
// saved: Windows-1252.
QString decodeLine(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Cp1252::decode(bytes);
}

QByteArray entryLine(const QString &key, const QString &value)
{
    return escapeSetting(key, true).toUtf8() + " = " + escapeSetting(value, false).toUtf8();
}

// A line holding nothing but blanks.
bool isBlank(QByteArrayView text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    return true;
}

} // namespace

const SettingsText::Entry *SettingsText::Section::find(const QString &key) const
{
    const auto it = entryIndex.constFind(key.toCaseFolded());
    return it == entryIndex.constEnd() ? nullptr : &entries[size_t(*it)];
}

SettingsText::SettingsText(QByteArray bytes) : m_bytes(std::move(bytes)) { parse(); }

int SettingsText::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(name.toCaseFolded());
    return it == m_sectionIndex.constEnd() ? -1 : *it;
}

void SettingsText::parse()
{
    const QByteArrayView all(m_bytes);
    m_lines.reserve(size_t(all.count('\n') + 1));
    bool lineEndKnown = false;
    int current = -1;
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype stop = all.indexOf('\n', start);
        qsizetype textEnd = stop < 0 ? all.size() : stop;
        const qsizetype next = stop < 0 ? all.size() : stop + 1;
        if (stop >= 0 && textEnd > start && all.at(textEnd - 1) == '\r')
            --textEnd;
        Line line;
        line.text = all.sliced(start, textEnd - start);
        line.end = all.sliced(textEnd, next - textEnd);
        if (!lineEndKnown && !line.end.isEmpty()) {
            m_lineEnd = line.end.toByteArray();
            lineEndKnown = true;
        }
        start = next;
        const int index = int(m_lines.size());

        // A hand editor may have started the file with a byte order mark;
        // it is kept, but is no part of the first line's text.
        QByteArrayView content = line.text;
        if (index == 0 && content.startsWith("\xEF\xBB\xBF"))
            content = content.sliced(3);
        const QString decoded = decodeLine(content);
        QStringView text(decoded);
        // Carriage returns before the line end (or the end of the file) are
        // line-end bytes: a line reads the same whether another follows it.
        while (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const QStringView trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            line.section = current;
            m_lines.push_back(line);
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = unescapeSetting(trimmed.sliced(1, trimmed.size() - 2));
            const QString folded = name.toCaseFolded();
            auto it = m_sectionIndex.find(folded);
            if (it == m_sectionIndex.end()) {
                it = m_sectionIndex.insert(folded, int(m_sections.size()));
                m_sections.push_back(Section{name, {}, {}, -1, -1});
            }
            current = *it;
            m_sections[size_t(current)].lastHeader = index;
            line.kind = LineKind::Header;
            line.section = current;
            m_lines.push_back(line);
            continue;
        }
        line.section = current;
        // Blanks before the key are indentation; an escaped one starts with
        // a backslash.
        while (!text.isEmpty() && text.front().isSpace())
            text = text.sliced(1);
        const qsizetype eq = current < 0 ? -1 : findSeparator(text);
        if (eq < 0) {
            m_lines.push_back(line);
            continue;
        }
        const QString key = unescapeSetting(trimKeyEnd(text.first(eq)));
        // One blank is written after "="; anything else is the value.
        QStringView raw = text.sliced(eq + 1);
        if (raw.startsWith(QLatin1Char(' ')))
            raw = raw.sliced(1);
        Section &section = m_sections[size_t(current)];
        const QString folded = key.toCaseFolded();
        auto it = section.entryIndex.find(folded);
        if (it == section.entryIndex.end()) {
            it = section.entryIndex.insert(folded, int(section.entries.size()));
            section.entries.push_back(Entry{key, QString(), -1});
        }
        Entry &entry = section.entries[size_t(*it)];
        entry.value = unescapeSetting(raw);
        entry.lastLine = index;
        section.lastEntryLine = index;
        line.kind = LineKind::Entry;
        line.entry = *it;
        m_lines.push_back(line);
    }
}

std::optional<QString> SettingsText::value(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s >= 0)
        if (const Entry *e = m_sections[size_t(s)].find(key))
            return e->value;
    return std::nullopt;
}

QStringList SettingsText::keys(const QString &section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s >= 0)
        for (const Entry &e : m_sections[size_t(s)].entries)
            out << e.key;
    return out;
}

QStringList SettingsText::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        if (!s.entries.empty())
            out << s.name;
    return out;
}

QByteArrayView SettingsText::endBeforeNext(const Line &line) const
{
    if (!line.end.isEmpty())
        return line.end;
    // A last line without a line feed: the CR of a cut "\r\n" is completed.
    return line.text.endsWith('\r') ? QByteArrayView("\n") : QByteArrayView(m_lineEnd);
}

std::optional<QByteArray> SettingsText::edited(const SettingsChange &change) const
{
    const int s = findSection(change.section);
    QByteArray out;
    out.reserve(m_bytes.size() + change.key.size() + change.value.size() + change.section.size() + 16);

    if (change.kind == SettingsChange::Save) {
        if (s < 0) {
            // A new section goes at the end, after a blank line.
            out = m_bytes;
            if (!m_lines.empty()) {
                const Line &last = m_lines.back();
                if (last.end.isEmpty())
                    out += endBeforeNext(last);
                if (!isBlank(last.text))
                    out += m_lineEnd;
            }
            out += '[' + escapeSetting(change.section, true).toUtf8() + ']' + m_lineEnd;
            out += entryLine(change.key, change.value) + m_lineEnd;
            return out;
        }
        const Section &section = m_sections[size_t(s)];
        const Entry *entry = section.find(change.key);
        if (entry && entry->value == change.value)
            return std::nullopt;
        const int target = entry ? entry->lastLine
                                 : (section.lastEntryLine >= 0 ? section.lastEntryLine : section.lastHeader);
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Line &line = m_lines[i];
            if (int(i) != target) {
                out += line.text;
                out += line.end;
                continue;
            }
            if (entry) {
                out += entryLine(entry->key, change.value);
                out += line.end;
            } else {
                // The new key follows the section's last entry, and takes
                // over that line's end (none on a last line without one).
                out += line.text;
                out += endBeforeNext(line);
                out += entryLine(change.key, change.value);
                out += line.end;
            }
        }
        return out;
    }

    if (s < 0)
        return std::nullopt;
    int entry = -1;
    if (change.kind == SettingsChange::Remove) {
        const auto it = m_sections[size_t(s)].entryIndex.constFind(change.key.toCaseFolded());
        if (it == m_sections[size_t(s)].entryIndex.constEnd())
            return std::nullopt;
        entry = *it;
    }
    for (const Line &line : m_lines) {
        // A key goes with every line that sets it (a hand editor may have
        // written it twice); a section with all its headers and the lines
        // under them.
        const bool drop = line.section == s && (change.kind == SettingsChange::RemoveSection || line.entry == entry);
        if (!drop) {
            out += line.text;
            out += line.end;
        }
    }
    return out;
}

} // namespace platform
