#include "plot/schema/projectnodeassignedsource.h"

#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeAssignedSource::ProjectNodeAssignedSource(ProjectModelHooks *model,
                                                     const QString &uniqueId,
                                                     Types::ProjectNodeApplyState applyState)
    : ProjectNodeDatasetRefElement(
            model, Types::NodeIds::AssignedSourceElement, uniqueId, applyState, 8,
            QStringLiteral("Assigned Source"), QStringLiteral("Assigned Source"),
            QStringLiteral("This group contains the information about an existing source to "
                           "axis assignment"),
            QStringLiteral("assigned-source"))
{ }

bool ProjectNodeAssignedSource::referencesDatasetElsewhere(unsigned) const
{
    return false;
}

void ProjectNodeAssignedSource::datasetIndexPositions(std::set<unsigned> &positions) const
{
    positions.insert(0);
}

void ProjectNodeAssignedSource::onDatasetIndexRemapped(unsigned, unsigned)
{ }

} // namespace Zv::Plot

#include "moc_projectnodeassignedsource.cpp"
