#pragma once

// Helpers of the option tables; used by the table sources of plot/schema only.

#include "plot/project/projectnodeenum.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/nodeids.h"

#include <vector>

namespace Zv::Plot::SettingsOptionTables {

namespace NodeIds = Types::NodeIds;

using Types::ProjectNodeID;

template<typename E>
std::unique_ptr<ProjectNode> makeEnumOption(ProjectModelHooks *model,
                                            const SettingsOptionSpec &spec,
                                            const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeEnum<E>>(model, spec.id, spec.name, spec.shortDescription,
                                                spec.longDescription, spec.key,
                                                spec.defaultValue.toString(), argument);
}

template<typename E>
bool enumDefaultConverts(const QVariant &defaultValue)
{
    E value{};
    return defaultValue.canConvert<QString>()
            && Types::parseEnumKeyword<E>(defaultValue.toString(), value);
}

// A GUI-only option whose long option name is its key and whose long description is the short
// one unless given.
SettingsOptionSpec option(ProjectNodeID id, ProjectNodeID group, SettingsOptionKind kind,
                          const char *key, const QVariant &defaultValue, const char *name,
                          const char *shortDescription, const char *longDescription = nullptr);

// An enumeration option whose default variant (the default's label) is already made.
template<typename E>
SettingsOptionSpec enumOptionWithDefault(ProjectNodeID id, ProjectNodeID group, const char *key,
                                         const QVariant &defaultValue, const char *name,
                                         const char *shortDescription, const char *longDescription)
{
    SettingsOptionSpec spec = option(id, group, SettingsOptionKind::Enum, key, defaultValue, name,
                                     shortDescription, longDescription);
    spec.makeEnumNode = &makeEnumOption<E>;
    spec.checkEnumDefault = &enumDefaultConverts<E>;
    return spec;
}

// An enumeration option; its default is made by the enumeration's value-to-variant converter.
template<typename E>
SettingsOptionSpec enumOption(ProjectNodeID id, ProjectNodeID group, const char *key,
                              bool (*toVariant)(E, QVariant &), E defaultValue, const char *name,
                              const char *shortDescription, const char *longDescription)
{
    QVariant variant;
    toVariant(defaultValue, variant);
    return enumOptionWithDefault<E>(id, group, key, variant, name, shortDescription,
                                    longDescription);
}

inline SettingsOptionSpec notGuiOnly(SettingsOptionSpec spec)
{
    spec.guiOnly = false;
    return spec;
}

inline SettingsOptionSpec withLimits(SettingsOptionSpec spec, const QVariant &minimum,
                                     const QVariant &maximum = QVariant())
{
    spec.minimum = minimum;
    spec.maximum = maximum;
    return spec;
}

// The option tables, one per group family, each appending in attach order.
void appendFileFormatOptions(std::vector<SettingsOptionSpec> &specs);
void appendBehaviourOptions(std::vector<SettingsOptionSpec> &specs);
void appendMarkerOptions(std::vector<SettingsOptionSpec> &specs);
void appendDisplayOptions(std::vector<SettingsOptionSpec> &specs);
void appendStatisticsOptions(std::vector<SettingsOptionSpec> &specs);
void appendReportOptions(std::vector<SettingsOptionSpec> &specs);

} // namespace Zv::Plot::SettingsOptionTables
