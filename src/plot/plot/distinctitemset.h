#pragma once

#include <QString>
#include <QVector>

#include <map>
#include <optional>
#include <set>

namespace Zv::Plot {

// A fixed, ordered pool of distinct items. Every item has three keys: its position (0, 1, 2, ...
// in the order of addition, which is the order of preference), a sparse number of its own and a
// name. The derived sets fill the pool in their constructors and never change it afterwards, so
// plots share one set without locking.
template<typename T, typename Compare>
class DistinctItemSet
{
public:
    using Item = T;

    virtual ~DistinctItemSet() = default;

    // Appends an item; false, with the set unchanged, when the item or the number is taken.
    bool add(int number, const QString &name, const T &item)
    {
        if (m_itemSet.count(item) != 0 || m_positionByNumber.count(number) != 0)
            return false;
        m_itemSet.insert(item);
        m_items.append(item);
        const int position = m_items.size() - 1;
        m_positionByNumber.emplace(number, position);
        m_names.emplace(number, name);
        m_positionByItem.emplace(item, position);
        return true;
    }

    // The item's position; none when the set does not hold it (compared by Compare).
    std::optional<int> positionOf(const T &item) const
    {
        const auto it = m_positionByItem.find(item);
        if (it == m_positionByItem.end())
            return std::nullopt;
        return it->second;
    }

    std::set<int> positions() const
    {
        std::set<int> result;
        for (const auto &entry : m_positionByItem)
            result.insert(entry.second);
        return result;
    }

    // The items in the order of preference.
    const QVector<T> &items() const { return m_items; }
    // Number to position and number to name.
    const std::map<int, int> &positionByNumber() const { return m_positionByNumber; }
    const std::map<int, QString> &names() const { return m_names; }

private:
    std::set<T, Compare> m_itemSet;
    QVector<T> m_items;
    std::map<int, int> m_positionByNumber;
    std::map<int, QString> m_names;
    std::map<T, int, Compare> m_positionByItem;
};

} // namespace Zv::Plot
