/*
 * Lets the user edit key sequences and tool bars on models that belong to the dialog, and writes
 * the result to the program's managers in apply(). The shortcut list and the command tree select
 * each other's matching row, and both can add a command to the tool bar selected in the third
 * pane. loadToolbars() fills the tool bar model from the live tool bars, the slots edit that
 * model, and apply() rebuilds tool bars and key sequences from the models. Reported model changes
 * set m_modified, which enables Apply and is passed on to an export.
 */
#include "plot/app/widgets/configureactionsdialog.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/actionsmodelnode.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/dialogs/shortcutsmodel.h"
#include "plot/dialogs/shortcutsview.h"
#include "plot/dialogs/toolbarsmodel.h"
#include "plot/dialogs/toolbarsmodelnode.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Base::App::Action;

namespace {

constexpr int maxEditLength = 256;

// PortableText gives the same string on each platform and in each language, for example "Ctrl+S",
// so it can serve as the key for isFixedShortcut() as well as in messages.
QString portableText(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::PortableText);
}

bool isFixedSequence(const QKeySequence &sequence)
{
    return !sequence.isEmpty() && Base::App::isFixedShortcut(portableText(sequence));
}

// The qualified call takes QAction's text even if Action declares a text() of its own. All
// ampersands go, so "&Save" becomes "Save" and a doubled "&&" disappears too.
QString textWithoutMnemonics(const Action &action)
{
    return action.QAction::text().remove(QLatin1Char('&'));
}

// A row of widgets without margins, the given widgets first.
QWidget *widgetRow(QWidget *parent, std::initializer_list<QWidget *> widgets, bool spacer)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // The stretch takes up the spare width, so buttons keep their size at the left; without it the
    // widgets share the full row.
    if (spacer)
        layout->addStretch();
    return row;
}

// The one selected row of a view (column 0); invalid with none or several.
QModelIndex singleSelectedRow(const QAbstractItemView &view)
{
    const QItemSelectionModel *selection = view.selectionModel();
    if (!selection)
        return QModelIndex();
    // selectedRows() counts a row only if it is selected in all columns, which the SelectRows
    // behaviour of the three views ensures.
    const QModelIndexList rows = selection->selectedRows();
    return rows.size() == 1 ? rows.front() : QModelIndex();
}

// singleSelectedRow() relies on the selection set up here: one whole row at a time. The columns
// follow their contents, and the user can neither click nor move the header sections.
void setUpTreeView(QTreeView &view)
{
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *header = view.header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
}

// Leaves the current index as it is, so this reaches the selectionChanged slots but not the
// currentChanged ones.
void selectRow(QAbstractItemView &view, const QModelIndex &index)
{
    view.selectionModel()->select(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(index);
}

// Makes column 0 of the current row the view's current index without touching the selection.
void moveCurrentToFirstColumn(QAbstractItemView &view, const QModelIndex &current)
{
    // The test for column 0 also ends the recursion: setCurrentIndex() below emits currentChanged
    // again, this time with column 0.
    if (!current.isValid() || current.column() == 0)
        return;
    const QModelIndex first = current.sibling(current.row(), 0);
    if (first.isValid())
        view.selectionModel()->setCurrentIndex(first, QItemSelectionModel::Current);
}

} // namespace

// The order of the steps matters. The models come first because the pane builders hand them to the
// views, and setModel() creates the selection models that the connections refer to. Connecting
// before the panes exist, or giving a view another model later, would leave the selection slots
// unattached.
ConfigureActionsDialog::ConfigureActionsDialog(const Program &program)
    : CenteredDialog(program.mainWindow)
    , m_program(program)
    , m_delayedCalls(std::make_unique<Base::Util::DelayedCallManager>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Configure &Shortcuts and Toolbars...")
                           .remove(QLatin1Char('&'))
                           .remove(QLatin1Char('.')));

    m_shortcutsModel = std::make_unique<ShortcutsModel>();
    m_shortcutsProxy = std::make_unique<QSortFilterProxyModel>();
    m_shortcutsProxy->setSourceModel(m_shortcutsModel.get());
    m_actionsModel = std::make_unique<ActionsModel>(m_program.menus, m_program.commandsWithoutMenu,
                                                    m_shortcutsModel.get());
    m_toolbarsModel = std::make_unique<ToolbarsModel>();

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(createShortcutsBox());
    splitter->addWidget(createActionsBox());
    splitter->addWidget(createToolbarsBox());
    // Extra width goes to the middle "Actions" pane, the same one that updateSplitterSize() takes
    // width from or gives it to.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    m_widgets.splitter = splitter;

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                 | QDialogButtonBox::Apply
                                                 | QDialogButtonBox::Reset
                                                 | QDialogButtonBox::RestoreDefaults,
                                         this);
    m_widgets.buttons = buttons;
    m_widgets.ok = buttons->button(QDialogButtonBox::Ok);
    m_widgets.cancel = buttons->button(QDialogButtonBox::Cancel);
    m_widgets.apply = buttons->button(QDialogButtonBox::Apply);
    // Reset and RestoreDefaults only provide two places in the button box for the exports, and
    // their texts are replaced below. Like Apply, they emit neither accepted() nor rejected(), so
    // these three are connected through their own clicked() signals.
    m_widgets.exportShortcuts = buttons->button(QDialogButtonBox::Reset);
    m_widgets.exportToolbars = buttons->button(QDialogButtonBox::RestoreDefaults);
    m_widgets.exportShortcuts->setText(QStringLiteral("Export Shortcuts"));
    m_widgets.exportToolbars->setText(QStringLiteral("Export Toolbars"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addWidget(buttons);

    const Widgets &w = m_widgets;
    connect(w.shortcutsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ConfigureActionsDialog::onShortcutCurrentChanged);
    connect(w.shortcutsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConfigureActionsDialog::onShortcutSelectionChanged);
    connect(w.actionsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ConfigureActionsDialog::onActionCurrentChanged);
    connect(w.actionsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConfigureActionsDialog::onActionSelectionChanged);
    connect(w.toolbarsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConfigureActionsDialog::onToolbarSelectionChanged);
    connect(w.toolbarAdd, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onAddToolbarButtonClicked);
    connect(w.toolbarRemove, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onRemoveToolbarButtonClicked);
    connect(w.toolbarMoveUp, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onMoveToolbarUpButtonClicked);
    connect(w.toolbarMoveDown, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onMoveToolbarDownButtonClicked);
    connect(w.actionMoveUp, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onMoveActionUpButtonClicked);
    connect(w.actionMoveDown, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onMoveActionDownButtonClicked);
    connect(w.actionRemove, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onRemoveActionButtonClicked);
    connect(w.actionAddToToolbar, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onActionAddToToolbarButtonClicked);
    connect(w.shortcutAddToToolbar, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onShortcutAddToToolbarButtonClicked);
    connect(w.actionSetShortcut, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onActionSetShortcutButtonClicked);
    connect(w.shortcutSetShortcut, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onShortcutSetShortcutButtonClicked);
    connect(w.shortcutsView, &QAbstractItemView::doubleClicked, this,
            &ConfigureActionsDialog::onShortcutDoubleClicked);
    connect(w.actionsView, &QAbstractItemView::doubleClicked, this,
            &ConfigureActionsDialog::onActionDoubleClicked);
    connect(w.actionAlias, &QLineEdit::textChanged, this,
            &ConfigureActionsDialog::onActionAliasChanged);
    connect(w.toolbarName, &QLineEdit::textChanged, this,
            &ConfigureActionsDialog::onToolbarNameChanged);
    connect(w.toolbarVisible, &QCheckBox::toggled, this,
            &ConfigureActionsDialog::onToolbarVisibleChanged);
    connect(w.toolbarPosition, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ConfigureActionsDialog::onToolbarPositionChanged);
    connect(w.toolbarBreak, &QCheckBox::toggled, this,
            &ConfigureActionsDialog::onToolbarBreakChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConfigureActionsDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConfigureActionsDialog::onReject);
    connect(w.apply, &QPushButton::clicked, this, &ConfigureActionsDialog::onApplyClicked);
    connect(w.exportShortcuts, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onExportShortcutsClicked);
    connect(w.exportToolbars, &QPushButton::clicked, this,
            &ConfigureActionsDialog::onExportToolbarsClicked);

    // Asks for 60% of the main window's size, centred on it: for a window of 1000 x 800 at (100,
    // 50) that is 600 x 480 at (300, 210). move() uses the size that resize() really set, which a
    // minimum size may have made larger.
    if (QWidget *parent = m_program.mainWindow) {
        const QRect area = parent->geometry();
        resize(static_cast<int>(0.6 * area.width()), static_cast<int>(0.6 * area.height()));
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    loadToolbars();

    w.apply->setEnabled(m_modified);
    // Connected only after loadToolbars(), so that filling the model does not count as a change
    // made by the user.
    connect(m_actionsModel.get(), &QAbstractItemModel::dataChanged, this,
            &ConfigureActionsDialog::onDataChanged);
    connect(m_toolbarsModel.get(), &QAbstractItemModel::dataChanged, this,
            &ConfigureActionsDialog::onDataChanged);
}

ConfigureActionsDialog::~ConfigureActionsDialog()
{
    // The views go with the dialog's children, after the models: they let go of them first.
    m_delayedCalls.reset();
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{
                 m_widgets.shortcutsView, m_widgets.actionsView, m_widgets.toolbarsView}) {
        // Taking the model away can change the selection, and the slots would then read views and
        // models that are being let go. The disconnect has to come first, because setModel() gives
        // the view another selection model.
        view->selectionModel()->disconnect(this);
        view->setModel(nullptr);
    }
    // The proxy refers to its source model, so it is deleted before it.
    m_shortcutsProxy.reset();
    m_shortcutsModel.reset();
}

QGroupBox *ConfigureActionsDialog::createShortcutsBox()
{
    auto *box = new QGroupBox(QStringLiteral("Shortcuts"), this);
    m_widgets.shortcutsBox = box;
    auto *view = new ShortcutsView(box);
    // The view shows the sorted proxy, so its row numbers differ from those of m_shortcutsModel:
    // source row 5 may be shown as row 0. Indexes are converted with mapToSource() and
    // mapFromSource() wherever the view and the model meet.
    view->setModel(m_shortcutsProxy.get());
    view->setSortingEnabled(true);
    view->sortByColumn(0, Qt::AscendingOrder);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    // setSortingEnabled() shows the sort indicator, so hiding it has to come after that call. With
    // the sections not clickable either, the list stays sorted by its first column.
    header->setSortIndicatorShown(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
    view->setShowGrid(false);
    m_widgets.shortcutsView = view;

    m_widgets.shortcutAddToToolbar = new QPushButton(QStringLiteral("Add to Toolbar"), box);
    m_widgets.shortcutSetShortcut = new QPushButton(QStringLiteral("Set Shortcut"), box);
    // Nothing is selected yet. updateShortcutsButtons() enables both later, the first one only if
    // a tool bar is selected as well.
    m_widgets.shortcutAddToToolbar->setEnabled(false);
    m_widgets.shortcutSetShortcut->setEnabled(false);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(view);
    layout->addWidget(widgetRow(
            box, {m_widgets.shortcutAddToToolbar, m_widgets.shortcutSetShortcut}, true));
    return box;
}

QGroupBox *ConfigureActionsDialog::createActionsBox()
{
    auto *box = new QGroupBox(QStringLiteral("Actions"), this);
    auto *view = new QTreeView(box);
    view->setModel(m_actionsModel.get());
    setUpTreeView(*view);
    m_widgets.actionsView = view;

    m_widgets.actionAddToToolbar = new QPushButton(QStringLiteral("Add to Toolbar"), box);
    m_widgets.actionSetShortcut = new QPushButton(QStringLiteral("Set Shortcut"), box);
    m_widgets.actionAddToToolbar->setEnabled(false);
    m_widgets.actionSetShortcut->setEnabled(false);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(view);
    layout->addWidget(
            widgetRow(box, {m_widgets.actionAddToToolbar, m_widgets.actionSetShortcut}, true));
    return box;
}

QGroupBox *ConfigureActionsDialog::createToolbarsBox()
{
    auto *box = new QGroupBox(QStringLiteral("Toolbars"), this);
    auto *view = new QTreeView(box);
    view->setModel(m_toolbarsModel.get());
    setUpTreeView(*view);
    m_widgets.toolbarsView = view;

    Widgets &w = m_widgets;
    auto *actionBox = new QGroupBox(QStringLiteral("Action"), box);
    w.actionName = new QLineEdit(actionBox);
    w.actionName->setMaxLength(maxEditLength);
    // The command's name is shown for reference; what the user can change for an entry of a tool
    // bar is the alias below.
    w.actionName->setReadOnly(true);
    w.actionName->setEnabled(false);
    w.actionAlias = new QLineEdit(actionBox);
    w.actionAlias->setMaxLength(maxEditLength);
    w.actionAlias->setEnabled(false);
    w.actionMoveUp = new QPushButton(QStringLiteral("Move Up"), actionBox);
    w.actionMoveDown = new QPushButton(QStringLiteral("Move Down"), actionBox);
    w.actionRemove = new QPushButton(QStringLiteral("Remove"), actionBox);
    for (QPushButton *button : {w.actionMoveUp, w.actionMoveDown, w.actionRemove})
        button->setEnabled(false);
    auto *actionLayout = new QVBoxLayout(actionBox);
    actionLayout->addWidget(
            widgetRow(actionBox, {new QLabel(QStringLiteral("Name: "), actionBox), w.actionName},
                      false));
    actionLayout->addWidget(widgetRow(
            actionBox, {new QLabel(QStringLiteral("Alias: "), actionBox), w.actionAlias}, false));
    actionLayout->addWidget(
            widgetRow(actionBox, {w.actionMoveUp, w.actionMoveDown, w.actionRemove}, true));

    auto *toolbarBox = new QGroupBox(QStringLiteral("Toolbar"), box);
    w.toolbarName = new QLineEdit(toolbarBox);
    w.toolbarName->setMaxLength(maxEditLength);
    w.toolbarName->setEnabled(false);
    w.toolbarPosition = new QComboBox(toolbarBox);
    const char *const sides[] = {"Left", "Right", "Top", "Bottom"};
    // The loop counter is stored as item data, and that data, not the text, is the position given
    // to the model: Left is 0, Right 1, Top 2 and Bottom 3. Reordering the names would change the
    // meaning of the positions that are loaded and applied.
    for (int side = 0; side < 4; ++side)
        w.toolbarPosition->addItem(QString::fromLatin1(sides[side]), side);
    w.toolbarPosition->setCurrentIndex(2);
    w.toolbarPosition->setEnabled(false);
    w.toolbarVisible = new QCheckBox(toolbarBox);
    w.toolbarVisible->setChecked(true);
    w.toolbarVisible->setEnabled(false);
    w.toolbarBreak = new QCheckBox(toolbarBox);
    w.toolbarBreak->setChecked(false);
    w.toolbarBreak->setEnabled(false);
    w.toolbarAdd = new QPushButton(QStringLiteral("Add"), toolbarBox);
    w.toolbarRemove = new QPushButton(QStringLiteral("Remove"), toolbarBox);
    w.toolbarMoveUp = new QPushButton(QStringLiteral("Move Up"), toolbarBox);
    w.toolbarMoveDown = new QPushButton(QStringLiteral("Move Down"), toolbarBox);
    for (QPushButton *button : {w.toolbarAdd, w.toolbarRemove, w.toolbarMoveUp, w.toolbarMoveDown})
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // "Add" is left out, as it needs no selection; updateAllWidgets() enables the others once a
    // tool bar is selected.
    for (QPushButton *button : {w.toolbarRemove, w.toolbarMoveUp, w.toolbarMoveDown})
        button->setEnabled(false);
    auto *toolbarLayout = new QVBoxLayout(toolbarBox);
    toolbarLayout->addWidget(widgetRow(
            toolbarBox, {new QLabel(QStringLiteral("Name: "), toolbarBox), w.toolbarName}, false));
    toolbarLayout->addWidget(widgetRow(
            toolbarBox, {new QLabel(QStringLiteral("Position: "), toolbarBox), w.toolbarPosition},
            true));
    toolbarLayout->addWidget(widgetRow(
            toolbarBox, {new QLabel(QStringLiteral("Visible: "), toolbarBox), w.toolbarVisible},
            true));
    toolbarLayout->addWidget(widgetRow(
            toolbarBox, {new QLabel(QStringLiteral("Insert Break: "), toolbarBox), w.toolbarBreak},
            true));
    toolbarLayout->addWidget(widgetRow(toolbarBox, {w.toolbarAdd, w.toolbarRemove}, true));
    toolbarLayout->addWidget(widgetRow(toolbarBox, {w.toolbarMoveUp, w.toolbarMoveDown}, true));

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(view);
    layout->addWidget(actionBox);
    layout->addWidget(toolbarBox);
    return box;
}

// Copies the live tool bars into the model, going through the manager's layout by side, then by
// row, then along the row. The model's order therefore follows the layout, and apply() creates the
// tool bars again in the model's order. Without a manager the model stays empty.
void ConfigureActionsDialog::loadToolbars()
{
    ToolbarManager *manager = m_program.toolbarManager;
    if (!manager)
        return;
    for (const auto &[position, rows] : manager->toolbarLayout()) {
        bool firstRow = true;
        for (const auto &row : rows) {
            for (const auto &along : row.second) {
                for (Base::App::ToolBar *toolbar : along.second) {
                    const QModelIndex index = m_toolbarsModel->appendToolbar().second;
                    // Asked of its own window, so that a hidden main window hides no tool bar.
                    m_toolbarsModel->setToolbarVisible(
                            index, toolbar->isVisibleTo(toolbar->parentWidget()));
                    m_toolbarsModel->setToolbarName(index, toolbar->windowTitle());
                    m_toolbarsModel->setToolbarPosition(index, position);
                    m_toolbarsModel->setToolbarInsertBreak(index, !firstRow);
                    for (const auto &entry : toolbar->entries()) {
                        // Entries that are not of type Action, or hold null, are not taken into
                        // the model.
                        auto *action = qobject_cast<Action *>(entry.second);
                        if (!action)
                            continue;
                        const QModelIndex added
                                = m_toolbarsModel->insertAction(index, action, QModelIndex()).second;
                        m_toolbarsModel->setActionAlias(index, added, entry.first);
                    }
                }
            }
            firstRow = false;
        }
    }
    m_widgets.toolbarsView->expandAll();
}

void ConfigureActionsDialog::showEvent(QShowEvent *event)
{
    CenteredDialog::showEvent(event);
    // Put off rather than done here, because the splitter and the list have their real sizes only
    // once the shown dialog has been laid out.
    m_delayedCalls->schedule(0, this, &ConfigureActionsDialog::updateSplitterSize);
}

void ConfigureActionsDialog::updateSplitterSize()
{
    QList<int> sizes = m_widgets.splitter->sizes();
    if (sizes.isEmpty())
        return;
    // The list lies in a layout inside a group box, so the margins of both add to its width: a
    // hint of 240 with layout margins of 9 + 9 and box margins of 3 + 3 gives 264.
    const QMargins layoutMargins = m_widgets.shortcutsBox->layout()->contentsMargins();
    const QMargins boxMargins = m_widgets.shortcutsBox->contentsMargins();
    const int wanted = m_widgets.shortcutsView->sizeHint().width() + layoutMargins.left()
            + layoutMargins.right() + boxMargins.left() + boxMargins.right();
    // The splitter spreads a change of the total over all panes; the stretching "Actions" pane
    // gives or takes the difference, so that the list gets the width it asks for.
    if (sizes.size() > 1)
        sizes[1] = qMax(0, sizes[1] - (wanted - sizes[0]));
    sizes[0] = wanted;
    // With panes of 200, 500 and 300 and a wanted width of 264, the middle pane shrinks by 64 to
    // 436 and the total stays 1000. If the middle pane is too narrow to give that much, qMax()
    // stops it at 0.
    m_widgets.splitter->setSizes(sizes);
}

// ---- selected items ----

ConfigureActionsDialog::ToolbarSelection ConfigureActionsDialog::selectedToolbar() const
{
    // Climbs from the selected row towards the root until it meets a tool bar, so a selected
    // command answers with the tool bar that holds it. The index returned is in column 0. With no
    // single row selected the node is null, which the callers test before they use the index.
    for (QModelIndex index = singleSelectedRow(*m_widgets.toolbarsView); index.isValid();
         index = index.parent()) {
        ToolbarsModelNode *node = m_toolbarsModel->nodeFromIndex(index);
        if (node && node->isToolbar())
            return {node, index.sibling(index.row(), 0)};
    }
    return {nullptr, QModelIndex()};
}

ConfigureActionsDialog::ToolbarSelection ConfigureActionsDialog::selectedToolbarAction() const
{
    // This index may be invalid, and it is looked up all the same; the test of the node below
    // covers that case. With a tool bar itself selected the result is null, unlike in
    // selectedToolbar().
    const QModelIndex index = singleSelectedRow(*m_widgets.toolbarsView);
    ToolbarsModelNode *node = m_toolbarsModel->nodeFromIndex(index);
    if (node && node->isAction())
        return {node, index};
    return {nullptr, QModelIndex()};
}

ActionsModelNode *ConfigureActionsDialog::selectedAction() const
{
    ActionsModelNode *node
            = m_actionsModel->nodeFromIndex(singleSelectedRow(*m_widgets.actionsView));
    return node && node->isAction() ? node : nullptr;
}

int ConfigureActionsDialog::selectedShortcutRow() const
{
    // The result is a row of m_shortcutsModel, not of the sorted view. Callers pass a result of -1
    // straight on to entryAt() and count on getting null for it.
    const QModelIndex index
            = m_shortcutsProxy->mapToSource(singleSelectedRow(*m_widgets.shortcutsView));
    return index.isValid() && m_shortcutsModel->entryAt(index.row()) ? index.row() : -1;
}

// ---- selection and enabling ----

void ConfigureActionsDialog::onShortcutCurrentChanged(const QModelIndex &current,
                                                      const QModelIndex &)
{
    moveCurrentToFirstColumn(*m_widgets.shortcutsView, current);
}

void ConfigureActionsDialog::onActionCurrentChanged(const QModelIndex &current,
                                                    const QModelIndex &)
{
    moveCurrentToFirstColumn(*m_widgets.actionsView, current);
}

// The two flags stop the list and the tree from selecting each other in turn. Selecting a shortcut
// sets this slot's flag and selects the command, which runs onActionSelectionChanged(); that slot
// sees the flag, leaves the list alone and only updates its buttons. The other direction works the
// same way.
void ConfigureActionsDialog::onShortcutSelectionChanged(const QItemSelection &,
                                                        const QItemSelection &)
{
    if (m_handlingShortcutSelection)
        return;
    m_handlingShortcutSelection = true;
    if (!m_handlingActionSelection) {
        if (const ShortcutsModel::Entry *entry = m_shortcutsModel->entryAt(selectedShortcutRow())) {
            const QModelIndex action = m_actionsModel->indexOf(entry->keySequence);
            // If the tree has no command with this sequence, it keeps its selection; in the
            // opposite case onActionSelectionChanged() clears the list.
            if (action.isValid()) {
                m_widgets.actionsView->expand(action.parent());
                selectRow(*m_widgets.actionsView, action);
            }
        }
    }
    updateShortcutsButtons();
    m_handlingShortcutSelection = false;
}

void ConfigureActionsDialog::onActionSelectionChanged(const QItemSelection &,
                                                      const QItemSelection &)
{
    if (m_handlingActionSelection)
        return;
    m_handlingActionSelection = true;
    if (!m_handlingShortcutSelection) {
        const ActionsModelNode *node
                = m_actionsModel->nodeFromIndex(singleSelectedRow(*m_widgets.actionsView));
        if (node && node->isAction()) {
            const QModelIndex row
                    = m_shortcutsProxy->mapFromSource(m_shortcutsModel->indexOf(node->shortcut()));
            if (row.isValid())
                selectRow(*m_widgets.shortcutsView, row);
            else
                m_widgets.shortcutsView->clearSelection();
        } else if (node) {
            // A selected node that is no command has no sequence to show, so the list is cleared.
            // If the lookup gives no node, the list is left alone.
            m_widgets.shortcutsView->clearSelection();
        }
    }
    m_handlingActionSelection = false;
    updateActionsButtons();
}

void ConfigureActionsDialog::onToolbarSelectionChanged(const QItemSelection &,
                                                       const QItemSelection &)
{
    updateAllWidgets();
}

void ConfigureActionsDialog::updateShortcutsButtons()
{
    const bool shortcut = selectedShortcutRow() >= 0;
    m_widgets.shortcutAddToToolbar->setEnabled(shortcut && selectedToolbar().first);
    m_widgets.shortcutSetShortcut->setEnabled(shortcut);
}

void ConfigureActionsDialog::updateActionsButtons()
{
    const bool action = selectedAction() != nullptr;
    m_widgets.actionAddToToolbar->setEnabled(action && selectedToolbar().first);
    m_widgets.actionSetShortcut->setEnabled(action);
}

// Derives the enabled states and the editors' contents anew from the selection and the models, so
// a slot that adds, moves or removes something just ends with this call. A move can change the
// selected row's number without a selectionChanged signal, and the Move buttons depend on that
// number.
void ConfigureActionsDialog::updateAllWidgets()
{
    const Widgets &w = m_widgets;
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    const auto [action, actionIndex] = selectedToolbarAction();
    const int toolbarCount = m_toolbarsModel->rowCount();
    const int actionCount = action ? m_toolbarsModel->rowCount(actionIndex.parent()) : 0;

    w.toolbarAdd->setEnabled(true);
    w.toolbarRemove->setEnabled(toolbar);
    w.toolbarMoveUp->setEnabled(toolbar && toolbarIndex.row() > 0);
    // The last row cannot go further down: with 3 tool bars, row 2 fails the test 2 < 2.
    w.toolbarMoveDown->setEnabled(toolbar && toolbarIndex.row() < toolbarCount - 1);
    w.actionRemove->setEnabled(action);
    w.actionMoveUp->setEnabled(action && actionIndex.row() > 0);
    w.actionMoveDown->setEnabled(action && actionIndex.row() < actionCount - 1);

    // Filling the editors reports their changes; the slots then store what the node holds.
    w.actionName->setEnabled(false);
    w.actionName->setText(action ? action->name() : QString());
    w.actionAlias->setEnabled(action);
    w.actionAlias->setText(action ? action->alias() : QString());
    w.toolbarName->setEnabled(toolbar);
    w.toolbarName->setText(toolbar ? toolbar->name() : QString());
    w.toolbarVisible->setEnabled(toolbar);
    w.toolbarVisible->setChecked(toolbar && toolbar->isVisible());
    w.toolbarBreak->setEnabled(toolbar);
    w.toolbarBreak->setChecked(toolbar && toolbar->insertBreak());
    w.toolbarPosition->setEnabled(toolbar);
    // The side is looked up by its stored number. Without a tool bar, index -1 leaves the box
    // blank, and onToolbarPositionChanged() ignores it because there is no item data for that
    // index.
    w.toolbarPosition->setCurrentIndex(toolbar ? w.toolbarPosition->findData(toolbar->position())
                                               : -1);

    // The "Add to Toolbar" buttons of the other two panes need a selected tool bar as their
    // target, so a change in this pane affects them as well.
    updateActionsButtons();
    updateShortcutsButtons();
    w.apply->setEnabled(m_modified);
}

// ---- tool bar editing ----

void ConfigureActionsDialog::onAddToolbarButtonClicked()
{
    const QModelIndex index = m_toolbarsModel->appendToolbar().second;
    if (index.isValid())
        selectRow(*m_widgets.toolbarsView, index);
    updateAllWidgets();
}

void ConfigureActionsDialog::onRemoveToolbarButtonClicked()
{
    // With a command selected, this is the tool bar that holds it, so the whole tool bar is
    // removed, not just the command. The two slots that move tool bars treat such a selection in
    // the same way.
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar)
        m_toolbarsModel->removeToolbar(index.row());
    updateAllWidgets();
}

void ConfigureActionsDialog::onMoveToolbarUpButtonClicked()
{
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar && index.row() > 0)
        m_toolbarsModel->moveToolbar(index.row(), index.row() - 1);
    updateAllWidgets();
}

void ConfigureActionsDialog::onMoveToolbarDownButtonClicked()
{
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar && index.row() < m_toolbarsModel->rowCount() - 1)
        m_toolbarsModel->moveToolbar(index.row(), index.row() + 1);
    updateAllWidgets();
}

void ConfigureActionsDialog::onMoveActionUpButtonClicked()
{
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    const auto [action, index] = selectedToolbarAction();
    if (toolbar && action && index.row() > 0)
        m_toolbarsModel->moveAction(toolbarIndex, index.row(), index.row() - 1);
    updateAllWidgets();
}

void ConfigureActionsDialog::onMoveActionDownButtonClicked()
{
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    const auto [action, index] = selectedToolbarAction();
    // The row is counted within its tool bar: with 4 commands, row 3 fails the test 3 < 3 and
    // stays where it is.
    if (toolbar && action && index.row() < m_toolbarsModel->rowCount(toolbarIndex) - 1)
        m_toolbarsModel->moveAction(toolbarIndex, index.row(), index.row() + 1);
    updateAllWidgets();
}

void ConfigureActionsDialog::onRemoveActionButtonClicked()
{
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    const auto [action, index] = selectedToolbarAction();
    if (toolbar && action)
        m_toolbarsModel->removeAction(toolbarIndex, index.row());
    updateAllWidgets();
}

void ConfigureActionsDialog::onActionAliasChanged()
{
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    const auto [action, index] = selectedToolbarAction();
    // Besides typing, this slot runs when updateAllWidgets() fills the editor. If no command is
    // selected the editor is emptied, and the test keeps that empty text out of the model.
    if (toolbar && action)
        m_toolbarsModel->setActionAlias(toolbarIndex, index, m_widgets.actionAlias->text());
}

void ConfigureActionsDialog::onToolbarNameChanged()
{
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar)
        m_toolbarsModel->setToolbarName(index, m_widgets.toolbarName->text());
}

void ConfigureActionsDialog::onToolbarVisibleChanged(bool visible)
{
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar)
        m_toolbarsModel->setToolbarVisible(index, visible);
}

void ConfigureActionsDialog::onToolbarPositionChanged(int item)
{
    const auto [toolbar, index] = selectedToolbar();
    const QVariant side = m_widgets.toolbarPosition->itemData(item);
    if (toolbar && side.isValid())
        m_toolbarsModel->setToolbarPosition(index, side.toInt());
}

void ConfigureActionsDialog::onToolbarBreakChanged(bool insertBreak)
{
    const auto [toolbar, index] = selectedToolbar();
    if (toolbar)
        m_toolbarsModel->setToolbarInsertBreak(index, insertBreak);
}

void ConfigureActionsDialog::addActionToToolbar(Action *action)
{
    const auto [toolbar, toolbarIndex] = selectedToolbar();
    // The callers pass null when no command is selected or when the selected shortcut has no
    // single command.
    if (!toolbar || !action)
        return;
    // A selected command is handed on as the place to insert before. If the tool bar itself is
    // selected, this index is invalid and names no command.
    const QModelIndex before = selectedToolbarAction().second;
    const QModelIndex added = m_toolbarsModel->insertAction(toolbarIndex, action, before).second;
    m_widgets.toolbarsView->expand(toolbarIndex);
    m_widgets.toolbarsView->scrollTo(added.isValid() ? added : toolbarIndex);
    // The selected command may have moved down a row.
    updateAllWidgets();
}

void ConfigureActionsDialog::onActionAddToToolbarButtonClicked()
{
    const ActionsModelNode *node = selectedAction();
    addActionToToolbar(node ? node->action() : nullptr);
}

void ConfigureActionsDialog::onShortcutAddToToolbarButtonClicked()
{
    const ShortcutsModel::Entry *entry = m_shortcutsModel->entryAt(selectedShortcutRow());
    addActionToToolbar(entry ? entry->singleAction() : nullptr);
}

// Takes the button's path even while the button is disabled; without a selected tool bar,
// addActionToToolbar() returns without a change.
void ConfigureActionsDialog::onShortcutDoubleClicked(const QModelIndex &)
{
    onShortcutAddToToolbarButtonClicked();
}

void ConfigureActionsDialog::onActionDoubleClicked(const QModelIndex &)
{
    onActionAddToToolbarButtonClicked();
}

// ---- key sequences ----

void ConfigureActionsDialog::onActionSetShortcutButtonClicked()
{
    const ActionsModelNode *node = selectedAction();
    if (node && node->action())
        editShortcut(node->action());
}

void ConfigureActionsDialog::onShortcutSetShortcutButtonClicked()
{
    const ShortcutsModel::Entry *entry = m_shortcutsModel->entryAt(selectedShortcutRow());
    if (!entry)
        return;
    if (Action *action = entry->singleAction())
        editShortcut(action);
    else
        showError(QStringLiteral("This shortcut is used by multiple actions and can not be "
                                 "changed."));
}

// Settles what concerns the sequence alone: a fixed current key, a cancelled dialog, an unchanged
// sequence and a fixed new key end here. Whether another command holds the new sequence is checked
// in assignShortcut(), which also makes the change.
void ConfigureActionsDialog::editShortcut(Action *action)
{
    if (!action)
        return;
    const QKeySequence current = m_shortcutsModel->shortcutOf(action);
    if (isFixedSequence(current)) {
        showError(QStringLiteral("Shortcut '%1' is fixed and can not be changed.")
                          .arg(portableText(current)));
        return;
    }
    QKeySequence sequence;
    {
        // The block ends the dialog's life before a message box is shown or the change is made;
        // only the sequence is kept.
        GetShortcutDialog dialog(action, current, m_program.shortcutManager, m_program.mainWindow);
        if (dialog.exec() != QDialog::Accepted)
            return;
        sequence = dialog.keySequence();
    }
    // An empty sequence is a valid answer: if the command had a key, it differs from the current
    // one, is not fixed, and goes on to assignShortcut() as a request to clear.
    if (sequence == current)
        return;
    if (isFixedSequence(sequence)) {
        showError(QStringLiteral("Shortcut '%1' can not be assigned to another action.")
                          .arg(portableText(sequence)));
        return;
    }
    assignShortcut(action, sequence);
}

// Changes the dialog's models only; the ShortcutManager learns of it in apply().
void ConfigureActionsDialog::assignShortcut(Action *action, const QKeySequence &sequence)
{
    if (!action)
        return;
    const QKeySequence old = m_shortcutsModel->shortcutOf(action);
    if (isFixedSequence(old)) {
        showError(QStringLiteral("Shortcut '%1' is fixed and can not be changed.")
                          .arg(portableText(old)));
        return;
    }
    // A cleared command goes back to its default on Apply, so the default is what it holds
    // from now on: it is checked and listed like a typed sequence. A command without a default
    // holds no key.
    const bool cleared = sequence.isEmpty();
    // For a command with the default Ctrl+S that now has F5, clearing gives Ctrl+S here; without a
    // default, the result is empty.
    const QKeySequence held = cleared ? action->defaultShortcut() : sequence;
    // Clearing a command that already holds its default ends here, as does clearing one that has
    // neither a key nor a default. m_clearedActions is then left as it was.
    if (held == old)
        return;
    // The sequence differs from the command's old one at this point, so a row found for it stands
    // for a conflict and nothing is changed. If several commands share that row there is no single
    // holder to name, and the second message is shown.
    if (const ShortcutsModel::Entry *entry
        = m_shortcutsModel->entryAt(m_shortcutsModel->rowOf(held))) {
        const Action *holder = entry->singleAction();
        const QString name = holder ? textWithoutMnemonics(*holder) : QString();
        if (!name.isEmpty()) {
            showError(QStringLiteral("Shortcut: '%1' is already used by action: '%2'")
                              .arg(portableText(held), name));
        } else {
            showError(QStringLiteral("Shortcut: '%1' is already used by another action")
                              .arg(portableText(held)));
        }
        return;
    }
    if (!old.isEmpty()) {
        // Commands that share the old sequence keep it.
        m_shortcutsModel->removeAction(old, action);
        m_widgets.shortcutsView->resizeColumnsToContents();
    }
    if (!held.isEmpty()) {
        m_shortcutsModel->addShortcut(held, action);
        m_widgets.shortcutsView->resizeColumnsToContents();
    }
    // Cleared commands are remembered for apply(), which passes them to the manager with an empty
    // sequence although the list shows their default. Typing a sequence later takes the command
    // out of the set again.
    if (cleared)
        m_clearedActions.insert(action);
    else
        m_clearedActions.erase(action);
    // Has to come before the row is selected below: that selection runs
    // onShortcutSelectionChanged(), which looks the command up in the tree by its new sequence.
    m_actionsModel->setShortcut(action, held);
    const QModelIndex row = m_shortcutsProxy->mapFromSource(m_shortcutsModel->indexOf(held));
    if (row.isValid())
        selectRow(*m_widgets.shortcutsView, row);
}

void ConfigureActionsDialog::showError(const QString &text)
{
    Base::Util::CenteredMessageBox::critical(m_program.mainWindow, QStringLiteral("Error"), text);
}

// ---- apply, close and export ----

void ConfigureActionsDialog::onDataChanged()
{
    if (m_modified)
        return;
    m_modified = true;
    m_widgets.apply->setEnabled(true);
}

void ConfigureActionsDialog::onAccept()
{
    // apply() reports its errors itself and returns nothing, so the dialog closes even after a
    // failure.
    apply();
    QDialog::accept();
}

void ConfigureActionsDialog::onReject()
{
    // The edits live in the dialog's models, so closing without apply() drops them; what an
    // earlier Apply wrote remains.
    QDialog::reject();
}

void ConfigureActionsDialog::onApplyClicked()
{
    apply();
}

// Replaces the tool bars as a whole instead of comparing them: the old ones are removed, the
// stored node is cleared, and new ones are created from the model. The key sequences follow. It
// does not look at m_modified first, so OK goes through these steps even without a change.
void ConfigureActionsDialog::apply()
{
    if (ToolbarManager *manager = m_program.toolbarManager) {
        // The loop ends only because each call takes a tool bar off the manager's list; the list
        // is read again on each pass.
        while (!manager->toolbars().empty())
            manager->removeFirstToolbar(true);
        manager->clearToolbarsNode();
        const ToolbarsModelNode &root = m_toolbarsModel->root();
        for (int row = 0; row < root.childCount(); ++row) {
            const ToolbarsModelNode &toolbar = *root.childAt(row);
            ToolbarManager::Entries entries;
            for (int entry = 0; entry < toolbar.childCount(); ++entry) {
                const ToolbarsModelNode &node = *toolbar.childAt(entry);
                if (node.action())
                    entries.emplace_back(node.alias(), node.action());
            }
            // A negative result means that the tool bar was not created. The loop then stops, so
            // the tool bars after it are not created either, but the key sequences below are still
            // applied.
            if (manager->addToolbar(toolbar.name(), toolbar.position(), toolbar.isVisible(),
                                    toolbar.insertBreak(), entries)
                < 0) {
                Base::Util::CenteredMessageBox::critical(m_program.mainWindow,
                                                         QStringLiteral("Fatal Error"),
                                                         QStringLiteral("Unable to create toolbar."));
                break;
            }
        }
    }
    if (ShortcutManager *manager = m_program.shortcutManager) {
        // A cleared command goes back to its default, which the list already shows it holding;
        // the rows below then change nothing for it.
        for (Action *action : m_clearedActions)
            manager->setShortcut(action, QKeySequence());
        // Emptied so that the next Apply handles only commands cleared after this one.
        m_clearedActions.clear();
        for (int row = 0; row < m_shortcutsModel->rowCount(); ++row) {
            const ShortcutsModel::Entry *entry = m_shortcutsModel->entryAt(row);
            // A sequence shared by several commands has no single one, so its row is passed over
            // and the manager is not called for it.
            if (Action *action = entry->singleAction())
                manager->setShortcut(action, entry->keySequence);
        }
    }
    if (m_modified) {
        m_modified = false;
        m_widgets.apply->setEnabled(false);
    }
}

void ConfigureActionsDialog::onExportShortcutsClicked()
{
    exportNode(Ids::Shortcuts,
               QStringLiteral("One or more errors occurred while exporting shortcuts to file:\n"
                              "'%1'"));
}

void ConfigureActionsDialog::onExportToolbarsClicked()
{
    exportNode(Ids::Toolbars,
               QStringLiteral("One or more errors occurred while exporting toolbars to file:\n"
                              "'%1'"));
}

// Takes the node from the project tree, not from the dialog's models, so edits that are not yet
// applied are not part of it; m_modified tells exportSettings() that there are some. Without a
// project model, a root or a matching node, nothing happens. On failure the file's path replaces
// the %1 in the given text.
void ConfigureActionsDialog::exportNode(Types::ProjectNodeID id, const QString &errorText)
{
    ProjectModel *model = m_program.projectModel;
    ProjectNode *root = model ? model->rootNode() : nullptr;
    ProjectNode *node = root ? root->findNode(id, true) : nullptr;
    if (!node)
        return;
    ProjectModel::ErrorList errors;
    const ProjectModel::SettingsFileResult result
            = ProjectModelDialogs::exportSettings(*node, m_modified, errors, this);
    if (!result.ok)
        showErrorsMessageBox(m_program.mainWindow, QStringLiteral("ERROR"),
                             errorText.arg(result.filePath), errors);
}

} // namespace Zv::Plot

#include "moc_configureactionsdialog.cpp"
