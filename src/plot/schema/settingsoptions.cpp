/*
 * Collects the descriptions of the settings options into one list and turns a single description
 * into a tree node. Six table functions append to the list, which is built once and then shared
 * with the lookup by id. makeSettingsOptionNode copies the command-line data of one description
 * into an argument record, lets the kind choose the node class and sets the remaining flags on the
 * finished node. Enumerations go through two function pointers in the description, so the switch
 * needs no knowledge of the enumeration types.
 */
#include "plot/schema/settingsoptions.h"

#include "plot/schema/settingsoptiontables.h"

#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnoderichstring.h"
#include "plot/project/projectnodestring.h"
#include "plot/types/csvoptiontexts.h"

#include <optional>

namespace Zv::Plot {

namespace SettingsOptionTables {

// Fills the fields that the kinds have in common. Limits, flags and enumeration pointers keep the
// defaults of the struct until a helper such as withLimits or notGuiOnly changes them. The texts
// are read as Latin-1, one character per byte, so a non-ASCII letter in a UTF-8 literal would turn
// into two or more wrong characters.
SettingsOptionSpec option(ProjectNodeID id, ProjectNodeID group, SettingsOptionKind kind,
                          const char *key, const QVariant &defaultValue, const char *name,
                          const char *shortDescription, const char *longDescription)
{
    SettingsOptionSpec spec;
    spec.id = id;
    spec.group = group;
    spec.kind = kind;
    spec.key = QString::fromLatin1(key);
    spec.longOption = spec.key;
    spec.name = QString::fromLatin1(name);
    spec.shortDescription = QString::fromLatin1(shortDescription);
    // Only a null pointer falls back to the short text, which must be set by now; an empty literal
    // stays an empty description.
    spec.longDescription
            = longDescription ? QString::fromLatin1(longDescription) : spec.shortDescription;
    spec.defaultValue = defaultValue;
    return spec;
}

} // namespace SettingsOptionTables

const std::vector<SettingsOptionSpec> &settingsOptionSpecs()
{
    // The lambda runs once, on the first call. The order of the calls inside it fixes the order of
    // the list, so moving one also moves its options relative to those of the other tables.
    static const std::vector<SettingsOptionSpec> specs = [] {
        std::vector<SettingsOptionSpec> all;
        SettingsOptionTables::appendFileFormatOptions(all);
        SettingsOptionTables::appendBehaviourOptions(all);
        SettingsOptionTables::appendMarkerOptions(all);
        SettingsOptionTables::appendDisplayOptions(all);
        SettingsOptionTables::appendStatisticsOptions(all);
        SettingsOptionTables::appendReportOptions(all);
        return all;
    }();
    return specs;
}

// The first match wins, and the pointer leads into the static list, so it stays valid until the
// program exits and is not the caller's to delete.
const SettingsOptionSpec *findSettingsOptionSpec(Types::ProjectNodeID id)
{
    for (const SettingsOptionSpec &spec : settingsOptionSpecs()) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

std::unique_ptr<ProjectNode> makeSettingsOptionNode(ProjectModelHooks *model,
                                                    const SettingsOptionSpec &spec,
                                                    bool &defaultConverted)
{
    ProjectNodeArgument argument;
    argument.setLongName(spec.longOption)
            .setShortName(spec.shortOption)
            .setDescription(spec.shortDescription)
            .setGuiOnly(spec.guiOnly);

    // Validity, not the number, decides whether a bound exists. A minimum of 0 is thus a real
    // limit of 0, while a maximum that was left unset becomes nullopt.
    const auto limit = [](const QVariant &bound) {
        return bound.isValid() ? std::optional<qint32>(bound.toInt()) : std::nullopt;
    };
    const auto doubleLimit = [](const QVariant &bound) {
        return bound.isValid() ? std::optional<double>(bound.toDouble()) : std::nullopt;
    };
    std::unique_ptr<ProjectNode> node;
    switch (spec.kind) {
    case SettingsOptionKind::Bool:
        node = std::make_unique<ProjectNodeBool>(model, spec.id, spec.name, spec.shortDescription,
                                                 spec.longDescription, spec.key, spec.defaultValue,
                                                 argument);
        break;
    case SettingsOptionKind::Int:
        node = std::make_unique<ProjectNodeInt>(model, spec.id, spec.name, spec.shortDescription,
                                                spec.longDescription, spec.key, spec.defaultValue,
                                                limit(spec.minimum), limit(spec.maximum), argument);
        break;
    case SettingsOptionKind::Char:
        node = std::make_unique<ProjectNodeChar>(model, spec.id, spec.name, spec.shortDescription,
                                                 spec.longDescription, spec.key, spec.defaultValue,
                                                 argument);
        break;
    case SettingsOptionKind::Double:
        node = std::make_unique<ProjectNodeDouble>(
                model, spec.id, spec.name, spec.shortDescription, spec.longDescription, spec.key,
                spec.defaultValue, doubleLimit(spec.minimum), doubleLimit(spec.maximum), argument);
        break;
    case SettingsOptionKind::String:
        node = std::make_unique<ProjectNodeString>(model, spec.id, spec.name, spec.shortDescription,
                                                   spec.longDescription, spec.key,
                                                   spec.defaultValue, argument);
        break;
    case SettingsOptionKind::RichString:
        node = std::make_unique<ProjectNodeRichString>(model, spec.id, spec.name,
                                                       spec.shortDescription, spec.longDescription,
                                                       spec.key, spec.defaultValue, argument);
        break;
    case SettingsOptionKind::MultiValueString: {
        auto multi = std::make_unique<ProjectNodeMultiValueString>(
                model, spec.id, spec.name, spec.shortDescription, spec.longDescription, spec.key,
                spec.defaultValue.toList(), spec.elementDefault, argument);
        // The entries are made by the node itself, once it is fully constructed.
        if (!spec.defaultValue.toList().isEmpty())
            multi->setValues(spec.defaultValue, false, QString());
        node = std::move(multi);
        break;
    }
    case SettingsOptionKind::Enum:
        // The flag is only lowered here and not set to true anywhere, so a caller has to start it
        // at true and can then pass the same variable for many options. A missing check counts as
        // a failure too. The node is still made after a failure.
        if (!spec.checkEnumDefault || !spec.checkEnumDefault(spec.defaultValue))
            defaultConverted = false;
        if (spec.makeEnumNode)
            node = spec.makeEnumNode(model, spec, argument);
        break;
    }
    // Without makeEnumNode an enumeration has no node, and the setters below would dereference
    // null; the caller has to expect an empty pointer.
    if (!node)
        return node;
    if (spec.requiresRestart)
        node->setRequiresRestart(true);
    if (spec.hiddenOption)
        node->setHiddenOption(true);
    // The cast lets a line count on a node that is no ProjectNodeString pass without effect.
    if (spec.multiLineEditorLines > 0) {
        if (auto *text = dynamic_cast<ProjectNodeString *>(node.get())) {
            text->setMultiLine();
            text->setMultiLineEditorHint(spec.multiLineEditorLines);
        }
    }
    return node;
}

} // namespace Zv::Plot
