/*
 * Builds the group node that holds the tag settings of a data view's datasets. createElement takes
 * its id from nextUniqueId, while makeElement accepts the id from the caller; both return an
 * element that has its children but is not yet part of the group.
 */
#include "plot/schema/projectnodetagsettingsgroup.h"

#include "plot/schema/projectnodetagsettings.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeTagSettingsGroup::ProjectNodeTagSettingsGroup(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DataViewTagsWindow,
                              QStringLiteral("Tags Sub-Window"), QStringLiteral("Tags Sub-Window"),
                              QStringLiteral("This group contains the tag settings of each "
                                             "dataset."),
                              QStringLiteral("tags-window"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeTagSettingsGroup::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

// False because the id is a dataset index and not a position: the element for dataset 3 keeps the
// id 3 even as the second child of the group.
bool ProjectNodeTagSettingsGroup::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeTagSettingsGroup::elementKeyPrefix() const
{
    return QStringLiteral("tag-settings");
}

std::unique_ptr<ProjectNodeTagSettings>
ProjectNodeTagSettingsGroup::makeElement(const QString &uniqueId,
                                         Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeTagSettings>(modelHooks(), uniqueId, applyState);
    element->createChildNodes(modelHooks());
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodetagsettingsgroup.cpp"
