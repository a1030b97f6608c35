#include "PropertyBag.h"

#include <QColor>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const auto it = m_values.constFind(name);
    if (it == m_values.cend())
        return defaultValue;
    // A stored value comes back in the type of its default where it converts.
    if (defaultValue.isValid() && it->metaType() != defaultValue.metaType()) {
        QVariant converted = *it;
        if (converted.convert(defaultValue.metaType()))
            return converted;
        return defaultValue;
    }
    return *it;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    if (defaultValue.isValid() && value == defaultValue) {
        m_values.remove(name);
        return;
    }
    m_values.insert(name, value);
}

QString PropertyBag::toText() const
{
    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        QVariant v = *it;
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
    if (doc.isObject())
        bag.m_values = doc.object().toVariantMap();
    return bag;
}

} // namespace platform
