#pragma once

#include <QScrollArea>

#include <list>

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeEditorItemRow;

// Scrolls the rows of one category page; asks for the width of its widest row and at most
// 800 x 400 pixels.
class ProjectNodeEditorPageScrollArea : public QScrollArea
{
public:
    ProjectNodeEditorPageScrollArea(ProjectNode &node,
                                    const std::list<ProjectNodeEditorItemRow *> &rows,
                                    QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ProjectNode &m_node;
    const std::list<ProjectNodeEditorItemRow *> &m_rows;
};

} // namespace Zv::Plot
