#pragma once
// An ordered collection of items, each optionally reachable by a text key.
// Items keep the order in which they were added (index 0 first); keys are
// compared without regard to case, and a key can be given to one item only.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

template <typename T>
class KeyedCollection {
public:
    // Appends item. With a key already in use nothing is added and the answer
    // is false; an empty key adds the item without one.
    bool add(const T &item, const QString &key = QString())
    {
        if (!key.isEmpty()) {
            const QString folded = fold(key);
            if (m_index.contains(folded))
                return false;
            m_index.insert(folded, m_items.size());
        }
        m_items.append(item);
        m_keys.append(key);
        return true;
    }

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Item at index (0 first); the index must be below count().
    const T &at(qsizetype index) const { return m_items.at(index); }
    // Key given with the item at index; empty when it has none.
    QString keyAt(qsizetype index) const { return m_keys.at(index); }

    bool contains(const QString &key) const { return !key.isEmpty() && m_index.contains(fold(key)); }
    // The item with this key, or nothing.
    std::optional<T> item(const QString &key) const
    {
        if (key.isEmpty())
            return std::nullopt;
        const auto it = m_index.constFind(fold(key));
        if (it == m_index.cend())
            return std::nullopt;
        return m_items.at(*it);
    }

    void clear()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    static QString fold(const QString &key) { return key.toCaseFolded(); }

    QList<T> m_items;
    QList<QString> m_keys;
    QHash<QString, qsizetype> m_index;
};

} // namespace platform
