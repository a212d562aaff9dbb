#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnodeenum.h"
#include "plot/types/settingenums.h"

#include <memory>

namespace Zv::Plot {

class ProjectNodeArgument;

// One statistic column of a data view (element 48): algorithm, start and stop marker and
// whether visualisations are on. It is never applied by itself, so its apply state stays
// ApplyNotRequired whatever it is given.
class ProjectNodeStatistic : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeStatistic(ProjectModelHooks *model, const QString &uniqueId);

    // Adds 116 to 119; stops at the first refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model);

    void setApplyState(Types::ProjectNodeApplyState state) override;
};

// Whether visualisations of a new statistic are enabled (shared with the statistics panel).
constexpr bool statisticVisualizationsEnabledByDefault = false;

// "dataview-statistic-alg": 0 to 40; a default text that names no algorithm leaves the
// default invalid and the value 0.
std::unique_ptr<ProjectNodeEnum<Types::StatisticAlgorithmType>>
makeStatisticAlgorithmNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                           const QVariant &defaultValue, const ProjectNodeArgument &argument);

} // namespace Zv::Plot
