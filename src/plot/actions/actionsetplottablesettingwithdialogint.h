#pragma once

#include "plot/actions/actionsetplottablesetting.h"

namespace Zv::Plot {

// Asks the user for an integer and sets it on the selected plottables. The dialog proposes the
// plottable's own value when exactly one plottable is selected, else defaultValue; concrete
// commands set the default and the range.
class ActionSetPlottableSettingWithDialogInt : public ActionSetPlottableSetting
{
public:
    // The main window is also the parent.
    ActionSetPlottableSettingWithDialogInt(int id, Types::PlottableSettingId settingId,
                                           const QString &prompt, Base::App::MainWindow *window);

    const QString &prompt() const { return m_prompt; }
    // The value the dialog proposes now.
    int proposedValue() const;

    qint32 defaultValue = 0;
    qint32 minimum = 0;
    qint32 maximum = 0;

protected:
    void onTriggered() override;

private:
    QString m_prompt;
};

} // namespace Zv::Plot
