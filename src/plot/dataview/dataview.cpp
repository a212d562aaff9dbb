// The data view as a window: construction and destruction, the framework hooks, activation,
// default placement, the current panel and the focus, the panel menus and the Del key.

#include "plot/dataview/dataview.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/menu.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataviewhost.h"
#include "plot/dataview/dataviewsplitter.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/dialogs/maximizeupdateratemessagebox.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/types/nodeids.h"

#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QTimerEvent>

#include <algorithm>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

int &cascadeOffset()
{
    static int offset = 0;
    return offset;
}

} // namespace

DataView::DataView(Types::DataViewID id, DataViewContext context,
                   Base::App::MainWindow *mainWindow)
    : Base::App::MdiSubWindow(mainWindow)
    , m_id(id)
    , m_context(std::move(context))
    , m_colorSet(m_context.colorSet)
    , m_shapeSet(m_context.scatterShapeSet)
{
    if (ProjectModel *model = projectModel()) {
        bool autoSelect = true;
        if (ProjectNode *root = model->rootNode();
            root && root->getValue<bool>(Ids::AutoSelectAxesForPlot, autoSelect))
            m_autoSelectAxes = autoSelect;
    }
    setBaseWindowTitle(QStringLiteral("Data View"));

    // Del deletes in the focused panel: a fixed sequence, heard anywhere inside this window.
    const char *deleteText = Base::App::registerShortcut("Del", true);
    m_deleteShortcut = new QShortcut(QKeySequence(QString::fromLatin1(deleteText)), this);
    m_deleteShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_deleteShortcut, &QShortcut::activated, this,
            &DataView::onContextSensitiveDeleteTriggered);

    if (ProjectModel *model = projectModel())
        connect(model, &ProjectModel::nodeChanged, this, &DataView::onProjectNodeChanged);
    if (System *sys = system()) {
        connect(sys, &System::datasetsAdded, this, &DataView::onSystemDatasetsAdded);
        connect(sys, &System::aboutToRemoveDatasets, this, &DataView::onAboutToRemoveDatasets);
    }
    connect(this, &Base::App::MdiSubWindow::activatedChanged, this,
            &DataView::onBaseActivatedChanged);
}

DataView::~DataView()
{
    // The View panel's plot goes last: the other panels show models of it. Nothing it emits
    // while the panels go may reach this window.
    if (m_view) {
        m_view->disconnect(this);
        if (m_status)
            m_view->disconnect(m_status);
    }
    // The splitters go with the window's children, after this part of the window is gone.
    for (DataViewSplitter *splitter : m_splitters) {
        if (splitter)
            splitter->disconnect(this);
    }
    delete m_status;
    m_status = nullptr;
    delete m_statistics;
    m_statistics = nullptr;
    delete m_markers;
    m_markers = nullptr;
    delete m_plots;
    m_plots = nullptr;
    delete m_axes;
    m_axes = nullptr;
    delete m_data;
    m_data = nullptr;
    delete m_tags;
    m_tags = nullptr;
    delete m_datasets;
    m_datasets = nullptr;
    delete m_view;
    m_view = nullptr;

    // The host forgets the view (and its project element) once its panels are gone.
    if (DataViewHost *registry = host())
        registry->onDataViewDestructed(*this);
    delete m_rateBox;
    m_rateBox = nullptr;
}

// ---- lookups ----

ProjectModel *DataView::projectModel() const
{
    return system() ? system()->projectModel() : nullptr;
}

ProjectNodeDataView *DataView::dataViewNode() const
{
    if (m_dataViewNode)
        return m_dataViewNode.data();
    ProjectModel *model = projectModel();
    ProjectNode *root = model ? model->rootNode() : nullptr;
    if (!root)
        return nullptr;
    auto *views = qobject_cast<ProjectNodeDataViews *>(root->findNode(Ids::DataViews, true));
    if (!views)
        return nullptr;
    m_dataViewNode = qobject_cast<ProjectNodeDataView *>(views->elementByUid(QString::number(m_id)));
    return m_dataViewNode.data();
}

ProjectNode *DataView::tagSettingsNode() const
{
    if (m_tagSettingsNode)
        return m_tagSettingsNode.data();
    ProjectNodeDataView *node = dataViewNode();
    if (!node)
        return nullptr;
    m_tagSettingsNode = node->findNode(Ids::DataViewTagsWindow, false);
    return m_tagSettingsNode.data();
}

DataViewDisplay *DataView::viewDisplay(View id) const
{
    switch (id) {
    case View::Datasets:
        return m_datasets;
    case View::Tags:
        return m_tags;
    case View::Data:
        return m_data;
    case View::View:
        return m_view;
    case View::Plots:
        return m_plots;
    case View::Axes:
        return m_axes;
    case View::Markers:
        return m_markers;
    case View::Statistics:
        return m_statistics;
    }
    return nullptr;
}

bool DataView::isViewFocused(View id) const
{
    const DataViewDisplay *panel = viewDisplay(id);
    return panel && panel->isFocused();
}

std::optional<DataView::View> DataView::currentView() const
{
    return m_currentView;
}

std::optional<DataView::View> DataView::pendingFocus() const
{
    return m_pendingFocus;
}

DataViewHost *DataView::host() const
{
    return dynamic_cast<DataViewHost *>(mainWindow());
}

Plot *DataView::plot() const
{
    return m_plot.data();
}

void DataView::setPlot(Plot *plot)
{
    m_plot = plot;
}

// ---- framework hooks ----

QWidget *DataView::createContentWidget()
{
    return buildLayout();
}

QWidget *DataView::createStatusBar()
{
    // The status strip is part of the content.
    return nullptr;
}

void DataView::contentsMargins(int &left, int &top, int &right, int &bottom) const
{
    left = top = right = bottom = 5;
}

void DataView::timerEvent(QTimerEvent *event)
{
    Base::App::MdiSubWindow::timerEvent(event);
    // The framework initialises the window on its first timer tick and emits initialized();
    // the data view's own initialisation follows that emission.
    if (isInitialized() && !m_reportedInitialized) {
        m_reportedInitialized = true;
        onInitialized();
    }
}

void DataView::onInitialized()
{
    if (DataViewHost *registry = host())
        registry->onDataViewInitialized(*this);
    ProjectNodeDataView *node = dataViewNode();
    if (!node)
        return;
    // The datasets loaded before the window existed get their tag settings; the stored current
    // dataset is selected again. A view that stores none (a new one) shows the first dataset,
    // as the view the first load opens does, so that its Tags panel is not empty.
    if (tagSettingsNode() && system() && system()->tagStorage()) {
        const auto count = system()->tagStorage()->dataSets().size();
        if (count > 0)
            onDatasetsAdded(0, Types::DataSetIdxType(count - 1));
    }
    int currentDataset = -1;
    if (node->getValue<int>(Ids::DataViewCurrentDataset, currentDataset))
        selectCurrentDatasetRow(std::max(currentDataset, 0));
    QColor background;
    if (node->getValue<QColor>(Ids::DataViewBackgroundColor, background) && m_view)
        m_view->plot()->setBackgroundColor(background);
    int sortColumn = 0;
    if (!node->getValue<int>(Ids::DatasetSortColumn, sortColumn))
        sortColumn = 0;
    bool ascending = true;
    if (!node->getValue<bool>(Ids::DatasetSortAscending, ascending))
        ascending = true;
    if (m_datasets)
        m_datasets->table()->setSortIndicator(
                Qt::Horizontal,
                SortIndicator{sortColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder});
}

void DataView::onBaseActivatedChanged(bool activated)
{
    if (activated) {
        focusCurrentView();
        // The sub-window hands the focus to a child of its own choice once its activation is
        // through; the current panel takes it back after that.
        QMetaObject::invokeMethod(this, &DataView::focusCurrentView, Qt::QueuedConnection);
    }
    emit activatedChanged(*this, activated);
}

void DataView::focusCurrentView()
{
    if (!m_currentView || !isActivated())
        return;
    DataViewDisplay *panel = viewDisplay(*m_currentView);
    if (panel && !panel->isFocused())
        panel->setFocus();
}

// ---- default placement ----

int DataView::nextCascadeOffset()
{
    const int offset = cascadeOffset();
    cascadeOffset() = (offset + 5) % 20;
    return offset;
}

void DataView::resetCascadeOffset()
{
    cascadeOffset() = 0;
}

void DataView::resizeToDefault()
{
    bool placed = false;
    if (ProjectNodeDataView *node = dataViewNode()) {
        int x = 0;
        int y = 0;
        int width = 100;
        int height = 100;
        Types::WindowState state = Types::WindowState::Normal;
        if (node->getValue<int>(Ids::DataViewPosX, x) && node->getValue<int>(Ids::DataViewPosY, y)
            && node->getValue<int>(Ids::DataViewWidth, width)
            && node->getValue<int>(Ids::DataViewHeight, height)
            && node->getValue<Types::WindowState>(Ids::DataViewWindowState, state)) {
            ProjectModel *model = projectModel();
            bool maximizeFirst = true;
            if (ProjectNode *root = model ? model->rootNode() : nullptr;
                !root || !root->getValue<bool>(Ids::MaximizeFirstDataview, maximizeFirst))
                maximizeFirst = true;
            if (maximizeFirst && model && !model->isApplying() && m_id == 0)
                state = Types::WindowState::Maximized;
            Qt::WindowStates flags = windowState();
            switch (state) {
            case Types::WindowState::Normal:
                flags &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
                break;
            case Types::WindowState::Minimized:
                flags = (flags | Qt::WindowMinimized) & ~Qt::WindowMaximized;
                break;
            case Types::WindowState::Maximized:
                flags = (flags | Qt::WindowMaximized) & ~Qt::WindowMinimized;
                break;
            }
            const QSize size = (flags & (Qt::WindowMinimized | Qt::WindowMaximized))
                    ? this->size()
                    : QSize(width, height);
            placed = Base::Util::applySavedGeometry(this, QPoint(x, y), size);
            if (placed)
                setWindowState(flags);
        }
    }
    if (!placed) {
        Base::Util::placeWithMargins(this, 1, 1);
        const int offset = nextCascadeOffset();
        move(pos() + QPoint(offset, offset));
    }
    forceLayoutPass();
    setInitialSplitterSizes();
}

void DataView::forceLayoutPass()
{
    if (isVisible()) {
        hide();
        show();
    } else {
        show();
        hide();
    }
}

// ---- current panel and focus ----

void DataView::onDatasetsFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Datasets);
}

void DataView::onTagsFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Tags);
}

void DataView::onDatasetFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Data);
}

void DataView::onPlotFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::View);
}

void DataView::onAxisFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Axes);
}

void DataView::onPlottableGroupFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Plots);
}

void DataView::onMarkersFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Markers);
}

void DataView::onStatisticsFocusChanged(bool focus)
{
    onViewFocusChanged(focus, View::Statistics);
}

void DataView::onViewFocusChanged(bool focus, View id)
{
    if (focus) {
        setCurrentView(id);
        ProjectNodeDataView *node = dataViewNode();
        if (!m_initialising && node && node->findNode(Ids::ActiveSubWindow, true)) {
            // The panel that has the focus is kept with the next save, but it is no change of
            // the project's content: it never makes the project ask to be saved.
            ProjectModel *model = projectModel();
            if (model)
                model->raiseSuppressModified();
            node->setValue<QString>(Ids::ActiveSubWindow, Types::dataViewViewIdToText(id));
            if (model)
                model->lowerSuppressModified();
        }
    }
    emit viewFocusChanged(id, focus);
}

void DataView::setCurrentView(View id)
{
    if (m_currentView && *m_currentView == id)
        return;
    m_currentView = id;
    for (int i = 0; i < viewCount; ++i) {
        if (DataViewDisplay *panel = viewDisplay(View(i)))
            panel->setIsCurrent(View(i) == id);
    }
    if (isActivated()) {
        if (DataViewDisplay *panel = viewDisplay(id))
            panel->setFocus();
        m_pendingFocus.reset();
    } else {
        m_pendingFocus = id;
    }
}

void DataView::focusInEvent(QFocusEvent *event)
{
    Base::App::MdiSubWindow::focusInEvent(event);
    if (!m_pendingFocus)
        return;
    const View id = *m_pendingFocus;
    m_pendingFocus.reset();
    if (DataViewDisplay *panel = viewDisplay(id))
        panel->setFocus();
}

// ---- panel menus, Del ----

void DataView::showPanelMenu(int menuId, const QPoint &point)
{
    Base::App::MainWindow *window = mainWindow();
    Base::App::Menu *menu = window ? window->findMenu(menuId) : nullptr;
    if (menu)
        menu->exec(point);
}

void DataView::showContextMenu_DataSets(QPoint point)
{
    showPanelMenu(7, point);
}

void DataView::showContextMenu_Tags(QPoint point)
{
    showPanelMenu(8, point);
}

void DataView::showContextMenu_Data(QPoint point)
{
    showPanelMenu(9, point);
}

void DataView::showContextMenu_View(QPoint point)
{
    showPanelMenu(10, point);
}

void DataView::showContextMenu_Plots(QPoint point)
{
    showPanelMenu(11, point);
}

void DataView::showContextMenu_Axes(QPoint point)
{
    showPanelMenu(12, point);
}

void DataView::showContextMenu_Markers(QPoint point)
{
    showPanelMenu(13, point);
}

void DataView::showContextMenu_Statistics(QPoint point)
{
    showPanelMenu(14, point);
}

void DataView::onContextSensitiveDeleteTriggered()
{
    constexpr int contextSensitiveDeleteId = 5344;
    Base::App::MainWindow *window = mainWindow();
    Base::App::Action *action = window ? window->findAction(contextSensitiveDeleteId) : nullptr;
    // The delete command decides from the focused panel what goes. It is known by its class
    // name: the commands are built above this library.
    if (action && action->inherits("Zv::Plot::ActionContextSensitiveDelete"))
        action->trigger();
}

// ---- relays of the View panel ----

void DataView::onAxisLabelChanged(Types::AxisDirection direction, Types::AxisID axis, QString)
{
    // The Axes panel's row shows the label's lock text: it is redrawn at once, not at the next
    // repaint. The Plots panel redraws every row of the axis.
    if (m_view && m_view->plot())
        if (auto *axes = dynamic_cast<AxisModel *>(m_view->plot()->axisModel()))
            axes->notifyAxisLabelChanged(direction, axis);
    if (m_plots)
        m_plots->table()->updateAxisRows(direction, axis);
}

void DataView::onMouseMarkerChanged(Types::CurrentMouseMarkers markers)
{
    emit mouseMarkerChanged(markers);
}

} // namespace Zv::Plot

#include "moc_dataview.cpp"
