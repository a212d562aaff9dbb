#pragma once

#include "base/util/instance.h"
#include "plot/plot/statisticitemsonplottable.h"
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
// unregisters. Items follow the plottable's later colour and visibility changes. An algorithm
// counts as its registrant(): a clone that calculates cells for a column's algorithm registers
// and hands over items as that algorithm.
//
// Each plottable has one: normally the plottable's own statistic items, made by the statistics
// layer's PlottableParts (`create`) and owned by the plottable, which passes its darkened colour
// and its visibility on. A plottable made without those parts gets a child object on first use
// by `of`, which follows the plottable's colour and visibility signals itself. Either is deleted
// with the plottable (which removes the items from the plot). Algorithms are only compared, never
// used: a column unregisters its algorithm before deleting it. GUI thread only.
class PlottableStatisticItemManager : public QObject,
                                      public StatisticItemsOnPlottable,
                                      public Base::Util::InstanceOf<PlottableStatisticItemManager>
{
    Q_OBJECT

public:
    ~PlottableStatisticItemManager() override;

    // The statistic items of the plottable, for the plottable to own.
    static std::unique_ptr<PlottableStatisticItemManager> create(Plottable &plottable);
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
    // Takes the item when the algorithm's visualisations are active and it owns its key.
    bool addItem(const StatisticAlgorithm &algorithm, PlottableStatisticItem *item) override;
    // The colour as given: the plottable hands over its colour already darkened.
    void setItemsColor(const QColor &color) override;
    void setItemsVisible(bool visible) override;

    // The items of a statistic key, in the order they came.
    std::vector<PlottableStatisticItem *> items(const StatisticItemKey &key) const;
    std::size_t itemCount() const;

signals:
    void redrawRequested();

private:
    // followSignals: a child object of the plottable that tracks its colour and visibility.
    PlottableStatisticItemManager(Plottable &plottable, bool followSignals);

    using ItemList = std::vector<std::unique_ptr<PlottableStatisticItem>>;
    static void clear(ItemList &list);

    Plottable &m_plottable;
    std::map<StatisticItemKey, ItemList> m_items;
    std::map<StatisticItemKey, std::set<const StatisticAlgorithm *>> m_registered;
    std::map<StatisticItemKey, std::set<const StatisticAlgorithm *>> m_reRegistered;
    std::map<StatisticItemKey, const StatisticAlgorithm *> m_owner;
};

} // namespace Zv::Plot
