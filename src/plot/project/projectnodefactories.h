/*
 * Lets tree builders create nodes with one call each, without wrapping defaults in QVariant
 * themselves. A builder passes the model, id, texts and default, becomes the sole owner of the
 * result and moves it into a parent; a result that is ignored is destroyed at once. The texts are
 * neighbouring QString parameters, so the compiler does not notice two that are swapped. Default
 * arguments stand only in these declarations and must not be repeated in the definitions.
 */
#pragma once

#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodedynamicgroupelementuid.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeposition.h"
#include "plot/project/projectnoderange.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/projectnodeapplystate.h"

#include <QColor>
#include <QPointF>
#include <QStringList>

#include <memory>
#include <optional>

namespace Zv::Plot {

// The signatures take only a pointer to this type, so a declaration is enough here.
class ProjectModelHooks;

// Factories of the tree builders. Texts are the name, short description, long description and
// key, in this order; the answer is an owned node for ProjectNode::addChild.

std::unique_ptr<ProjectNodeBool> makeBoolNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                              const QString &name, const QString &shortDescription,
                                              const QString &longDescription, const QString &key,
                                              bool defaultValue,
                                              const ProjectNodeArgument &argument = {});

// Either limit may be left out. A maximum alone needs std::nullopt as the minimum, since passing 0
// there sets a lower limit of 0.
std::unique_ptr<ProjectNodeInt>
makeIntNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
            const QString &shortDescription, const QString &longDescription, const QString &key,
            int defaultValue, std::optional<qint32> minimum = std::nullopt,
            std::optional<qint32> maximum = std::nullopt, const ProjectNodeArgument &argument = {});

// For a node that must have a lower limit: minimum has no default argument and cannot be left
// empty, while maximum still can.
std::unique_ptr<ProjectNodeInt>
makeIntNodeWithMinimum(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                       const QString &shortDescription, const QString &longDescription,
                       const QString &key, int defaultValue, qint32 minimum,
                       std::optional<qint32> maximum = std::nullopt,
                       const ProjectNodeArgument &argument = {});

// A QChar is one UTF-16 unit, so a character that needs two of them cannot be the default.
std::unique_ptr<ProjectNodeChar> makeCharNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                              const QString &name, const QString &shortDescription,
                                              const QString &longDescription, const QString &key,
                                              QChar defaultValue,
                                              const ProjectNodeArgument &argument = {});

// An integer limit converts too: 0 becomes a filled optional with 0.0, not an open side.
std::unique_ptr<ProjectNodeDouble>
makeDoubleNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
               const QString &shortDescription, const QString &longDescription, const QString &key,
               double defaultValue, std::optional<double> minimum = std::nullopt,
               std::optional<double> maximum = std::nullopt,
               const ProjectNodeArgument &argument = {});

// The colour has no default argument, so a caller without one has to pass QColor() explicitly.
std::unique_ptr<ProjectNodeColor>
makeColorNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
              const QString &shortDescription, const QString &longDescription, const QString &key,
              const QColor &defaultValue, const ProjectNodeArgument &argument = {});

// The default is one point with x first: {10, 20} means x = 10 and y = 20.
std::unique_ptr<ProjectNodePosition>
makePositionNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                 const QString &shortDescription, const QString &longDescription,
                 const QString &key, const QPointF &defaultValue,
                 const ProjectNodeArgument &argument = {});

// Takes the same parameters as makePositionNode; the return type is what separates the two.
std::unique_ptr<ProjectNodeRange>
makeRangeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
              const QString &shortDescription, const QString &longDescription, const QString &key,
              const QPointF &defaultValue, const ProjectNodeArgument &argument = {});

// The unique-identifier child of a dynamic-group element: name "UID", key "uid", default "0".
std::unique_ptr<ProjectNodeDynamicGroupElementUID>
makeElementUidNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                   const ProjectNodeArgument &argument = {});

// A list holding one empty text is not the same as an empty list: the first gives one default
// entry, the second none.
std::unique_ptr<ProjectNodeMultiValueString>
makeMultiValueStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                         const QString &shortDescription, const QString &longDescription,
                         const QString &key, const QStringList &defaultValues,
                         const ProjectNodeArgument &argument = {});

// An enumeration node of E; the default is given as text (label or keyword).
template<typename E>
std::unique_ptr<ProjectNodeEnum<E>>
makeEnumNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
             const QString &shortDescription, const QString &longDescription, const QString &key,
             const QString &defaultText, const ProjectNodeArgument &argument = {})
{
    // The body stands in the header because it is instantiated for the E of each caller, where
    // Types::EnumTraits<E> has to be visible. E cannot be deduced from the arguments and must be
    // written out, as in makeEnumNode<Types::MarkerGroupType>(...). A defaultText that names no
    // value is not reported; the node then has an invalid default and the value 0.
    return std::make_unique<ProjectNodeEnum<E>>(model, id, name, shortDescription, longDescription,
                                                key, defaultText, argument);
}

// "Grid Show Mode", key "axis-grid-show-mode".
std::unique_ptr<ProjectNodeEnum<Types::AxisGridShowMode>>
makeAxisGridShowModeNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                         const QString &defaultText, const ProjectNodeArgument &argument = {});

// The key and defaultText are both QStrings side by side, so exchanging them compiles, and the key
// is then parsed as the default.
std::unique_ptr<ProjectNodeEnum<Types::MarkerGroupType>>
makeMarkerGroupTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                        const QString &shortDescription, const QString &longDescription,
                        const QString &key, const QString &defaultText,
                        const ProjectNodeArgument &argument = {});

// The parameters match makeMarkerGroupTypeNode, but defaultText has to name a value of
// MarkerPositionType.
std::unique_ptr<ProjectNodeEnum<Types::MarkerPositionType>>
makeMarkerPositionTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                           const QString &shortDescription, const QString &longDescription,
                           const QString &key, const QString &defaultText,
                           const ProjectNodeArgument &argument = {});

// "Apply State" with an empty key: never saved or loaded.
std::unique_ptr<ProjectNodeEnum<Types::ProjectNodeApplyState>>
makeApplyStateNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &defaultText,
                   const ProjectNodeArgument &argument = {});

} // namespace Zv::Plot
