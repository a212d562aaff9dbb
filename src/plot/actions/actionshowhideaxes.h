#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// Hides and shows axes of the current data view's plot: "&Hide Axes" (kind 0), "Hide &Other
// Axes" (1), "&Show Axes" (2) and "Show O&ther Axes" (3) act on the selected axes, "Show &All
// Axes" (4) and "Hide A&ll Axes" (5) on every axis. It keeps a copy of the plot's hidden axes,
// refreshed when the data view reports a change of axis visibility. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionShowHideAxes : public ActionSelectedDataInteraction
{
public:
    ActionShowHideAxes(int id, Base::App::MainWindow *window);

    // 0 to 5; set by the factory right after construction.
    qint32 kind = 0;

    const AxisSelection &hiddenAxes() const { return m_hiddenAxes; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    virtual void hideAxes(const AxisSelection &axes);
    virtual void hideOtherAxes(const AxisSelection &axes);
    virtual void showAxes(const AxisSelection &axes);
    virtual void showOtherAxes(const AxisSelection &axes);
    virtual void showAllAxes();
    virtual void hideAllAxes();

    // Copies the plot's hidden axes when they differ from the copy.
    void updateHiddenAxes();

protected:
    void onTriggered() override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    void dataViewChanged(DataView *previous, DataView *next) override;

private:
    QString selectionProblem() const;
    void setVisibility(const AxisSelection &axes, bool visible, bool others);

    AxisSelection m_hiddenAxes;
    QMetaObject::Connection m_visibilityConnection;
};

} // namespace Zv::Plot
