#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtable.h"
#include "plot/tables/itemviewproxymodelpolicy_proxy.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquesourceid.h"

#include <QRegExp>
#include <QVector>

#include <memory>
#include <vector>

namespace Zv::Plot {

class ProjectNodeTagSettings;

// The table of the "Tags" panel: the tags of the data view's current dataset behind a sort and
// filter proxy of its own (ID, Min and Max sort as numbers). The selected tags are kept as
// sources of the current dataset and every change of them is reported; a double click asks for
// the tag to be plotted; tags are dragged out as sources (move by default, copy with Ctrl).
//
// Sort column and order and the tag filter are kept per dataset in the dataset's tag settings
// inside the data view's project node: the table writes every change of them there (not while
// a project is being applied) and follows changes made there by others. The proxy's filter
// changes are relayed for the filter bar. Without a current dataset the table shows nothing.
//
// Threading: GUI thread only.
class TagTable : public DataViewTable<ItemViewProxyModelPolicy_Proxy>
{
    Q_OBJECT

public:
    TagTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~TagTable() override;

    // Sets the proxy's filter from the filter bar's fields; nothing without a proxy.
    void setTagFilter(bool enabled, const QString &pattern, int keyColumn,
                      Types::FilterPatternSyntax syntax, bool caseSensitive);
    // The tag settings of the current dataset in the data view's project node, or none.
    ProjectNodeTagSettings *tagSettingsNode();
    const SourceSelection &tagSelection() const { return m_tagSelection; }
    // Maps only the first column of the view's rows: a selection of whole rows names each tag
    // once instead of once per column.
    void onViewSelectionChanged(const QItemSelection &selected,
                                const QItemSelection &deselected) override;
    // The filter dialog over the table's proxy; none without a current dataset.
    std::unique_ptr<SetFilterDialog> createSetFilterDialog(QWidget *parent,
                                                           const QString &title) override;

signals:
    void tagSelectionChanged(Zv::Plot::SourceSelection selected,
                             Zv::Plot::SourceSelection deselected);
    void plotRequested(Zv::Plot::UniqueSourceID source);
    // Relayed from the proxy: the tag indexes the filter hides.
    void filteredSourceRowsUpdated(QVector<int> rowsFilteredOut);
    void filterRegExpChanged(QRegExp expression);
    void filterKeyColumnChanged(int column);
    void filterEnabledChanged(bool enabled);

public slots:
    void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet) override;
    // Selects exactly the tags of the selection that belong to the current dataset and that the
    // filter shows; the change is reported like a user's.
    void setTagSelection(Zv::Plot::SourceSelection selection);
    void onSourceSelectionChanged(const QItemSelection &selected,
                                  const QItemSelection &deselected) override;
    virtual void onDoubleClicked(const QModelIndex &index);
    void onSortIndicatorChanged(int column, Qt::SortOrder order) override;
    void onFilterRegExpChanged(const QRegExp &expression);
    void onFilterKeyColumnChanged(int column);
    void onFilterEnabledChanged(bool enabled);
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node) override;

protected:
    void adjustCopyOptions(CopyOptions &options) override;

private:
    // The source rows of the view's selected rows, as ranges of consecutive rows in column 0.
    QItemSelection sourceRowsOf(const QItemSelection &viewSelection) const;
    // The tag settings to write into: none without one or while a project is being applied.
    ProjectNodeTagSettings *writableTagSettings();
    void followTagSetting(Types::ProjectNodeID id, const QVariant &value);

    SourceSelection m_tagSelection;
    // Set while the table lets go of its dataset's model: what the view does to its selection
    // meanwhile is no change of the tag selection.
    bool m_leavingModel = false;
    QMetaObject::Connection m_doubleClicks;
    std::vector<QMetaObject::Connection> m_proxyConnections;
};

} // namespace Zv::Plot
