#pragma once

#include "base/util/instance.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquemarkerid.h"

#include <QColor>
#include <QObject>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zv::Plot {

class Plottable;
class PlottableStatisticItem;
class StatisticAlgorithm;

// A statistic of one plottable: its algorithm type and its two markers. Two statistics of the
// same type between the same markers share a key.
struct StatisticItemKey
{
    Types::StatisticAlgorithmType type = Types::StatisticAlgorithmType::None;
    UniqueMarkerID start;
    UniqueMarkerID stop;

    friend bool operator<(const StatisticItemKey &a, const StatisticItemKey &b);
};

// The owner of every statistic visualisation item of one plottable. It decides which algorithm
// may draw for a statistic key (of several algorithms sharing a key, the one that completes a
// round of registrations), throws a statistic's old items away when it is calculated again,
// attaches new items on the plot's "items" layer in the plottable's colour darkened by factor
// 200 and with its visibility, and deletes a statistic's items when its last algorithm
// unregisters. Items follow the plottable's later colour and visibility changes.
//
// Each plottable has one, a child object made on first use by `of` and deleted with the
// plottable (which removes the items from the plot). Algorithms are only compared, never used:
// a column unregisters its algorithm before deleting it. GUI thread only.
class PlottableStatisticItemManager : public QObject,
                                      public Base::Util::InstanceOf<PlottableStatisticItemManager>
{
    Q_OBJECT

public:
    ~PlottableStatisticItemManager() override;

    // The manager of the plottable, made when the plottable has none yet.
    static PlottableStatisticItemManager &of(Plottable &plottable);
    // The manager of the plottable; null when none was made.
    static PlottableStatisticItemManager *find(const Plottable &plottable);

    Plottable &plottable() const { return m_plottable; }

    // Whether the algorithm may draw now; true starts the key's items afresh.
    bool registerStatistic(const StatisticAlgorithm &algorithm, Types::StatisticAlgorithmType type,
                           const UniqueMarkerID &start, const UniqueMarkerID &stop);
    // True when the key's last algorithm left and its items were removed.
    bool unregisterStatistic(const StatisticAlgorithm &algorithm,
                             Types::StatisticAlgorithmType type, const UniqueMarkerID &start,
                             const UniqueMarkerID &stop);
    // Takes and shows the item when the algorithm owns its statistic's key; otherwise deletes
    // it. Returns the item taken, or null.
    PlottableStatisticItem *updateItems(const StatisticAlgorithm &algorithm,
                                        std::unique_ptr<PlottableStatisticItem> item);
    void setItemsColor(const QColor &color);
    void setItemsVisible(bool visible);

    // The items of a statistic key, in the order they came.
    std::vector<PlottableStatisticItem *> items(const StatisticItemKey &key) const;
    std::size_t itemCount() const;

signals:
    void redrawRequested();

private:
    explicit PlottableStatisticItemManager(Plottable &plottable);

    using ItemList = std::vector<std::unique_ptr<PlottableStatisticItem>>;
    static void clear(ItemList &list);

    Plottable &m_plottable;
    std::map<StatisticItemKey, ItemList> m_items;
    std::map<StatisticItemKey, std::set<const StatisticAlgorithm *>> m_registered;
    std::map<StatisticItemKey, std::set<const StatisticAlgorithm *>> m_reRegistered;
    std::map<StatisticItemKey, const StatisticAlgorithm *> m_owner;
};

} // namespace Zv::Plot
