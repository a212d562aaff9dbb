#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

#include <QSize>

#include <functional>
#include <optional>

namespace Zv::Plot {

// The node tree of one open data view (element 46 of the data-views group): window geometry
// and layout, panel visibility, tables, the view's look, report texts and the dynamic groups of
// tag settings, statistics, axes, locking, plot groups, plots and marker items.
//
// The defaults of a new tree come from the default data-view settings (212) of the model at
// the moment it is built. The window size defaults follow the main window's central area; the
// GUI program tells it through setCentralAreaSizeProvider (the console has none).
class ProjectNodeDataView : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    // Answers the size of the main window's central area, or nothing when there is no main
    // window with a central widget.
    using CentralAreaSizeProvider = std::function<std::optional<QSize>()>;

    ProjectNodeDataView(ProjectModelHooks *model, const QString &uniqueId,
                        Types::ProjectNodeApplyState applyState);

    // Builds and adds every child of the tree; true only when every add succeeded.
    bool createChildNodes(ProjectModelHooks *model);

    // Installed once by the GUI program's start-up; an empty provider removes it.
    static void setCentralAreaSizeProvider(CentralAreaSizeProvider provider);
    // Starts the offset of successive new data views (0, 5, 10, 15, 0 ...) from 0 again.
    static void resetPlacementOffset();
};

// The nearest data-view or plot element above the node (the node itself is not considered);
// nullptr when there is none.
ProjectNodeDataView *findParentDataView(ProjectNode *node);
class ProjectNodePlot;
ProjectNodePlot *findParentPlot(ProjectNode *node);

} // namespace Zv::Plot
