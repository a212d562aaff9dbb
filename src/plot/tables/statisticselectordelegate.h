#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"

#include <QPointer>
#include <QStyledItemDelegate>

#include <set>

namespace Zv::Plot {

class StatisticsModel;

// The item delegate of the statistics header's one row: for every column it makes the column's
// StatisticSelector and wires it to the statistics model both ways (the model's changes reach
// the selector's slots, the user's picks reach the model's setters), then offers it every
// algorithm the model holds and every marker the model knows. It paints nothing itself: each
// cell is covered by its persistent selector. A selector's size reports are passed on once per
// column and event-loop turn with sizeOfColumnChanged, so that the header can fit its columns.
//
// Built without a Qt parent; the statistics header owns it. GUI thread only.
class StatisticSelectorDelegate : public QStyledItemDelegate,
                                  public Base::Util::InstanceOf<StatisticSelectorDelegate>
{
    Q_OBJECT

public:
    // The algorithm list shows this many items, plus one per separator of the first group
    // types, before it scrolls.
    static constexpr int visibleAlgorithmItems = 17;

    explicit StatisticSelectorDelegate(StatisticsModel *model);
    ~StatisticSelectorDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

signals:
    void sizeOfColumnChanged(int column);

public slots:
    void handleSizeOfColumnChangedLater(int column);

private:
    void reportSizeOfColumn(int column);

    Base::Util::DelayedCallManager m_delayedCalls;
    std::set<int> m_pendingColumns;
    QPointer<StatisticsModel> m_model;
};

} // namespace Zv::Plot
