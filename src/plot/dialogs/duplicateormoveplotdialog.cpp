/*
 * Offers two pairs of check boxes, one pair for Y-axes and one for X-axes, and turns their state
 * into two modes. The constructor checks one box and only then connects the toggle signals. After
 * that each toggle clears the other box of its direction if needed and ends in updateEnabledState,
 * which locks the last checked box. The modes are computed from the boxes on request, so there is
 * no second copy of the choice to keep in step.
 */
#include "plot/dialogs/duplicateormoveplotdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Zv::Plot {

DuplicateOrMovePlotDialog::DuplicateOrMovePlotDialog(const PlottableSelection &plots,
                                                     bool duplicate, QWidget *parent)
    : Base::Util::CenteredDialog(parent)
    , m_plots(plots)
    , m_duplicate(duplicate)
{
    setWindowTitle(m_duplicate ? tr("Duplicate Plot") : tr("Move Plot"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QString verb = m_duplicate ? tr("duplicate") : tr("move");
    const QString gerund = m_duplicate ? tr("duplicating") : tr("moving");
    const int count = plotCount(m_plots);

    auto *what = new QLabel(tr("No destination axes have been specified for %1 %2 selected plot%3.")
                                    .arg(gerund, QString::number(count),
                                         count >= 2 ? QStringLiteral("s") : QString()),
                            this);
    auto *how = new QLabel(tr("Please select how new axes should be created."), this);

    auto *yGroup = new QGroupBox(tr("New Y-Axes"), this);
    m_singleNewYAxis = new QCheckBox(
            tr("Create 1 new Y-axis and %1 all selected plots to that Y-axis.").arg(verb), yGroup);
    m_multiNewYAxis = new QCheckBox(tr("Create a new Y-axis for each selected plot and %1 each "
                                       "selected plot to its own new Y-axis.")
                                            .arg(verb),
                                    yGroup);
    // Gives a valid answer from the start: OneAxisForAll vertically and NoNewAxis horizontally.
    m_singleNewYAxis->setChecked(true);
    auto *yLayout = new QVBoxLayout(yGroup);
    yLayout->addWidget(m_singleNewYAxis);
    yLayout->addWidget(m_multiNewYAxis);

    auto *xGroup = new QGroupBox(tr("New X-Axes"), this);
    m_singleNewXAxis = new QCheckBox(
            tr("Create 1 new X-axis and %1 all selected plots to that X-axis.").arg(verb), xGroup);
    m_multiNewXAxis = new QCheckBox(tr("Create a new X-axis for each selected plot and %1 each "
                                       "selected plot to its own new X-axis.")
                                            .arg(verb),
                                    xGroup);
    auto *xLayout = new QVBoxLayout(xGroup);
    xLayout->addWidget(m_singleNewXAxis);
    xLayout->addWidget(m_multiNewXAxis);

    // Filled before the signals are connected, because updateEnabledState dereferences all four
    // entries and the array starts with null pointers.
    m_boxes = {m_singleNewXAxis, m_singleNewYAxis, m_multiNewXAxis, m_multiNewYAxis};
    connect(m_singleNewYAxis, &QCheckBox::toggled, this,
            &DuplicateOrMovePlotDialog::onSingleNewYAxisToggled);
    connect(m_singleNewXAxis, &QCheckBox::toggled, this,
            &DuplicateOrMovePlotDialog::onSingleNewXAxisToggled);
    connect(m_multiNewYAxis, &QCheckBox::toggled, this,
            &DuplicateOrMovePlotDialog::onMultiNewYAxisToggled);
    connect(m_multiNewXAxis, &QCheckBox::toggled, this,
            &DuplicateOrMovePlotDialog::onMultiNewXAxisToggled);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addWidget(how);
    layout->addWidget(yGroup);
    layout->addWidget(xGroup);
    layout->addWidget(m_buttons);
    // The first check was made before the connects, so no handler has locked that box yet; this
    // call does it.
    updateEnabledState();
}

int DuplicateOrMovePlotDialog::plotCount(const PlottableSelection &plots)
{
    // Sums the group sizes: groups of 2 and 3 plots give 5, and an empty selection gives 0.
    std::size_t count = 0;
    for (const auto &group : plots)
        count += group.second.size();
    return int(count);
}

DuplicateOrMovePlotDialog::NewAxisMode DuplicateOrMovePlotDialog::horizontalMode() const
{
    // With neither box checked the answer is NoNewAxis, which the lock permits only while the
    // other direction has a checked box.
    return m_singleNewXAxis->isChecked() ? OneAxisForAll
            : m_multiNewXAxis->isChecked() ? OneAxisPerPlot
                                           : NoNewAxis;
}

DuplicateOrMovePlotDialog::NewAxisMode DuplicateOrMovePlotDialog::verticalMode() const
{
    return m_singleNewYAxis->isChecked() ? OneAxisForAll
            : m_multiNewYAxis->isChecked() ? OneAxisPerPlot
                                           : NoNewAxis;
}

void DuplicateOrMovePlotDialog::onSingleNewYAxisToggled(bool checked)
{
    // Only checking clears the other Y box. The nested toggled(false) this causes changes no
    // further box, so the two handlers cannot call each other endlessly.
    if (checked)
        m_multiNewYAxis->setChecked(false);
    updateEnabledState();
}

void DuplicateOrMovePlotDialog::onSingleNewXAxisToggled(bool checked)
{
    if (checked)
        m_multiNewXAxis->setChecked(false);
    updateEnabledState();
}

void DuplicateOrMovePlotDialog::onMultiNewYAxisToggled(bool checked)
{
    // setChecked also works on a disabled box, so the locked choice can be replaced. Its nested
    // signal runs updateEnabledState once already, and the run below gives the same result.
    if (checked)
        m_singleNewYAxis->setChecked(false);
    updateEnabledState();
}

void DuplicateOrMovePlotDialog::onMultiNewXAxisToggled(bool checked)
{
    if (checked)
        m_singleNewXAxis->setChecked(false);
    updateEnabledState();
}

void DuplicateOrMovePlotDialog::updateEnabledState()
{
    int checked = 0;
    QCheckBox *lastChecked = nullptr;
    for (QCheckBox *box : m_boxes) {
        // Frees a box locked by an earlier run before the count decides again.
        box->setEnabled(true);
        if (box->isChecked()) {
            ++checked;
            lastChecked = box;
        }
    }
    // With only the shared Y box checked the count is 1 and that box is locked. Once an X box is
    // checked too the count is 2 and either can be unchecked.
    if (checked == 1)
        lastChecked->setEnabled(false);
}

} // namespace Zv::Plot

#include "moc_duplicateormoveplotdialog.cpp"
