/*
 * Hands the title to QGroupBox and stores references to the node and the row list, copying
 * neither.
 */
#include "plot/project/widgets/projectnodeeditorpagegroupbox.h"

namespace Zv::Plot {

ProjectNodeEditorPageGroupBox::ProjectNodeEditorPageGroupBox(
        const QString &title, ProjectNode &node, const std::list<ProjectNodeEditorItemRow *> &rows,
        QWidget *parent)
    : QGroupBox(title, parent)
    , m_node(node)
    , m_rows(rows)
{ }

} // namespace Zv::Plot
