#pragma once

#include "plot/types/nodeids.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNode;
class ProjectNodeArgument;

// The value kind of an option node, which picks its node class and factory.
enum class SettingsOptionKind {
    Bool,
    Int,
    Char,
    Double,
    String,
    RichString,
    MultiValueString,
    Enum
};

struct SettingsOptionSpec;
using SettingsEnumNodeMaker
        = std::unique_ptr<ProjectNode> (*)(ProjectModelHooks *model, const SettingsOptionSpec &spec,
                                           const ProjectNodeArgument &argument);
// True when the enumeration's parser accepts the default's text.
using SettingsEnumDefaultCheck = bool (*)(const QVariant &defaultValue);

// Everything the settings builder needs to make one option node.
struct SettingsOptionSpec
{
    Types::ProjectNodeID id = 0;
    Types::ProjectNodeID group = 0;
    SettingsOptionKind kind = SettingsOptionKind::Bool;
    QString key; // element name in the settings file; may be empty (never stored)
    QString name;
    QString shortDescription; // also the command-line help text
    QString longDescription;
    QVariant defaultValue; // enumerations: the default's label; lists: a QVariantList
    QVariant elementDefault; // lists: the text a new entry receives
    QVariant minimum; // Int and Double only; invalid = no limit
    QVariant maximum;
    QString longOption; // the key unless the option names another
    QString shortOption;
    bool guiOnly = true;
    bool requiresRestart = false;
    bool hiddenOption = false;
    int multiLineEditorLines = 0; // String only: > 0 makes a multi-line text with this height
    SettingsEnumNodeMaker makeEnumNode = nullptr;
    SettingsEnumDefaultCheck checkEnumDefault = nullptr;
};

// Every option the settings tree holds, in attach order within each group.
const std::vector<SettingsOptionSpec> &settingsOptionSpecs();

// The description of an option; nullptr when no option has that id.
const SettingsOptionSpec *findSettingsOptionSpec(Types::ProjectNodeID id);

// Builds the node of one option: its argument record (long name, short name, help text,
// GUI-only flag), the factory of its kind and its flags. `defaultConverted` becomes false when
// an enumeration default does not name a value.
std::unique_ptr<ProjectNode> makeSettingsOptionNode(ProjectModelHooks *model,
                                                    const SettingsOptionSpec &spec,
                                                    bool &defaultConverted);

} // namespace Zv::Plot
