/*
 * Declares a group box that refers to a node and a list of rows.
 */
#pragma once

#include <QGroupBox>

#include <list>

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeEditorItemRow;

// The titled frame of one category page.
class ProjectNodeEditorPageGroupBox : public QGroupBox
{
public:
    ProjectNodeEditorPageGroupBox(const QString &title, ProjectNode &node,
                                  const std::list<ProjectNodeEditorItemRow *> &rows,
                                  QWidget *parent);

private:
    ProjectNode &m_node;
    // Refers to the caller's list, so that list must outlive the frame.
    const std::list<ProjectNodeEditorItemRow *> &m_rows;
};

} // namespace Zv::Plot
