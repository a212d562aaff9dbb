#pragma once

#include <QStackedWidget>

namespace Zv::Plot {

class ProjectNode;

// The stack of category pages beside the category tree.
class ProjectNodeEditorGroupRightSide : public QStackedWidget
{
    Q_OBJECT

public:
    ProjectNodeEditorGroupRightSide(ProjectNode &node, QWidget *parent);

    ProjectNode &node() const { return m_node; }

private:
    ProjectNode &m_node;
};

} // namespace Zv::Plot
