#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeNoteMarker;

// The note marker items of a data view ("note-markers"); elements "note-marker", unique id:
// the marker item's id.
class ProjectNodeNoteMarkers : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeNoteMarkers(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeNoteMarker> makeElement(const QString &uniqueId,
                                                       Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
