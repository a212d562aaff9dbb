/*
 * Stores the group's name; the inherited base answers cover the rest.
 */
#include "plot/dialogs/actionsmodelgroupnode.h"

namespace Zv::Plot {

ActionsModelGroupNode::ActionsModelGroupNode(const QString &name)
    : m_name(name)
{ }

ActionsModelGroupNode::~ActionsModelGroupNode() = default;

} // namespace Zv::Plot
