#pragma once

#include "plot/tables/columnwidthrecorder.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"

#include <QTableView>

namespace Zv::Plot {

// The table of the statistics between markers of a data view's plot, one row per plot and one
// column per statistic, over the plot's statistics model (none while the plot offers none). It
// reports its scrolling, the visibility of its vertical scroll bar, the width of its row-header
// column and every finished column resize, so that the header row above can follow; resizes
// made with setColumnWidth are not recorded. Selected columns are reported as statistic
// columns. GUI thread only.
class StatisticsTable : public QTableView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;

    StatisticsTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~StatisticsTable() override;

    int recordedWidth(int column) const { return m_widths.recordedWidth(column); }
    // Nothing when the column has that width; otherwise resizes it without recording.
    void setColumnWidth(int column, int width);
    const StatisticSelection &statisticSelection() const { return m_selection; }

signals:
    void focusChanged(bool focused);
    void horizontalScrollChanged(int value);
    void columnWidthChanged(int column, int width);
    void headerColumnWidthChanged(int width);
    void statisticSelectionChanged(Zv::Plot::StatisticSelection selected,
                                   Zv::Plot::StatisticSelection deselected);
    void verticalScrollbarVisibilityChanged(bool visible);
    void verticalScrollChanged(int value);

public slots:
    // Not reported back with verticalScrollChanged.
    void setVerticalScrollPosition(int value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSectionResized(int column, int oldSize, int newSize);
    void onSelectionChanged();

    DataViewTableContext m_context;
    ColumnWidthRecorder m_widths;
    StatisticSelection m_selection;
    bool m_settingScroll = false;
};

} // namespace Zv::Plot
