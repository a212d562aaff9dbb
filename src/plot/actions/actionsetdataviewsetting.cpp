/*
 * Offers one value of a data view setting as a checkable command that acts like a radio item. The
 * checked state is read from the plot's settings on each request, and being checked in turn
 * disables the command. Both states are refreshed at initialization, when the data view is
 * swapped, when the view signals a setting change and after a trigger.
 */
#include "plot/actions/actionsetdataviewsetting.h"

#include "plot/actions/markercommandsupport.h"
#include "plot/plot/dataviewsettings.h"

namespace Zv::Plot {

namespace {

// Returns the untranslated label; a value other than 0 or 1, such as 2, gives "Auto".
const char *showDataPointsName(int value)
{
    switch (value) {
    case 0:
        return QT_TRANSLATE_NOOP("ActionSetDataViewSetting", "Never Show");
    case 1:
        return QT_TRANSLATE_NOOP("ActionSetDataViewSetting", "Always Show");
    default:
        return QT_TRANSLATE_NOOP("ActionSetDataViewSetting", "Auto");
    }
}

} // namespace

ActionSetDataViewSetting::ActionSetDataViewSetting(int id, qint32 settingId, const QVariant &value,
                                                   Base::App::MainWindow *window)
    : ActionDataViewInteraction(id, window, window)
    , m_settingId(settingId)
    , m_value(value)
{
    setCheckable(true);
}

bool ActionSetDataViewSetting::isChecked() const
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    if (!plot)
        return false;
    // An invalid current value does not count as a match, even if the stored value is invalid too.
    const QVariant current = dataViewSettingValue(plot->dataViewSettings(), m_settingId);
    return current.isValid() && current == m_value;
}

bool ActionSetDataViewSetting::checkEnabled()
{
    return ActionDataViewInteraction::checkEnabled() && !isChecked();
}

QString ActionSetDataViewSetting::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // With the inherited rule met, being checked is the only cause left.
    if (!ActionDataViewInteraction::checkEnabled())
        return ActionDataViewInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("Already selected");
}

QString ActionSetDataViewSetting::text() const
{
    return MarkerCommands::translated("ActionSetDataViewSetting",
                                      showDataPointsName(m_value.toInt()));
}

QString ActionSetDataViewSetting::description() const
{
    return tr("Set the show data points mode to %1").arg(text());
}

QKeySequence ActionSetDataViewSetting::defaultShortcut() const
{
    return QKeySequence();
}

void ActionSetDataViewSetting::updateSettingState()
{
    refreshChecked();
    handleEnabledCheckerUpdateRequired();
}

void ActionSetDataViewSetting::initialize()
{
    ActionDataViewInteraction::initialize();
    updateSettingState();
}

void ActionSetDataViewSetting::dataViewChanged(DataView *previous, DataView *next)
{
    ActionDataViewInteraction::dataViewChanged(previous, next);
    updateSettingState();
}

void ActionSetDataViewSetting::connectDataView(DataView *view)
{
    ActionDataViewInteraction::connectDataView(view);
    // The handle is kept so that just this connection is dropped when the view is released; with
    // the command as context it also ends when the command is destroyed.
    m_settingConnection = connect(view, &DataView::dataViewSettingChanged, this,
                                  [this] { updateSettingState(); });
}

void ActionSetDataViewSetting::disconnectDataView(DataView *view)
{
    // Undoes connectDataView in reverse order: the own connection first, then those of the base.
    disconnect(m_settingConnection);
    ActionDataViewInteraction::disconnectDataView(view);
}

void ActionSetDataViewSetting::onTriggered()
{
    if (DataView *view = dataView())
        view->setDataViewSetting(m_settingId, m_value);
    // The click toggled the box; the data view's mode decides it.
    updateSettingState();
}

} // namespace Zv::Plot

#include "moc_actionsetdataviewsetting.cpp"
