// The data view's mirror of its window in its project node: geometry and window state, the
// current dataset with its tag settings, the datasets table's column widths, the legend and the
// background, the tag-settings elements of loaded datasets, and what the view does when a node
// of its own changes.

#include "plot/dataview/dataview.h"

#include "base/util/log.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/dataviewtablebase.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/tagtable.h"
#include "plot/types/nodeids.h"

#include <QEvent>
#include <QHeaderView>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// The panel whose visibility a node of 94 to 101 keeps.
bool viewOfVisibilityNode(Types::ProjectNodeID id, Types::DataViewViewId &view)
{
    using View = Types::DataViewViewId;
    switch (id) {
    case Ids::DataViewDatasetsVisible:
        view = View::Datasets;
        return true;
    case Ids::DataViewTagsVisible:
        view = View::Tags;
        return true;
    case Ids::DataViewViewVisible:
        view = View::View;
        return true;
    case Ids::DataViewMarkersVisible:
        view = View::Markers;
        return true;
    case Ids::DataViewStatisticsVisible:
        view = View::Statistics;
        return true;
    case Ids::DataViewDataVisible:
        view = View::Data;
        return true;
    case Ids::DataViewPlotsVisible:
        view = View::Plots;
        return true;
    case Ids::DataViewAxesVisible:
        view = View::Axes;
        return true;
    default:
        return false;
    }
}

constexpr Types::ProjectNodeID datasetsColumnNodes[] = {Ids::DatasetsCol0Width,
                                                        Ids::DatasetsCol1Width,
                                                        Ids::DatasetsCol2Width};
constexpr Types::ProjectNodeID tagsColumnNodes[] = {Ids::TagsCol0Width, Ids::TagsCol1Width,
                                                    Ids::TagsCol2Width, Ids::TagsCol3Width};
constexpr int tagsColumnDefaults[] = {25, 125, 75, 75};

// Sets a bool guard for the lifetime of the object.
class SectionGuard
{
public:
    explicit SectionGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~SectionGuard() { m_flag = false; }
    SectionGuard(const SectionGuard &) = delete;
    SectionGuard &operator=(const SectionGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

// ---- window geometry ----

void DataView::moveEvent(QMoveEvent *event)
{
    Base::App::MdiSubWindow::moveEvent(event);
    if (ProjectNodeDataView *node = dataViewNode()) {
        const QRect frame = frameGeometry();
        if (node->setValue<int>(Ids::DataViewPosX, frame.x()))
            node->setValue<int>(Ids::DataViewPosY, frame.y());
    }
}

void DataView::resizeEvent(QResizeEvent *event)
{
    Base::App::MdiSubWindow::resizeEvent(event);
    if (ProjectNodeDataView *node = dataViewNode()) {
        if (node->setValue<int>(Ids::DataViewWidth, event->size().width()))
            node->setValue<int>(Ids::DataViewHeight, event->size().height());
    }
}

void DataView::handleArranged()
{
    growToLeastSize();
}

bool DataView::event(QEvent *event)
{
    const bool handled = Base::App::MdiSubWindow::event(event);
    // A size given by a project or a caller stays as given; only a least size that rose since
    // (a plot that needs more room for its axes, panels shown again) grows the window.
    if (event->type() == QEvent::LayoutRequest && !m_initialising) {
        const QSize least = minimumSizeHint();
        const bool rose = m_leastSizeSeen.isValid()
                && (least.width() > m_leastSizeSeen.width()
                    || least.height() > m_leastSizeSeen.height());
        m_leastSizeSeen = least;
        if (rose)
            growToLeastSize();
    }
    return handled;
}

void DataView::growToLeastSize()
{
    // Maximized (in tabbed view too), a window takes what the area has.
    if (isMinimized() || isMaximized() || isShaded() || !isVisible())
        return;
    QSize grown = size().expandedTo(minimumSizeHint());
    // A window at its least size stays where it is, also outside what the area shows: Tile and
    // Cascade place windows there that the area scrolls to.
    if (grown == size())
        return;
    // Never past the area: what it cannot show, it scrolls.
    if (const QWidget *area = parentWidget())
        grown = grown.boundedTo(area->size().expandedTo(size()));
    // The area's tiling may have placed a window at its least size partly outside: it moves in
    // as well.
    QRect frame(pos(), grown);
    if (const QWidget *area = parentWidget()) {
        frame.moveRight(std::min(frame.right(), area->width() - 1));
        frame.moveBottom(std::min(frame.bottom(), area->height() - 1));
        frame.moveTopLeft(QPoint(std::max(frame.x(), 0), std::max(frame.y(), 0)));
    }
    if (frame != geometry())
        setGeometry(frame);
}

void DataView::changeEvent(QEvent *event)
{
    // The base reports the new window states first.
    Base::App::MdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (ProjectNodeDataView *node = dataViewNode())
        node->setValue<Types::WindowState>(Ids::DataViewWindowState, storedWindowState(windowState()));
}

Types::WindowState DataView::storedWindowState(Qt::WindowStates states)
{
    if (states.testFlag(Qt::WindowMaximized))
        return Types::WindowState::Maximized;
    if (states.testFlag(Qt::WindowMinimized))
        return Types::WindowState::Minimized;
    return Types::WindowState::Normal;
}

// ---- tables ----

void DataView::onDataSetsSectionSizeChanged(int logicalIndex, int, int newSize)
{
    if (m_inDatasetsSection)
        return;
    const SectionGuard guard(m_inDatasetsSection);
    ProjectNodeDataView *node = dataViewNode();
    if (!node || logicalIndex < 0 || logicalIndex >= 3)
        return;
    node->setValue<int>(datasetsColumnNodes[logicalIndex], newSize);
}

ProjectNode *DataView::currentTagSettings() const
{
    TagDataSet *dataSet = m_data ? m_data->table()->currentDataSet() : nullptr;
    auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(tagSettingsNode());
    if (!dataSet || !group)
        return nullptr;
    return group->elementByUid(QString::number(dataSet->index()));
}

void DataView::onTagsSectionSizeChanged(int logicalIndex, int, int newSize)
{
    if (m_inTagsSection)
        return;
    const SectionGuard guard(m_inTagsSection);
    if (!dataViewNode() || logicalIndex < 0 || logicalIndex >= 4)
        return;
    if (ProjectNode *element = currentTagSettings())
        element->setValue<int>(tagsColumnNodes[logicalIndex], newSize);
}

// ---- current dataset ----

void DataView::onCurrentDataSetChanged(TagDataSet *dataSet)
{
    ProjectNodeDataView *node = dataViewNode();
    if (!node)
        return;
    node->setValue<int>(Ids::DataViewCurrentDataset, dataSet ? int(dataSet->index()) : -1);
    if (!dataSet)
        return;
    auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(tagSettingsNode());
    ProjectNode *element = group ? group->elementByUid(QString::number(dataSet->index())) : nullptr;
    if (!element)
        return;
    TagTable *table = m_tags ? m_tags->table() : nullptr;
    if (!table)
        return;

    QHeaderView *header = table->horizontalHeader();
    {
        // A default width shown wider than stored stays the default in the element.
        const QScopedValueRollback<bool> restoring(m_inTagsSection, true);
        for (int column = 0; column < 4; ++column) {
            int width = tagsColumnDefaults[column];
            if (!element->getValue<int>(tagsColumnNodes[column], width))
                width = tagsColumnDefaults[column];
            if (header && header->count() > column)
                header->resizeSection(column, storedSectionWidth(*header, column, width,
                                                                 tagsColumnDefaults[column]));
        }
    }

    int sortColumn = 0;
    if (!element->getValue<int>(Ids::TagSortColumn, sortColumn))
        sortColumn = 0;
    bool ascending = true;
    if (!element->getValue<bool>(Ids::TagSortAscending, ascending))
        ascending = true;
    table->setSortIndicator(Qt::Horizontal, SortIndicator{sortColumn, ascending
                                                                              ? Qt::AscendingOrder
                                                                              : Qt::DescendingOrder});

    // The filter's parts are read in a chain: a part that cannot be read leaves the later ones
    // at their defaults, and the enabled flag is read only when all four were.
    QString pattern;
    int keyColumn = 0;
    Types::FilterPatternSyntax syntax = Types::FilterPatternSyntax::Wildcard;
    bool caseSensitive = false;
    bool enabled = true;
    QString readPattern;
    if (element->getValue<QString>(Ids::TagFilterPattern, readPattern)) {
        pattern = readPattern;
        int readColumn = 0;
        if (element->getValue<int>(Ids::TagFilterColumn, readColumn)) {
            keyColumn = readColumn;
            Types::FilterPatternSyntax readSyntax = Types::FilterPatternSyntax::Wildcard;
            if (element->getValue<Types::FilterPatternSyntax>(Ids::TagFilterSyntax, readSyntax)) {
                syntax = readSyntax;
                bool readCase = false;
                if (element->getValue<bool>(Ids::TagFilterCaseSensitive, readCase)) {
                    caseSensitive = readCase;
                    bool readEnabled = true;
                    if (element->getValue<bool>(Ids::TagFilterEnabled, readEnabled))
                        enabled = readEnabled;
                }
            }
        }
    }
    table->setTagFilter(enabled, pattern, keyColumn, syntax, caseSensitive);
}

void DataView::selectCurrentDatasetRow(int index)
{
    ProjectNodeDataView *node = dataViewNode();
    if (!node)
        return;
    DataSetsTable *table = m_datasets ? m_datasets->table() : nullptr;
    if (!table || (!table->selectRow(index) && !table->selectRow(0))) {
        node->setValue<int>(Ids::DataViewCurrentDataset, -1);
        return;
    }
    // The row that stands in for a missing one may have been current already, so no change
    // reports it: the node holds the dataset shown.
    if (const TagDataSet *current = table->currentDataSet())
        node->setValue<int>(Ids::DataViewCurrentDataset, int(current->index()));
}

// ---- datasets added and removed ----

void DataView::onDatasetsAdded(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    auto *group = dynamic_cast<ProjectNodeTagSettingsGroup *>(tagSettingsNode());
    if (!group)
        return;
    for (Types::DataSetIdxType i = first; i <= last; ++i) {
        const QString uid = QString::number(i);
        // The element a restored project holds for the dataset stays; it counts as applied. No
        // element is made only to be thrown away.
        if (ProjectNodeDynamicGroupElement *existing = group->elementByUid(uid)) {
            existing->setApplyState(Types::ProjectNodeApplyState::Applied);
        } else if (!group->insertElementByUid(
                                 uid, group->makeElement(uid, Types::ProjectNodeApplyState::Applied),
                                 false)
                            .first) {
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Failed to add tag settings project node (id = %1) in %2")
                            .arg(i)
                            .arg(group->keyPath()));
        }
        if (i == last) // also ends the loop at the largest index
            break;
    }
}

void DataView::onSystemDatasetsAdded(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    onDatasetsAdded(first, last);
    // A view that shows no dataset (all were unloaded, or none was loaded when it opened) shows
    // the first new one, as the view the first load opens does: the user sees its tags at once.
    // Before the view is initialised its stored current dataset is restored instead, and a
    // project being applied restores its own.
    if (!m_reportedInitialized || (projectModel() && projectModel()->isApplying()))
        return;
    DataSetsTable *table = m_datasets ? m_datasets->table() : nullptr;
    if (table && !table->currentDataSet())
        table->selectRow(int(first));
}

void DataView::onAboutToRemoveDatasets(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    // Only the elements of the datasets that go: the System renumbers the elements of the
    // datasets after them once they are gone.
    auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(tagSettingsNode());
    if (!group)
        return;
    for (Types::DataSetIdxType i = first; i <= last; ++i) {
        group->takeElementByUid(QString::number(i)); // deleted here
        if (i == last)
            break;
    }
}

// ---- legend and background ----

void DataView::onLegendVisibilityChanged(bool visible)
{
    if (ProjectNodeDataView *node = dataViewNode())
        node->setValue<bool>(Ids::DataViewLegendVisible, visible);
    emit legendVisibilityChanged(visible);
}

void DataView::onBackgroundColorChanged(QColor color)
{
    // While the project's data view is still being applied its stored colour stays.
    ProjectNodeDataView *node = dataViewNode();
    if (node && node->applyState() == Types::ProjectNodeApplyState::Applied)
        node->setValue<QColor>(Ids::DataViewBackgroundColor, color);
}

// ---- node changes ----

void DataView::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id == Ids::AutoSelectAxesForPlot) {
        const QVariant value = node.value();
        if (value.isValid() && value.canConvert<bool>())
            m_autoSelectAxes = value.toBool();
    }
    ProjectNodeDataView *own = dataViewNode();
    if (!own || !node.isDescendantOf(own, true))
        return;
    const QVariant value = node.value();
    if (!value.isValid())
        return;

    View view = View::Datasets;
    if (viewOfVisibilityNode(id, view)) {
        if (value.canConvert<bool>())
            setViewVisible(view, value.toBool());
        return;
    }
    if (id >= Ids::DataViewDatasetsHeight && id <= Ids::DataViewCenterMiddleHeight) {
        const auto it = m_entryOfNode.find(id);
        bool ok = false;
        const int size = value.toInt(&ok);
        if (it != m_entryOfNode.end() && it->second && ok)
            it->second->applySize(size);
        return;
    }
    if (id >= Ids::AxisColor && id <= Ids::AxisGridShowMode) {
        onAxisNodeChanged(id, node, value);
        return;
    }

    bool ok = false;
    switch (id) {
    case Ids::ActiveSubWindow:
        if (value.canConvert<QString>() && Types::parseDataViewViewId(value.toString(), view))
            setCurrentView(view);
        break;
    case Ids::DataViewShowDataPoints: {
        Types::OnOffAuto mode = Types::OnOffAuto::Auto;
        if (value.canConvert<QString>() && Types::parseOnOffAuto(value.toString(), mode))
            setDataViewSetting(0, QVariant(int(mode)));
        break;
    }
    case Ids::DataViewPosX: {
        const int x = value.toInt(&ok);
        if (ok)
            move(x, frameGeometry().y());
        break;
    }
    case Ids::DataViewPosY: {
        const int y = value.toInt(&ok);
        if (ok)
            move(frameGeometry().x(), y);
        break;
    }
    case Ids::DataViewWidth: {
        const int width = value.toInt(&ok);
        if (ok)
            resize(width, height());
        break;
    }
    case Ids::DataViewHeight: {
        const int height = value.toInt(&ok);
        if (ok)
            resize(width(), height);
        break;
    }
    case Ids::DataViewWindowState: {
        Types::WindowState state = Types::WindowState::Normal;
        if (!value.canConvert<QString>() || !Types::parseWindowState(value.toString(), state))
            break;
        Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == Types::WindowState::Minimized)
            states |= Qt::WindowMinimized;
        else if (state == Types::WindowState::Maximized)
            states |= Qt::WindowMaximized;
        if (states != windowState())
            setWindowState(states);
        break;
    }
    case Ids::DataViewLegendVisible:
        if (value.canConvert<bool>())
            setLegendVisible(value.toBool());
        break;
    case Ids::DataViewCurrentDataset: {
        const int index = value.toInt(&ok);
        if (ok)
            selectCurrentDatasetRow(index);
        break;
    }
    case Ids::DatasetsCol0Width:
    case Ids::DatasetsCol1Width:
    case Ids::DatasetsCol2Width: {
        const int column = id - Ids::DatasetsCol0Width;
        const int width = value.toInt(&ok);
        QHeaderView *header = m_datasets ? m_datasets->table()->horizontalHeader() : nullptr;
        if (ok && header && header->count() > column) {
            const QScopedValueRollback<bool> restoring(m_inDatasetsSection, true);
            header->resizeSection(column, storedSectionWidth(*header, column, width,
                                                             node.defaultValue().toInt()));
        }
        break;
    }
    case Ids::TagsCol0Width:
    case Ids::TagsCol1Width:
    case Ids::TagsCol2Width:
    case Ids::TagsCol3Width: {
        const int width = value.toInt(&ok);
        ProjectNode *element = currentTagSettings();
        if (ok && element && node.parent() == element && m_tags) {
            TagTable *table = m_tags->table();
            const int column = id - Ids::TagsCol0Width;
            const QScopedValueRollback<bool> restoring(m_inTagsSection, true);
            table->setColumnWidth(column,
                                  storedSectionWidth(*table->horizontalHeader(), column, width,
                                                     node.defaultValue().toInt()));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Zv::Plot
