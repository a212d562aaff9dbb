/*
 * Builds the group node that holds the statistic columns of a data view. createElement supplies
 * the next id and leaves the rest to makeElement, which gives the element its child nodes before
 * handing ownership to the caller.
 */
#include "plot/schema/projectnodestatistics.h"

#include "plot/schema/projectnodestatistic.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeStatistics::ProjectNodeStatistics(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DataViewStatistics,
                              QStringLiteral("Statistics"), QStringLiteral("Statistics"),
                              QStringLiteral("This group contains the enabled statistics."),
                              QStringLiteral("statistics"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeStatistics::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeStatistics::usesIndexAsUid() const
{
    return true;
}

QString ProjectNodeStatistics::elementKeyPrefix() const
{
    return QStringLiteral("statistic");
}

// The apply state is ignored, because a statistic stays at ApplyNotRequired whatever it is given.
std::unique_ptr<ProjectNodeStatistic>
ProjectNodeStatistics::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState)
{
    auto element = std::make_unique<ProjectNodeStatistic>(modelHooks(), uniqueId);
    element->createChildNodes(modelHooks());
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodestatistics.cpp"
