/*
 * Keeps the state shared by the editors and announces its changes.
 */
#include "plot/project/widgets/projectnodeeditorbase.h"

#include "plot/project/projectnode.h"

namespace Zv::Plot {

ProjectNodeEditorBase::ProjectNodeEditorBase(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditor(parent)
    , m_node(node)
{ }

ProjectNodeEditorBase::~ProjectNodeEditorBase() = default;

void ProjectNodeEditorBase::updateReadOnly()
{
    m_readOnly = m_node.isReadOnly();
    applyReadOnly(m_readOnly);
}

void ProjectNodeEditorBase::adjustSizeNow()
{
    // Resizing is queued, so sizeAdjusted comes after this call has returned.
    m_delayedCalls.schedule(0, this, &ProjectNodeEditorBase::adjustSizeImpl);
}

void ProjectNodeEditorBase::setModifiedNow(bool modified)
{
    if (modified == m_modified)
        return;
    // Stored before the signal, so slots that call isModified() see the new state.
    m_modified = modified;
    emit modifiedChanged(modified);
}

void ProjectNodeEditorBase::adjustSizeImpl()
{
    // The qualified call is needed: plain adjustSize() would schedule this method again.
    QWidget::adjustSize();
    emit sizeAdjusted();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorbase.cpp"
