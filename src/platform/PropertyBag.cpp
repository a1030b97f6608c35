/*
 * Stores control properties as a map from names to QVariant values and reads them back with
 * checks. WriteProperty() keeps only values that differ from their default, so the readers treat
 * an absent name as the default and give no warning. The typed readers share stored() to find a
 * value, then check its type, whole-number form or range; when a check fails they return the
 * default and log a warning to lcPlatform. readColour() reuses readInteger() with a wider range.
 * toText() and fromText() turn the map into a compact JSON object and back.
 */
#include "PropertyBag.h"

#include "platform/Journal.h"

#include <QColor>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace platform {

namespace {

// Numbers and Booleans, which read as text too.
bool isScalar(const QVariant &value)
{
    // Only these types pass readText() as text; a list, a map or a picture is refused rather than
    // turned into text.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

const char *typeOf(const QVariant &value)
{
    // An invalid QVariant has no type name, so the warnings call it "nothing".
    return value.isValid() ? value.typeName() : "nothing";
}

} // namespace

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const auto it = m_values.constFind(name);
    if (it == m_values.cend())
        return defaultValue;
    // A stored value comes back in the type of its default where it converts.
    if (defaultValue.isValid() && it->metaType() != defaultValue.metaType()) {
        // Example: a stored QString "42" read with an int default of 0 comes back as the int 42,
        // while a stored "abc" fails the conversion and gives the default. With an invalid
        // default, the stored value comes back in its own type.
        QVariant converted = *it;
        if (converted.convert(defaultValue.metaType()))
            return converted;
        return defaultValue;
    }
    return *it;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // Only a valid default can erase. With no default every value is stored; with one, writing a
    // value equal to it also forgets an earlier, different value.
    if (defaultValue.isValid() && value == defaultValue) {
        m_values.remove(name);
        return;
    }
    m_values.insert(name, value);
}

const QVariant *PropertyBag::stored(const QString &name) const
{
    const auto it = m_values.constFind(name);
    // The pointer points into m_values and is good only until the map next changes.
    return it == m_values.cend() ? nullptr : &*it;
}

QString PropertyBag::readText(const QString &name, const QString &defaultValue) const
{
    const QVariant *v = stored(name);
    if (!v)
        return defaultValue;
    // Numbers and Booleans come back in their text form, for example the int 7 as "7" and true as
    // "true".
    if (v->metaType().id() == QMetaType::QString || isScalar(*v))
        return v->toString();
    qCWarning(lcPlatform) << "property" << name << "holds a" << typeOf(*v)
                          << "where text is expected; using the default";
    return defaultValue;
}

qint64 PropertyBag::readInteger(const QString &name, qint64 defaultValue, qint64 minimum, qint64 maximum) const
{
    const QVariant *v = stored(name);
    if (!v)
        return defaultValue;
    bool ok = false;
    const double d = v->toDouble(&ok);
    // Going through double lets the text "12" pass as 12, while "12.5", "inf" and "1e300" fail as
    // not whole, not finite or out of range. Both bounds are inclusive.
    if (!ok || !std::isfinite(d) || d != std::floor(d) || d < double(minimum) || d > double(maximum)) {
        qCWarning(lcPlatform).nospace() << "property " << name << " is not a whole number from " << minimum
                                        << " to " << maximum << "; using the default";
        return defaultValue;
    }
    return qint64(d);
}

double PropertyBag::readNumber(const QString &name, double defaultValue) const
{
    const QVariant *v = stored(name);
    if (!v)
        return defaultValue;
    bool ok = false;
    const double d = v->toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        qCWarning(lcPlatform) << "property" << name << "is not a number; using the default";
        return defaultValue;
    }
    return d;
}

bool PropertyBag::readBoolean(const QString &name, bool defaultValue) const
{
    const QVariant *v = stored(name);
    if (!v)
        return defaultValue;
    // The checks run in order: a Boolean first, then anything with a finite numeric reading ("0"
    // and 0 are false, "2" is true), then the words "true" or "false" in any case and with
    // surrounding blanks.
    if (v->metaType().id() == QMetaType::Bool)
        return v->toBool();
    bool ok = false;
    const double d = v->toDouble(&ok);
    if (ok && std::isfinite(d))
        return d != 0;
    if (v->metaType().id() == QMetaType::QString) {
        const QString s = v->toString().trimmed().toLower();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
    }
    qCWarning(lcPlatform) << "property" << name << "is not a Boolean; using the default";
    return defaultValue;
}

quint32 PropertyBag::readColour(const QString &name, quint32 defaultValue) const
{
    // The range covers both the signed and the unsigned 32-bit readings, so a value saved as -1 is
    // accepted and the cast turns it into 0xFFFFFFFF.
    return quint32(readInteger(name, defaultValue, std::numeric_limits<qint32>::min(),
                               std::numeric_limits<quint32>::max()));
}

QFont PropertyBag::readFont(const QString &name, const QFont &defaultValue) const
{
    const QVariant *v = stored(name);
    if (!v)
        return defaultValue;
    if (v->metaType().id() == QMetaType::QFont)
        return v->value<QFont>();
    if (v->metaType().id() == QMetaType::QString) {
        QFont parsed;
        const QString text = v->toString();
        // An empty string is refused before fromString() is tried.
        if (!text.isEmpty() && parsed.fromString(text))
            return parsed;
    }
    qCWarning(lcPlatform) << "property" << name << "holds no font description; using the default";
    return defaultValue;
}

QImage PropertyBag::readImage(const QString &name, const QImage &defaultValue) const
{
    const QVariant *v = stored(name);
    // A null-typed value, which fromText() gives for a JSON null, counts as absent: it returns the
    // default with no warning.
    if (!v || v->metaType().id() == QMetaType::Nullptr)
        return defaultValue;
    if (v->metaType().id() == QMetaType::QImage)
        return v->value<QImage>();
    qCWarning(lcPlatform) << "property" << name << "holds a" << typeOf(*v)
                          << "where a picture is expected; using the default";
    return defaultValue;
}

QString PropertyBag::toText() const
{
    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        QVariant v = *it;
        // Fonts and colours have no JSON form of their own, so they are written as text: the font
        // as its toString() and the colour as "#AARRGGBB". readFont() accepts that font text back.
        if (v.metaType().id() == QMetaType::QFont)
            v = v.value<QFont>().toString();
        else if (v.metaType().id() == QMetaType::QColor)
            v = v.value<QColor>().name(QColor::HexArgb);
        object.insert(it.key(), QJsonValue::fromVariant(v));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

PropertyBag PropertyBag::fromText(const QString &text)
{
    PropertyBag bag;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not a JSON object, including malformed text, leaves the bag empty.
    if (doc.isObject())
        bag.m_values = doc.object().toVariantMap();
    return bag;
}

} // namespace platform
