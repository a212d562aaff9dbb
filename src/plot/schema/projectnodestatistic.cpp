/*
 * Defines the node of one enabled statistic: its algorithm, the start and stop markers that bound
 * the calculation, and a switch for visualizations. The constructor creates only the element, and
 * createChildNodes must be called afterwards to add these four children with fixed defaults. The
 * node stays at ApplyNotRequired throughout, as the constructor starts with that state and
 * setApplyState lets no other one through.
 */
#include "plot/schema/projectnodestatistic.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeStatistic::ProjectNodeStatistic(ProjectModelHooks *model, const QString &uniqueId)
    : ProjectNodeDynamicGroupElement(
            model, Ids::StatisticElement, uniqueId, Types::ProjectNodeApplyState::ApplyNotRequired,
            5, QStringLiteral("Statistic"), QStringLiteral("Enabled Statistic"),
            QStringLiteral("This group contains the information about an enabled statistic."),
            QStringLiteral("statistic"))
{ }

// The requested state is dropped on purpose of the fixed state, so a caller that sets the same
// state on a whole set of elements leaves this one at ApplyNotRequired.
void ProjectNodeStatistic::setApplyState(Types::ProjectNodeApplyState)
{
    ProjectNodeDynamicGroupElement::setApplyState(Types::ProjectNodeApplyState::ApplyNotRequired);
}

std::unique_ptr<ProjectNodeEnum<Types::StatisticAlgorithmType>>
makeStatisticAlgorithmNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                           const QVariant &defaultValue, const ProjectNodeArgument &argument)
{
    // Only a variant that really holds a QString counts as a default. Other types give an empty
    // text even where QVariant could convert them: QVariant(3) yields an empty string here, not
    // "3".
    const QString text
            = defaultValue.userType() == QMetaType::QString ? defaultValue.toString() : QString();
    return makeEnumNode<Types::StatisticAlgorithmType>(
            model, id, QStringLiteral("Statistic Algorithm"),
            QStringLiteral("The chosen statistic algorithm"),
            QStringLiteral("The type of statistic algorithm to used for this statistic."),
            QStringLiteral("dataview-statistic-alg"), text, argument);
}

bool ProjectNodeStatistic::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // The default is the name of the enumerator with value 0. It is passed as a name and not as a
    // number, because makeStatisticAlgorithmNode ignores variants that hold no string.
    auto algorithm = makeStatisticAlgorithmNode(
            model, Ids::StatisticAlgorithm,
            QVariant(Types::statisticAlgorithmEnumName(Types::StatisticAlgorithmType(0))), arg);
    // Start and stop both begin at -1, the invalid marker, which is also their minimum. A new
    // statistic therefore has no valid range until both are set to marker ids of 0 or more.
    auto start = makeIntNodeWithMinimum(
            model, Ids::StatisticStartMarker, QStringLiteral("Statistic Start Marker"),
            QStringLiteral("The statistic start marker"),
            QStringLiteral("The marker indicating from which point to start calculating the "
                           "statistic. A value of -1 indicated an invalid start marker."),
            QStringLiteral("dataview-statistic-start"), -1, -1, std::nullopt, arg);
    auto stop = makeIntNodeWithMinimum(
            model, Ids::StatisticStopMarker, QStringLiteral("Statistic Stop Marker"),
            QStringLiteral("The statistic stop marker"),
            QStringLiteral("The marker indicating at which point to stop calculating the "
                           "statistic. A value of -1 indicated an invalid stop marker."),
            QStringLiteral("dataview-statistic-stop"), -1, -1, std::nullopt, arg);
    auto visualizations = makeBoolNode(
            model, Ids::StatisticVisualizationsEnabled,
            QStringLiteral("Statistic Visualizations Enabled"),
            QStringLiteral("Whether or not visualizations are enabled for this statistic."),
            QStringLiteral("Visualizations can be enabled or disabled. When disabling the "
                           "visualizations they are removed without invalidating the current "
                           "statistic values. When enabling the visualizations, the currend "
                           "statistic is fully invalidates so it recalculates all values. Note "
                           "that not all statistics support visualizations. Statistics that do "
                           "not support visualizations simply ignore this setting."),
            QStringLiteral("dataview-statistic-vis-enabled"),
            statisticVisualizationsEnabledByDefault, arg);
    // Children are offered in this order up to the first refusal, so a refused start marker also
    // leaves out the stop marker and the visualization switch.
    return attachInOrder(*this, std::move(algorithm), std::move(start), std::move(stop),
                         std::move(visualizations));
}

} // namespace Zv::Plot

#include "moc_projectnodestatistic.cpp"
