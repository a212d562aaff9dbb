#pragma once

#include "plot/types/projectnodeapplystate.h"

#include <QString>

#include <map>
#include <memory>

namespace Zv::Plot {

class ProjectNode;
class XMLFile;

// A copy of the global configuration group (tool bars and key sequences) taken before an
// operation that replaces it, so that the group can be put back when the operation fails. The
// copy lives in memory only. GUI thread only.
class GlobalSettingsCopy
{
public:
    GlobalSettingsCopy();
    ~GlobalSettingsCopy();

    // Copies the group's values and elements; false when they could not all be copied.
    bool take(ProjectNode &group);
    bool isValid() const { return m_valid; }
    // Puts the copied values and elements back into the group, replacing its elements; each
    // element keeps the apply state it had (an applied tool bar is not applied a second time).
    bool restore(ProjectNode &group) const;

private:
    std::unique_ptr<XMLFile> m_file;
    std::map<QString, Types::ProjectNodeApplyState> m_applyStates; // by key path
    bool m_valid = false;
};

} // namespace Zv::Plot
