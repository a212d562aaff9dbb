/*
 * Stores the statistic items of one plottable in lists by key and controls which algorithm may
 * fill each list. An algorithm has to register before it hands over items; a registration that
 * returns true makes it the key's owner, and updateItems accepts items from the owner alone.
 * Accepted items are attached and then given the plottable's current layer, colour and visibility.
 * Four maps share the same key: the items, the registered algorithms, those that have registered
 * again in the current round, and the owner.
 */
#include "plot/statistics/plottablestatisticitemmanager.h"

#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/plottablestatisticitem.h"
#include "plot/statistics/statisticalgorithm.h"

#include <tuple>

namespace Zv::Plot {

namespace {

// Markers ordered by group, plottable, then marker number.
auto markerOrder(const UniqueMarkerID &id)
{
    // The tuple holds references into id, not copies, so it must not outlive id.
    return std::tie(id.plottable, id.markerId);
}

} // namespace

// Start and stop are not interchangeable: the same two markers in reverse order form a different
// key.
bool operator<(const StatisticItemKey &a, const StatisticItemKey &b)
{
    if (a.type != b.type)
        return a.type < b.type;
    if (markerOrder(a.start) != markerOrder(b.start))
        return markerOrder(a.start) < markerOrder(b.start);
    return markerOrder(a.stop) < markerOrder(b.stop);
}

PlottableStatisticItemManager::PlottableStatisticItemManager(Plottable &plottable,
                                                             bool followSignals)
    : QObject(followSignals ? &plottable : nullptr)
    , m_plottable(plottable)
{
    connect(this, &PlottableStatisticItemManager::redrawRequested, &plottable,
            &Plottable::redrawRequested);
    if (!followSignals)
        return;
    connect(&plottable, &Plottable::colorChanged, this,
            [this](Plottable &, const QColor &color, const QColor &) {
                // A factor of 200 halves the brightness, so an HSV value of 240 becomes 120.
                // updateItems uses the same factor, which keeps new and recoloured items alike.
                setItemsColor(color.darker(200));
            });
    connect(&plottable, &Plottable::visibilityChanged, this,
            [this](Plottable &, bool visible) { setItemsVisible(visible); });
}

std::unique_ptr<PlottableStatisticItemManager>
PlottableStatisticItemManager::create(Plottable &plottable)
{
    return std::unique_ptr<PlottableStatisticItemManager>(
            new PlottableStatisticItemManager(plottable, false));
}

PlottableStatisticItemManager::~PlottableStatisticItemManager()
{
    for (auto &entry : m_items)
        clear(entry.second);
}

PlottableStatisticItemManager &PlottableStatisticItemManager::of(Plottable &plottable)
{
    if (PlottableStatisticItemManager *manager = find(plottable))
        return *manager;
    // Not a leak: the new manager is a child of the plottable, and find returns it on the next
    // call.
    return *new PlottableStatisticItemManager(plottable, true);
}

PlottableStatisticItemManager *PlottableStatisticItemManager::find(const Plottable &plottable)
{
    if (auto *own = dynamic_cast<PlottableStatisticItemManager *>(plottable.statisticItems()))
        return own;
    return plottable.findChild<PlottableStatisticItemManager *>(QString(),
                                                                Qt::FindDirectChildrenOnly);
}

void PlottableStatisticItemManager::clear(ItemList &list)
{
    for (auto &item : list)
        item->detachFromPlottable();
    list.clear();
}

// With algorithms A and B on one key, A registers first and gets true. B then gets false, as one
// of two has registered again. When A returns, both have, so the round is complete: the old items
// go, A is the owner and gets true.
bool PlottableStatisticItemManager::registerStatistic(const StatisticAlgorithm &algorithm,
                                                      Types::StatisticAlgorithmType type,
                                                      const UniqueMarkerID &start,
                                                      const UniqueMarkerID &stop)
{
    const StatisticAlgorithm *const who = &algorithm.registrant();
    const StatisticItemKey key{type, start, stop};
    const auto items = m_items.find(key);
    if (items == m_items.end()) {
        // Creates the empty list that updateItems later requires.
        m_items[key];
        m_registered[key] = {who};
        m_owner[key] = who;
        return true;
    }
    auto &registered = m_registered[key];
    auto &reRegistered = m_reRegistered[key];
    // Being sets, these count a repeated registration once. Whoever enters the round is also in
    // registered, so equal sizes mean equal sets.
    registered.insert(who);
    reRegistered.insert(who);
    if (registered.size() != reRegistered.size())
        return false;
    m_reRegistered.erase(key);
    clear(items->second);
    m_owner[key] = who;
    return true;
}

bool PlottableStatisticItemManager::unregisterStatistic(const StatisticAlgorithm &algorithm,
                                                        Types::StatisticAlgorithmType type,
                                                        const UniqueMarkerID &start,
                                                        const UniqueMarkerID &stop)
{
    const StatisticAlgorithm *const who = &algorithm.registrant();
    const StatisticItemKey key{type, start, stop};
    const auto items = m_items.find(key);
    if (items == m_items.end())
        return false;
    // The algorithm must leave the running round too. Suppose A, B and C are registered and only A
    // has registered again: if A left but stayed in the round, B's return would make two of two
    // and end the round without C.
    if (const auto again = m_reRegistered.find(key); again != m_reRegistered.end()) {
        again->second.erase(who);
        if (again->second.empty())
            m_reRegistered.erase(again);
    }
    const auto registered = m_registered.find(key);
    if (registered == m_registered.end())
        return false;
    registered->second.erase(who);
    // When the owner leaves while others remain, the key has no owner and updateItems refuses
    // items until a round completes. The items already shown stay until then.
    if (const auto owner = m_owner.find(key); owner != m_owner.end() && owner->second == who)
        m_owner.erase(owner);
    if (!registered->second.empty())
        return false;
    clear(items->second);
    m_items.erase(items);
    m_owner.erase(key);
    m_registered.erase(registered);
    return true;
}

PlottableStatisticItem *
PlottableStatisticItemManager::updateItems(const StatisticAlgorithm &algorithm,
                                           std::unique_ptr<PlottableStatisticItem> item)
{
    const StatisticAlgorithm *const who = &algorithm.registrant();
    if (!item)
        return nullptr;
    const StatisticItemKey key{algorithm.type(), algorithm.rangeStart(), algorithm.rangeStop()};
    const auto owner = m_owner.find(key);
    const auto items = m_items.find(key);
    // A refused item is deleted here as the unique_ptr goes out of scope.
    if (owner == m_owner.end() || owner->second != who || items == m_items.end())
        return nullptr;
    PlottableStatisticItem *taken = item.get();
    if (taken->isClickable())
        connect(taken, &PlottableStatisticItem::redrawRequested, this,
                &PlottableStatisticItemManager::redrawRequested);
    items->second.push_back(std::move(item));
    // Attaching comes before styling, because setters such as those of the line item do nothing
    // until the chart item exists.
    taken->attachToPlottable(m_plottable);
    if (m_plottable.layers())
        taken->setLayer(m_plottable.layers()->items());
    taken->setColor(m_plottable.color().darker(200));
    taken->setVisible(m_plottable.isVisible());
    return taken;
}

bool PlottableStatisticItemManager::addItem(const StatisticAlgorithm &algorithm,
                                            PlottableStatisticItem *item)
{
    // Ownership is taken at once, so the item is deleted on refusal too; after false the caller
    // must not touch the pointer.
    std::unique_ptr<PlottableStatisticItem> owned(item);
    if (!owned || !algorithm.visualizationsActive())
        return false;
    return updateItems(algorithm, std::move(owned)) != nullptr;
}

void PlottableStatisticItemManager::setItemsColor(const QColor &color)
{
    for (auto &entry : m_items)
        for (auto &item : entry.second)
            item->setColor(color);
}

void PlottableStatisticItemManager::setItemsVisible(bool visible)
{
    for (auto &entry : m_items)
        for (auto &item : entry.second)
            item->setVisible(visible);
}

std::vector<PlottableStatisticItem *>
PlottableStatisticItemManager::items(const StatisticItemKey &key) const
{
    // An unknown key gives an empty result. The pointers remain the manager's and dangle once the
    // key's list is cleared, for instance by the next completed round.
    std::vector<PlottableStatisticItem *> result;
    if (const auto found = m_items.find(key); found != m_items.end())
        for (const auto &item : found->second)
            result.push_back(item.get());
    return result;
}

std::size_t PlottableStatisticItemManager::itemCount() const
{
    std::size_t count = 0;
    for (const auto &entry : m_items)
        count += entry.second.size();
    return count;
}

} // namespace Zv::Plot

#include "moc_plottablestatisticitemmanager.cpp"
