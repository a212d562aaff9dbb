#pragma once

#include "plot/actions/actiondataviewinteraction.h"

namespace Zv::Plot {

// "&Filter..." (Ctrl+Alt+F): the display filter dialog of a panel's table, titled
// "Set %1 Filter" (kind 0 the datasets panel, 1 the tags panel). A panel without a filter
// dialog is reported as "Set Filter Failed".
class ActionFilterTable : public ActionDataViewInteraction
{
    Q_OBJECT

public:
    ActionFilterTable(int id, qint32 kind, Base::App::MainWindow *window);

    qint32 kind = 1;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
