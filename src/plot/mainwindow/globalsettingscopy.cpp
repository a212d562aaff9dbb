/*
 * Keeps a group's contents as XML in memory, with the apply states beside it in a map. take fills
 * both and restore reads them back, contents first, because loading changes the states.
 */
#include "plot/mainwindow/globalsettingscopy.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/xmlfile.h"

namespace Zv::Plot {

namespace {

template<class Visit>
void visitSubtree(ProjectNode &node, const Visit &visit)
{
    visit(node);
    for (int row = 0; row < node.childCount(); ++row)
        visitSubtree(*node.childAt(row), visit);
}

} // namespace

GlobalSettingsCopy::GlobalSettingsCopy() = default;
GlobalSettingsCopy::~GlobalSettingsCopy() = default;

bool GlobalSettingsCopy::take(ProjectNode &group)
{
    // The name is never written to: the tree stays in memory.
    m_file = std::make_unique<XMLFile>(QStringLiteral("global-settings-copy"), true);
    std::list<QString> errors;
    ProjectNodeSaveOptions options;
    options.keepMissing = true;
    m_valid = group.saveToXml(*m_file, options, errors);
    // States of an earlier take must not mix with the new ones. They are stored by key path, since
    // restore replaces elements and pointers to them would not last.
    m_applyStates.clear();
    visitSubtree(group, [this](ProjectNode &node) {
        m_applyStates[node.keyPath()] = node.applyState();
    });
    return m_valid;
}

bool GlobalSettingsCopy::restore(ProjectNode &group) const
{
    // Without a complete copy the group is left untouched.
    if (!m_valid || !m_file)
        return false;
    std::list<QString> errors;
    ProjectNodeLoadOptions options;
    options.replaceDynamicGroups = true;
    const bool ok = group.loadFromXml(*m_file, options, errors);
    // Elements read back wait to be applied; they were what they were.
    visitSubtree(group, [this](ProjectNode &node) {
        // Runs even when the load reported a failure; a node whose path was not copied keeps its
        // present state.
        const auto it = m_applyStates.find(node.keyPath());
        if (it != m_applyStates.end() && node.applyState() != it->second)
            node.setApplyState(it->second);
    });
    return ok;
}

} // namespace Zv::Plot
