#include "plot/tables/statisticselectordelegate.h"

#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statisticselector.h"
#include "plot/statistics/statisticsmodel.h"

#include <QComboBox>

namespace Zv::Plot {

StatisticSelectorDelegate::StatisticSelectorDelegate(StatisticsModel *model)
    : m_model(model)
{ }

StatisticSelectorDelegate::~StatisticSelectorDelegate() = default;

QWidget *StatisticSelectorDelegate::createEditor(QWidget *parent,
                                                 const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *selector = new StatisticSelector(index.column(), parent);
    StatisticsModel *model = m_model;
    connect(selector, &StatisticSelector::sizeOfColumnChanged, this,
            &StatisticSelectorDelegate::handleSizeOfColumnChangedLater);
    if (!model)
        return selector;

    connect(model, &StatisticsModel::markerAdded, selector, &StatisticSelector::addMarker);
    connect(model, &StatisticsModel::markerRemoved, selector, &StatisticSelector::removeMarker);
    connect(model, &StatisticsModel::algorithmAdded, selector, &StatisticSelector::addAlgorithm);
    connect(model, &StatisticsModel::statisticsRemoved, selector,
            &StatisticSelector::onStatisticsRemoved);
    connect(model, &StatisticsModel::algorithmChanged, selector,
            &StatisticSelector::onAlgorithmChanged);
    connect(model, &StatisticsModel::rangeStartChanged, selector,
            &StatisticSelector::onRangeStartChanged);
    connect(model, &StatisticsModel::rangeStopChanged, selector,
            &StatisticSelector::onRangeStopChanged);
    connect(model, &StatisticsModel::visualizationEnabledChanged, selector,
            &StatisticSelector::onVisualizationsEnabledChanged);
    connect(model, &StatisticsModel::refreshAllStatistics, selector,
            &StatisticSelector::refreshAll);
    connect(model, &StatisticsModel::configurationChanged, selector,
            &StatisticSelector::onConfigurationChanged);

    // The algorithms in identifier order (the map's order); the separator flag marks the first
    // algorithm of each group.
    const std::set<Types::StatisticAlgorithmType> &separators = model->separatorAlgorithmTypes();
    for (const auto &[id, algorithm] : model->algorithms()) {
        if (!algorithm)
            continue;
        selector->addAlgorithm(id, *algorithm, separators.count(algorithm->type()) > 0);
    }
    // addMarker lists a marker once, in ascending order, whatever the selector held before.
    for (const Types::MarkerID marker : model->markerIds())
        selector->addMarker(marker);

    int separatorsOfFirstTypes = 0;
    for (const Types::StatisticAlgorithmType type : separators)
        if (static_cast<int>(type) < 16)
            ++separatorsOfFirstTypes;
    selector->algorithmComboBox()->setMaxVisibleItems(visibleAlgorithmItems
                                                      + separatorsOfFirstTypes);

    // A column that exists already shows what it holds; a new one gets its settings from the
    // model's signals that follow its creation.
    const int column = index.column();
    if (const Statistic *statistic = model->statistic(column)) {
        selector->onAlgorithmChanged(column, model->algorithmId(column), statistic->algorithm());
        selector->onRangeStartChanged(column, model->startMarker(column));
        selector->onRangeStopChanged(column, model->stopMarker(column));
    }

    // The user's picks go to the model only now: filling the combo boxes makes their first
    // items current, which must not become the column's algorithm or markers.
    connect(selector, &StatisticSelector::algorithmChanged, model, &StatisticsModel::setAlgorithm);
    connect(selector, &StatisticSelector::rangeStartChanged, model,
            &StatisticsModel::setRangeStart);
    connect(selector, &StatisticSelector::rangeStopChanged, model, &StatisticsModel::setRangeStop);
    connect(selector, &StatisticSelector::visualizationsEnabledChangeRequest, model,
            &StatisticsModel::setVisualizationsEnabled);
    return selector;
}

void StatisticSelectorDelegate::handleSizeOfColumnChangedLater(int column)
{
    if (!m_pendingColumns.insert(column).second)
        return;
    m_delayedCalls.schedule(0, this, &StatisticSelectorDelegate::reportSizeOfColumn, column);
}

void StatisticSelectorDelegate::reportSizeOfColumn(int column)
{
    m_pendingColumns.erase(column);
    emit sizeOfColumnChanged(column);
}

} // namespace Zv::Plot

#include "moc_statisticselectordelegate.cpp"
