#pragma once

#include "base/app/widgets/actionopenmdisubwindow.h"
#include "plot/types/dataviewid.h"

#include <map>

namespace Zv::Plot {

class DataView;
class MainWindow;

// "New &Data View" (5200): opens a data view in the main window's MDI area, with the smallest
// identifier no open data view has, or with the requested one while it is free. The argument of
// openSubWindow may request one: a list of two values, an identifier (a non-negative whole
// number) and a text, as the project applier passes them. Enabled by the framework rule only.
// GUI thread only.
class ActionNewDataView : public Base::App::ActionOpenMdiSubWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5200;

    explicit ActionNewDataView(MainWindow *window);

    // The identifier a new data view takes beside the open ones for the argument.
    static Types::DataViewID chooseId(const std::map<Types::DataViewID, DataView *> &open,
                                      const QVariant &argument);

    std::unique_ptr<Base::App::MdiSubWindow> createSubWindow(const QVariant &argument) override;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

    // Whether the dataset list has been post-processed, as last read.
    bool isStoragePostProcessed() const { return m_storagePostProcessed; }

public slots:
    void onStorageIndexValidChanged(bool valid);

protected:
    void initialize() override;

private:
    MainWindow *m_window;
    bool m_storagePostProcessed = false;
};

} // namespace Zv::Plot
