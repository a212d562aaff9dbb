#pragma once

#include "plot/project/projectnodegroup.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

// One element of a dynamic group: a group with its own sub-tree, a unique identifier text
// (child 44) and an apply state that it mirrors into child 43.
class ProjectNodeDynamicGroupElement : public ProjectNodeGroup
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID applyStateNodeId = Types::NodeIds::ElementApplyState;
    static constexpr Types::ProjectNodeID uniqueIdNodeId = Types::NodeIds::ElementUniqueId;

    ProjectNodeDynamicGroupElement(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &uniqueId, Types::ProjectNodeApplyState applyState,
                                   int applyOrder, const QString &name,
                                   const QString &shortDescription, const QString &longDescription,
                                   const QString &key);

    void setApplyState(Types::ProjectNodeApplyState state) override;

    // The value of child 44 as text; "0" when the child is missing.
    QString uniqueId() const;
    // Sets child 44's value and default.
    void setUniqueId(const QString &uniqueId);
    // False when the identifier is already the given one.
    virtual bool changeUniqueId(const QString &uniqueId);
};

} // namespace Zv::Plot
