#pragma once

#include "plot/types/projectnodeid.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNode;
class ProjectNodeArgument;

// Ids of the file-format options, as every reader of these settings finds them.
namespace SettingsIds {
constexpr Types::ProjectNodeID LoadTagDescs = 224;
constexpr Types::ProjectNodeID LoadCombineTagDesc = 225;
constexpr Types::ProjectNodeID LoadAutoDetect = 226;
constexpr Types::ProjectNodeID LoadColSep = 227;
constexpr Types::ProjectNodeID LoadHdrColSep = 228;
constexpr Types::ProjectNodeID LoadDecPt = 229;
constexpr Types::ProjectNodeID LoadTextEnc = 230;
constexpr Types::ProjectNodeID LoadDateFmt = 231;
constexpr Types::ProjectNodeID LoadTimestampFmt = 232;
constexpr Types::ProjectNodeID LoadInfToNan = 233;
constexpr Types::ProjectNodeID ExportTagDescs = 234;
constexpr Types::ProjectNodeID ExportCombineTagDesc = 235;
constexpr Types::ProjectNodeID ExportColSep = 236;
constexpr Types::ProjectNodeID ExportHdrColSep = 237;
constexpr Types::ProjectNodeID ExportDecPt = 238;
constexpr Types::ProjectNodeID ExportTextEnc = 239;
constexpr Types::ProjectNodeID ExportDateFmt = 240;
constexpr Types::ProjectNodeID ExportTimestampFmt = 241;
constexpr Types::ProjectNodeID ExportInfToNan = 242;
constexpr Types::ProjectNodeID ExportSkipNan = 243;
constexpr Types::ProjectNodeID ExportSkipInf = 244;
constexpr Types::ProjectNodeID MaxErrorCount = 245;
constexpr Types::ProjectNodeID MaxErrorTypeCount = 246;
// The option that disables error code c (3 ... 24) is FirstDisableError + (c - 3).
constexpr Types::ProjectNodeID FirstDisableError = 247;
constexpr Types::ProjectNodeID LastDisableError = 268;
constexpr Types::ProjectNodeID CopyCsvSeparator = 391;
constexpr Types::ProjectNodeID CopyCsvHHeader = 392;
constexpr Types::ProjectNodeID CopyCsvVHeader = 393;
} // namespace SettingsIds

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
