#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Set Range" (Ctrl+Alt+R): the range dialog for the selected axes, all of one direction and
// one source type, at most 16 of them ("Too many axes selected." beyond). Shares the
// meta-object of ActionDataViewInteraction. GUI thread only.
class ActionSetRange : public ActionSelectedDataInteraction
{
public:
    static constexpr std::size_t maxAxes = 16;

    ActionSetRange(int id, Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;

private:
    QString selectionProblem() const;
};

} // namespace Zv::Plot
