#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeStatistic;

// The statistic columns of a data view (group 14 "statistics"), numbered by position like the
// columns they stand for; elements "statistic".
class ProjectNodeStatistics : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeStatistics(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeStatistic> makeElement(const QString &uniqueId,
                                                      Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
