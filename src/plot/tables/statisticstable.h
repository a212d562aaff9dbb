#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/tables/columnwidthrecorder.h"
#include "plot/tables/copyabletableview.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"

#include <QPointer>

class QItemSelection;

namespace Zv::Plot {

class StatisticsModel;

// The table of the statistics between markers of a data view's plot, one row per plot and one
// column per statistic, over the plot's statistics model; its own column header is hidden (the
// header row above shows the selectors). A burst of value changes resizes the columns to their
// contents once, at least 500 ms after the first change. Every column resize is reported one
// event-loop turn later with columnWidthChanged; widths set with setColumnWidth are marked as
// set from outside and never become a column's own width. From a resize to contents that
// changed a column until the turn of its reports the table paints nothing (neither cells nor
// scroll bars): a column that the reports' answers set back to its width is never shown
// narrower in between. It reports its scrolling, the width of its row caption column and the
// showing and hiding of its vertical scroll bar, so that the header row can follow. A
// statistic counts as selected from the moment one of its cells is selected until a deselection
// touches its column. GUI thread only.
class StatisticsTable : public CopyableTableView, public Base::Util::InstanceOf<StatisticsTable>
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;
    // The delay of the coalesced resize to contents.
    static constexpr int sizeAdjustDelayMs = 500;
    // While columns still wait for the report of a width set from outside, the resize waits
    // for at most this many event-loop turns.
    static constexpr int sizeAdjustMaxWaitTurns = 10;

    StatisticsTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~StatisticsTable() override;

    // The own width of a column (0 when it has none).
    int recordedWidth(int column) const { return m_widths.recordedWidth(column); }
    // Nothing when the column has that width (or does not exist, or is hidden); otherwise
    // resizes it as set from outside.
    void setColumnWidth(int column, int width);
    void setStatisticsModel(StatisticsModel *model);
    StatisticsModel *statisticsModel() const;
    const StatisticSelection &statisticSelection() const { return m_selection; }
    bool isSizeAdjustPending() const { return m_sizeAdjustPending; }
    // How often the coalesced resize to contents has run.
    int sizeAdjustRuns() const { return m_sizeAdjustRuns; }

signals:
    void focusChanged(bool focused);
    void verticalScrollChanged(int value);
    void horizontalScrollChanged(int value);
    void columnWidthChanged(int column, int width);
    void headerColumnWidthChanged(int width);
    void statisticSelectionChanged(Zv::Plot::StatisticSelection selected,
                                   Zv::Plot::StatisticSelection deselected);
    void verticalScrollbarVisibilityChanged(bool visible);

public slots:
    // Not reported back with verticalScrollChanged.
    void setVerticalScrollPosition(int value);
    void handleColumnResizeLater(int column, int oldSize, int newSize);
    void onRequestSizeAdjust();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Copied rows carry their plot's name.
    void adjustCopyOptions(CopyOptions &options) override;
    QString copyRowName(int row) const override;

private:
    void reportColumnWidth(int column);
    void runSizeAdjust();
    void releasePainting();
    void onColumnsRemoved(const QModelIndex &parent, int first, int last);

    Base::Util::DelayedCallManager m_delayedCalls;
    DataViewTableContext m_context;
    QPointer<StatisticsModel> m_model;
    bool m_sizeAdjustPending = false;
    int m_sizeAdjustWaitTurns = 0;
    int m_sizeAdjustRuns = 0;
    // Painting is held from a resize to contents until the turn of its reports.
    bool m_paintingHeld = false;
    bool m_resizedByAdjust = false;
    ColumnWidthRecorder m_widths;
    StatisticSelection m_selection;
    bool m_settingScroll = false;
};

} // namespace Zv::Plot
