#pragma once

#include "plot/actions/actiondataviewinteraction.h"

namespace Zv::Plot {

// "Focus Next Window" (5212) and "Focus %1" (5213 to 5220): give the focus to the next visible
// panel of the current data view, or to one panel. A panel's command is checked, and disabled
// ("Already focussed"), while its panel has the focus. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionDataViewFocusView : public ActionDataViewInteraction
{
public:
    ActionDataViewFocusView(int id, Types::DataViewViewId view, bool next,
                            Base::App::MainWindow *window);

    Types::DataViewViewId view;
    bool next;

    bool isChecked() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
