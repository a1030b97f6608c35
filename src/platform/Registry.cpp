/*
 * Keeps registry keys and values as sections and entries of one application's settings, read and
 * written through Settings. App Paths keys the store lacks are answered from the file system.
 * Every Store method first turns root and path into a section name with sectionName; an empty name
 * means an unknown root and gives kInvalidHandle or nothing. keyExists gates values, subkeys,
 * setValue, deleteValue and deleteKey, and through it findAppPath may be consulted. Values go
 * through encode on the way in and decode on the way out, while entryName and valueName map value
 * names to entry names and back.
 */
#include "Registry.h"

#include "AppInfo.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "TextFile.h"
#include "platform/Journal.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform::registry {

namespace {

// Entry written by createKey and deleteValue so that a key without values still has a section;
// valueName maps it to nothing, so values() never lists it.
const QString kMarker = QStringLiteral("*");
const QString kDefaultName = QStringLiteral("@");

// Splitting with SkipEmptyParts drops leading, trailing and doubled backslashes, so "\A\\B\" gives
// ["A", "B"] and an empty or all-backslash path gives no parts, meaning the root itself.
QStringList pathParts(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The entry name of a value in its section.
QString entryName(const QString &valueName)
{
    // The unnamed default value is stored as "@"; any other name is wrapped in double quotes, so
    // "Path" becomes "\"Path\"".
    return valueName.isEmpty() ? kDefaultName : QLatin1Char('"') + valueName + QLatin1Char('"');
}

// The value name of a section entry; nothing for the key marker.
std::optional<QString> valueName(const QString &entry)
{
    if (entry == kMarker)
        return std::nullopt;
    // Both "@" and a quoted empty name ("\"\"") read as the unnamed default value.
    if (entry == kDefaultName)
        return QString();
    // A lone quote character is too short to be stripped and falls through to be read as the name
    // itself.
    if (entry.size() >= 2 && entry.startsWith(QLatin1Char('"')) && entry.endsWith(QLatin1Char('"')))
        return entry.mid(1, entry.size() - 2);
    return entry; // written by hand without quotes
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The executable name when the key is "SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\<name>".
QString appPathsName(quint32 root, const QString &path)
{
    // Matches only when the path has exactly these five parts plus one more, compared without
    // regard to case; the last part is returned in its stored spelling.
    static const QStringList prefix = {QStringLiteral("SOFTWARE"), QStringLiteral("Microsoft"),
                                       QStringLiteral("Windows"), QStringLiteral("CurrentVersion"),
                                       QStringLiteral("App Paths")};
    if (root != HKEY_LOCAL_MACHINE)
        return QString();
    const QStringList parts = pathParts(path);
    if (parts.size() != prefix.size() + 1)
        return QString();
    for (int i = 0; i < prefix.size(); ++i)
        if (!sameName(parts.at(i), prefix.at(i)))
            return QString();
    return parts.last();
}

// Upper-case pairs separated by spaces: the bytes 0x0A, 0xFF, 0x00 give "0A FF 00".
QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Spaces and commas between digits are ignored, so "0a,ff" and "0A FF" both give two bytes; any
// other character fails the whole text.
std::optional<QByteArray> hexBytes(const QString &text)
{
    QByteArray digits;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char(','))
            continue;
        if (!isxdigit(c.unicode()) || c.unicode() > 0x7F)
            return std::nullopt;
        digits += char(c.unicode());
    }
    // An odd count of digits cannot form whole bytes, so "ABC" reads as nothing.
    if (digits.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(digits);
}

// Only the five types with a name here are stored by name; encode writes every other type as
// "hex(<type>)".
QString typeName(quint32 type)
{
    switch (type) {
    case REG_SZ: return QStringLiteral("REG_SZ");
    case REG_EXPAND_SZ: return QStringLiteral("REG_EXPAND_SZ");
    case REG_MULTI_SZ: return QStringLiteral("REG_MULTI_SZ");
    case REG_BINARY: return QStringLiteral("REG_BINARY");
    case REG_DWORD: return QStringLiteral("REG_DWORD");
    default: return QString();
    }
}

} // namespace

QString rootName(quint32 root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return QString();
    }
}

// Scans from one "%" to the next. For "%HOME%\x", where HOME is known, the result is HOME's value
// followed by "\x".
QString expandEnvironment(const QString &text)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        // A "%" with no partner is copied as is, along with the rest of the text.
        if (close < 0) {
            out += text.mid(open);
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        std::optional<QString> found;
        // An empty name ("%%") is never looked up, so "%%" comes out unchanged.
        if (!name.isEmpty()) {
            if (env.contains(name)) {
                found = env.value(name);
            } else {
                // The case-insensitive match is tried only when no variable has exactly this name,
                // and the first key in the environment's order wins.
                for (const QString &key : env.keys())
                    if (sameName(key, name)) {
                        found = env.value(key);
                        break;
                    }
            }
        }
        if (found) {
            out += *found;
            i = close + 1;
        } else {
            // Unknown: the "%" stays and the closing one may open the next name.
            out += QLatin1Char('%') + name;
            i = close;
        }
    }
    return out;
}

// Names that isPlainFileName refuses get no answer.
QString findAppPath(const QString &name)
{
    if (!ProgramFolder::isPlainFileName(name))
        return QString();
    QStringList candidates{name};
    // "tool.exe" is also tried as "tool"; the size check keeps a bare ".exe" from becoming an
    // empty candidate.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && name.size() > 4)
        candidates << name.left(name.size() - 4);
    // Every candidate is tried in the running program's folder before any is tried on PATH, so a
    // copy next to the program wins over one on PATH.
    const QString ownFolder = AppInfo::Path();
    for (const QString &candidate : candidates) {
        const QFileInfo info(ownFolder + QLatin1Char('/') + candidate);
        if (!ownFolder.isEmpty() && info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    for (const QString &candidate : candidates) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

Store::Store(const QString &app) : m_app(app) {}

// For HKEY_CURRENT_USER and "\Software\\Lanceva\" the result is
// "HKEY_CURRENT_USER\Software\Lanceva"; a path with no parts gives the root name alone.
QString Store::sectionName(quint32 root, const QString &path)
{
    const QString rootText = rootName(root);
    if (rootText.isEmpty())
        return QString();
    QStringList parts = pathParts(path);
    parts.prepend(rootText);
    return parts.join(QLatin1Char('\\'));
}

bool Store::keyExists(quint32 root, const QString &path) const
{
    const QString name = sectionName(root, path);
    if (name.isEmpty())
        return false;
    // A root with a valid name always exists, whatever the store holds.
    if (!pathParts(path).isEmpty()) {
        const QString below = name + QLatin1Char('\\');
        bool found = false;
        for (const QString &section : Settings::sections(m_app))
            if (sameName(section, name) || section.startsWith(below, Qt::CaseInsensitive)) {
                found = true;
                break;
            }
        if (!found) {
            // The file system is consulted only when the store has nothing for the key or below
            // it, so a stored entry always takes precedence.
            const QString app = appPathsName(root, path);
            return !app.isEmpty() && !findAppPath(app).isEmpty();
        }
    }
    return true;
}

int Store::createKey(quint32 root, const QString &path) const
{
    const QString name = sectionName(root, path);
    if (name.isEmpty())
        return kInvalidHandle;
    // A root, or a section that already has entries, needs no write; a key that exists only
    // through subkeys or App Paths gets its own marker section.
    if (pathParts(path).isEmpty() || !Settings::keys(m_app, name).isEmpty())
        return kSuccess;
    return Settings::save(m_app, name, kMarker, QString()) ? kSuccess : kAccessDenied;
}

int Store::deleteKey(quint32 root, const QString &path) const
{
    const QString name = sectionName(root, path);
    if (name.isEmpty())
        return kInvalidHandle;
    // Checks run in this order, so a missing key answers kFileNotFound before its subkeys are
    // examined.
    if (pathParts(path).isEmpty())
        return kAccessDenied; // a root is never deleted
    if (!keyExists(root, path))
        return kFileNotFound;
    const std::optional<QStringList> below = subkeys(root, path);
    if (below && !below->isEmpty())
        return kAccessDenied;
    // Reached when keyExists succeeded through App Paths; there is no section to remove.
    if (Settings::keys(m_app, name).isEmpty())
        return kAccessDenied; // answered from the file system: nothing to delete
    return Settings::removeSection(m_app, name) ? kSuccess : kAccessDenied;
}

std::optional<QList<NamedValue>> Store::values(quint32 root, const QString &path) const
{
    const QString name = sectionName(root, path);
    if (name.isEmpty() || !keyExists(root, path))
        return std::nullopt;
    QList<NamedValue> out;
    const QStringList entries = Settings::keys(m_app, name);
    // No entries means the key exists only through subkeys or App Paths; the App Paths answer is
    // then a single unnamed REG_SZ, and otherwise the list is empty.
    if (entries.isEmpty()) {
        const QString app = appPathsName(root, path);
        const QString found = app.isEmpty() ? QString() : findAppPath(app);
        if (!found.isEmpty())
            out.append({QString(), Value{REG_SZ, found, {}}});
        return out;
    }
    for (const QString &entry : entries) {
        const std::optional<QString> valueNameText = valueName(entry);
        if (!valueNameText)
            continue;
        const QString stored = Settings::get(m_app, name, entry);
        const Value value = decode(stored);
        // A value that decodes to the default Value from non-empty stored text is still listed,
        // with no type, after this warning.
        if (value == Value{} && !stored.isEmpty())
            qCWarning(lcPlatform) << "registry value" << entry << "of" << name << "cannot be decoded; read as empty";
        out.append({*valueNameText, value});
    }
    return out;
}

std::optional<QStringList> Store::subkeys(quint32 root, const QString &path) const
{
    const QString name = sectionName(root, path);
    if (name.isEmpty() || !keyExists(root, path))
        return std::nullopt;
    const QString below = name + QLatin1Char('\\');
    QStringList out;
    for (const QString &section : Settings::sections(m_app)) {
        if (!section.startsWith(below, Qt::CaseInsensitive))
            continue;
        // Only the first part below the key is kept, so "...\A\B\C" under "...\A" adds "B".
        const QStringList rest = pathParts(section.mid(below.size()));
        if (rest.isEmpty())
            continue;
        // Duplicates differing only in case are kept once, in the spelling met first in section
        // order.
        bool seen = false;
        for (const QString &known : out)
            seen = seen || sameName(known, rest.first());
        if (!seen)
            out << rest.first();
    }
    return out;
}

int Store::queryValue(quint32 root, const QString &path, const QString &name, Value &out) const
{
    if (rootName(root).isEmpty())
        return kInvalidHandle;
    const std::optional<QList<NamedValue>> all = values(root, path);
    if (!all)
        return kFileNotFound;
    // Names are compared without regard to case, and the first match in stored order is returned;
    // an empty name finds the default value stored as "@".
    for (const NamedValue &v : *all)
        if (sameName(v.name, name)) {
            out = v.value;
            return kSuccess;
        }
    return kFileNotFound;
}

int Store::setValue(quint32 root, const QString &path, const QString &name, const Value &value) const
{
    const QString section = sectionName(root, path);
    if (section.isEmpty())
        return kInvalidHandle;
    if (!keyExists(root, path))
        return kFileNotFound;
    // A value written by hand without quotes is replaced, not doubled.
    for (const QString &entry : Settings::keys(m_app, section)) {
        // For the name "Path", entries such as unquoted Path or "\"path\"" are removed before the
        // quoted form is saved, leaving one entry for the name.
        const std::optional<QString> n = valueName(entry);
        if (n && sameName(*n, name) && entry != entryName(name))
            Settings::remove(m_app, section, entry);
    }
    // The marker entry is left in place; values() skips it.
    return Settings::save(m_app, section, entryName(name), encode(value)) ? kSuccess : kAccessDenied;
}

int Store::deleteValue(quint32 root, const QString &path, const QString &name) const
{
    const QString section = sectionName(root, path);
    if (section.isEmpty())
        return kInvalidHandle;
    if (!keyExists(root, path))
        return kFileNotFound;
    const QStringList entries = Settings::keys(m_app, section);
    QString found;
    // The search does not stop at a match, so when several entries share the name, the last one in
    // stored order is removed.
    for (const QString &entry : entries) {
        const std::optional<QString> n = valueName(entry);
        if (n && sameName(*n, name))
            found = entry;
    }
    if (found.isEmpty())
        return kFileNotFound;
    // The key outlives its last value.
    if (entries.size() == 1)
        Settings::save(m_app, section, kMarker, QString());
    // The marker is written before the removal so the section still has an entry afterwards, as
    // for a key made by createKey.
    return Settings::remove(m_app, section, found) ? kSuccess : kAccessDenied;
}

QString Store::encode(const Value &value)
{
    if (Value::isTextType(value.type))
        return typeName(value.type) + QLatin1Char(':') + value.text;
    if (value.type == REG_BINARY)
        return typeName(value.type) + QLatin1Char(':') + hexText(value.bytes);
    // The bytes are read little-endian into one number, so 10 00 00 00 gives "REG_DWORD:00000010",
    // with eight lower-case hex digits.
    if (value.type == REG_DWORD && value.bytes.size() == 4) {
        const quint32 number = quint32(quint8(value.bytes[0])) | (quint32(quint8(value.bytes[1])) << 8)
                               | (quint32(quint8(value.bytes[2])) << 16) | (quint32(quint8(value.bytes[3])) << 24);
        return typeName(value.type) + QLatin1Char(':') + QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0'));
    }
    // REG_NONE, unnamed types and a REG_DWORD whose byte count is not four keep their bytes under
    // "hex(<type in hex>)", for example "hex(0):01 02".
    return QStringLiteral("hex(%1):").arg(value.type, 0, 16) + hexText(value.bytes);
}

Value Store::decode(const QString &stored)
{
    const qsizetype colon = stored.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    // The type is matched without regard to case after trimming, but the data after the first
    // colon is kept whole, spaces and further colons included.
    const QString type = stored.left(colon).trimmed();
    const QString data = stored.mid(colon + 1);
    for (quint32 t : {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ})
        if (sameName(type, typeName(t)))
            return Value{t, data, {}};
    if (sameName(type, typeName(REG_BINARY))) {
        const auto bytes = hexBytes(data);
        return bytes ? Value{REG_BINARY, {}, *bytes} : Value{};
    }
    if (sameName(type, typeName(REG_DWORD))) {
        bool ok = false;
        // The hex number is turned back into four little-endian bytes, the reverse of encode.
        const quint32 number = data.trimmed().toUInt(&ok, 16);
        if (!ok)
            return {};
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((number >> (8 * i)) & 0xFF);
        return Value{REG_DWORD, {}, bytes};
    }
    if (type.startsWith(QLatin1String("hex("), Qt::CaseInsensitive) && type.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        // The code between "hex(" and ")" is hexadecimal, so "hex(7)" is REG_MULTI_SZ and goes
        // through the text branch below.
        const quint32 code = type.mid(4, type.size() - 5).toUInt(&ok, 16);
        const auto bytes = hexBytes(data);
        if (!ok || !bytes)
            return {};
        if (Value::isTextType(code)) {
            // Raw bytes of a text type: Windows-1252 with its terminating NULs.
            QString text = Cp1252::decode(*bytes);
            // For "hex(7):41 00 00" the text is "A" followed by two NULs; two are chopped for
            // REG_MULTI_SZ, one for the other text types, and only while the text still ends in a
            // NUL.
            const int terminators = code == REG_MULTI_SZ ? 2 : 1;
            for (int i = 0; i < terminators && text.endsWith(QChar(0)); ++i)
                text.chop(1);
            return Value{code, text, {}};
        }
        // Other numbered types keep their raw bytes, whatever their count.
        return Value{code, {}, *bytes};
    }
    // An unknown type name, a value with no colon, or hexadecimal that cannot be read all give the
    // default Value, of no type.
    return {};
}

} // namespace platform::registry
