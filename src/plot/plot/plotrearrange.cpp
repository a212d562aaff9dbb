// Rearranging what the plot shows: duplicating or moving plots onto other axes, adding or moving
// sources between axes, and the request slots through which the axis and plot-group models and
// drops on the plot ask for these.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axisscalermatchsource.h"
#include "plot/axes/axissource.h"
#include "plot/data/source.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/sourcedisplayname.h"
#include "plot/schema/config.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace Zv::Plot {

namespace {

using Direction = Types::AxisDirection;

constexpr Direction rearrangeDirections[] = {Direction::Horizontal, Direction::Vertical};

QString directionText(Direction direction)
{
    return direction == Direction::Horizontal ? QStringLiteral("Horizontal")
                                              : QStringLiteral("Vertical");
}

AxisIDSet idsOf(const AxisSelection &axes, Direction direction)
{
    // A direction without an entry yields an empty set, so callers can loop over the result
    // without a check.
    const auto it = axes.find(direction);
    return it == axes.end() ? AxisIDSet() : it->second;
}

// Finds a group's plots named in ascending order, as a selection's set names them. Where the
// selection names a good part of the group, one walk along the group's plots, which are kept in
// the same order, finds them all; a search for each would descend through the whole tree per
// plot, and the enabled state of the commands asks this after every change of a selection.
class SelectedPlotWalk
{
public:
    SelectedPlotWalk(const PlottableGroup *group, std::size_t named)
        : m_group(group)
        , m_walk(group && named * 16 >= group->plottables().size())
    {
        // Without a group the iterator stays unset; find returns before it would be read.
        if (m_group)
            m_next = m_group->plottables().begin();
    }

    const Plottable *find(const Types::PlottableID &id)
    {
        if (!m_group)
            return nullptr;
        if (!m_walk)
            return m_group->findPlottable(id);
        const PlottableGroup::Plottables &all = m_group->plottables();
        // The iterator only moves forward, so ids must be asked for in ascending order. In a group
        // holding 1, 3 and 5, asking for 4 stops at 5 and finds nothing, and a later request for 5
        // still succeeds from there.
        while (m_next != all.end() && m_next->first < id)
            ++m_next;
        // The loop has stopped at the first key not below id, so this second comparison is all
        // that is needed to establish equality.
        return m_next != all.end() && !(id < m_next->first) ? m_next->second.get() : nullptr;
    }

private:
    const PlottableGroup *m_group;
    bool m_walk;
    PlottableGroup::Plottables::const_iterator m_next;
};

// The destination axes of one direction, looked up once per request: whether each exists and
// whether all have one source type. A plot's axis together with these has one common source type
// when the plot's axis exists and has the destinations' type.
class DestinationAxes
{
public:
    DestinationAxes(const Plot &plot, const AxisSelection &axes, Direction direction)
        : m_plot(plot)
        , m_direction(direction)
    {
        const auto it = axes.find(direction);
        // A direction with no destinations sets no type to match: m_ids stays null and
        // m_compatible stays true.
        if (it == axes.end())
            return;
        // This points into the caller's selection, which therefore has to outlive this object.
        m_ids = &it->second;
        for (const Types::AxisID id : *m_ids) {
            const Axis *axis = plot.findAxis(id, direction);
            // One missing axis makes the direction incompatible for every plot of the request, so
            // the remaining ids need no lookup.
            if (!axis) {
                m_compatible = false;
                return;
            }
            if (!m_common)
                m_common = axis->sourceType();
            else if (axis->sourceType() != *m_common)
                m_compatible = false;
        }
    }

    // Whether the destinations name an axis other than own.
    bool anyOtherThan(const Axis &own) const
    {
        // The ids in a set are distinct, so two or more must include one that is not own; only a
        // single id has to be compared.
        return m_ids && !m_ids->empty()
                && (m_ids->size() > 1 || *m_ids->begin() != own.id());
    }
    // Whether own and the destinations have one common source type.
    bool compatibleWith(const Axis &own) const
    {
        if (!m_compatible)
            return false;
        // The axis is looked up again by its id, so one the plot does not know under this
        // direction counts as incompatible. Without a common type, being found is enough.
        const Axis *found = m_plot.findAxis(own.id(), m_direction);
        return found && (!m_common || found->sourceType() == *m_common);
    }
    // The destinations without own.
    AxisIDSet otherThan(const Axis &own) const
    {
        // Works on a copy, leaving the caller's selection as it was. From destinations 1, 2 and 3
        // with own axis 2, the result is 1 and 3; an own axis that is not among them changes
        // nothing.
        AxisIDSet others = m_ids ? *m_ids : AxisIDSet();
        others.erase(own.id());
        return others;
    }

private:
    const Plot &m_plot;
    Direction m_direction;
    const AxisIDSet *m_ids = nullptr;
    std::optional<SourceType> m_common;
    bool m_compatible = true;
};

// One plot to re-create on other axes.
struct PlotCopyOrder
{
    // Sources, types and look are copied out of the plot and its axes during the check, so
    // carrying out an order does not go back to them for these values.
    UniqueSourceID horizontalSource;
    SourceType horizontalType;
    UniqueSourceID verticalSource;
    SourceType verticalType;
    AxisSelection destinations;
    QColor color;
    int scatterShape = 0;
};

// A source to add to an axis, with the look of the first plot that shows it where it is now.
struct SourceAssignOrder
{
    UniqueSourceID source;
    Direction direction;
    Types::AxisID axis;
    // Both stay empty when no plot shows the source on its present axis; no look is then preferred
    // for it.
    std::optional<QColor> color;
    std::optional<int> scatterShape;

    friend bool operator<(const SourceAssignOrder &a, const SourceAssignOrder &b)
    {
        // The look takes no part in the comparison. A source heading for one axis from two places
        // makes a single order, and the set keeps the look of the one inserted first.
        return std::tie(a.source, a.direction, a.axis) < std::tie(b.source, b.direction, b.axis);
    }
};

// A source to take from the axis it sits on.
struct SourceUnassignOrder
{
    UniqueSourceID source;
    Direction direction;
    Types::AxisID axis;

    friend bool operator<(const SourceUnassignOrder &a, const SourceUnassignOrder &b)
    {
        // A source sent to several destinations enters its removal order several times, but the
        // set holds it once, so it is taken from its axis only once.
        return std::tie(a.source, a.direction, a.axis) < std::tie(b.source, b.direction, b.axis);
    }
};

// The status of a request: the code of the first problem, every problem or only the first one
// in the error list.
template<typename Code>
class ProblemRecord
{
public:
    ProblemRecord(Code done, Plot::ErrorList &errors, bool firstOnly)
        : m_code(done)
        , m_errors(errors)
        , m_firstOnly(firstOnly)
    { }

    void report(Code code, const QString &text)
    {
        // This limits only what passes through report. The caller hands the same error list to
        // other calls, which may add texts of their own.
        if (m_found && m_firstOnly)
            return;
        if (!m_found)
            m_code = code;
        m_found = true;
        m_errors.push_back(text);
    }
    bool found() const { return m_found; }
    Code code() const { return m_code; }

private:
    Code m_code;
    Plot::ErrorList &m_errors;
    bool m_firstOnly;
    bool m_found = false;
};

// Cuts destinations of one direction down to one axis: the first not yet given to an earlier
// plot of the request, starting over when all were given.
Types::AxisID takeInTurn(const AxisIDSet &destinations, AxisIDSet &given)
{
    // The insertion succeeds only for an id not given before. With destinations 1 and 2, three
    // plots in a row get 1, 2 and, after the clearing below, 1 again.
    for (const Types::AxisID id : destinations)
        if (given.insert(id).second)
            return id;
    given.clear();
    // The set must not be empty, since its first element is read unchecked. The caller guarantees
    // this by falling back to the plot's own axis.
    const Types::AxisID first = *destinations.begin();
    given.insert(first);
    return first;
}

} // namespace

// Both directions are held to one type, so a horizontal and a vertical axis of different types
// give false. An empty selection gives true, and an axis that cannot be found gives false.
bool Plot::commonSourceType(const AxisSelection &axes) const
{
    std::optional<SourceType> common;
    for (const auto &[direction, ids] : axes) {
        for (const Types::AxisID id : ids) {
            const Axis *axis = findAxis(id, direction);
            if (!axis)
                return false;
            if (!common)
                common = axis->sourceType();
            else if (axis->sourceType() != *common)
                return false;
        }
    }
    return true;
}

// Runs in two passes. The first checks every selected plot and writes an order for each; a
// check-only request or any problem ends there, with nothing changed. The second creates the new
// plots from the orders and, for a move, then removes the originals that were copied. The result
// is the code of the first problem, or DuplicateOrMoveDone.
quint32 Plot::duplicateOrMovePlottables(const PlottableSelection &plottables,
                                        const AxisSelection &destinations,
                                        const DuplicateOrMoveOptions &options, ErrorList &errors)
{
    ProblemRecord<quint32> status(DuplicateOrMoveDone, errors, true);
    std::map<UniquePlottableID, PlotCopyOrder> orders;
    // Destinations already handed out, per direction and across all groups of the request; used
    // only with oneDestinationEach.
    std::map<Direction, AxisIDSet> given;
    // The check runs for every command after each change of a selection: the destinations are
    // looked up once, not once per plot.
    const DestinationAxes horizontalDestinations(*this, destinations, Direction::Horizontal);
    const DestinationAxes verticalDestinations(*this, destinations, Direction::Vertical);

    for (const auto &[groupId, ids] : plottables) {
        SelectedPlotWalk walk(findPlottableGroup(groupId), ids.size());
        for (const Types::PlottableID &id : ids) {
            const Plottable *plottable = walk.find(id);
            const Axis *horizontal = plottable ? plottable->horizontalAxis() : nullptr;
            const Axis *vertical = plottable ? plottable->verticalAxis() : nullptr;
            // A missing group, a missing plot and a plot lacking one of its axes all end here with
            // the same code.
            if (!horizontal || !vertical) {
                status.report(DuplicateOrMoveUnknownError, QStringLiteral("Unknown fatal error."));
                continue;
            }
            // A new axis in one direction is enough; the other may name nothing or just the plot's
            // own axis.
            if (!horizontalDestinations.anyOtherThan(*horizontal)
                && !verticalDestinations.anyOtherThan(*vertical)) {
                status.report(DuplicateOrMoveNoDestinations,
                              QStringLiteral("No (new) destinations."));
                continue;
            }
            // Each direction is compared with its own destinations only, so a plot's horizontal
            // and vertical types may differ from each other.
            if (!horizontalDestinations.compatibleWith(*horizontal)
                || !verticalDestinations.compatibleWith(*vertical)) {
                status.report(DuplicateOrMoveIncompatibleAxes, QStringLiteral("Incompatible Axes"));
                continue;
            }
            if (options.checkOnly)
                continue;

            const AxisIDSet newHorizontal = horizontalDestinations.otherThan(*horizontal);
            const AxisIDSet newVertical = verticalDestinations.otherThan(*vertical);
            PlotCopyOrder order;
            order.horizontalSource = id.horizontal;
            order.horizontalType = horizontal->sourceType();
            order.verticalSource = id.vertical;
            order.verticalType = vertical->sourceType();
            order.color = plottable->color();
            order.scatterShape = plottable->scatterShape();
            AxisIDSet &toHorizontal = order.destinations[Direction::Horizontal];
            AxisIDSet &toVertical = order.destinations[Direction::Vertical];
            // A direction without a new destination keeps the plot's own axis. A plot on
            // horizontal axis 1 and vertical axis 1, sent to vertical axes 1 and 2, gets
            // horizontal 1 and vertical 2.
            toHorizontal = newHorizontal.empty() ? AxisIDSet{horizontal->id()} : newHorizontal;
            toVertical = newVertical.empty() ? AxisIDSet{vertical->id()} : newVertical;
            if (options.oneDestinationEach) {
                // An own axis used as the fallback takes a turn as well and is recorded as given,
                // like a real destination.
                toHorizontal = {takeInTurn(toHorizontal, given[Direction::Horizontal])};
                toVertical = {takeInTurn(toVertical, given[Direction::Vertical])};
            }
            orders.emplace(UniquePlottableID(groupId, id), order);
        }
    }
    // One problem plot stops the whole request before the first new plot is created, even if the
    // others passed.
    if (options.checkOnly || status.found())
        return status.code();

    Config *config = configuration();
    ProjectModel *model = config ? &config->project() : nullptr;
    const bool moving = !options.duplicate;
    // Collects only the plots whose creation succeeded, so a move leaves the original of a failed
    // one in place.
    PlottableSelection copied;
    for (const auto &[uid, order] : orders) {
        // A move passes the old color and shape to the selectors just before the new plot is
        // created. A duplicate states no preference.
        if (moving) {
            m_colorSelector->preferNext(order.color);
            m_shapeSelector->preferNext(static_cast<QCPScatterStyle::ScatterShape>(order.scatterShape));
        }
        const bool created = plotSourcePairOnSelectedAxes(
                order.horizontalSource, order.horizontalType, order.verticalSource,
                order.verticalType, order.destinations, PlotAssignmentOptions::useSelected(true, true),
                errors);
        if (created) {
            if (options.rescaleDestinations) {
                // The original can still be found at this point because removal waits until the
                // loop is over. Its axes are needed as the reference for a matching scaler.
                const Plottable *source = findPlottable(uid.group, uid.plottable);
                for (const Direction direction : rearrangeDirections) {
                    for (const Types::AxisID id : idsOf(order.destinations, direction)) {
                        Axis *axis = findAxis(id, direction);
                        if (!axis)
                            continue;
                        const std::unique_ptr<AxisScaler> scaler
                                = AxisScaler::createAfterMovePlot(model, *axis);
                        // No scaler for this axis means that its visible range is left as it is.
                        if (!scaler)
                            continue;
                        // This kind of scaler needs an axis to match: the original plot's axis in
                        // the same direction, or null if the original cannot be found.
                        if (auto *match = dynamic_cast<AxisScalerMatchSource *>(scaler.get()))
                            match->setMatchedAxis(
                                    !source ? nullptr
                                            : direction == Direction::Horizontal
                                                    ? source->horizontalAxis()
                                                    : source->verticalAxis());
                        axis->setVisibleRange(scaler->scale(*axis));
                    }
                }
            }
            copied[uid.group].insert(uid.plottable);
        } else {
            status.report(DuplicateOrMoveCreateFailed,
                          QStringLiteral("Unable to create new plot in destination."));
        }
        // Cleared whether or not the creation succeeded, so that one plot's look cannot carry over
        // to the next.
        if (moving) {
            m_colorSelector->clearPreferred();
            m_shapeSelector->clearPreferred();
        }
    }
    // The originals go last and in a single call, after every order has been tried. If the removal
    // fails, the new plots are not taken back.
    if (moving && !copied.empty() && !removePlottables(copied, errors))
        status.report(DuplicateOrMoveDeleteFailed,
                      QStringLiteral("Unable to delete plot. All sources may be in use by other "
                                     "plots."));
    return status.code();
}

// Plans first, then acts. Unlike duplicateOrMovePlottables it gathers every problem and still
// carries out the orders that passed, so a result other than AssignSourcesDone can come with
// changes already made. All additions run before the first removal, and removals happen only for a
// move. The code returned is that of the first problem.
int Plot::assignSources(const SourceAxisSelection &sources, const AxisSelection &destinations,
                        const DuplicateOrMoveOptions &options, ErrorList &errors)
{
    ProblemRecord<int> status(AssignSourcesDone, errors, false);
    std::set<SourceAssignOrder> assignOrders;
    std::set<SourceUnassignOrder> unassignOrders;

    // Planning; a check stops at the first problem.
    const auto stop = [&] { return options.checkOnly && status.found(); };
    for (const auto &[source, axes] : sources) {
        for (const auto &[direction, ids] : axes) {
            for (const Types::AxisID id : ids) {
                // A break leaves just one loop, so the innermost loop repeats this test; the loops
                // outside run on without examining anything further.
                if (stop())
                    break;
                const Axis *from = findAxis(id, direction);
                if (!from) {
                    status.report(AssignSourcesInvalidAxis,
                                  QStringLiteral("Invalid Source Axis: ") % directionText(direction)
                                          % QStringLiteral(", Axis: ") % QString::number(id.value()));
                    continue;
                }
                // The plots that show the source there, looked for once an order needs their
                // look: a check that stops at the first problem never walks the plots.
                std::optional<std::set<Plottable *>> showing;
                for (const auto &[toDirection, toIds] : destinations) {
                    for (const Types::AxisID toId : toIds) {
                        if (stop())
                            break;
                        const QString where = QStringLiteral(", Dest: ") % directionText(toDirection)
                                % QStringLiteral(", Axis: ") % QString::number(toId.value());
                        const Axis *to = findAxis(toId, toDirection);
                        if (!to) {
                            status.report(AssignSourcesInvalidAxis,
                                          QStringLiteral("Invalid Destination Axis: ")
                                                  % directionText(toDirection)
                                                  % QStringLiteral(", Axis: ")
                                                  % QString::number(toId.value()));
                            continue;
                        }
                        // A source stays within its direction: a vertical destination for a source
                        // on a horizontal axis is reported here as incompatible.
                        if (to->direction() != from->direction()
                            || to->sourceType() != from->sourceType()
                            || !to->acceptsSource(source)) {
                            status.report(AssignSourcesIncompatible,
                                          QStringLiteral("Source incompatible with destination: "
                                                         "Source: ")
                                                  % sourceDisplayName(source) % where);
                            continue;
                        }
                        // This also catches the axis the source comes from when it is among the
                        // destinations and holds the source, so no order is made to add a source
                        // where it already sits.
                        if (to->hasSource(source)) {
                            status.report(AssignSourcesAlreadyOnDestination,
                                          QStringLiteral("Source already in Destination: Source: ")
                                                  % sourceDisplayName(source) % where);
                            continue;
                        }
                        SourceAssignOrder order{source, toDirection, toId, {}, {}};
                        if (!showing)
                            showing = plottablesUsingSource(from, source);
                        if (!showing->empty()) {
                            const Plottable *first = *showing->begin();
                            order.color = first->color();
                            order.scatterShape = first->scatterShape();
                        }
                        assignOrders.insert(order);
                        // Recorded only next to an assign order: a source whose destinations were
                        // all rejected gets no removal order for this axis.
                        unassignOrders.insert({source, direction, id});
                    }
                }
            }
        }
    }
    if (options.checkOnly)
        return status.code();

    // The orders that were made are carried out, whatever the planning found.
    const bool moving = !options.duplicate;
    for (const SourceAssignOrder &order : assignOrders) {
        if (moving) {
            // Color and shape are each preferred only when a plot supplied them, and only for a
            // move.
            if (order.color)
                m_colorSelector->preferNext(*order.color);
            if (order.scatterShape)
                m_shapeSelector->preferNext(
                        static_cast<QCPScatterStyle::ScatterShape>(*order.scatterShape));
        }
        Axis *to = findAxis(order.axis, order.direction);
        // The axis is looked up again by id; if it is gone, that is reported in the same way as a
        // refused source.
        if (!to || !to->addSource(order.source))
            status.report(AssignSourcesAddFailed,
                          QStringLiteral("Unable to assign: Source:") % sourceDisplayName(order.source)
                                  % QStringLiteral(", Axis: ") % directionText(order.direction)
                                  % QStringLiteral(", ID:") % QString::number(order.axis.value()));
        // Cleared after every order, including a failed one, so the next source does not inherit
        // this look.
        if (moving) {
            m_colorSelector->clearPreferred();
            m_shapeSelector->clearPreferred();
        }
    }
    if (!moving)
        return status.code();
    for (const SourceUnassignOrder &order : unassignOrders) {
        const QString where = sourceDisplayName(order.source) % QStringLiteral(", Axis: ")
                % directionText(order.direction) % QStringLiteral(", ID:")
                % QString::number(order.axis.value());
        // Asked only now, after the additions, and separately for each order. A source refused
        // here stays on its old axis, and an addition already made is not undone.
        if (!isSourceRemovable(order.source, order.direction)) {
            status.report(AssignSourcesRemoveFailed,
                          QStringLiteral("Source can not be unassigned. It may be in use by other "
                                         "plots: Source:")
                                  % where);
            continue;
        }
        Axis *from = findAxis(order.axis, order.direction);
        // The source is handed over with its ownership, so it is destroyed when taken goes out of
        // scope at the end of this pass.
        std::unique_ptr<AxisSource> taken = from ? from->takeSource(order.source) : nullptr;
        if (!taken)
            status.report(AssignSourcesRemoveFailed,
                          QStringLiteral("Unable to unassign: Source:") % where);
    }
    return status.code();
}

void Plot::onAddOrMoveSourceRequest(SourceAxisSelection sources, AxisSelection axes, bool add)
{
    ErrorList errors;
    DuplicateOrMoveOptions options;
    // With add set, the source also stays where it is; otherwise it is moved. The other options
    // keep their defaults, so this is no mere check.
    options.duplicate = add;
    if (assignSources(sources, axes, options, errors) != AssignSourcesDone)
        showOperationErrors(this, QStringLiteral("Operation Failed"), errors);
}

void Plot::onAddSourceRequest(SourceSelection sources, AxisSelection axes)
{
    ErrorList errors;
    const SourceIDSet ids(sources.begin(), sources.end());
    // Starts as a failure, so a call that leaves the status untouched is not mistaken for success.
    qint32 status = SourceAddFailed;
    addOrRemoveSources(status, ids, axes, true, errors);
    if (status == SourceDone)
        return;
    // The summary goes after any texts that addOrRemoveSources has put into the list.
    errors.push_back(status == SourceAlreadyOnAxis
                             ? QStringLiteral("A source has already been assigned to a selected "
                                              "axis.")
                             : QStringLiteral("Unable to add selected sources to selected axes."));
    showOperationErrors(this, QStringLiteral("Operation Failed"), errors);
}

void Plot::onAddOrMovePlottableRequest(PlottableSelection plottables, AxisSelection axes, bool add)
{
    ErrorList errors;
    DuplicateOrMoveOptions options;
    options.duplicate = add;
    // Errors are shown for a partly completed request too; the plots created before the problem
    // stay.
    if (duplicateOrMovePlottables(plottables, axes, options, errors) != DuplicateOrMoveDone)
        showOperationErrors(this, QStringLiteral("Operation Failed"), errors);
}

void Plot::onAssignAxisToGroupRequest(AxisSelection axes, GroupSelection groups)
{
    // The starting value differs from AssignDone, so the request counts as failed unless
    // assignAxes sets the status.
    qint32 status = AssignNothingExamined;
    assignAxes(status, axes, groups, {}, true, true);
    if (status == AssignDone)
        return;
    // assignAxes is given no error list, so this general text is all there is to show.
    ErrorList errors;
    errors.push_back(QStringLiteral("Axis assignment failed."));
    showOperationErrors(this, QStringLiteral("Operation Failed"), errors);
}

} // namespace Zv::Plot
