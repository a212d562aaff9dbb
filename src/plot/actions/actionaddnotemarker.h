#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Add Note": asks for a text (proposing the names of the marker's sources) and hangs a note
// on the one selected marker. A cancelled or empty text adds nothing and says nothing. Shares
// the meta-object of ActionDataViewInteraction.
class ActionAddNoteMarker : public ActionSelectedDataInteraction
{
public:
    explicit ActionAddNoteMarker(Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
