#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisselection.h"
#include "plot/types/sourceaxisselection.h"

#include <QItemSelection>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <set>
#include <vector>

namespace Zv::Plot {

class AxisIDDelegate;

// The tree of the Axes panel over the plot's axis model: directions, axis types, axes (each
// with its identifier widget in column 1) and the sources on them. Row selections become four
// kinds of selection (axes, axis types, sources, sources on axes), each reported as the
// (selected, deselected) change of that kind in this order; the accessors give the whole
// current selection of a kind. Axis and source selections set from outside select and deselect
// the differing rows, which then come back as changes like a user's. The source selection is
// kept whole, also for sources without a row: a source row inserted later comes up selected
// when its source is in it. A source with rows on several axes leaves the selection only when
// none of its rows stays selected. Dragging sources, or dragging sources over the table, deselects
// the axes first; what may be dragged and dropped is the model's. GUI thread only.
class AxisTable : public QTreeView
{
    Q_OBJECT

public:
    AxisTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~AxisTable() override;

    AxisModel *axisModel() const { return m_model; }
    const AxisSelection &axisSelection() const { return m_axes; }
    const AxisTypeSelection &axisTypeSelection() const { return m_axisTypes; }
    const SourceSelection &sourceSelection() const { return m_sources; }
    const SourceAxisSelection &sourceAxisSelection() const { return m_sourceAxes; }

signals:
    void axisSelectionChanged(Zv::Plot::AxisSelection selected, Zv::Plot::AxisSelection deselected);
    void axisTypeSelectionChanged(Zv::Plot::AxisTypeSelection selected,
                                  Zv::Plot::AxisTypeSelection deselected);
    void sourceSelectionChanged(Zv::Plot::SourceSelection selected,
                                Zv::Plot::SourceSelection deselected);
    void sourceAxisSelectionChanged(Zv::Plot::SourceAxisSelection selected,
                                    Zv::Plot::SourceAxisSelection deselected);
    void focusChanged(bool focused);

public slots:
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setSourceSelection(Zv::Plot::SourceSelection selectedSources);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void setAxisModel(AxisModel *model);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    // Work left for the next turn of the event loop, once for a burst of changes, so that the
    // tree is laid out once: new axis rows get their identifier widgets, new source rows the
    // selection state of their source, and the parents of rows that came or went are scrolled
    // to and expanded.
    void showParentLater(const QModelIndex &parent);
    void updateLater();
    void onUpdateLater();
    // The sources of which at least one row is selected now.
    std::set<UniqueSourceID> sourcesWithSelectedRows() const;

    Plot *m_plot = nullptr;
    QPointer<AxisModel> m_model;
    AxisSelection m_axes;
    AxisTypeSelection m_axisTypes;
    SourceSelection m_sources;
    SourceAxisSelection m_sourceAxes;
    bool m_inAxisChange = false;
    bool m_inSourceChange = false;
    std::vector<QPersistentModelIndex> m_pendingParents;
    std::vector<QPersistentModelIndex> m_pendingSourceRows;
    std::vector<QPersistentModelIndex> m_pendingAxisRows;
    bool m_updatePending = false;
    std::unique_ptr<AxisIDDelegate> m_delegate;
};

} // namespace Zv::Plot
