/*
 * Builds a grid row for each axis of each numbered marker group, with an editor for the position
 * and a label for its type. Editors report by signal: a moved marker refreshes its row's label,
 * while change and validity reports are folded over all rows into dialog flags, and a flip of a
 * flag updates the buttons. Apply, Ok, Cancel and Reset act on all editors together. The editor
 * and label lists run in parallel, so a row has the same index in both.
 */
#include "plot/dialogs/setmarkerposdialog.h"

#include "plot/axes/axis.h"
#include "plot/axes/axislocationeditor.h"
#include "plot/markers/markerlocationeditor.h"
#include "plot/markers/plottablemarker.h"
#include "plot/types/markerpositiontype.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Zv::Plot {

namespace {

// Yields null when the editor is of another kind, so callers test the result before using it.
MarkerLocationEditor *markerSide(AxisLocationEditor *editor)
{
    return dynamic_cast<MarkerLocationEditor *>(editor);
}

const MarkerLocationEditor *markerSide(const AxisLocationEditor *editor)
{
    return dynamic_cast<const MarkerLocationEditor *>(editor);
}

QString axisCaption(const Axis &axis)
{
    return axis.name().isEmpty() ? axis.defaultName() : axis.name();
}

} // namespace

// Orders by id, then by address, so two distinct axes that share an id are not treated as
// equivalent, which would merge them in a set or map. Ids 2 and 5 put 2 first; two axes with id 2
// fall back to their addresses. A null on either side is compared by address before any id is
// read.
bool AxisIdOrder::operator()(const Axis *a, const Axis *b) const
{
    if (!a || !b)
        return a < b;
    if (a->id() != b->id())
        return a->id() < b->id();
    return a < b;
}

// Takes a plain int so that a value outside the three types, such as the -1 from rowTypeText, can
// reach the default branch.
QString SetMarkerPosDialog::positionTypeText(int type)
{
    switch (type) {
    case int(Types::MarkerPositionType::OnData):
        return tr("On Data Point");
    case int(Types::MarkerPositionType::OnInterpolatedData):
        return tr("On Interpolated Data");
    case int(Types::MarkerPositionType::Anywhere):
        return tr("Anywhere");
    default:
        return QStringLiteral("error");
    }
}

SetMarkerPosDialog::SetMarkerPosDialog(QWidget *parent, const Input &input)
    : Base::Util::CenteredDialog(parent)
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Set Marker Position"));
    // The slot drops the bool these three signals carry and reads the member flags, so a flag must
    // be stored before its signal is emitted.
    connect(this, &SetMarkerPosDialog::hasChangesChanged, this,
            &SetMarkerPosDialog::updateButtonState);
    connect(this, &SetMarkerPosDialog::canRestoreToOriginalChanged, this,
            &SetMarkerPosDialog::updateButtonState);
    connect(this, &SetMarkerPosDialog::validityChanged, this,
            &SetMarkerPosDialog::updateButtonState);

    m_autoApplyBox = new QCheckBox(tr("Auto Apply"), this);
    // Both boxes get their starting state before their toggled signals are connected, so this does
    // not run the handlers.
    m_autoApplyBox->setChecked(m_autoApply);
    m_autoApplyBox->setWhatsThis(tr("Check this to automatically apply all changes."));
    m_interpolateBox = new QCheckBox(tr("Interpolate"), this);
    m_interpolateBox->setChecked(m_interpolating);
    m_interpolateBox->setWhatsThis(tr("Check this to allow positioning markers between data points."));

    auto *grid = new QGridLayout(this);
    // Ties the dialog to its size hint, so it resizes itself when a label's text gets longer or
    // shorter.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 0);
    grid->setColumnStretch(3, 1);

    int row = 0;
    for (const auto &[number, axes] : input) {
        // The caption goes only beside the group's first row: number 3 with two axes fills two
        // rows, with "M3" in the upper one.
        bool labelled = false;
        for (const auto &[axis, markers] : axes) {
            if (!axis || markers.empty())
                continue;
            // The first marker stands for the whole set: its x seeds the editor and its type the
            // label, while the editor receives all the markers.
            PlottableMarker *first = *markers.begin();
            if (!labelled) {
                grid->addWidget(new QLabel(QStringLiteral("M%1").arg(number), this), row, 0);
                labelled = true;
            }
            std::unique_ptr<AxisLocationEditor> made = createMarkerLocationEditor(
                    *axis, this, markers, Types::DoubleValue(first->position().x, true));
            if (!made)
                continue;
            // The dialog takes ownership here as the Qt parent, so the editor lists hold plain
            // pointers that are never deleted by hand.
            AxisLocationEditor *editor = made.release();
            editor->setAutoApply(m_autoApply);
            connect(editor, &AxisEditor::objectChanged, this, &SetMarkerPosDialog::onMarkerChanged);
            connect(editor, &AxisEditor::validityChanged, this,
                    [this](Axis &, bool) { updateValidity(); });
            connect(editor, &AxisEditor::hasChangesChanged, this,
                    [this](Axis &changed, bool flag) { updateHasChanges(changed, flag); });
            // The size is read before the push, so the first editor gets index 0, the second 1.
            // The label pushed below completes the pair; until then m_labels is one entry short,
            // which the size checks in the slots allow for.
            m_editorIndex[editor] = m_editors.size();
            m_editors.push_back(editor);
            if (MarkerLocationEditor *side = markerSide(editor))
                side->setKeepPosition(m_interpolating);
            auto *label = new QLabel(positionTypeText(int(first->positionType())), this);
            m_labels.push_back(label);
            grid->addWidget(new QLabel(axisCaption(*axis), this), row, 1);
            grid->addWidget(editor, row, 2);
            grid->addWidget(label, row, 3);
            ++row;
        }
    }

    grid->addWidget(m_autoApplyBox, row, 0, 1, 2);
    grid->addWidget(m_interpolateBox, row, 2);
    ++row;
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                             | QDialogButtonBox::Apply | QDialogButtonBox::Reset,
                                     this);
    grid->addWidget(m_buttons, row, 0, 1, 4, Qt::AlignRight);
    // updateButtonState runs only when a flag flips, so the buttons' starting state has to be set
    // here.
    cancelButton()->setEnabled(false);
    resetButton()->setEnabled(false);
    applyButton()->setEnabled(false);
    okButton()->setWhatsThis(tr("Press to apply all changes and quit."));
    cancelButton()->setWhatsThis(tr("Press to restore all changes to the values they had before "
                                    "opening this dialog and quit."));
    resetButton()->setWhatsThis(
            tr("Press to restore all changes to the values they had before opening this dialog."));
    applyButton()->setWhatsThis(tr("Press to apply all changes."));
    updateDefaultButtons(false);
    // Clicks are connected button by button and the box's accepted and rejected signals are left
    // unconnected, so accept or reject runs once per click.
    connect(applyButton(), &QPushButton::clicked, this, &SetMarkerPosDialog::onApplyButtonClicked);
    connect(okButton(), &QPushButton::clicked, this, &SetMarkerPosDialog::onOkButtonClicked);
    connect(cancelButton(), &QPushButton::clicked, this,
            &SetMarkerPosDialog::onCancelButtonClicked);
    connect(resetButton(), &QPushButton::clicked, this, &SetMarkerPosDialog::onResetButtonClicked);
    connect(m_autoApplyBox, &QCheckBox::toggled, this, &SetMarkerPosDialog::onAutoApplyChanged);
    connect(m_interpolateBox, &QCheckBox::toggled, this,
            &SetMarkerPosDialog::onInterpolatingChanged);
}

SetMarkerPosDialog::~SetMarkerPosDialog() = default;

QPushButton *SetMarkerPosDialog::okButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

QPushButton *SetMarkerPosDialog::cancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

QPushButton *SetMarkerPosDialog::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

QPushButton *SetMarkerPosDialog::resetButton() const
{
    return m_buttons->button(QDialogButtonBox::Reset);
}

QString SetMarkerPosDialog::rowTypeText(const AxisLocationEditor &editor) const
{
    const MarkerLocationEditor *side = markerSide(&editor);
    return side ? positionTypeText(side->markersPositionType()) : positionTypeText(-1);
}

// Finds the row through sender(), so it works only as a slot of an editor's signal. Called
// directly, sender() is null, the lookup finds nothing and no label changes.
void SetMarkerPosDialog::onMarkerChanged()
{
    const auto *editor = qobject_cast<const AxisLocationEditor *>(sender());
    const auto found = m_editorIndex.find(editor);
    if (found == m_editorIndex.end() || found->second >= m_labels.size())
        return;
    // An invalid row keeps saying so until its text is corrected.
    if (editor->isValid())
        m_labels[found->second]->setText(rowTypeText(*editor));
}

// A true report settles the result at once. A false one speaks for its own row only, so the others
// are asked: with rows 1 and 2 changed, row 1 reporting false leaves the flag true because row 2
// still has changes.
void SetMarkerPosDialog::updateHasChanges(Axis &, bool changed)
{
    bool result = changed;
    if (!result)
        for (const AxisLocationEditor *editor : m_editors)
            result = result || editor->hasChanges();
    if (result != m_hasChanges) {
        m_hasChanges = result;
        emit hasChangesChanged(m_hasChanges);
    }
    // Runs even when the flag stays the same, since a row may have become restorable or invalid
    // meanwhile.
    updateValidity();
}

// Folds all rows into two flags and rewrites every label on the way. One invalid row makes the
// dialog invalid; one restorable row is enough to restore. With no rows the result is valid with
// nothing to restore.
void SetMarkerPosDialog::updateValidity()
{
    bool valid = true;
    bool canRestore = false;
    for (std::size_t i = 0; i < m_editors.size(); ++i) {
        const AxisLocationEditor *editor = m_editors[i];
        valid = valid && editor->isValid();
        canRestore = canRestore || editor->canRestoreToOriginal();
        if (i < m_labels.size())
            m_labels[i]->setText(editor->isValid() ? rowTypeText(*editor)
                                                   : tr("Invalid Position"));
    }
    // If both flags flip, this emission updates the buttons while m_valid is still old; the
    // validity signal below then brings them up to date.
    if (canRestore != m_canRestore) {
        m_canRestore = canRestore;
        emit canRestoreToOriginalChanged(m_canRestore);
    }
    if (valid != m_valid) {
        m_valid = valid;
        emit validityChanged(m_valid);
    }
}

// Apply needs valid rows and a change, Ok only valid rows. A valid but unchanged dialog therefore
// has Apply disabled and Ok as default.
void SetMarkerPosDialog::updateButtonState()
{
    applyButton()->setEnabled(m_valid && m_hasChanges);
    okButton()->setEnabled(m_valid);
    cancelButton()->setEnabled(m_canRestore);
    resetButton()->setEnabled(m_canRestore);
    updateDefaultButtons(m_valid && m_hasChanges);
}

void SetMarkerPosDialog::updateDefaultButtons(bool applyIsDefault)
{
    // All buttons are cleared first, because an auto-default button takes over Enter as soon as it
    // gets the focus.
    for (QAbstractButton *button : m_buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            push->setDefault(false);
            push->setAutoDefault(false);
        }
    QPushButton *target = applyIsDefault ? applyButton() : okButton();
    target->setAutoDefault(true);
    target->setDefault(true);
}

void SetMarkerPosDialog::applyAll()
{
    for (AxisLocationEditor *editor : m_editors)
        editor->applyChanges();
}

void SetMarkerPosDialog::restoreAll()
{
    for (AxisLocationEditor *editor : m_editors)
        editor->restoreToOriginal();
}

void SetMarkerPosDialog::onApplyButtonClicked()
{
    applyAll();
}

void SetMarkerPosDialog::onOkButtonClicked()
{
    accept();
}

void SetMarkerPosDialog::onCancelButtonClicked()
{
    reject();
}

// Leaves the dialog open and only tells the editors to restore; unlike reject, no applyAll follows
// here.
void SetMarkerPosDialog::onResetButtonClicked()
{
    restoreAll();
}

void SetMarkerPosDialog::onAutoApplyChanged(bool autoApply)
{
    // Ends the re-entry when the setChecked below toggles the box and its signal comes back with
    // the value already stored.
    if (autoApply == m_autoApply)
        return;
    m_autoApply = autoApply;
    for (AxisLocationEditor *editor : m_editors)
        editor->setAutoApply(m_autoApply);
    m_autoApplyBox->setChecked(m_autoApply);
    // Changes entered while the option was off are still pending and would otherwise wait for the
    // next edit or Apply.
    if (m_autoApply && m_hasChanges)
        applyAll();
}

void SetMarkerPosDialog::onInterpolatingChanged(bool interpolating)
{
    if (interpolating == m_interpolating)
        return;
    m_interpolating = interpolating;
    // Editors of another kind have no such setting and are skipped.
    for (AxisLocationEditor *editor : m_editors)
        if (MarkerLocationEditor *side = markerSide(editor))
            side->setKeepPosition(m_interpolating);
    m_interpolateBox->setChecked(m_interpolating);
    if (m_autoApply && m_hasChanges)
        applyAll();
}

// Applies before closing, whether or not Apply was pressed earlier.
void SetMarkerPosDialog::accept()
{
    applyAll();
    Base::Util::CenteredDialog::accept();
}

void SetMarkerPosDialog::reject()
{
    // Must come before applyAll, which would otherwise give the markers the edited positions.
    // QDialog also sends Escape through reject, so the work is done here and not in the button's
    // slot.
    restoreAll();
    // Positions that Auto Apply or Apply already gave the markers go back as well.
    applyAll();
    Base::Util::CenteredDialog::reject();
}

} // namespace Zv::Plot

#include "moc_setmarkerposdialog.cpp"
