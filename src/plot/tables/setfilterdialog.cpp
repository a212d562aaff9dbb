/*
 * Lets the user edit a proxy model's filter in a modal dialog. The filter found at opening is kept
 * in m_initial and a working copy in m_edited; the controls write through their slots into
 * m_edited, whose change signals lead to onEdited(). onApplyButtonClicked() is the one place that
 * hands the working copy to the proxy: after a change when auto apply is on, otherwise when the
 * user presses Apply. Cancelling drives the controls back to the opening values and applies once
 * more. The proxy is held by reference, so it must outlive the dialog.
 */
#include "plot/tables/setfilterdialog.h"

#include "plot/data/sortfilterproxymodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Zv::Plot {

namespace {

using Types::FilterPatternSyntax;

constexpr int maximumPatternLength = 16384;

// Selects the item whose data is the value; false when there is none.
bool selectItemWithData(QComboBox &box, int value)
{
    const int index = box.findData(value);
    // A value that is not on offer, such as a column number past the proxy's last column, leaves
    // the box at its current item.
    if (index < 0)
        return false;
    box.setCurrentIndex(index);
    return true;
}

} // namespace

SetFilterDialog::SetFilterDialog(QWidget *parent, const QString &title, SortFilterProxyModel &proxy)
    : CenteredDialog(parent)
    , m_proxy(proxy)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The filter as the proxy holds it now; the syntax and case of an expression without a
    // pattern mean nothing and keep the defaults.
    const QRegExp expression = proxy.filterExpression();
    if (expression.isValid() && !expression.pattern().isEmpty()) {
        m_initial.setCaseSensitivity(expression.caseSensitivity());
        m_initial.setPatternSyntax(Types::fromRegExpPatternSyntax(expression.patternSyntax()));
        m_initial.setPattern(expression.pattern());
    }
    m_initial.setColumn(proxy.filterKeyColumn());
    m_initial.setFilterEnabled(proxy.isFilterEnabled());
    // The working copy starts equal to the opening filter, so differsFromInitial() begins as
    // false.
    m_edited.assign(m_initial);

    // Each control is filled before its signal is connected; otherwise filling it would already
    // run the slots and write into m_edited.
    m_enabledBox = new QCheckBox(this);
    m_enabledBox->setChecked(m_edited.isFilterEnabled());
    connect(m_enabledBox, &QCheckBox::toggled, this, &SetFilterDialog::onFilterEnabledChanged);

    m_pattern = new QLineEdit(m_edited.pattern(), this);
    m_pattern->setMaxLength(maximumPatternLength);
    m_pattern->setFocus();
    connect(m_pattern, &QLineEdit::textChanged, this, &SetFilterDialog::onFilterTextChanged);

    m_column = new QComboBox(this);
    // The item data, not the box index, is the column number handed to the proxy, with -1 for all
    // columns: index 0 carries -1 and index 3 carries column 2.
    m_column->addItem(QStringLiteral("All Columns"), -1);
    for (int column = 0; column < proxy.columnCount(); ++column)
        m_column->addItem(proxy.headerData(column, Qt::Horizontal).toString(), column);
    selectItemWithData(*m_column, m_edited.column());
    connect(m_column, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SetFilterDialog::onColumnIndexChanged);

    m_syntax = new QComboBox(this);
    m_syntax->addItem(QStringLiteral("Wildcard"), int(FilterPatternSyntax::Wildcard));
    m_syntax->addItem(QStringLiteral("Regular Expression"), int(FilterPatternSyntax::RegEx));
    m_syntax->addItem(QStringLiteral("Fixed String"), int(FilterPatternSyntax::FixedString));
    selectItemWithData(*m_syntax, int(m_edited.patternSyntax()));
    connect(m_syntax, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SetFilterDialog::onPatternSyntaxIndexChanged);

    m_case = new QCheckBox(this);
    m_case->setChecked(m_edited.caseSensitivity() == Qt::CaseSensitive);
    connect(m_case, &QCheckBox::toggled, this, &SetFilterDialog::onCaseSensitiveChanged);

    m_autoApplyBox = new QCheckBox(QStringLiteral("Auto Apply"), this);
    m_autoApplyBox->setChecked(m_autoApply);
    connect(m_autoApplyBox, &QCheckBox::toggled, this, &SetFilterDialog::onAutoApplyChanged);

    m_buttons = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    applyButton()->setEnabled(false);
    cancelButton()->setEnabled(false);
    connect(applyButton(), &QPushButton::clicked, this, &SetFilterDialog::onApplyButtonClicked);
    connect(okButton(), &QPushButton::clicked, this, &SetFilterDialog::onOkButtonClicked);
    connect(cancelButton(), &QPushButton::clicked, this, &SetFilterDialog::onCancelButtonClicked);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Filter Enabled"), this), 0, 0);
    grid->addWidget(m_enabledBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pattern:"), this), 1, 0);
    grid->addWidget(m_pattern, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Column:"), this), 2, 0);
    grid->addWidget(m_column, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pattern Syntax:"), this), 3, 0);
    grid->addWidget(m_syntax, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Case Sensitive:"), this), 4, 0);
    grid->addWidget(m_case, 4, 1);
    grid->addWidget(line, 5, 0, 1, 3, Qt::AlignBottom);
    grid->addWidget(m_autoApplyBox, 6, 0);
    grid->addWidget(m_buttons, 6, 1, 1, 3, Qt::AlignRight);
    // A fixed-size dialog on every platform, not only where the window hint is honoured.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Gives the proxy the filter as read above and leaves Apply and Cancel disabled. It has to
    // come after m_buttons is created, because setModified() reaches for the buttons.
    onApplyButtonClicked();

    connect(&m_edited, &TagFilterModel::filterEnabledChanged, this, &SetFilterDialog::onEdited);
    connect(&m_edited, &TagFilterModel::patternChanged, this, &SetFilterDialog::onEdited);
    connect(&m_edited, &TagFilterModel::caseSensitiveChanged, this, &SetFilterDialog::onEdited);
    connect(&m_edited, &TagFilterModel::patternSyntaxChanged, this, &SetFilterDialog::onEdited);
    connect(&m_edited, &TagFilterModel::columnChanged, this, &SetFilterDialog::onEdited);
}

SetFilterDialog::~SetFilterDialog() = default;

// The three button getters rely on m_buttons having been created with exactly these standard
// buttons; button() returns null for one that the box does not hold.
QPushButton *SetFilterDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton *SetFilterDialog::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

QPushButton *SetFilterDialog::cancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

// Marks the change first and applies second, since applying ends in setModified(false). The other
// way round, Apply would stay enabled after an automatic apply.
void SetFilterDialog::onEdited()
{
    setModified(true);
    if (m_autoApply)
        onApplyButtonClicked();
}

bool SetFilterDialog::differsFromInitial() const
{
    return m_edited.pattern() != m_initial.pattern()
            || m_edited.caseSensitivity() != m_initial.caseSensitivity()
            || m_edited.column() != m_initial.column()
            || m_edited.patternSyntax() != m_initial.patternSyntax();
}

// Apply follows what the proxy has not yet received, Cancel what differs from the opening. If the
// pattern was "a" and "ab" is applied, Apply goes off while Cancel stays on; typing "a" again
// turns Apply on and Cancel off.
void SetFilterDialog::setModified(bool modified)
{
    m_modified = modified;
    applyButton()->setEnabled(modified);
    cancelButton()->setEnabled(differsFromInitial());
}

void SetFilterDialog::onApplyButtonClicked()
{
    // The expression is built anew from the working copy each time, so nothing the proxy holds is
    // edited in place.
    const QRegExp expression(m_edited.pattern(), m_edited.caseSensitivity(),
                             Types::toRegExpPatternSyntax(m_edited.patternSyntax()));
    m_proxy.setFilter(m_edited.isFilterEnabled(), expression, m_edited.column());
    setModified(false);
}

void SetFilterDialog::onOkButtonClicked()
{
    accept();
}

void SetFilterDialog::onCancelButtonClicked()
{
    reject();
}

void SetFilterDialog::accept()
{
    // What is applied stays; with auto apply off, changes not yet applied are dropped.
    CenteredDialog::accept();
}

// Puts the values back through the controls instead of writing m_edited directly, so that the
// slots keep the two in step.
void SetFilterDialog::reject()
{
    const bool autoApply = m_autoApply;
    // With auto apply off, onEdited() only marks changes, so the proxy does not get a mix of
    // restored and edited values while the controls are set one after another.
    m_autoApply = false;
    m_pattern->setText(m_initial.pattern());
    selectItemWithData(*m_syntax, int(m_initial.patternSyntax()));
    m_case->setChecked(m_initial.caseSensitivity() == Qt::CaseSensitive);
    selectItemWithData(*m_column, m_initial.column());
    m_autoApply = autoApply;
    if (m_autoApply && m_modified)
        onApplyButtonClicked();
    // Runs whatever the auto apply setting, because an earlier press of Apply may have left edited
    // values in the proxy.
    onApplyButtonClicked();
    CenteredDialog::reject();
}

// The enabled box follows the text: typing "a" into an empty field ticks it, and clearing the
// field unticks it. A box the user has unticked by hand is ticked again by the next change that
// leaves some text.
void SetFilterDialog::onFilterTextChanged(const QString &text)
{
    m_edited.setPattern(text);
    m_enabledBox->setChecked(!text.isEmpty());
}

void SetFilterDialog::onFilterEnabledChanged(bool checked)
{
    m_edited.setFilterEnabled(checked);
}

void SetFilterDialog::onCaseSensitiveChanged(bool checked)
{
    m_edited.setCaseSensitivity(checked ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void SetFilterDialog::onPatternSyntaxIndexChanged(int index)
{
    // An index of -1, which a combo box reports when it has no current item, yields an invalid
    // variant and leaves the syntax unchanged.
    const QVariant data = m_syntax->itemData(index);
    if (data.isValid())
        m_edited.setPatternSyntax(FilterPatternSyntax(data.toInt()));
}

void SetFilterDialog::onColumnIndexChanged(int index)
{
    const QVariant data = m_column->itemData(index);
    // The check is on the variant and not on the number, as -1 is a proper value here and selects
    // all columns.
    if (data.isValid())
        m_edited.setColumn(data.toInt());
}

void SetFilterDialog::onAutoApplyChanged(bool checked)
{
    if (checked == m_autoApply)
        return;
    m_autoApply = checked;
    // Switching auto apply on sends edits that were still waiting at once, instead of holding them
    // until the next change; switching it off leaves the proxy as it is.
    if (checked && m_modified)
        onApplyButtonClicked();
}

} // namespace Zv::Plot

#include "moc_setfilterdialog.cpp"
