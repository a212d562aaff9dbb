/*
 * Makes settings nodes for enumerations, rich text, the logo path and a list of statistics. Each
 * factory forwards its arguments to one node constructor and returns the node in a unique_ptr, so
 * the caller owns it until it hands it on. Enumeration defaults pass through defaultText first,
 * which turns the QVariant into the text given to the constructor. The logo texts and the default
 * statistics are function-local statics, built on first use and shared by later calls.
 */
#include "plot/schema/schemanodefactories.h"

#include "plot/project/projectnodeargument.h"

namespace Zv::Plot {

namespace {

// A variant that cannot become a string, an invalid one included, gives a null QString. A number
// does convert, so a QVariant holding 2 arrives as the text "2", not as the label of value 2.
QString defaultText(const QVariant &value)
{
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

const QString &logoFileHelpText()
{
    // The two-argument arg fills %1 and %2 in one pass, so inserted text is not searched for
    // markers again. The <exe_dir> in the last sentence is written out and has to be kept equal to
    // the first argument by hand.
    static const QString text
            = QStringLiteral("The project logo file (png). Must be absolute path but can include "
                             "the following variables:\n%1 = The absolute directory of the "
                             "application executable.\n%2 = The absolute directory of the current "
                             "project file. If no current project is active, the absolute "
                             "directory of the last loaded dataset. If no dataset is loaded it is "
                             "the same as <exe_dir>\n")
                      .arg(QStringLiteral("<exe_dir>"), QStringLiteral("<project_dir>"));
    return text;
}

const QString &defaultLogoFile()
{
    // The reference returned to this static stays valid until the program exits, so callers may
    // keep it.
    static const QString path
            = QStringLiteral("%1/%2").arg(QStringLiteral("<exe_dir>"), QStringLiteral("Zv.png"));
    return path;
}

std::unique_ptr<ProjectNodeEnum<Types::WindowState>>
makeWindowStateNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeEnum<Types::WindowState>>(
            model, id, name, shortDescription, longDescription, key, defaultText(defaultValue),
            argument);
}

std::unique_ptr<ProjectNodeEnum<Types::TabPosition>>
makeTabPositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeEnum<Types::TabPosition>>(
            model, id, QStringLiteral("Data View Windows Tabs Position"),
            QStringLiteral("The location of data view windows tabs."),
            QStringLiteral("If data view windows are in tabbed form, this option determines the "
                           "position of the tabs."),
            QStringLiteral("mainwindow-tabpos"), defaultText(defaultValue), argument);
}

std::unique_ptr<ProjectNodeRichString>
makeRichStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                   const QString &shortDescription, const QString &longDescription,
                   const QString &key, const QString &defaultValue,
                   const ProjectNodeArgument &argument)
{
    // The default is a QString already, so it is wrapped in a QVariant as it is and does not go
    // through defaultText.
    return std::make_unique<ProjectNodeRichString>(model, id, name, shortDescription,
                                                   longDescription, key, QVariant(defaultValue),
                                                   argument);
}

std::unique_ptr<ProjectNodeString> makeLogoFileNode(ProjectModelHooks *model,
                                                    Types::ProjectNodeID id,
                                                    const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeString>(
            model, id, QStringLiteral("Logo File"), QStringLiteral("Logo File"), logoFileHelpText(),
            QStringLiteral("logo"), QVariant(defaultLogoFile()), argument);
}

std::unique_ptr<ProjectNodeEnum<Types::OnOffAuto>>
makeShowDataPointsNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                       const QVariant &defaultValue, const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeEnum<Types::OnOffAuto>>(
            model, id, QStringLiteral("Show Data Points Mode"),
            QStringLiteral("Show Data Points Mode"),
            QStringLiteral("Whether or not to (always) show data points (samples)."),
            QStringLiteral("show-data-points"), defaultText(defaultValue), argument);
}

std::unique_ptr<ProjectNodeMultiValueEnum<Types::StatisticAlgorithmType>>
makeDefaultStatisticsNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                          const ProjectNodeArgument &argument)
{
    using Types::StatisticAlgorithmType;
    // The defaults are held as names, not numbers, in the order 9, 5, 7, which the header lists as
    // RateY, Average and DeltaY. Sorting the list would therefore change the default. newEntry is
    // a separate value that equals the second default; changing one leaves the other alone.
    static const QVariantList defaults
            = {QVariant(Types::statisticAlgorithmEnumName(StatisticAlgorithmType(9))),
               QVariant(Types::statisticAlgorithmEnumName(StatisticAlgorithmType(5))),
               QVariant(Types::statisticAlgorithmEnumName(StatisticAlgorithmType(7)))};
    static const QVariant newEntry(Types::statisticAlgorithmEnumName(StatisticAlgorithmType(5)));
    auto node = std::make_unique<ProjectNodeMultiValueEnum<StatisticAlgorithmType>>(
            model, id, QStringLiteral("Default Statistics"),
            QStringLiteral("The default statistics."),
            QStringLiteral("The statistic algorithms added by default when opening a new data "
                           "view."),
            QStringLiteral("default-statistics"), defaults, newEntry, argument);
    // The entries are made by the node itself, once it is fully constructed.
    node->setValues(QVariant(defaults), false, QString());
    return node;
}

} // namespace Zv::Plot
