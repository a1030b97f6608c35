#pragma once
// Design properties of a control: named values with defaults. Reading a name
// that is absent gives the default; writing a value equal to its default
// stores nothing (and forgets an earlier value). Hosts keep a bag per control
// and may save it as text.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class PropertyBag {
public:
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());

    bool contains(const QString &name) const { return m_values.contains(name); }
    const QVariantMap &values() const { return m_values; }
    void clear() { m_values.clear(); }

    // Text form for saving: one "name=value" per line, values escaped.
    QString toText() const;
    static PropertyBag fromText(const QString &text);

private:
    QVariantMap m_values;
};

} // namespace platform
