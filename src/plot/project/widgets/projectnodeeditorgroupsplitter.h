#pragma once

#include <QSplitter>

namespace Zv::Plot {

class ProjectNodeEditorGroupLeftSide;
class ProjectNodeEditorGroupPage;

// The splitter between category tree and pages; its size hint is the tree box beside the
// current page.
class ProjectNodeEditorGroupSplitter : public QSplitter
{
public:
    ProjectNodeEditorGroupSplitter(ProjectNodeEditorGroupPage *const &currentPage,
                                   ProjectNodeEditorGroupLeftSide *const &leftSide,
                                   QWidget *parent);

    QSize sizeHint() const override;

private:
    ProjectNodeEditorGroupPage *const &m_currentPage;
    ProjectNodeEditorGroupLeftSide *const &m_leftSide;
};

} // namespace Zv::Plot
