#pragma once

#include <QtGlobal>

#include <functional>

namespace Zv::Plot {

class ProjectNode;

// What an apply run passes down the tree when it collects the nodes to apply.
struct ProjectNodeApplyOptions
{
    // Also collect nodes that are already applied or failed to apply.
    static constexpr qint32 IncludeApplied = 4;

    qint32 flags = 0;
    // Answers true for nodes that are not to be collected (their children are still visited).
    std::function<bool(const ProjectNode &)> skip;
};

} // namespace Zv::Plot
