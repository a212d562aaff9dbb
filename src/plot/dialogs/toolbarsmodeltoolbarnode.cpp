/*
 * Sets up a tool bar node, keeping the given name twice: as the current name and as the initial
 * one for comparison.
 */
#include "plot/dialogs/toolbarsmodeltoolbarnode.h"

namespace Zv::Plot {

ToolbarsModelToolbarNode::ToolbarsModelToolbarNode(const QString &name, bool visible,
                                                   int position, bool insertBreak)
    : m_name(name)
    , m_initialName(name)
    , m_visible(visible)
    , m_position(position)
    , m_insertBreak(insertBreak)
{ }

ToolbarsModelToolbarNode::~ToolbarsModelToolbarNode() = default;

} // namespace Zv::Plot
