/*
 * Builds a group box of check boxes, spin boxes and two buttons, and moves the state of the boxes
 * to and from a report record. The constructor creates the controls from top to bottom and keeps
 * them in public pointers, which the other two methods rely on. setConfig() pushes a record into
 * the controls and readConfig() pulls their state out; neither touches the project settings. The
 * spin boxes limit and round what they are given, so a record read back can differ from the one
 * set. Button clicks are only passed on as signals.
 */
#include "plot/report/reportconfigwidget.h"

#include "plot/report/reportconfig.h"
#include "plot/types/typenames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

// The box starts without a parent; adding it to a layout already installed on a widget makes that
// widget its owner. The returned pointer is for access, not ownership.
QCheckBox *addReportCheckBox(QVBoxLayout *layout, const QString &text, const QString &tip)
{
    auto *box = new QCheckBox(text);
    box->setToolTip(tip);
    layout->addWidget(box);
    return box;
}

// The line gets its parent through the layout, so no pointer to it has to be kept.
void addReportSeparator(QVBoxLayout *layout)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
}

// A labelled row: a widget with a margin-free horizontal layout.
void addReportRow(QVBoxLayout *layout, const QString &label, QWidget *field)
{
    auto *row = new QWidget;
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // The label and the field become children of the row widget, so hiding or deleting the row
    // takes the field with it.
    rowLayout->addWidget(new QLabel(label));
    rowLayout->addWidget(field);
    layout->addWidget(row);
}

QDoubleSpinBox *makeScaleBox(const QString &tip)
{
    auto *box = new QDoubleSpinBox;
    box->setToolTip(tip);
    // Six decimals are needed for the lower bound below: with the default two, 0.000001 would
    // round to 0. Values are rounded to the same precision, so 0.12345678 is held as 0.123457.
    box->setDecimals(6);
    // The bound above zero keeps the factor positive: a configured 0 is raised to 0.000001.
    box->setRange(1e-06, 1000000);
    box->setSingleStep(0.1);
    return box;
}

QSpinBox *makeCountBox(const QString &tip)
{
    auto *box = new QSpinBox;
    box->setToolTip(tip);
    // Values outside the range are clamped rather than refused: a configured 0 becomes 1 and 40
    // becomes 32.
    box->setRange(1, 32);
    return box;
}

} // namespace

// The order in which widgets are added to the layout is their order on screen. The public pointers
// have no initial values in the class, so each one must be set here, before setConfig() or
// readConfig() can run.
ReportConfigWidget::ReportConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Configuration"));
    // With a vertical Minimum policy the size hint is the lower bound, so the layout does not
    // squeeze the group below the height its rows ask for.
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    outer->addWidget(group);
    auto *layout = new QVBoxLayout(group);

    includeLogo = addReportCheckBox(layout, tr("Include Logo"), tr("Include the Logo Image"));
    // Created apart from its row so that the member points at the spin box itself and not at the
    // widget that wraps it with its label.
    logoScale = makeScaleBox(tr("Logo Scale Factor"));
    addReportRow(layout, tr("Logo Scale"), logoScale);
    includeProjectTitle = addReportCheckBox(layout, tr("Include Project Title"),
                                            tr("Include the project title in the document"));
    includeProjectDescription
            = addReportCheckBox(layout, tr("Include Project Description"),
                                tr("Include the project description in the document"));
    includeDataViewTitle = addReportCheckBox(layout, tr("Include Data View Title"),
                                             tr("Include the data view titles in the document"));
    includeDataViewDescription
            = addReportCheckBox(layout, tr("Include Data View Description"),
                                tr("Include the data view descriptions in the document"));
    includePlotsTables = addReportCheckBox(layout, tr("Include Plots Tables"),
                                           tr("Include plot table in the document"));
    addReportSeparator(layout);
    includePlotScreenshots = addReportCheckBox(layout, tr("Include Plot Screenshots"),
                                               tr("Include plot screenshots in the project"));
    addLogoToScreenshots = addReportCheckBox(
            layout, tr("Add Logo to Screenshots"),
            tr("Draw the logo on top of the screenshots in the upper right corner"));
    compositionMode = new QComboBox;
    compositionMode->setToolTip(tr("Logo in Screenshot Composition Mode"));
    // Each item shows the mode's name and carries its number as an int, the type that setConfig()
    // searches for and readConfig() converts back. The position of an item has no meaning, so the
    // modes may be listed in any order.
    const auto &modes = Types::compositionModeNames();
    for (auto it = modes.cbegin(); it != modes.cend(); ++it)
        compositionMode->addItem(it.value(), static_cast<int>(it.key()));
    // Carries the setting through the dialog; not offered to the user.
    compositionMode->setVisible(false);
    // An explicitly hidden widget stays hidden when its parent is shown and takes no room in the
    // layout. Adding it still matters, since that gives it an owner.
    layout->addWidget(compositionMode);
    screenshotLogoScale = makeScaleBox(tr("Logo in Screenshots Scale Factor"));
    addReportRow(layout, tr("Logo Scale"), screenshotLogoScale);
    resizePlots = addReportCheckBox(
            layout, tr("Resize Plots for Screenshots"),
            tr("Resize plots to desired page size *before* making a screenshot.\nIf not checked, "
               "the screenshots are scaled to the page size after taking them."));
    addReportSeparator(layout);
    includeMarkerTables = addReportCheckBox(layout, tr("Include Marker Tables"),
                                            tr("Include marker tables in the document"));
    maxMarkersPerTable = makeCountBox(tr("Maximum number of markers per table"));
    addReportRow(layout, tr("Markers Per Table"), maxMarkersPerTable);
    equalizeMarkerTables
            = addReportCheckBox(layout, tr("Equalize Markers per Table"),
                                tr("Attempt to equalize the number of markers in each table"));
    addReportSeparator(layout);
    includeStatisticTables = addReportCheckBox(layout, tr("Include Statistics Tables"),
                                               tr("Include statistic tables in the document"));
    maxStatisticsPerTable = makeCountBox(tr("Maximum number of statistics per table"));
    addReportRow(layout, tr("Statistics Per Table"), maxStatisticsPerTable);
    equalizeStatisticTables
            = addReportCheckBox(layout, tr("Equalize Statistics per Table"),
                                tr("Attempt to equalize the number of statistics in each table"));
    addReportSeparator(layout);

    editProjectInfoButton = new QPushButton(
            QIcon(QStringLiteral(":/images/Resources/icons8-info-32.png")), tr("Edit Project Info"));
    editProjectInfoButton->setToolTip(
            tr("Edit the project information\n(Note: Requires report regeneration to see changes)"));
    layout->addWidget(editProjectInfoButton);
    regenerateButton = new QPushButton(
            QIcon(QStringLiteral(":/images/Resources/icons8-refresh-32.png")), tr("Regenerate"));
    regenerateButton->setToolTip(tr("Regenerate the report\n(Note: discards custom modifications)"));
    layout->addWidget(regenerateButton);

    // The clicks are forwarded signal to signal, and the checked argument of clicked() is dropped.
    // The widget does no work of its own here, so whoever shows it must connect to both requests.
    connect(editProjectInfoButton, &QPushButton::clicked, this,
            &ReportConfigWidget::editProjectInfoRequested);
    connect(regenerateButton, &QPushButton::clicked, this,
            &ReportConfigWidget::regenerateRequested);
}

// Signals are not blocked: a control whose value changes emits its change signal at once, while
// the controls set after it still show their old state. A listener should not read the whole
// configuration from such a signal.
void ReportConfigWidget::setConfig(const ReportConfig &config)
{
    includeLogo->setChecked(config.includeLogo);
    includeProjectTitle->setChecked(config.includeProjectTitle);
    includeProjectDescription->setChecked(config.includeProjectDescription);
    includeDataViewTitle->setChecked(config.includeDataViewTitle);
    includeDataViewDescription->setChecked(config.includeDataViewDescription);
    includePlotScreenshots->setChecked(config.includePlotScreenshots);
    includePlotsTables->setChecked(config.includePlotsTables);
    includeMarkerTables->setChecked(config.includeMarkerTables);
    includeStatisticTables->setChecked(config.includeStatisticTables);
    maxMarkersPerTable->setValue(config.maxMarkersPerTable);
    maxStatisticsPerTable->setValue(config.maxStatisticsPerTable);
    equalizeMarkerTables->setChecked(config.equalizeMarkerTables);
    equalizeStatisticTables->setChecked(config.equalizeStatisticTables);
    resizePlots->setChecked(config.resizePlots);
    addLogoToScreenshots->setChecked(config.addLogoToScreenshots);
    logoScale->setValue(config.logoScale);
    screenshotLogoScale->setValue(config.screenshotLogoScale);
    // The lookup goes by item data, not by position: mode 16 selects the item carrying 16,
    // wherever it stands. For an unlisted mode findData() gives -1, which clears the current item.
    compositionMode->setCurrentIndex(compositionMode->findData(config.compositionMode));
}

// The record is both input and output, because its mode may be left alone. Passing the record that
// was given to setConfig() preserves a mode the box does not list.
void ReportConfigWidget::readConfig(ReportConfig &out) const
{
    out.includeLogo = includeLogo->isChecked();
    out.includeProjectTitle = includeProjectTitle->isChecked();
    out.includeProjectDescription = includeProjectDescription->isChecked();
    out.includeDataViewTitle = includeDataViewTitle->isChecked();
    out.includeDataViewDescription = includeDataViewDescription->isChecked();
    out.includePlotScreenshots = includePlotScreenshots->isChecked();
    out.includePlotsTables = includePlotsTables->isChecked();
    out.includeMarkerTables = includeMarkerTables->isChecked();
    out.includeStatisticTables = includeStatisticTables->isChecked();
    out.maxMarkersPerTable = maxMarkersPerTable->value();
    out.maxStatisticsPerTable = maxStatisticsPerTable->value();
    out.equalizeMarkerTables = equalizeMarkerTables->isChecked();
    out.equalizeStatisticTables = equalizeStatisticTables->isChecked();
    out.resizePlots = resizePlots->isChecked();
    out.addLogoToScreenshots = addLogoToScreenshots->isChecked();
    out.logoScale = logoScale->value();
    out.screenshotLogoScale = screenshotLogoScale->value();
    // Without a current item, currentData() is invalid and toInt() would yield 0, replacing an
    // unlisted mode with another number.
    if (compositionMode->currentIndex() >= 0)
        out.compositionMode = compositionMode->currentData().toInt();
}

} // namespace Zv::Plot

#include "moc_reportconfigwidget.cpp"
