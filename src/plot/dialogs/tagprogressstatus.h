#pragma once

#include "base/util/instance.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagproduceinfo.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

namespace Zv::Base::Util {
class UpdateThrottle;
}

namespace Zv::Plot {

// The load progress in the main window's status bar: all queued items (with the item number
// and count when they are shown), the current item with its file name, and the data store's
// post-processing. The status bar chooses the presentation. Reports arrive far more often than
// anyone can read them (and a progress bar repaints at once on each new value): they are gathered
// and shown about ten times a second; flushReports() shows the last ones at once. GUI thread only.
class TagProgressStatus : public QWidget, public Base::Util::InstanceOf<TagProgressStatus>
{
    Q_OBJECT

public:
    enum class DisplayMode { Hidden, Compact, Detailed };

    explicit TagProgressStatus(QWidget *parent);
    ~TagProgressStatus() override;

    void setDisplayMode(DisplayMode mode);

    QProgressBar *allItemsBar() const { return m_allItemsBar; }
    QProgressBar *currentItemBar() const { return m_currentItemBar; }
    QProgressBar *postProcessingBar() const { return m_postProcessingBar; }
    QLabel *queueIcon() const { return m_queueIcon; }
    QLabel *joiningQueueIcon() const { return m_joiningQueueIcon; }
    QLabel *dataSheetIcon() const { return m_dataSheetIcon; }
    bool areCountsShown() const { return m_countsShown; }
    QString currentFileName() const { return m_fileName; }
    // Shows the reports gathered since the last refresh now.
    void flushReports();
    bool hasPendingReports() const;

public slots:
    void onProduceProgress(qulonglong done, qulonglong total);
    void onQueudProducerProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    void onPostProcessingProgress(qulonglong done, qulonglong total);
    void onQueueProgress(int current, int count);
    void setQueuedProducerInformation(Zv::Plot::Types::TagProduceInfo info);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The last report of one bar, not shown yet.
    struct PendingRange
    {
        quint64 done = 0;
        quint64 total = 0;
        bool pending = false;
    };

    void requestRefresh();
    void refresh();
    void updateText();
    void updateCurrentItemText();

    QProgressBar *m_allItemsBar = nullptr;
    QProgressBar *m_currentItemBar = nullptr;
    QProgressBar *m_postProcessingBar = nullptr;
    QLabel *m_queueIcon = nullptr;
    QLabel *m_joiningQueueIcon = nullptr;
    QLabel *m_dataSheetIcon = nullptr;
    std::unique_ptr<Base::Util::UpdateThrottle> m_refresh;
    PendingRange m_allItemsRange;
    PendingRange m_currentItemRange;
    PendingRange m_postProcessingRange;
    bool m_textPending = false;
    bool m_currentItemTextPending = false;
    QString m_fileName;
    quint64 m_done = 0;
    quint64 m_total = 0;
    qint32 m_queueCurrent = 0;
    qint32 m_queueCount = 0;
    bool m_countsShown = false;
    bool m_countsAlwaysShown = false;
    bool m_moreThanOneItem = false;
};

} // namespace Zv::Plot
