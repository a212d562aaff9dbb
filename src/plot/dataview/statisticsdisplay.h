#pragma once

#include "base/util/instance.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"

#include <QPoint>

namespace Zv::Plot {

class StatisticsHeader;
class StatisticsTable;

// The "Statistics" panel of a data view: a header row of statistic selectors above the
// statistics table, kept at the same column widths and horizontal scroll position. A column
// made narrower on one side than the other side's own recorded width snaps back to it;
// otherwise the other side follows, and its echo stops the exchange. A focus the panel gains
// goes on to the table, as in the other table panels. Tab walks the table's cells; Shift+Tab on
// its first cell goes up into the selector row and Tab on its last cell leaves the panel, so
// that the keyboard reaches the selectors and gets out again. GUI thread only.
class StatisticsDisplay : public DataViewDisplay, public Base::Util::InstanceOf<StatisticsDisplay>
{
    Q_OBJECT

public:
    // The context's subject is the data view's plot; the header gets the plot alone.
    StatisticsDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~StatisticsDisplay() override;

    StatisticsHeader *header() const { return m_header; }
    StatisticsTable *table() const { return m_table; }
    void onFocusChanged(bool hasFocus) override;

signals:
    void contextMenuRequested(QPoint point);
    void statisticSelectionChanged(Zv::Plot::StatisticSelection selected,
                                   Zv::Plot::StatisticSelection deselected);

public slots:
    void onCustomContextMenuRequested(QPoint point);
    void onHeaderColumnWidthChanged(int column, int width);
    void onTableColumnWidthChanged(int column, int width);
    // Scrolls the column whose selector the keyboard entered into view.
    void onSelectorFieldFocused(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataViewTableContext m_context;
    StatisticsHeader *m_header = nullptr;
    StatisticsTable *m_table = nullptr;
};

} // namespace Zv::Plot
