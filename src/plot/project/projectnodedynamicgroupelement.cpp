/*
 * Gives every element of a dynamic group two children of its own: a read-only unique identifier
 * and a read-only, hidden apply state, both looked up later by their fixed node ids. The
 * identifier has no other store in this class, so uniqueId() reads it back from its child. The
 * order in the constructor matters, because the setters skip a child that is not there yet.
 */
#include "plot/project/projectnodedynamicgroupelement.h"

#include "plot/project/projectnodedynamicgroupelementuid.h"
#include "plot/project/projectnodeenum.h"
#include "plot/types/projectnodeapplystate.h"

namespace Zv::Plot {

ProjectNodeDynamicGroupElement::ProjectNodeDynamicGroupElement(
        ProjectModelHooks *model, Types::ProjectNodeID id, const QString &uniqueId,
        Types::ProjectNodeApplyState applyState, int applyOrder, const QString &name,
        const QString &shortDescription, const QString &longDescription, const QString &key)
    : ProjectNodeGroup(model, id, name, shortDescription, longDescription, key)
{
    setApplyOrder(applyOrder);

    auto uid = std::make_unique<ProjectNodeDynamicGroupElementUID>(
            model, uniqueIdNodeId, QStringLiteral("UID"), QStringLiteral("Unique Identifier"),
            QStringLiteral("The unique identifier of this element"), QStringLiteral("uid"),
            QVariant(QStringLiteral("0")), ProjectNodeArgument());
    uid->setReadOnly(true, false);
    addChild(std::move(uid));

    auto state = std::make_unique<ProjectNodeEnum<Types::ProjectNodeApplyState>>(
            model, applyStateNodeId, QStringLiteral("Apply State"),
            QStringLiteral("The apply state of this configuration."),
            QStringLiteral("Whether or not this configuration has been applied and if that was "
                           "successful."),
            QString(),
            Types::projectNodeApplyStateLabel(Types::ProjectNodeApplyState::NotYetAppliedDynamic),
            ProjectNodeArgument());
    state->setReadOnly(true, false);
    state->setHiddenOption(true);
    addChild(std::move(state));

    // Both setters look their child up by id, so they must run after the two addChild calls; any
    // earlier, the identifier would be dropped and the child would stay at "0".
    setUniqueId(uniqueId);
    setApplyState(applyState);
}

void ProjectNodeDynamicGroupElement::setApplyState(Types::ProjectNodeApplyState state)
{
    ProjectNodeGroup::setApplyState(state);
    if (ProjectNode *child = findNode(applyStateNodeId, false)) {
        child->setValue(QVariant(Types::projectNodeApplyStateLabel(state)));
        // The value travels as the label, but the default may be given as the plain number, which
        // ProjectNodeEnum stores without parsing.
        child->setDefaultValue(QVariant(static_cast<int>(state)));
    }
}

QString ProjectNodeDynamicGroupElement::uniqueId() const
{
    // Direct children only: an element nested deeper has a child with the same id.
    const ProjectNode *child = findNode(uniqueIdNodeId, false);
    if (!child)
        return QStringLiteral("0");
    return child->value().toString();
}

void ProjectNodeDynamicGroupElement::setUniqueId(const QString &uniqueId)
{
    ProjectNode *child = findNode(uniqueIdNodeId, false);
    if (!child)
        return;
    child->setValue(QVariant(uniqueId));
    child->setDefaultValue(QVariant(uniqueId));
}

bool ProjectNodeDynamicGroupElement::changeUniqueId(const QString &uniqueId)
{
    // Identifiers compare as text, so going from "7" to "07" counts as a change. Duplicates among
    // siblings are not looked for here.
    if (this->uniqueId() == uniqueId)
        return false;
    setUniqueId(uniqueId);
    return true;
}

} // namespace Zv::Plot

#include "moc_projectnodedynamicgroupelement.cpp"
