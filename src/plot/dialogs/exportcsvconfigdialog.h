#pragma once

#include "plot/dialogs/importexportcsvconfigdialog.h"

namespace Zv::Plot {

struct CSVExportSettings;

// The parameters of the next export: the common rows plus the handling of infinite and NaN
// values. The exporter refuses a decimal point equal to either separator, so here the header
// column separator is checked against the decimal point too: both fields white on red and OK
// disabled while they are equal. GUI thread only.
class ExportCSVConfigDialog : public ImportExportCSVConfigDialog
{
    Q_OBJECT

public:
    ExportCSVConfigDialog(QWidget *parent, const SettingsFile &settings);

    bool isValid() const override;
    void saveDefaults(SettingsFile &settings) override;
    void loadDefaults(const SettingsFile &settings) override;

    // Fills every field of the record.
    void writeSettings(CSVExportSettings &settings) const;

    QCheckBox *infToNanBox() const { return m_infToNan; }
    QCheckBox *skipInfBox() const { return m_skipInf; }
    QCheckBox *skipNanBox() const { return m_skipNan; }

protected:
    void remarkCharacterFields() override;

private:
    QCheckBox *m_infToNan = nullptr;
    QCheckBox *m_skipInf = nullptr;
    QCheckBox *m_skipNan = nullptr;
};

} // namespace Zv::Plot
