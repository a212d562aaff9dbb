#pragma once

#include <QTimer>

#include <functional>

namespace TestCommon {

// Runs an action once, at the first turn of the event loop where a condition holds. The turns
// of nested loops count too (a storage draining its backlog between slices), which a test's
// own QTRY polling, every 50 ms and only from the test function, never sees: an abort meant to
// cut a load short must go in this way, or a fast reader is through the file first.
class AtFirstTurn
{
public:
    AtFirstTurn(std::function<bool()> condition, std::function<void()> action)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, condition = std::move(condition),
                                                      action = std::move(action)] {
            if (!condition())
                return;
            m_timer.stop();
            action();
            m_done = true;
        });
        m_timer.start();
    }

    bool isDone() const { return m_done; }

private:
    QTimer m_timer;
    bool m_done = false;
};

// Whether a load has stored rows in the only dataset there is: the first turn where this holds
// is the moment to cut the load short.
template<typename DataSets>
bool firstDataSetHoldsRows(const DataSets &dataSets)
{
    return dataSets.size() == 1 && dataSets.dataSet(0)->timestampCount() > 0;
}

} // namespace TestCommon
