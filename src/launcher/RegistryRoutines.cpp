/*
 * Gives the launcher's registry routines over m_store, with values held as a RegValue that may be
 * text, a 32-bit number or bytes. Writes convert the RegValue to the target registry type; reads
 * turn the stored value back, answering the caller's default when it is missing, empty or
 * unreadable. Enumerations list each value in printable form. Key operations join m_keyRoot and a
 * subkey name with a backslash, value operations use instancePath() under m_hKey, and the remote
 * calls always fail.
 */
#include "RegistryRoutines.h"

#include "platform/TextFile.h"
#include "platform/ValueRules.h"

namespace lanceva {

using namespace platform::registry;

namespace {

QString hexList(const QByteArray &bytes)
{
    // Upper-case pairs separated by spaces, e.g. bytes 0x0a 0xff give "0A FF".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

std::optional<qint32> dwordOf(const QByteArray &bytes)
{
    // Fewer than four bytes give nothing; bytes past the fourth are ignored.
    if (bytes.size() < 4)
        return std::nullopt;
    // Little-endian: bytes 01 02 00 00 give 0x0201, that is 513.
    return qint32(quint32(quint8(bytes[0])) | (quint32(quint8(bytes[1])) << 8) | (quint32(quint8(bytes[2])) << 16)
                  | (quint32(quint8(bytes[3])) << 24));
}

QByteArray dwordBytes(qint32 number)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(number) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

QString regValueText(const RegValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *number = std::get_if<qint32>(&value))
        return QString::number(*number);
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return platform::Cp1252::decode(*bytes);
    // Any other alternative of the variant gives an empty string.
    return QString();
}

namespace {

QByteArray asBytes(const RegValue &value)
{
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return *bytes;
    if (const auto *number = std::get_if<qint32>(&value))
        return dwordBytes(*number);
    if (const auto *text = std::get_if<QString>(&value))
        return platform::Cp1252::encode(*text);
    return QByteArray();
}

qint32 asInt32(const RegValue &value)
{
    if (const auto *number = std::get_if<qint32>(&value))
        return *number;
    // Text is read as a number first, so "12abc" passes through val before toInt.
    if (const auto *text = std::get_if<QString>(&value))
        return platform::vb::toInt(platform::vb::val(*text));
    // Byte strings under four bytes count as 0.
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return dwordOf(*bytes).value_or(0);
    return 0;
}

// The value a read operation answers, or nothing when the default stays.
std::optional<RegValue> readValue(const Value &v)
{
    switch (v.type) {
    case REG_SZ:
        // An empty string keeps the caller's default, while empty binary data is still answered.
        if (v.text.isEmpty())
            return std::nullopt;
        return RegValue(v.text);
    case REG_EXPAND_SZ:
        if (v.text.isEmpty())
            return std::nullopt;
        return RegValue(expandEnvironment(v.text));
    case REG_BINARY:
        return RegValue(v.bytes);
    case REG_DWORD:
        if (const auto n = dwordOf(v.bytes))
            return RegValue(*n);
        return std::nullopt;
    case REG_MULTI_SZ: {
        const qsizetype nul = v.text.indexOf(QChar(0));
        // Only the text before the first NUL is checked, so "\0b" keeps the default.
        if ((nul < 0 ? v.text : v.text.left(nul)).isEmpty())
            return std::nullopt;
        return RegValue(v.text);
    }
    default:
        return std::nullopt;
    }
}

// The value an enumeration lists.
RegValue listedValue(const Value &v)
{
    switch (v.type) {
    case REG_SZ:
        return v.text;
    case REG_EXPAND_SZ: {
        QString expanded = expandEnvironment(v.text);
        // The expanded text is cut at its first NUL.
        return RegistryRoutines::TrimNull(expanded);
    }
    case REG_BINARY:
        return hexList(v.bytes);
    case REG_DWORD:
        if (const auto n = dwordOf(v.bytes))
            return *n;
        // A DWORD under four bytes is listed as an empty RegValue.
        return {};
    case REG_MULTI_SZ: {
        QString text = v.text;
        // NUL separators become commas, e.g. "a\0b\0" lists as "a,b,".
        return text.replace(QChar(0), QLatin1Char(','));
    }
    default:
        return {};
    }
}

} // namespace

RegistryRoutines::RegistryRoutines(const QString &app) : m_store(app) {}

bool RegistryRoutines::KeyExists() const
{
    return m_store.keyExists(m_hKey, instancePath());
}

QString RegistryRoutines::CreateKey(const std::optional<QString> &KeyName) const
{
    // Without a name, the object's own subkey is created.
    const QString name = KeyName.value_or(m_subkey);
    const int code = m_store.createKey(m_hKey, m_keyRoot + QLatin1Char('\\') + name);
    // "0" on success, an empty string on any failure.
    return code == kSuccess ? QStringLiteral("0") : QString();
}

int RegistryRoutines::DeleteKey(const QString &KeyName) const
{
    return m_store.deleteKey(m_hKey, m_keyRoot + QLatin1Char('\\') + KeyName);
}

int RegistryRoutines::DeleteValue(const QString &ValueName) const
{
    return m_store.deleteValue(m_hKey, instancePath(), ValueName);
}

platform::KeyedCollection<QString> RegistryRoutines::EnumRegistryKeys(quint32 HKey, const QString &KeyName,
                                                                       const QString &Applicatif) const
{
    platform::KeyedCollection<QString> out;
    const std::optional<QStringList> names = m_store.subkeys(HKey, KeyName);
    if (!names)
        return out;
    for (const QString &name : *names)
        if (name == Applicatif)
            out.add(name, name);
    return out;
}

platform::KeyedCollection<RegistryValuePair> RegistryRoutines::EnumRegistryValues(quint32 HKey,
                                                                                  const QString &KeyName) const
{
    platform::KeyedCollection<RegistryValuePair> out;
    const auto values = m_store.values(HKey, KeyName);
    if (!values)
        return out;
    for (const NamedValue &v : *values)
        out.add(RegistryValuePair{v.name, listedValue(v.value)}, v.name);
    return out;
}

RegValue RegistryRoutines::GetRegistryValue(const QString &ValueName, const RegValue &DefaultValue) const
{
    Value stored;
    // A failed query and an unreadable value both give DefaultValue.
    if (m_store.queryValue(m_hKey, instancePath(), ValueName, stored) != kSuccess)
        return DefaultValue;
    return readValue(stored).value_or(DefaultValue);
}

bool RegistryRoutines::SetRegistryValue(const QString &ValueName, const RegValue &Value, quint32 DType) const
{
    // A missing key is never created here; the write fails instead.
    if (!m_store.keyExists(m_hKey, instancePath()))
        return false;
    platform::registry::Value stored;
    stored.type = DType;
    switch (DType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        stored.text = regValueText(Value);
        break;
    case REG_BINARY:
        stored.bytes = asBytes(Value);
        break;
    case REG_DWORD:
        stored.bytes = dwordBytes(asInt32(Value));
        break;
    default:
        // Any other type writes nothing yet answers success.
        return true; // no other type is written
    }
    return m_store.setValue(m_hKey, instancePath(), ValueName, stored) == kSuccess;
}

RegValue RegistryRoutines::ReadRemoteRegistryValue(const QString &, quint32, const QString &,
                                                   const std::optional<QString> &) const
{
    // Always this text, whatever the arguments.
    return QStringLiteral("Error!"); // no connection to another computer's registry
}

bool RegistryRoutines::WriteRemoteRegistryValue(const QString &, quint32, const QString &, const RegValue &, quint32,
                                                const std::optional<QString> &) const
{
    return false;
}

QString RegistryRoutines::TrimNull(QString &item)
{
    const qsizetype nul = item.indexOf(QChar(0));
    // The string is cut in place and a copy returned: "abc\0xyz" becomes "abc", and text without
    // NUL is unchanged.
    if (nul >= 0)
        item.truncate(nul);
    return item;
}

} // namespace lanceva
