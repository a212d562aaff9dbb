#pragma once

#include <QString>

namespace Zv::Plot {

class ProjectNode;
class XMLNode;

// What one project may ask the program to open. Every data view and every plot costs memory
// and a step of the apply; a file that asks for more than these bounds (a broken or a hostile
// one) is refused as a whole, with the reason, before anything of it is opened.
class ProjectLimits
{
public:
    static constexpr int maxDataViews = 100;
    static constexpr int maxPlots = 10000;

    // The reason the project in a file's tree (its document node "root") asks for too much;
    // empty when it stays within the bounds.
    static QString refusal(const XMLNode &documentRoot);
    // The same for the workspace in the project tree (the model's root node).
    static QString refusal(const ProjectNode &projectRoot);

    // The text for counts of data views and plots; empty when both are within the bounds.
    static QString refusal(qint64 dataViews, qint64 plots);
};

} // namespace Zv::Plot
