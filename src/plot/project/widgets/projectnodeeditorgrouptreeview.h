#pragma once

#include "plot/project/widgets/projectnodeeditortreeview.h"

namespace Zv::Plot {

// The category tree of the category editor: as tall as its visible rows, as wide as its
// first column.
class ProjectNodeEditorGroupTreeView : public ProjectNodeEditorTreeView
{
public:
    using ProjectNodeEditorTreeView::ProjectNodeEditorTreeView;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int rowHeights(const QModelIndex &parent, int &remaining) const;
};

} // namespace Zv::Plot
