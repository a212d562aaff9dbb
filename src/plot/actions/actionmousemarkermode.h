#pragma once

#include "plot/actions/actiongraphinteraction.h"
#include "plot/types/markermode.h"

namespace Zv::Plot {

// The mouse marker modes of the plot, checked while the plot is in the command's mode:
// "Enable Mouse &Multi Marker" (kind 2), "Enable Mouse &Single Marker" (3) and "Enable Mouse
// &Near Marker" (4). Triggering the mode that is on leaves it: the single and multi modes for
// the near mode, the near mode for no mouse marker. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionMouseMarkerMode : public ActionGraphInteraction
{
public:
    ActionMouseMarkerMode(int id, Base::App::MainWindow *window);

    // The marker mode of the command, 2 to 4; set by the factory right after construction.
    qint32 kind = 4;

    // The mode the single and multi commands go back to: 4 while the plot shows a mouse
    // marker, else 0.
    Types::MarkerMode returnMode() const { return m_returnMode; }

    bool isChecked() const override;
    bool isCheckable() const override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // Takes the plot's mode again and refreshes the checked state.
    void refreshMarkerMode();

protected:
    void onTriggered() override;
    void initialize() override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    void dataViewChanged(DataView *previous, DataView *next) override;

private:
    // The plot's mode; 0 without a plot.
    Types::MarkerMode plotMode() const;

    Types::MarkerMode m_returnMode = 0;
    QMetaObject::Connection m_modeConnection;
};

} // namespace Zv::Plot
