// The data view's layout: the panels and the status strip, the five splitters, the size
// entries of their sections, the connections, the initial sizes and the restoring of the stored
// layout, and the collapsing of sections and panes when panels are hidden.

#include "plot/dataview/dataview.h"

#include "plot/data/dataviewsplitterpanels.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataviewsplitter.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/plotcontext.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/dataviewtablebase.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/types/nodeids.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

using View = Types::DataViewViewId;

// The node that stores a panel's visibility.
Types::ProjectNodeID visibilityNodeOf(View view)
{
    // The switch has no default, so the -1 below it is reached only by a value that is none of the
    // enumerators listed. A new view needs its case here, because both the storing and the reading
    // of visibility go through this function.
    switch (view) {
    case View::Datasets:
        return Ids::DataViewDatasetsVisible;
    case View::Tags:
        return Ids::DataViewTagsVisible;
    case View::Data:
        return Ids::DataViewDataVisible;
    case View::View:
        return Ids::DataViewViewVisible;
    case View::Plots:
        return Ids::DataViewPlotsVisible;
    case View::Axes:
        return Ids::DataViewAxesVisible;
    case View::Markers:
        return Ids::DataViewMarkersVisible;
    case View::Statistics:
        return Ids::DataViewStatisticsVisible;
    }
    return -1;
}

DataViewSplitter *makeSplitter(Qt::Orientation orientation, QWidget *parent)
{
    auto *splitter = new DataViewSplitter(orientation, parent);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The user cannot drag a section down to size 0. Sections go when their panel is hidden, which
    // runs through onViewVisibilityChanged.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace

const DataViewSplitterPanels &DataView::paneViews()
{
    return dataViewSplitterPanels();
}

// ---- panel factories ----

namespace {

// The subject is the object a panel's table is about: the data sets model for the data sets, the
// plot for plots, axes, markers and statistics, and null for tags and samples. The other fields
// are the same for each table panel.
DataViewTableContext tableContextOf(DataView &view, QObject *subject)
{
    DataViewTableContext context;
    context.dataViewId = view.id();
    context.system = view.system();
    context.dataViewNode = nullptr;
    context.subject = subject;
    return context;
}

} // namespace

std::unique_ptr<DataSetsDisplay> DataView::createDataSetsDisplay()
{
    // The model stays null when there is no system or no tag storage, and the panel is made all
    // the same.
    QObject *model = nullptr;
    if (system() && system()->tagStorage())
        model = system()->tagStorage()->dataSets().dataSetsModel();
    return std::make_unique<DataSetsDisplay>(tableContextOf(*this, model), this);
}

std::unique_ptr<TagDisplay> DataView::createTagDisplay()
{
    return std::make_unique<TagDisplay>(tableContextOf(*this, nullptr), this);
}

std::unique_ptr<DataSetDisplay> DataView::createDataSetDisplay()
{
    return std::make_unique<DataSetDisplay>(tableContextOf(*this, nullptr), this);
}

std::unique_ptr<PlotDisplay> DataView::createPlotDisplay()
{
    PlotContext context;
    // The plot gets a reference made of the data view's id and the configuration instead of a node
    // pointer. Without a system the configuration is null.
    context.dataView = DataViewNodeRef(m_id, system() ? system()->config() : nullptr);
    context.colors = m_colorSet;
    context.shapes = m_shapeSet;
    auto panel = std::make_unique<PlotDisplay>(context, this);
    connect(panel.get(), &PlotDisplay::markerModeChanged, this, &DataView::markerModeChanged);
    connect(panel.get(), &PlotDisplay::dataViewSettingChanged, this,
            &DataView::onDataViewSettingChanged);
    return panel;
}

std::unique_ptr<DataViewStatus> DataView::createDataViewStatus(Plot *plot)
{
    return std::make_unique<DataViewStatus>(plot, this);
}

std::unique_ptr<AxisDisplay> DataView::createAxisDisplay(Plot *plot)
{
    return std::make_unique<AxisDisplay>(tableContextOf(*this, plot), this);
}

std::unique_ptr<PlottableGroupDisplay> DataView::createPlottableGroupDisplay(Plot *plot)
{
    return std::make_unique<PlottableGroupDisplay>(tableContextOf(*this, plot), this);
}

std::unique_ptr<MarkerDisplay> DataView::createMarkerDisplay(Plot *plot)
{
    return std::make_unique<MarkerDisplay>(tableContextOf(*this, plot), this);
}

std::unique_ptr<StatisticsDisplay> DataView::createStatisticsDisplay(Plot *plot)
{
    return std::make_unique<StatisticsDisplay>(tableContextOf(*this, plot), this);
}

// ---- building ----

namespace {

template<typename Panel>
void replacePanel(Panel *&slot, std::unique_ptr<Panel> made)
{
    // The replacement has already been constructed when the old panel is deleted, and deleting a
    // null slot does nothing, so the first build takes the same path. The factories give each
    // panel this data view as its parent, so after release() Qt's parent-child ownership holds it
    // and the slot is a plain pointer.
    delete slot;
    slot = made.release();
}

} // namespace

// Builds in a fixed order: panels, splitters, sections, connections, strip, size entries. It
// returns the content widget, whose sizes are still to be set by setInitialSplitterSizes, which
// needs the splitters made here.
QWidget *DataView::buildLayout()
{
    replacePanel(m_datasets, createDataSetsDisplay());
    replacePanel(m_tags, createTagDisplay());
    replacePanel(m_data, createDataSetDisplay());
    replacePanel(m_view, createPlotDisplay());
    // The plot panel is made before the four panels below because their tables take its plot as
    // their subject. The other three panels do not need it.
    Plot *plot = m_view ? m_view->plot() : nullptr;
    m_plot = plot;
    replacePanel(m_plots, createPlottableGroupDisplay(plot));
    replacePanel(m_axes, createAxisDisplay(plot));
    replacePanel(m_markers, createMarkerDisplay(plot));
    replacePanel(m_statistics, createStatisticsDisplay(plot));

    // Markers and statistics list the same plots row by row: they scroll together.
    connect(m_statistics->table(), &StatisticsTable::verticalScrollChanged, m_markers->table(),
            &MarkerTable::setVerticalScrollPosition);
    // The second direction of the pair, so that scrolling either table moves the other.
    connect(m_markers->table(), &MarkerTable::verticalScrollChanged, m_statistics->table(),
            &StatisticsTable::setVerticalScrollPosition);

    // Each splitter reports two things separately: a handle moved by the user (splitterMoved) and
    // a change of its own size (sizeChanged). The slots are separate for each splitter, since each
    // has its own list of sizes.
    m_splitters[Root] = makeSplitter(Qt::Horizontal, this);
    connect(m_splitters[Root], &QSplitter::splitterMoved, this, &DataView::onRootSplitterMoved);
    connect(m_splitters[Root], &DataViewSplitter::sizeChanged, this,
            &DataView::onRootSplitterSizeChanged);
    m_splitters[Left] = makeSplitter(Qt::Vertical, this);
    connect(m_splitters[Left], &QSplitter::splitterMoved, this, &DataView::onLeftSplitterMoved);
    connect(m_splitters[Left], &DataViewSplitter::sizeChanged, this,
            &DataView::onLeftSplitterSizeChanged);
    m_splitters[Middle] = makeSplitter(Qt::Vertical, this);
    connect(m_splitters[Middle], &QSplitter::splitterMoved, this, &DataView::onMiddleSplitterMoved);
    connect(m_splitters[Middle], &DataViewSplitter::sizeChanged, this,
            &DataView::onMiddleSplitterSizeChanged);
    m_splitters[MiddleBottom] = makeSplitter(Qt::Horizontal, this);
    connect(m_splitters[MiddleBottom], &QSplitter::splitterMoved, this,
            &DataView::onMiddleBottomSplitterMoved);
    connect(m_splitters[MiddleBottom], &DataViewSplitter::sizeChanged, this,
            &DataView::onMiddleBottomSplitterSizeChanged);
    m_splitters[Right] = makeSplitter(Qt::Vertical, this);
    connect(m_splitters[Right], &QSplitter::splitterMoved, this, &DataView::onRightSplitterMoved);
    connect(m_splitters[Right], &DataViewSplitter::sizeChanged, this,
            &DataView::onRightSplitterSizeChanged);

    // The order of the addWidget calls fixes the section indexes that buildSizeEntries writes
    // down. In the middle column the plot is 0, the row of markers and statistics is 1 and the
    // samples are 2. Changing the order here without changing the tables there would resize the
    // wrong section.
    m_splitters[Left]->addWidget(m_datasets);
    m_splitters[Left]->addWidget(m_tags);
    m_splitters[MiddleBottom]->addWidget(m_markers);
    m_splitters[MiddleBottom]->addWidget(m_statistics);
    m_splitters[Middle]->addWidget(m_view);
    m_splitters[Middle]->addWidget(m_splitters[MiddleBottom]);
    m_splitters[Middle]->addWidget(m_data);
    m_splitters[Right]->addWidget(m_plots);
    m_splitters[Right]->addWidget(m_axes);
    // The columns go in as 0, 1 and 2 from left to right, which are also their pane numbers. Pane
    // 3, the row of markers and statistics, is a section of the middle column and not of this
    // splitter.
    m_splitters[Root]->addWidget(m_splitters[Left]);
    m_splitters[Root]->addWidget(m_splitters[Middle]);
    m_splitters[Root]->addWidget(m_splitters[Right]);

    // Must run before the layout below is filled: it creates the status strip that is then added
    // under the splitters.
    connectPanels();

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // Uses the handle width as spacing, so the gap above the status strip is as wide as the gaps
    // between the columns.
    layout->setSpacing(m_splitters[Root]->handleWidth());
    layout->addWidget(m_splitters[Root]);
    layout->addWidget(m_status);

    // The order in which setInitialWindowConfiguration applies the visibilities. The plot is
    // first, so it has its section before the others are fitted around it.
    m_visibilityOrder = {View::View,  View::Data, View::Datasets, View::Tags,
                         View::Plots, View::Axes, View::Markers,  View::Statistics};
    buildSizeEntries();

    // Only the middle column here, and only the plot within that column, has a stretch factor
    // above 0. Extra room from a larger window therefore goes to the plot, while side columns,
    // samples and marker row tend to keep their sizes.
    m_splitters[Root]->setStretchFactor(0, 0);
    m_splitters[Root]->setStretchFactor(1, 1);
    m_splitters[Root]->setStretchFactor(2, 0);
    m_splitters[Left]->setStretchFactor(0, 0);
    m_splitters[Left]->setStretchFactor(1, 0);
    m_splitters[Middle]->setStretchFactor(0, 1);
    m_splitters[Middle]->setStretchFactor(1, 0);
    m_splitters[Middle]->setStretchFactor(2, 0);
    m_splitters[MiddleBottom]->setStretchFactor(0, 0);
    m_splitters[MiddleBottom]->setStretchFactor(1, 0);
    m_splitters[Right]->setStretchFactor(0, 0);
    m_splitters[Right]->setStretchFactor(1, 0);

    // Setting 0 starts as Auto and is set again in restoreViewState from the stored mode for
    // showing data points, when there is a node.
    setDataViewSetting(0, QVariant(int(Types::OnOffAuto::Auto)));
    return content;
}

// Needs the eight panels to exist, since their pointers are used unchecked. Most signals end in a
// slot of the data view, which thus stands between the panels; a few go straight from one panel to
// another or to the status strip.
void DataView::connectPanels()
{
    DataSetsDisplay *datasets = m_datasets;
    TagDisplay *tags = m_tags;
    PlotDisplay *view = m_view;
    // The current data set travels along a chain: the data sets panel gives it to the tags panel,
    // which passes its own change on to the samples panel. The data view and the status strip
    // listen to the first link as well.
    connect(datasets, &DataSetsDisplay::currentDataSetChanged, tags, &TagDisplay::setCurrentDataSet);
    connect(datasets, &DataSetsDisplay::currentDataSetChanged, this,
            &DataView::onCurrentDataSetChanged);
    connect(datasets, &DataSetsDisplay::contextMenuRequested, this,
            &DataView::showContextMenu_DataSets);
    connect(datasets, &DataViewDisplay::focusChanged, this, &DataView::onDatasetsFocusChanged);
    connect(datasets, &DataSetsDisplay::datasetSelectionChanged, this,
            &DataView::onDataSetsTableDatasetSelectionChanged);
    connect(datasets, &DataSetsDisplay::sectionResized, this,
            &DataView::onDataSetsSectionSizeChanged);
    connect(tags, &TagDisplay::currentDataSetChanged, m_data, &DataSetDisplay::setCurrentDataSet);
    connect(tags, &TagDisplay::tagSelectionChanged, this,
            &DataView::onTagTableSourceSelectionChanged);
    connect(tags, &TagDisplay::contextMenuRequested, this, &DataView::showContextMenu_Tags);
    connect(tags, &DataViewDisplay::focusChanged, this, &DataView::onTagsFocusChanged);
    connect(tags, &TagDisplay::plotRequested, this, &DataView::onPlotRequested);
    connect(tags, &TagDisplay::filteredSourceRowsUpdated, this,
            &DataView::onFilteredSourceRowsUpdated);
    connect(tags, &TagDisplay::sectionResized, this, &DataView::onTagsSectionSizeChanged);

    // The strip is created here and not with the panels, because it needs the plot and has to
    // exist before the connections below can name it as receiver.
    replacePanel(m_status, createDataViewStatus(view->plot()));
    DataViewStatus *status = m_status;
    connect(status, &DataViewStatus::fpsIconClicked, this,
            &DataView::onMaximizeUpdateRateToggledFromStatusbar);
    connect(view, &PlotDisplay::contextMenuRequested, this, &DataView::showContextMenu_View);
    connect(view, &PlotDisplay::combinedAxesRangeChanged, status,
            &DataViewStatus::setCombinedAxesRangeChanged);
    connect(view, &PlotDisplay::closestMouseInfoInPlotChanged, status,
            &DataViewStatus::setClosestMouseInfoInPlot);
    connect(view, &PlotDisplay::fpsChanged, status, &DataViewStatus::setFPSInfo);
    connect(datasets, &DataSetsDisplay::currentDataSetChanged, status,
            &DataViewStatus::setCurrentDataset);
    // The strip follows the data view's own visibility signal, not the panels, so it learns of
    // each announced change from one place.
    connect(this, &DataView::viewVisibilityChanged, status, &DataViewStatus::onViewVisibilityChanged);
    connect(view, &PlotDisplay::axisSelectionChanged, this, &DataView::onPlotAxisSelectionChanged);
    connect(view, &PlotDisplay::plottableSelectionChanged, this,
            &DataView::onPlottableSelectionChanged);
    connect(view, &PlotDisplay::legendVisibilityChanged, this, &DataView::onLegendVisibilityChanged);
    connect(view, &PlotDisplay::axisVisibilityChanged, this, &DataView::axisVisibilityChanged);
    connect(view, &PlotDisplay::axisVisibilityChangedAlt, this,
            &DataView::onAxisVisibilityChangedAlt);
    connect(view, &PlotDisplay::axisLabelChanged, this, &DataView::onAxisLabelChanged);
    connect(view, &DataViewDisplay::focusChanged, this, &DataView::onPlotFocusChanged);
    connect(view, &PlotDisplay::mouseMarkerChanged, this, &DataView::onMouseMarkerChanged);
    connect(view, &PlotDisplay::markerSelectionChanged, this,
            &DataView::onPlotMarkerSelectionChanged);
    connect(view, &PlotDisplay::connectedMarkerSelectionChanged, this,
            &DataView::onPlotConnectedMarkerSelectionChanged);
    connect(view, &PlotDisplay::uniquePlotsChanged, this, &DataView::uniquePlotsChanged);
    connect(view, &PlotDisplay::axesChanged, this, &DataView::onAxesChanged);
    connect(view, &PlotDisplay::groupsChanged, this, &DataView::onGroupsChanged);
    connect(view, &PlotDisplay::sourcesChanged, this, &DataView::onSourcesChanged);
    connect(view, &PlotDisplay::maximizeUpdateRateModeEnabledChanged, this,
            &DataView::onMaximizeUpdateRateModeEnabledChangedFromPlot);
    connect(view, &PlotDisplay::axisVisibleRangeChanged, this, &DataView::onAxisVisibleRangeChanged);
    connect(view, &PlotDisplay::plottablesChanged, this, &DataView::onPlottablesChanged);
    connect(view, &PlotDisplay::backgroundColorChanged, this, &DataView::onBackgroundColorChanged);
    connect(view, &PlotDisplay::axisColorChanged, this, &DataView::onAxisColorChanged);
    connect(view, &PlotDisplay::axisGridColorChanged, this, &DataView::onAxisGridColorChanged);
    connect(view, &PlotDisplay::axisNameChanged, this, &DataView::onAxisNameChanged);
    connect(view, &PlotDisplay::axisGridShowModeChanged, this, &DataView::onAxisGridShowModeChanged);
    connect(view, &PlotDisplay::markersChanged, this, &DataView::onMarkersChanged);
    // Connected signal to signal, so the data view passes the event on without handling it. The
    // axis visibility, unique plots and marker mode signals are relayed in the same way.
    connect(view, &PlotDisplay::plotDropEventUnhandled, this, &DataView::plotDropEventUnhandled);

    connect(m_plots, &PlottableGroupDisplay::axisInGroupSelectionChanged, this,
            &DataView::onGroupTableAxisInGroupSelectionChanged);
    connect(m_plots, &PlottableGroupDisplay::groupSelectionChanged, this,
            &DataView::onGroupTableGroupSelectionChanged);
    connect(m_plots, &PlottableGroupDisplay::plottableSelectionChanged, this,
            &DataView::onGroupTablePlottableSelectionChanged);
    connect(m_plots, &PlottableGroupDisplay::contextMenuRequested, this,
            &DataView::showContextMenu_Plots);
    connect(m_plots, &DataViewDisplay::focusChanged, this, &DataView::onPlottableGroupFocusChanged);
    connect(m_axes, &AxisDisplay::axisSelectionChanged, this,
            &DataView::onAxisTableAxisSelectionChanged);
    connect(m_axes, &AxisDisplay::axisTypeSelectionChanged, this,
            &DataView::onAxisTableAxisTypeSelectionChanged);
    connect(m_axes, &AxisDisplay::sourceSelectionChanged, this,
            &DataView::onAxisTableSourceSelectionChanged);
    connect(m_axes, &AxisDisplay::sourceAxisSelectionChanged, this,
            &DataView::onAxisTableSourceAxisSelectionChanged);
    connect(m_axes, &AxisDisplay::contextMenuRequested, this, &DataView::showContextMenu_Axes);
    connect(m_axes, &DataViewDisplay::focusChanged, this, &DataView::onAxisFocusChanged);
    connect(m_data, &DataViewDisplay::focusChanged, this, &DataView::onDatasetFocusChanged);
    connect(m_data, &DataSetDisplay::contextMenuRequested, this, &DataView::showContextMenu_Data);
    connect(m_markers, &DataViewDisplay::focusChanged, this, &DataView::onMarkersFocusChanged);
    connect(m_markers, &MarkerDisplay::contextMenuRequested, this,
            &DataView::showContextMenu_Markers);
    connect(m_markers, &MarkerDisplay::plottableSelectionChanged, this,
            &DataView::onMarkerTablePlottableSelectionChanged);
    connect(m_markers, &MarkerDisplay::markerSelectionChanged, this,
            &DataView::onMarkerTableMarkerSelectionChanged);
    connect(m_statistics, &DataViewDisplay::focusChanged, this, &DataView::onStatisticsFocusChanged);
    connect(m_statistics, &StatisticsDisplay::contextMenuRequested, this,
            &DataView::showContextMenu_Statistics);
    connect(m_statistics, &StatisticsDisplay::statisticSelectionChanged, this,
            &DataView::onStatisticSelectionChanged);
}

// Fills the tables that tie a stored size to its place in a splitter: by view, by pane and, in
// reverse, by project node. The indexes must match the addWidget order in buildLayout.
void DataView::buildSizeEntries()
{
    struct Row
    {
        // A view id in the first table and a pane number in the second. The two number ranges
        // overlap, which is why the entries go into separate maps.
        int key;
        int splitterCode;
        // The project node that keeps the section's width or height.
        Types::ProjectNodeID node;
        // The splitter whose size list contains the section. For a panel it agrees with the
        // splitter code; for a pane it does not, because the code names the pane's own splitter
        // while the list belongs to the splitter around it. The left pane has code Left, but its
        // width is in the Root list.
        SplitterId list;
        int index;
        // Indexes of other sections in the same list, handed to resizeSection together with the
        // section's own index. A section is never its own companion.
        QList<int> companions;
    };
    using Code = SplitterSizeEntry::SplitterCode;
    const Row panels[] = {
            {int(View::Datasets), Code::Left, Ids::DataViewDatasetsHeight, Left, 0, {1}},
            {int(View::Tags), Code::Left, Ids::DataViewTagsHeight, Left, 1, {0}},
            {int(View::Data), Code::Middle, Ids::DataViewDataHeight, Middle, 2, {0}},
            {int(View::View), Code::Middle, Ids::DataViewViewHeight, Middle, 0, {1, 2}},
            {int(View::Plots), Code::Right, Ids::DataViewPlotsHeight, Right, 0, {1}},
            {int(View::Axes), Code::Right, Ids::DataViewAxesHeight, Right, 1, {0}},
            {int(View::Markers), Code::MiddleBottom, Ids::DataViewMarkersWidth, MiddleBottom, 0, {1}},
            {int(View::Statistics), Code::MiddleBottom, Ids::DataViewStatisticsWidth, MiddleBottom,
             1, {0}},
    };
    // The first three panes are the columns and have widths in Root. The fourth is the row of
    // markers and statistics, whose height is section 1 of the Middle list.
    const Row panes[] = {
            {0, Code::Left, Ids::DataViewLeftWidth, Root, 0, {1}},
            {1, Code::Middle, Ids::DataViewCenterWidth, Root, 1, {0, 2}},
            {2, Code::Right, Ids::DataViewRightWidth, Root, 2, {1}},
            {3, Code::MiddleBottom, Ids::DataViewCenterMiddleHeight, Middle, 1, {0}},
    };
    const auto entryOf = [this](const Row &row) {
        SplitterSizeEntry entry;
        entry.dataView = this;
        entry.splitterCode = row.splitterCode;
        entry.sizeNode = row.node;
        // Points into the member array instead of copying the list, so the entry sees later sizes.
        // savedSizes also relies on this address to tell which splitter an entry belongs to.
        entry.lastSizes = &m_lastSizes[row.list];
        entry.index = row.index;
        entry.companions = row.companions;
        return entry;
    };
    // All five maps are emptied together. m_entryOfNode holds pointers into the first two, and
    // those would dangle if only the entries were rebuilt.
    m_viewEntries.clear();
    m_paneEntries.clear();
    m_entryOfNode.clear();
    m_viewOfNode.clear();
    m_paneOfNode.clear();
    for (const Row &row : panels) {
        m_viewEntries[View(row.key)] = entryOf(row);
        m_viewOfNode[row.node] = View(row.key);
    }
    for (const Row &row : panes) {
        m_paneEntries[row.key] = entryOf(row);
        m_paneOfNode[row.node] = row.key;
    }
    // Filled after both entry maps are complete. The loop variable has to be a reference: the
    // stored address must be that of the entry in the map and not of a copy that ends with the
    // loop.
    for (const auto &[view, entry] : m_viewEntries)
        m_entryOfNode[entry.sizeNode] = &entry;
    for (const auto &[pane, entry] : m_paneEntries)
        m_entryOfNode[entry.sizeNode] = &entry;
}

// Null for a view without an entry. The pointer is good until buildSizeEntries runs again, so
// callers should look it up when they need it and not keep it.
const SplitterSizeEntry *DataView::viewSizeEntry(View id) const
{
    const auto it = m_viewEntries.find(id);
    return it == m_viewEntries.end() ? nullptr : &it->second;
}

const SplitterSizeEntry *DataView::paneSizeEntry(int pane) const
{
    const auto it = m_paneEntries.find(pane);
    return it == m_paneEntries.end() ? nullptr : &it->second;
}

// Finds the saved counterpart of a list by comparing addresses, not contents, since two splitters
// can hold equal sizes. Given the address of m_lastSizes[Middle] it returns that of
// m_savedSizes[Middle]. A pointer to a copy of the list finds nothing, and before the first saving
// the answer is null.
const QList<int> *DataView::savedSizes(const QList<int> *lastSizes) const
{
    if (!m_sizesSaved)
        return nullptr;
    for (std::size_t i = 0; i < m_lastSizes.size(); ++i) {
        if (&m_lastSizes[i] == lastSizes)
            return &m_savedSizes[i];
    }
    return nullptr;
}

// Answers only for the size nodes of the eight panels. The node of a pane, such as the left
// column's width, gives nullopt here and is found by paneOfSizeNode.
std::optional<Types::DataViewViewId> DataView::viewOfSizeNode(Types::ProjectNodeID node) const
{
    const auto it = m_viewOfNode.find(node);
    if (it == m_viewOfNode.end())
        return std::nullopt;
    return it->second;
}

// The counterpart for panes: the left column's width node gives 0 and the height node of the
// marker row gives 3, while a panel's node gives nullopt.
std::optional<int> DataView::paneOfSizeNode(Types::ProjectNodeID node) const
{
    const auto it = m_paneOfNode.find(node);
    if (it == m_paneOfNode.end())
        return std::nullopt;
    return it->second;
}

// ---- initial sizes and the stored layout ----

DataView::InitialSizes DataView::initialSplitterSizes(const QSize &window)
{
    // In each list one section takes what integer division leaves over, so the parts add up to the
    // full extent. For 1200x805 the columns are 200, 850 and 150, the middle column is split into
    // 403, 268 and 134, the right one into 402 and 403, the left one into 100 and 705, and the
    // marker row into 425 and 425. Handle widths are not taken off.
    const int w = window.width();
    const int h = window.height();
    InitialSizes sizes;
    const int middle = w - w / 8 - w / 6;
    sizes.root = {w / 6, middle, w / 8};
    sizes.middle = {h - 3 * (h / 6), 2 * (h / 6), h / 6};
    sizes.right = {h / 2, h - h / 2};
    sizes.left = {h / 8, h - h / 8};
    sizes.middleBottom = {middle / 2, middle - middle / 2};
    return sizes;
}

void DataView::setInitialSplitterSizes()
{
    // Nothing to size until buildLayout has made the splitters.
    if (!m_splitters[Root])
        return;
    const InitialSizes sizes = initialSplitterSizes(size());
    applyRootSizes(sizes.root);
    applyMiddleSizes(sizes.middle);
    applyRightSizes(sizes.right);
    applyLeftSizes(sizes.left);
    applyMiddleBottomSizes(sizes.middleBottom);
    // The layout has to be carried out before the next call, which reads the sizes back from the
    // splitters and keeps them as the remembered and saved ones.
    forceLayoutPass();
    setInitialWindowConfiguration();
}

void DataView::setInitialWindowConfiguration()
{
    if (!m_splitters[Root])
        return;
    // Records the sizes as the splitters report them, before any panel is hidden or shown below.
    // Collapsing a section later would otherwise leave no full-size layout to go back to.
    for (std::size_t i = 0; i < m_splitters.size(); ++i) {
        m_lastSizes[i] = m_splitters[i]->sizes();
        m_savedSizes[i] = m_lastSizes[i];
    }
    // From here on savedSizes returns lists instead of null.
    m_sizesSaved = true;

    // The wishes are collected for all views before any panel changes, because
    // onViewVisibilityChanged writes to the same nodes that are read here.
    std::map<View, bool> desired;
    ProjectNodeDataView *node = dataViewNode();
    for (int i = 0; i < viewCount; ++i) {
        const View view = View(i);
        // A view is shown unless the node says otherwise: no data view node, no child node and a
        // value that does not convert to bool all leave it visible.
        bool visible = true;
        if (node) {
            if (const ProjectNode *child = node->findNode(visibilityNodeOf(view), true)) {
                const QVariant value = child->value();
                if (value.isValid() && value.canConvert<bool>())
                    visible = value.toBool();
            }
        }
        desired[view] = visible;
    }
    // The window never opens without a panel: with none to show, the plot shows.
    if (std::none_of(desired.begin(), desired.end(),
                     [](const auto &entry) { return entry.second; }))
        desired[View::View] = true;
    // Hides what is visible first, so the views are then applied from the same starting point
    // whatever was shown before. A view that is wanted and already visible is thus hidden and
    // shown again.
    for (int i = 0; i < viewCount; ++i) {
        const auto it = m_viewVisible.find(View(i));
        if (it != m_viewVisible.end() && it->second)
            applyViewVisible(View(i), false, true);
    }
    for (const View view : qAsConst(m_visibilityOrder))
        applyViewVisible(view, desired[view], true);
    // Comes last, so the current view is chosen when the panels already have their final
    // visibility.
    restoreViewState();
}

void DataView::restoreViewState()
{
    if (ProjectNodeDataView *node = dataViewNode()) {
        const Types::ProjectNodeID columnNodes[] = {Ids::DatasetsCol0Width, Ids::DatasetsCol1Width,
                                                    Ids::DatasetsCol2Width};
        const int columnDefaults[] = {25, 75, 125};
        QHeaderView *header = m_datasets ? m_datasets->table()->horizontalHeader() : nullptr;
        // A default width shown wider than stored stays the default in the node.
        const QScopedValueRollback<bool> restoring(m_inDatasetsSection, true);
        for (int column = 0; column < 3; ++column) {
            int width = columnDefaults[column];
            // A failed read puts the default back, whatever the call may have left in the
            // variable.
            if (!node->getValue<int>(columnNodes[column], width))
                width = columnDefaults[column];
            if (header && header->count() > column)
                header->resizeSection(
                        column, storedSectionWidth(*header, column, width, columnDefaults[column]));
        }

        bool legend = false;
        if (!node->getValue<bool>(Ids::DataViewLegendVisible, legend))
            legend = false;
        setLegendVisible(legend);

        // The data sets panel becomes current when there is no stored name, or one that cannot be
        // converted or parsed. The reset after a failed parse covers a variable the parser may
        // have changed.
        View current = View::Datasets;
        if (const ProjectNode *child = node->findNode(Ids::ActiveSubWindow, true)) {
            const QVariant value = child->value();
            if (!value.isValid() || !value.canConvert<QString>()
                || !Types::parseDataViewViewId(value.toString(), current))
                current = View::Datasets;
        }
        setCurrentView(current);

        Types::OnOffAuto mode = Types::OnOffAuto::Auto;
        if (!node->getValue<Types::OnOffAuto>(Ids::DataViewShowDataPoints, mode))
            mode = Types::OnOffAuto::Auto;
        setDataViewSetting(0, QVariant(int(mode)));
    }
    // Stands outside the node check, so the initialising phase also ends for a data view without a
    // node.
    m_initialising = false;
}

// ---- showing and hiding sections ----

int DataView::shownSectionSize(const SplitterSizeEntry &entry) const
{
    // A stored size of 0 or less means that none is stored; without a node the remembered size
    // holds. Either is bounded by the window.
    int stored = 0;
    // Only a stored size passes through fittedStoredSize before it is bounded; the remembered one
    // below is bounded as it is.
    if (ProjectNodeDataView *node = dataViewNode();
        node && node->getValue<int>(entry.sizeNode, stored) && stored > 0)
        return entry.boundedSize(fittedStoredSize(entry, stored));
    return entry.boundedSize(entry.rememberedSize());
}

// Without a data view node the change still takes effect on screen but is not stored.
void DataView::storeViewVisibility(View view, bool visible)
{
    if (ProjectNodeDataView *node = dataViewNode())
        node->setValue<bool>(visibilityNodeOf(view), visible);
}

// Turns a change of one panel's visibility into sizes: it stores the flag, opens or closes the
// panes around the panel, and then resizes the panel's own section. It expects isViewVisible and
// isPaneVisible to give the new state already.
void DataView::onViewVisibilityChanged(View view, bool visible)
{
    storeViewVisibility(view, visible);
    // Has to come before the size changes below, which overwrite the sizes the panel had.
    if (!visible)
        noteBeforeHiding(view);
    // Marks the whole resizing, including the nested applyPaneVisible calls. The rollback restores
    // the earlier value on the early return too.
    const QScopedValueRollback<bool> changing(m_changingVisibility, true);

    // The loop does not stop at the first match, so a view listed in more than one pane is dealt
    // with in each of them.
    for (int pane = 0; pane < paneCount; ++pane) {
        const auto it = paneViews().find(pane);
        if (it == paneViews().end() || it->second.count(view) == 0)
            continue;
        const bool shown = isPaneVisible(pane);
        // A pane is opened only by the first of its views to show. If A and B share a pane and B
        // is already visible, showing A leaves the pane's size alone; if B is hidden, the pane was
        // closed and gets its size back.
        if (visible && shown) {
            bool another = false;
            for (const View other : it->second)
                another = another || (other != view && isViewVisible(other));
            if (!another)
                applyPaneVisible(pane, true);
        } else if (!visible && !shown) {
            // Reached when the last visible view of the pane has gone. While another one is still
            // shown the pane stays open.
            applyPaneVisible(pane, false);
        }
    }

    const SplitterSizeEntry *entry = viewSizeEntry(view);
    if (!entry || !entry->lastSizes)
        return;
    // The samples share the middle column with the plot, which keeps its part when they come
    // and go.
    const bool dataSection = view == View::Data;
    // The plot's part is secured before the samples collapse, but after they are shown again
    // further down, once their new sizes are in place.
    if (dataSection && !visible)
        keepPlotOnCollapse(Middle, entry->index);
    const int size = visible ? shownSectionSize(*entry) : 0;
    // The list is read through the entry's pointer only now, after the pane loop, so sizes changed
    // by opening or closing a pane are taken into account. A size of 0 stands for a hidden
    // section.
    const QList<int> sizes = resizeSection(*entry->lastSizes, entry->index, size, entry->companions);
    // The cases must name the same splitter as the view's row in buildSizeEntries, because the new
    // list was worked out from that splitter's sizes.
    switch (view) {
    case View::Datasets:
    case View::Tags:
        applyLeftSizes(sizes);
        break;
    case View::Data:
    case View::View:
        applyMiddleSizes(sizes);
        break;
    case View::Plots:
    case View::Axes:
        applyRightSizes(sizes);
        break;
    case View::Markers:
    case View::Statistics:
        applyMiddleBottomSizes(sizes);
        break;
    }
    if (dataSection && visible)
        keepPlotOnShow(Middle, entry->index);
    // Asked only after a show, since hiding a panel cannot complete the set.
    if (visible)
        restoreWhenAllBack();
}

// Opens or closes a whole pane by resizing its section in the surrounding splitter. Called from
// onViewVisibilityChanged when a pane gains its first visible view or loses its last.
void DataView::applyPaneVisible(int pane, bool visible)
{
    const SplitterSizeEntry *entry = paneSizeEntry(pane);
    if (!entry || !entry->lastSizes)
        return;
    // Pane 3 lies inside the middle column, so its height is in Middle; the others are columns of
    // Root.
    const SplitterId splitter = pane == 3 ? Middle : Root;
    // As with the samples, the plot is looked after before a collapse and after a show. This
    // applies to each pane, since the columns and the marker row all border on the plot's space.
    if (!visible)
        keepPlotOnCollapse(splitter, entry->index);
    const int size = visible ? shownSectionSize(*entry) : 0;
    const QList<int> sizes = resizeSection(*entry->lastSizes, entry->index, size, entry->companions);
    // A pane number outside 0 to 3 would apply nothing, but such a number has no entry and has
    // already returned above.
    if (pane >= 0 && pane <= 2)
        applyRootSizes(sizes);
    else if (pane == 3)
        applyMiddleSizes(sizes);
    if (visible)
        keepPlotOnShow(splitter, entry->index);
}

} // namespace Zv::Plot
