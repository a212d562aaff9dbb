#pragma once

#include "plot/actions/actionmainwindow.h"
#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// "&Abort Load" (5278): asks first, and the running load waits for the answer; Yes aborts every
// running load of data files through the System, with a busy box while the producer thread
// stops; "Abort Failed" when it refuses (the load then goes on).
// Enabled while some dataset is being processed. GUI thread only.
class ActionAbortDataSetLoad : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5278;

    explicit ActionAbortDataSetLoad(MainWindow *window);

    QString text() const override;
    QString description() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

    bool isDatasetBeingLoaded() const { return m_datasetBeingLoaded; }

signals:
    // 1 when the abort succeeded, else 0.
    void abortCompleted(int result);

public slots:
    void onAbortDatasetLoadStarted();
    void onAbortDatasetLoadCompleted(bool result);
    void onDataSetBeingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetIdx,
                                        bool beingProcessed);

protected:
    void onTriggered() override;

private:
    bool m_datasetBeingLoaded = false;
};

} // namespace Zv::Plot
