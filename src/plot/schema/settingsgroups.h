#pragma once

#include "plot/types/nodeids.h"

#include <vector>

namespace Zv::Plot {

// One group of the settings tree: its id, key, texts and parent group (the settings group for
// the top-level groups).
struct SettingsGroupSpec
{
    Types::ProjectNodeID id;
    const char *key;
    const char *name;
    const char *shortDescription;
    const char *longDescription;
    Types::ProjectNodeID parent;
};

// Id of the settings group itself.
constexpr Types::ProjectNodeID settingsGroupId = Types::NodeIds::SettingsGroup;
// Id of the default data-view settings group, which builds its own children.
constexpr Types::ProjectNodeID defaultDataViewGroupId = Types::NodeIds::DefaultDataViewGroup;

// Every group below "settings" (34, the default data-view group included), parents before
// children and siblings in attach order.
const std::vector<SettingsGroupSpec> &settingsGroupSpecs();

// The description of a group; nullptr for an id that names no settings group.
const SettingsGroupSpec *findSettingsGroupSpec(Types::ProjectNodeID id);

} // namespace Zv::Plot
