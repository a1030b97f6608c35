#pragma once
// Design properties of a control: named values with defaults. Reading a name
// that is absent gives the default; writing a value equal to its default
// stores nothing (and forgets an earlier value). Hosts keep a bag per control
// and may save it as text.
//
// Controls read their properties through the typed readers (readText,
// readInteger, ...): a bag may come from a saved text that was edited by
// hand, so each stored value is checked. A value that is present but cannot
// be used (of the wrong type, not a number, not whole, out of range) gives
// the default and leaves a warning line naming the property; an absent one
// gives the default quietly, since a value equal to its default is never
// stored.

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <limits>

namespace platform {

class PropertyBag {
public:
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());

    // Text: a string, or a number or Boolean in its text form.
    QString readText(const QString &name, const QString &defaultValue = QString()) const;
    // A whole number in [minimum, maximum]; a number in text form is accepted.
    qint64 readInteger(const QString &name, qint64 defaultValue,
                       qint64 minimum = std::numeric_limits<qint32>::min(),
                       qint64 maximum = std::numeric_limits<qint32>::max()) const;
    // Any finite number; a number in text form is accepted.
    double readNumber(const QString &name, double defaultValue) const;
    // A Boolean, a number (non-zero is true) or the text "true" / "false".
    bool readBoolean(const QString &name, bool defaultValue) const;
    // A colour number as the design keeps it (R + 256·G + 65536·B, or a
    // system colour reference with the high bit set), stored signed or
    // unsigned in 32 bits.
    quint32 readColour(const QString &name, quint32 defaultValue) const;
    // A font, or its text form (QFont::toString).
    QFont readFont(const QString &name, const QFont &defaultValue) const;
    // A picture; the text form cannot carry one and keeps a null in its place,
    // which reads as absent.
    QImage readImage(const QString &name, const QImage &defaultValue = QImage()) const;

    bool contains(const QString &name) const { return m_values.contains(name); }
    const QVariantMap &values() const { return m_values; }
    void clear() { m_values.clear(); }

    // Text form for saving: one "name=value" per line, values escaped.
    QString toText() const;
    static PropertyBag fromText(const QString &text);

private:
    // The stored value, or null when the name is absent.
    const QVariant *stored(const QString &name) const;

    QVariantMap m_values;
};

} // namespace platform
