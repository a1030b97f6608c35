#include "Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <vector>

namespace platform {

namespace {

// Values and names are written with a few backslash escapes so that any text
// (newlines, "=", "[", leading blanks, non-ASCII letters) comes back unchanged.
QString escape(const QString &text, bool isName)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case 0: out += QLatin1String("\\0"); break;
        case '=':
            out += isName ? QStringLiteral("\\e") : QStringLiteral("=");
            break;
        case ';':
        case '#':
        case '[':
        case ' ':
            // Only matters at the start (comments, sections, trimmed blanks) and,
            // for blanks, at the end.
            if (i == 0 || (c == QLatin1Char(' ') && i == text.size() - 1))
                out += QLatin1Char('\\') + c;
            else
                out += c;
            break;
        case ']':
            out += isName ? QStringLiteral("\\]") : QStringLiteral("]");
            break;
        default: out += c;
        }
    }
    return out;
}

QString unescape(QStringView text)
{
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

struct Entry {
    QString key;
    QString value;
};
struct Section {
    QString name;
    std::vector<Entry> entries;
    Entry *find(const QString &key)
    {
        for (auto &e : entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    }
};
struct Store {
    QString path;
    std::vector<Section> sections;
    QDateTime modified;
    qint64 size = -1;

    Section *find(const QString &name)
    {
        for (auto &s : sections)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }
};

QHash<QString, Store> &cache()
{
    static QHash<QString, Store> stores;
    return stores;
}

void parse(Store &store, const QByteArray &data)
{
    store.sections.clear();
    Section *current = nullptr;
    const QString text = QString::fromUtf8(data);
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = unescape(trimmed.mid(1, trimmed.size() - 2));
            current = store.find(name);
            if (!current) {
                store.sections.push_back({name, {}});
                current = &store.sections.back();
            }
            continue;
        }
        if (!current)
            continue;
        // Trailing blanks of a value are written escaped, so only the left side
        // of the line is trimmed here.
        while (!line.isEmpty() && line.front().isSpace())
            line = line.mid(1);
        const qsizetype eq = findSeparator(line);
        if (eq < 0)
            continue;
        QStringView rawKey = line.left(eq);
        while (rawKey.size() > 0 && rawKey.back().isSpace()
               && !(rawKey.size() > 1 && rawKey.at(rawKey.size() - 2) == QLatin1Char('\\')))
            rawKey.chop(1);
        const QString key = unescape(rawKey);
        // One blank is written after "="; anything else is the value.
        QStringView raw = line.mid(eq + 1);
        if (raw.startsWith(QLatin1Char(' ')))
            raw = raw.mid(1);
        const QString value = unescape(raw);
        if (Entry *e = current->find(key))
            e->value = value;
        else
            current->entries.push_back({key, value});
    }
}

Store &load(const QString &app)
{
    const QString path = Settings::filePath(app);
    Store &store = cache()[path];
    QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (store.path.isEmpty() || store.modified != modified || store.size != size) {
        store.path = path;
        store.sections.clear();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            parse(store, file.readAll());
        store.modified = modified;
        store.size = size;
    }
    return store;
}

bool write(Store &store)
{
    QByteArray out;
    for (const auto &section : store.sections) {
        if (section.entries.empty())
            continue;
        out += '[' + escape(section.name, true).toUtf8() + "]\n";
        for (const auto &e : section.entries)
            out += escape(e.key, true).toUtf8() + " = " + escape(e.value, false).toUtf8() + '\n';
        out += '\n';
    }
    QDir().mkpath(QFileInfo(store.path).absolutePath());
    QSaveFile file(store.path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    if (!file.commit())
        return false;
    QFileInfo info(store.path);
    store.modified = info.lastModified();
    store.size = info.size();
    return true;
}

} // namespace

QString Settings::configFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString Settings::filePath(const QString &app)
{
    // The application name becomes a file name: plain characters, lower case,
    // so that names differing only in case share one file.
    QString safe;
    for (QChar c : app.toLower())
        safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return configFolder() + QLatin1Char('/') + safe + QLatin1Char('/') + safe + QStringLiteral(".ini");
}

void Settings::resetCache() { cache().clear(); }

QString Settings::get(const QString &app, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    Store &store = load(app);
    if (Section *s = store.find(section))
        if (Entry *e = s->find(key))
            return e->value;
    return defaultValue;
}

bool Settings::save(const QString &app, const QString &section, const QString &key,
                    const QString &value)
{
    Store &store = load(app);
    Section *s = store.find(section);
    if (!s) {
        store.sections.push_back({section, {}});
        s = &store.sections.back();
    }
    if (Entry *e = s->find(key))
        e->value = value;
    else
        s->entries.push_back({key, value});
    return write(store);
}

bool Settings::remove(const QString &app, const QString &section, const QString &key)
{
    Store &store = load(app);
    Section *s = store.find(section);
    if (!s)
        return true;
    const auto before = s->entries.size();
    std::erase_if(s->entries, [&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
    return before == s->entries.size() ? true : write(store);
}

bool Settings::removeSection(const QString &app, const QString &section)
{
    Store &store = load(app);
    const auto before = store.sections.size();
    std::erase_if(store.sections, [&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    return before == store.sections.size() ? true : write(store);
}

QStringList Settings::keys(const QString &app, const QString &section)
{
    QStringList out;
    Store &store = load(app);
    if (Section *s = store.find(section))
        for (const auto &e : s->entries)
            out << e.key;
    return out;
}

QStringList Settings::sections(const QString &app)
{
    QStringList out;
    for (const auto &s : load(app).sections)
        if (!s.entries.empty())
            out << s.name;
    return out;
}

bool Settings::getBool(const QString &app, const QString &section, const QString &key, bool defaultValue)
{
    const QString text = get(app, section, key, boolText(defaultValue)).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Vrai"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Faux"))
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number != 0.0 : defaultValue;
}

bool Settings::saveBool(const QString &app, const QString &section, const QString &key, bool value)
{
    return save(app, section, key, boolText(value));
}

} // namespace platform
