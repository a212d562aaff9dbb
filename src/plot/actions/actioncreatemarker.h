#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Add &Line Marker at Mouse Pos" (M), "Add &Point Marker at Mouse Pos" (Shift+M) and the line
// markers at the beginning, end or centre of the selected plots. The mouse variants need a
// mouse marker on the plot, the others selected plots. While a mouse variant is disabled, its
// key reaches the plot instead: the status bar then says what the key needs. A marker that
// cannot be created is reported as "Create Marker Failed". Shares the meta-object of
// ActionDataViewInteraction.
class ActionCreateMarker : public ActionSelectedDataInteraction
{
public:
    // 0 at the mouse marker, 1 at the first, 2 at the last sample, 3 in the centre.
    ActionCreateMarker(int id, qint32 position, qint32 markerType, Base::App::MainWindow *window);

    qint32 position() const { return m_position; }
    qint32 markerType() const { return m_markerType; }
    std::size_t mouseMarkerCount() const { return m_mouseMarkerCount; }
    std::size_t plotCount() const { return m_plotCount; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
    void initialize() override;
    void dataViewChanged(DataView *previous, DataView *next) override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    // Copies every selection first, then refreshes both counts.
    void onSelectionsChanged() override;

    void updateMouseMarkerCount();
    void updatePlotCount();

private:
    QString problem() const;
    // A key the current data view's plot received: this command's own key when it was
    // disabled.
    void onPlotKeyPressed(const QKeySequence &key);

    qint32 m_position;
    qint32 m_markerType;
    std::size_t m_mouseMarkerCount = 0;
    std::size_t m_plotCount = 0;
    std::vector<QMetaObject::Connection> m_plotConnections;
};

} // namespace Zv::Plot
