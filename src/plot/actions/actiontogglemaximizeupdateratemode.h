#pragma once

#include "plot/actions/actiondataviewinteraction.h"
#include "plot/plot/fpsinfo.h"

namespace Zv::Plot {

// "Maximize Update Rate Mode" (5345): switches the current data view's plot into and out of
// the mode that draws as often as it can; checked while the data view is in it. GUI thread
// only.
class ActionToggleMaximizeUpdateRateMode : public ActionDataViewInteraction
{
    Q_OBJECT

public:
    static constexpr int actionId = 5345;

    explicit ActionToggleMaximizeUpdateRateMode(Base::App::MainWindow *window);

    bool isChecked() const override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

public slots:
    void onMaximizeUpdateRateModeChanged(Zv::Plot::FPSInfo info);

protected:
    void onTriggered() override;
    void disconnectDataView(DataView *view) override;
    void connectDataView(DataView *view) override;

private:
    QMetaObject::Connection m_modeConnection;
};

} // namespace Zv::Plot
