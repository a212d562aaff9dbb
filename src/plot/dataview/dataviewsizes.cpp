// The data view's splitter sizes: the section resize rule, the five size setters with their
// node writes, and the slots of the splitters.

#include "plot/dataview/dataview.h"

#include "plot/dataview/dataviewsplitter.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// The nodes of a splitter's sections, in section order.
QList<Types::ProjectNodeID> sizeNodesOf(DataView::SplitterId id)
{
    switch (id) {
    case DataView::Root:
        return {Ids::DataViewLeftWidth, Ids::DataViewCenterWidth, Ids::DataViewRightWidth};
    case DataView::Left:
        return {Ids::DataViewDatasetsHeight, Ids::DataViewTagsHeight};
    case DataView::Middle:
        return {Ids::DataViewViewHeight, Ids::DataViewCenterMiddleHeight, Ids::DataViewDataHeight};
    case DataView::Right:
        return {Ids::DataViewPlotsHeight, Ids::DataViewAxesHeight};
    case DataView::MiddleBottom:
        return {Ids::DataViewMarkersWidth, Ids::DataViewStatisticsWidth};
    }
    return {};
}

// Spreads rest over the entries, step by step and in order, taking none of them below 0.
void spreadOver(QList<int> &entries, int rest)
{
    if (entries.isEmpty())
        return;
    while (rest != 0) {
        const int sign = rest > 0 ? 1 : -1;
        const int step = sign * std::max(1, std::abs(rest) / int(entries.size()));
        bool gave = false;
        for (int &entry : entries) {
            // A shrinking entry gives what it has; the others give the remainder.
            const int change = sign > 0 ? step : -std::min(-step, entry);
            entry += change;
            rest -= change;
            gave = gave || change != 0;
            if (rest == 0 || (rest > 0) != (sign > 0))
                break;
        }
        if (!gave)
            break;
    }
}

} // namespace

QList<int> DataView::resizeSection(const QList<int> &sizes, int index, int size,
                                   const QList<int> &companions)
{
    QList<int> result = sizes;
    if (unsigned(index) >= unsigned(sizes.size()))
        return result;
    int total = 0;
    for (const int entry : sizes)
        total += entry;
    int rest = size - sizes.at(index);
    const bool growing = rest > 0;
    std::set<int> donors;
    for (const int companion : companions) {
        if (companion >= 0 && companion < sizes.size() && companion != index)
            donors.insert(companion);
    }
    if (rest == 0)
        return result;
    bool finished = false;
    for (int pass = 0; pass < 3 && !finished; ++pass) {
        if (donors.empty()) {
            result[index] += rest;
            break;
        }
        int remaining = int(donors.size());
        for (const int donor : donors) {
            const int share = rest / remaining;
            --remaining;
            result[donor] = std::clamp(result[donor] - share, 0, std::max(total, 0));
            result[index] += share;
            rest -= share;
            if (growing ? rest <= 0 : rest >= 0) {
                finished = true;
                break;
            }
        }
    }
    return result;
}

int DataView::fittedStoredSize(const SplitterSizeEntry &entry, int stored) const
{
    const auto it
            = std::find_if(m_lastSizes.begin(), m_lastSizes.end(),
                           [&entry](const QList<int> &last) { return &last == entry.lastSizes; });
    if (it == m_lastSizes.end())
        return stored;
    const auto id = SplitterId(it - m_lastSizes.begin());
    ProjectNodeDataView *node = dataViewNode();
    if (plotSectionOf(id) >= 0 || !node)
        return stored;
    qint64 storedTotal = 0;
    for (const Types::ProjectNodeID sizeNode : sizeNodesOf(id)) {
        int size = 0;
        if (node->getValue<int>(sizeNode, size) && size > 0)
            storedTotal += size;
    }
    const qint64 length = std::accumulate(it->begin(), it->end(), qint64(0));
    if (storedTotal <= 0 || length <= 0)
        return stored;
    return int((qint64(stored) * length + storedTotal / 2) / storedTotal);
}

// ---- setters ----

void DataView::storeSplitterSizes(SplitterId id, const QList<int> &sizes)
{
    if (m_initialising)
        return;
    ProjectNodeDataView *node = dataViewNode();
    const QList<Types::ProjectNodeID> nodes = sizeNodesOf(id);
    if (!node || sizes.size() != nodes.size())
        return;
    for (int i = 0; i < nodes.size(); ++i) {
        if (!node->setValue<int>(nodes.at(i), sizes.at(i)))
            break;
    }
}

QList<int> DataView::setSplitterSizes(SplitterId id, const QList<int> &sizes)
{
    DataViewSplitter *splitter = m_splitters[id];
    if (!splitter)
        return sizes;
    // Panels shown or hidden just now count before the sizes are laid out: their handles, and
    // the size limits of an inner splitter whose panels all were hidden.
    for (int i = 0; i < splitter->count(); ++i) {
        if (auto *inner = qobject_cast<QSplitter *>(splitter->widget(i)))
            inner->refresh();
    }
    splitter->refresh();
    splitter->setSizes(sizes);
    // The splitter fits the list to its length, to its sections' minimums and to its hidden
    // panels: what it shows is what counts.
    return splitter->sizes();
}

void DataView::applySplitterSizes(SplitterId id, const QList<int> &sizes)
{
    const QList<int> shown = setSplitterSizes(id, sizes);
    // Recorded first: the node writes below come back as size changes of this splitter, which
    // then find it as it is. What a window resize shows is no new arrangement (nor are those
    // node writes, made inside it).
    if (m_lastSizes[id] != shown)
        m_lastSizes[id] = shown;
    if (!m_fittingToWindow) {
        m_arrangedSizes[id] = shown;
        m_shrinkStartLengths[id] = 0;
        // Arranged anew (by the user, a project, a command), the splitter no longer goes back
        // to what it showed before panels were hidden.
        if (!m_changingVisibility)
            m_beforeHiding[id] = {};
    }
    // A list that does not name every section is no layout to keep; nor is a fit to the
    // window's length, which the arranged sizes give again on the next opening.
    if (sizes.size() == shown.size() && !m_fittingToWindow)
        storeSplitterSizes(id, shown);
}

void DataView::applyRootSizes(const QList<int> &sizes)
{
    QList<int> &last = m_lastSizes[Root];
    const QList<int> before = last;
    applySplitterSizes(Root, sizes);
    const bool middleChanged
            = before != last && before.size() > 1 && last.size() > 1 && before.at(1) != last.at(1);
    if (!middleChanged)
        return;
    // Markers and statistics follow the new width of the middle column.
    QList<int> bottom = m_lastSizes[MiddleBottom];
    if (bottom.isEmpty())
        return;
    int sum = 0;
    for (const int entry : qAsConst(bottom))
        sum += entry;
    spreadOver(bottom, last.at(1) - sum);
    applyMiddleBottomSizes(bottom);
}

void DataView::applyLeftSizes(const QList<int> &sizes)
{
    applySplitterSizes(Left, sizes);
}

void DataView::applyMiddleSizes(const QList<int> &sizes)
{
    applySplitterSizes(Middle, sizes);
}

void DataView::applyRightSizes(const QList<int> &sizes)
{
    applySplitterSizes(Right, sizes);
}

void DataView::applyMiddleBottomSizes(const QList<int> &sizes)
{
    applySplitterSizes(MiddleBottom, sizes);
}

// ---- the plot's share ----

int DataView::plotSectionOf(SplitterId id)
{
    switch (id) {
    case Root:
        return 1;
    case Middle:
        return 0;
    default:
        return -1;
    }
}

PlotShare *DataView::plotShareOf(SplitterId id)
{
    switch (id) {
    case Root:
        return &m_plotShares[0];
    case Middle:
        return &m_plotShares[1];
    default:
        return nullptr;
    }
}

bool DataView::isPlotShown(SplitterId id) const
{
    if (id == Root)
        return isPaneVisible(1);
    if (id == Middle)
        return isViewVisible(View::View);
    return false;
}

QList<int> DataView::sectionMinimums(SplitterId id) const
{
    QList<int> minimums;
    const DataViewSplitter *splitter = m_splitters[id];
    if (!splitter)
        return minimums;
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    for (int i = 0; i < splitter->count(); ++i) {
        const QWidget *widget = splitter->widget(i);
        const QSize least = widget->minimumSize().expandedTo(widget->minimumSizeHint());
        minimums << (horizontal ? least.width() : least.height());
    }
    return minimums;
}

void DataView::keepPlotOnCollapse(SplitterId id, int section)
{
    PlotShare *share = plotShareOf(id);
    if (!share || m_initialising || !isPlotShown(id))
        return;
    share->noteCollapse(section, m_lastSizes[id], plotSectionOf(id));
}

void DataView::keepPlotOnShow(SplitterId id, int section)
{
    PlotShare *share = plotShareOf(id);
    if (!share || m_initialising || !isPlotShown(id))
        return;
    const QList<int> &shown = m_lastSizes[id];
    const int floor
            = share->floorAfterShow(section, std::accumulate(shown.begin(), shown.end(), 0));
    raisePlotTo(id, floor);
    if (floor <= 0)
        return;
    // Panels shown together settle their least sizes on a later turn (a second panel beside the
    // first one may need more room): the plot takes its part again once they have.
    QMetaObject::invokeMethod(
            this, [this, id, floor] { raisePlotTo(id, floor); }, Qt::QueuedConnection);
}

void DataView::raisePlotTo(SplitterId id, int floor)
{
    if (!isPlotShown(id))
        return;
    const QList<int> &shown = m_lastSizes[id];
    const QList<int> raised
            = PlotShare::raisePlot(shown, plotSectionOf(id), floor, sectionMinimums(id));
    if (raised == shown)
        return;
    if (id == Root)
        applyRootSizes(raised);
    else
        applyMiddleSizes(raised);
}

void DataView::fitToWindow(SplitterId id)
{
    if (!m_splitters[id])
        return;
    const QScopedValueRollback<bool> fitting(m_fittingToWindow, true);
    const QList<int> shown = m_splitters[id]->sizes();
    const int length = std::accumulate(shown.begin(), shown.end(), 0);
    const int lastLength = std::accumulate(m_lastSizes[id].begin(), m_lastSizes[id].end(), 0);
    // A maximized window shows the arrangement, whatever size it had in normal state.
    int &shrinkStart = m_shrinkStartLengths[id];
    if (isMaximized())
        shrinkStart = 0;
    else if (length < lastLength)
        shrinkStart = std::max(shrinkStart, lastLength);
    else if (length >= shrinkStart)
        shrinkStart = 0;
    applySizesOf(id, fittedToWindow(id));
}

void DataView::applySizesOf(SplitterId id, const QList<int> &sizes)
{
    switch (id) {
    case Root:
        applyRootSizes(sizes);
        break;
    case Left:
        applyLeftSizes(sizes);
        break;
    case Middle:
        applyMiddleSizes(sizes);
        break;
    case MiddleBottom:
        applyMiddleBottomSizes(sizes);
        break;
    case Right:
        applyRightSizes(sizes);
        break;
    }
}

// ---- panels coming back ----

void DataView::noteBeforeHiding(View hiding)
{
    if (m_initialising || !m_visibleBeforeHiding.empty())
        return;
    m_visibleBeforeHiding.insert(hiding);
    for (int i = 0; i < viewCount; ++i)
        if (isViewVisible(View(i)))
            m_visibleBeforeHiding.insert(View(i));
    for (std::size_t i = 0; i < m_beforeHiding.size(); ++i)
        m_beforeHiding[i] = {m_lastSizes[i], m_arrangedSizes[i], m_shrinkStartLengths[i]};
}

void DataView::restoreWhenAllBack()
{
    if (m_visibleBeforeHiding.empty()
        || std::any_of(m_visibleBeforeHiding.begin(), m_visibleBeforeHiding.end(),
                       [this](View view) { return !isViewVisible(view); }))
        return;
    m_visibleBeforeHiding.clear();
    // The root first: the markers' row follows its middle column.
    for (const SplitterId id : {Root, Middle, Left, Right, MiddleBottom}) {
        const BeforeHiding before = std::exchange(m_beforeHiding[id], BeforeHiding());
        const QList<int> &shown = m_lastSizes[id];
        if (before.shown.size() != shown.size())
            continue;
        // With another panel shown besides, or a window resized meanwhile, the sizes as shown
        // now hold.
        bool same = std::accumulate(shown.begin(), shown.end(), 0)
                == std::accumulate(before.shown.begin(), before.shown.end(), 0);
        for (int i = 0; i < shown.size() && same; ++i)
            same = (before.shown.at(i) > 0) == (shown.at(i) > 0);
        if (!same)
            continue;
        applySizesOf(id, before.shown);
        m_arrangedSizes[id] = before.arranged;
        m_shrinkStartLengths[id] = before.shrinkStart;
    }
}

QList<int> DataView::fittedToWindow(SplitterId id) const
{
    const QList<int> shown = m_splitters[id]->sizes();
    QList<int> arranged = m_arrangedSizes[id];
    if (m_initialising || arranged.size() != shown.size())
        return shown;
    for (int i = 0; i < shown.size(); ++i) {
        if ((shown.at(i) > 0) != (arranged.at(i) > 0))
            arranged[i] = shown.at(i);
    }
    if (!isPlotShown(id))
        return arranged;
    const int length = std::accumulate(shown.begin(), shown.end(), 0);
    const QList<int> minimums = sectionMinimums(id);
    const QList<int> fitted = PlotShare::fitToLength(arranged, plotSectionOf(id), length, minimums);
    // A window made smaller keeps the plot the share it showed until now (up to half), however
    // small its arranged share was: the side sections give way first. One that has grown back to
    // where it began to shrink gives the panels their arranged sizes.
    const QList<int> &before = m_lastSizes[id];
    if (before.size() != shown.size() || length >= m_shrinkStartLengths[id])
        return fitted;
    const int floor = PlotShare::shrinkFloor(before, plotSectionOf(id), length);
    return PlotShare::raisePlot(fitted, plotSectionOf(id), floor, minimums);
}

// ---- splitter slots ----

void DataView::onRootSplitterMoved(int, int)
{
    // The user's own arrangement is the one to keep.
    m_plotShares[0].forget();
    applyRootSizes(m_splitters[Root]->sizes());
}

void DataView::onLeftSplitterMoved(int, int)
{
    applyLeftSizes(m_splitters[Left]->sizes());
}

void DataView::onMiddleSplitterMoved(int, int)
{
    m_plotShares[1].forget();
    applyMiddleSizes(m_splitters[Middle]->sizes());
}

void DataView::onRightSplitterMoved(int, int)
{
    applyRightSizes(m_splitters[Right]->sizes());
}

void DataView::onMiddleBottomSplitterMoved(int, int)
{
    applyMiddleBottomSizes(m_splitters[MiddleBottom]->sizes());
}

void DataView::onRootSplitterSizeChanged()
{
    fitToWindow(Root);
}

void DataView::onLeftSplitterSizeChanged()
{
    fitToWindow(Left);
}

void DataView::onMiddleSplitterSizeChanged()
{
    fitToWindow(Middle);
}

void DataView::onRightSplitterSizeChanged()
{
    fitToWindow(Right);
}

void DataView::onMiddleBottomSplitterSizeChanged()
{
    fitToWindow(MiddleBottom);
}

} // namespace Zv::Plot
