#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/types/plottablesettingid.h"

#include <QVariant>

namespace Zv::Plot {

// Sets one plottable setting to value() on the plottables selected in the current data view;
// a plot that refuses (a plottable missing, the value invalid or already set) shows the
// "Operation Failed" box. The base of the variant that asks for the value first.
class ActionSetPlottableSetting : public ActionSelectedDataInteraction
{
public:
    ActionSetPlottableSetting(int id, Types::PlottableSettingId settingId,
                              Base::App::MainWindow *window, QObject *parent);

    Types::PlottableSettingId settingId() const { return m_settingId; }
    const QVariant &value() const { return m_value; }

protected:
    void onTriggered() override;
    // Applies value() to the selected plottables of the current data view.
    void applyValue();

    QVariant m_value = QVariant(0);

private:
    Types::PlottableSettingId m_settingId;
};

} // namespace Zv::Plot
