// The data view's splitter sizes: the section resize rule, the five size setters with their
// node writes, and the slots of the splitters.

#include "plot/dataview/dataview.h"

#include "plot/dataview/dataviewsplitter.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

#include <algorithm>
#include <cstdlib>
#include <set>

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

void DataView::applySplitterSizes(SplitterId id, const QList<int> &sizes)
{
    if (m_splitters[id])
        m_splitters[id]->setSizes(sizes);
    storeSplitterSizes(id, sizes);
    if (m_lastSizes[id] != sizes)
        m_lastSizes[id] = sizes;
}

void DataView::applyRootSizes(const QList<int> &sizes)
{
    QList<int> &last = m_lastSizes[Root];
    const bool middleChanged
            = last != sizes && last.size() > 1 && sizes.size() > 1 && last.at(1) != sizes.at(1);
    if (!middleChanged) {
        applySplitterSizes(Root, sizes);
        return;
    }
    if (m_splitters[Root])
        m_splitters[Root]->setSizes(sizes);
    storeSplitterSizes(Root, sizes);
    last = sizes;
    // Markers and statistics follow the new width of the middle column.
    QList<int> bottom = m_lastSizes[MiddleBottom];
    if (bottom.isEmpty())
        return;
    int sum = 0;
    for (const int entry : qAsConst(bottom))
        sum += entry;
    spreadOver(bottom, sizes.at(1) - sum);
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

// ---- splitter slots ----

void DataView::onRootSplitterMoved(int, int)
{
    onRootSplitterSizeChanged();
}

void DataView::onLeftSplitterMoved(int, int)
{
    onLeftSplitterSizeChanged();
}

void DataView::onMiddleSplitterMoved(int, int)
{
    onMiddleSplitterSizeChanged();
}

void DataView::onRightSplitterMoved(int, int)
{
    onRightSplitterSizeChanged();
}

void DataView::onMiddleBottomSplitterMoved(int, int)
{
    onMiddleBottomSplitterSizeChanged();
}

void DataView::onRootSplitterSizeChanged()
{
    applyRootSizes(m_splitters[Root]->sizes());
}

void DataView::onLeftSplitterSizeChanged()
{
    applyLeftSizes(m_splitters[Left]->sizes());
}

void DataView::onMiddleSplitterSizeChanged()
{
    applyMiddleSizes(m_splitters[Middle]->sizes());
}

void DataView::onRightSplitterSizeChanged()
{
    applyRightSizes(m_splitters[Right]->sizes());
}

void DataView::onMiddleBottomSplitterSizeChanged()
{
    applyMiddleBottomSizes(m_splitters[MiddleBottom]->sizes());
}

} // namespace Zv::Plot
