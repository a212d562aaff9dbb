#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Copy" (Ctrl+C, acting only in the panel that holds it): copies the selected cells of a
// panel's table (kind 0 datasets, 1 tags, 2 markers, 3 statistics, 4 data) to the clipboard.
// Shares the meta-object of ActionDataViewInteraction.
class ActionCopyTableToClipboard : public ActionSelectedDataInteraction
{
public:
    ActionCopyTableToClipboard(int id, qint32 kind, Base::App::MainWindow *window);

    qint32 kind = 0;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
    // The command sits on its panel of the followed data view, so that Ctrl+C acts while that
    // panel has the focus (its table copies by itself while the table has it).
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
};

} // namespace Zv::Plot
