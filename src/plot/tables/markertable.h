#pragma once

#include "base/util/delayedcallmanager.h"
#include "plot/tables/copyabletableview.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableselection.h"

#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QItemSelection;

namespace Zv::Plot {

class MarkerModel;
class Plot;
class PlotIDDelegate;

// The table of the "Markers" panel over the plot's marker model: one row per plot with markers,
// the plot's four cells (group, horizontal and vertical source, description) and a pair of cells
// per marker. A click selects a unit: the four cells of a plot, or both cells of a marker; the
// identifier column never stays selected. Selections are kept as plots and markers and reported
// by what changed, each once; a selection set from outside (setPlottableSelection,
// setMarkerSelection) selects and deselects the difference and is then reported like a user's.
// A row shows the plot's identifier widget (a persistent editor of a PlotIDDelegate) once it
// has been in view or among the first eagerWidgetRows rows: thousands of plots would otherwise
// cost thousands of widgets, each one placed, painted and laid out with the table. The widgets
// of rows that came into view (inserted, scrolled to, or the table resized or shown) open
// together on the next turn of the event loop, where the table is laid out once for the burst;
// a widget stays with its row once open.
// Rows can be dragged to reorder plots (the model turns the drop into a request to the plot);
// while a plot payload is dragged over the table its plot selection is put aside. Column widths
// follow the contents on the next turn after the first change, then at most once per 500 ms;
// the "Description" column keeps its width. A changed range of marker cells repaints only those
// cells, not the whole table with its identifier widgets. GUI thread only.
class MarkerTable : public CopyableTableView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;
    // The delay of width adjustments after the first one.
    static constexpr int adjustDelayMs = 500;
    // The first column of the marker pairs.
    static constexpr int firstMarkerColumn = 5;
    // The rows at the top that get their identifier widget even when out of view.
    static constexpr int eagerWidgetRows = 64;

    MarkerTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~MarkerTable() override;

    // Shows the model (none: an empty table); the model must be the plot's marker model.
    void setMarkerModel(MarkerModel *model);
    MarkerModel *markerModel() const;
    const PlottableSelection &plottableSelection() const { return m_plottables; }
    const MarkerSelection &markerSelection() const { return m_markers; }
    bool isAdjustPending() const { return m_adjustPending; }
    // How often the width adjustment has run.
    int adjustRuns() const { return m_adjustRuns; }

signals:
    void focusChanged(bool focused);
    void plottableSelectionChanged(Zv::Plot::PlottableSelection selected,
                                   Zv::Plot::PlottableSelection deselected);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void verticalScrollChanged(int value);

public slots:
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);
    void setMarkerSelection(Zv::Plot::MarkerSelection markerSelection);
    // Sets the vertical scroll bar when the value differs; not reported back.
    void setVerticalScrollPosition(int value);
    void onRequestSizeAdjust();
    void adjustSize();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onRowsInserted(const QModelIndex &parent, int first, int last);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    // Copied rows carry their plot's name.
    void adjustCopyOptions(CopyOptions &options) override;
    QString copyRowName(int row) const override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    // The plot of a row; false outside the table.
    bool plotOfRow(int row, UniquePlottableID &plot) const;
    // The marker of a cell pair's index k in a row; false when there is none.
    bool markerOfCell(int row, int pair, UniqueMarkerID &marker) const;
    QItemSelection markerCells(int row, int pair) const;
    // The cells of a marker; empty when its plot has no row or its number no column pair.
    QItemSelection cellsOfMarker(const UniqueMarkerID &marker) const;
    void restoreSavedPlottables();
    // Opens the identifier widgets of the rows first..last (clipped to the table) that have none.
    void openIdentifierEditors(int first, int last);
    // The widgets of the rows in view and the first eagerWidgetRows rows, on the next turn.
    void openEditorsLater();
    void openEditorsInView();

    Base::Util::DelayedCallManager m_delayedCalls;
    DataViewTableContext m_context;
    QPointer<Plot> m_plot;
    QPointer<MarkerModel> m_model;
    bool m_adjustPending = false;
    int m_adjustDelay = 0;
    int m_adjustRuns = 0;
    bool m_applyingPlottables = false;
    bool m_applyingMarkers = false;
    PlottableSelection m_plottables;
    MarkerSelection m_markers;
    std::unique_ptr<PlotIDDelegate> m_delegate;
    int m_identifierColumn = 0;
    bool m_editorsPending = false;
    std::optional<PlottableSelection> m_savedPlottables;
    bool m_settingScroll = false;
};

} // namespace Zv::Plot
