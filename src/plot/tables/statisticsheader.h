#pragma once

#include "plot/tables/columnwidthrecorder.h"

#include <QPointer>
#include <QTableView>

namespace Zv::Plot {

class Plot;

// The header row above the statistics table: the columns of the plot's statistics model (none
// while the plot offers none) with their captions, scrolled horizontally with the table and as
// wide per column as the table's columns. Every finished column resize is reported with
// columnWidthChanged; resizes made with setColumnWidth are not recorded. GUI thread only.
class StatisticsHeader : public QTableView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;

    explicit StatisticsHeader(Plot *plot, QWidget *parent = nullptr);
    ~StatisticsHeader() override;

    int recordedWidth(int column) const { return m_widths.recordedWidth(column); }
    // Nothing when the column has that width; otherwise resizes it without recording.
    void setColumnWidth(int column, int width);

signals:
    void columnWidthChanged(int column, int width);

public slots:
    // The width of the row-header column, so that the columns line up with the table's.
    void setHeaderColumnWidth(int width);
    void setHorizontalScrollPosition(int value);
    void setVerticalScrollbarVisible(bool visible);

private:
    void onSectionResized(int column, int oldSize, int newSize);
    void fitHeight();

    QPointer<Plot> m_plot;
    ColumnWidthRecorder m_widths;
};

} // namespace Zv::Plot
