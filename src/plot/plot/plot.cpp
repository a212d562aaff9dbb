/*
 * Holds the drawing surface, the axes and the plot groups of one widget together and turns their
 * single changes into signals of the whole plot. Axes and groups lie in maps as raw pointers which
 * the plot owns: the add methods store and connect them, the remove methods take them out and
 * delete them. Slots on their signals keep the plot's own sets of hidden, selected and present
 * items up to date and inform the parts. Emptied axes and groups short of an axis are only noted
 * in those slots and removed later. The destructor relies on a strict order.
 */
#include "plot/plot/plot.h"

#include "base/platform/allocatortuning.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/axes/dataaxis.h"
#include "plot/axes/timeaxis.h"
#include "plot/data/source.h"
#include "plot/plot/colordialog.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/displayformats.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Zv::Plot {

namespace {

// Kept inside a function so that it exists from its first use, whichever static object asks first.
// While it is empty, the constructor falls back to plain PlotParts.
PlotPartsFactory &partsFactory()
{
    static PlotPartsFactory factory;
    return factory;
}

constexpr Types::AxisDirection directions[]
        = {Types::AxisDirection::Horizontal, Types::AxisDirection::Vertical};

AxisSelection oneAxis(Types::AxisDirection direction, Types::AxisID id)
{
    AxisSelection selection;
    selection[direction].insert(id);
    return selection;
}

bool names(const AxisSelection &selection, Types::AxisDirection direction, Types::AxisID id)
{
    // Uses find because asking must not add a direction; operator[] would insert an empty set and
    // is not available on a const map.
    const auto it = selection.find(direction);
    return it != selection.end() && it->second.count(id) > 0;
}

// Drops a direction together with its last id, so that empty() on a selection means that no axis
// is named. Erasing axis 2 from {Horizontal: {2}} leaves an empty map, not a Horizontal entry with
// an empty set.
void eraseAxis(AxisSelection &selection, Types::AxisDirection direction, Types::AxisID id)
{
    const auto it = selection.find(direction);
    if (it == selection.end())
        return;
    it->second.erase(id);
    if (it->second.empty())
        selection.erase(it);
}

} // namespace

// Queued connections can carry an argument only when its type is registered. Every Plot
// constructor runs this again, which is harmless, as registering a type twice under one name gives
// the same id.
void registerPlotWidgetMetaTypes()
{
    registerPlotMetaTypes();
    registerPlottableMetaTypes();
    qRegisterMetaType<AxisIDSet>("Zv::Plot::AxisIDSet");
    qRegisterMetaType<AxisSelection>("Zv::Plot::AxisSelection");
    qRegisterMetaType<GroupIDSet>("Zv::Plot::GroupIDSet");
    qRegisterMetaType<PlottableIDSet>("Zv::Plot::PlottableIDSet");
    qRegisterMetaType<PlottableSelection>("Zv::Plot::PlottableSelection");
    qRegisterMetaType<SourceIDSet>("Zv::Plot::SourceIDSet");
    qRegisterMetaType<Types::AxisDirection>("Zv::Plot::Types::AxisDirection");
    qRegisterMetaType<Types::AxisID>("Zv::Plot::Types::AxisID");
    qRegisterMetaType<Types::PlottableGroupID>("Zv::Plot::Types::PlottableGroupID");
    qRegisterMetaType<Types::PlottableID>("Zv::Plot::Types::PlottableID");
    qRegisterMetaType<Types::MarkerMode>("Zv::Plot::Types::MarkerMode");
    qRegisterMetaType<MouseInfo>("Zv::Plot::MouseInfo");
    qRegisterMetaType<UniquePlottableID>("Zv::Plot::UniquePlottableID");
    qRegisterMetaType<Range>("Zv::Plot::Range");
    qRegisterMetaType<SourceType>("Zv::Plot::SourceType");
    qRegisterMetaType<Plot::CombinedAxes>("Zv::Plot::Plot::CombinedAxes");
    qRegisterMetaType<MaximizeUpdateRateState>("Zv::Plot::MaximizeUpdateRateState");
}

// Takes effect for plots built from now on; an existing plot keeps the parts its constructor got.
// A factory that returns null also leaves the new plot with plain PlotParts.
void Plot::setPartsFactory(PlotPartsFactory factory)
{
    partsFactory() = std::move(factory);
}

Plot::Plot(const PlotContext &context, QWidget *parent)
    : QWidget(parent)
    , m_dataView(context.dataView)
    , m_colorSet(context.colors)
    , m_shapeSet(context.shapes)
{
    // The constructor works upwards, each step using earlier ones: the surface comes first, then
    // the parts with their managers, then the layers built on the surface, and the parts' models
    // last. The surface and the colour dialog are children of this widget, yet the destructor
    // deletes them itself to fix the moment.
    registerPlotWidgetMetaTypes();
    m_colorSelector = std::make_unique<DistinctColorSelector>(m_colorSet);
    m_shapeSelector = std::make_unique<DistinctScatterShapeSelector>(m_shapeSet);

    m_colorDialog = new ColorDialog(this);
    if (m_colorSet)
        m_colorDialog->connectToPlot(*this, *m_colorSet);

    setAcceptDrops(true);

    // The bare operator[] adds an empty axis map for each direction, so a lookup by direction
    // finds an entry before the first axis exists.
    for (const Types::AxisDirection direction : directions)
        m_axes[direction];

    Config *config = configuration();
    m_surface = new FPSPlot(config, this);

    const PlotPartsFactory &factory = partsFactory();
    m_parts = factory ? factory(*this) : nullptr;
    if (!m_parts)
        m_parts = std::make_unique<PlotParts>();
    // Must follow the creation of the surface: NavigationPlotParts asks the plot for it here and
    // makes no interaction manager when there is none.
    m_parts->createManagers(*this);

    m_layers = std::make_unique<PlotLayers>(*m_surface);
    m_surface->setLayers(m_layers.get());

    m_surface->setContextMenuPolicy(Qt::CustomContextMenu);
    m_surface->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iMultiSelect
                               | QCP::iSelectPlottables | QCP::iSelectAxes | QCP::iSelectLegend
                               | QCP::iSelectItems);
    if (m_surface->legend) {
        m_surface->legend->setSelectableParts(QCPLegend::spItems);
        m_surface->legend->setVisible(true);
    }
    // QCustomPlot starts with four axes of its own. They go, since the plot shows the axes added
    // through addAxis. The call axes() returns a copy of the list, so removing does not disturb
    // the loop.
    if (QCPAxisRect *rect = m_surface->axisRect()) {
        for (QCPAxis *axis : rect->axes())
            rect->removeAxis(axis);
    }
    // The shortcut pointers must not go on naming deleted axes. They stay null, so code working on
    // the surface has to reach an axis through findAxis instead.
    m_surface->xAxis = m_surface->yAxis = m_surface->xAxis2 = m_surface->yAxis2 = nullptr;

    connect(m_surface, &FPSPlot::focusChanged, this, &Plot::focusChanged);
    connect(m_surface, &FPSPlot::fpsChanged, this, &Plot::fpsChanged);
    connect(m_surface, &FPSPlot::fpsTooLowChanged, this, &Plot::fpsTooLowChanged);
    connect(m_surface, &FPSPlot::plotResized, this, &Plot::plotResized);
    connect(m_surface, &FPSPlot::mouseInAreaChanged, this, &Plot::onMouseInAreaChanged);
    connect(m_surface, &FPSPlot::mousePosChanged, this, &Plot::onMousePosChanged);
    connect(m_surface, &QWidget::customContextMenuRequested, this,
            &Plot::onCustomContextMenuRequested);

    // An axis that comes, goes, appears or disappears changes the room left for the data, so it is
    // handled like a resize. The signal plotResized in turn reaches the groups, see
    // addPlottableGroup.
    connect(this, &Plot::axesChanged, this, &Plot::emitPlotResizedLater);
    connect(this, &Plot::axisVisibilityChanged, this, &Plot::emitPlotResizedLater);
    connect(m_surface, &FPSPlot::maximizeUpdateRateModeEnabledChanged, this,
            &Plot::onMaximizeUpdateRateModeEnabledChanged);
    if (config)
        connect(&config->project(), &ProjectModel::nodeChanged, this, &Plot::onProjectNodeChanged);
    m_parts->createModels(*this);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
    setLayout(layout);

    // Set before the call below, which takes its colour as the default only while no default is
    // set.
    m_defaultBackgroundColor = QColor::fromRgba(defaultBackgroundRgb);
    setBackgroundColor(m_defaultBackgroundColor);
}

// Takes things down so that nothing is deleted while something still points at it. Groups were
// handed the axes, the colour and shape selectors and the layers; axes were handed the layers and
// the surface's axis rect; the managers were created with the plot and its surface. So groups go
// before axes, both before the layers, the managers before the surface, and the selectors after
// the groups.
Plot::~Plot()
{
    // Set first, because slots still run during the teardown. They check it to skip the row
    // updates for sources and plots, and to plan no later removal of axes or groups.
    m_destroying = true;
    const Base::Platform::SmallBlocksMergedAtOnce freeing;
    takePlotElements();
    // The legend's entries go at once: each plot taking its own out would lay out the rest anew.
    if (m_surface)
        m_surface->clearLegendItems();
    // Every plot goes: each group takes all of its plots out together and their sources go with
    // the axes below. One plot after the other, each would look through all the others for the
    // users of its sources, and each group would report every plot and its markers on its own.
    // The plottable layers go with the surface below.
    m_layers->leavePlottableLayersToSurface();
    m_surface->holdItemRemoval();
    for (const auto &entry : m_groups)
        entry.second->removeAllPlottablesTogether();
    m_surface->releaseItemRemoval();
    // Each call takes its entry out of the map. That ends the loop, and it is why the loop
    // restarts at begin() instead of advancing an iterator whose entry is gone. The axis loop
    // below works the same way.
    while (!m_groups.empty())
        removePlottableGroup(m_groups.begin()->first);
    for (const Types::AxisDirection direction : directions) {
        AxisMap &axes = m_axes[direction];
        while (!axes.empty())
            removeAxis(direction, axes.begin()->first);
    }
    m_axes.clear();
    m_groups.clear();

    m_parts->deleteModels();
    // The surface holds a plain pointer to the layers, so it is cleared before they are deleted.
    m_surface->setLayers(nullptr);
    m_layers.reset();
    m_parts->deleteMarkerManagers();
    m_parts->deleteCombinedAxisRangeManager();
    m_parts.reset();
    delete m_surface;
    m_surface = nullptr;
    m_colorSelector.reset();
    m_shapeSelector.reset();
    delete m_colorDialog;
    m_colorDialog = nullptr;
}

// The call stands left of the || so that every group gets the value; the other way round, the
// first group that changed would keep the rest from being asked. The result speaks of the groups
// only: a value that is new just to the plot's own copy emits the signal and still returns false.
bool Plot::setDataViewSetting(int key, const QVariant &value)
{
    bool groupChanged = false;
    for (const auto &entry : m_groups)
        groupChanged = entry.second->setDataViewSetting(key, value) || groupChanged;
    if (setDataViewSettingValue(m_dataViewSettings, key, value))
        emit dataViewSettingChanged(key, value);
    return groupChanged;
}

// Takes over a value that a group reports. The plot's own copy has to follow, since
// addPlottableGroup hands it to each group created later.
void Plot::onDataViewSettingChanged(int key, QVariant value)
{
    if (setDataViewSettingValue(m_dataViewSettings, key, value))
        emit dataViewSettingChanged(key, value);
}

void Plot::setLegendVisible(bool visible)
{
    // Asking for the state the legend already has costs neither a redraw nor a signal.
    if (!m_surface->legend || m_surface->legend->visible() == visible)
        return;
    m_surface->legend->setVisible(visible);
    requestRedraw();
    emit legendVisibilityChanged(visible);
}

void Plot::requestRedraw()
{
    if (m_surface)
        m_surface->replot();
}

void Plot::selectAxis(Axis &axis, bool selected)
{
    axis.setSelected(selected);
}

void Plot::selectAxis(Types::AxisID id, Types::AxisDirection direction, bool selected)
{
    if (Axis *axis = findAxis(id, direction))
        selectAxis(*axis, selected);
}

void Plot::setMarkerMode(Types::MarkerMode mode)
{
    if (mode == m_markerMode)
        return;
    m_markerMode = mode;
    emit markerModeChanged(mode);
}

void Plot::setBackgroundColor(QColor color)
{
    // An invalid stored colour means that none was set yet, so a first call goes through whatever
    // its colour. Later calls with the present colour do nothing.
    if (!m_backgroundColor.isValid() || m_backgroundColor != color) {
        m_backgroundColor = color;
        m_surface->setBackground(QBrush(color));
        emit backgroundColorChanged(color);
        requestRedraw();
    }
    if (!m_defaultBackgroundColor.isValid())
        m_defaultBackgroundColor = color;
}

void Plot::setFocus()
{
    m_surface->setFocus();
}

// ---- Axes ----

Plot::AxisResult Plot::addAxis(Types::AxisID requested, const SourceType &type,
                               Types::AxisDirection direction)
{
    // The requested id is only a wish: if it is taken in this direction, the lowest free one is
    // used, so the caller must read the id from the result. With axes 0 and 1 present, asking for
    // 1 gives 2. Ids count per direction, so a horizontal and a vertical axis 0 can stand side by
    // side.
    Types::AxisID id = requested;
    if (findAxis(id, direction))
        id = nextFreeAxisID(direction);
    Config *config = configuration();
    // Both axis classes take the configuration by reference, so none can be built without it. The
    // id 0 in a failed result has no meaning.
    if (!config)
        return {false, Types::AxisID(0)};
    std::unique_ptr<Axis> axis;
    if (type == SourceType::time())
        axis = std::make_unique<TimeAxis>(*config, m_surface->axisRect(), m_layers.get(), id,
                                          direction, displayFormats()[3]);
    else
        axis = std::make_unique<DataAxis>(*config, m_surface->axisRect(), m_layers.get(), id, type,
                                          direction);
    return insertAxis(direction, std::move(axis));
}

Plot::AxisResult Plot::insertAxis(Types::AxisDirection direction, std::unique_ptr<Axis> axis)
{
    // A refused axis is deleted on return, as the unique_ptr still owns it.
    if (!axis || findAxis(axis->id(), direction))
        return {false, Types::AxisID(0)};
    const Types::AxisID id = axis->id();
    // From here on the plot owns the axis through the raw pointer in the map, until removeAxis
    // wraps it in a unique_ptr again.
    Axis *stored = axis.release();
    m_axes[direction][id] = stored;

    connect(stored, &Axis::redrawRequested, this, &Plot::requestRedraw);
    connect(stored, &Axis::selectedChanged, this, &Plot::onAxisSelectedChanged);
    connect(stored, &Axis::visibleRangeChanged, this, &Plot::onAxisVisibleRangeChanged);
    connect(stored, &Axis::dataRangeChanged, this, &Plot::onAxisDataRangeChanged);
    connect(stored, &Axis::sourcesChanged, this, &Plot::onAxisSourcesChanged);
    connect(stored, &Axis::axisLabelChanged, this, &Plot::onAxisLabelChanged);
    connect(stored, &Axis::axisColorChanged, this, &Plot::onAxisColorChanged);
    connect(stored, &Axis::gridColorChanged, this, &Plot::onAxisGridColorChanged);
    connect(stored, &Axis::axisNameChanged, this, &Plot::onAxisNameChanged);
    connect(stored, &Axis::gridShowModeChanged, this, &Plot::onAxisGridShowModeChanged);
    connect(stored, &Axis::visibilityChanged, this, &Plot::onAxisVisibilityChanged);

    // The parts hear of the new axis before the receivers of axesChanged do.
    m_parts->onAxesChanged(direction);
    emit axesChanged(direction, {id}, {});
    requestRedraw();
    return {true, id};
}

Axis *Plot::findAxis(Types::AxisID id, Types::AxisDirection direction) const
{
    const auto axes = m_axes.find(direction);
    if (axes == m_axes.end())
        return nullptr;
    const auto it = axes->second.find(id);
    return it == axes->second.end() ? nullptr : it->second;
}

bool Plot::removeAxis(Types::AxisDirection direction, Types::AxisID id)
{
    const auto axes = m_axes.find(direction);
    if (axes == m_axes.end())
        return false;
    const auto it = axes->second.find(id);
    if (it == axes->second.end())
        return false;
    if (Axis *axis = it->second) {
        // Shown first so that the id leaves m_hiddenAxes. Ids are given out again, and a later
        // axis with the same id would otherwise be listed as hidden from the start. The
        // deselection below clears m_selectedAxes for the same reason.
        if (names(m_hiddenAxes, direction, id))
            setAxesVisibility(oneAxis(direction, id), true, false);
        if (QCPAxis *impl = axis->impl(); impl && impl->selectedParts() != QCPAxis::spNone)
            impl->setSelectedParts(QCPAxis::spNone);
        // An axis that did not report its deselection still leaves the selection.
        if (names(m_selectedAxes, direction, id))
            onAxisSelectedChanged(*axis, false);
        axis->updateGridVisibility();
        emit axis->redrawRequested();
    }
    // Looked up again: the notifications above may have changed the map.
    const auto again = axes->second.find(id);
    if (again == axes->second.end())
        return false;
    std::unique_ptr<Axis> axis(again->second);
    // Out of the map before the delete, so that a lookup made while the axis is being destroyed no
    // longer finds it.
    axes->second.erase(again);
    // The axis' last words (its sources leaving) concern the groups only; the plot reports the
    // removal itself.
    disconnect(axis.get(), nullptr, this, nullptr);
    axis.reset();

    // The axis object is gone by now, which is why the parts and the signal get only its direction
    // and id.
    m_parts->onAxisRemoved(direction, id);
    emit axesChanged(direction, {}, {id});
    requestRedraw();
    return true;
}

// Relies on the map being sorted by id: it counts up along the entries and stops at the first gap.
// Ids 0, 1 and 3 give 2, ids 1 and 2 give 0, and an empty map gives 0. The id of a removed axis is
// therefore used again.
Types::AxisID Plot::nextFreeAxisID(Types::AxisDirection direction) const
{
    unsigned int candidate = 0;
    const auto axes = m_axes.find(direction);
    if (axes == m_axes.end())
        return Types::AxisID(candidate);
    for (const auto &entry : axes->second) {
        if (entry.first.value() != candidate)
            break;
        ++candidate;
    }
    return Types::AxisID(candidate);
}

AxisSelection Plot::allAxes() const
{
    AxisSelection selection;
    for (const auto &[direction, axes] : m_axes)
        for (const auto &entry : axes)
            selection[direction].insert(entry.first);
    return selection;
}

AxisSelection Plot::axesOfDirection(Types::AxisDirection direction) const
{
    AxisSelection selection;
    const AxisIDSet ids = axisIDsOfDirection(direction);
    // A direction without axes gets no entry, so that the caller can test the result with empty().
    if (!ids.empty())
        selection[direction] = ids;
    return selection;
}

AxisIDSet Plot::axisIDsOfDirection(Types::AxisDirection direction) const
{
    AxisIDSet ids;
    const auto axes = m_axes.find(direction);
    if (axes != m_axes.end())
        for (const auto &entry : axes->second)
            ids.insert(entry.first);
    return ids;
}

SourceIDSet Plot::axisSourceIDs(Types::AxisDirection direction, Types::AxisID id) const
{
    const Axis *axis = findAxis(id, direction);
    return axis ? axis->sourceIds() : SourceIDSet();
}

// With invert false the named axes are set, with invert true all others. For horizontal axes 0, 1
// and 2 and a selection of 1, visible = false hides 1; with invert it hides 0 and 2, and the
// vertical axes as well. Axes already in the wanted state, or without a QCustomPlot axis, are
// passed over. When none changed, the method returns false and emits nothing.
bool Plot::setAxesVisibility(const AxisSelection &selection, bool visible, bool invert)
{
    // One call fills only one of the two sets, as visible is the same for every axis; the signal
    // reports both.
    AxisSelection hidden;
    AxisSelection shown;
    for (const auto &[direction, axes] : m_axes) {
        for (const auto &[id, axis] : axes) {
            if (names(selection, direction, id) == invert)
                continue;
            QCPAxis *impl = axis ? axis->impl() : nullptr;
            if (!impl || impl->visible() == visible)
                continue;
            impl->setVisible(visible);
            axis->updateLabel();
            emit axis->redrawRequested();
            // Sent before m_hiddenAxes is updated, so a direct receiver still sees the old set
            // there. The collected axisVisibilityChanged below follows the update.
            emit axis->visibilityChanged(visible);
            (visible ? shown : hidden)[direction].insert(id);
        }
    }
    if (hidden.empty() && shown.empty())
        return false;
    // Merged rather than assigned, because axes hidden by earlier calls must stay listed.
    for (const auto &[direction, ids] : hidden)
        m_hiddenAxes[direction].insert(ids.begin(), ids.end());
    for (const auto &[direction, ids] : shown)
        for (const Types::AxisID id : ids)
            eraseAxis(m_hiddenAxes, direction, id);
    emit axisVisibilityChanged(hidden, shown);
    return true;
}

// Names the axis whose signal is being handled, for slots whose arguments do not tell. The
// comparison with the map makes sure that the sender is the axis this plot holds under that
// direction and id, not merely one with the same numbers.
Axis *Plot::senderAxis() const
{
    auto *axis = qobject_cast<Axis *>(sender());
    if (!axis || findAxis(axis->id(), axis->direction()) != axis)
        return nullptr;
    return axis;
}

void Plot::onAxisSelectedChanged(Axis &axis, bool selected)
{
    const Types::AxisDirection direction = axis.direction();
    const Types::AxisID id = axis.id();
    // Lets a change through once. The call removeAxis makes after deselecting relies on it, as the
    // axis' own signal may have done the work already.
    if (names(m_selectedAxes, direction, id) == selected)
        return;
    const AxisSelection changed = oneAxis(direction, id);
    if (selected) {
        m_selectedAxes[direction].insert(id);
        emit axisSelectionChanged(changed, {});
    } else {
        eraseAxis(m_selectedAxes, direction, id);
        emit axisSelectionChanged({}, changed);
    }
    onAxisSelectionChanged(m_selectedAxes);
}

void Plot::onAxisSelectionChanged(AxisSelection selection)
{
    // The argument stays unused: the parts are only told that something changed, and for both
    // directions, whichever axis it was.
    Q_UNUSED(selection)
    m_parts->updateAxisInteraction();
    m_parts->onAxesChanged(Types::AxisDirection::Horizontal);
    m_parts->onAxesChanged(Types::AxisDirection::Vertical);
}

void Plot::onAxisVisibleRangeChanged(Axis &axis, Range range)
{
    // Scheduling may move another axis' range and so come back here. Only the outermost call
    // schedules: it raises the depth to 1, while a nested one reaches 2 and goes straight to its
    // signal. Each level emits for its own axis, a nested one before the outer.
    ++m_visibleRangeDepth;
    if (m_visibleRangeDepth == 1)
        m_parts->scheduleCombinedRangeUpdate(axis.direction());
    --m_visibleRangeDepth;
    emit axisVisibleRangeChanged(axis.direction(), axis.id(), range);
}

void Plot::onAxisDataRangeChanged(Axis &axis, Range range)
{
    // Guarded like the visible range, but with a counter of its own, so that a data range change
    // arriving during a visible range change still schedules. No signal of the plot follows.
    Q_UNUSED(range)
    ++m_dataRangeDepth;
    if (m_dataRangeDepth == 1)
        m_parts->scheduleCombinedRangeUpdate(axis.direction());
    --m_dataRangeDepth;
}

void Plot::onAxisColorChanged(QColor color)
{
    // The signal carries no axis, so the sender has to name it; the slots for grid colour, name,
    // grid mode and visibility below do the same. They work only when run by an axis' signal, and
    // drop the report when the sender is not an axis of this plot.
    if (Axis *axis = senderAxis()) {
        m_parts->notifyAxisChanged(axis->direction(), {axis->id()});
        emit axisColorChanged(axis->direction(), axis->id(), axis->sourceType(), color);
    }
}

void Plot::onAxisGridColorChanged(QColor color)
{
    if (Axis *axis = senderAxis()) {
        m_parts->notifyAxisChanged(axis->direction(), {axis->id()});
        emit axisGridColorChanged(axis->direction(), axis->id(), axis->sourceType(), color);
    }
}

void Plot::onAxisNameChanged(QString name, bool isDefault)
{
    if (Axis *axis = senderAxis()) {
        m_parts->notifyAxisChanged(axis->direction(), {axis->id()});
        emit axisNameChanged(axis->direction(), axis->id(), axis->sourceType(), name, isDefault);
    }
}

void Plot::onAxisGridShowModeChanged(Types::AxisGridShowMode mode)
{
    if (Axis *axis = senderAxis()) {
        m_parts->notifyAxisChanged(axis->direction(), {axis->id()});
        emit axisGridShowModeChanged(axis->direction(), axis->id(), axis->sourceType(), mode);
    }
}

void Plot::onAxisVisibilityChanged(bool visible)
{
    if (Axis *axis = senderAxis()) {
        m_parts->notifyAxisChanged(axis->direction(), {axis->id()});
        emit axisVisibilityChangedAlt(axis->direction(), axis->id(), axis->sourceType(), visible);
    }
}

void Plot::onAxisLabelChanged(Axis &axis, QString label)
{
    emit axisLabelChanged(axis.direction(), axis.id(), label);
}

void Plot::onAxisSourcesChanged(Axis &axis, SourceIDSet added, SourceIDSet removed,
                                SourceIDSet changed)
{
    // A plot that goes: its tables' models drop their rows with the axes (see
    // onPlottableGroupPlottablesChanged).
    if (!m_destroying)
        m_parts->changeAxisSources(axis, added, removed, changed);

    // Collected first, because several changed sources can touch the same plot. The parts then get
    // one call per group, with each plot named once.
    PlottableSelection touched;
    for (const UniqueSourceID &source : changed)
        for (const auto &[group, ids] : plottablesOfSource(source))
            touched[group].insert(ids.begin(), ids.end());
    for (const auto &[group, ids] : touched)
        m_parts->changeGroupPlots(group, {}, {}, ids);

    const Types::AxisDirection direction = axis.direction();
    const Types::AxisID id = axis.id();
    // Only an axis that has just lost its last source is planned for removal, so one created
    // without sources stays. It must not be deleted here, since this slot runs inside the axis'
    // own signal.
    if (!removed.empty() && axis.sourceIds().empty() && !m_destroying
        && readBoolSetting(Types::NodeIds::AutoDeleteAxes)) {
        const std::pair<Types::AxisDirection, Types::AxisID> emptied(direction, id);
        // An axis emptied twice before the clean-up is noted once.
        if (std::find(m_emptiedAxes.begin(), m_emptiedAxes.end(), emptied) == m_emptiedAxes.end())
            m_emptiedAxes.push_back(emptied);
        removeLeftOversLater();
    }

    emit sourcesChanged(direction, id, added, removed, changed);
}

bool Plot::removeAxisLater(Types::AxisDirection direction, Types::AxisID id)
{
    // Sources added since the removal was planned keep the axis.
    const Axis *axis = findAxis(id, direction);
    if (!axis || !axis->sourceIds().empty())
        return false;
    return removeAxis(direction, id);
}

// ---- Plot groups and plots ----

Types::PlottableGroupID Plot::nextFreeGroupID() const
{
    // The same search for the lowest gap as in nextFreeAxisID, but over a single range of ids, as
    // groups have no direction.
    unsigned int candidate = 0;
    for (const auto &entry : m_groups) {
        if (entry.first.value() != candidate)
            break;
        ++candidate;
    }
    return Types::PlottableGroupID(candidate);
}

Plot::GroupResult Plot::addPlottableGroup(Types::PlottableGroupID requested, Axis *horizontal,
                                          Axis *vertical)
{
    // As with axes, a taken id is replaced by a free one, so the caller has to use the id in the
    // result.
    const Types::PlottableGroupID id = m_groups.count(requested) ? nextFreeGroupID() : requested;
    PlottableGroup::Context context;
    context.configuration = configuration();
    context.dataViewNode = m_dataView.projectNode();
    // The group only borrows these; the plot goes on owning them and must keep them until the
    // group is deleted.
    PlottableGroup::Resources resources;
    resources.colors = m_colorSelector.get();
    resources.shapes = m_shapeSelector.get();
    resources.layers = m_layers.get();
    resources.plottableParts = m_parts->plottableParts();
    auto *group = new PlottableGroup(context, id, resources);
    // Handed over before the signals are connected, so that whatever the new group reports about
    // these values does not come back to onDataViewSettingChanged.
    for (const auto &[key, value] : m_dataViewSettings)
        group->setDataViewSetting(key, value);
    m_groups[id] = group;

    connect(group, &PlottableGroup::redrawRequested, this, &Plot::requestRedraw);
    connectGroupMarkers(*group);
    connect(this, &Plot::markerModeChanged, group, &PlottableGroup::markerModeChanged);
    connect(group, &PlottableGroup::closestMouseInfoInGroupChanged, this,
            &Plot::onClosestMouseInfoInGroupChanged);
    connect(group, &PlottableGroup::axisChanged, this, &Plot::onPlottableGroupAxisChanged);
    connect(group, &PlottableGroup::plottablesChanged, this,
            &Plot::onPlottableGroupPlottablesChanged);
    connect(group, &PlottableGroup::plottableSelectionChanged, this,
            &Plot::onPlottableGroupPlottableSelectionChanged);
    connect(group, &PlottableGroup::plottableVisibilityChanged, this,
            &Plot::onPlottableGroupPlottableVisibilityChanged);
    connect(group, &PlottableGroup::plottableHighlightChanged, this,
            &Plot::onPlottableGroupPlottableHighlightChanged);
    connect(group, &PlottableGroup::dataViewSettingChanged, this, &Plot::onDataViewSettingChanged);
    // The group's signal does not say which group sent it, so the lambda adds the id. Naming the
    // plot as context ends the connection when the plot is destroyed.
    connect(group, &PlottableGroup::plottableSettingChanged, this,
            [this, id](Types::PlottableID plottable, Types::PlottableSettingId setting,
                       const QVariant &value) {
                emit plottableSettingChanged(id, plottable, setting, value);
            });
    connect(this, &Plot::plotResized, group, &PlottableGroup::plotResized);

    // The group is connected and announced before it gets its axes, so that an axisChanged sent
    // while they are set reaches the plot, and concerns a group the receivers already know.
    emit groupsChanged({id}, {});
    group->setHorizontalAxis(horizontal);
    group->setVerticalAxis(vertical);
    return {id, group};
}

Plot::GroupResult Plot::createPlottableGroup(Axis *horizontal, Axis *vertical)
{
    return addPlottableGroup(nextFreeGroupID(), horizontal, vertical);
}

bool Plot::removePlottableGroup(Types::PlottableGroupID id)
{
    const auto it = m_groups.find(id);
    if (it == m_groups.end())
        return false;
    bool result = true;
    // With automatic plot deletion on, the plots are removed through their sources, which clears
    // the axes of sources no other plot uses. The group is deleted whether or not that succeeds;
    // the result tells only how the plots' removal went, and its messages are dropped.
    if (it->second && readBoolSetting(Types::NodeIds::AutoDeletePlots)) {
        ErrorList discarded;
        result = removePlottables(it->second->plottableSelection(), discarded);
    }
    // Looked up again: removing the plots may have changed the map.
    const auto again = m_groups.find(id);
    if (again == m_groups.end())
        return false;
    std::unique_ptr<PlottableGroup> group(again->second);
    // Taken out of the map before the delete, as in removeAxis. The signal comes last, when
    // lookups no longer find the group.
    m_groups.erase(again);
    group.reset();
    emit groupsChanged({}, {id});
    return result;
}

bool Plot::removePlottableGroupLater(Types::PlottableGroupID id)
{
    // A group that has both axes again by now stays.
    const PlottableGroup *group = findPlottableGroup(id);
    if (!group || (group->horizontalAxis() && group->verticalAxis()))
        return false;
    return removePlottableGroup(id);
}

PlottableGroup *Plot::findPlottableGroup(Types::PlottableGroupID id) const
{
    const auto it = m_groups.find(id);
    return it == m_groups.end() ? nullptr : it->second;
}

Plottable *Plot::findPlottable(Types::PlottableGroupID group, const Types::PlottableID &id) const
{
    const PlottableGroup *found = findPlottableGroup(group);
    return found ? found->findPlottable(id) : nullptr;
}

PlottableSelection Plot::allPlottables() const
{
    PlottableSelection selection;
    for (const auto &entry : m_groups)
        for (const auto &[group, ids] : entry.second->plottableSelection())
            selection[group].insert(ids.begin(), ids.end());
    return selection;
}

AxisSelection Plot::groupAxisSelection(Types::PlottableGroupID id) const
{
    AxisSelection selection;
    if (const PlottableGroup *group = findPlottableGroup(id)) {
        if (const Axis *axis = group->horizontalAxis())
            selection[Types::AxisDirection::Horizontal].insert(axis->id());
        if (const Axis *axis = group->verticalAxis())
            selection[Types::AxisDirection::Vertical].insert(axis->id());
    }
    return selection;
}

PlottableSelection Plot::plottablesOfSource(const UniqueSourceID &source) const
{
    // Goes by the axes, not by what a plot draws: a plot counts as soon as one of its axes holds
    // the source. If horizontal axis 0 holds the source, every plot on that axis is returned,
    // including those that draw another source of it.
    PlottableSelection selection;
    for (const auto &[groupId, group] : m_groups)
        for (const auto &[id, plottable] : group->plottables()) {
            const Axis *horizontal = plottable->horizontalAxis();
            const Axis *vertical = plottable->verticalAxis();
            if ((horizontal && horizontal->hasSource(source))
                || (vertical && vertical->hasSource(source)))
                selection[groupId].insert(id);
        }
    return selection;
}

std::set<Plottable *> Plot::plottablesUsingSource(const Axis *axis,
                                                  const UniqueSourceID &source) const
{
    std::set<Plottable *> result;
    for (const auto &entry : m_groups) {
        const std::set<Plottable *> found = entry.second->plottablesUsingSource(axis, source);
        result.insert(found.begin(), found.end());
    }
    return result;
}

void Plot::addOrRemoveSources(qint32 &status, const SourceIDSet &sources, const AxisSelection &axes,
                              bool add, ErrorList &errors)
{
    Q_UNUSED(errors)
    status = SourceAddFailed;
    const auto combine = [&status](qint32 code) {
        if (status == SourceAddFailed || code == SourceDone)
            status = code;
    };
    // Tries every source on every axis. A caller may therefore pass sources of both directions
    // together; the pairs that do not belong together only yield a lesser code that a success
    // covers.
    for (const UniqueSourceID &source : sources) {
        for (const auto &[direction, ids] : axes) {
            for (const Types::AxisID id : ids) {
                Axis *axis = findAxis(id, direction);
                if (!axis || !axis->acceptsSource(source)) {
                    combine(SourceAxisMissingOrRefuses);
                } else if (add) {
                    if (axis->hasSource(source))
                        combine(SourceAlreadyOnAxis);
                    else
                        combine(axis->addSource(source) ? SourceDone : SourceAddFailed);
                } else if (!axis->hasSource(source)) {
                    combine(SourceNotOnAxis);
                } else {
                    // The axis gives up ownership here, and reset() deletes the source at once.
                    axis->takeSource(source).reset();
                    combine(SourceDone);
                }
            }
        }
    }
}

bool Plot::isSourceRemovable(const UniqueSourceID &source, Types::AxisDirection direction) const
{
    // Collects, per axis, which plots use the source. It may go when no axis of the direction has
    // more than one such plot, so the one plot about to be removed does not block it. A source
    // that nobody uses in this direction counts as removable.
    std::map<Types::AxisDirection, std::map<Types::AxisID, std::set<UniquePlottableID>>> use;
    for (const auto &entry : m_groups)
        entry.second->collectSourceUse(source, use);
    const auto perAxis = use.find(direction);
    if (perAxis == use.end())
        return true;
    for (const auto &entry : perAxis->second)
        if (entry.second.size() > 1)
            return false;
    return true;
}

bool Plot::removePlottable(Types::PlottableGroupID group, const Types::PlottableID &id,
                           ErrorList &errors)
{
    const Plottable *plottable = findPlottable(group, id);
    if (!plottable)
        return false;
    // A plot is not deleted directly but by taking its sources off its axes, and only those that
    // no other plot needs. If two plots share the X source and each has its own Y source, removing
    // one takes just its Y source and leaves X to the other. When both sources are shared, nothing
    // is removed and an error is added.
    SourceIDSet sources;
    AxisSelection axes;
    if (isSourceRemovable(id.horizontal, Types::AxisDirection::Horizontal)
        && plottable->horizontalAxis()) {
        sources.insert(id.horizontal);
        axes[Types::AxisDirection::Horizontal].insert(plottable->horizontalAxis()->id());
    }
    if (isSourceRemovable(id.vertical, Types::AxisDirection::Vertical)
        && plottable->verticalAxis()) {
        sources.insert(id.vertical);
        axes[Types::AxisDirection::Vertical].insert(plottable->verticalAxis()->id());
    }
    if (!sources.empty()) {
        qint32 status = SourceAddFailed;
        addOrRemoveSources(status, sources, axes, false, errors);
        return status == SourceDone;
    }
    errors.push_back(QStringLiteral("Failed to remove plot: Group: ")
                     % QString::number(group.value()) % QStringLiteral(", X: ")
                     % Source{id.horizontal.dataSet, id.horizontal.tag}.displayName()
                     % QStringLiteral(", Y: ")
                     % Source{id.vertical.dataSet, id.vertical.tag}.displayName()
                     % QStringLiteral(". All sources in use by other plots."));
    return false;
}

bool Plot::removePlottables(const PlottableSelection &selection, ErrorList &errors)
{
    bool all = true;
    bool any = false;
    // Each plot takes its own project element, its sources' elements and its legend entry:
    // renaming the elements that stay and packing the legend once at the end, not after every
    // plot, keeps this linear in the plots. Not while the plot goes: its configuration may be
    // gone before it.
    Config *config = m_destroying ? nullptr : configuration();
    // Lives until the method returns, so the renaming is held back over the whole loop. The legend
    // hold has no such object and needs its explicit release below.
    const ProjectModel::RenumberingHold hold(config ? &config->project() : nullptr);
    m_surface->holdLegendPacking();
    // A copy: removing plots changes the set of all plots, which may be the argument.
    const PlottableSelection targets = selection;
    for (const auto &[group, ids] : targets)
        for (const Types::PlottableID &id : ids) {
            any = true;
            // Calls first and combines afterwards, so that one failure does not stop the remaining
            // plots.
            all = removePlottable(group, id, errors) && all;
        }
    m_surface->releaseLegendPacking();
    // An empty selection returns false, since nothing was removed.
    return any && all;
}

void Plot::assignAxes(qint32 &status, const AxisSelection &axes, const GroupIDSet &groups,
                      const AxisInGroupSelection &axisInGroup, bool assign, bool replace)
{
    // Works like the status of addOrRemoveSources: AssignDone wins, otherwise the first code found
    // stays.
    status = AssignNothingExamined;
    const auto combine = [&status](qint32 code) {
        if (status == AssignNothingExamined || code == AssignDone)
            status = code;
    };
    // The pairs in axisInGroup are merged into the plain lists, after which every axis meets every
    // group. With horizontal axis 0 and group 1 in the lists and vertical axis 3 for group 2 in
    // axisInGroup, both axes are tried on both groups, four attempts in all.
    AxisSelection useAxes = axes;
    GroupIDSet useGroups = groups;
    for (const auto &[group, named] : axisInGroup) {
        useGroups.insert(group);
        for (const auto &[direction, ids] : named)
            useAxes[direction].insert(ids.begin(), ids.end());
    }
    for (const auto &[direction, ids] : useAxes) {
        // Checked because the code below treats whatever is not horizontal as vertical. Another
        // value would otherwise reach the vertical slot; here it counts as missing.
        const bool known = direction == Types::AxisDirection::Horizontal
                || direction == Types::AxisDirection::Vertical;
        for (const Types::AxisID id : ids) {
            for (const Types::PlottableGroupID groupId : useGroups) {
                PlottableGroup *group = findPlottableGroup(groupId);
                Axis *axis = findAxis(id, direction);
                if (!group || !axis || !known) {
                    combine(AssignMissing);
                    continue;
                }
                const bool horizontal = direction == Types::AxisDirection::Horizontal;
                const Axis *current = horizontal ? group->horizontalAxis() : group->verticalAxis();
                // A group has one slot per direction. If horizontal axes 0 and 1 are given for a
                // group with a free slot, axis 0 takes it; axis 1 then finds it taken without
                // replace, and displaces axis 0 with replace. The status is AssignDone both times.
                if (assign) {
                    if (current == axis) {
                        combine(AssignAlreadyAssigned);
                    } else if (current && !replace) {
                        combine(AssignSlotTaken);
                    } else {
                        horizontal ? group->setHorizontalAxis(axis) : group->setVerticalAxis(axis);
                        combine(AssignDone);
                    }
                } else if (current == axis) {
                    // Clearing a slot can leave the group without one of its axes, which
                    // onPlottableGroupAxisChanged answers by planning its removal if the settings
                    // ask for it.
                    horizontal ? group->setHorizontalAxis(nullptr) : group->setVerticalAxis(nullptr);
                    combine(AssignDone);
                } else {
                    combine(AssignNotAssigned);
                }
            }
        }
    }
}

void Plot::onPlottableGroupAxisChanged(PlottableGroup &group, Types::AxisDirection direction,
                                       Axis *axis)
{
    if (axis) {
        const Types::AxisID id = axis->id();
        // The parts get a pointer so that null can stand for no axis. It names a local variable
        // and is valid only during the call.
        m_parts->changeGroupAxis(group.id(), direction, &id);
        return;
    }
    m_parts->changeGroupAxis(group.id(), direction, nullptr);
    if (group.horizontalAxis() && group.verticalAxis())
        return;
    // One missing axis is enough. The group is only noted, as it is still inside its own signal;
    // removePlottableGroupLater looks again and keeps it if both axes are back.
    if (!m_destroying && readBoolSetting(Types::NodeIds::AutoDeleteGroups)) {
        m_axislessGroups.insert(group.id());
        removeLeftOversLater();
    }
}

void Plot::onPlottableGroupPlottablesChanged(PlottableGroup &group, PlottableIDSet added,
                                             PlottableIDSet removed, PlottableIDSet changed)
{
    const Types::PlottableGroupID id = group.id();
    // A plot that goes takes its plots out one by one; its tables' models drop their rows with
    // the groups, instead of following each of thousands of plots out row by row.
    if (!m_destroying)
        m_parts->changeGroupPlots(id, added, removed, changed);
    if (!added.empty())
        m_parts->plottablesAdded(id, added);

    // Follows the real changes of m_allPlots: adding a plot already listed or removing an unknown
    // one leaves it false, and uniquePlotsChanged stays out.
    bool plotsChanged = false;
    for (const Types::PlottableID &plottable : added)
        plotsChanged = m_allPlots[id].insert(plottable).second || plotsChanged;
    for (const Types::PlottableID &plottable : removed) {
        const auto it = m_allPlots.find(id);
        if (it == m_allPlots.end())
            continue;
        plotsChanged = it->second.erase(plottable) > 0 || plotsChanged;
        // Groups without plots leave the map, so an empty map means a plot without any plots. The
        // selection below keeps the same rule.
        if (it->second.empty())
            m_allPlots.erase(it);
    }
    // Removed plottables leave the plot's selection too.
    for (const Types::PlottableID &plottable : removed) {
        const auto it = m_selectedPlottables.find(id);
        // Only the stored selection is corrected here; this slot sends no selection signal for it.
        if (it != m_selectedPlottables.end() && it->second.erase(plottable) && it->second.empty())
            m_selectedPlottables.erase(it);
    }
    if (!removed.empty() && m_closestMouseInfo.plottable()
        && !isPlottableOfPlot(m_closestMouseInfo.plottable())) {
        // The closest record named a deleted plottable; it must not be handed out again.
        m_closestMouseInfo.reset();
        // An empty record runs through the normal path, so that the plot's closest record is
        // settled again without the deleted plottable.
        onClosestMouseInfoInGroupChanged(MouseInfo());
    }
    if (plotsChanged) {
        m_parts->updateDefaultMarkersLater();
        // While a plot request runs, one flag stands for any number of changes, so the signal is
        // held back instead of going out for each group's report.
        if (m_plotRequestDepth > 0)
            m_uniquePlotsPending = true;
        else
            emit uniquePlotsChanged(m_allPlots);
    }
    emit plottablesChanged(id, added, removed, changed);
}

void Plot::onPlottableGroupPlottableVisibilityChanged(PlottableGroup &group,
                                                      Types::PlottableID plottable, bool visible)
{
    emit plottableVisibilityChanged(group.id(), plottable, visible);
}

void Plot::onPlottableGroupPlottableHighlightChanged(PlottableGroup &group,
                                                     Types::PlottableID plottable,
                                                     PlottableHighlightStates states)
{
    emit plottableHighlightChanged(group.id(), plottable, states);
}

bool Plot::isPlottableOfPlot(const Plottable *plottable) const
{
    // Compares addresses only: the pointer may name an object already deleted.
    for (const auto &entry : m_groups)
        for (const auto &plot : entry.second->plottables())
            if (plot.second.get() == plottable)
                return true;
    return false;
}

// Answers false when the configuration, its root node or a readable value is missing. The
// automatic deletion of axes, groups and plots is therefore off unless the settings clearly turn
// it on.
bool Plot::readBoolSetting(Types::ProjectNodeID id) const
{
    const Config *config = m_dataView.configuration();
    if (!config)
        return false;
    const ProjectNode *root = config->options().rootNode();
    bool value = false;
    return root && root->getValue(id, value) && value;
}

} // namespace Zv::Plot

#include "moc_plot.cpp"
