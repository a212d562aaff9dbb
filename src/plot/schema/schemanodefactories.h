#pragma once

#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodemultivalueenum.h"
#include "plot/project/projectnoderichstring.h"
#include "plot/project/projectnodestring.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"

#include <memory>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNodeArgument;

// Factories of the schema's special value nodes. Each makes one node with no parent, its saved
// and override value equal to its default and no override active. Enumeration defaults are
// given as a label or keyword in any letter case; a text that names no value leaves the
// default invalid ("ERROR") and the value 0.

std::unique_ptr<ProjectNodeEnum<Types::WindowState>>
makeWindowStateNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument);

// "mainwindow-tabpos": "Data View Windows Tabs Position".
std::unique_ptr<ProjectNodeEnum<Types::TabPosition>>
makeTabPositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument);

std::unique_ptr<ProjectNodeRichString>
makeRichStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                   const QString &shortDescription, const QString &longDescription,
                   const QString &key, const QString &defaultValue,
                   const ProjectNodeArgument &argument);

// "logo": the project logo file, default "<exe_dir>/Zv.png" (placeholders kept as written).
std::unique_ptr<ProjectNodeString> makeLogoFileNode(ProjectModelHooks *model,
                                                    Types::ProjectNodeID id,
                                                    const ProjectNodeArgument &argument);

// "show-data-points": "Show Data Points Mode" (Off, On, Auto).
std::unique_ptr<ProjectNodeEnum<Types::OnOffAuto>>
makeShowDataPointsNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                       const QVariant &defaultValue, const ProjectNodeArgument &argument);

// "default-statistics": RateY, Average, DeltaY; a new entry starts as Average.
std::unique_ptr<ProjectNodeMultiValueEnum<Types::StatisticAlgorithmType>>
makeDefaultStatisticsNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                          const ProjectNodeArgument &argument);

// The help text of the logo setting and its default value.
const QString &logoFileHelpText();
const QString &defaultLogoFile();

} // namespace Zv::Plot
