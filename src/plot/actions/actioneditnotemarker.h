#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Edit Note": asks for a new text for the selected notes. Shares the meta-object of
// ActionDataViewInteraction.
class ActionEditNoteMarker : public ActionSelectedDataInteraction
{
public:
    explicit ActionEditNoteMarker(Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
