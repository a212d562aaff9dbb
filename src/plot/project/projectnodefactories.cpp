/*
 * Builds the typed nodes of the project tree and hands each over as a unique_ptr. Plain defaults
 * are packed into the QVariant that the node constructors take, while the enumeration functions go
 * through the makeEnumNode template and pass the default on as text for the node to parse. No
 * state is kept between calls. Adding the node to a parent is left to the caller, and no default
 * is checked against its limits here.
 */
#include "plot/project/projectnodefactories.h"

#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodedynamicgroupelementuid.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeposition.h"
#include "plot/project/projectnoderange.h"

namespace Zv::Plot {

std::unique_ptr<ProjectNodeBool> makeBoolNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                              const QString &name, const QString &shortDescription,
                                              const QString &longDescription, const QString &key,
                                              bool defaultValue,
                                              const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeBool>(model, id, name, shortDescription, longDescription,
                                             key, QVariant(defaultValue), argument);
}

// Both limits are forwarded as optionals, so one left out reaches the node still empty. The
// default is passed on unchanged even when it lies outside them: default 5 with minimum 10 is not
// raised to 10 here.
std::unique_ptr<ProjectNodeInt> makeIntNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                            const QString &name, const QString &shortDescription,
                                            const QString &longDescription, const QString &key,
                                            int defaultValue, std::optional<qint32> minimum,
                                            std::optional<qint32> maximum,
                                            const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeInt>(model, id, name, shortDescription, longDescription, key,
                                            QVariant(defaultValue), minimum, maximum, argument);
}

std::unique_ptr<ProjectNodeInt>
makeIntNodeWithMinimum(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                       const QString &shortDescription, const QString &longDescription,
                       const QString &key, int defaultValue, qint32 minimum,
                       std::optional<qint32> maximum, const ProjectNodeArgument &argument)
{
    // The plain minimum turns into a filled optional, so 0 means a lower limit of 0 and not an
    // open side.
    return makeIntNode(model, id, name, shortDescription, longDescription, key, defaultValue,
                       minimum, maximum, argument);
}

std::unique_ptr<ProjectNodeChar> makeCharNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                              const QString &name, const QString &shortDescription,
                                              const QString &longDescription, const QString &key,
                                              QChar defaultValue,
                                              const ProjectNodeArgument &argument)
{
    // The variant keeps the QChar type; it is not turned into a one-letter string.
    return std::make_unique<ProjectNodeChar>(model, id, name, shortDescription, longDescription,
                                             key, QVariant(defaultValue), argument);
}

std::unique_ptr<ProjectNodeDouble>
makeDoubleNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
               const QString &shortDescription, const QString &longDescription, const QString &key,
               double defaultValue, std::optional<double> minimum, std::optional<double> maximum,
               const ProjectNodeArgument &argument)
{
    // Limits are forwarded as in makeIntNode, without comparing minimum with maximum or with the
    // default.
    return std::make_unique<ProjectNodeDouble>(model, id, name, shortDescription, longDescription,
                                               key, QVariant(defaultValue), minimum, maximum,
                                               argument);
}

std::unique_ptr<ProjectNodeColor>
makeColorNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
              const QString &shortDescription, const QString &longDescription, const QString &key,
              const QColor &defaultValue, const ProjectNodeArgument &argument)
{
    // A QColor() default gives a valid variant that holds an invalid colour, so testing the
    // variant alone does not reveal a missing colour.
    return std::make_unique<ProjectNodeColor>(model, id, name, shortDescription, longDescription,
                                              key, QVariant(defaultValue), argument);
}

std::unique_ptr<ProjectNodePosition>
makePositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                 const QString &shortDescription, const QString &longDescription,
                 const QString &key, const QPointF &defaultValue,
                 const ProjectNodeArgument &argument)
{
    // Both coordinates stay together in one QPointF variant, so the node has a single default
    // rather than one per coordinate.
    return std::make_unique<ProjectNodePosition>(model, id, name, shortDescription, longDescription,
                                                 key, QVariant(defaultValue), argument);
}

std::unique_ptr<ProjectNodeRange>
makeRangeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
              const QString &shortDescription, const QString &longDescription, const QString &key,
              const QPointF &defaultValue, const ProjectNodeArgument &argument)
{
    // The pair is carried as a point, the same variant type as for a position; only the node class
    // tells (0, 10) as a range from (0, 10) as a position. The two numbers are not put in order
    // here.
    return std::make_unique<ProjectNodeRange>(model, id, name, shortDescription, longDescription,
                                              key, QVariant(defaultValue), argument);
}

std::unique_ptr<ProjectNodeDynamicGroupElementUID>
makeElementUidNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                   const ProjectNodeArgument &argument)
{
    // These texts repeat those in the constructor of ProjectNodeDynamicGroupElement, which builds
    // its own child, so change both together. Unlike there, the id comes from the caller and the
    // node is not made read-only here. The default "0" matches what uniqueId() answers when the
    // child is missing.
    return std::make_unique<ProjectNodeDynamicGroupElementUID>(
            model, id, QStringLiteral("UID"), QStringLiteral("Unique Identifier"),
            QStringLiteral("The unique identifier of this element"), QStringLiteral("uid"),
            QVariant(QStringLiteral("0")), argument);
}

std::unique_ptr<ProjectNodeMultiValueString>
makeMultiValueStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                         const QString &shortDescription, const QString &longDescription,
                         const QString &key, const QStringList &defaultValues,
                         const ProjectNodeArgument &argument)
{
    // One variant per text, in the same order and with duplicates kept: {"a", "b", "a"} becomes
    // three entries, and an empty list gives an empty list of defaults.
    QVariantList defaults;
    for (const QString &text : defaultValues)
        defaults.append(text);
    // QVariant(QString()) is a valid variant of string type, unlike QVariant(), which has no type.
    return std::make_unique<ProjectNodeMultiValueString>(model, id, name, shortDescription,
                                                         longDescription, key, defaults,
                                                         QVariant(QString()), argument);
}

std::unique_ptr<ProjectNodeEnum<Types::AxisGridShowMode>>
makeAxisGridShowModeNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                         const QString &defaultText, const ProjectNodeArgument &argument)
{
    // The texts are fixed, so all nodes made here share one key. A default text that names no mode
    // raises no error: the node ends up with an invalid default and the value 0.
    return makeEnumNode<Types::AxisGridShowMode>(
            model, id, QStringLiteral("Grid Show Mode"), QStringLiteral("Axis Grid Show Mode"),
            QStringLiteral("Whether or not the grid of the axis is visible."),
            QStringLiteral("axis-grid-show-mode"), defaultText, argument);
}

std::unique_ptr<ProjectNodeEnum<Types::MarkerGroupType>>
makeMarkerGroupTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                        const QString &shortDescription, const QString &longDescription,
                        const QString &key, const QString &defaultText,
                        const ProjectNodeArgument &argument)
{
    // Only the enumeration type is fixed here; the texts and the key are the caller's, unlike in
    // makeAxisGridShowModeNode.
    return makeEnumNode<Types::MarkerGroupType>(model, id, name, shortDescription, longDescription,
                                                key, defaultText, argument);
}

std::unique_ptr<ProjectNodeEnum<Types::MarkerPositionType>>
makeMarkerPositionTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                           const QString &shortDescription, const QString &longDescription,
                           const QString &key, const QString &defaultText,
                           const ProjectNodeArgument &argument)
{
    // Differs from makeMarkerGroupTypeNode only in the enumeration type, hence in the words
    // defaultText may name and in the return type, so the compiler rejects one stored as the
    // other.
    return makeEnumNode<Types::MarkerPositionType>(model, id, name, shortDescription,
                                                   longDescription, key, defaultText, argument);
}

std::unique_ptr<ProjectNodeEnum<Types::ProjectNodeApplyState>>
makeApplyStateNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &defaultText,
                   const ProjectNodeArgument &argument)
{
    // The texts equal those of the apply-state child in the ProjectNodeDynamicGroupElement
    // constructor, so keep the two alike. That constructor also makes its child read-only and
    // hidden; a caller that wants this for a node from here has to set it.
    return makeEnumNode<Types::ProjectNodeApplyState>(
            model, id, QStringLiteral("Apply State"),
            QStringLiteral("The apply state of this configuration."),
            QStringLiteral("Whether or not this configuration has been applied and if that was "
                           "successful."),
            QString(), defaultText, argument);
}

} // namespace Zv::Plot
