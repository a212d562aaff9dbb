/*
 * Shows one axis as a strip of buttons and turns each click into a request for a selection holding
 * just that axis. The display follows the axis and not the click: when the model emits dataChanged
 * for the row, the widget reads colours, visibility and grid mode from the axis again. The axis is
 * looked up by direction and identifier on each use and never kept, so it may disappear between
 * two clicks. The model is held by a QPointer, and the click handlers do nothing once it is gone.
 */
#include "plot/tables/axisidwidget.h"

#include "plot/axes/axis.h"
#include "plot/plot/coloritemselection.h"
#include "plot/plot/plot.h"
#include "plot/tables/axisidaxiscolorwidget.h"
#include "plot/tables/axismodel.h"
#include "plot/types/coloritemkind.h"
#include "plot/types/icons.h"

#include <qcustomplot.h>

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace Zv::Plot {

namespace {

const QString menuIndicatorOff = QStringLiteral("QToolButton::menu-indicator { image: none; }");

struct GridModeEntry
{
    Types::AxisGridShowMode mode;
    const char *statusTip;
};

// The constructor walks this table, so its order is the order of the menu entries. A mode without
// an entry here would have no action, and showing it would leave all entries unticked.
constexpr GridModeEntry gridModeEntries[] = {
        {Types::AxisGridShowMode::ShowWhenSelected,
         "Show the grid of the selected axes when those axes are selected"},
        {Types::AxisGridShowMode::ShowAlways, "Always show the grid of the selected axes"},
        {Types::AxisGridShowMode::ShowNever, "Never show the grid of the selected axes"},
};

// A missing axis, or one without a QCPAxis behind it, counts as hidden, so callers may pass a null
// pointer.
bool isAxisShown(const Axis *axis)
{
    const QCPAxis *impl = axis ? axis->impl() : nullptr;
    return impl && impl->visible();
}

} // namespace

// A null model is allowed: no node is found, both colour buttons turn red and no model signal is
// connected.
AxisIDWidget::AxisIDWidget(AxisModel *model, Types::AxisDirection direction, Types::AxisID id,
                           QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_direction(direction)
    , m_id(id)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const AxisModelNode::AxisNode *node = m_model ? m_model->findAxisNode(direction, id) : nullptr;
    const Axis *axis = node && node->plot() ? node->plot()->findAxis(id, direction) : nullptr;
    // Without a node both buttons start red. With a node whose axis the plot does not know, the
    // colours stay invalid and the buttons uncoloured; otherwise the axis supplies both.
    QColor axisColor = node ? QColor() : QColor(Qt::red);
    QColor gridColor = axisColor;
    if (axis) {
        axisColor = axis->axisColor();
        gridColor = axis->gridColor();
    }

    m_axisColor = new AxisIDAxisColorWidget(this, QStringLiteral("Axis"), axisColor, true);
    // The menus of the two colour buttons and the strip's own menu below end in the same slots, so
    // a colour command acts alike from either place.
    connect(m_axisColor, &AxisIDAxisColorWidget::colorChangeRequested, this,
            &AxisIDWidget::onSetColorClicked);
    connect(m_axisColor, &AxisIDAxisColorWidget::colorResetRequested, this,
            &AxisIDWidget::onResetColorClicked);
    m_gridColor = new AxisIDAxisColorWidget(this, QStringLiteral("Grid"), gridColor, false);
    connect(m_gridColor, &AxisIDAxisColorWidget::colorChangeRequested, this,
            &AxisIDWidget::onSetGridColorClicked);
    connect(m_gridColor, &AxisIDAxisColorWidget::colorResetRequested, this,
            &AxisIDWidget::onResetGridColorClicked);

    m_visibility = new QToolButton(this);
    m_visibility->setAutoRaise(true);
    m_visibility->setAutoFillBackground(false);
    // m_shownVisibility starts as false and showVisibility(false) returns early, so the matching
    // icon has to be set here.
    m_visibility->setIcon(Icons::hideIcon());

    m_menu = new QMenu(this);
    for (const GridModeEntry &entry : gridModeEntries) {
        QAction *action = addMenuEntry(
                QStringLiteral("Grid ") + Types::axisGridShowModeToText(entry.mode),
                QString::fromLatin1(entry.statusTip));
        action->setCheckable(true);
        // The lambda runs long after the loop has ended, so it captures its own copy of the mode.
        const Types::AxisGridShowMode mode = entry.mode;
        connect(action, &QAction::triggered, this, [this, mode] { onGridShowModeClicked(mode); });
        // The menu owns the action; the map only points at it, which holds as long as m_menu
        // lives.
        m_gridModeActions[mode] = action;
    }
    m_menu->addSeparator();
    connect(addMenuEntry(QStringLiteral("Set &Axis Color"),
                         QStringLiteral("Set the color of the selected axes")),
            &QAction::triggered, this, &AxisIDWidget::onSetColorClicked);
    connect(addMenuEntry(QStringLiteral("Reset Axis &Color"),
                         QStringLiteral("Reset the color of the selected axes to default")),
            &QAction::triggered, this, &AxisIDWidget::onResetColorClicked);
    connect(addMenuEntry(QStringLiteral("Set &Grid Color"),
                         QStringLiteral("Set the color of the grid of the selected axes")),
            &QAction::triggered, this, &AxisIDWidget::onSetGridColorClicked);
    connect(addMenuEntry(QStringLiteral("Reset Grid &Color"),
                         QStringLiteral("Reset the color of the grid of the selected axes to "
                                        "default")),
            &QAction::triggered, this, &AxisIDWidget::onResetGridColorClicked);
    m_menu->addSeparator();
    connect(addMenuEntry(QStringLiteral("Set &Name"),
                         QStringLiteral("Set the name of the selected axes")),
            &QAction::triggered, this, &AxisIDWidget::onSetNameClicked);

    m_menuButton = new QToolButton(this);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(menuIndicatorOff);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setAutoFillBackground(false);
    m_menuButton->setIcon(Icons::menuIcon());
    m_menuButton->setMenu(m_menu);

    layout->addWidget(m_visibility);
    layout->addWidget(m_menuButton);
    layout->addWidget(m_axisColor);
    layout->addWidget(m_gridColor);

    // The first state is read directly, since dataChanged reports later changes only. A node
    // without an axis shows as hidden, with the ShowWhenSelected entry ticked.
    if (node) {
        showVisibility(isAxisShown(axis));
        showGridShowMode(axis ? axis->gridShowMode() : Types::AxisGridShowMode::ShowWhenSelected);
    }

    if (m_model)
        connect(m_model.data(), &QAbstractItemModel::dataChanged, this,
                &AxisIDWidget::onAxisModelDataChanged);
    connect(m_visibility, &QToolButton::clicked, this, &AxisIDWidget::onVisibilityClicked);
}

AxisIDWidget::~AxisIDWidget() = default;

QAction *AxisIDWidget::addMenuEntry(const QString &text, const QString &statusTip)
{
    QAction *action = m_menu->addAction(text);
    action->setStatusTip(statusTip);
    return action;
}

QAction *AxisIDWidget::gridModeAction(Types::AxisGridShowMode mode) const
{
    const auto found = m_gridModeActions.find(mode);
    return found == m_gridModeActions.end() ? nullptr : found->second;
}

// Besides changing the icon this records the state that onVisibilityClicked inverts, so the icon
// and the next click always agree.
void AxisIDWidget::showVisibility(bool visible)
{
    if (visible == m_shownVisibility)
        return;
    m_shownVisibility = visible;
    m_visibility->setIcon(visible ? Icons::eyeIcon() : Icons::hideIcon());
    m_visibility->setToolTip(visible ? QStringLiteral("Click to hide plot")
                                     : QStringLiteral("Click to show plot"));
}

// The actions form no exclusive group, so all are unticked before the one for the mode is ticked.
// setChecked does not emit triggered, so this cannot start onGridShowModeClicked again.
void AxisIDWidget::showGridShowMode(Types::AxisGridShowMode mode)
{
    for (const auto &entry : m_gridModeActions)
        entry.second->setChecked(false);
    if (QAction *action = gridModeAction(mode))
        action->setChecked(true);
}

void AxisIDWidget::onAxisModelDataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight)
{
    if (!m_model)
        return;
    // The corners of a dataChanged range share one parent, so that of topLeft serves for all
    // cells.
    const QModelIndex parent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const auto *node = dynamic_cast<const AxisModelNode::AxisNode *>(
                    PlotModel::nodeOf(m_model->index(row, column, parent)));
            // Rows of other axes and of sources are passed over. For a change of rows 0 to 2 with
            // this axis in row 1, both cells of row 0 are skipped, cell (1, 0) matches and row 2
            // is not looked at.
            if (!node || node->direction() != m_direction || node->axisId() != m_id)
                continue;
            const Axis *axis = node->plot() ? node->plot()->findAxis(m_id, m_direction) : nullptr;
            if (axis) {
                // setColor rebuilds the button's style sheet, so it is called for a real change
                // only. An invalid colour is ignored and the button keeps the last colour it had.
                if (axis->axisColor().isValid() && axis->axisColor() != m_axisColor->color())
                    m_axisColor->setColor(axis->axisColor());
                if (axis->gridColor().isValid() && axis->gridColor() != m_gridColor->color())
                    m_gridColor->setColor(axis->gridColor());
            }
            showVisibility(isAxisShown(axis));
            showGridShowMode(axis ? axis->gridShowMode()
                                  : Types::AxisGridShowMode::ShowWhenSelected);
            return; // the other columns name the same axis
        }
    }
}

void AxisIDWidget::onVisibilityClicked()
{
    if (!m_model || !m_model->plot())
        return;
    AxisSelection axes;
    axes[m_direction].insert(m_id);
    // The opposite of the shown state is requested. The icon stays as it is until the model
    // reports the change.
    m_model->plot()->setAxesVisibility(axes, !m_shownVisibility, false);
}

// The colour slots meet here: axisColor picks the kind and reset picks the command, so
// chooseColor(false, true) resets the grid colour. The new colour reaches the buttons through the
// model's dataChanged.
void AxisIDWidget::chooseColor(bool axisColor, bool reset)
{
    if (!m_model || !m_model->plot())
        return;
    ColorItemSelection items;
    ColorItemInfo::Axis item;
    item.direction = m_direction;
    item.id = m_id;
    items.axes.insert(item);
    const Types::ColorItemKind kind = axisColor ? Types::ColorItemKind::Axis
                                                : Types::ColorItemKind::Grid;
    if (reset)
        m_model->plot()->resetColor(kind, items);
    else
        m_model->plot()->chooseColor(kind, items);
}

void AxisIDWidget::onSetColorClicked()
{
    chooseColor(true, false);
}

void AxisIDWidget::onResetColorClicked()
{
    chooseColor(true, true);
}

void AxisIDWidget::onSetGridColorClicked()
{
    chooseColor(false, false);
}

void AxisIDWidget::onResetGridColorClicked()
{
    chooseColor(false, true);
}

void AxisIDWidget::onGridShowModeClicked(Types::AxisGridShowMode mode)
{
    if (!m_model)
        return;
    // The model wraps the axis in a selection and passes the mode on to its plot; it does not
    // touch its own tree.
    m_model->setAxisGridShowMode(m_direction, m_id, mode);
    // Choosing the mode the axis has already unticks its entry and changes nothing that the
    // model would report: the axis' mode is shown again.
    const Axis *axis = m_model->plot() ? m_model->plot()->findAxis(m_id, m_direction) : nullptr;
    if (axis)
        showGridShowMode(axis->gridShowMode());
}

void AxisIDWidget::onSetNameClicked()
{
    if (!m_model || !m_model->plot())
        return;
    AxisSelection axes;
    axes[m_direction].insert(m_id);
    // No button shows the name, so nothing in this widget needs refreshing afterwards.
    m_model->plot()->editAxisName(axes);
}

} // namespace Zv::Plot

#include "moc_axisidwidget.cpp"
