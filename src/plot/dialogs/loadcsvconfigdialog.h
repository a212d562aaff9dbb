#pragma once

#include "plot/dialogs/importexportcsvconfigdialog.h"

namespace Zv::Plot {

struct CSVReaderSettings;

// The parameters of the next load ("Load Dataset Custom..."): the common rows plus automatic
// separator detection and the replacement of infinite values by NaN. Changing a separator or
// the decimal point unticks the detection, so that characters chosen by hand are used as
// they are. GUI thread only.
class LoadCSVConfigDialog : public ImportExportCSVConfigDialog
{
    Q_OBJECT

public:
    LoadCSVConfigDialog(QWidget *parent, const SettingsFile &settings);

    void saveDefaults(SettingsFile &settings) override;
    void loadDefaults(const SettingsFile &settings) override;
    void onCharacterFieldChanged() override;

    // Copies every row's value into the record; the other fields keep theirs.
    void writeSettings(CSVReaderSettings &settings) const;

    QCheckBox *autoDetectBox() const { return m_autoDetect; }
    QCheckBox *infToNanBox() const { return m_infToNan; }

private:
    QCheckBox *m_autoDetect = nullptr;
    QCheckBox *m_infToNan = nullptr;
};

} // namespace Zv::Plot
