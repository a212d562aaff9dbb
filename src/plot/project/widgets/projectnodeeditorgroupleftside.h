#pragma once

#include <QGroupBox>

namespace Zv::Plot {

class ProjectNodeEditorGroupTreeView;

// The titled box around the category tree; takes no room while hidden.
class ProjectNodeEditorGroupLeftSide : public QGroupBox
{
public:
    ProjectNodeEditorGroupLeftSide(const QString &title, ProjectNodeEditorGroupTreeView &treeView,
                                   QWidget *parent);

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

private:
    ProjectNodeEditorGroupTreeView &m_treeView;
    bool m_hidden = false;
};

} // namespace Zv::Plot
