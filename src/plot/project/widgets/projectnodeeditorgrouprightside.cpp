/*
 * Hands the parent to QStackedWidget and keeps the node by reference, so the node must outlive the
 * stack.
 */
#include "plot/project/widgets/projectnodeeditorgrouprightside.h"

namespace Zv::Plot {

ProjectNodeEditorGroupRightSide::ProjectNodeEditorGroupRightSide(ProjectNode &node,
                                                                 QWidget *parent)
    : QStackedWidget(parent)
    , m_node(node)
{ }

} // namespace Zv::Plot

#include "moc_projectnodeeditorgrouprightside.cpp"
