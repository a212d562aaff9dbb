#pragma once

#include "plot/data/tagstoragestatistics.h"

#include <QWidget>

#include <memory>

namespace Zv::Base::Util {
class UpdateThrottle;
}

namespace Zv::Plot {

class TagStorageTimeStatus;
template<typename T>
class TagStorageStatusPart;

// The data store's counters in the status bar: the operation times and the parts for tags,
// timestamps, data points and processed data points. The store reports several times a second
// per counter: the reports are gathered and shown about ten times a second, and flushReports()
// shows the last ones at once. GUI thread only.
class TagStorageStatus : public QWidget
{
    Q_OBJECT

public:
    explicit TagStorageStatus(QWidget *parent);
    ~TagStorageStatus() override;

    void setDetailsVisible(bool visible);
    bool areDetailsVisible() const { return m_detailsVisible; }

    TagStorageTimeStatus *timeStatus() const { return m_time; }
    TagStorageStatusPart<qint32> *tagsPart() const { return m_tags; }
    TagStorageStatusPart<qint32> *timestampsPart() const { return m_timestamps; }
    TagStorageStatusPart<qint64> *dataPointsPart() const { return m_dataPoints; }
    TagStorageStatusPart<qint64> *processedPart() const { return m_processed; }
    // Shows the statistics gathered since the last refresh now.
    void flushReports();
    bool hasPendingReports() const;

public slots:
    virtual void onStatisticsChanged(Zv::Plot::TagStorageStatistics statistics);

private:
    void refresh();

    std::unique_ptr<Base::Util::UpdateThrottle> m_refresh;
    // The changed counters of the reports not shown yet, flagged changed.
    TagStorageStatistics m_pending;
    TagStorageTimeStatus *m_time = nullptr;
    TagStorageStatusPart<qint32> *m_tags = nullptr;
    TagStorageStatusPart<qint32> *m_timestamps = nullptr;
    TagStorageStatusPart<qint64> *m_dataPoints = nullptr;
    TagStorageStatusPart<qint64> *m_processed = nullptr;
    bool m_detailsVisible = false;
};

} // namespace Zv::Plot
