/*
 * Moves values between a node and its editor widget and keeps the modified flag in step. Widget
 * changes arrive in onWidgetValueChanged() and pass through reportValue(); m_loading tells it
 * whether the node or the user caused them. Node changes come back through onNodeChanged().
 */
#include "plot/project/widgets/projectnodeeditoritem.h"

#include "plot/project/projectnode.h"

namespace Zv::Plot {

ProjectNodeEditorItem::ProjectNodeEditorItem(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorBase(node, parent)
{
    connect(&node, &ProjectNode::nodeChanged, this, &ProjectNodeEditorItem::onNodeChanged);
}

bool ProjectNodeEditorItem::loadFromNode(bool useDefault, bool force)
{
    m_loading = !useDefault;
    bool result = true;
    // Without force, an unmodified editor is left alone and counts as success.
    if (force || isModified()) {
        // While the node's own value is shown, the widget's reports do not count as the
        // user's; a reset to the default does.
        result = node().showValueInEditor(this, useDefault);
        // After a reset to the default the flag stays, since that value still has to be applied to
        // the node.
        if (!useDefault && result)
            setModified(false);
    }
    m_loading = false;
    return result;
}

bool ProjectNodeEditorItem::applyToNode(bool force)
{
    if (!force && !isModified())
        return true;
    const bool result = node().applyEditorValue(this, m_editedByUser);
    if (result)
        setModified(false);
    return result;
}

void ProjectNodeEditorItem::refreshReadOnly(bool)
{
    updateReadOnly();
}

void ProjectNodeEditorItem::reportValue(const QVariant &value, bool changedFromUI)
{
    if (changedFromUI)
        m_editedByUser = true;
    emit valueChanged(value, changedFromUI);
    // Compares with the node's value, so typing the old value back clears the flag.
    if (changedFromUI)
        setModified(node().value() != value);
}

void ProjectNodeEditorItem::onWidgetValueChanged(const QVariant &value)
{
    reportValue(value, !m_loading);
}

void ProjectNodeEditorItem::onNodeChanged(Types::ProjectNodeID, ProjectNode &)
{
    // Forced, because an editor without edits must show the new value as well.
    loadFromNode(false, true);
}

} // namespace Zv::Plot

#include "moc_projectnodeeditoritem.cpp"
