/*
 * Edits the visible ranges of several axes in a grid, one row of begin, end and range editors per
 * axis. An editor announces a change, which raises a flag for its axis, and then reports it; the
 * slot for the report updates the row's other editors unless a flag shows that the change came
 * from them, passes the value to linked rows and ends in updateAxisState. That checks all rows
 * again, and its signals drive the buttons. Values reach the axes through applyRange only. The
 * rows hold plain pointers, so the axes must stay alive while the dialog is open.
 */
#include "plot/dialogs/rangeeditdialog.h"

#include "plot/axes/axis.h"
#include "plot/axes/axislocationeditor.h"
#include "plot/axes/axisrangeeditor.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axisscalerbestfit.h"
#include "plot/axes/linkcheckbox.h"
#include "plot/axes/linkcheckboxgroup.h"
#include "plot/dialogs/rangeeditdialogaxisbutton.h"
#include "plot/dialogs/rangeeditdialogbutton.h"
#include "plot/plot/plot.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace Zv::Plot {

namespace {

using Types::DoubleValue;

// Grid columns of one row: with a single axis there are no link boxes.
struct Columns
{
    int name = 0;
    int begin = 1;
    int end = 2;
    // Minus one stands for a column that this layout lacks; it must not be passed to the grid.
    int beginEndLink = -1;
    int range = 3;
    int rangeLink = -1;
    int reset = 4;
    int toDefault = 5;
    int bestFit = 6;
    // The number of columns, used as the span of the separator lines.
    int width = 7;
};

// Each link column sits right behind the values it links, so the later columns move: range goes
// from 3 to 4, reset from 4 to 6 and the width from 7 to 9. The header and setupRow each call this
// and must pass the same flag, or titles and editors end up in different columns.
Columns columnsFor(bool withLinks)
{
    Columns c;
    if (withLinks) {
        c.beginEndLink = 3;
        c.range = 4;
        c.rangeLink = 5;
        c.reset = 6;
        c.toDefault = 7;
        c.bestFit = 8;
        c.width = 9;
    }
    return c;
}

QFrame *horizontalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

RangeEditDialog::RangeEditDialog(QWidget *parent, const std::vector<Axis *> &axes,
                                 ProjectModel *options, Plot *plot)
    : Base::Util::CenteredDialog(parent)
    , m_options(options)
    , m_plot(plot)
    , m_beginEndGroup(std::make_unique<LinkCheckBoxGroup>())
    , m_rangeGroup(std::make_unique<LinkCheckBoxGroup>())
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Set Range"));
    // The three state signals share one slot, which reads the members and not the signal
    // arguments. It needs m_buttons, so none of these states may change before the footer below
    // has been built.
    connect(this, &RangeEditDialog::hasChangesChanged, this, &RangeEditDialog::updateButtonState);
    connect(this, &RangeEditDialog::canRestoreToOriginalChanged, this,
            &RangeEditDialog::updateButtonState);
    connect(this, &RangeEditDialog::validityChanged, this, &RangeEditDialog::updateButtonState);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const std::size_t count = axes.size();
    const bool withLinks = count >= 2;
    const Columns col = columnsFor(withLinks);

    // Header.
    grid->addWidget(new QLabel(QStringLiteral("Begin"), this), 0, col.begin);
    grid->addWidget(new QLabel(QStringLiteral("End"), this), 0, col.end);
    grid->addWidget(new QLabel(QStringLiteral("Range"), this), 0, col.range);
    // With two axes a leader has just one possible follower, so the choice to link all the others
    // at once is offered from three axes on.
    if (count >= 3) {
        m_autoFollowBeginEnd = new QCheckBox(this);
        m_autoFollowBeginEnd->setChecked(true);
        m_autoFollowBeginEnd->setWhatsThis(QStringLiteral(
                "Begin/End: When checked, automatically assign all axes to follow the leader once "
                "a leader is selected."));
        grid->addWidget(m_autoFollowBeginEnd, 0, col.beginEndLink);
        m_autoFollowRange = new QCheckBox(this);
        m_autoFollowRange->setChecked(true);
        m_autoFollowRange->setWhatsThis(QStringLiteral(
                "Range: When checked, automatically assign all axes to follow the leader once a "
                "leader is selected."));
        grid->addWidget(m_autoFollowRange, 0, col.rangeLink);
    }
    // Row 0 holds the titles. With links the separator line takes row 1, so the axes start at row
    // 2.
    int gridRow = 1;
    if (withLinks) {
        m_resetAll = new RangeEditDialogButton(QStringLiteral("reset"), this);
        m_resetAll->setEnabled(false);
        m_resetAll->setWhatsThis(QStringLiteral(
                "Reset all values for all axes to the values they had before this dialog was "
                "opened."));
        m_defaultAll = new RangeEditDialogButton(QStringLiteral("default"), this);
        m_defaultAll->setFixedWidth(50);
        m_defaultAll->setWhatsThis(QStringLiteral("Reset all values for all axes to default."));
        m_bestFitAll = new RangeEditDialogButton(QStringLiteral("best"), this);
        m_bestFitAll->setWhatsThis(QStringLiteral("Reset all values for all axes to best fit."));
        grid->addWidget(m_resetAll, 0, col.reset);
        grid->addWidget(m_defaultAll, 0, col.toDefault);
        grid->addWidget(m_bestFitAll, 0, col.bestFit);
        connect(m_resetAll, &QPushButton::clicked, this, &RangeEditDialog::onResetButtonClicked);
        connect(m_defaultAll, &QPushButton::clicked, this,
                &RangeEditDialog::onRestoreToDefaultClicked);
        connect(m_bestFitAll, &QPushButton::clicked, this,
                &RangeEditDialog::onBestFitButtonClicked);
        grid->addWidget(horizontalLine(this), 1, 0, 1, col.width);
        gridRow = 2;
    }

    // One row per axis, for the first maxAxes axes.
    m_rows.reserve(std::min<std::size_t>(count, maxAxes));
    // The limit is tested against the rows made, not against i, so a null axis uses up neither a
    // grid row nor one of the maxAxes places.
    for (std::size_t i = 0; i < count && m_rows.size() < std::size_t(maxAxes); ++i) {
        if (!axes[i])
            continue;
        setupRow(*axes[i], gridRow++, withLinks);
    }

    // Footer: Auto Apply and the buttons.
    grid->addWidget(horizontalLine(this), gridRow++, 0, 1, col.width, Qt::AlignBottom);
    m_autoApplyBox = new QCheckBox(QStringLiteral("Auto Apply"), this);
    m_autoApplyBox->setWhatsThis(QStringLiteral("Check this to automatically apply all changes."));
    grid->addWidget(m_autoApplyBox, gridRow, 0);
    m_buttons = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    grid->addWidget(m_buttons, gridRow, 1, 1, col.width - 1, Qt::AlignRight);
    okButton()->setWhatsThis(QStringLiteral("Press to apply all changes and quit."));
    cancelButton()->setWhatsThis(QStringLiteral(
            "Press to restore all changes to the values they had before opening this dialog and "
            "quit."));
    applyButton()->setWhatsThis(QStringLiteral("Press to apply all changes."));
    // At the start there is nothing to restore or apply. updateButtonState runs only when a state
    // changes, so the first look of the buttons has to be set by hand.
    cancelButton()->setEnabled(false);
    applyButton()->setEnabled(false);
    updateDefaultButtons(false);
    connect(okButton(), &QPushButton::clicked, this, &RangeEditDialog::onOkButtonClicked);
    connect(cancelButton(), &QPushButton::clicked, this, &RangeEditDialog::onCancelButtonClicked);
    connect(applyButton(), &QPushButton::clicked, this, &RangeEditDialog::onApplyButtonClicked);
    connect(m_autoApplyBox, &QCheckBox::toggled, this, &RangeEditDialog::onAutoApplyChanged);

    // The link columns.
    for (const Row &row : m_rows) {
        m_beginEndGroup->addCheckBox(row.beginEndLink);
        m_rangeGroup->addCheckBox(row.rangeLink);
    }
    // Without the check box, that is below three axes, following is automatic.
    m_beginEndGroup->setAutoFollowAll(m_autoFollowBeginEnd ? m_autoFollowBeginEnd->isChecked()
                                                           : true);
    m_rangeGroup->setAutoFollowAll(m_autoFollowRange ? m_autoFollowRange->isChecked() : true);
    if (m_autoFollowBeginEnd)
        connect(m_autoFollowBeginEnd, &QCheckBox::toggled, m_beginEndGroup.get(),
                &LinkCheckBoxGroup::setAutoFollowAll);
    if (m_autoFollowRange)
        connect(m_autoFollowRange, &QCheckBox::toggled, m_rangeGroup.get(),
                &LinkCheckBoxGroup::setAutoFollowAll);
    connect(m_beginEndGroup.get(), &LinkCheckBoxGroup::linkChanged, this,
            &RangeEditDialog::onBeginEndLinkChanged);
    connect(m_rangeGroup.get(), &LinkCheckBoxGroup::linkChanged, this,
            &RangeEditDialog::onRangeLinkChanged);

    if (!m_rows.empty())
        m_rows.front().range->setFocus();
}

RangeEditDialog::~RangeEditDialog()
{
    // The groups go first: the boxes they watch are children of this dialog.
    m_beginEndGroup.reset();
    m_rangeGroup.reset();
}

// Gives Plot a factory that returns the dialog as a plain QDialog, so that the plot code need not
// know this class. The lambda captures nothing and so depends on no object's lifetime; whoever
// calls the factory owns the dialog.
void RangeEditDialog::install()
{
    Plot::setRangeEditDialogFactory([](QWidget *parent, const std::vector<Axis *> &axes,
                                       ProjectModel *options,
                                       Plot *plot) -> std::unique_ptr<QDialog> {
        return std::make_unique<RangeEditDialog>(parent, axes, options, plot);
    });
}

// The one way from this dialog to an axis. With a plot, axes locked to this one move along, except
// those in the unmoved set; without a plot only the axis itself is set and the set has no effect.
void RangeEditDialog::applyRange(Axis &axis, const Range &range,
                                 const std::set<const Axis *> &unmoved)
{
    if (m_plot)
        m_plot->setVisibleRangeWithLockedAxes(axis, range, unmoved);
    else
        axis.setVisibleRange(range);
}

// Builds one row in three steps: create the widgets, connect them, then place and index them. The
// constructor must have installed the grid layout before the first call.
void RangeEditDialog::setupRow(Axis &axis, int gridRow, bool withLinks)
{
    const Columns col = columnsFor(withLinks);
    Row row;
    row.axis = &axis;
    // release() ends the unique_ptr's ownership because the dialog, as the parent widget, deletes
    // the editors. Kept in the unique_ptr, they would be gone at the end of the statement.
    row.begin = axis.createLocationEditor(this, AxisLocationEditor::BeginOfVisibleRange,
                                          DoubleValue())
                        .release();
    row.end = axis.createLocationEditor(this, AxisLocationEditor::EndOfVisibleRange,
                                        DoubleValue())
                      .release();
    row.range = axis.createRangeEditor(this).release();
    row.begin->setWhatsThis(QStringLiteral("The lower value of the visible range of this axis."));
    row.end->setWhatsThis(QStringLiteral("The upper value of the visible range of this axis."));
    row.range->setWhatsThis(QStringLiteral(
            "The visible range of this axis.\nType positive range to modify upper value of "
            "range.\nType negative range to modify lower value of range."));
    if (withLinks) {
        row.beginEndLink = new LinkCheckBox(this);
        row.beginEndLink->setWhatsThis(QStringLiteral(
                "Begin/End: Check this to mark this axis as leading axis or, when a leader is "
                "already selected, as a following axis."));
        row.rangeLink = new LinkCheckBox(this);
        row.rangeLink->setWhatsThis(QStringLiteral(
                "Range: Check this to mark this axis as leading axis or, when a leader is already "
                "selected, as a following axis."));
    }
    row.reset = new RangeEditDialogAxisButton(axis, QStringLiteral("reset"), this);
    row.reset->setEnabled(false);
    row.reset->setWhatsThis(QStringLiteral(
            "Reset all values for this axis to the values they had before this dialog was "
            "opened."));
    row.toDefault = new RangeEditDialogAxisButton(axis, QStringLiteral("default"), this);
    row.toDefault->setFixedWidth(50);
    row.toDefault->setWhatsThis(QStringLiteral("Reset all values for this axis to default."));
    row.bestFit = new RangeEditDialogAxisButton(axis, QStringLiteral("best"), this);
    row.bestFit->setWhatsThis(QStringLiteral("Reset all values for this axis to best fit."));

    connect(row.reset, &RangeEditDialogAxisButton::clicked, this,
            &RangeEditDialog::onAxisResetButtonClicked);
    connect(row.toDefault, &RangeEditDialogAxisButton::clicked, this,
            &RangeEditDialog::onAxisRestoreToDefaultButtonClicked);
    connect(row.bestFit, &RangeEditDialogAxisButton::clicked, this,
            &RangeEditDialog::onAxisBestFitButtonClicked);
    for (AxisEditor *editor : {static_cast<AxisEditor *>(row.begin),
                               static_cast<AxisEditor *>(row.end),
                               static_cast<AxisEditor *>(row.range)}) {
        // The reported validity is ignored: one editor's answer says nothing about the other rows,
        // so updateAxisState works it out again for all of them.
        connect(editor, &AxisEditor::validityChanged, this,
                [this](Axis &changed, bool) { updateAxisState(changed); });
        connect(editor, &AxisEditor::hasChangesChanged, this, &RangeEditDialog::updateHasChanges);
        // An editor that applies on its own also goes through applyRange. The empty set means that
        // no locked axis is held back, unlike in onApplyButtonClicked.
        editor->setVisibleRangeSetter(
                [this](Axis &target, const Range &range) { applyRange(target, range, {}); });
    }
    // These three slots only raise the flags that the three changed slots connected below read,
    // which is how a change is kept from running in circles between the editors of one row.
    connect(row.begin, &AxisLocationEditor::aboutToChangeLocation, this,
            &RangeEditDialog::onAboutToChangeBegin);
    connect(row.end, &AxisLocationEditor::aboutToChangeLocation, this,
            &RangeEditDialog::onAboutToChangeEnd);
    connect(row.range, &AxisRangeEditor::aboutToChangeRange, this,
            &RangeEditDialog::onAboutToChangeRange);
    connect(row.begin, &AxisLocationEditor::locationChanged, this,
            &RangeEditDialog::onBeginChanged);
    connect(row.end, &AxisLocationEditor::locationChanged, this, &RangeEditDialog::onEndChanged);
    connect(row.range, &AxisRangeEditor::rangeChanged, this, &RangeEditDialog::onRangeChanged);

    // The cast is unchecked and relies on the constructor having made a QGridLayout the dialog's
    // layout.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(new QLabel(axis.name(), this), gridRow, col.name);
    grid->addWidget(row.begin, gridRow, col.begin);
    grid->addWidget(row.end, gridRow, col.end);
    grid->addWidget(row.range, gridRow, col.range);
    if (withLinks) {
        grid->addWidget(row.beginEndLink, gridRow, col.beginEndLink);
        grid->addWidget(row.rangeLink, gridRow, col.rangeLink);
    }
    grid->addWidget(row.reset, gridRow, col.reset);
    grid->addWidget(row.toDefault, gridRow, col.toDefault);
    grid->addWidget(row.bestFit, gridRow, col.bestFit);

    // Taken before push_back, so it is the place of the new row. The maps store places and not Row
    // pointers, because pointers would dangle if the vector had to grow.
    const std::size_t index = m_rows.size();
    m_rows.push_back(row);
    m_rowOfAxis[&axis] = index;
    if (row.beginEndLink)
        m_rowOfBeginEndLink[row.beginEndLink] = index;
    if (row.rangeLink)
        m_rowOfRangeLink[row.rangeLink] = index;
}

QPushButton *RangeEditDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton *RangeEditDialog::cancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

QPushButton *RangeEditDialog::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

// Null for an axis without a row, such as one beyond maxAxes. The result points into m_rows, so it
// must not be kept across an insertion.
RangeEditDialog::Row *RangeEditDialog::rowOf(const Axis &axis)
{
    const auto it = m_rowOfAxis.find(&axis);
    return it == m_rowOfAxis.end() ? nullptr : &m_rows[it->second];
}

RangeEditDialog::Row *RangeEditDialog::rowOfBox(const std::map<LinkCheckBox *, std::size_t> &index,
                                                LinkCheckBox *box)
{
    const auto it = index.find(box);
    return it == index.end() ? nullptr : &m_rows[it->second];
}

// The range editor is not asked: restoring begin and end refills it through onBeginChanged and
// onEndChanged.
bool RangeEditDialog::rowCanRestore(const Row &row) const
{
    return row.begin->canRestoreToOriginal() || row.end->canRestoreToOriginal();
}

// Checks a row in two stages and marks its editors. Input that an editor itself finds invalid
// comes first; only when all three can be read are begin and end compared with each other and with
// the limits of the axis.
bool RangeEditDialog::checkRow(Row &row)
{
    AxisEditor *editors[] = {row.begin, row.end, row.range};
    for (AxisEditor *editor : editors)
        if (!editor->isInputValid()) {
            // The row's own message is withdrawn here, since it was worked out from values that no
            // longer count; the editor with the bad input still makes the row invalid.
            for (AxisEditor *each : editors)
                each->setExternalValidity(QString(), true);
            return false;
        }
    QString message;
    const double begin = row.begin->location().value;
    const double end = row.end->location().value;
    const double width = end - begin;
    const Range limit = row.axis->visibleRangeLimit();
    // The order matters: begin 5 and end 3 give a width of -2, which would otherwise be reported
    // as too small. Equal ends pass this test, and a width exactly on a limit is accepted.
    if (end < begin)
        message = QStringLiteral("Invalid range");
    else if (limit.valid && width < limit.lower)
        message = QStringLiteral("Range too small");
    else if (limit.valid && width > limit.upper)
        message = QStringLiteral("Range too large");
    const bool ok = message.isEmpty();
    // An empty message together with true clears the mark of an earlier check, so this runs for
    // good rows too.
    for (AxisEditor *editor : editors)
        editor->setExternalValidity(message, ok);
    return ok;
}

// Enables the controls of one row, then works out the two dialog-wide states from all rows.
// Signals go out only when a state really changes.
void RangeEditDialog::updateAxisState(Axis &axis)
{
    if (Row *row = rowOf(axis)) {
        // A following row takes its values from the leader, so its own editors and buttons are
        // locked until the link is gone.
        const bool free = !row->followsBeginEnd && !row->followsRange;
        row->reset->setEnabled(free && rowCanRestore(*row));
        row->toDefault->setEnabled(free);
        row->bestFit->setEnabled(free);
        row->begin->setEnabled(free);
        row->end->setEnabled(free);
        row->range->setEnabled(free);
    }
    bool canRestore = false;
    bool valid = true;
    for (Row &each : m_rows) {
        canRestore = rowCanRestore(each) || canRestore;
        // checkRow stands first on purpose, since it also marks the editors. With the operands
        // swapped, a bad first row would stop the rest from being checked and leave old marks on
        // them.
        valid = checkRow(each) && valid;
    }
    if (canRestore != m_canRestore) {
        m_canRestore = canRestore;
        emit canRestoreToOriginalChanged(m_canRestore);
    }
    if (valid != m_valid) {
        m_valid = valid;
        emit validityChanged(m_valid);
    }
}

void RangeEditDialog::setHasChanges(bool hasChanges)
{
    if (hasChanges == m_hasChanges)
        return;
    m_hasChanges = hasChanges;
    emit hasChangesChanged(m_hasChanges);
}

void RangeEditDialog::updateHasChanges(Axis &axis, bool hasChanges)
{
    // True settles the matter at once, as one changed editor is enough. False speaks for the
    // reporting editor only, so the others are asked before the dialog counts as unchanged.
    bool changes = hasChanges;
    for (const Row &row : m_rows)
        if (!changes)
            changes = row.begin->hasChanges() || row.end->hasChanges() || row.range->hasChanges();
    setHasChanges(changes);
    updateAxisState(axis);
}

// Raised before the begin editor takes its new value and lowered at the end of onBeginChanged.
// While it is up, onRangeChanged does not write begin and end back, because the range is then only
// following them.
void RangeEditDialog::onAboutToChangeBegin(Axis &axis, DoubleValue location)
{
    Q_UNUSED(location)
    m_beginChanging[&axis] = true;
}

void RangeEditDialog::onAboutToChangeEnd(Axis &axis, DoubleValue location)
{
    Q_UNUSED(location)
    m_endChanging[&axis] = true;
}

// The counterpart for the range editor: while this flag is up, onBeginChanged and onEndChanged
// leave the range alone.
void RangeEditDialog::onAboutToChangeRange(Axis &axis, Range range)
{
    Q_UNUSED(range)
    m_rangeChanging[&axis] = true;
}

// Carries a new begin to the range editor of the row and to the rows that follow it. With end at
// 10, a begin of 2 sets the range to 2..10; a begin of 12 is the wrong way round and gives a
// default Range instead.
void RangeEditDialog::onBeginChanged(Axis &axis, DoubleValue location)
{
    Row *row = rowOf(axis);
    if (!row)
        return;
    // An axis that has no entry yet gets one that is false, which means that no range change is
    // under way.
    if (!m_rangeChanging[&axis]) {
        const DoubleValue &end = row->end->location();
        const bool ordered = location.valid && end.valid && end.value >= location.value;
        row->range->setRange(ordered ? Range(location.value, end.value) : Range());
    }
    // The null test is needed: without link boxes the pointer is null, and it would equal a leader
    // that is null because none is chosen. A follower's own onBeginChanged stops here, as its box
    // is not the leader.
    if (row->beginEndLink && row->beginEndLink == m_beginEndGroup->leader())
        for (Row &other : m_rows)
            if (&other != row && other.followsBeginEnd)
                other.begin->setLocation(location);
    updateAxisState(axis);
    // Lowered last, so that the signals sent by the range editor in the meantime still find it
    // raised.
    m_beginChanging[&axis] = false;
}

// Mirrors onBeginChanged for the upper value: with begin at 2, an end moved from 5 to 9 sets the
// range to 2..9, and followers take over the end.
void RangeEditDialog::onEndChanged(Axis &axis, DoubleValue location)
{
    Row *row = rowOf(axis);
    if (!row)
        return;
    if (!m_rangeChanging[&axis]) {
        const DoubleValue &begin = row->begin->location();
        const bool ordered = location.valid && begin.valid && location.value >= begin.value;
        row->range->setRange(ordered ? Range(begin.value, location.value) : Range());
    }
    if (row->beginEndLink && row->beginEndLink == m_beginEndGroup->leader())
        for (Row &other : m_rows)
            if (&other != row && other.followsBeginEnd)
                other.end->setLocation(location);
    updateAxisState(axis);
    m_endChanging[&axis] = false;
}

void RangeEditDialog::onRangeChanged(Axis &axis, Range range)
{
    Row *row = rowOf(axis);
    if (!row)
        return;
    const Range &edited = row->range->range();
    // The flag m_rangeChanging protects the state between these two calls. Going from 0..10 to
    // 20..30, begin is already 20 while end is still 10; without the flag onBeginChanged would see
    // a reversed pair and overwrite the range being copied.
    if (!m_beginChanging[&axis] && !m_endChanging[&axis] && range.valid && edited.valid) {
        row->begin->setLocation(DoubleValue(edited.lower, true));
        row->end->setLocation(DoubleValue(edited.upper, true));
    }
    if (row->rangeLink && row->rangeLink == m_rangeGroup->leader())
        for (Row &other : m_rows) {
            const DoubleValue &begin = other.begin->location();
            // Followers in this group share the width and not the position. If the leader becomes
            // 10 wide, a follower that begins at 5 ends at 15; one without a valid begin is left
            // as it is.
            if (&other != row && other.followsRange && begin.valid && range.valid)
                other.end->setLocation(DoubleValue(begin.value + range.width(), true));
        }
    updateAxisState(axis);
    m_rangeChanging[&axis] = false;
}

// OK needs valid rows but no changes, Apply needs both, and Cancel as well as the reset for all
// axes need something that can be restored.
void RangeEditDialog::updateButtonState()
{
    applyButton()->setEnabled(m_valid && m_hasChanges);
    okButton()->setEnabled(m_valid);
    cancelButton()->setEnabled(m_canRestore);
    if (m_resetAll)
        m_resetAll->setEnabled(m_canRestore);
    updateDefaultButtons(m_valid && m_hasChanges);
}

// Chooses the button that the Enter key presses: Apply while valid changes are waiting, otherwise
// OK. The first Enter thus applies the input and the next one closes the dialog.
void RangeEditDialog::updateDefaultButtons(bool applyIsDefault)
{
    for (QAbstractButton *button : m_buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            // Both flags are cleared on all buttons first, because an auto-default button turns
            // into the default one when it gets the focus.
            push->setDefault(false);
            push->setAutoDefault(false);
        }
    QPushButton *target = applyIsDefault ? applyButton() : okButton();
    target->setAutoDefault(true);
    target->setDefault(true);
}

void RangeEditDialog::onApplyButtonClicked()
{
    // A row is applied when its three editors are valid, at least one has changed and its ends are
    // in order. A row that fails is skipped without a message and keeps its changes.
    const auto applies = [](const Row &row) {
        const bool valid = row.begin->isValid() && row.end->isValid() && row.range->isValid();
        const bool changes =
                row.begin->hasChanges() || row.end->hasChanges() || row.range->hasChanges();
        const DoubleValue begin = row.begin->location();
        const DoubleValue end = row.end->location();
        return valid && changes && begin.valid && end.valid && end.value >= begin.value;
    };
    // An axis given a range of its own here is not moved along with another one.
    std::set<const Axis *> ownRanges;
    // This pass has to finish before the first range is applied. Otherwise, with two locked axes
    // both edited, applying the first would move the second and its editors would lose their
    // input.
    for (const Row &row : m_rows)
        if (applies(row))
            ownRanges.insert(row.axis);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (applies(row)) {
            applyRange(*row.axis, Range(row.begin->location().value, row.end->location().value),
                       ownRanges);
            // The row now agrees with its axis; once no row has changes left, updateHasChanges
            // lets Apply be disabled again.
            row.begin->setHasChanges(false);
            row.end->setHasChanges(false);
            row.range->setHasChanges(false);
        }
        updateAxisState(*row.axis);
    }
}

void RangeEditDialog::onOkButtonClicked()
{
    accept();
}

void RangeEditDialog::onCancelButtonClicked()
{
    reject();
}

void RangeEditDialog::setAutoApply(bool autoApply)
{
    // Also ends the circle with the check box: setChecked below emits toggled, which calls this
    // again with the value already stored.
    if (autoApply == m_autoApply)
        return;
    m_autoApply = autoApply;
    // Pending rows go to their axes whole (begin and end together) before the editors apply
    // on their own: an editor applying alone would move the axis under its row's other
    // editors, which then follow the axis and drop what the user typed there.
    if (m_autoApply && m_hasChanges)
        onApplyButtonClicked();
    for (const Row &row : m_rows) {
        row.begin->setAutoApply(m_autoApply);
        row.end->setAutoApply(m_autoApply);
        row.range->setAutoApply(m_autoApply);
    }
    // Matters when the call did not come from the box itself; it brings the tick in line.
    m_autoApplyBox->setChecked(m_autoApply);
}

void RangeEditDialog::onAutoApplyChanged(bool autoApply)
{
    setAutoApply(autoApply);
}

// Puts the editors back to their original values, but not the axes, which change only when the
// rows are applied. Following rows are left out, as they take their values from the leader.
void RangeEditDialog::onResetButtonClicked()
{
    for (const Row &row : m_rows)
        if (!row.followsBeginEnd && !row.followsRange) {
            row.begin->restoreToOriginal();
            row.end->restoreToOriginal();
        }
}

void RangeEditDialog::onAxisResetButtonClicked(Axis &axis)
{
    const Row *row = rowOf(axis);
    if (!row || row->followsBeginEnd || row->followsRange)
        return;
    row->begin->restoreToOriginal();
    row->end->restoreToOriginal();
}

// Writes a range into the editors of a row as if it had been typed, so it still has to be applied.
// The range editor needs no call of its own, since the changed slots of begin and end fill it.
void RangeEditDialog::setAxisRange(Axis &axis, const Range &range)
{
    const Row *row = rowOf(axis);
    if (!row)
        return;
    row->begin->setLocation(DoubleValue(range.lower, true));
    row->end->setLocation(DoubleValue(range.upper, true));
}

// Only computes, without touching the axis. An axis that has no default scaler yields a default
// Range.
Range RangeEditDialog::defaultRange(const Axis &axis) const
{
    const AxisScaler *scaler = axis.defaultScaler();
    return scaler ? scaler->scale(axis) : Range();
}

Range RangeEditDialog::bestFitRange(const Axis &axis) const
{
    const AxisScalerBestFit scaler(m_options, 5.0);
    return scaler.scale(axis);
}

// Skips following rows, as all the bulk actions do: a value set there by hand would break the link
// with the leader.
void RangeEditDialog::onRestoreToDefaultClicked()
{
    for (const Row &row : m_rows)
        if (!row.followsBeginEnd && !row.followsRange)
            setAxisRange(*row.axis, defaultRange(*row.axis));
}

void RangeEditDialog::onAxisRestoreToDefaultButtonClicked(Axis &axis)
{
    const Row *row = rowOf(axis);
    if (row && !row->followsBeginEnd && !row->followsRange)
        setAxisRange(axis, defaultRange(axis));
}

// Each free row is fitted by itself. If one leads the begin/end group, its fitted values then
// reach the followers through onBeginChanged and onEndChanged.
void RangeEditDialog::onBestFitButtonClicked()
{
    for (const Row &row : m_rows)
        if (!row.followsBeginEnd && !row.followsRange)
            setAxisRange(*row.axis, bestFitRange(*row.axis));
}

void RangeEditDialog::onAxisBestFitButtonClicked(Axis &axis)
{
    const Row *row = rowOf(axis);
    if (row && !row->followsBeginEnd && !row->followsRange)
        setAxisRange(axis, bestFitRange(axis));
}

// Makes one row follow another in both ends, or sets it free. With a leader at 0..10, a follower
// at 3..7 jumps to 0..10. When the link is dropped, the follower keeps its last values and its
// controls are unlocked by updateAxisState.
void RangeEditDialog::onBeginEndLinkChanged(LinkCheckBox *leader, LinkCheckBox *follower,
                                            bool linked)
{
    if (!leader || !follower)
        return;
    Row *leading = rowOfBox(m_rowOfBeginEndLink, leader);
    Row *following = rowOfBox(m_rowOfBeginEndLink, follower);
    if (!leading || !following)
        return;
    // Set before the values are copied, so that the updates started by the copying already treat
    // the row as a follower.
    following->followsBeginEnd = linked;
    if (linked) {
        // A row follows through one group at a time.
        m_rangeGroup->unlinkAll();
        following->begin->setLocation(leading->begin->location());
        following->end->setLocation(leading->end->location());
    }
    updateAxisState(*following->axis);
}

// Makes one row follow another in width only: with a leader at 0..10, a follower at 3..7 becomes
// 3..13. Its begin is kept, and without a valid begin or leading range nothing is copied.
void RangeEditDialog::onRangeLinkChanged(LinkCheckBox *leader, LinkCheckBox *follower,
                                         bool linked)
{
    if (!leader || !follower)
        return;
    Row *leading = rowOfBox(m_rowOfRangeLink, leader);
    Row *following = rowOfBox(m_rowOfRangeLink, follower);
    if (!leading || !following)
        return;
    following->followsRange = linked;
    if (linked) {
        // The two slots cannot call each other without end, because a report with linked false
        // does not enter this branch.
        m_beginEndGroup->unlinkAll();
        const DoubleValue &begin = following->begin->location();
        const Range &width = leading->range->range();
        if (begin.valid && width.valid)
            following->end->setLocation(DoubleValue(begin.value + width.width(), true));
    }
    updateAxisState(*following->axis);
}

// Pending rows are applied before the dialog closes, while the editors still hold their values.
void RangeEditDialog::accept()
{
    onApplyButtonClicked();
    Base::Util::CenteredDialog::accept();
}

// The order of the steps counts. onResetButtonClicked skips following rows, so all links are
// dropped first; the reset then changes the editors only, and applying carries the old ranges to
// the axes. Escape arrives here too, even while the Cancel button is disabled.
void RangeEditDialog::reject()
{
    m_beginEndGroup->unlinkAll();
    m_rangeGroup->unlinkAll();
    onResetButtonClicked();
    // Ranges that were applied already (Apply, Auto Apply) go back as well.
    onApplyButtonClicked();
    Base::Util::CenteredDialog::reject();
}

void RangeEditDialog::showEvent(QShowEvent *event)
{
    Base::Util::CenteredDialog::showEvent(event);
    // Comes after the base class has handled the event, so that the size it leaves becomes the
    // upper bound.
    setMaximumSize(size());
    focusNextChild();
}

void RangeEditDialog::keyPressEvent(QKeyEvent *event)
{
    Base::Util::CenteredDialog::keyPressEvent(event);
}

} // namespace Zv::Plot

#include "moc_rangeeditdialog.cpp"
