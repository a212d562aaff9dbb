#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// When the grids of the selected axes are drawn: "&Show when Selected" (kind 0), "Show
// &Always" (1) and "Show &Never" (2). Shares the meta-object of ActionDataViewInteraction.
// GUI thread only.
class ActionGridShowMode : public ActionSelectedDataInteraction
{
public:
    ActionGridShowMode(int id, Base::App::MainWindow *window);

    // The grid show mode, 0 to 2; set by the factory right after construction.
    qint32 kind = 0;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    virtual void setShowWhenSelected();
    virtual void setShowAlways();
    virtual void setShowNever();

protected:
    void onTriggered() override;

private:
    void applyMode(qint32 mode);
};

} // namespace Zv::Plot
