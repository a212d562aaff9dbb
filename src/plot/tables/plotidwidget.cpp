/*
 * Shows a plot's eye and bulb buttons and turns clicks into requests to the plot, which is looked
 * up through the group model anew for each action. A request does not touch the remembered state:
 * after construction, m_shownVisibility and m_shownStates change only when the model's signals
 * name this group and plottable. Icons, tooltips and ticks are set from that state, so they follow
 * what the plot reports rather than what was clicked. The highlight menu stays empty until it is
 * about to show or an accessor asks for it. Without a model or plot, an action changes nothing.
 */
#include "plot/tables/plotidwidget.h"

#include "base/util/widgets/askintvalue.h"
#include "plot/plot/coloritemselection.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/tables/plottablegroupmodel.h"
#include "plot/types/coloritemkind.h"
#include "plot/types/icons.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace Zv::Plot {

namespace {

using HighlightState = Types::PlottableHighlightState;

// Pairs a highlight type with the name that its menu entry shows after the word "Highlight".
struct HighlightEntry
{
    HighlightState state;
    const char *name;
};

// The order here is the order in the menu. A type that is not listed gets no entry, and
// highlightAction returns null for it.
constexpr HighlightEntry highlightEntries[] = {
        {HighlightState::None, "None"},
        {HighlightState::Fill, "Fill"},
        {HighlightState::Line, "Line"},
        {HighlightState::Samples, "Samples"},
};

// The ranges of the settings "plot-highlight-fill-alpha" and "plot-highlight-line-width".
constexpr int fillAlphaMinimum = 0;
constexpr int fillAlphaMaximum = 255;
constexpr int lineWidthMinimum = 2;
constexpr int lineWidthMaximum = 128;

// Wraps a single plot in the selection type that the plot's colour calls take, so that the set
// holds exactly this one plot.
ColorItemSelection plotColorItem(Types::PlottableGroupID group, const Types::PlottableID &plottable)
{
    ColorItemSelection items;
    items.plots.insert(ColorItemInfo::Plot{group, plottable});
    return items;
}

} // namespace

PlotIDWidget::PlotIDWidget(PlottableGroupModel *model, Types::PlottableGroupID groupID,
                           const Types::PlottableID &plottableID, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_group(groupID)
    , m_plottable(plottableID)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_visibilityButton = new QToolButton(this);
    m_visibilityButton->setAutoRaise(true);
    m_visibilityButton->setAutoFillBackground(false);
    m_visibilityButton->setIcon(Icons::hideIcon());

    // The menu starts empty. Qt emits aboutToShow just before the menu appears, so the entries are
    // in place for its first showing.
    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::aboutToShow, this, &PlotIDWidget::fillMenu);

    m_highlightButton = new QToolButton(this);
    // This mode splits the button: the main part emits clicked, while the arrow beside it opens
    // the menu.
    m_highlightButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_highlightButton->setAutoRaise(true);
    m_highlightButton->setAutoFillBackground(false);
    m_highlightButton->setMenu(m_menu);
    m_highlightButton->setIcon(Icons::lightOffIcon());

    layout->addWidget(m_visibilityButton);
    layout->addWidget(m_highlightButton);

    // The first show always runs, so that a plot without highlighting gets its tooltip and its
    // ticked "None", and a hidden plot its tooltip.
    const bool visible = m_model && m_model->isPlottableVisible(m_group, m_plottable);
    // showVisibility returns early when the value is unchanged, so the remembered value starts as
    // the opposite. For a hidden plot it is set to true here, and showVisibility(false) then sees
    // a difference and sets the icon and tooltip.
    m_shownVisibility = !visible;
    showVisibility(visible);
    m_shownStates = m_model ? m_model->plottableHighlightStates(m_group, m_plottable)
                            : HighlightStates();
    showHighlightStates(m_shownStates);

    connect(m_visibilityButton, &QToolButton::clicked, this, [this] { toggleVisibility(); });
    connect(m_highlightButton, &QToolButton::clicked, this,
            [this] { setHighlight(HighlightState::None); });
    if (m_model) {
        // The signal carries the plot it is about, so both group and plottable must match before
        // the widget reacts. Passing this as the context ends the connection when the widget is
        // destroyed.
        connect(m_model, &PlottableGroupModel::plottableVisibilityChanged, this,
                [this](Types::PlottableGroupID group, const Types::PlottableID &plottable,
                       bool visibility) {
                    if (group == m_group && plottable == m_plottable)
                        showVisibility(visibility);
                });
        connect(m_model, &PlottableGroupModel::plottableHighlightChanged, this,
                [this](Types::PlottableGroupID group, const Types::PlottableID &plottable,
                       const std::set<Types::PlottableHighlightState> &states) {
                    // A report of the set already shown is dropped, which spares the icon, tooltip
                    // and tick updates.
                    if (group != m_group || plottable != m_plottable || states == m_shownStates)
                        return;
                    m_shownStates = states;
                    showHighlightStates(m_shownStates);
                });
    }
}

PlotIDWidget::~PlotIDWidget() = default;

// Builds the entries once and is reached both from aboutToShow and from the accessors through
// ensureMenuFilled. The action map doubles as the mark that the menu is filled, so it must stay
// empty until then.
void PlotIDWidget::fillMenu()
{
    if (!m_highlightActions.empty())
        return;
    for (const HighlightEntry &entry : highlightEntries) {
        const QString text = QStringLiteral("Highlight ") + QLatin1String(entry.name);
        QAction *action = m_menu->addAction(text);
        action->setCheckable(true);
        action->setStatusTip(entry.state == HighlightState::None
                                     ? QStringLiteral("Remove all highlighting from the plot")
                                     : QStringLiteral("Add/remove the %1 highlight type to/from "
                                                      "the plot")
                                               .arg(text));
        const HighlightState state = entry.state;
        // The connection uses triggered, which setChecked does not emit, so updating the ticks in
        // showHighlightStates never sends a new request to the plot.
        connect(action, &QAction::triggered, this, [this, state] { setHighlight(state); });
        m_highlightActions[state] = action;
    }
    m_menu->addSeparator();
    m_fillAlphaAction = m_menu->addAction(QStringLiteral("Set Fill Highlight Transparency"));
    m_fillAlphaAction->setStatusTip(
            QStringLiteral("Set the fill highlight transparancy (alpha) for the plot"));
    connect(m_fillAlphaAction, &QAction::triggered, this, [this] { askSetting(true); });
    m_lineWidthAction = m_menu->addAction(QStringLiteral("Set Line Highlight Width"));
    m_lineWidthAction->setStatusTip(QStringLiteral("Set the line highlight width for the plot"));
    connect(m_lineWidthAction, &QAction::triggered, this, [this] { askSetting(false); });
    m_menu->addSeparator();
    m_chooseColorAction = m_menu->addAction(QStringLiteral("Set &Plot Color"));
    m_chooseColorAction->setStatusTip(QStringLiteral("Set the color of the selected plot"));
    connect(m_chooseColorAction, &QAction::triggered, this, [this] { chooseColor(); });
    m_resetColorAction = m_menu->addAction(QStringLiteral("Reset Plot &Color"));
    m_resetColorAction->setStatusTip(
            QStringLiteral("Reset the color of the selected plot to default"));
    connect(m_resetColorAction, &QAction::triggered, this, [this] { resetColor(); });
    // States may have arrived while there were no entries to tick, so the new entries take their
    // ticks from the remembered set now.
    showHighlightStates(m_shownStates);
}

void PlotIDWidget::ensureMenuFilled() const
{
    // The entries are made on first use, also when asked for from outside.
    const_cast<PlotIDWidget *>(this)->fillMenu();
}

// Fills the menu first, so a caller gets the entry even if the menu was never opened; null means
// that the type has no entry.
QAction *PlotIDWidget::highlightAction(Types::PlottableHighlightState state) const
{
    ensureMenuFilled();
    const auto found = m_highlightActions.find(state);
    return found == m_highlightActions.end() ? nullptr : found->second;
}

QMenu *PlotIDWidget::menu() const
{
    ensureMenuFilled();
    return m_menu;
}

QAction *PlotIDWidget::fillTransparencyAction() const
{
    ensureMenuFilled();
    return m_fillAlphaAction;
}

QAction *PlotIDWidget::lineWidthAction() const
{
    ensureMenuFilled();
    return m_lineWidthAction;
}

QAction *PlotIDWidget::chooseColorAction() const
{
    ensureMenuFilled();
    return m_chooseColorAction;
}

QAction *PlotIDWidget::resetColorAction() const
{
    ensureMenuFilled();
    return m_resetColorAction;
}

void PlotIDWidget::showVisibility(bool visible)
{
    if (visible == m_shownVisibility)
        return;
    m_shownVisibility = visible;
    m_visibilityButton->setIcon(visible ? Icons::eyeIcon() : Icons::hideIcon());
    m_visibilityButton->setToolTip(visible ? QStringLiteral("Click to hide plot")
                                           : QStringLiteral("Click to show plot"));
}

// Brings the bulb and the menu ticks in line with the given set; an empty set means no
// highlighting. Before the menu is filled the action map is empty, and only the button changes.
void PlotIDWidget::showHighlightStates(const HighlightStates &states)
{
    const bool highlighted = !states.empty();
    m_highlightButton->setIcon(highlighted ? Icons::lightOnIcon() : Icons::lightOffIcon());
    m_highlightButton->setToolTip(highlighted ? QStringLiteral("Click to unhighlight plot")
                                              : QStringLiteral("Click to highlight plot"));
    // "None" is ticked exactly when the set is empty. With Fill and Line in the set, those two are
    // ticked while "None" and "Samples" are not.
    for (const auto &[state, action] : m_highlightActions)
        action->setChecked(state == HighlightState::None ? !highlighted : states.count(state) != 0);
}

// Asks for the opposite of the visibility shown. The eye itself changes only when
// plottableVisibilityChanged comes back, so a request without effect leaves the icon as it was.
void PlotIDWidget::toggleVisibility()
{
    Plot *plot = m_model ? m_model->plot() : nullptr;
    if (!plot)
        return;
    Plot::ErrorList discarded;
    plot->setPlottableVisibility(m_group, m_plottable,
                                 m_shownVisibility ? Plot::HideRequest : Plot::ShowRequest,
                                 discarded);
}

void PlotIDWidget::setHighlight(Types::PlottableHighlightState state)
{
    Plot *plot = m_model ? m_model->plot() : nullptr;
    if (!plot) {
        // The chosen entry has already flipped its own tick, so the remembered states are put back
        // even though no plot can take the request.
        showHighlightStates(m_shownStates);
        return;
    }
    // Forced: None switches between no highlighting and the last types; any other type is
    // added when absent and removed when present.
    Plot::ErrorList discarded;
    plot->setPlottableHighlightState(m_group, m_plottable, state, true, true, discarded);
    // A checkable entry ticks itself when chosen; the ticks always show the plot's own types.
    showHighlightStates(m_shownStates);
}

// One routine serves both settings: true asks for the fill alpha within 0 to 255, false for the
// line width within 2 to 128. Nothing is asked when the plot can't be found.
void PlotIDWidget::askSetting(bool fillAlpha)
{
    Plot *plot = m_model ? m_model->plot() : nullptr;
    const Plottable *plottable = plot ? plot->findPlottable(m_group, m_plottable) : nullptr;
    if (!plottable)
        return;
    // The plottable is read only here, before the dialog; afterwards the plot is named by its
    // identifiers, since the pointer may no longer hold by then.
    const int current = fillAlpha ? plottable->fillAlpha() : plottable->lineWidth();
    // This guard turns null if the widget is destroyed while the dialog is open. It must be tested
    // before m_model, which is a member of the widget.
    QPointer<PlotIDWidget> self(this);
    int entered = current;
    const bool accepted =
            fillAlpha ? askIntValue(current, fillAlphaMinimum, fillAlphaMaximum,
                                    QStringLiteral("Enter Transparency (alpha) Value"), entered,
                                    this)
                      : askIntValue(current, lineWidthMinimum, lineWidthMaximum,
                                    QStringLiteral("Enter Line Width"), entered, this);
    // The dialog lets events run: the row and its widget may be gone.
    if (!accepted || !self || !m_model)
        return;
    // The value goes through the group model rather than straight to the plot, unlike the
    // visibility, highlight and colour requests.
    m_model->setPlottableSetting(m_group, m_plottable,
                                 fillAlpha ? Types::PlottableSettingId::FillAlpha
                                           : Types::PlottableSettingId::LineWidth,
                                 QVariant(entered));
}

// Hands over to the plot's own colour choice for this one plot; without a model or plot nothing
// happens.
void PlotIDWidget::chooseColor()
{
    if (Plot *plot = m_model ? m_model->plot() : nullptr)
        plot->chooseColor(Types::ColorItemKind::Plottable, plotColorItem(m_group, m_plottable));
}

void PlotIDWidget::resetColor()
{
    if (Plot *plot = m_model ? m_model->plot() : nullptr)
        plot->resetColor(Types::ColorItemKind::Plottable, plotColorItem(m_group, m_plottable));
}

} // namespace Zv::Plot
