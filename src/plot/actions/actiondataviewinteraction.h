#pragma once

#include "plot/actions/actionmainwindow.h"
#include "plot/types/settingenums.h"

#include <QPointer>

#include <vector>

namespace Zv::Plot {

class DataView;

// A command that follows the main window's current data view: enabled only while there is one
// ("No data view selected" otherwise). It is connected to at most that one view and learns of
// its panels being shown, hidden or focused. Texts, status texts, icon, checked state and key
// sequence are refreshed whenever the view or its panels change, so overrides may depend on
// the view. GUI thread only; the view's signals arrive by direct calls.
class ActionDataViewInteraction : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionDataViewInteraction(int id, Base::App::MainWindow *window, QObject *parent);

    // The data view followed; null without a current one.
    DataView *dataView() const;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

public slots:
    // The argument is not used: the main window's current data view is read instead.
    virtual void onCurrentDataViewChanged(Zv::Plot::DataView *view);
    virtual void onViewVisibilityChanged(Zv::Plot::Types::DataViewViewId id, bool visible);
    virtual void onViewFocusChanged(Zv::Plot::Types::DataViewViewId id, bool focused);

protected:
    // Follows the main window's current data view when it is another than the one followed.
    virtual void updateDataView();
    virtual void handleViewVisibilityChanged(Types::DataViewViewId id, bool visible);
    virtual void handleViewFocusChanged(Types::DataViewViewId id, bool focused);
    virtual void aboutToChangeDataView(DataView *previous, DataView *next);
    virtual void dataViewChanged(DataView *previous, DataView *next);
    virtual void disconnectDataView(DataView *view);
    virtual void connectDataView(DataView *view);

    void initialize() override;
    // Text, description, checked state, enabled state with status tip, and key sequence.
    void refreshForDataView();

private:
    // Compared by address, so a view destroyed without notice still counts as a change.
    DataView *m_dataView = nullptr;
    QPointer<DataView> m_dataViewGuard;
    std::vector<QMetaObject::Connection> m_viewConnections;
};

} // namespace Zv::Plot
