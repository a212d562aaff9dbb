#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/tables/columnwidthrecorder.h"

#include <QPointer>
#include <QTableWidget>

#include <memory>
#include <vector>

namespace Zv::Plot {

class Plot;
class StatisticSelectorDelegate;
class StatisticsModel;

// The header row above the statistics table: one row whose cells hold, per statistic of the
// plot's statistics model, the selector of the statistic's algorithm, start and stop marker and
// visualisations (persistent editors made by a StatisticSelectorDelegate). Columns follow the
// model's statisticAdded and statisticsRemoved; the columns fit their selectors whenever one is
// added or reports a new size. Every column resize is reported one event-loop turn later with
// columnWidthChanged (one report per column and turn, with the final width); widths set with
// setColumnWidth are marked as set from outside and never become the column's own width. The
// row caption column, the horizontal scroll position and a placeholder for a vertical scroll
// bar follow the table below (slots). For the keyboard the row is one stop between the widget
// before the header and the one after it (the statistics table): Tab and Shift+Tab walk the
// selectors' fields column by column and, past the last or before the first, leave the row the
// way they came; a Tab that reaches the header goes on to the first field (Shift+Tab: the last).
// GUI thread only.
class StatisticsHeader : public QTableWidget, public Base::Util::InstanceOf<StatisticsHeader>
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;

    explicit StatisticsHeader(Plot *plot, QWidget *parent = nullptr);
    ~StatisticsHeader() override;

    // The own width of a column (0 when it has none).
    int recordedWidth(int column) const { return m_widths.recordedWidth(column); }
    // Nothing when the column has that width (or does not exist, or is hidden); otherwise
    // resizes it as set from outside.
    void setColumnWidth(int column, int width);
    void setStatisticsModel(StatisticsModel *model);
    // Puts the selector into the column's cell, unless it has one or the column does not exist.
    void addSelectorCell(int column);

    StatisticsModel *statisticsModel() const;
    StatisticSelectorDelegate *selectorDelegate() const { return m_delegate.get(); }

signals:
    void columnWidthChanged(int column, int width);
    // Tab or Shift+Tab put the keyboard into the selector of the column.
    void selectorFieldFocused(int column);

public slots:
    // The width of the row caption column, so that the columns line up with the table's.
    void setHeaderColumnWidth(int width);
    void setHorizontalScrollPosition(int value);
    void setVerticalScrollbarVisible(bool visible);
    void onSelectorSizeChanged(int column);
    void handleColumnResizeLater(int column, int oldSize, int newSize);
    void onStatisticAdded(int column);
    void onStatisticsRemoved(int first, int last);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void reportColumnWidth(int column);
    struct SelectorField
    {
        QWidget *widget;
        int column;
    };

    // The selectors' fields that Tab reaches, column by column, each in its focus order.
    std::vector<SelectorField> selectorFields() const;
    void focusSelectorField(const SelectorField &field, Qt::FocusReason reason);

    Base::Util::DelayedCallManager m_delayedCalls;
    QPointer<Plot> m_plot;
    QPointer<StatisticsModel> m_model;
    std::unique_ptr<StatisticSelectorDelegate> m_delegate;
    ColumnWidthRecorder m_widths;
};

} // namespace Zv::Plot
