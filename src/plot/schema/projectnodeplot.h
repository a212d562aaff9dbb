#pragma once

#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/schema/plotnodeproperties.h"

#include <array>

namespace Zv::Plot {

// One plot of a data view (element 52): visibility, colour, highlighting, its row in the
// markers panel and its markers (group 29). Its unique id (the plot key) holds dataset
// indices at positions 1 and 3.
class ProjectNodePlot : public ProjectNodeDatasetRefElement
{
    Q_OBJECT

public:
    ProjectNodePlot(ProjectModelHooks *model, const QString &uniqueId,
                    Types::ProjectNodeApplyState applyState, const PlotNodeProperties &properties);

    // Adds 146, 151, 147, 148, 149, 150 and the markers group 29 with the record's values as
    // defaults; stops at the first refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model, const PlotNodeProperties &properties);

    // The plot key split up: the plot group id and the four source numbers. False unless the
    // unique id is an index path of exactly five numbers.
    bool uniqueIdFields(quint32 &first, std::array<quint32, 4> &others) const;

    bool referencesDatasetElsewhere(unsigned datasetIndex) const override;
    void datasetIndexPositions(std::set<unsigned> &positions) const override;
    void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) override;
    void tagIndexPositions(std::vector<std::pair<unsigned, unsigned>> &positions) const override;
};

} // namespace Zv::Plot
