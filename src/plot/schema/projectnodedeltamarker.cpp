/*
 * Builds one delta marker item, a tree element that refers to two markers and carries a read-only
 * type. Construction alone yields the item with its children, because the constructor attaches
 * both marker references and then runs createChildNodes for the type. The type node comes from a
 * free factory that takes its id, default and argument from the caller, so the same setting can
 * also be built with other values.
 */
#include "plot/schema/projectnodedeltamarker.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeDeltaMarker::ProjectNodeDeltaMarker(ProjectModelHooks *model, const QString &uniqueId,
                                               Types::ProjectNodeApplyState applyState)
    : ProjectNodeDoubleConnectedMarker(
            model, Ids::DeltaMarkerElement, uniqueId, applyState,
            QStringLiteral("Delta Marker Item"), QStringLiteral("Delta Marker Item"),
            QStringLiteral("This group contains the information about a single delta marker "
                           "item."),
            QStringLiteral("delta-marker"))
{
    // The indices 0 and 1 tell the two references apart, in line with connectionCount() being 2.
    // They are attached first, so the type follows them in child order.
    auto first = std::make_unique<ProjectNodeConnectedMarkerId>(model, 0);
    auto second = std::make_unique<ProjectNodeConnectedMarkerId>(model, 1);
    attachInOrder(*this, std::move(first), std::move(second));
    // Code that makes an item must not call this again, or a second type node would be offered to
    // the same parent.
    createChildNodes(model);
}

std::unique_ptr<ProjectNodeEnum<Types::DeltaMarkerType>>
makeDeltaMarkerTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                        const QVariant &defaultValue, const ProjectNodeArgument &argument)
{
    // Only a variant that really holds a string counts as a type name; an int variant such as 2
    // gives empty text here, where a plain toString() would give "2".
    const QString text
            = defaultValue.userType() == QMetaType::QString ? defaultValue.toString() : QString();
    return makeEnumNode<Types::DeltaMarkerType>(
            model, id, QStringLiteral("Type"), QStringLiteral("Type"),
            QStringLiteral("The type of the delta marker item."), QStringLiteral("type"), text,
            argument);
}

bool ProjectNodeDeltaMarker::createChildNodes(ProjectModelHooks *model)
{
    auto type = makeDeltaMarkerTypeNode(model, Ids::DeltaMarkerType,
                                        QVariant(Types::toString(Types::DeltaMarkerType::Full)),
                                        noOptionArgument());
    type->setReadOnly(true, true);
    return attachInOrder(*this, std::move(type));
}

} // namespace Zv::Plot

#include "moc_projectnodedeltamarker.cpp"
