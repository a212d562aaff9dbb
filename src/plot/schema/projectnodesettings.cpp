#include "plot/schema/projectnodesettings.h"

#include "plot/project/projectmodel.h"
#include "plot/schema/projectnodedefaultdataviewsettings.h"
#include "plot/schema/settingsgroups.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/nodeids.h"

#include <map>
#include <utility>

namespace Zv::Plot {

namespace {

using Types::ProjectNodeID;
namespace NodeIds = Types::NodeIds;
using NodeMap = std::map<ProjectNodeID, std::unique_ptr<ProjectNode>>;

// Editable marker-handle positions and the read-only "focused" positions that follow them.
constexpr std::pair<ProjectNodeID, ProjectNodeID> followedHandlePositions[]
        = {{NodeIds::MarkerHandleDefaultPos, NodeIds::MarkerHandleDefaultPosFocused},
           {NodeIds::MarkerHandleAltPos, NodeIds::MarkerHandleAltPosFocused},
           {NodeIds::MarkerHandleDefaultPosSelected, NodeIds::MarkerHandleDefaultPosFocusSelected},
           {NodeIds::MarkerHandleAltPosSelected, NodeIds::MarkerHandlePosFocusSelected}};

// Groups whose sub-groups come before their own options.
bool subGroupsFirst(ProjectNodeID group)
{
    return group == NodeIds::ReportGenerationGroup;
}

// The children of one group in attach order: options then sub-groups, or the reverse.
std::vector<ProjectNodeID> attachOrder(ProjectNodeID group,
                                       const std::vector<SettingsOptionSpec> &optionSpecs)
{
    std::vector<ProjectNodeID> options;
    for (const SettingsOptionSpec &spec : optionSpecs) {
        if (spec.group == group)
            options.push_back(spec.id);
    }
    std::vector<ProjectNodeID> groups;
    for (const SettingsGroupSpec &spec : settingsGroupSpecs()) {
        if (spec.parent == group)
            groups.push_back(spec.id);
    }
    std::vector<ProjectNodeID> order = subGroupsFirst(group) ? groups : options;
    const std::vector<ProjectNodeID> &rest = subGroupsFirst(group) ? options : groups;
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

// The options of these groups (and the direct options of "behaviour") go first, so the
// program's core options exist even when a later attach fails.
constexpr ProjectNodeID firstChainGroups[]
        = {NodeIds::LoadGroup,        NodeIds::ExportGroup,           NodeIds::ErrorHandlingGroup,
           NodeIds::BehaviourGroup,   NodeIds::PlotHighlightingGroup, NodeIds::PlotVisibilityGroup,
           NodeIds::AxisScalingGroup, NodeIds::AxisDragZoomGroup};

bool isGroupId(ProjectNodeID id)
{
    return id == defaultDataViewGroupId || findSettingsGroupSpec(id) != nullptr;
}

// Attaches `id` (taken from `pending`) to the group `parent`; false when the node is missing
// or the group refuses it.
bool attach(ProjectNode &parent, ProjectNodeID id, NodeMap &pending)
{
    auto it = pending.find(id);
    if (it == pending.end() || !it->second)
        return false;
    std::unique_ptr<ProjectNode> node = std::move(it->second);
    pending.erase(it);
    return parent.addChild(std::move(node)) != nullptr;
}

} // namespace

ProjectNodeSettings::ProjectNodeSettings(ProjectModelHooks *model)
    : ProjectNodeGroup(model, settingsGroupId, QStringLiteral("Settings"),
                       QStringLiteral("Application settings."),
                       QStringLiteral("Application settings."), QStringLiteral("settings"))
{ }

bool ProjectNodeSettings::createChildNodes(ProjectModelHooks *model)
{
    return createChildNodes(model, settingsOptionSpecs());
}

bool ProjectNodeSettings::createChildNodes(ProjectModelHooks *model,
                                           const std::vector<SettingsOptionSpec> &optionSpecs)
{
    // 1. Every option node.
    NodeMap pending;
    std::map<ProjectNodeID, ProjectNode *> options; // not owned
    bool defaultsConverted = true;
    for (const SettingsOptionSpec &spec : optionSpecs) {
        std::unique_ptr<ProjectNode> node = makeSettingsOptionNode(model, spec, defaultsConverted);
        options[spec.id] = node.get();
        pending[spec.id] = std::move(node);
    }

    // 2. and 3. Every group; the default data-view group builds its own children.
    std::map<ProjectNodeID, ProjectNode *> groups; // not owned: the pending map owns them
    for (const SettingsGroupSpec &spec : settingsGroupSpecs()) {
        std::unique_ptr<ProjectNode> group;
        if (spec.id == defaultDataViewGroupId) {
            auto defaults = std::make_unique<ProjectNodeDefaultDataViewSettings>(model);
            // Its result is not needed: a refused child leaves the others attached.
            defaults->createChildNodes(model);
            group = std::move(defaults);
        } else {
            group = makeGroupNode(model, spec.id, QString::fromLatin1(spec.name),
                                  QString::fromLatin1(spec.shortDescription),
                                  QString::fromLatin1(spec.longDescription),
                                  QString::fromLatin1(spec.key));
        }
        groups[spec.id] = group.get();
        pending[spec.id] = std::move(group);
    }

    // 4. First chain: the options of the core groups.
    bool firstChain = defaultsConverted;
    for (ProjectNodeID groupId : firstChainGroups) {
        if (!firstChain)
            break;
        for (ProjectNodeID child : attachOrder(groupId, optionSpecs)) {
            if (isGroupId(child))
                continue;
            if (!attach(*groups.at(groupId), child, pending)) {
                firstChain = false;
                break;
            }
        }
    }

    // 5. and 6. The focused handle positions follow their sources and cannot be edited.
    //    (Nodes that end up unattached are destroyed, and their connections with them.)
    for (const auto &[source, target] : followedHandlePositions) {
        if (ProjectNode *node = options.count(target) ? options.at(target) : nullptr)
            node->setReadOnly(true, true);
        if (ProjectNode *node = options.count(source) ? options.at(source) : nullptr)
            connect(node, &ProjectNode::nodeChanged, this, &ProjectNodeSettings::onNodeChanged);
    }

    // 7. Second chain: every remaining child, sub-groups after their own children (the group
    //    table lists parents first, so walk it backwards), then the top-level groups.
    bool secondChain = firstChain;
    const std::vector<SettingsGroupSpec> &specs = settingsGroupSpecs();
    for (auto spec = specs.rbegin(); secondChain && spec != specs.rend(); ++spec) {
        if (spec->id == defaultDataViewGroupId)
            continue;
        for (ProjectNodeID child : attachOrder(spec->id, optionSpecs)) {
            if (!pending.count(child))
                continue; // attached by the first chain
            if (!attach(*groups.at(spec->id), child, pending)) {
                secondChain = false;
                break;
            }
        }
    }
    if (secondChain) {
        for (ProjectNodeID child : attachOrder(settingsGroupId, optionSpecs)) {
            if (!attach(*this, child, pending)) {
                secondChain = false;
                break;
            }
        }
    }

    // 8. Whatever is still pending is destroyed with the map.
    return firstChain && secondChain;
}

void ProjectNodeSettings::onNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    for (const auto &[source, target] : followedHandlePositions) {
        if (source != id)
            continue;
        if (ProjectNode *follower = findNode(target, true))
            follower->setValue(QVariant(node.value()));
        return;
    }
}

} // namespace Zv::Plot

#include "moc_projectnodesettings.cpp"
