#pragma once

#include "plot/types/dataviewid.h"

#include <QPointer>

namespace Zv::Plot {

class Config;
class ProjectNodeDataView;

// What the plot, its groups and the data view's tables carry to reach their data view's
// project node while knowing only the view's identifier. The node is looked up on first use
// and remembered while it exists; the element can go while the view lives (a project closed
// or its data-views group edited), and then the next call looks again. While the project has
// no element for the identifier, every call looks again. A plain copyable value; neither
// pointer is owned. GUI thread only.
class DataViewNodeRef
{
public:
    DataViewNodeRef() = default;
    DataViewNodeRef(Types::DataViewID id, Config *configuration)
        : m_id(id)
        , m_configuration(configuration)
    { }

    Types::DataViewID id() const { return m_id; }
    Config *configuration() const { return m_configuration; }

    // The data view's element of the project's data-views group; null when the project holds
    // none for the identifier (or there is no configuration).
    ProjectNodeDataView *projectNode();

private:
    Types::DataViewID m_id = 0;
    Config *m_configuration = nullptr;
    QPointer<ProjectNodeDataView> m_node;
};

} // namespace Zv::Plot
