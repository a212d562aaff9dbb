/*
 * Builds the settings subtree for the tags table of one dataset: column widths, sorting and a
 * nested filter group. createChildNodes makes the nodes detached, fills the filter group and then
 * attaches everything to the element, so ownership moves from local pointers into the tree. The
 * dataset callbacks at the end rely on the dataset index being part of the unique id and of no
 * child.
 */
#include "plot/schema/projectnodetagsettings.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeTagSettings::ProjectNodeTagSettings(ProjectModelHooks *model, const QString &uniqueId,
                                               Types::ProjectNodeApplyState applyState)
    : ProjectNodeDatasetRefElement(
            model, Ids::TagSettingsElement, uniqueId, applyState, 13,
            QStringLiteral("Tag Settings For Dataset"), QStringLiteral("Tag Settings For Dataset"),
            QStringLiteral("This group contains tag settings that are specific to a certain "
                           "dataset"),
            QStringLiteral("tag-settings"))
{ }

// The three numbers are default, minimum and maximum. -1 is both the default and the lower bound,
// while 0 to 4 select a single column.
std::unique_ptr<ProjectNodeInt> makeTagFilterColumnNode(ProjectModelHooks *model,
                                                        Types::ProjectNodeID id,
                                                        const ProjectNodeArgument &argument)
{
    return makeIntNode(model, id, QStringLiteral("Tag Filter Column"),
                       QStringLiteral("Tag Filter Column"),
                       QStringLiteral("The column of the tag table that is filtered using the "
                                      "filter pattern. A value of -1 means: use all columns."),
                       QStringLiteral("tag-filter-column"), -1, -1, 4, argument);
}

bool ProjectNodeTagSettings::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // Makes the width node of one column, with a minimum of 0 and no maximum. The first arg call
    // fills %1 with the column number, the second fills %2 with the title. Column 2 with title
    // "Min" gets the key "dataview-tags-col2-width" and the text "The width of column 2 (Min) of
    // the tags table."
    const auto width = [&](Types::ProjectNodeID id, int column, const char *title, int def) {
        return makeIntNode(model, id, QStringLiteral("Tags Table Column %1 Width").arg(column),
                           QStringLiteral("The width of column %1 of the tags table").arg(column),
                           QStringLiteral("The width of column %1 (%2) of the tags table.")
                                   .arg(column)
                                   .arg(QLatin1String(title)),
                           QStringLiteral("dataview-tags-col%1-width").arg(column), def, 0,
                           std::nullopt, arg);
    };
    auto col0 = width(Ids::TagsCol0Width, 0, "ID", 25);
    auto col1 = width(Ids::TagsCol1Width, 1, "Tag", 125);
    auto col2 = width(Ids::TagsCol2Width, 2, "Min", 75);
    auto col3 = width(Ids::TagsCol3Width, 3, "Max", 75);
    // The range 0 to 4 admits one column more than the four that have a width node. With the
    // default of the next node, a new element sorts by column 0 in ascending order.
    auto sortColumn
            = makeIntNode(model, Ids::TagSortColumn, QStringLiteral("Tag Table Sort Column"),
                          QStringLiteral("Tag Table Sort Column"),
                          QStringLiteral("The column of the tag table that is used for "
                                         "sorting."),
                          QStringLiteral("tag-sort-col"), 0, 0, 4, arg);
    auto sortAscending = makeBoolNode(
            model, Ids::TagSortAscending, QStringLiteral("Tag Table Sort Ascending"),
            QStringLiteral("Tag Table Sort Ascending"),
            QStringLiteral("If true, the tag table sort column uses an ascending sort. If false "
                           "it uses a descending sort."),
            QStringLiteral("tag-sort-ascending"), true, arg);

    auto filter = makeGroupNode(model, Ids::TagFilterSettings, QStringLiteral("Filter Settings"),
                                QStringLiteral("Filter Settings"),
                                QStringLiteral("This group contains tag filter settings."),
                                QStringLiteral("filter-settings"));
    auto filterColumn = makeTagFilterColumnNode(model, Ids::TagFilterColumn, arg);
    auto caseSensitive = makeBoolNode(
            model, Ids::TagFilterCaseSensitive, QStringLiteral("Tag Filter Case Sensitive"),
            QStringLiteral("Tag Filter Case Sensitive"),
            QStringLiteral("Whether the tag filter pattern is case sensitive."),
            QStringLiteral("tag-filter-case-sensitive"), false, arg);
    auto pattern = makeStringNode(
            model, Ids::TagFilterPattern, QStringLiteral("Tag Filter Pattern"),
            QStringLiteral("Tag Filter Pattern"),
            QStringLiteral("The filter pattern used when filtering tags. May be empty which means "
                           "no filter."),
            QStringLiteral("tag-filter-pattern"), QVariant(QString()), arg);
    // On by default, yet a new element filters nothing, because its pattern starts empty and an
    // empty pattern means no filter.
    auto enabled = makeBoolNode(model, Ids::TagFilterEnabled, QStringLiteral("Tag Filter Enabled"),
                                QStringLiteral("Tag Filter Enabled"),
                                QStringLiteral("Whether or not the tag filter is enabled"),
                                QStringLiteral("tag-filter-enabled"), true, arg);
    // The default is given as text, here the label of value 0.
    auto syntax = makeEnumNode<Types::FilterPatternSyntax>(
            model, Ids::TagFilterSyntax, QStringLiteral("Tag Filter Pattern Syntax"),
            QStringLiteral("Tag Filter Pattern Syntax"),
            QStringLiteral("The syntax used when interpreting the filter pattern."),
            QStringLiteral("tag-filter-syntax"), Types::enumLabel<Types::FilterPatternSyntax>(0),
            arg);

    // The filter group has to be filled before it is moved into this element, since the local
    // pointer is empty afterwards. If a child is refused here, this method has not yet attached
    // anything to the element, and the unique pointers destroy the remaining nodes. The argument
    // order sets the order of the children, not the order of creation above.
    if (!attachInOrder(*filter, std::move(enabled), std::move(pattern), std::move(filterColumn),
                       std::move(syntax), std::move(caseSensitive)))
        return false;
    return attachInOrder(*this, std::move(col0), std::move(col1), std::move(col2), std::move(col3),
                         std::move(sortColumn), std::move(sortAscending), std::move(filter));
}

// No child stores a dataset index, so there is no reference besides the unique id.
bool ProjectNodeTagSettings::referencesDatasetElsewhere(unsigned) const
{
    return false;
}

// Adds position 0, the place of the dataset index in the unique id; entries already in the set
// stay.
void ProjectNodeTagSettings::datasetIndexPositions(std::set<unsigned> &positions) const
{
    positions.insert(0);
}

// Empty because no child depends on the index. A new child that stored one would need updating
// here and reporting in referencesDatasetElsewhere.
void ProjectNodeTagSettings::onDatasetIndexRemapped(unsigned, unsigned)
{ }

} // namespace Zv::Plot

#include "moc_projectnodetagsettings.cpp"
