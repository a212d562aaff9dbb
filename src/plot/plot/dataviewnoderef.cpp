/*
 * Resolves a data view's identifier to its project node by searching from the project's root
 * through the data-views group, and remembers the node found.
 */
#include "plot/plot/dataviewnoderef.h"

#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeDataView *DataViewNodeRef::projectNode()
{
    // The QPointer turns null when the node is destroyed, which starts a new search.
    if (m_node)
        return m_node;
    if (!m_configuration)
        return nullptr;
    ProjectNode *root = m_configuration->project().rootNode();
    if (!root)
        return nullptr;
    auto *views
            = qobject_cast<ProjectNodeDataViews *>(root->findNode(Types::NodeIds::DataViews, true));
    if (!views)
        return nullptr;
    m_node = qobject_cast<ProjectNodeDataView *>(views->elementByUid(QString::number(m_id)));
    return m_node;
}

} // namespace Zv::Plot
