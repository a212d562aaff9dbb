#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// The colour commands (kind 0 to 8): choose or reset the colour of the selected plots, of the
// background, of the selected axes or of their grids, or reset every colour. Choosing opens the
// plot's colour dialog. Shares the meta-object of ActionDataViewInteraction.
class ActionSetColor : public ActionSelectedDataInteraction
{
public:
    static constexpr int kindCount = 9;

    ActionSetColor(int id, qint32 kind, Base::App::MainWindow *window);

    qint32 kind = 0;

    // The identifier of each kind.
    static int idOfKind(int kind);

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
