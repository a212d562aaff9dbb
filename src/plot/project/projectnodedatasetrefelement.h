#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nodeids.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

// Base of the elements that belong to a dataset (assigned sources, plots, tag settings,
// connected markers). Their unique ids are index paths ("2.5.0") holding dataset indices at
// the positions the subclass names; when a dataset's index changes the id is rewritten. The
// elements that refer to tags hold their tag indices beside the dataset indices, and follow a
// tag that the dataset's file now has at another place.
class ProjectNodeDatasetRefElement : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID referencesDatasetNodeId
            = Types::NodeIds::DatasetReferencesDataset;
    // Where a dataset's tags are now, by their stored tag index: the index the tag has now, or
    // none for a tag the dataset no longer has. A tag not listed stays where it is.
    using TagMoves = std::map<unsigned, std::optional<unsigned>>;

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

    // The positions within the unique id that hold tag indices, each paired with the position
    // of its dataset index; none by default.
    virtual void tagIndexPositions(std::vector<std::pair<unsigned, unsigned>> &positions) const;
    // Whether the element refers to a tag of the dataset that moves has as gone.
    virtual bool refersToLostTag(unsigned datasetIndex, const TagMoves &moves) const;
    // The unique id the element has once its tags of the dataset are where moves has them; the
    // element's own id when none of them moved. Tag indices held elsewhere than in the id are
    // rewritten here.
    virtual QString followMovedTags(unsigned datasetIndex, const TagMoves &moves);

    bool referencesDataset(unsigned datasetIndex);

    const std::set<unsigned> &referencedDatasets() const { return m_referencedDatasets; }

private:
    void rebuildReferencedDatasets(const QString &newUniqueId);

    std::set<unsigned> m_referencedDatasets;
};

} // namespace Zv::Plot
