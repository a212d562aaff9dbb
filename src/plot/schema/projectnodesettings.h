#pragma once

#include "plot/project/projectnodegroup.h"

#include <vector>

namespace Zv::Plot {

struct SettingsOptionSpec;

// The group "settings" (id 186) that holds every application option, and its builder. It keeps
// the four read-only "focused" marker-handle positions equal to their editable sources.
class ProjectNodeSettings : public ProjectNodeGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeSettings(ProjectModelHooks *model);

    // Creates every group and option below this group and attaches them in the settings
    // file's order. True when every enumeration default converted and every child was
    // accepted; nodes not attached are destroyed. Called once, before the settings file is read.
    bool createChildNodes(ProjectModelHooks *model);
    // The same with the given options instead of the program's.
    bool createChildNodes(ProjectModelHooks *model,
                          const std::vector<SettingsOptionSpec> &optionSpecs);

public slots:
    void onNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
};

} // namespace Zv::Plot
