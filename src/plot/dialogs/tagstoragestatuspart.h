#pragma once

#include "base/util/instance.h"
#include "plot/data/tagstoragestatistics.h"

#include <QWidget>

#include <array>

class QLabel;

namespace Zv::Plot {

// One counter group of the data store in the status bar: its icon and total, and in the
// details the new count and the rate per second; the processed data points (index 3) also
// show the processing buffer. Index 0 tags, 1 timestamps, 2 data points, 3 processed data
// points. GUI thread only.
template<typename T>
class TagStorageStatusPart : public QWidget, public Base::Util::InstanceOf<TagStorageStatusPart<T>>
{
public:
    using Group = TagStorageStatistics::CounterGroup<T>;

    TagStorageStatusPart(int index, QWidget *parent);
    ~TagStorageStatusPart() override;

    virtual void setCounters(const Group &counters);
    virtual void setProcessingBuffer(qint32 first, qint32 second);
    void setDetailsVisible(bool visible);

    QLabel *label(int row, int column) const { return m_labels[size_t(row * 5 + column)]; }
    QString name() const;

private:
    void updateToolTips();

    int m_index;
    T m_total = 0;
    T m_new = 0;
    T m_rate = 0;
    qint32 m_buffer[2] = {0, 0};
    std::array<QLabel *, 10> m_labels{};
};

extern template class TagStorageStatusPart<qint32>;
extern template class TagStorageStatusPart<qint64>;

} // namespace Zv::Plot
