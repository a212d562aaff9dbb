#pragma once

#include "base/app/widgets/statusbar.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagproduceinfo.h"
#include "plot/reader/widgets/secondstype.h"

#include <memory>

namespace Zv::Plot {

class ProjectModel;
class ProjectWidget;
class TagProgressStatus;
class TagStorageStatus;

// The main window's status bar: load progress, the project with its modification state and the
// data store's counters. While files are processed it shows the progress compact, or expanded
// (with the running reader's own status widget and the counters' details) when more than one
// file is queued, the reader expects to need 1000 s or more, or the mouse is over the bar. The
// load widgets show their reports about ten times a second; when a reader or the processing
// finishes they show their last figures at once. It keeps the project-modified node in step with
// the project model. GUI thread only.
class StatusBar : public Base::App::StatusBar
{
    Q_OBJECT

public:
    enum DisplayMode { Idle = 0, Compact = 1, Expanded = 2 };

    StatusBar(ProjectModel &model, QWidget *parent);
    ~StatusBar() override;

    TagProgressStatus *progressWidget() const { return m_progress; }
    TagStorageStatus *storageWidget() const { return m_storage; }
    ProjectWidget *projectWidget() const { return m_project; }
    QWidget *producerStatusWidget() const { return m_producerStatus.get(); }
    int displayMode() const { return m_displayMode; }
    bool isProcessing() const { return m_processing; }

signals:
    void projectModifiedChanged(bool modified);

public slots:
    virtual void onStorageStatisticsChanged(Zv::Plot::TagStorageStatistics statistics);
    virtual void onProduceProgress(qulonglong value, qulonglong maximum);
    virtual void onQueueProgress(int value, int maximum);
    virtual void onQueuedProducerProgress(Zv::Plot::ProgressType value,
                                          Zv::Plot::ProgressType maximum);
    virtual void onPostProcessingProgress(qulonglong value, qulonglong maximum);
    virtual void onQueuedProducerStarting(std::shared_ptr<QWidget> widget);
    virtual void onQueuedProducerStarted(Zv::Plot::Types::TagProduceInfo info);
    virtual void onQueuedProducerFinished();
    virtual void startProcessing();
    virtual void finishProcessing();
    void onSecondsRemainingChanged(Zv::Plot::SecondsType seconds);
    void onProjectModifiedChanged(bool modified);

private:
    void updateDisplayMode();
    void enterDisplayMode(int mode);
    void followProducerWidget();
    // Takes the reader's widget out of the bar and clears its parent, so that only its owner
    // ever deletes it.
    void detachProducerWidget();
    void releaseProducerWidget();
    bool isMouseOver() const;

    TagProgressStatus *m_progress = nullptr;
    TagStorageStatus *m_storage = nullptr;
    ProjectWidget *m_project = nullptr;
    std::shared_ptr<QWidget> m_producerStatus;
    bool m_processing = false;
    int m_displayMode = Idle;
    SecondsType m_secondsRemaining;
    int m_queueLength = 0;
    ProjectModel &m_model;
};

} // namespace Zv::Plot
