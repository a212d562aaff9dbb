#pragma once

#include "plot/actions/actiongraphinteraction.h"

namespace Zv::Plot {

// "Show &Legend": shows or hides the legend of the current data view's plot; checked while the
// legend exists and is visible. Shares the meta-object of ActionDataViewInteraction. GUI
// thread only.
class ActionGraphShowHideLegend : public ActionGraphInteraction
{
public:
    ActionGraphShowHideLegend(int id, Base::App::MainWindow *window);

    bool isChecked() const override;
    bool isCheckable() const override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // Re-evaluates the enabled and checked state after the legend was shown or hidden.
    void refreshLegend();

protected:
    void onTriggered() override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    void dataViewChanged(DataView *previous, DataView *next) override;

private:
    QMetaObject::Connection m_legendConnection;
};

} // namespace Zv::Plot
