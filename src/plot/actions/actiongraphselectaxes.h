#pragma once

#include "plot/actions/actiongraphinteraction.h"
#include "plot/types/axisselection.h"

namespace Zv::Plot {

// Selects or deselects every axis of the plot, or those of one direction: "Select &All Axes",
// "Select all &Horizontal Axes", "Select all &Vertical Axes" (kinds 0 to 2) and the three
// "Deselect" commands (kinds 3 to 5). It keeps the plot's axes, the selected ones and the
// others, refreshed whenever the data view's axes or axis selection change, and is enabled
// only while there is something to select or deselect. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionGraphSelectAxes : public ActionGraphInteraction
{
public:
    ActionGraphSelectAxes(int id, Base::App::MainWindow *window);

    // 0 to 5; set by the factory right after construction.
    qint32 kind = 0;

    const AxisSelection &plotAxes() const { return m_plotAxes; }
    const AxisSelection &selectedAxes() const { return m_selectedAxes; }
    const AxisSelection &unselectedAxes() const { return m_unselectedAxes; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // Takes the plot's axes and the data view's axis selection again.
    void refreshAxes();

protected:
    void onTriggered() override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    void dataViewChanged(DataView *previous, DataView *next) override;

private:
    // The axes the command acts on: the unselected or the selected ones, of its direction.
    AxisSelection target() const;

    AxisSelection m_plotAxes;
    AxisSelection m_selectedAxes;
    AxisSelection m_unselectedAxes;
    std::vector<QMetaObject::Connection> m_axisConnections;
};

} // namespace Zv::Plot
