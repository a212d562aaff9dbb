/*
 * Puts an integer prompt in front of the inherited apply step. The trigger works out a proposal,
 * asks within the range, and on acceptance stores the number as the value and applies it to the
 * plottables selected at that moment.
 */
#include "plot/actions/actionsetplottablesettingwithdialogint.h"

#include "base/util/widgets/askintvalue.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionSetPlottableSettingWithDialogInt::ActionSetPlottableSettingWithDialogInt(
        int id, Types::PlottableSettingId settingId, const QString &prompt,
        Base::App::MainWindow *window)
    : ActionSetPlottableSetting(id, settingId, window, window)
    , m_prompt(prompt)
{ }

int ActionSetPlottableSettingWithDialogInt::proposedValue() const
{
    const PlottableSelection &selection = plottableSelection();
    // Counted over all groups: groups of one and two plottables make three, so the default is
    // proposed.
    size_t selected = 0;
    for (const auto &group : selection)
        selected += group.second.size();
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (selected != 1 || !plot)
        return defaultValue;
    for (const auto &group : selection) {
        for (const Types::PlottableID &plottable : group.second) {
            const QVariant current = plot->plottableSetting(group.first, plottable, settingId());
            bool isInt = false;
            const int value = current.toInt(&isInt);
            // A setting that is unset or does not convert to an integer falls through to the
            // default.
            if (current.isValid() && isInt)
                return value;
        }
    }
    return defaultValue;
}

void ActionSetPlottableSettingWithDialogInt::onTriggered()
{
    if (!dataView())
        return;
    // Turns null when the command is destroyed, so it is tested after the dialog and before a
    // member is used again.
    QPointer<ActionSetPlottableSettingWithDialogInt> self(this);
    int entered = 0;
    const bool accepted =
            askIntValue(proposedValue(), minimum, maximum, m_prompt, entered, mainWindow());
    // The dialog lets events run: the command or its data view may be gone.
    if (!accepted || !self || !dataView())
        return;
    m_value = QVariant(entered);
    applyValue();
}

} // namespace Zv::Plot
