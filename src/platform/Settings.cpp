#include "Settings.h"

#include "FileWriter.h"
#include "TextFile.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is kept as its lines, as read: a change rewrites, inserts or drops
// only the lines it concerns and writes every other byte back as it was, so
// that comments, blank lines, unknown keys, the line ends and the letters of a
// hand editor that saved in Windows-1252 survive the program's writes.
//
// Both programs (and two copies of one) may write the same file. A write takes
// an exclusive lock on "<file>.lock" beside it, reads the file again when it
// changed since it was read, applies its one change to those fresh lines and
// replaces the file through the shared writer before letting go, so a key
// another process wrote is never lost. Reads need no lock: the file is always
// replaced whole, by a rename.

namespace platform {

namespace {

// Values and names are written with a few backslash escapes so that any text
// (newlines, "=", "[", white space at either end, non-ASCII letters) comes back
// unchanged. Names escape "=" (it ends the key) and "]" (it ends a section
// name). Reading turns "\x" into x for any other x, so an escaped white space
// is written as a backslash and the character itself, which readers of older
// files understand as well.
QString escape(const QString &text, bool isName)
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

QString unescape(QStringView text)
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
    return Cp1252::decode(bytes.toByteArray());
}

// Identity of the file a view was read from: a replaced file (a new inode),
// a changed size or modification time (to the nanosecond) all make it differ.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;

    static FileStamp of(const struct stat &st)
    {
        FileStamp s;
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.seconds = st.st_mtim.tv_sec;
        s.nanoseconds = st.st_mtim.tv_nsec;
        return s;
    }
    static FileStamp ofPath(const QByteArray &path)
    {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 ? of(st) : FileStamp();
    }
    bool operator==(const FileStamp &) const = default;
};

enum class LineKind : quint8 { Other, Header, Entry };

// One line of the file. text and end point into the bytes of the view that
// holds it; end is "\r\n", "\n" or, on a last line without one, empty.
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

// A section may have several headers in a hand-edited file; their entries
// merge, and the last line of a key gives its value.
struct Section {
    QString name; // as first spelt in the file
    std::vector<Entry> entries; // in the order keys first appear
    QHash<QString, int> entryIndex; // case-folded key -> entries
    int lastHeader = -1;
    int lastEntryLine = -1;

    const Entry *find(const QString &key) const
    {
        const auto it = entryIndex.constFind(key.toCaseFolded());
        return it == entryIndex.constEnd() ? nullptr : &entries[size_t(*it)];
    }
};

// The file as lines, with lookups by name.
struct View {
    QByteArray bytes;
    std::vector<Line> lines;
    std::vector<Section> sections; // in the order sections first appear
    QHash<QString, int> sectionIndex; // case-folded name -> sections
    QByteArray lineEnd = "\n"; // what new lines end with: the file's first line end

    int findSection(const QString &name) const
    {
        const auto it = sectionIndex.constFind(name.toCaseFolded());
        return it == sectionIndex.constEnd() ? -1 : *it;
    }
};

// One change asked of the file.
struct Change {
    enum Kind { Save, Remove, RemoveSection } kind;
    QString section;
    QString key;
    QString value;
};

View parse(QByteArray bytes)
{
    View view;
    view.bytes = std::move(bytes);
    const QByteArrayView all(view.bytes);
    view.lines.reserve(size_t(all.count('\n') + 1));
    bool lineEndKnown = false;
    int current = -1;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype stop = all.indexOf('\n', start);
        qsizetype textEnd = stop < 0 ? all.size() : stop;
        const qsizetype next = stop < 0 ? all.size() : stop + 1;
        if (stop >= 0 && textEnd > start && all.at(textEnd - 1) == '\r')
            --textEnd;
        Line line;
        line.text = all.sliced(start, textEnd - start);
        line.end = all.sliced(textEnd, next - textEnd);
        if (!lineEndKnown && !line.end.isEmpty()) {
            view.lineEnd = line.end.toByteArray();
            lineEndKnown = true;
        }
        start = next;
        const int index = int(view.lines.size());

        // A hand editor may have started the file with a byte order mark;
        // it is kept, but is no part of the first line's text.
        QByteArrayView content = line.text;
        if (index == 0 && content.startsWith("\xEF\xBB\xBF"))
            content = content.sliced(3);
        const QString decoded = decodeLine(content);
        QStringView text(decoded);
        // A last line without a line end may still end in the CR of one.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const QStringView trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            line.section = current;
            view.lines.push_back(line);
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = unescape(trimmed.sliced(1, trimmed.size() - 2));
            const QString folded = name.toCaseFolded();
            auto it = view.sectionIndex.find(folded);
            if (it == view.sectionIndex.end()) {
                it = view.sectionIndex.insert(folded, int(view.sections.size()));
                view.sections.push_back(Section{name, {}, {}, -1, -1});
            }
            current = *it;
            view.sections[size_t(current)].lastHeader = index;
            line.kind = LineKind::Header;
            line.section = current;
            view.lines.push_back(line);
            continue;
        }
        line.section = current;
        // Blanks before the key are indentation; an escaped one starts with
        // a backslash.
        while (!text.isEmpty() && text.front().isSpace())
            text = text.sliced(1);
        const qsizetype eq = current < 0 ? -1 : findSeparator(text);
        if (eq < 0) {
            view.lines.push_back(line);
            continue;
        }
        const QString key = unescape(trimKeyEnd(text.first(eq)));
        // One blank is written after "="; anything else is the value.
        QStringView raw = text.sliced(eq + 1);
        if (raw.startsWith(QLatin1Char(' ')))
            raw = raw.sliced(1);
        Section &section = view.sections[size_t(current)];
        const QString folded = key.toCaseFolded();
        auto it = section.entryIndex.find(folded);
        if (it == section.entryIndex.end()) {
            it = section.entryIndex.insert(folded, int(section.entries.size()));
            section.entries.push_back(Entry{key, QString(), -1});
        }
        Entry &entry = section.entries[size_t(*it)];
        entry.value = unescape(raw);
        entry.lastLine = index;
        section.lastEntryLine = index;
        line.kind = LineKind::Entry;
        line.entry = *it;
        view.lines.push_back(line);
    }
    return view;
}

QByteArray entryLine(const QString &key, const QString &value)
{
    return escape(key, true).toUtf8() + " = " + escape(value, false).toUtf8();
}

// A line holding nothing but blanks.
bool isBlank(QByteArrayView text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    return true;
}

// The bytes of the file once the change is made, or nothing when it changes
// nothing. Only the lines the change concerns differ.
std::optional<QByteArray> apply(const View &view, const Change &change)
{
    const int s = view.findSection(change.section);
    QByteArray out;
    out.reserve(view.bytes.size() + change.key.size() + change.value.size() + change.section.size() + 16);

    if (change.kind == Change::Save) {
        if (s < 0) {
            // A new section goes at the end, after a blank line.
            out = view.bytes;
            if (!view.lines.empty()) {
                const Line &last = view.lines.back();
                if (last.end.isEmpty())
                    out += view.lineEnd;
                if (!isBlank(last.text))
                    out += view.lineEnd;
            }
            out += '[' + escape(change.section, true).toUtf8() + ']' + view.lineEnd;
            out += entryLine(change.key, change.value) + view.lineEnd;
            return out;
        }
        const Section &section = view.sections[size_t(s)];
        const Entry *entry = section.find(change.key);
        if (entry && entry->value == change.value)
            return std::nullopt;
        const int target = entry ? entry->lastLine
                                 : (section.lastEntryLine >= 0 ? section.lastEntryLine : section.lastHeader);
        for (size_t i = 0; i < view.lines.size(); ++i) {
            const Line &line = view.lines[i];
            if (int(i) != target) {
                out += line.text;
                out += line.end;
                continue;
            }
            if (entry) {
                out += entryLine(entry->key, change.value);
                out += line.end;
            } else {
                // The new key follows the section's last entry, with that
                // line's end; a last line without one gets the file's.
                out += line.text;
                out += line.end.isEmpty() ? QByteArrayView(view.lineEnd) : line.end;
                out += entryLine(change.key, change.value);
                out += line.end;
            }
        }
        return out;
    }

    if (s < 0)
        return std::nullopt;
    int entry = -1;
    if (change.kind == Change::Remove) {
        const auto it = view.sections[size_t(s)].entryIndex.constFind(change.key.toCaseFolded());
        if (it == view.sections[size_t(s)].entryIndex.constEnd())
            return std::nullopt;
        entry = *it;
    }
    for (const Line &line : view.lines) {
        // A key goes with every line that sets it (a hand editor may have
        // written it twice); a section with all its headers and the lines
        // under them.
        const bool drop = line.section == s && (change.kind == Change::RemoveSection || line.entry == entry);
        if (!drop) {
            out += line.text;
            out += line.end;
        }
    }
    return out;
}

// Holds an exclusive lock on the file beside the settings that every writer
// takes. Without it (a read-only folder) the write goes on unlocked.
class WriteLock {
public:
    explicit WriteLock(const QByteArray &settingsPath)
    {
        const int slash = settingsPath.lastIndexOf('/');
        if (slash > 0)
            QDir().mkpath(QFile::decodeName(settingsPath.left(slash)));
        const QByteArray lockPath = settingsPath + ".lock";
        m_fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            m_fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    int m_fd = -1;
};

// What one application's file holds as far as this process knows: the lines
// read (stamp tells from which file) with the changes that could not be
// written applied on top. Those stay pending, and every later write carries
// them, until one reaches the disk.
struct Store {
    QString path;
    QByteArray nativePath;
    bool loaded = false;
    FileStamp stamp;
    View view;
    std::vector<Change> pending;
    bool unreadableLogged = false;
};

QHash<QString, Store> &cache()
{
    static QHash<QString, Store> stores;
    return stores;
}

// Reads the file as it is now. A missing file is empty; a file that exists
// but cannot be read gives errno.
bool readFile(const QByteArray &path, QByteArray &bytes, FileStamp &stamp, int &error)
{
    bytes.clear();
    stamp = FileStamp();
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        // The stamp of the very file read: a rename meanwhile cannot mix
        // the old content with the new file's identity.
        stamp = FileStamp::of(st);
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size())
                bytes.resize(done + 4096);
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            done += n;
        }
        bytes.resize(done);
    }
    if (!ok)
        error = errno;
    ::close(fd);
    return ok;
}

void setView(Store &store, QByteArray bytes)
{
    store.view = parse(std::move(bytes));
    for (const Change &change : store.pending)
        if (auto changed = apply(store.view, change))
            store.view = parse(std::move(*changed));
}

// Brings the view up to date with the file. Returns false (and errno) when
// the file exists but cannot be read.
bool refresh(Store &store, int &error)
{
    if (store.loaded && FileStamp::ofPath(store.nativePath) == store.stamp)
        return true;
    QByteArray bytes;
    FileStamp stamp;
    if (!readFile(store.nativePath, bytes, stamp, error))
        return false;
    store.stamp = stamp;
    store.loaded = true;
    setView(store, std::move(bytes));
    return true;
}

Store &load(const QString &app)
{
    const QString path = Settings::filePath(app);
    Store &store = cache()[path];
    if (store.path.isEmpty()) {
        store.path = path;
        store.nativePath = QFile::encodeName(path);
    }
    int error = 0;
    if (!refresh(store, error) && !store.loaded) {
        // Unreadable: nothing is known of it (and write never replaces it).
        if (!std::exchange(store.unreadableLogged, true))
            qCWarning(lcPlatform) << "settings file" << path << "cannot be read:" << std::strerror(error)
                                  << "- defaults are used";
        setView(store, QByteArray());
    }
    return store;
}

// A file that exists but cannot be read: writing now would replace lines we
// do not know, so the write fails with the reason.
WriteResult unreadable(const Store &store, int error)
{
    WriteResult result;
    result.path = store.path;
    result.failure = error == 0 ? WriteFailure::Other : failureOfErrno(error);
    result.detail = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

// While a batch holds the writes, changes stay pending in memory and the
// apps whose file they change are noted; the batch's end writes each once.
int g_batchDepth = 0;
QStringList &heldApps()
{
    static QStringList apps;
    return apps;
}

// A fresh start has read no settings file and holds no batch.
AMBRELO_STATE_RESET([] {
    cache().clear();
    g_batchDepth = 0;
    heldApps().clear();
});

// Writes what is pending for one file, under the lock, on the file as it is
// now (re-read with the pending changes on top when another program changed it).
bool flush(const QString &app)
{
    Store &store = load(app);
    if (store.pending.empty())
        return true;
    const WriteLock lock(store.nativePath);
    int error = 0;
    if (!refresh(store, error)) {
        const WriteResult result = unreadable(store, error);
        reportWriteFailure(result);
        return false;
    }
    const WriteResult result = writeUserFile(store.path, store.view.bytes);
    if (!result) {
        reportWriteFailure(result);
        return false;
    }
    store.pending.clear();
    store.stamp = FileStamp::ofPath(store.nativePath);
    return true;
}

// Makes one change in the file, under the lock, on the file as it is now.
bool write(const QString &app, const Change &change)
{
    Store &store = load(app);
    if (g_batchDepth > 0) {
        if (auto changed = apply(store.view, change)) {
            store.view = parse(std::move(*changed));
            store.pending.push_back(change);
            if (!heldApps().contains(app))
                heldApps() << app;
        }
        return true;
    }
    const WriteLock lock(store.nativePath);
    int error = 0;
    if (!refresh(store, error)) {
        // Writing now would replace a file whose lines we do not know.
        const WriteResult result = unreadable(store, error);
        if (auto changed = apply(store.view, change))
            store.view = parse(std::move(*changed));
        store.pending.push_back(change);
        reportWriteFailure(result);
        return false;
    }
    std::optional<QByteArray> changed = apply(store.view, change);
    if (!changed && store.pending.empty())
        return true;
    const QByteArray bytes = changed ? *changed : store.view.bytes;
    const WriteResult result = writeUserFile(store.path, bytes);
    store.view = parse(bytes);
    if (!result) {
        store.pending.push_back(change);
        reportWriteFailure(result);
        return false;
    }
    store.pending.clear();
    store.stamp = FileStamp::ofPath(store.nativePath);
    return true;
}

} // namespace

SettingsWriteBatch::SettingsWriteBatch() { ++g_batchDepth; }

SettingsWriteBatch::~SettingsWriteBatch()
{
    if (--g_batchDepth > 0)
        return;
    const QStringList apps = std::exchange(heldApps(), {});
    for (const QString &app : apps)
        flush(app);
}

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
    const View &view = load(app).view;
    const int s = view.findSection(section);
    if (s >= 0)
        if (const Entry *e = view.sections[size_t(s)].find(key))
            return e->value;
    return defaultValue;
}

bool Settings::save(const QString &app, const QString &section, const QString &key,
                    const QString &value)
{
    return write(app, Change{Change::Save, section, key, value});
}

bool Settings::remove(const QString &app, const QString &section, const QString &key)
{
    return write(app, Change{Change::Remove, section, key, QString()});
}

bool Settings::removeSection(const QString &app, const QString &section)
{
    return write(app, Change{Change::RemoveSection, section, QString(), QString()});
}

QStringList Settings::keys(const QString &app, const QString &section)
{
    QStringList out;
    const View &view = load(app).view;
    const int s = view.findSection(section);
    if (s >= 0)
        for (const Entry &e : view.sections[size_t(s)].entries)
            out << e.key;
    return out;
}

QStringList Settings::sections(const QString &app)
{
    QStringList out;
    for (const Section &s : load(app).view.sections)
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
    if (!ok)
        qCWarning(lcPlatform) << "setting" << section << key << "of" << app << "is not a Boolean; using the default";
    return ok ? number != 0.0 : defaultValue;
}

bool Settings::saveBool(const QString &app, const QString &section, const QString &key, bool value)
{
    return save(app, section, key, boolText(value));
}

} // namespace platform
