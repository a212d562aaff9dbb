/*
 * Adds a column to the statistics model of the data view or removes the selected columns,
 * depending on kind. Texts and shortcut come from a table with one entry per variant, and the
 * enabled state from the base class together with the statistic selection. Removal works in runs
 * of neighbouring columns, taken from the right.
 */
#include "plot/actions/actionaddorremovestatistic.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &statisticVariant(qint32 kind)
{
    static const MarkerCommands::Variant variants[] = {
            {5295, QT_TRANSLATE_NOOP("ActionAddOrRemoveStatistic", "&Add Statistic"),
             QT_TRANSLATE_NOOP("ActionAddOrRemoveStatistic", "Add a new statistic column"),
             nullptr},
            {5296, QT_TRANSLATE_NOOP("ActionAddOrRemoveStatistic", "&Remove Statistic"),
             QT_TRANSLATE_NOOP("ActionAddOrRemoveStatistic", "Remove selected statistics columns"),
             Base::App::DefaultShortcuts::deleteItem[6]},
    };
    // Any kind other than 1 falls back to the texts for adding, so the index stays within the
    // table.
    return variants[kind == 1 ? 1 : 0];
}

} // namespace

ActionAddOrRemoveStatistic::ActionAddOrRemoveStatistic(int id, qint32 variant,
                                                       Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

bool ActionAddOrRemoveStatistic::checkEnabled()
{
    // Adding needs only the base conditions; removing also needs a selected column.
    return ActionSelectedDataInteraction::checkEnabled()
            && (kind == 0 || !statisticSelection().empty());
}

QString ActionAddOrRemoveStatistic::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    // Reached only when the base conditions hold, which leaves an empty selection as the cause.
    return QStringLiteral("No statistic selected");
}

QString ActionAddOrRemoveStatistic::text() const
{
    return MarkerCommands::translated("ActionAddOrRemoveStatistic", statisticVariant(kind).text);
}

QString ActionAddOrRemoveStatistic::description() const
{
    return MarkerCommands::translated("ActionAddOrRemoveStatistic",
                                      statisticVariant(kind).description);
}

QKeySequence ActionAddOrRemoveStatistic::defaultShortcut() const
{
    return MarkerCommands::sequence(statisticVariant(kind).shortcut);
}

void ActionAddOrRemoveStatistic::onTriggered()
{
    addOrRemoveStatistic();
}

void ActionAddOrRemoveStatistic::addOrRemoveStatistic()
{
    StatisticsModel *model = MarkerCommands::statisticsModelOf(dataView());
    // Without a model there is nothing to change, and the command ends without a message.
    if (!model)
        return;
    if (kind == 0) {
        model->addStatistic();
        return;
    }
    // Only the selected columns go: each contiguous run, from the rightmost run to the left,
    // so that the columns still to remove keep their numbers. The first removal changes the
    // selection, and this command's copy of it with it: the runs are taken from a copy of
    // their own.
    const StatisticSelection selected = statisticSelection();
    // The walk relies on the selection being in ascending order: read backwards, it gives the
    // highest column first.
    auto it = selected.rbegin();
    while (it != selected.rend()) {
        const int last = *it;
        int first = last;
        // Extends the run to the left while the next number is exactly one lower. For columns 1, 2
        // and 5 the first run is 5 to 5; the second starts at 2 and grows to 1.
        for (++it; it != selected.rend() && *it == first - 1; ++it)
            first = *it;
        // With columns 1, 2 and 5 the calls are (5, 5) and then (1, 2). In the opposite order,
        // removing 1 and 2 would shift column 5 to 3 and the second call would hit the wrong one.
        model->removeStatistics(first, last);
    }
}

} // namespace Zv::Plot
