#pragma once

#include "plot/actions/actiondataviewinteraction.h"

namespace Zv::Plot {

// "Show %1 Window" (5202 to 5209), "Hide Other Windows" (5210) and "Show All Windows" (5211):
// shows and hides the panels of the current data view. Variant 0 toggles one panel and is
// disabled where that would hide the last visible panel ("At least one item must be shown");
// variant 1 leaves only the focused panel visible and is disabled like a toggle of the Axes
// panel; variant 2 shows every hidden panel and needs only a current data view. Shares the
// meta-object of ActionDataViewInteraction. GUI thread only.
class ActionDataViewShowView : public ActionDataViewInteraction
{
public:
    enum Variant : int { Toggle = 0, HideOthers = 1, ShowAll = 2 };

    ActionDataViewShowView(int id, int variant, Types::DataViewViewId view,
                           Base::App::MainWindow *window);

    // The translated panel name with its '&' ("Data&sets", "&Tags", ...); empty for an
    // unknown panel.
    static QString viewName(Types::DataViewViewId view);

    Types::DataViewViewId view;
    int variant;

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
