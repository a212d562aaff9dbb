#pragma once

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
    // Puts the copied values and elements back into the group, replacing its elements.
    bool restore(ProjectNode &group) const;

private:
    std::unique_ptr<XMLFile> m_file;
    bool m_valid = false;
};

} // namespace Zv::Plot
