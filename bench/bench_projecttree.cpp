// The index of a project tree that grows by many elements: every element is a group of fixed-id
// values below a chain of groups, as the data view's plots, axes and markers are. Prints the ms
// to add the elements one by one, to look values up by id from the top, and to take the
// elements out again, last first.
// Usage: bench_projecttree [elements] [values per element] [depth]

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnoderoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Zv::Plot;

namespace {

std::unique_ptr<ProjectNodeGroup> benchGroup(Types::ProjectNodeID id)
{
    return std::make_unique<ProjectNodeGroup>(nullptr, id, QStringLiteral("G"), QString(),
                                              QString(), QStringLiteral("g"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int elements = argc > 1 ? std::max(1, atoi(argv[1])) : 8000;
    const int values = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    const int depth = argc > 3 ? std::max(1, atoi(argv[3])) : 6;

    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *top = root.get();
    for (int level = 0; level < depth; ++level)
        top = top->addChild(benchGroup(100 + level));
    // The program looks settings up at the root from its start: the root's index is there
    // before the first element comes.
    root->findNode(100 + depth - 1, true);

    QElapsedTimer timer;
    timer.start();
    for (int e = 0; e < elements; ++e) {
        auto element = benchGroup(100000 + e);
        for (int v = 0; v < values; ++v)
            element->addChild(makeIntNode(nullptr, 1000 + v, QStringLiteral("v"), QString(),
                                          QString(), QStringLiteral("v"), v));
        top->addChild(std::move(element));
    }
    const double addMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    int found = 0;
    for (int e = 0; e < elements; ++e)
        found += root->findNode(1000 + e % values, true) ? 1 : 0;
    const double findMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int e = elements - 1; e >= 0; --e)
        top->takeChild(100000 + e);
    const double takeMs = timer.nsecsElapsed() / 1e6;

    std::printf("projecttree add(%d_elements) %.1f ms\n", elements, addMs);
    std::printf("projecttree find(%d_lookups) %.2f ms (%d found)\n", elements, findMs, found);
    std::printf("projecttree take(%d_elements) %.1f ms\n", elements, takeMs);
    return 0;
}
