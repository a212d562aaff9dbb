#pragma once

#include "plot/actions/actiondataviewinteraction.h"

#include <QVariant>

namespace Zv::Plot {

// "Auto", "Always Show" and "Never Show": the show-data-points mode of the current data view
// (setting 0, values 2, 1 and 0). They behave as radio items: the one of the current mode is
// checked and disabled with "Already selected".
class ActionSetDataViewSetting : public ActionDataViewInteraction
{
    Q_OBJECT

public:
    ActionSetDataViewSetting(int id, qint32 settingId, const QVariant &value,
                             Base::App::MainWindow *window);

    qint32 settingId() const { return m_settingId; }
    const QVariant &value() const { return m_value; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    bool isChecked() const override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // The checked state, then the enabled state.
    void updateSettingState();

protected:
    void initialize() override;
    void dataViewChanged(DataView *previous, DataView *next) override;
    void connectDataView(DataView *view) override;
    void disconnectDataView(DataView *view) override;
    void onTriggered() override;

private:
    qint32 m_settingId;
    QVariant m_value;
    QMetaObject::Connection m_settingConnection;
};

} // namespace Zv::Plot
