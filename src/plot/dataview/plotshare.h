#pragma once

#include <QList>

#include <set>

namespace Zv::Plot {

// The plot's part of a splitter that holds it (the root splitter's middle column, the middle
// column's view panel): the other sections give way before the plot does. When the splitter
// shrinks, the plot keeps its share of it up to half; when panels that were hidden come back,
// the plot keeps the share it had before they went. A plain value: the data view keeps one per
// such splitter and applies what it computes. GUI thread only.
class PlotShare
{
public:
    // Sizes with the plot's section raised to floor, what it gains taken from the other
    // sections in proportion to what each holds above its minimum; hidden sections (size 0)
    // stay 0 and no section goes below its minimum. A floor the others cannot pay is met as far
    // as they can.
    static QList<int> raisePlot(const QList<int> &sizes, int plotIndex, int floor,
                                const QList<int> &minimums);
    // The size the plot keeps when its splitter goes from the sections `before` to a total of
    // afterTotal: its share of before, but no more than half of afterTotal. 0 when before holds
    // nothing.
    static int shrinkFloor(const QList<int> &before, int plotIndex, int afterTotal);
    // The sizes arranged for some length of the splitter fitted to length: the other sections
    // keep their arranged sizes and the plot takes the rest, as long as that leaves it its share
    // of the arrangement (up to half of length, shrinkFloor) and its minimum; below that the
    // others give way as in raisePlot. Hidden sections (arranged 0) stay 0. A window made
    // smaller thus squeezes the side sections first, and one that grows again shows them as
    // arranged.
    static QList<int> fitToLength(const QList<int> &arranged, int plotIndex, int length,
                                  const QList<int> &minimums);

    // A section is collapsing because its panels are hidden; sizes are the splitter's before.
    // The first collapse of a run keeps the plot's share as it was.
    void noteCollapse(int section, const QList<int> &sizes, int plotIndex);
    // A section has been shown again: the size the plot keeps in a splitter of total. The run
    // ends when every section it collapsed is back; 0 while no run is on.
    int floorAfterShow(int section, int total);
    // The user arranged the splitter: what was kept no longer counts.
    void forget();
    bool isKeeping() const { return m_share > 0.0; }

private:
    double m_share = 0.0;
    std::set<int> m_collapsed;
};

} // namespace Zv::Plot
