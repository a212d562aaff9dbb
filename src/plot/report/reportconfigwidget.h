#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace Zv::Plot {

struct ReportConfig;

// The "Configuration" box of the report dialog: what goes into the report, the logo scales,
// the table sizes, and the "Edit Project Info" and "Regenerate" buttons. Its boxes are public:
// the report dialog fills them from the settings (setConfig) and reads them back (readConfig).
// GUI thread only.
class ReportConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ReportConfigWidget(QWidget *parent);

    // Sets every box from the record; the hidden mode box gets the item of the mode, or no
    // current item when there is none.
    void setConfig(const ReportConfig &config);
    // Copies the boxes into the record; the mode only when the mode box has a current item.
    void readConfig(ReportConfig &out) const;

    QCheckBox *includeLogo;
    QDoubleSpinBox *logoScale;
    QCheckBox *includeProjectTitle;
    QCheckBox *includeProjectDescription;
    QCheckBox *includeDataViewTitle;
    QCheckBox *includeDataViewDescription;
    QCheckBox *includePlotsTables;
    QCheckBox *includePlotScreenshots;
    QCheckBox *addLogoToScreenshots;
    QComboBox *compositionMode;
    QDoubleSpinBox *screenshotLogoScale;
    QCheckBox *resizePlots;
    QCheckBox *includeMarkerTables;
    QSpinBox *maxMarkersPerTable;
    QCheckBox *equalizeMarkerTables;
    QCheckBox *includeStatisticTables;
    QSpinBox *maxStatisticsPerTable;
    QCheckBox *equalizeStatisticTables;
    QPushButton *editProjectInfoButton;
    QPushButton *regenerateButton;

signals:
    void regenerateRequested();
    void editProjectInfoRequested();
};

} // namespace Zv::Plot
