#pragma once

#include "plot/project/projectnode.h"
#include "plot/types/csvoptiontexts.h"
#include "plot/types/projectnodeid.h"

namespace Zv::Plot {

// Typed access to the settings by node id, over the root of the program's node tree. Values are
// read from a node's current value (an active command-line override wins) and written as saved
// values. Every accessor answers false, and leaves `out` unchanged, when the node is missing or
// the value does not convert; nothing is logged.
class SettingsFile
{
public:
    explicit SettingsFile(ProjectNode &root);

    ProjectNode &rootNode() const { return *m_root; }

    // Generic accessors: ProjectNode::getValue / setValue on the root. Enumerations (the
    // delimited-text ones included, whose label tables come with this header) are read and
    // written as their stored text.
    template<typename T>
    bool getValue(Types::ProjectNodeID id, T &out) const
    {
        return m_root->getValue<T>(id, out);
    }

    template<typename T>
    bool setValue(Types::ProjectNodeID id, const T &value)
    {
        return m_root->setValue<T>(id, value);
    }

private:
    const ProjectNode *findNode(Types::ProjectNodeID id) const;
    ProjectNode *findNode(Types::ProjectNodeID id);

    ProjectNode *m_root;
};

// A character node's value; values that are no character are converted (a failed conversion
// gives 0).
template<>
bool SettingsFile::getValue<char>(Types::ProjectNodeID id, char &out) const;
// A character is handed to its node as its code 0 ... 255.
template<>
bool SettingsFile::setValue<char>(Types::ProjectNodeID id, const char &value);

} // namespace Zv::Plot
