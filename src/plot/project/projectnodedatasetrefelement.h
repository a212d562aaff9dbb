#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nodeids.h"

#include <set>

namespace Zv::Plot {

// Base of the elements that belong to a dataset (assigned sources, plots, tag settings,
// connected markers). Their unique ids are index paths ("2.5.0") holding dataset indices at
// the positions the subclass names; when a dataset's index changes the id is rewritten.
class ProjectNodeDatasetRefElement : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID referencesDatasetNodeId
            = Types::NodeIds::DatasetReferencesDataset;

    ProjectNodeDatasetRefElement(ProjectModelHooks *model, Types::ProjectNodeID id,
                                 const QString &uniqueId, Types::ProjectNodeApplyState applyState,
                                 int applyOrder, const QString &name,
                                 const QString &shortDescription, const QString &longDescription,
                                 const QString &key);

    bool changeUniqueId(const QString &uniqueId) override;
    // Whether the element refers to the dataset otherwise than through its unique id.
    virtual bool referencesDatasetElsewhere(unsigned datasetIndex) const = 0;
    // The unique id with every dataset index equal to oldIndex replaced by newIndex.
    virtual bool remapDatasetIndex(unsigned oldIndex, unsigned newIndex, QString &uniqueId) const;
    // The positions within the unique id that hold dataset indices.
    virtual void datasetIndexPositions(std::set<unsigned> &positions) const = 0;
    virtual void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) = 0;

    bool referencesDataset(unsigned datasetIndex);

    const std::set<unsigned> &referencedDatasets() const { return m_referencedDatasets; }

private:
    void rebuildReferencedDatasets(const QString &newUniqueId);

    std::set<unsigned> m_referencedDatasets;
};

} // namespace Zv::Plot
